// The game controller opening its secondary screens through the seam, with a fake set of
// screens that records what each opener was given and lets the test report as a screen would.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "GameControllerFixture.h"
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/SecondaryScreens.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "save/WorldIO.h"
#include "game/CommandInterface.h"
#include "simulation/Air.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "client/UpdateInfo.h"
#include "client/User.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"

namespace
{
	// A controller screen the test closes by hand; counts its deletion.
	class FakeStampBrowser : public StampBrowserScreen
	{
	public:
		// Takes ownership of the callback, which may be null. The counter is held by reference and
		// must outlive the screen, since the destructor writes to it.
		FakeStampBrowser(ControllerCallback* callback, int& deletions) : callback(callback), deletions(deletions) {}
		~FakeStampBrowser() override { deletions++; }
		bool HasExited() const override { return exited; }
		const SaveFile* GetSave() const override { return chosen.get(); }
		bool GetMoveToFront() const override { return moveToFront; }
		// Reports first and marks itself exited afterwards, so this object has to survive the
		// callback. The controller deletes it later, from Update, once HasExited is true.
		void Close()
		{
			if (callback)
				callback->ControllerExit();
			exited = true;
		}

		std::unique_ptr<ControllerCallback> callback;
		// Null means the browser was closed without a choice.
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
		// Stays false, so the controller's frame update has no reason to delete the console; it
		// goes with the controller.
		bool HasExited() const override { return false; }

	private:
		std::unique_ptr<ui::Window> window = std::make_unique<ui::Window>(ui::Point(0, 0), ui::Point(629, 150));
		int& deletions;
	};

	// Callbacks arrive as raw pointers that this class then owns: it keeps them for the test to
	// fire, or deletes them at once where no test needs them. Screens go the other way: they are
	// returned as raw pointers and the controller deletes them. The counters live here rather than
	// in the screens, so they can be read after a screen is gone.
	class FakeScreens : public SecondaryScreens
	{
	public:
		void OpenColourPicker(ui::Colour colourGiven, ColourPickedCallback* callback) override
		{
			initial = colourGiven;
			// Opening the picker again drops the callback of the previous opening.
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
			// A copy, so the test can inspect and edit it after the controller's call has
			// returned.
			localSave = std::make_unique<SaveFile>(save);
			fileSaved.reset(callback);
		}
		ScreenController* OpenOptions(GameModel*, ControllerCallback* callback) override
		{
			optionsCallback.reset(callback);
			// The screen gets no callback of its own, because the test fires optionsCallback by
			// hand. Closing the options therefore takes two steps: fire the callback, then set
			// exited.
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
			// Ownership came with the call, so the callback is deleted even though no screen is
			// made.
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
		void OpenServerSave(const SaveInfo& save, bool saveNow, SaveUploadedCallback* callback) override
		{
			serverSave = std::make_unique<SaveInfo>(save);
			quickUpload = saveNow;
			saveUploaded.reset(callback);
		}
		void OpenUpdater() override { updatersOpened++; }

		ui::Colour initial;
		std::unique_ptr<ColourPickedCallback> colourPicked;
		std::vector<Tool*> tools;
		std::string directory;
		std::unique_ptr<FileSelectedCallback> fileSelected;
		// Dangles once the controller has deleted the screen, so read it before the Update that
		// follows a close.
		FakeStampBrowser* stamps = nullptr; // the controller owns it
		FakeStampBrowser* options = nullptr;
		std::unique_ptr<ControllerCallback> optionsCallback;
		std::unique_ptr<SaveFile> localSave;
		std::unique_ptr<FileSavedCallback> fileSaved;
		std::unique_ptr<SaveInfo> serverSave;
		bool quickUpload = false;
		std::unique_ptr<SaveUploadedCallback> saveUploaded;
		int updatersOpened = 0;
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
		// The base class creates the controller, so it must run first. Pushing the view makes the
		// game the top window, which the tests compare against to see whether something opened or
		// closed.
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
			// Columns 10 to 13 give four particles, the number the loading test counts.
			for (int x = 10; x < 14; x++)
				sim->PartCreate(-1, x, 20, element);
			return std::unique_ptr<GameSave>(SaveArea(*sim, 8, 16, 24, 28));
		}

