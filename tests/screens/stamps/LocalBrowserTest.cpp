// The stamp browser over a client in a scratch folder, driven through the window manager: pages,
// the wheel, selection and deletion, picking with and without Ctrl, rescanning and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../client/ClientTestSupport.h"
#include "../../ui/ModalLoopSupport.h"
#include "../../ui/UiTestSupport.h"
#include "../SaveButtonClicks.h"
#include "client/Client.h"
#include "game/GameController.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "screens/stamps/LocalBrowserController.h"
#include "screens/stamps/LocalBrowserModel.h"
#include "screens/stamps/LocalBrowserView.h"
#include "ui/Button.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/SaveButton.h"
#include "ui/TaskWindow.h"

namespace
{
	// What the callback saw. It lives in the fixture, outside the callback, so that deleted can
	// still be read once the callback is gone.
	struct Heard
	{
		int exits = 0;
		bool deleted = false;
	};

	// Writes through a reference, so the Heard it is given must outlive it. Its destructor leaves
	// a mark because the controller owns the callback: that mark is how a test sees it freed.
	class RecordingCallback : public ControllerCallback
	{
	public:
		explicit RecordingCallback(Heard& heard) : heard(heard) {}
		~RecordingCallback() override { heard.deleted = true; }
		void ControllerExit() override { heard.exits++; }

	private:
		Heard& heard;
	};

	class LocalBrowserTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			Client::Reset(ClientConfig{ folder.path });
		}
		void TearDown() override
		{
			// A test may end with the browser still open, so the controller goes before the base
			// fixture is torn down.
			browser.reset();
			uitest::UiTest::TearDown();
			// The client is shared by the whole process; this turns it away from the scratch
			// folder before that folder's owner is destroyed.
			Client::Reset(ClientConfig{ "/nonexistent-vantorel-folder" });
		}

		// count stamps; the ids, newest (first listed) first.
		std::vector<std::string> MakeStamps(int count)
		{
			// One save serves for all the stamps, since the tests tell them apart by id alone. An
			// empty id from AddStamp counts as a failure.
			GameSave save(4, 4);
			for (int i = 0; i < count; i++)
				EXPECT_FALSE(Client::Ref().AddStamp(save).empty());
			return Client::Ref().GetStamps(0, count);
		}

		void Open()
		{
			browser = std::make_unique<LocalBrowserController>(new RecordingCallback(heard));
			wm().PushWindow(browser->GetView());
		}

		LocalBrowserView* View() const { return browser->GetView(); }
		std::string PageText() const { return View()->GetPageLabel()->GetText(); }
		int Buttons() const { return (int)View()->GetStampButtons().size(); }
		// Read from the buttons and not from the client, so a page that was not rebuilt after a
		// change shows up as a wrong list.
		std::vector<std::string> ShownIDs() const
		{
			std::vector<std::string> ids;
			for (ui::SaveButton* button : View()->GetStampButtons())
				ids.push_back(button->GetSaveFile()->GetName());
			return ids;
		}

		static void ClickOn(ui::Component* component) { screentest::ClickOn(component); }
		static void Select(ui::SaveButton* button) { screentest::Select(button); }

		// Frames until the task window that deletes stamps has closed.
		void RunTaskWindow()
		{
			// Ends at once if no task window is on top, and gives up after 2000 frames, at least
			// two seconds, so a stuck task fails the test and does not hang it.
			for (int i = 0; i < 2000 && dynamic_cast<TaskWindow*>(wm().GetWindow()); i++)
			{
				wm().Tick();
				std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the worker's turn
			}
			// Also fails if some other window, such as an error message, was left over the
			// browser. An ASSERT here leaves this helper but not the test that called it.
			ASSERT_EQ(wm().GetWindow(), View());
		}

		// The ids "stamps.def" lists.
		std::vector<std::string> IndexOnDisk() const
		{
			std::string index = ReadBytes(folder.File("stamps/stamps.def"));
			std::vector<std::string> ids;
			// Ids are ten characters each with nothing between them. A NUL or a tail shorter than
			// ten ends the list: 25 bytes give the ids at 0 and 10, as 20 + 10 is past the end.
			// The size is tested first, which keeps index[at] in range.
			for (size_t at = 0; at + 10 <= index.size() && index[at] != '\0'; at += 10)
				ids.push_back(index.substr(at, 10));
			return ids;
		}

		ScratchFolder folder;
		// Declared before browser, and so destroyed after it: the callback's destructor still has
		// somewhere to write.
		Heard heard;
		std::unique_ptr<LocalBrowserController> browser;
	};
}

