// The game controller opening its secondary screens through the seam, with a fake set of
// screens that records what each opener was given and lets the test report as a screen would.
#include <memory>
#include <string>
#include <vector>
#include "GameControllerFixture.h"
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/SecondaryScreens.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/WorldIO.h"
#include "scripting/CommandInterface.h"
#include "simulation/Air.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/ErrorMessage.h"

namespace
{
	// A controller screen the test closes by hand; counts its deletion.
	class FakeStampBrowser : public StampBrowserScreen
	{
	public:
		FakeStampBrowser(ControllerCallback* callback, int& deletions) : callback(callback), deletions(deletions) {}
		~FakeStampBrowser() override { deletions++; }
		bool HasExited() const override { return exited; }
		const SaveFile* GetSave() const override { return chosen.get(); }
		bool GetMoveToFront() const override { return moveToFront; }
		void Close()
		{
			if (callback)
				callback->ControllerExit();
			exited = true;
		}

		std::unique_ptr<ControllerCallback> callback;
		std::unique_ptr<SaveFile> chosen;
		bool moveToFront = true;
		bool exited = false;

	private:
		int& deletions;
	};

	// The console as the controller sees it: a window to push and pop; counts its deletion.
	class FakeConsole : public ConsoleScreen
	{
	public:
		explicit FakeConsole(int& deletions) : deletions(deletions) {}
		~FakeConsole() override { deletions++; }
		ui::Window* GetWindow() const override { return window.get(); }
		bool HasExited() const override { return false; }

	private:
		std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>(ui::Point(0, 0), ui::Point(629, 150));
		int& deletions;
	};

	class FakeScreens : public SecondaryScreens
	{
	public:
		void OpenColourPicker(ui::Colour colourGiven, ColourPickedCallback* callback) override
		{
			initial = colourGiven;
			colourPicked.reset(callback);
		}
		void OpenElementSearch(GameController*, const std::vector<Tool*>& toolsGiven) override { tools = toolsGiven; }
		void OpenFileBrowser(const std::string& directoryGiven, FileSelectedCallback* callback) override
		{
			directory = directoryGiven;
			fileSelected.reset(callback);
		}
		StampBrowserScreen* OpenStamps(ControllerCallback* callback) override
		{
			stamps = new FakeStampBrowser(callback, deletions);
			return stamps;
		}
		void OpenLocalSave(const SaveFile& save, FileSavedCallback* callback) override
		{
			localSave = std::make_unique<SaveFile>(save);
			fileSaved.reset(callback);
		}
		ScreenController* OpenOptions(GameModel*, ControllerCallback* callback) override
		{
			optionsCallback.reset(callback);
			return options = new FakeStampBrowser(nullptr, deletions);
		}
		ScreenController* OpenRenderOptions(Renderer*) override { return nullptr; }
		ConsoleScreen* OpenConsole(CommandInterface* commands) override
		{
			consoleCommands = commands;
			consolesMade++;
			return new FakeConsole(consoleDeletions);
		}
		SearchScreen* OpenSearch(ControllerCallback* callback) override
		{
			delete callback;
			return nullptr;
		}
		SavePreviewScreen* OpenSavePreview(int, int, bool, ControllerCallback* callback) override
		{
			delete callback;
			return nullptr;
		}
		ScreenController* OpenTags(SaveInfo*, ControllerCallback* callback) override
		{
			delete callback;
			tagsOpened = true;
			return nullptr;
		}
		ScreenController* OpenLogin() override
		{
			loginOpened = true;
			return nullptr;
		}
		void OpenProfile(const std::string&) override {}
		void OpenServerSave(const SaveInfo&, bool, SaveUploadedCallback* callback) override { delete callback; }

		ui::Colour initial;
		std::unique_ptr<ColourPickedCallback> colourPicked;
		std::vector<Tool*> tools;
		std::string directory;
		std::unique_ptr<FileSelectedCallback> fileSelected;
		FakeStampBrowser* stamps = nullptr; // the controller owns it
		FakeStampBrowser* options = nullptr;
		std::unique_ptr<ControllerCallback> optionsCallback;
		std::unique_ptr<SaveFile> localSave;
		std::unique_ptr<FileSavedCallback> fileSaved;
		bool tagsOpened = false;
		bool loginOpened = false;
		int deletions = 0;
		CommandInterface* consoleCommands = nullptr;
		int consolesMade = 0;
		int consoleDeletions = 0;
	};

	class GameControllerScreensTest : public GameControllerFixture
	{
	protected:
		void SetUp() override
		{
			GameControllerFixture::SetUp();
			controller->SetSecondaryScreens(&screens);
			wm().PushWindow(controller->GetView());
		}