		// The client belongs to the base class, so its folder exists before this member is built
		// and outlasts it.
		WorkInFolder inScratch{ client.folder.path };
		// Outlives the controller, which TearDown resets before the test object is destroyed.
		// Screens deleted along with the controller can thus still count into it.
		FakeScreens screens;
	};
}

TEST_F(GameControllerScreensTest, WithoutScreensNothingOpens)
{
	// Takes away the screens that SetUp installed, so every opener below meets a null set.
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
	// The round without a preset has to come first: the model is shared by both rounds, and a
	// preset once activated is not cleared here.
	for (int preset : { -1, 2 })
	{
		SCOPED_TRACE(preset);
		if (preset >= 0)
			model->SetActiveColourPreset(preset);
		std::vector<ui::Colour> before = model->GetColourPresets();
		// Puts a different colour back before the picker opens; otherwise the second round would
		// start with the picked colour already selected and prove nothing.
		model->SetColourSelectorColour(ui::Colour(1, 2, 3, 4));
		controller->OpenColourPicker();
		ASSERT_TRUE(screens.colourPicked);
		EXPECT_EQ(screens.initial, ui::Colour(1, 2, 3, 4));
		screens.colourPicked->ColourPicked(picked);
		EXPECT_EQ(model->GetColourSelectorColour(), picked);
		std::vector<ui::Colour> after = model->GetColourPresets();
		// The expected list differs from the old one in the active entry at most, so a colour
		// written to a wrong preset fails as well.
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
	// Without unlisted tools the comparison below would pass without testing that they come last.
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
	// The bound is inclusive, as lastActiveIndex is itself a slot that may be in use.
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		dust += sim->parts[i].type == PT_DUST;
	EXPECT_EQ(dust, 4);
}

TEST_F(GameControllerScreensTest, AChosenStampIsPlacedAndTheBrowserGoesAtTheNextFrame)
{
	const struct
	{
		// Without a choice the move flag has nothing to act on, so three of the four combinations
		// are enough.
		bool chosen;
		bool moveToFront;
	} cases[] = { { false, true }, { true, false }, { true, true } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.chosen) + std::to_string(c.moveToFront));
		std::unique_ptr<GameSave> first = SmallSave(PT_DUST), second = SmallSave(PT_WATR);
		// Both stamps are added again in each round, which puts the second at the front whatever
		// the round before did to the order.
		const std::string firstId = Client::Ref().AddStamp(*first);
		const std::string secondId = Client::Ref().AddStamp(*second); // newest first
		// Clears the save placed by the previous round, so a placed save seen after Close comes
		// from this one.
		model->SetPlaceSave(nullptr);

		controller->OpenStamps();
		FakeStampBrowser* browser = screens.stamps;
		ASSERT_TRUE(browser);
		if (c.chosen)
		{
			// Names the older stamp. Choosing the newest would leave the order the same whether or
			// not it was moved to the front.
			browser->chosen = std::make_unique<SaveFile>(firstId);
			browser->chosen->SetGameSave(SmallSave(PT_DUST).release());
		}
		browser->moveToFront = c.moveToFront;
		const int deletionsBefore = screens.deletions;
		browser->Close();
		EXPECT_EQ(model->GetPlaceSave() != nullptr, c.chosen);
		// Asks for one stamp starting at 0, which is the front of the list. With a choice and no
		// move it must still be the second stamp.
		const std::string front = Client::Ref().GetStamps(0, 1).at(0);
		EXPECT_EQ(front, c.chosen && c.moveToFront ? firstId : secondId);
		// The callback runs inside the browser's own Close, which writes exited afterwards.
		// Deleting the browser there would make that a write to freed memory, so the deletion has
		// to wait for Update.
		EXPECT_EQ(screens.deletions, deletionsBefore);
		controller->Update();
		EXPECT_EQ(screens.deletions, deletionsBefore + 1);
	}
}