TEST_F(LocalBrowserTest, PagesHoldTwentyStampsAndTheLabelCountsThem)
{
	// The edges of a page of twenty: no stamps still make one page, 20 fill it exactly, and the
	// 21st opens a second page while the first keeps 20 buttons.
	struct Case
	{
		int stamps;
		const char* label;
		int buttons;
		bool previous, next;
	} cases[] = {
		{ 0, "Page 1 of 1", 0, false, false },
		{ 1, "Page 1 of 1", 1, false, false },
		{ 20, "Page 1 of 1", 20, false, false },
		{ 21, "Page 1 of 2", 20, false, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.stamps);
		// The folder is emptied before the client is made anew, so that the new client finds no
		// index and the count starts from zero in each case.
		std::filesystem::remove_all(folder.File("stamps"));
		Client::Reset(ClientConfig{ folder.path });
		MakeStamps(c.stamps);
		Open();
		EXPECT_EQ(PageText(), c.label);
		EXPECT_EQ(Buttons(), c.buttons);
		EXPECT_EQ(View()->GetPreviousButton()->IsVisible(), c.previous);
		EXPECT_EQ(View()->GetNextButton()->IsVisible(), c.next);
		EXPECT_FALSE(View()->GetDeleteButton()->IsVisible());
		browser.reset();
	}
}

TEST_F(LocalBrowserTest, TheGridFillsRowsOfFiveInListOrder)
{
	std::vector<std::string> ids = MakeStamps(7);
	Open();
	EXPECT_EQ(ShownIDs(), ids);
	const std::vector<ui::SaveButton*>& buttons = View()->GetStampButtons();
	// Cells are 125 by 89 starting at (2, 52), and a button of 121 by 85 leaves four pixels
	// between neighbours. The fifth button is at x = 502, still in the first row; the sixth starts
	// the second row at y = 141.
	EXPECT_EQ(buttons[0]->GetPosition(), ui::Point(2, 52));
	EXPECT_EQ(buttons[4]->GetPosition(), ui::Point(4 * 125 + 2, 52));
	EXPECT_EQ(buttons[5]->GetPosition(), ui::Point(2, 89 + 52));
	EXPECT_EQ(buttons[0]->GetSize(), ui::Point(121, 85));
}

TEST_F(LocalBrowserTest, PageButtonsAndTheWheelTurnPagesWithinTheCount)
{
	// 41 stamps make pages of 20, 20 and 1.
	std::vector<std::string> ids = MakeStamps(41);
	Open();
	// The steps build on each other: each starts on the page where the one before stopped. A
	// positive wheel value goes back a page, a negative one forward, and both stop at the ends.
	// next is read for button steps alone.
	struct Step
	{
		const char* name;
		int wheel; // 0: a button
		bool next;
		const char* label;
	} steps[] = {
		{ "wheel up on the first page", 1, false, "Page 1 of 3" },
		{ "next button", 0, true, "Page 2 of 3" },
		{ "wheel down", -1, false, "Page 3 of 3" },
		{ "wheel down on the last page", -1, false, "Page 3 of 3" },
		{ "previous button", 0, false, "Page 2 of 3" },
		{ "wheel up", 1, false, "Page 1 of 3" },
	};
	for (const Step& s : steps)
	{
		SCOPED_TRACE(s.name);
		if (s.wheel)
		{
			wm().MouseMoved(300, 200);
			wm().MouseWheel(300, 200, s.wheel);
		}
		else
			ClickOn(s.next ? View()->GetNextButton() : View()->GetPreviousButton());
		EXPECT_EQ(PageText(), s.label);
	}
	// The steps ended on page 1, so two clicks reach page 3, whose single stamp is the oldest.
	ClickOn(View()->GetNextButton());
	ClickOn(View()->GetNextButton());
	EXPECT_EQ(ShownIDs(), std::vector<std::string>{ ids[40] });
	EXPECT_FALSE(View()->GetNextButton()->IsVisible());
	EXPECT_TRUE(View()->GetPreviousButton()->IsVisible());
}

