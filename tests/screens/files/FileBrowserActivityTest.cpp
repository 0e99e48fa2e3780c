// The save browser driven through the window manager over a scratch folder of saves: listing
// and its grid, the search, opening, renaming, deleting and closing.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../client/ClientTestSupport.h"
#include "../../ui/ModalLoopSupport.h"
#include "../../ui/UiTestSupport.h"
#include "client/Client.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "game/ScreenReports.h"
#include "screens/files/FileBrowserActivity.h"
#include "screens/files/LoadFilesTask.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/SaveButton.h"
#include "ui/ScrollPanel.h"
#include "ui/TextPrompt.h"
#include "ui/Textbox.h"

namespace
{
	// A save of 4 by 4 that loads, as the text WriteBytes puts in a file. The vector is copied by
	// its ends, so zero bytes inside it survive.
	std::string SaveBytes()
	{
		std::vector<char> bytes = GameSave(4, 4).Serialise();
		return std::string(bytes.begin(), bytes.end());
	}

	// What the callback heard, kept past the browser that deletes the callback.
	struct Heard
	{
		std::vector<std::string> opened; // paths of the files handed over
		bool deleted = false;
	};

	// Writes into a Heard that belongs to the test. The browser deletes this object when it goes,
	// so the Heard has to outlive it; the destructor's flag is how a test learns that the deletion
	// happened.
	class RecordingCallback : public FileSelectedCallback
	{
	public:
		explicit RecordingCallback(Heard& heard) : heard(heard) {}
		~RecordingCallback() override { heard.deleted = true; }
		void FileSelected(SaveFile* file) override
		{
			// The callback owns the file it is handed, and the unique_ptr frees it on return. The
			// path is copied into opened before that, so the test can still compare it.
			std::unique_ptr<SaveFile> owned(file);
			heard.opened.push_back(file->GetName());
			EXPECT_NE(file->GetGameSave(), nullptr);
		}

	private:
		Heard& heard;
	};

	class FileBrowserTest : public uitest::UiTest
	{
	protected:
		std::string Folder() const { return saves.path + "/"; }

		void AddSave(const std::string& name) { WriteBytes(saves.File(name), SaveBytes()); }

		// Opens the browser and runs frames until its grid is on show.
		FileBrowserActivity* Open()
		{
			// The callback passes to the browser, and the same heard serves each opening. A test
			// that opens more than once and looks at heard must reset it between rounds.
			browser = new FileBrowserActivity(Folder(), new RecordingCallback(heard));
			Settle();
			return browser;
		}