TEST_F(GameControllerScreensTest, OpeningTheOptionsAgainDeletesTheOpenOneAndClosingUpdatesQuickOptions)
{
	controller->OpenOptions();
	controller->OpenOptions();
	// The first screen goes as soon as the second opens, without waiting for Update.
	EXPECT_EQ(screens.deletions, 1);
	ASSERT_TRUE(screens.optionsCallback);
	screens.optionsCallback->ControllerExit(); // must not touch the deleted screen
	screens.options->exited = true;
	controller->Update();
	// One deletion came from the replacement and one from Update finding the second screen exited.
	EXPECT_EQ(screens.deletions, 2);
}

TEST_F(GameControllerScreensTest, SavingToTheComputerHandsTheWorldWithItsSettingsToTheDialog)
{
	Simulation* sim = model->GetSimulation();
	sim->PartCreate(-1, 50, 50, PT_DUST);
	// Set on the live simulation alone, so finding 3 and 2 in the save shows that the controller
	// carried them over.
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
	// The test's screens still own this file, unlike the one given to FileSelected, whose callback
	// takes it over.
	screens.fileSaved->FileSaved(screens.localSave.get());
	ASSERT_TRUE(model->GetSaveFile());
	EXPECT_EQ(model->GetSaveFile()->GetName(), "Saves/mine.qcs");
	controller->OpenLocalSaveWindow(false);
	// The second opening replaced localSave with a new copy, so this name came back from the model
	// and not from the edit above.
	EXPECT_EQ(screens.localSave->GetDisplayName(), "mine");
}

TEST_F(GameControllerScreensTest, SavingAsTheCurrentFileWritesItWithoutTheDialog)
{
	SaveFile held("Saves/held.qcs");
	held.SetGameSave(SmallSave(PT_DUST).release());
	model->SetSaveFile(&held);
	Client::MakeDirectory("Saves");
	// True asks to save under the name the model already holds, which is why no dialog may appear.
	controller->OpenLocalSaveWindow(true);
	EXPECT_FALSE(screens.localSave);
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView()) << "no error shown";
	std::vector<char> bytes = Client::ReadFile("Saves/held.qcs");
	ASSERT_GT(bytes.size(), 4u);
	// Parsing the bytes shows that a readable save was written, not merely that a file exists.
	std::unique_ptr<GameSave> back(new GameSave(bytes));
	EXPECT_GT(back->cellsWide, 0);
}

TEST_F(GameControllerScreensTest, TagsWithoutAnOnlineSaveSayNoSaveIsOpen)
{
	controller->OpenTags();
	EXPECT_FALSE(screens.tagsOpened);
	// The cast checks the kind of the top window; it gives null for the game view.
	EXPECT_NE(dynamic_cast<ErrorMessage*>(wm().GetWindow()), nullptr);
}

TEST_F(GameControllerScreensTest, TheConsoleIsMadeOnceFromItsKeyAndShownAndHiddenOverTheGame)
{
	ui::Window* game = controller->GetView();
	controller->HideConsole(); // nothing to hide: the game stays
	EXPECT_EQ(wm().GetWindow(), game);
	EXPECT_EQ(screens.consolesMade, 0);

	// The key goes through the window manager to the game view, so this covers the key's path as
	// well as the making of the console.
	wm().KeyPressed('`', '`', false, false, false);
	ASSERT_EQ(screens.consolesMade, 1);
	ASSERT_TRUE(controller->GetConsole());
	EXPECT_EQ(screens.consoleCommands, controller->GetCommandInterface());
	ui::Window* console = controller->GetConsole()->GetWindow();
	EXPECT_EQ(wm().GetWindow(), console);

	controller->ShowConsole(); // on top already: not pushed twice
	// A single hide must bring the game back. Had the console been pushed twice, a second copy
	// would still be on top.
	controller->HideConsole();
	EXPECT_EQ(wm().GetWindow(), game);
	controller->HideConsole(); // not on top: the game is not popped
	EXPECT_EQ(wm().GetWindow(), game);

	controller->ShowConsole(); // the same console again, shown from the controller too
	EXPECT_EQ(screens.consolesMade, 1);
	EXPECT_EQ(wm().GetWindow(), console);
	controller->Update(); // never exits, so the frame keeps it
	EXPECT_EQ(screens.consoleDeletions, 0);

	// Destroys the controller early to see the console go with it. The reset in TearDown then
	// finds a null pointer and does nothing.
	controller.reset();
	EXPECT_EQ(screens.consoleDeletions, 1);
}

