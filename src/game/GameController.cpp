// The game screen's controller.
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "scripting/CommandInterface.h"

GameController::GameController(Graphics* raster, CommandInterfaceMaker makeInterface)
{
}

GameController::~GameController()
{
}

void GameController::Exit()
{
}

void GameController::NotifyUpdateAvailable(Client* sender)
{
}

void GameController::NotifyAuthUserChanged(Client* sender)
{
}

void GameController::NotifyNewNotification(Client* sender, std::pair<std::string, std::string> notification)
{
}

bool GameController::MouseMove(int x, int y, int dx, int dy)
{
	return true;
}

bool GameController::MouseDown(int x, int y, unsigned button)
{
	return true;
}

bool GameController::MouseUp(int x, int y, unsigned button)
{
	return true;
}

bool GameController::MouseWheel(int x, int y, int d)
{
	return true;
}

bool GameController::KeyPress(int key, int character, bool shift, bool ctrl, bool alt)
{
	return true;
}

bool GameController::KeyRelease(int key, int character, bool shift, bool ctrl, bool alt)
{
	return true;
}

bool GameController::ActiveToolChanged(int selection, Tool* tool)
{
	return true;
}

void GameController::Update()
{
}

void GameController::Tick()
{
}

void GameController::PaintQueuedPoints(int selection, std::deque<ui::Point>& points)
{
}

void GameController::DrawLine(int selection, ui::Point start, ui::Point end)
{
}

void GameController::DrawRect(int selection, ui::Point start, ui::Point end)
{
}

void GameController::DrawFill(int selection, ui::Point point)
{
}

void GameController::ClickTool(int selection, ui::Point point)
{
}

void GameController::ResizeBrush(int delta, bool logarithmic, bool xAxis, bool yAxis)
{
}

void GameController::NextBrushShape()
{
}

void GameController::CycleGridSize(int direction)
{
}

void GameController::ResizeZoom(int delta, bool logarithmic)
{
}

void GameController::SetZoomPosition(ui::Point position)
{
}

void GameController::SetZoomEnabled(bool enabled)
{
}

ui::Point GameController::ToSimulationPoint(ui::Point point) const
{
	return {};
}

ui::Point GameController::SnapToCell(ui::Point point)
{
	return {};
}

void GameController::CycleAirMode()
{
}

void GameController::CycleGravityMode()
{
}

void GameController::ToggleAmbientHeat()
{
}

void GameController::ToggleNewtonianGravity()
{
}

void GameController::ToggleGravityGrid()
{
}

void GameController::ToggleDecorations()
{
}

void GameController::SetDecorations(bool enabled)
{
}

void GameController::TogglePause()
{
}

void GameController::SetPaused(bool paused)
{
}

void GameController::StepFrame()
{
}

void GameController::SetReplaceModeFlags(int flags)
{
}

int GameController::GetReplaceModeFlags() const
{
	return 0;
}

void GameController::SetToolStrength(float strength)
{
}

void GameController::InvertAir()
{
}

void GameController::ResetAir()
{
}

void GameController::ResetSpark()
{
}

void GameController::EraseAll()
{
}

void GameController::ReloadSave()
{
}

void GameController::LoadRenderPreset(int preset)
{
}

void GameController::SetActiveMenu(int index)
{
}

void GameController::SetActiveTool(int selection, Tool* tool)
{
}

Tool* GameController::GetActiveTool(int selection) const
{
	return nullptr;
}

void GameController::SelectColourPreset(int preset)
{
}

void GameController::SetDecorationColour(ui::Colour colour)
{
}

void GameController::RemoveNotification(Notification* notification)
{
}

std::string GameController::ElementLabel(int type, int ctype) const
{
	return {};
}

std::string GameController::WallLabel(int index) const
{
	return {};
}

bool GameController::GetDebugHUD() const
{
	return true;
}

void GameController::SetDebugHUD(bool enabled)
{
}

bool GameController::GetHudEnable() const
{
	return true;
}

void GameController::SetHudEnable(bool enabled)
{
}

void GameController::LoadSave(const SaveInfo* save)
{
}

void GameController::LoadSaveFile(const SaveFile* file)
{
}

void GameController::PushUndoState()
{
}

void GameController::PopUndoState()
{
}

void GameController::CopyRegion(ui::Point point1, ui::Point point2)
{
}

void GameController::CutRegion(ui::Point point1, ui::Point point2)
{
}

std::string GameController::CreateStamp(ui::Point point1, ui::Point point2)
{
	return {};
}

void GameController::LoadClipboard()
{
}

void GameController::LoadStamp()
{
}

void GameController::PlaceSave(ui::Point corner)
{
}

void GameController::TransformPlaceSave(float a, float b, float c, float d)
{
}

void GameController::TranslatePlaceSave(ui::Point offset)
{
}

void GameController::OpenSearch()
{
}

void GameController::OpenLocalBrowse()
{
}

void GameController::OpenSavePreview(int saveId, int saveDate, bool instant)
{
}

void GameController::OpenSavePreview()
{
}

void GameController::OpenLogin()
{
}

void GameController::OpenProfile()
{
}

void GameController::OpenTags()
{
}

void GameController::OpenOptions()
{
}

void GameController::OpenRenderOptions()
{
}

void GameController::OpenElementSearch()
{
}

void GameController::OpenColourPicker()
{
}

void GameController::OpenStamps()
{
}

void GameController::OpenLocalSaveWindow(bool asCurrent)
{
}

void GameController::OpenSaveWindow()
{
}

void GameController::SaveAsCurrent()
{
}

void GameController::Vote(int direction)
{
}

void GameController::Install()
{
}

void GameController::ShowConsole()
{
}

void GameController::HideConsole()
{
}

std::string GameController::ThreadAddress(int threadId)
{
	return {};
}

void GameController::FollowLinkSign(int x, int y, unsigned button)
{
}

Tool* GameController::PrepareTool(int selection, Brush*& brush)
{
	return nullptr;
}
