// Drop-downs through the window manager: options, the list window and what it reports.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "UiTestSupport.h"
#include "ui/DropDown.h"
#include "ui/DropDownAction.h"
#include "ui/DropDownWindow.h"
#include "ui/Input.h"
#include "ui/Panel.h"

namespace
{
	using Option = ui::DropDown::Option;

	// Keeps a reference, not a copy, so each reported option lands in the fixture's own list,
	// which has to outlive the drop-down's last callback.
	class RecordOptions : public ui::DropDownAction
	{
	public:
		explicit RecordOptions(std::vector<Option>& heard) : heard(heard) {}
		void OptionChangedCallback(ui::DropDown*, Option option) override { heard.push_back(option); }

	private:
		std::vector<Option>& heard;
	};

	class DropDownTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			UiTest::SetUp();
			// With the window at (40, 30) and the drop-down at (20, 10) inside it, the drop-down
			// shows at (60, 40) on the screen.
			host = new ui::Window(ui::Point(40, 30), ui::Point(400, 300));
			wm().PushWindow(host);
			dropDown = new ui::DropDown(ui::Point(20, 10), ui::Point(80, 16));
			dropDown->SetActionCallback(new RecordOptions(heard));
			host->AddComponent(dropDown);
		}

		// Presses the drop-down and returns the list it opened.
		ui::DropDownWindow* Open()
		{
			// Three pixels in from the corner is enough to hit the drop-down: the press falls at
			// (63, 43).
			ui::Point at = dropDown->GetScreenPos() + ui::Point(3, 3);
			Click(at.x, at.y);
			auto* list = dynamic_cast<ui::DropDownWindow*>(wm().GetWindow());
			// This records a failure but does not stop the test, so a caller that uses the list
			// must still check it for null.
			EXPECT_NE(list, nullptr);
			return list;
		}

		static void ClickRow(ui::Window* list, int row)
		{
			// One pixel of top line, 16 for each row above, then 8 to reach the row's middle: row
			// 1 is pressed 25 pixels below the list's top.
			ui::Point at = list->position + ui::Point(20, 1 + 16 * row + 8);
			Click(at.x, at.y);
		}

		ui::Window* host = nullptr;
		ui::DropDown* dropDown = nullptr;
		std::vector<Option> heard;
	};
}

TEST_F(DropDownTest, AddOptionKeepsOneOfEachTextAndValue)
{
	dropDown->AddOption({ "T", 1 });
	dropDown->AddOption({ "T", 1 });
	EXPECT_EQ(dropDown->GetOptions().size(), 1u);
	dropDown->AddOption({ "T", 2 });
	EXPECT_EQ(dropDown->GetOptions(), (std::vector<Option>{ { "T", 1 }, { "T", 2 } }));
	// Adding options selects none of them; until a choice is made the selection reads as empty
	// text with -1.
	EXPECT_EQ(dropDown->GetOption(), Option("", -1));
}

TEST_F(DropDownTest, SetOptionWithNoSuchValueOrTextLeavesTheSelection)
{
	dropDown->AddOption({ "one", 1 });
	dropDown->AddOption({ "two", 2 });
	dropDown->SetOption(2);
	EXPECT_EQ(dropDown->GetOption(), Option("two", 2));
	dropDown->SetOption(7);
	EXPECT_EQ(dropDown->GetOption(), Option("two", 2));
	// The explicit std::string picks the search by text, where the int calls above search by
	// value.
	dropDown->SetOption(std::string("three"));
	EXPECT_EQ(dropDown->GetOption(), Option("two", 2));
	dropDown->SetOption(std::string("one"));
	EXPECT_EQ(dropDown->GetOption(), Option("one", 1));
	EXPECT_TRUE(heard.empty()); // setting from code is not reported
}

TEST_F(DropDownTest, TheListOpensOverTheDropDownWithSingleLinesBetweenRows)
{
	dropDown->AddOption({ "one", 1 });
	dropDown->AddOption({ "two", 2 });
	dropDown->AddOption({ "three", 3 });
	ui::DropDownWindow* list = Open();
	ASSERT_NE(list, nullptr);
	EXPECT_EQ(list->position, ui::Point(40 + 20 - 5, 30 + 10 - 3));
	// Ten pixels wider than the drop-down's 80, and three rows of 16 plus one pixel high.
	EXPECT_EQ(list->size, ui::Point(90, 49));
	ASSERT_EQ(list->GetComponentCount(), 3);

	wm().Draw();
	// Rows 1 and 2 meet at y 32/33 of the list: row 1's bottom line, and no top line for row 2.
	const int x = list->position.x + 40, y = list->position.y;
	EXPECT_EQ(Pixel(x, y + 32), 0xC8C8C8u);
	EXPECT_EQ(Pixel(x, y + 33), 0u);

	wm().KeyPressed(ui::KeyEscape, 0, false, false, false);
	EXPECT_EQ(wm().GetWindow(), host);
	EXPECT_TRUE(heard.empty());
}

TEST_F(DropDownTest, ChoosingEitherOfTwoOptionsWithOneTextReportsTheFirst)
{
	dropDown->AddOption({ "same", 1 });
	dropDown->AddOption({ "same", 2 });
	// Row 1 holds value 2 yet value 1 is expected, as a search by the row's text would find. Row 0
	// comes second, when that option is already selected, so choosing it again must still be
	// reported.
	for (int row : { 1, 0 })
	{
		SCOPED_TRACE(row);
		heard.clear();
		ui::DropDownWindow* list = Open();
		ASSERT_NE(list, nullptr);
		ClickRow(list, row);
		EXPECT_EQ(wm().GetWindow(), host);
		EXPECT_EQ(heard, std::vector<Option>{ Option("same", 1) });
		EXPECT_EQ(dropDown->GetOption(), Option("same", 1));
	}
}

TEST_F(DropDownTest, APressOutsideTheListClosesItWithoutAChoice)
{
	dropDown->AddOption({ "one", 1 });
	// A real selection makes an unchanged option distinguishable from the unselected default.
	dropDown->SetOption(1);
	Open();
	// The point lies below the host as well, which ends at y 330, so the press can reach neither
	// window's contents.
	Click(400, 400);
	EXPECT_EQ(wm().GetWindow(), host);
	EXPECT_TRUE(heard.empty());
	EXPECT_EQ(dropDown->GetOption(), Option("one", 1));
}

TEST_F(DropDownTest, InAScrolledPanelTheListOpensWhereTheDropDownIsShown)
{
	ui::Panel* panel = new ui::Panel(ui::Point(0, 100), ui::Point(200, 100));
	host->AddComponent(panel);
	ui::DropDown* inner = new ui::DropDown(ui::Point(10, 50), ui::Point(80, 16));
	inner->AddOption({ "one", 1 });
	panel->AddChild(inner);
	panel->viewOffset = ui::Point(0, -30);
	// Built directly and not pushed: the position is settled by the constructor, so no press is
	// needed.
	ui::DropDownWindow list(inner);
	// The panel's view offset counts as well as its position, which puts the list at (45, 147).
	EXPECT_EQ(list.position, ui::Point(40 + 10 - 5, 30 + 100 - 30 + 50 - 3));
}