// {==== Uploads, the update notice and the install prompt ====

TEST_F(GameControllerScreensTest, UploadingWhileLoggedOutSaysSoAndOpensNothing)
{
	SaveInfo held(5, 0, 0, 0, "ann", "held");
	model->SetSave(&held);
	// Both upload entry points take no arguments, so member pointers let one body check that each
	// refuses in the same way.
	for (void (GameController::*upload)() : { &GameController::OpenSaveWindow, &GameController::SaveAsCurrent })
	{
		(controller.get()->*upload)();
		EXPECT_FALSE(screens.serverSave);
		ASSERT_NE(dynamic_cast<ErrorMessage*>(wm().GetWindow()), nullptr);
		EXPECT_NE(TopWindowTexts().find("You need to login to upload saves."), std::string::npos) << TopWindowTexts();
		// Return dismisses the message, so the next round starts with the game on top again.
		wm().KeyPressed(ui::KeyReturn, '\r', false, false, false);
		EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	}
}

TEST_F(GameControllerScreensTest, ANewUploadCarriesTheWorldWithItsSettingsAndComesBackWithTheAuthorsVote)
{
	Client::Ref().SetAuthUser(User(42, "ann"));
	Simulation* sim = model->GetSimulation();
	sim->PartCreate(-1, 50, 50, PT_DUST);
	sim->air->airMode = 3;
	sim->gravityMode = 2;
	model->SetPaused(true);
	controller->OpenSaveWindow();
	ASSERT_TRUE(screens.serverSave);
	EXPECT_FALSE(screens.quickUpload);
	// An id of 0 marks a save the service has not numbered yet; the report below supplies 77.
	EXPECT_EQ(screens.serverSave->GetID(), 0);
	EXPECT_EQ(screens.serverSave->GetUserName(), "ann");
	EXPECT_EQ(screens.serverSave->GetTitle(), "");
	GameSave* world = screens.serverSave->GetGameSave();
	ASSERT_TRUE(world);
	EXPECT_TRUE(world->paused);
	EXPECT_EQ(world->airMode, 3);
	EXPECT_EQ(world->gravityMode, 2);

	// The dialog uploaded it: the service's id, the author's own vote up.
	SaveInfo uploaded(*screens.serverSave);
	uploaded.SetID(77);
	uploaded.SetTitle("mine");
	screens.saveUploaded->SaveUploaded(uploaded);
	SaveInfo* now = model->GetSave();
	ASSERT_TRUE(now);
	EXPECT_EQ(now->GetID(), 77);
	EXPECT_EQ(now->GetTitle(), "mine");
	// The test sets no vote on the uploaded save. The vote and the count of 1 are added when the
	// upload of a new save is reported.
	EXPECT_EQ(now->GetVote(), 1);
	EXPECT_EQ(now->GetVotesUp(), 1);

	// Saving online again starts from the held save.
	controller->OpenSaveWindow();
	EXPECT_EQ(screens.serverSave->GetTitle(), "mine");
	EXPECT_EQ(screens.serverSave->GetID(), 77);
}

TEST_F(GameControllerScreensTest, SavingAgainUploadsAtOnceOnlyTheUsersOwnSave)
{
	Client::Ref().SetAuthUser(User(42, "ann"));
	const struct
	{
		const char* author; // of the held save; null: none held
		// True just where the held save's author is the logged-in user, ann. Another author's
		// save, or none, goes through the dialog.
		bool quick;
	} cases[] = { { "ann", true }, { "bob", false }, { nullptr, false } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.author ? c.author : "no save");
		SaveInfo held(5, 0, 3, 1, c.author ? c.author : "", "held");
		model->SetSave(c.author ? &held : nullptr);
		// Drops the save of the previous round, so the check below cannot pass on a stale one.
		screens.serverSave.reset();
		controller->SaveAsCurrent();
		ASSERT_TRUE(screens.serverSave);
		EXPECT_EQ(screens.quickUpload, c.quick);
		EXPECT_TRUE(screens.serverSave->GetGameSave());
	}

	// A resave's report replaces the held save as it is, with no vote added.
	SaveInfo mine(5, 0, 3, 1, "ann", "held");
	model->SetSave(&mine);
	controller->SaveAsCurrent();
	SaveInfo resaved(*screens.serverSave);
	// The new id tells the reported save from the held one, which had 5.
	resaved.SetID(6);
	screens.saveUploaded->SaveUploaded(resaved);
	ASSERT_TRUE(model->GetSave());
	EXPECT_EQ(model->GetSave()->GetID(), 6);
	EXPECT_EQ(model->GetSave()->GetVote(), 0);
	// The count stays at the 3 that the held save was built with. A new upload would have gained
	// the author's vote.
	EXPECT_EQ(model->GetSave()->GetVotesUp(), 3);
}

