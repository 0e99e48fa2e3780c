// GameController.cpp, continued: opening the secondary screens through the seam the shell
// hands in, and what each screen's report does to the game.
//
// [SECTION] controller screens' lifetime
// [SECTION] local screens
// [SECTION] online screens
// [SECTION] saving the world
#include "game/GameController.h"

#include <memory>
#include <string>
#include "client/Client.h"
#include "client/User.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/Tool.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "save/WorldIO.h"
#include "simulation/Air.h"
#include "simulation/Gravity.h"
#include "simulation/Simulation.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"
#include "ui/WindowManager.h"

// {==== [SECTION] controller screens' lifetime ====

void GameController::CloseExitedScreens()
{
	for (std::unique_ptr<ScreenController>* screen :
	     {&optionsScreen, &renderOptionsScreen, &tagsScreen, &loginScreen})
		if (*screen && (*screen)->HasExited())
			screen->reset();
	if (stampBrowser && stampBrowser->HasExited())
		stampBrowser.reset();
	if (previewScreen && previewScreen->HasExited())
		previewScreen.reset();
}

// }====

// {==== [SECTION] local screens ====

namespace
{
	class ColourPickerCallback : public ColourPickedCallback
	{
	public:
		explicit ColourPickerCallback(GameModel* model) : model(model) {}
		void ColourPicked(ui::Colour colour) override
		{
			model->SetColourSelectorColour(colour);
			model->SetPresetColour(colour);
		}

	private:
		GameModel* model;
	};

	class LocalSaveOpenCallback : public FileSelectedCallback
	{
	public:
		explicit LocalSaveOpenCallback(GameModel* model) : model(model) {}
		void FileSelected(SaveFile* file) override
		{
			std::unique_ptr<SaveFile> owned(file);
			model->SetSaveFile(owned.get()); // the model keeps a copy
		}

	private:
		GameModel* model;
	};
}

// The stamp browser closed: the chosen stamp becomes the one being placed.
class GameController::StampsCallback : public ControllerCallback
{
public:
	explicit StampsCallback(GameController* controller) : controller(controller) {}
	void ControllerExit() override
	{
		StampBrowserScreen* browser = controller->stampBrowser.get();
		const SaveFile* stamp = browser ? browser->GetSave() : nullptr;
		if (!stamp || !stamp->GetGameSave())
			return;
		controller->model->SetStamp(stamp->GetGameSave());
		if (browser->GetMoveToFront())
			Client::Ref().MoveStampToFront(stamp->GetName());
		controller->LoadStamp();
	}

private:
	GameController* controller;
};

// The options may have changed what the quick options show.
class GameController::OptionsCallback : public ControllerCallback
{
public:
	explicit OptionsCallback(GameController* controller) : controller(controller) {}
	void ControllerExit() override { controller->model->UpdateQuickOptions(); }

private:
	GameController* controller;
};

void GameController::OpenColourPicker()
{
	if (secondaryScreens)
		secondaryScreens->OpenColourPicker(model->GetColourSelectorColour(), new ColourPickerCallback(model.get()));
}

void GameController::OpenElementSearch()
{
	if (!secondaryScreens)
		return;
	std::vector<Tool*> tools;
	for (Menu* menu : model->GetMenuList())
	{
		std::vector<Tool*> menuTools = menu->GetToolList();
		tools.insert(tools.end(), menuTools.begin(), menuTools.end());
	}
	std::vector<Tool*> unlisted = model->GetUnlistedTools();
	tools.insert(tools.end(), unlisted.begin(), unlisted.end());
	secondaryScreens->OpenElementSearch(this, tools);
}

void GameController::OpenLocalBrowse()
{
	if (secondaryScreens)
		secondaryScreens->OpenFileBrowser("Saves/", new LocalSaveOpenCallback(model.get()));
}

void GameController::OpenStamps()
{
	if (!secondaryScreens)
		return;
	// The field is set before the browser can report, which it does only from its own events.
	stampBrowser.reset(secondaryScreens->OpenStamps(new StampsCallback(this)));
}

void GameController::OpenOptions()
{
	if (!secondaryScreens)
		return;
	optionsScreen.reset();
	optionsScreen.reset(secondaryScreens->OpenOptions(model.get(), new OptionsCallback(this)));
}

void GameController::OpenRenderOptions()
{
	if (!secondaryScreens)
		return;
	renderOptionsScreen.reset();
	renderOptionsScreen.reset(secondaryScreens->OpenRenderOptions(model->GetRenderer()));
}

void GameController::ShowConsole()
{
	if (!console && secondaryScreens)
		console.reset(secondaryScreens->OpenConsole(commandInterface));
	if (!console)
		return;
	ui::WindowManager& manager = ui::WindowManager::Ref();
	if (manager.GetWindow() != console->GetWindow())
		manager.PushWindow(console->GetWindow());
}

void GameController::HideConsole()
{
	ui::WindowManager& manager = ui::WindowManager::Ref();
	if (console && manager.GetWindow() == console->GetWindow())
		manager.PopWindow();
}

