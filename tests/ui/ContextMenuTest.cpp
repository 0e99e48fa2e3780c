// Context menus through the window manager: their geometry and look, choosing an entry,
// closing by a press outside, and the label's "Copy".
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "UiTestSupport.h"
#include "ui/Button.h"
#include "ui/ContextMenu.h"
#include "ui/Input.h"
#include "ui/Label.h"

namespace
{
	// A component that owns a menu and notes each choice, and whether the menu was still
	// open when it heard of it.
	class MenuSource : public ui::Component
	{
	public:
		explicit MenuSource(ui::Point position) : ui::Component(position, ui::Point(50, 20))
		{
			// A colour unlike the others in these tests, because the menu draws its outline in the
			// source's normal background and a test looks for 0x0000C8.
			style.background.normal = ui::Colour(0, 0, 200);
			// The menu is shared with the component through SetContextMenu and keeps the component
			// as its source, the one told of a choice.
			auto menu = std::make_shared<ui::ContextMenu>(this);
			menu->AddItem({ 10, "First", true });
			menu->AddItem({ 11, "Off", false });
			menu->AddItem({ 12, "Third", true });
			SetContextMenu(menu);
		}

		void OnContextMenuItem(int item) override
		{
			chosen.push_back(item);
			// Compares the top window with the menu at the moment of the call; checking after the
			// click could not tell whether closing or telling came first.
			menuWasOpen.push_back(ui::WindowManager::Ref().GetWindow() == GetContextMenu());
		}

		std::vector<int> chosen;
		std::vector<bool> menuWasOpen;
	};

	class ContextMenuTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			UiTest::SetUp();
			host = new ui::Window(ui::Point(20, 20), ui::Point(400, 300));
			wm().PushWindow(host);
			source = new MenuSource(ui::Point(10, 10));
			host->AddComponent(source);
		}

		// Takes a row index, not an entry id. The offset (20, 7) lands near the middle of a
		// 16-high row, away from the line it shares with its neighbour. With the menu at (100,
		// 100), index 2 is clicked at (121, 138).
		void ClickButton(ui::ContextMenu* menu, int index)
		{
			ui::Point at = menu->position + menu->GetButtons()[index]->GetPosition() + ui::Point(20, 7);
			Click(at.x, at.y);
		}

		ui::Window* host = nullptr;
		MenuSource* source = nullptr;
	};
}

TEST_F(ContextMenuTest, ShowLaysOutOverlappingRowsAndDrawsTheSourcesEdge)
{
	ui::ContextMenu* menu = source->GetContextMenu();
	menu->Show(ui::Point(50, 60));
	ASSERT_EQ(wm().GetWindow(), menu);
	EXPECT_EQ(menu->position, ui::Point(50, 60));
	// The height is 16 per entry, 48 for three and 32 for two, although the rows are only 15
	// apart.
	EXPECT_EQ(menu->size, ui::Point(100, 48));
	ASSERT_EQ(menu->GetButtons().size(), 3u);
	for (int i = 0; i < 3; i++)
	{
		SCOPED_TRACE(i);
		ui::Button* button = menu->GetButtons()[i];
		// Rows start at y 1, 16 and 31 and are 16 high, so each one overlaps the next by a pixel.
		EXPECT_EQ(button->GetPosition(), ui::Point(1, 1 + 15 * i));
		EXPECT_EQ(button->GetSize(), ui::Point(98, 16));
		EXPECT_EQ(button->enabled, i != 1);
	}
	wm().Draw();
	EXPECT_EQ(Pixel(50, 60), 0x0000C8u);  // outline in the source's normal background
	// The opposite corner: 50 + 99 and 60 + 47.
	EXPECT_EQ(Pixel(149, 107), 0x0000C8u);

	// Shown again, the old buttons give way to new ones.
	wm().PopWindow();
	menu->RemoveItem(11);
	menu->Show(ui::Point(50, 60));
	// Two, not five: showing the menu again must not add to the buttons of the first time.
	EXPECT_EQ(menu->GetComponentCount(), 2);
	EXPECT_EQ(menu->size, ui::Point(100, 32));
	wm().PopWindow();
}

