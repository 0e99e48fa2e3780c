// The save-to-computer dialog over a scratch folder: names it refuses, the write, asking
// before replacing a file, a failed write and closing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include "GameControllerFixture.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/WorldIO.h"
#include "screens/ScreenOpener.h"
#include "screens/localsave/LocalSaveActivity.h"
#include "game/CommandInterface.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/PictureRequests.h"
#include "ui/Textbox.h"

namespace
{
	struct Saved
	{
		std::vector<std::string> names; // file name of each report
	};

	class RecordingSaved : public FileSavedCallback
	{
	public:
		explicit RecordingSaved(Saved& saved) : saved(saved) {}
		// Joins path and display name with a bar, so one comparison checks both, as in
		// "Saves/abc.qcs|abc".
		void FileSaved(SaveFile* file) override { saved.names.push_back(file->GetName() + "|" + file->GetDisplayName()); }

	private:
		Saved& saved;
	};

	class LocalSaveActivityTest : public uitest::UiTest
	{
	protected:
		// The base set-up comes first. The world is then saved from a simulation holding one dust
		// particle, so the files written have some content to compare.
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			auto sim = std::make_unique<Simulation>();
			sim->PartCreate(-1, 20, 20, PT_DUST);
			world.reset(Save(*sim));
		}

		// A dialog for a copy of the world, its name box holding name.
		LocalSaveActivity* Open(const std::string& name)
		{
			SaveFile file("");
			// The dialog is given a copy, so world stays with the fixture and can be compared with
			// the bytes that reach the disk.
			file.SetGameSave(new GameSave(*world));
			auto* dialog = new LocalSaveActivity(file, new RecordingSaved(saved));
			NameBox(dialog)->SetText(name);
			return dialog;
		}

		// The first text box in component order, or null when the window has none.
		static ui::Textbox* NameBox(ui::Window* window)
		{
			for (int i = 0; i < window->GetComponentCount(); i++)
				if (auto* box = dynamic_cast<ui::Textbox*>(window->GetComponent(i)))
					return box;
			return nullptr;
		}

		// The texts of the top window's labels, one after the other.
		static std::string TopTexts() { return TopWindowTexts(); }

		static void PressReturn() { wm().KeyPressed(ui::KeyReturn, '\r', false, false, false); }

		// Paths below folder, subfolders included, relative to it. They are sorted because
		// directory order is not fixed and two listings are compared. With the error code, a
		// folder that cannot be opened gives an empty list instead of throwing.
		static std::vector<std::string> FilesIn(const std::string& folder)
		{
			std::vector<std::string> names;
			std::error_code error;
			for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
				names.push_back(std::filesystem::relative(entry.path(), folder).string());
			std::sort(names.begin(), names.end());
			return names;
		}

		ScratchClient client;
		// Has to be declared after client, whose folder path it reads when it is built. Relative
		// paths such as "Saves/abc.qcs" then land in the scratch folder.
		WorkInFolder inScratch{ client.folder.path + "/" };
		std::unique_ptr<GameSave> world;
		Saved saved;
	};
}

TEST_F(LocalSaveActivityTest, NamesThatWouldLeaveTheFolderOrAreEmptyWriteNothing)
{
	// Made beforehand so that "inner/file" names a folder that exists, and a missing folder cannot
	// be what stops the write.
	std::filesystem::create_directory(client.folder.path + "/inner");
	const struct
	{
		// A std::string and not a plain pointer, because one name has a zero byte in the middle:
		// built with length 3 it keeps all of "a\0b", where a pointer would end at "a".
		std::string name;
		std::string message;
	} cases[] = {
		{ "", "You must specify a filename." },
		{ "../outside", "cannot hold" },
		{ "..", "cannot hold" },
		{ "inner/file", "cannot hold" },
		{ "inner\\file", "cannot hold" },
		{ std::string("a\0b", 3), "cannot hold" },
	};
	// Taken after inner is made, so any difference at the end comes from the dialogs.
	const std::vector<std::string> before = FilesIn(client.folder.path);
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		LocalSaveActivity* dialog = Open(c.name);
		PressReturn();
		ASSERT_NE(dynamic_cast<ErrorMessage*>(wm().GetWindow()), nullptr);
		EXPECT_NE(TopTexts().find(c.message), std::string::npos) << TopTexts();
		PressReturn(); // dismisses the message
		EXPECT_EQ(wm().GetWindow(), dialog) << "the dialog stays for another try";
		// Closes this case's dialog before the next opens, or they would pile up in the window
		// manager.
		dialog->Exit();
		wm().Tick();
	}
	EXPECT_EQ(FilesIn(client.folder.path), before);
	// FilesIn sees only what is inside the scratch folder, so a file written one level above it
	// has to be looked for by itself.
	EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(client.folder.path).parent_path() / "outside.qcs"));
	EXPECT_TRUE(saved.names.empty());
}