// }====

// {==== [SECTION] online screens ====
// Votes and the install and update prompts are here too; uploads are with the saving below.

// The save browser closed: a save chosen there becomes the world.
class GameController::SearchCallback : public ControllerCallback
{
public:
	explicit SearchCallback(GameController* controller) : controller(controller) {}
	void ControllerExit() override
	{
		SearchScreen* browser = controller->searchScreen.get();
		const SaveInfo* save = browser ? browser->GetLoadedSave() : nullptr;
		if (!save)
			return;
		try
		{
			controller->model->SetSave(save);
		}
		catch (const GameModelException& e)
		{
			new ErrorMessage("Cannot open save", e.what()); // deletes itself
		}
		browser->ReleaseLoadedSave();
	}

private:
	GameController* controller;
};

// The preview closed: a save the user chose to open replaces the world.
class GameController::SaveOpenCallback : public ControllerCallback
{
public:
	explicit SaveOpenCallback(GameController* controller) : controller(controller) {}
	void ControllerExit() override
	{
		SavePreviewScreen* preview = controller->previewScreen.get();
		if (!preview || !preview->GetDoOpen() || !preview->GetSave())
			return;
		try
		{
			controller->model->SetSave(preview->GetSave()); // a copy
		}
		catch (const GameModelException& error)
		{
			new ErrorMessage("Cannot open save", error.what()); // deletes itself
		}
	}

private:
	GameController* controller;
};

// The tags editor closed: the view shows the save's tags as they are now.
class GameController::TagsCallback : public ControllerCallback
{
public:
	explicit TagsCallback(GameController* controller) : controller(controller) {}
	void ControllerExit() override { controller->view->NotifySaveChanged(controller->model.get()); }

private:
	GameController* controller;
};

void GameController::OpenSearch()
{
	if (!secondaryScreens)
		return;
	// One browser serves the whole run: a later opening shows the page the user left.
	if (!searchScreen)
	{
		searchScreen.reset(secondaryScreens->OpenSearch(new SearchCallback(this)));
		return; // the opener pushed it
	}
	ui::WindowManager& manager = ui::WindowManager::Ref();
	if (manager.GetWindow() != searchScreen->GetWindow())
		manager.PushWindow(searchScreen->GetWindow());
}

void GameController::OpenSavePreview(int saveId, int saveDate, bool instant)
{
	if (!secondaryScreens)
		return;
	previewScreen.reset();
	// The field is set before the preview can report, which it does only from its own events.
	previewScreen.reset(secondaryScreens->OpenSavePreview(saveId, saveDate, instant, new SaveOpenCallback(this)));
}

void GameController::OpenSavePreview()
{
	if (SaveInfo* save = model->GetSave())
		OpenSavePreview(save->GetID(), 0, false);
}

void GameController::OpenLogin()
{
	if (!secondaryScreens)
		return;
	loginScreen.reset();
	loginScreen.reset(secondaryScreens->OpenLogin());
}

void GameController::OpenProfile()
{
	User user = Client::Ref().GetAuthUser();
	if (user.ID == 0)
		OpenLogin();
	else if (secondaryScreens)
		secondaryScreens->OpenProfile(user.Username);
}

void GameController::OpenTags()
{
	SaveInfo* save = model->GetSave();
	if (!save || save->GetID() == 0)
	{
		new ErrorMessage("Error", "No save open"); // deletes itself
		return;
	}
	if (!secondaryScreens)
		return;
	tagsScreen.reset();
	tagsScreen.reset(secondaryScreens->OpenTags(save, new TagsCallback(this)));
}

namespace
{
	// The answer to the install prompt.
	class InstallConfirmation : public ConfirmDialogueCallback
	{
	public:
		void ConfirmCallback(PromptAnswer answer) override
		{
			if (answer != PromptAccepted)
				return;
			if (Client::RegisterFileTypes())
				new InformationMessage("Install Success", "The installation completed!", false); // deletes itself
			else
				new ErrorMessage("Could not install", "The installation did not complete due to an error");
		}
	};

	// The version this program is, as the updater's prompt shows it.
	constexpr const char* CurrentVersion = "88.1 Stable, Build 272";

}

std::string GameController::UpdateVersionText(const UpdateInfo& info)
{
	const std::string release = std::to_string(info.Major) + " " + std::to_string(info.Minor);
	switch (info.Type)
	{
	case UpdateInfo::Stable: return release + " Stable, Build " + std::to_string(info.Build);
	case UpdateInfo::Beta: return release + " Beta, Build " + std::to_string(info.Build);
	case UpdateInfo::Snapshot: return "Snapshot " + std::to_string(info.Time);
	default: return std::string();
	}
}

// The answer to "Run Updater": the game screen makes way for the updater.
class GameController::UpdateConfirmation : public ConfirmDialogueCallback
{
public:
	explicit UpdateConfirmation(GameController* controller) : controller(controller) {}
	void ConfirmCallback(PromptAnswer answer) override
	{
		if (answer != PromptAccepted)
			return;
		controller->Exit();
		if (controller->secondaryScreens)
			controller->secondaryScreens->OpenUpdater();
	}

private:
	GameController* controller;
};

