// Components: text placement by the style, screen positions inside scrolled panels, moving
// between a window and a panel, and the style's own copy of its texture.
#include "UiTestSupport.h"
#include "graphics/PixelBuffer.h"
#include "ui/Panel.h"

using namespace uitest;
using ui::Point;

namespace
{
	// Builds small trees of windows, panels and components and reads back their computed
	// positions, lists, focus and texture, without sending pointer events or drawing. The fixture
	// adds nothing to its base. The tree tests rest on one rule: a component sits in one list at a
	// time, either its window's or a panel's, and adding it to another moves it. Screen positions
	// are summed up the chain of parents, including each panel's scroll offset.
	class ComponentTest : public UiTest
	{
	};
}

TEST_F(ComponentTest, PlaceTextFollowsAlignmentMarginsAndIcon)
{
	// "aail" measures 17 x 10: laid out 16 wide and 7 high, 29 wide with an icon.
	const struct
	{
		// The numbers follow from an 80 x 20 component and a margin of 4 at the sides. Right is 80
		// - 4 - 16 = 60 and centre (80 - 16) / 2 = 32. With an icon the 29-wide group is placed
		// instead: centre (80 - 29) / 2 = 25, right 80 - 4 - 29 = 47. The text then starts 15 to
		// the right of the icon and one pixel below its top.
		int vertical, horizontal;
		bool icon;
		Point text, iconAt;
	} cases[] = {
		{ ui::AlignTop, ui::AlignLeft, false, Point(4, 3), Point(0, 0) },
		{ ui::AlignTop, ui::AlignCentre, false, Point(32, 3), Point(0, 0) },
		{ ui::AlignTop, ui::AlignRight, false, Point(60, 3), Point(0, 0) },
		{ ui::AlignMiddle, ui::AlignLeft, false, Point(4, 6), Point(0, 0) },
		{ ui::AlignMiddle, ui::AlignCentre, false, Point(32, 6), Point(0, 0) },
		{ ui::AlignMiddle, ui::AlignRight, false, Point(60, 6), Point(0, 0) },
		{ ui::AlignBottom, ui::AlignLeft, false, Point(4, 12), Point(0, 0) },
		{ ui::AlignBottom, ui::AlignCentre, false, Point(32, 12), Point(0, 0) },
		{ ui::AlignBottom, ui::AlignRight, false, Point(60, 12), Point(0, 0) },
		{ ui::AlignTop, ui::AlignLeft, true, Point(19, 3), Point(4, 2) },
		{ ui::AlignTop, ui::AlignCentre, true, Point(40, 3), Point(25, 2) },
		{ ui::AlignTop, ui::AlignRight, true, Point(62, 3), Point(47, 2) },
		{ ui::AlignMiddle, ui::AlignLeft, true, Point(19, 6), Point(4, 5) },
		{ ui::AlignMiddle, ui::AlignCentre, true, Point(40, 6), Point(25, 5) },
		{ ui::AlignMiddle, ui::AlignRight, true, Point(62, 6), Point(47, 5) },
		{ ui::AlignBottom, ui::AlignLeft, true, Point(19, 12), Point(4, 11) },
		{ ui::AlignBottom, ui::AlignCentre, true, Point(40, 12), Point(25, 11) },
		{ ui::AlignBottom, ui::AlignRight, true, Point(62, 12), Point(47, 11) },
		{ 3, 7, false, Point(0, 0), Point(0, 0) },    // out of range: both stay 0
		{ 3, ui::AlignLeft, true, Point(19, 0), Point(4, -1) },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "vertical " << c.vertical << " horizontal " << c.horizontal
		                                << (c.icon ? " icon" : ""));
		// A new component for each case: the out-of-range rows expect untouched zeros, which a
		// component reused from an earlier row would not have.
		ui::Component component(Point(0, 0), Point(80, 20));
		component.Style().verticalAlign = c.vertical;
		component.Style().horizontalAlign = c.horizontal;
		component.Style().icon = c.icon ? 1 : 0;
		component.PlaceText("aail");
		// The measured size is the same in every row; neither alignment nor icon changes it.
		EXPECT_EQ(Point(17, 10), component.GetTextSize());
		EXPECT_EQ(c.text, component.GetTextPosition());
		if (c.icon)
		{
			EXPECT_EQ(c.iconAt, component.GetIconPosition());
		}
	}
}