TEST_F(LocalSaveActivityTest, APlainNameIsWrittenIntoTheSavesFolderReportedAndTheDialogCloses)
{
	Open("abc");
	PressReturn();
	EXPECT_EQ(wm().GetWindow(), nullptr);
	EXPECT_EQ(saved.names, std::vector<std::string>{ "Saves/abc.qcs|abc" });
	std::vector<char> bytes = Client::ReadFile("Saves/abc.qcs");
	// The file must hold exactly what serialising the world gives; reading it back below shows
	// that those bytes also load.
	EXPECT_EQ(bytes, world->Serialise());
	GameSave back(bytes);
	EXPECT_EQ(back.cellsWide, world->cellsWide);
}

TEST_F(LocalSaveActivityTest, AnExistingFileIsReplacedOnlyWhenConfirmed)
{
	Client::MakeDirectory("Saves");
	// Not a save at all, so whether the file was replaced shows at once in its bytes.
	const std::vector<char> old = { 'o', 'l', 'd' };
	ASSERT_FALSE(Client::WriteFile(old, "Saves/abc.qcs")); // false: written

	LocalSaveActivity* dialog = Open("abc");
	PressReturn();
	ASSERT_NE(dynamic_cast<ConfirmPrompt*>(wm().GetWindow()), nullptr);
	EXPECT_NE(TopTexts().find("Are you sure you wish to overwrite\nSaves/abc.qcs"), std::string::npos) << TopTexts();
	wm().KeyPressed(ui::KeyEscape, 0, false, false, false); // cancel
	EXPECT_EQ(wm().GetWindow(), dialog);
	// Cancelling returns to the same dialog with the old bytes untouched and nothing reported, and
	// the name can be submitted again.
	EXPECT_EQ(Client::ReadFile("Saves/abc.qcs"), old);
	EXPECT_TRUE(saved.names.empty());

	// The first Return submits the name again and brings the question back; the second one answers
	// it.
	PressReturn();
	PressReturn(); // confirm: the dialog exits from the prompt's dispatch, not its own
	EXPECT_EQ(wm().GetWindow(), nullptr);
	wm().Tick();
	EXPECT_EQ(Client::ReadFile("Saves/abc.qcs"), world->Serialise());
	EXPECT_EQ(saved.names.size(), 1u);
}

TEST_F(LocalSaveActivityTest, AFailedWriteSaysSoAndKeepsTheDialog)
{
	// A plain file with the folder's name keeps the folder from being made, so the write has to
	// fail. The temporary stream closes at the end of this statement, before the dialog opens.
	std::ofstream("Saves") << "a file where the folder should be";
	LocalSaveActivity* dialog = Open("abc");
	PressReturn();
	EXPECT_NE(TopTexts().find("Unable to write save file."), std::string::npos) << TopTexts();
	// Dismisses the error, leaving the dialog open with nothing reported.
	PressReturn();
	EXPECT_EQ(wm().GetWindow(), dialog);
	EXPECT_TRUE(saved.names.empty());
}

TEST_F(LocalSaveActivityTest, EscapeClosesWithoutWriting)
{
	Open("abc");
	wm().KeyPressed(ui::KeyEscape, 0, false, false, false);
	EXPECT_EQ(wm().GetWindow(), nullptr);
	EXPECT_FALSE(Client::FileExists("Saves/abc.qcs"));
	EXPECT_TRUE(saved.names.empty());
}