void GameController::Vote(int direction)
{
	SaveInfo* save = model->GetSave();
	if (!save || model->GetUser().ID == 0 || save->GetID() == 0 || save->GetVote() != 0)
		return;
	try
	{
		model->SetVote(direction);
	}
	catch (const GameModelException& e)
	{
		new ErrorMessage("Error while voting", e.what()); // deletes itself
	}
}

void GameController::Install()
{
	new ConfirmPrompt("Install Vantorel",
	                  "Do you wish to install Vantorel on this computer?\nThis allows you to open save files and "
	                  "saves directly from the website.",
	                  new InstallConfirmation()); // deletes itself
}

void GameController::OfferUpdate()
{
	new ConfirmPrompt("Run Updater",
	                  std::string("Are you sure you want to run the updater, please save any changes before "
	                              "updating.\n\nCurrent version:\n ") +
	                      CurrentVersion + "\nNew version:\n " + UpdateVersionText(Client::Ref().GetUpdateInfo()),
	                  new UpdateConfirmation(this)); // deletes itself
}

// }====

// {==== [SECTION] saving the world ====

namespace
{
	// The dialog's file becomes the model's local save (which loads it again).
	class LocalSaveCallback : public FileSavedCallback
	{
	public:
		explicit LocalSaveCallback(GameModel* model) : model(model) {}
		void FileSaved(SaveFile* file) override { model->SetSaveFile(file); }

	private:
		GameModel* model;
	};

	// The whole field with the settings a save carries.
	std::unique_ptr<GameSave> SaveWorld(GameModel& model)
	{
		Simulation& sim = *model.GetSimulation();
		std::unique_ptr<GameSave> save(Save(sim));
		if (!save)
			return save;
		save->paused = model.GetPaused();
		save->gravityMode = sim.gravityMode;
		save->airMode = sim.air->airMode;
		save->legacyEnable = sim.legacyHeat;
		save->waterEEnabled = sim.waterEqualisation;
		save->gravityEnable = sim.grav->IsEnabled();
		save->aheat_enable = sim.aheat_enable;
		return save;
	}
}

void GameController::OpenLocalSaveWindow(bool asCurrent)
{
	std::unique_ptr<GameSave> save = SaveWorld(*model);
	SaveFile* current = model->GetSaveFile();
	SaveFile file(current ? current->GetDisplayName() : std::string());
	if (asCurrent && current)
	{
		Client::MakeDirectory("Saves");
		if (!save || Client::WriteFile(save->Serialise(), current->GetName())) // true when it failed
			new ErrorMessage("Error", "Unable to write save file."); // deletes itself
		return;
	}
	file.SetGameSave(save.release());
	if (secondaryScreens)
		secondaryScreens->OpenLocalSave(file, new LocalSaveCallback(model.get()));
}

namespace
{
	// An upload becomes the model's online save (which loads it again); a new save starts with
	// its author's own vote up.
	class UploadedCallback : public SaveUploadedCallback
	{
	public:
		UploadedCallback(GameModel* model, bool newSave) : model(model), newSave(newSave) {}
		void SaveUploaded(const SaveInfo& save) override
		{
			SaveInfo uploaded(save);
			if (newSave)
			{
				uploaded.SetVote(1);
				uploaded.SetVotesUp(1);
			}
			model->SetSave(&uploaded);
		}

	private:
		GameModel* model;
		bool newSave;
	};

	void NeedLogin()
	{
		new ErrorMessage("Error", "You need to login to upload saves."); // deletes itself
	}

	// The record to upload: the held online save, or a new one by user, holding the world.
	std::unique_ptr<SaveInfo> UploadRecord(GameModel& model, const User& user)
	{
		const SaveInfo* held = model.GetSave();
		auto record = held ? std::make_unique<SaveInfo>(*held) : std::make_unique<SaveInfo>(0, 0, 0, 0, user.Username, "");
		record->SetGameSave(SaveWorld(model).release());
		return record;
	}
}

void GameController::OpenSaveWindow()
{
	const User user = model->GetUser();
	if (user.ID == 0)
	{
		NeedLogin();
		return;
	}
	if (secondaryScreens)
		secondaryScreens->OpenServerSave(*UploadRecord(*model, user), false, new UploadedCallback(model.get(), true));
}

void GameController::SaveAsCurrent()
{
	const User user = model->GetUser();
	const SaveInfo* held = model->GetSave();
	if (held && user.ID != 0 && user.Username == held->GetUserName())
	{
		if (secondaryScreens)
			secondaryScreens->OpenServerSave(*UploadRecord(*model, user), true, new UploadedCallback(model.get(), false));
	}
	else if (user.ID != 0)
		OpenSaveWindow();
	else
		NeedLogin();
}

// }====
