// GameControllerSaves.cpp: the controller's share of moving world content in and out: saves
// handed in, the one-step undo, copy and cut, stamps, and the save being placed. The data
// itself lives in the model.
#include "game/GameController.h"

#include <algorithm>
#include <memory>
#include "game/GameModel.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "save/WorldIO.h"
#include "base/MathHelpers.h"
#include "simulation/Simulation.h"
#include "ui/ErrorMessage.h"

namespace
{
	// A new save of the rectangle with the screen's pause state; null when none could be made.
	std::unique_ptr<GameSave> SaveRegion(GameModel& model, ui::Point point1, ui::Point point2)
	{
		std::unique_ptr<GameSave> save(SaveArea(*model.GetSimulation(), point1.x, point1.y, point2.x, point2.y));
		if (save)
			save->paused = model.GetPaused();
		return save;
	}

	// A working copy of save becomes the save being placed, expanded so it can be turned.
	void StartPlacing(GameModel& model, const GameSave* save)
	{
		model.SetPlaceSave(save);
		if (GameSave* placing = model.GetPlaceSave(); placing && placing->Collapsed())
			placing->Expand();
	}
}

void GameController::LoadSave(const SaveInfo* save)
{
	model->SetSave(save);
}

void GameController::LoadSaveFile(const SaveFile* file)
{
	model->SetSaveFile(file);
}

void GameController::ReloadSave()
{
	if (SaveInfo* save = model->GetSave(); save && save->GetGameSave())
		model->SetSave(save);
	else if (SaveFile* file = model->GetSaveFile(); file && file->GetGameSave())
		model->SetSaveFile(file);
}

void GameController::PushUndoState()
{
	model->PushUndoState();
}

void GameController::PopUndoState()
{
	model->PopUndoState();
}

void GameController::CopyRegion(ui::Point point1, ui::Point point2)
{
	if (std::unique_ptr<GameSave> save = SaveRegion(*model, point1, point2))
		model->SetClipboard(std::move(save));
}

void GameController::CutRegion(ui::Point point1, ui::Point point2)
{
	std::unique_ptr<GameSave> save = SaveRegion(*model, point1, point2);
	if (!save)
		return; // nothing is lost that the clipboard does not hold
	model->SetClipboard(std::move(save));
	// ClearArea takes a corner and the distance to the other, both corners included.
	const int left = std::min(point1.x, point2.x), top = std::min(point1.y, point2.y);
	model->GetSimulation()->ClearArea(left, top, std::max(point1.x, point2.x) - left,
	                                  std::max(point1.y, point2.y) - top);
}

std::string GameController::CreateStamp(ui::Point point1, ui::Point point2)
{
	std::unique_ptr<GameSave> save = SaveRegion(*model, point1, point2);
	if (!save)
	{
		new ErrorMessage("Could not create stamp", "Error generating save file"); // deletes itself
		return std::string();
	}
	const std::string name = model->AddStamp(std::move(save));
	if (name.empty())
		new ErrorMessage("Could not create stamp", "The stamp file could not be written"); // deletes itself
	return name;
}

void GameController::LoadClipboard()
{
	StartPlacing(*model, model->GetClipboard());
}

void GameController::LoadStamp()
{
	StartPlacing(*model, model->GetStamp());
}

void GameController::PlaceSave(ui::Point corner)
{
	GameSave* placing = model->GetPlaceSave();
	if (!placing)
		return;
	// The snapshot comes first, so undo takes the pasted content away again.
	PushUndoState();
	LoadAt(*model->GetSimulation(), corner.x, corner.y, placing);
	model->SetPaused(placing->paused || model->GetPaused());
}

void GameController::TransformPlaceSave(float a, float b, float c, float d)
{
	if (GameSave* placing = model->GetPlaceSave())
	{
		placing->Transform(Matrix2(a, b, c, d), Vector2(0.0f, 0.0f));
		model->SetPlaceSave(placing); // the same save: the views hear of the change
	}
}

void GameController::TranslatePlaceSave(ui::Point offset)
{
	if (GameSave* placing = model->GetPlaceSave())
	{
		placing->Transform(Matrix2(1.0f, 0.0f, 0.0f, 1.0f), Vector2((float)offset.x, (float)offset.y));
		model->SetPlaceSave(placing);
	}
}