TEST_F(ContextMenuTest, ChoosingAnEntryClosesTheMenuBeforeTheSourceHears)
{
	ui::ContextMenu* menu = source->GetContextMenu();
	menu->Show(ui::Point(100, 100));
	// A disabled entry swallows the click: the menu stays open, unlike after a press outside.
	ClickButton(menu, 1); // disabled: nothing
	EXPECT_EQ(wm().GetWindow(), menu);
	EXPECT_TRUE(source->chosen.empty());

	ClickButton(menu, 2);
	EXPECT_EQ(wm().GetWindow(), host);
	EXPECT_EQ(source->chosen, std::vector<int>{ 12 });
	EXPECT_EQ(source->menuWasOpen, std::vector<bool>{ false });

	// The menu is kept, and opens again.
	menu->Show(ui::Point(100, 100));
	// Index 0 carries id 10, and the source is told the id.
	ClickButton(menu, 0);
	EXPECT_EQ(source->chosen, (std::vector<int>{ 12, 10 }));
}

TEST_F(ContextMenuTest, APressOutsideOrOnTheBorderLineClosesWithoutAChoice)
{
	struct Case
	{
		const char* name;
		int x, y;
		bool closes;
	};
	// The menu spans x 100..199 and y 100..147 (right edge 200, bottom 148).
	const Case cases[] = {
		{ "far outside", 30, 30, true },
		{ "left border line", 100, 120, true },
		{ "top border line", 150, 100, true },
		{ "right edge", 200, 120, true },
		{ "bottom edge", 150, 148, true },
		{ "inside, on an entry", 150, 120, false },
		{ "last column inside", 199, 120, false },
	};
	ui::ContextMenu* menu = source->GetContextMenu();
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		menu->Show(ui::Point(100, 100));
		wm().MouseButtonDown(c.x, c.y, ui::ButtonLeft);
		// Checked between press and release, so it is the press alone that closes the menu.
		EXPECT_EQ(wm().GetWindow() == host, c.closes);
		if (wm().GetWindow() == menu)
		{
			wm().MouseMoved(300, 300); // off the entry, so the release chooses nothing
			wm().MouseButtonUp(300, 300, ui::ButtonLeft);
			// The menu survived this press, so it is closed by hand; the next case has to start
			// with only the host open.
			wm().PopWindow();
		}
		else
			wm().MouseButtonUp(c.x, c.y, ui::ButtonLeft);
	}
	EXPECT_TRUE(source->chosen.empty());
}

// Ids may repeat, and a change touches the first match only. From 1 a, 2 b, 1 c, renaming id 1
// gives A, b, c; removing id 1 then drops A and leaves b, c.
TEST_F(ContextMenuTest, EntriesAreChangedByTheirFirstId)
{
	ui::ContextMenu menu(source);
	menu.AddItem({ 1, "a", true });
	menu.AddItem({ 2, "b", true });
	menu.AddItem({ 1, "c", true });
	menu.SetItem(1, "A");
	menu.RemoveItem(1);
	menu.RemoveItem(7); // no such entry: nothing
	ASSERT_EQ(menu.GetEntries().size(), 2u);
	EXPECT_EQ(menu.GetEntries()[0].text, "b");
	EXPECT_EQ(menu.GetEntries()[1].text, "c");
}

TEST_F(ContextMenuTest, RightClickOnALabelThenCopyPutsItsTextOnTheClipboard)
{
	ui::Label* label = new ui::Label(ui::Point(10, 50), ui::Point(120, 16), "copy this text");
	host->AddComponent(label);
	wm().Draw();

	// The label's corner is at (30, 70) on screen, so the click lands at (37, 74), and the menu
	// opens with its top-left corner right there.
	ui::Point at = label->GetScreenPos() + ui::Point(7, 4);
	Click(at.x, at.y, ui::ButtonRight);
	// The test gives the label no menu; the one found here is the label's own.
	ui::ContextMenu* menu = label->GetContextMenu();
	ASSERT_EQ(wm().GetWindow(), menu);
	EXPECT_EQ(menu->position, at);
	ASSERT_EQ(menu->GetButtons().size(), 1u);
	EXPECT_EQ(menu->GetButtons()[0]->GetText(), "Copy");

	ClickButton(menu, 0);
	EXPECT_EQ(clipboard.text, "copy this text");
	EXPECT_EQ(wm().GetWindow(), host);
}