TEST_F(LocalSaveActivityTest, OpenAndCloseManyTimesLeavesNothingBehind)
{
	// Each round opens, cancels and runs a frame, so a dialog that failed to close would still be
	// in the window manager after the loop.
	for (int i = 0; i < 100; i++)
	{
		Open("n");
		wm().KeyPressed(ui::KeyEscape, 0, false, false, false);
		wm().Tick();
	}
	EXPECT_EQ(wm().GetWindow(), nullptr);
}

// From the game screen: Ctrl and the save button's right half open the dialog; the written
// file becomes the game's local save.
namespace
{
	// Uses the real game controller and view, so the dialog is reached by mouse and keys and not
	// built by the test.
	class LocalSaveFromTheGameScreen : public GameControllerFixture
	{
	};
}

TEST_F(LocalSaveFromTheGameScreen, CtrlAndTheSaveButtonsNewNameHalfSaveToTheComputer)
{
	WorkInFolder inScratch(client.folder.path);
	ScreenOpener screens;
	// The controller opens the dialog through this object, so it is set before the button is
	// pressed.
	controller->SetSecondaryScreens(&screens);
	ui::WindowManager& wm = ui::WindowManager::Ref();
	wm.PushWindow(controller->GetView());
	GameController* game = controller.get();

	// Ctrl is sent as a key of its own and held through the click, then let go so that the name is
	// typed without it.
	wm.KeyPressed(ui::KeyLeftCtrl, 0, false, true, false);
	wm.MouseMoved(120, WINDOWH - 9);
	wm.MouseButtonDown(120, WINDOWH - 9, 1);
	wm.MouseButtonUp(120, WINDOWH - 9, 1);
	wm.KeyReleased(ui::KeyLeftCtrl, 0, false, false, false);
	auto* dialog = dynamic_cast<LocalSaveActivity*>(wm.GetWindow());
	ASSERT_NE(dialog, nullptr);
	// Typed without a click first: the name box has the focus as soon as the dialog opens.
	for (char c : std::string("mine"))
		wm.KeyPressed(c, c, false, false, false);
	wm.KeyPressed(ui::KeyReturn, '\r', false, false, false);
	wm.Tick();
	EXPECT_EQ(wm.GetWindow(), (ui::Window*)game->GetView());
	EXPECT_TRUE(Client::FileExists("Saves/mine.qcs"));
	// Asserted, since the next line reads through the pointer.
	ASSERT_TRUE(game->GetModel()->GetSaveFile());
	EXPECT_EQ(game->GetModel()->GetSaveFile()->GetName(), "Saves/mine.qcs");
}

namespace
{
	// Writes down the renderings asked for and makes none.
	class AskedPictures : public ui::PictureRequests
	{
	public:
		std::unique_ptr<RequestBroker::Request> RetrieveThumbnail(int, int, int, int) override { return nullptr; }
		std::unique_ptr<RequestBroker::Request> RenderThumbnail(const GameSave& save, bool decorations, bool fire,
		                                                        int width, int height) override
		{
			// Kept as plain numbers in the order width in cells, decorations, fire, width, height,
			// with a flag stored as 0 or 1, so a whole request compares with one list.
			asked.push_back({ save.cellsWide, decorations, fire, width, height });
			return nullptr;
		}
		std::unique_ptr<RequestBroker::Request> RetrieveAvatar(const std::string&, int, int) override { return nullptr; }

		std::vector<std::vector<int>> asked;
	};
}

TEST_F(LocalSaveActivityTest, ThePictureIsAskedForWithDecorationsWithoutFireAndKeepsTheProportions)
{
	AskedPictures pictures;
	// Set before Open because the dialog asks for its picture while it is being built, and taken
	// away again below before pictures goes out of scope.
	ui::SetPictureRequests(&pictures);
	Open("abc");
	SaveFile empty("");
	new LocalSaveActivity(empty, nullptr); // no save: no picture
	ui::SetPictureRequests(nullptr);
	const int cells = world->cellsWide;
	// Two dialogs were opened but one request came, so the one without a save asked for nothing.
	ASSERT_EQ(pictures.asked.size(), 1u);
	// The width is fixed at 204 and the height scaled by whole-number division: a save of 100 by
	// 50 cells would ask for 50 * 204 / 100 = 102.
	EXPECT_EQ(pictures.asked[0], (std::vector<int>{ cells, 1, 0, 204, world->cellsHigh * 204 / cells }));
}