		// Frames until the listing is done and every button made and shown.
		void Settle()
		{
			// At most 2000 rounds, with a millisecond's sleep after each frame that still finds
			// the listing running. This gives the listing real time to finish but cannot hang the
			// test.
			for (int i = 0; i < 2000 && browser->IsLoading(); i++)
			{
				wm().Tick();
				if (browser->IsLoading())
					std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
			// A failed ASSERT leaves only Settle, not the calling test, which carries on with a
			// browser that is still loading.
			ASSERT_FALSE(browser->IsLoading());
			// Buttons are made one a frame and shown together on the frame after the last, which
			// is also when the bar hides. Four saves need four more frames after loading ends, so
			// 100 is ample for the folders used here.
			for (int i = 0; i < 100 && browser->GetProgressBar()->IsVisible(); i++)
				wm().Tick();
		}

		std::vector<std::string> ShownNames() const
		{
			std::vector<std::string> names;
			for (ui::SaveButton* button : browser->GetButtons())
				names.push_back(button->GetSaveFile()->GetDisplayName());
			return names;
		}

		// Finds by display name, so "pond" and not "pond.qcs". Gives null when no shown button
		// matches, which callers check before acting on it.
		ui::SaveButton* ButtonNamed(const std::string& name) const
		{
			for (ui::SaveButton* button : browser->GetButtons())
				if (button->GetSaveFile()->GetDisplayName() == name)
					return button;
			return nullptr;
		}

		// Types text into the focused search box, one key at a time.
		static void Type(const std::string& text)
		{
			for (char c : text)
				wm().KeyPressed(c, (uint16_t)c, 0u);
		}

		// Presses five pixels inside the box's corner. The screen position is used because Click
		// takes screen coordinates, not ones relative to the browser.
		void FocusSearch()
		{
			ui::Point at = browser->GetSearchBox()->GetScreenPos() + ui::Point(5, 5);
			Click(at.x, at.y);
		}

		ScratchFolder saves;
		Heard heard;
		// Left dangling once the browser has closed, so after that a test may read only heard and
		// wm() until it assigns a new browser here.
		FileBrowserActivity* browser = nullptr; // deletes itself
	};
}

TEST_F(FileBrowserTest, ListingMakesTheGridOfTheSavesThatLoad)
{
	struct Case
	{
		const char* name;
		int good;
		int damaged;
		// Rows of four, rounded up over the good saves only: 4 fill one row, 5 need two and 13
		// need four. The damaged file takes no place in the grid.
		int rows;
	} cases[] = {
		{ "empty folder", 0, 0, 0 },
		{ "only a damaged save", 0, 1, 0 },
		{ "one row", 4, 0, 1 },
		{ "a fifth save starts a row", 5, 0, 2 },
		{ "thirteen and a damaged one", 13, 1, 4 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Each case starts from an empty folder, or the saves of the case before would be counted
		// too.
		std::filesystem::remove_all(saves.path);
		std::filesystem::create_directory(saves.path);
		for (int i = 0; i < c.good; i++)
			AddSave("save" + std::to_string(i) + ".qcs");
		for (int i = 0; i < c.damaged; i++)
			WriteBytes(saves.File("broken" + std::to_string(i) + ".qcs"), "not a save at all");
		// Its bytes are a valid save, so nothing but the extension can keep it out of the grid.
		WriteBytes(saves.File("notes.txt"), SaveBytes()); // another extension is never listed

		Open();
		EXPECT_EQ((int)browser->GetButtons().size(), c.good);
		EXPECT_EQ(browser->GetInfoLabel()->IsVisible(), c.good == 0);
		EXPECT_FALSE(browser->GetProgressBar()->IsVisible());
		if (c.good)
		{
			EXPECT_EQ(browser->GetItemList()->innerSize.y, c.rows * 82);
			ui::SaveButton* last = browser->GetButtons().back();
			// Cells are 110 by 82 with the button 2 pixels in. The thirteenth save has index 12,
			// so column 0 of row 3, at (2, 248); the fourth sits at (332, 2).
			EXPECT_EQ(last->GetPosition(), ui::Point(((c.good - 1) % 4) * 110 + 2, (c.rows - 1) * 82 + 2));
			// Four pixels less than the cell each way, which leaves a 2 pixel margin on every
			// side.
			EXPECT_EQ(last->GetSize(), ui::Point(106, 78));
		}
		uitest::PressKey(ui::KeyEscape);
		wm().Tick();
		EXPECT_EQ(wm().GetWindow(), nullptr);
	}
}

TEST_F(FileBrowserTest, TheGridShowsTheListingReversed)
{
	for (const char* name : { "a.qcs", "b.qcs", "c.qcs", "d.qcs" })
		AddSave(name);
	// The order in which a folder is listed depends on the file system, so the expected order
	// comes from the same search instead of being written out.
	std::vector<std::string> listed = Client::DirectorySearch(Folder(), "", ".qcs");
	ASSERT_EQ(listed.size(), 4u);
	Open();
	std::vector<std::string> expected;
	for (auto it = listed.rbegin(); it != listed.rend(); ++it)
		expected.push_back(LoadFilesTask::DisplayName(*it));
	EXPECT_EQ(ShownNames(), expected);
	EXPECT_EQ(browser->GetButtons().front()->GetPosition(), ui::Point(2, 2));
}

TEST_F(FileBrowserTest, TheProgressBarCountsTheButtonsMadeOneAFrame)
{
	for (const char* name : { "a.qcs", "b.qcs", "c.qcs", "d.qcs" })
		AddSave(name);
	// Open() is not used here, as it would run past the loading and rendering states that this
	// test looks at.
	browser = new FileBrowserActivity(Folder(), new RecordingCallback(heard));
	ui::ProgressBar* bar = browser->GetProgressBar();
	EXPECT_EQ(bar->GetStatus(), "Loading files");
	// No count is known while the listing runs, so the progress is -1 and not a percentage.
	EXPECT_EQ(bar->GetProgress(), -1);
	EXPECT_TRUE(bar->IsVisible());
	EXPECT_FALSE(browser->GetInfoLabel()->IsVisible());
	// The frame that sees the listing end makes the first button.
	for (int i = 0; i < 2000 && browser->IsLoading(); i++)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
		wm().Tick();
	}
	// Four saves make each button worth 25 percent. No frame is run after 100, so that the bar can
	// be seen full before the next frame replaces it with the grid.
	for (int expected : { 25, 50, 75, 100 })
	{
		EXPECT_EQ(bar->GetStatus(), "Rendering thumbnails");
		EXPECT_EQ(bar->GetProgress(), expected);
		EXPECT_TRUE(browser->GetButtons().empty()); // none is shown before the last is made
		if (expected < 100)
			wm().Tick();
	}
	wm().Tick();
	EXPECT_EQ(browser->GetButtons().size(), 4u);
	EXPECT_FALSE(bar->IsVisible());
}

TEST_F(FileBrowserTest, DisplayNamesDropTheFolderAndTheExtension)
{
	struct Case
	{
		// Either slash ends the folder part, and only the last extension goes, so "two.dots.qcs"
		// keeps its first dot. A path with nothing after its slash is returned whole.
		const char* path;
		const char* shown;
	} cases[] = {
		{ "Saves/bridge.qcs", "bridge" },
		{ "Saves//bridge.qcs", "bridge" },
		{ "Saves\\bridge.qcs", "bridge" },
		{ "deep/er/two.dots.qcs", "two.dots" },
		{ "plain", "plain" },
		{ "ends/", "ends/" },
	};
	for (const Case& c : cases)
		EXPECT_EQ(LoadFilesTask::DisplayName(c.path), c.shown) << c.path;
}

TEST_F(FileBrowserTest, TheSearchBoxLooksAtFileNamesNotTheFolder)
{
	// The folder's own name holds the searched text: only file names may count.
	ScratchFolder outer;
	// A subfolder is made so that the folder's name is known to hold an "s", which neither alpha
	// nor Beta does.
	const std::string folder = outer.File("Saves") + "/";
	std::filesystem::create_directory(folder);
	WriteBytes(folder + "alpha.qcs", SaveBytes());
	WriteBytes(folder + "Beta.qcs", SaveBytes());
	browser = new FileBrowserActivity(folder, new RecordingCallback(heard));
	Settle();
	FocusSearch();
	struct Step
	{
		const char* typed;
		// Buttons left after each key. "s" finds none although the folder and the extension both
		// hold it, the backspace brings back both, "A" matches both whatever the case, and "Al"
		// leaves only alpha.
		size_t shown;
	} steps[] = { { "s", 0 }, { "\b", 2 }, { "A", 2 }, { "l", 1 } };
	for (const Step& s : steps)
	{
		if (std::string(s.typed) == "\b")
			wm().KeyPressed(ui::KeyBackspace, 8, 0u);
		else
			Type(s.typed);
		// Each edit lists the folder again, so the grid can be counted only once that has
		// finished.
		Settle();
		EXPECT_EQ(browser->GetButtons().size(), s.shown) << browser->GetSearchBox()->GetText();
	}
}

TEST_F(FileBrowserTest, TypingWhileLoadingIsDroppedAndAfterwardsSearches)
{
	for (const char* name : { "rocket.qcs", "river.qcs", "tower.qcs" })
		AddSave(name);
	browser = new FileBrowserActivity(Folder(), new RecordingCallback(heard));
	// The listing counts as running until a frame has seen it end.
	ASSERT_TRUE(browser->IsLoading());
	// The box takes keys during loading, but no search is started or kept for later. Of the three
	// names only tower holds "to", so three buttons after Settle show that the text was not
	// applied.
	FocusSearch();
	Type("to");
	EXPECT_EQ(browser->GetSearchBox()->GetText(), "to");
	Settle();
	EXPECT_EQ(browser->GetButtons().size(), 3u);

	Type("w"); // the whole text, "tow", is searched
	// The new listing starts within the key press itself, before any frame runs.
	EXPECT_TRUE(browser->IsLoading());
	Settle();
	EXPECT_EQ(ShownNames(), std::vector<std::string>{ "tower" });

	// The text is now "towzz", which no name holds, so the info label stands in for the grid.
	Type("zz");
	Settle();
	EXPECT_TRUE(browser->GetButtons().empty());
	EXPECT_TRUE(browser->GetInfoLabel()->IsVisible());
}

TEST_F(FileBrowserTest, OpeningHandsACopyOverAndCloses)
{
	AddSave("pond.qcs");
	Open();
	ASSERT_EQ(browser->GetButtons().size(), 1u);
	// A point well inside the 106 by 78 button, away from its edges.
	ui::Point at = browser->GetButtons()[0]->GetScreenPos() + ui::Point(50, 30);
	Click(at.x, at.y);
	wm().Tick();
	// The path is the folder as given to the browser plus the full file name, extension included.
	// From here on browser is gone and only heard can be read.
	EXPECT_EQ(heard.opened, std::vector<std::string>{ Folder() + "pond.qcs" });
	EXPECT_TRUE(heard.deleted);
	EXPECT_EQ(wm().GetWindow(), nullptr);
}

TEST_F(FileBrowserTest, EscapeAndPressesOutsideCloseWithoutReporting)
{
	AddSave("pond.qcs");
	struct Case
	{
		const char* name;
		// The window is 450 by 300, and its first column and row count as outside: a press at x 0
		// closes it while one at x 1 or x 449 does not. Only the Escape case has a negative dx.
		int dx, dy; // from the window's corner; -1 is Escape
		bool closes;
	} cases[] = {
		{ "Escape", -1, -1, true },
		{ "the corner pixel", 0, 0, true },
		{ "the left column", 0, 150, true },
		{ "the top row", 200, 0, true },
		{ "just past the right edge", 450, 100, true },
		{ "just past the bottom edge", 200, 300, true },
		{ "far outside", 460, 310, true },
		{ "the last column inside", 449, 100, false },
		{ "just inside", 1, 1, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Open();
		if (c.dx < 0)
			uitest::PressKey(ui::KeyEscape);
		else
			Click(browser->position.x + c.dx, browser->position.y + c.dy);
		wm().Tick();
		EXPECT_EQ(wm().GetWindow() == nullptr, c.closes);
		EXPECT_TRUE(heard.opened.empty());
		if (!c.closes)
		{
			// A case that leaves the browser open still has to close it, so that the next one
			// starts with no window and the callback is deleted in every case.
			uitest::PressKey(ui::KeyEscape);
			wm().Tick();
		}
		EXPECT_TRUE(heard.deleted);
		// Clears the deleted flag, which would otherwise make the next case pass without its
		// callback being deleted.
		heard = Heard();
	}
}

TEST_F(FileBrowserTest, ClosingWhileTheListingRunsIsSafe)
{
	// Enough files that the listing is likely to be still at work when Escape arrives.
	for (int i = 0; i < 40; i++)
		AddSave("many" + std::to_string(i) + ".qcs");
	for (int round = 0; round < 5; round++)
	{
		browser = new FileBrowserActivity(Folder(), new RecordingCallback(heard));
		// Odd rounds run one frame before closing and even rounds none, so the browser is closed
		// both before and after its first frame.
		if (round % 2)
			wm().Tick();
		uitest::PressKey(ui::KeyEscape);
		wm().Tick();
		EXPECT_EQ(wm().GetWindow(), nullptr);
		EXPECT_TRUE(heard.deleted);
		heard = Heard();
	}
}

TEST_F(FileBrowserTest, RenameMovesTheFileButNeverOutOfItsFolderOrOverAnother)
{
	struct Case
	{
		const char* name;
		const char* typed; // null: the prompt is cancelled
		// Looked for as a part of the error window's text, so "cannot contain" need not be the
		// whole message.
		const char* error; // the error shown, or null
		std::vector<std::string> entries; // the folder afterwards
	} cases[] = {
		{ "a new name", "lake", nullptr, { "lake.qcs", "other.qcs" } },
		{ "an empty name", "", "No save name given", { "other.qcs", "pond.qcs" } },
		{ "cancelled", nullptr, "No save name given", { "other.qcs", "pond.qcs" } },
		{ "another save's name", "other", "Could not rename file", { "other.qcs", "pond.qcs" } },
		{ "up and out", "../escaped", "cannot contain", { "other.qcs", "pond.qcs" } },
		{ "into a subfolder", "sub/inner", "cannot contain", { "other.qcs", "pond.qcs", "sub" } },
		{ "a backslash", "a\\b", "cannot contain", { "other.qcs", "pond.qcs" } },
		{ "dot dot", "..", "cannot contain", { "other.qcs", "pond.qcs" } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::filesystem::remove_all(saves.path);
		std::filesystem::create_directory(saves.path);
		// With the folder there, a rename into it could succeed on disk, so it is the check of the
		// name that has to refuse it.
		if (std::string(c.name) == "into a subfolder")
			std::filesystem::create_directory(saves.File("sub"));
		AddSave("pond.qcs");
		// The four extra bytes do not stop the file from loading, as the two buttons expected at
		// the end of each case show.
		WriteBytes(saves.File("other.qcs"), SaveBytes() + "kept"); // told apart by its bytes
		const std::string otherBytes = ReadBytes(saves.File("other.qcs"));
		Open();
		ui::SaveButton* pond = ButtonNamed("pond");
		ASSERT_NE(pond, nullptr);

		// The steps must be queued before DoAltAction, which returns only after its prompts have
		// been answered; the loop plays one step for each prompt in turn.
		uitest::ScriptedLoop loop;
		std::string prompted;
		std::string shownError;
		loop.Then([&] {
			auto* prompt = dynamic_cast<TextPrompt*>(wm().GetWindow());
			ASSERT_NE(prompt, nullptr);
			prompted = uitest::TopWindowText();
			if (c.typed)
			{
				prompt->GetTextbox()->SetText(c.typed);
				EXPECT_TRUE(uitest::ClickButton("Okay"));
			}
			else
			{
				uitest::PressKey(ui::KeyEscape);
			}
		});
		// Queued only where an error is expected. If the error never came, this step would be left
		// over and loop.Empty() would fail.
		if (c.error)
		{
			loop.Then([&] {
				shownError = uitest::TopWindowText();
				uitest::PressKey(ui::KeyReturn);
			});
		}
		pond->DoAltAction();
		EXPECT_TRUE(loop.Empty());
		EXPECT_EQ(prompted, "Rename|Change save name|pond|"); // the box offers the old name
		if (c.error)
		{
			EXPECT_NE(shownError.find(c.error), std::string::npos) << shownError;
		}
		EXPECT_EQ(saves.Entries(), c.entries);
		EXPECT_EQ(ReadBytes(saves.File("other.qcs")), otherBytes);
		// "../escaped" would land beside the scratch folder, where Entries() does not look, so it
		// is checked for separately.
		EXPECT_FALSE(std::filesystem::exists(saves.path + "/../escaped.qcs"));
		Settle();
		EXPECT_EQ(browser->GetButtons().size(), 2u);
		uitest::PressKey(ui::KeyEscape);
		wm().Tick();
	}
}

TEST_F(FileBrowserTest, DeleteRemovesTheFileOnlyWhenConfirmed)
{
	// Cancelling goes first and leaves both files in place. The folder is not emptied between
	// rounds; AddSave just writes the same two names again.
	for (bool confirm : { false, true })
	{
		SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
		AddSave("pond.qcs");
		AddSave("other.qcs");
		Open();
		ui::SaveButton* pond = ButtonNamed("pond");
		ASSERT_NE(pond, nullptr);
		uitest::ScriptedLoop loop;
		std::string asked;
		loop.Then([&] {
			asked = uitest::TopWindowText();
			if (confirm)
				EXPECT_TRUE(uitest::ClickButton("Confirm"));
			else
				EXPECT_TRUE(uitest::ClickButton("Cancel"));
		});
		pond->DoAltAction2();
		// The question gives the file name with its extension, where the rename prompt offers the
		// display name alone.
		EXPECT_EQ(asked, "Delete Save|Are you sure you want to delete pond.qcs?|");
		EXPECT_EQ(std::filesystem::exists(saves.File("pond.qcs")), !confirm);
		EXPECT_TRUE(std::filesystem::exists(saves.File("other.qcs")));
		Settle();
		// The grid must follow the disk without being reopened: one button after a confirmed
		// delete, two after a cancelled one.
		EXPECT_EQ(ShownNames().size(), confirm ? 1u : 2u);
		uitest::PressKey(ui::KeyEscape);
		wm().Tick();
	}
}