TEST_F(LocalBrowserTest, SelectionKeepsOneEntryPerStampAndShowsDelete)
{
	MakeStamps(3);
	Open();
	ui::SaveButton* first = View()->GetStampButtons()[0];
	ui::SaveButton* second = View()->GetStampButtons()[1];
	const std::string a = first->GetSaveFile()->GetName(), b = second->GetSaveFile()->GetName();

	// Told twice straight through the controller, as a repeated notice would be; the second must
	// not add another entry. The button was never clicked, so its mark has to come back from the
	// model.
	browser->Selected(a, true);
	browser->Selected(a, true);
	EXPECT_EQ(browser->GetModel()->GetSelected(), std::vector<std::string>{ a });
	EXPECT_TRUE(first->GetSelected());
	EXPECT_TRUE(View()->GetDeleteButton()->IsVisible());

	Select(second);
	EXPECT_EQ(browser->GetModel()->GetSelected(), (std::vector<std::string>{ a, b }));
	EXPECT_TRUE(second->GetSelected());
	// A second click on the same button takes the selection back, while the first stamp is
	// released through the controller. With both routes done the list is empty and the delete
	// button hides again.
	Select(second);
	browser->Selected(a, false);
	EXPECT_TRUE(browser->GetModel()->GetSelected().empty());
	EXPECT_FALSE(View()->GetDeleteButton()->IsVisible());
	EXPECT_FALSE(first->GetSelected());
	EXPECT_EQ(browser->GetSave(), nullptr); // selecting picks nothing
}

TEST_F(LocalBrowserTest, DeletingSelectedStampsRemovesTheirFilesAndIndexEntries)
{
	struct Case
	{
		int selected;
		const char* question;
	} cases[] = {
		{ 1, "Are you sure you want to delete 1 stamp?" },
		{ 2, "Are you sure you want to delete 2 stamps?" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.selected);
		std::filesystem::remove_all(folder.File("stamps"));
		Client::Reset(ClientConfig{ folder.path });
		std::vector<std::string> ids = MakeStamps(4);
		Open();
		// Takes the stamps from the front of the list, the newest ones, so the ids expected to
		// remain are the tail of ids.
		for (int i = 0; i < c.selected; i++)
			Select(View()->GetStampButtons()[i]);
		ClickOn(View()->GetDeleteButton());
		ui::Window* prompt = wm().GetWindow();
		ASSERT_NE(prompt, View());
		// Joins the prompt's labels in component order with a bar after each, so title and
		// question are compared in one go, including "stamp" against "stamps".
		std::string texts;
		for (int i = 0; i < prompt->GetComponentCount(); i++)
			if (auto* label = dynamic_cast<ui::Label*>(prompt->GetComponent(i)))
				texts += label->GetText() + "|";
		EXPECT_EQ(texts, std::string("Delete stamps|") + c.question + "|");
		uitest::PressKey(ui::KeyReturn);
		// Return only confirms; the stamps are deleted by a task, so the checks below must wait
		// for its window to close.
		RunTaskWindow();

		std::vector<std::string> left(ids.begin() + c.selected, ids.end());
		EXPECT_EQ(ShownIDs(), left);
		EXPECT_TRUE(browser->GetModel()->GetSelected().empty());
		EXPECT_FALSE(View()->GetDeleteButton()->IsVisible());
		EXPECT_EQ(IndexOnDisk(), left);
		// With two selected, the files of ids[0] and ids[1] must be gone and those of ids[2] and
		// ids[3] still there.
		for (int i = 0; i < 4; i++)
			EXPECT_EQ(std::filesystem::exists(folder.File("stamps/" + ids[i] + ".stm")), i >= c.selected);
		browser.reset();
	}
}

TEST_F(LocalBrowserTest, CancellingTheDeletionKeepsEverything)
{
	std::vector<std::string> ids = MakeStamps(2);
	Open();
	Select(View()->GetStampButtons()[0]);
	ClickOn(View()->GetDeleteButton());
	uitest::PressKey(ui::KeyEscape);
	wm().Tick();
	EXPECT_EQ(wm().GetWindow(), View());
	EXPECT_EQ(ShownIDs(), ids);
	EXPECT_EQ(Client::Ref().GetStampsCount(), 2);
}