TEST_F(GameControllerScreensTest, VotesAreNotSentWhereTheyCannotCount)
{
	// Each case would need the service; none may reach it (the client has no host here).
	const struct
	{
		const char* name;
		int userID;
		int saveID;
		// The vote the user has already cast on the held save; -1 is a vote too and blocks a
		// second one.
		int vote;
		bool held;
	} cases[] = {
		{ "logged out", 0, 5, 0, true },
		{ "no id", 42, 0, 0, true },
		{ "voted already", 42, 5, -1, true },
		{ "no online save", 42, 5, 0, false },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// User id 0 with an empty name is the logged-out state.
		Client::Ref().SetAuthUser(User(c.userID, c.userID ? "ann" : ""));
		SaveInfo held(c.saveID, 0, 0, 0, c.vote, "bob", "held", "", true, {});
		model->SetSave(c.held ? &held : nullptr);
		controller->Vote(1);
		EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView()) << "nothing is shown";
		if (c.held)
		{
			// Skipped when no save is held, because there is then nothing to dereference.
			EXPECT_EQ(model->GetSave()->GetVote(), c.vote);
		}
	}
}

// The function is static and works from the given info alone, so no controller is needed.
TEST(GameControllerUpdateText, TheUpdatePromptNamesTheNewVersionByItsKind)
{
	const struct
	{
		// Stable and beta texts use major, minor and build, while a snapshot uses the time alone.
		// The unknown type 7 yields an empty text.
		int type, major, minor, build, time;
		const char* text;
	} cases[] = {
		{ UpdateInfo::Stable, 88, 2, 280, 0, "88 2 Stable, Build 280" },
		{ UpdateInfo::Beta, 89, 0, 281, 0, "89 0 Beta, Build 281" },
		{ UpdateInfo::Snapshot, 88, 2, 280, 1700000123, "Snapshot 1700000123" },
		{ 7, 88, 2, 280, 5, "" },
	};
	for (const auto& c : cases)
	{
		UpdateInfo info;
		info.Type = c.type;
		info.Major = c.major;
		info.Minor = c.minor;
		info.Build = c.build;
		info.Time = c.time;
		EXPECT_EQ(GameController::UpdateVersionText(info), c.text);
	}
}

TEST_F(GameControllerScreensTest, TheUpdateNoticeAsksFirstAndOnlyAcceptingLeavesTheGameForTheUpdater)
{
	controller->NotifyUpdateAvailable(&Client::Ref());
	ASSERT_EQ(model->GetNotifications().size(), 1u);
	Notification* notice = model->GetNotifications()[0];
	// Cancelling comes first, because accepting makes the controller exit. Both rounds use the
	// same notice, which therefore has to survive the first.
	for (bool accept : { false, true })
	{
		SCOPED_TRACE(accept ? "accepted" : "cancelled");
		notice->Action();
		ASSERT_NE(dynamic_cast<ConfirmPrompt*>(wm().GetWindow()), nullptr);
		// This test gives the client no update details, so the new version reads as zeros.
		EXPECT_EQ(TopWindowTexts(), "Run Updater|Are you sure you want to run the updater, please save any changes "
		                            "before updating.\n\nCurrent version:\n 88.1 Stable, Build 272\nNew version:\n "
		                            "0 0 Stable, Build 0|");
		EXPECT_EQ(screens.updatersOpened, 0);
		wm().KeyPressed(accept ? ui::KeyReturn : ui::KeyEscape, 0, false, false, false);
		wm().Tick();
		EXPECT_EQ(controller->HasExited(), accept);
		EXPECT_EQ(screens.updatersOpened, accept ? 1 : 0);
		EXPECT_EQ(model->GetNotifications().size(), 1u) << "the notice stays until it is closed";
	}
	EXPECT_NE(wm().GetWindow(), (ui::Window*)controller->GetView());
}