TEST_F(ComponentTest, ScreenPositionInsideAScrolledPanelMovesUpByTheScroll)
{
	ui::Window* window = new ui::Window(Point(100, 100), Point(300, 200));
	ui::Panel* panel = new ui::Panel(Point(10, 20), Point(100, 100));
	ui::Component* child = new ui::Component(Point(5, 50), Point(10, 10));
	window->AddComponent(panel);
	panel->AddChild(child);
	// Sums the chain: x is 100 + 10 + 5 and y is 100 + 20 + 50. The scroll of -30 then takes y
	// from 170 to 140.
	EXPECT_EQ(Point(115, 170), child->GetScreenPos());
	panel->viewOffset.y = -30;
	EXPECT_EQ(Point(115, 140), child->GetScreenPos());

	ui::Panel* inner = new ui::Panel(Point(0, 60), Point(50, 50));
	ui::Component* deep = new ui::Component(Point(1, 2), Point(5, 5));
	panel->AddChild(inner);
	inner->AddChild(deep);
	inner->viewOffset = Point(-1, -10);
	// A panel's own offset moves its children, not itself: inner is at y 100 + 20 + 60 - 30 = 150.
	// Its child adds 2 - 10 to that, giving 142, and 1 - 1 to x, giving 110.
	EXPECT_EQ(Point(110, 150), inner->GetScreenPos());
	EXPECT_EQ(Point(110, 142), deep->GetScreenPos()) << "offsets of nested panels add up";
	delete window;
}

TEST_F(ComponentTest, SetParentMovesAComponentBetweenWindowAndPanelWithoutDeletingIt)
{
	ui::Window window(Point(0, 0), Point(100, 100));
	ui::Panel* first = new ui::Panel(Point(0, 0), Point(50, 50));
	ui::Panel* second = new ui::Panel(Point(50, 0), Point(50, 50));
	ui::Component* c = new ui::Component(Point(1, 1), Point(5, 5));
	window.AddComponent(first);
	window.AddComponent(second);
	window.AddComponent(c);
	ASSERT_EQ(3, window.GetComponentCount());

	// No explicit removal from the window is needed: AddChild takes the component out of the
	// window's list, while its parent window stays the same.
	first->AddChild(c);
	EXPECT_EQ(2, window.GetComponentCount());
	EXPECT_EQ(1, first->GetChildCount());
	EXPECT_EQ(&window, c->GetParentWindow());
	EXPECT_EQ(first, c->GetParent());

	second->AddChild(c);
	EXPECT_EQ(0, first->GetChildCount()) << "never in two lists";
	EXPECT_EQ(1, second->GetChildCount());

	window.SetFocus(c);
	// A null parent means directly in the window, not detached. The component goes to the end of
	// the list, after the two panels, hence index 2.
	c->SetParent(nullptr);
	EXPECT_EQ(0, second->GetChildCount());
	EXPECT_EQ(3, window.GetComponentCount());
	EXPECT_EQ(c, window.GetComponent(2));
	EXPECT_EQ(nullptr, c->GetParent());
	EXPECT_EQ(&window, c->GetParentWindow());
	EXPECT_EQ(nullptr, window.GetFocus()) << "leaving the panel took the focus with it";
}

TEST_F(ComponentTest, DeletingAPanelClearsTheFocusOfItsChild)
{
	ui::Window window(Point(0, 0), Point(100, 100));
	ui::Panel* panel = new ui::Panel(Point(0, 0), Point(50, 50));
	window.AddComponent(panel);
	ui::Component* c = new ui::Component(Point(1, 1), Point(5, 5));
	panel->AddChild(c);
	window.SetFocus(c);
	// Removing does not delete, so the panel is deleted by hand. The focus is read only after both
	// steps; had it stayed set, the window would keep pointing into a panel that no longer exists.
	window.RemoveComponent(panel);
	delete panel;
	EXPECT_EQ(nullptr, window.GetFocus());
}

TEST_F(ComponentTest, CopiedStyleOwnsItsOwnTexture)
{
	PixelBuffer picture(2, 2);
	picture.pixels[0] = 0xABCDEF;
	ui::ComponentStyle style;
	style.SetTexture(&picture);
	ui::ComponentStyle copy = style;
	// Clearing the original after the copy is the point of the test: with a shared texture, the
	// copy would lose its pixels here too.
	style.SetTexture(nullptr);
	ASSERT_NE(nullptr, copy.GetTexture());
	EXPECT_EQ(0xABCDEFu, copy.GetTexture()->pixels[0]);
	// The pixel value matches but the address does not, so the style holds a copy and does not
	// refer to the caller's buffer.
	EXPECT_NE(picture.pixels, copy.GetTexture()->pixels);
}