TEST_F(LocalBrowserTest, EmptyingTheLastPageNeverNamesAPagePastTheEnd)
{
	// The last page holds one stamp. Deleting it leaves 40, exactly two pages, so the browser has
	// to step back from page 3 to a full page 2.
	std::vector<std::string> ids = MakeStamps(41);
	Open();
	ClickOn(View()->GetNextButton());
	ClickOn(View()->GetNextButton());
	ASSERT_EQ(PageText(), "Page 3 of 3");
	Select(View()->GetStampButtons()[0]);
	ClickOn(View()->GetDeleteButton());
	uitest::PressKey(ui::KeyReturn);
	RunTaskWindow();
	EXPECT_EQ(PageText(), "Page 2 of 2");
	EXPECT_EQ(Buttons(), 20);
	EXPECT_FALSE(View()->GetNextButton()->IsVisible());
}

TEST_F(LocalBrowserTest, PickingAStampClosesOnTheNextFrameWithItsMoveToFrontChoice)
{
	struct Case
	{
		const char* name;
		std::vector<int> keys; // pressed (positive) and released (negative) before the click
		bool moveToFront;
	} cases[] = {
		{ "plain click", {}, true },
		{ "left Ctrl held", { ui::KeyLeftCtrl }, false },
		{ "right Ctrl held", { ui::KeyRightCtrl }, false },
		{ "Ctrl let go first", { ui::KeyLeftCtrl, -ui::KeyLeftCtrl }, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The previous case's browser and callback are already gone, so nothing writes to the old
		// record after this.
		heard = Heard();
		std::filesystem::remove_all(folder.File("stamps"));
		Client::Reset(ClientConfig{ folder.path });
		std::vector<std::string> ids = MakeStamps(3);
		Open();
		for (int key : c.keys)
		{
			if (key > 0)
				wm().KeyPressed(key, 0, false, true, false);
			else
				wm().KeyReleased(-key, 0, false, false, false);
		}
		ClickOn(View()->GetStampButtons()[2]);
		// The click sets the save at once, with its game data loaded, but the exit waits for the
		// next frame: no exit is heard until Tick runs.
		ASSERT_NE(browser->GetSave(), nullptr);
		EXPECT_EQ(browser->GetSave()->GetName(), ids[2]);
		EXPECT_NE(browser->GetSave()->GetGameSave(), nullptr);
		EXPECT_EQ(heard.exits, 0);
		wm().Tick();
		EXPECT_EQ(heard.exits, 1);
		EXPECT_TRUE(browser->HasExited());
		EXPECT_EQ(wm().GetWindow(), nullptr);
		EXPECT_EQ(browser->GetMoveToFront(), c.moveToFront);
		EXPECT_EQ(Client::Ref().GetStamps(0, 3), ids); // the browser itself reorders nothing
		// The exit itself need not free the callback; destroying the controller does.
		browser.reset();
		EXPECT_TRUE(heard.deleted);
	}
}

TEST_F(LocalBrowserTest, EscapeLeavesWithoutAStamp)
{
	MakeStamps(2);
	Open();
	uitest::PressKey(ui::KeyEscape);
	// Unlike picking a stamp, Escape exits within the key press, with no frame in between.
	EXPECT_EQ(heard.exits, 1);
	EXPECT_TRUE(browser->HasExited());
	EXPECT_EQ(browser->GetSave(), nullptr);
	EXPECT_EQ(wm().GetWindow(), nullptr);
	browser.reset(); // the view is not popped a second time
	EXPECT_EQ(wm().GetWindow(), nullptr);
}

TEST_F(LocalBrowserTest, RescanFindsStampsOnceTheIndexIsLost)
{
	std::vector<std::string> ids = MakeStamps(3);
	// The stamp files stay; only their index goes. The client is then made anew, because the
	// running one still knows the ids.
	std::filesystem::remove(folder.File("stamps/stamps.def"));
	Client::Reset(ClientConfig{ folder.path });
	Open();
	EXPECT_EQ(Buttons(), 0);
	// Declining comes first: it must leave the page empty, which could not be told once a
	// confirmed rescan had found the stamps.
	for (bool confirm : { false, true })
	{
		ClickOn(View()->GetRescanButton());
		ASSERT_NE(wm().GetWindow(), View());
		uitest::PressKey(confirm ? ui::KeyReturn : ui::KeyEscape);
		wm().Tick();
		EXPECT_EQ(Buttons(), confirm ? 3 : 0);
	}
	std::vector<std::string> shown = ShownIDs();
	// Both lists are sorted, so the order in which a rescan lists the stamps is left open.
	std::sort(shown.begin(), shown.end());
	std::sort(ids.begin(), ids.end());
	EXPECT_EQ(shown, ids);
}