namespace
{
	// Sets an environment variable for the length of a scope and then restores it, including the
	// case where it was not set. The name is kept as a pointer and not copied, so pass a string
	// literal or something else that outlives the object.
	class ScopedEnvironment
	{
	public:
		ScopedEnvironment(const char* name, const std::string& value) : name(name)
		{
			// The old value is copied before setenv runs, since that call may invalidate the
			// pointer from getenv.
			if (const char* old = getenv(name))
				previous = old, hadOne = true;
			setenv(name, value.c_str(), 1);
		}
		~ScopedEnvironment()
		{
			// An empty previous value and an unset variable are different states, so the flag
			// decides and not the string.
			if (hadOne)
				setenv(name, previous.c_str(), 1);
			else
				unsetenv(name);
		}

	private:
		const char* name;
		std::string previous;
		bool hadOne = false;
	};
}

TEST_F(GameControllerScreensTest, TheFirstTickAsksToInstallAndTheAnswerSaysHowItWent)
{
	const std::string root = client.folder.path;
	// A regular file, so no folder can be made beneath it: the data folder root/plain/data makes
	// the second case fail to write.
	std::ofstream(root + "/plain") << "x";
	// Points the home and configuration folders into the scratch folder, and the program search
	// path at a folder this test does not create. They stay in force until the test ends.
	ScopedEnvironment home("HOME", root + "/home"), config("XDG_CONFIG_HOME", root + "/config"),
		path("PATH", root + "/no-tools");
	const struct
	{
		const char* name;
		std::string dataFolder;
		std::string title; // of the message after accepting
		bool written;
	} cases[] = {
		{ "registered", root + "/data", "Install Success|The installation completed!|", true },
		{ "cannot write", root + "/plain/data", "Could not install|The installation did not complete due to an error|", false },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Lives for one round, so each case sees its own data folder and the old value returns in
		// between.
		ScopedEnvironment data("XDG_DATA_HOME", c.dataFolder);
		// Called directly, so the prompt appears in both rounds regardless of the InstallCheck
		// preference that Tick depends on.
		controller->Install();
		ASSERT_NE(dynamic_cast<ConfirmPrompt*>(wm().GetWindow()), nullptr);
		EXPECT_EQ(TopWindowTexts(), "Install Vantorel|Do you wish to install Vantorel on this computer?\nThis allows "
		                            "you to open save files and saves directly from the website.|");
		wm().KeyPressed(ui::KeyReturn, '\r', false, false, false);
		// Accepting replaces the prompt with the outcome, and the text holds both its title and
		// its message.
		EXPECT_EQ(TopWindowTexts(), c.title);
		EXPECT_EQ(std::ifstream(c.dataFolder + "/applications/vantorel.desktop").good(), c.written);
		// Closes the message; the game must be directly beneath it, with no prompt left over.
		wm().KeyPressed(ui::KeyReturn, '\r', false, false, false);
		EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	}

	// Declined: nothing is written. The first tick asks once, and marks that it asked.
	ScopedEnvironment data("XDG_DATA_HOME", root + "/declined");
	Client::Ref().SetPrefBool("InstallCheck", false); // a first run
	controller->Tick();
	ASSERT_NE(dynamic_cast<ConfirmPrompt*>(wm().GetWindow()), nullptr);
	wm().KeyPressed(ui::KeyEscape, 0, false, false, false);
	// A second tick after declining must not ask again, so the game is still on top.
	controller->Tick();
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	EXPECT_FALSE(std::ifstream(root + "/declined/applications/vantorel.desktop").good());
	// The fallback passed here is false, so true can only be a stored value.
	EXPECT_TRUE(Client::Ref().GetPrefBool("InstallCheck", false));
}

// }====