		// A save of a few pixels of one element.
		static std::unique_ptr<GameSave> SmallSave(int element)
		{
			auto sim = std::make_unique<Simulation>(); // far too big for the stack
			for (int x = 10; x < 14; x++)
				sim->PartCreate(-1, x, 20, element);
			return std::unique_ptr<GameSave>(SaveArea(*sim, 8, 16, 24, 28));
		}

		WorkInFolder inScratch{ client.folder.path };
		FakeScreens screens;
	};
}

TEST_F(GameControllerScreensTest, WithoutScreensNothingOpens)
{
	controller->SetSecondaryScreens(nullptr);
	controller->OpenColourPicker();
	controller->OpenElementSearch();
	controller->OpenLocalBrowse();
	controller->OpenStamps();
	controller->OpenOptions();
	controller->OpenRenderOptions();
	controller->OpenLocalSaveWindow(false);
	controller->ShowConsole();
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	EXPECT_FALSE(screens.colourPicked || screens.fileSelected || screens.stamps || screens.localSave);
	EXPECT_FALSE(controller->GetConsole());
}

TEST_F(GameControllerScreensTest, APickedColourBecomesTheDecorationAndTheActivePresetColour)
{
	const ui::Colour picked(10, 20, 30, 40);
	for (int preset : { -1, 2 })
	{
		SCOPED_TRACE(preset);
		if (preset >= 0)
			model->SetActiveColourPreset(preset);
		std::vector<ui::Colour> before = model->GetColourPresets();
		model->SetColourSelectorColour(ui::Colour(1, 2, 3, 4));
		controller->OpenColourPicker();
		ASSERT_TRUE(screens.colourPicked);
		EXPECT_EQ(screens.initial, ui::Colour(1, 2, 3, 4));
		screens.colourPicked->ColourPicked(picked);
		EXPECT_EQ(model->GetColourSelectorColour(), picked);
		std::vector<ui::Colour> after = model->GetColourPresets();
		if (preset >= 0)
			before[preset] = picked;
		EXPECT_EQ(after, before);
	}
}

TEST_F(GameControllerScreensTest, ElementSearchGetsEveryMenusToolsInOrderThenTheUnlistedOnes)
{
	controller->OpenElementSearch();
	std::vector<Tool*> expected;
	for (Menu* menu : model->GetMenuList())
		for (Tool* tool : menu->GetToolList())
			expected.push_back(tool);
	const size_t listed = expected.size();
	for (Tool* tool : model->GetUnlistedTools())
		expected.push_back(tool);
	EXPECT_GT(expected.size(), listed);
	EXPECT_EQ(screens.tools, expected);
}

TEST_F(GameControllerScreensTest, AFileChosenInTheBrowserOfTheSavesFolderLoads)
{
	controller->OpenLocalBrowse();
	EXPECT_EQ(screens.directory, "Saves/");
	ASSERT_TRUE(screens.fileSelected);
	SaveFile* file = new SaveFile("Saves/dust.qcs");
	file->SetDisplayName("dust");
	file->SetGameSave(SmallSave(PT_DUST).release());
	screens.fileSelected->FileSelected(file); // the callback owns it now
	ASSERT_TRUE(model->GetSaveFile());
	EXPECT_EQ(model->GetSaveFile()->GetDisplayName(), "dust");
	Simulation* sim = model->GetSimulation();
	int dust = 0;
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		dust += sim->parts[i].type == PT_DUST;
	EXPECT_EQ(dust, 4);
}

TEST_F(GameControllerScreensTest, AChosenStampIsPlacedAndTheBrowserGoesAtTheNextFrame)
{
	const struct
	{
		bool chosen;
		bool moveToFront;
	} cases[] = { { false, true }, { true, false }, { true, true } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.chosen) + std::to_string(c.moveToFront));
		std::unique_ptr<GameSave> first = SmallSave(PT_DUST), second = SmallSave(PT_WATR);
		const std::string firstId = Client::Ref().AddStamp(*first);
		const std::string secondId = Client::Ref().AddStamp(*second); // newest first
		model->SetPlaceSave(nullptr);

		controller->OpenStamps();
		FakeStampBrowser* browser = screens.stamps;
		ASSERT_TRUE(browser);
		if (c.chosen)
		{
			browser->chosen = std::make_unique<SaveFile>(firstId);
			browser->chosen->SetGameSave(SmallSave(PT_DUST).release());
		}
		browser->moveToFront = c.moveToFront;
		const int deletionsBefore = screens.deletions;
		browser->Close();
		EXPECT_EQ(model->GetPlaceSave() != nullptr, c.chosen);
		const std::string front = Client::Ref().GetStamps(0, 1).at(0);
		EXPECT_EQ(front, c.chosen && c.moveToFront ? firstId : secondId);
		EXPECT_EQ(screens.deletions, deletionsBefore);
		controller->Update();
		EXPECT_EQ(screens.deletions, deletionsBefore + 1);
	}
}

TEST_F(GameControllerScreensTest, OpeningTheOptionsAgainDeletesTheOpenOneAndClosingUpdatesQuickOptions)
{
	controller->OpenOptions();
	controller->OpenOptions();
	EXPECT_EQ(screens.deletions, 1);
	ASSERT_TRUE(screens.optionsCallback);
	screens.optionsCallback->ControllerExit(); // must not touch the deleted screen
	screens.options->exited = true;
	controller->Update();
	EXPECT_EQ(screens.deletions, 2);
}

TEST_F(GameControllerScreensTest, SavingToTheComputerHandsTheWorldWithItsSettingsToTheDialog)
{
	Simulation* sim = model->GetSimulation();
	sim->PartCreate(-1, 50, 50, PT_DUST);
	sim->air->airMode = 3;
	sim->gravityMode = 2;
	controller->OpenLocalSaveWindow(false);
	ASSERT_TRUE(screens.localSave);
	GameSave* save = screens.localSave->GetGameSave();
	ASSERT_TRUE(save);
	EXPECT_EQ(save->airMode, 3);
	EXPECT_EQ(save->gravityMode, 2);
	EXPECT_EQ(screens.localSave->GetDisplayName(), "");

	// The dialog wrote it: the file becomes the model's, and the next save names it.
	screens.localSave->SetDisplayName("mine");
	screens.localSave->SetFileName("Saves/mine.qcs");
	screens.fileSaved->FileSaved(screens.localSave.get());
	ASSERT_TRUE(model->GetSaveFile());
	EXPECT_EQ(model->GetSaveFile()->GetName(), "Saves/mine.qcs");
	controller->OpenLocalSaveWindow(false);
	EXPECT_EQ(screens.localSave->GetDisplayName(), "mine");
}

TEST_F(GameControllerScreensTest, SavingAsTheCurrentFileWritesItWithoutTheDialog)
{
	SaveFile held("Saves/held.qcs");
	held.SetGameSave(SmallSave(PT_DUST).release());
	model->SetSaveFile(&held);
	Client::MakeDirectory("Saves");
	controller->OpenLocalSaveWindow(true);
	EXPECT_FALSE(screens.localSave);
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView()) << "no error shown";
	std::vector<char> bytes = Client::ReadFile("Saves/held.qcs");
	ASSERT_GT(bytes.size(), 4u);
	std::unique_ptr<GameSave> back(new GameSave(bytes));
	EXPECT_GT(back->cellsWide, 0);
}

TEST_F(GameControllerScreensTest, TagsWithoutAnOnlineSaveSayNoSaveIsOpen)
{
	controller->OpenTags();
	EXPECT_FALSE(screens.tagsOpened);
	EXPECT_NE(dynamic_cast<ErrorMessage*>(wm().GetWindow()), nullptr);
}

TEST_F(GameControllerScreensTest, TheConsoleIsMadeOnceFromItsKeyAndShownAndHiddenOverTheGame)
{
	ui::Window* game = controller->GetView();
	controller->HideConsole(); // nothing to hide: the game stays
	EXPECT_EQ(wm().GetWindow(), game);
	EXPECT_EQ(screens.consolesMade, 0);

	wm().KeyPressed('`', '`', false, false, false);
	ASSERT_EQ(screens.consolesMade, 1);
	ASSERT_TRUE(controller->GetConsole());
	EXPECT_EQ(screens.consoleCommands, controller->GetCommandInterface());
	ui::Window* console = controller->GetConsole()->GetWindow();
	EXPECT_EQ(wm().GetWindow(), console);

	controller->ShowConsole(); // on top already: not pushed twice
	controller->HideConsole();
	EXPECT_EQ(wm().GetWindow(), game);
	controller->HideConsole(); // not on top: the game is not popped
	EXPECT_EQ(wm().GetWindow(), game);

	controller->ShowConsole(); // the same console again, shown from the controller too
	EXPECT_EQ(screens.consolesMade, 1);
	EXPECT_EQ(wm().GetWindow(), console);
	controller->Update(); // never exits, so the frame keeps it
	EXPECT_EQ(screens.consoleDeletions, 0);

	controller.reset();
	EXPECT_EQ(screens.consoleDeletions, 1);
}
