// Labels: word wrap, selection with the pointer in either direction, copying, the selection's
// drawing and its clearing when the focus moves on.
#include "UiTestSupport.h"
#include "ui/Input.h"
#include "ui/Label.h"

using namespace uitest;
using ui::Point;

namespace
{
	// A window at (100, 100) with a left- and top-aligned label at window-local (10, 10): the
	// text starts at raster (114, 113), and with advances of 6 ('a', 'b') character k of a
	// line starts at x = 114 + 6k.
	class LabelTest : public UiTest
	{
	protected:
		// The window is pushed and drawn before the label is returned, because the pointer
		// positions the tests use depend on a finished layout.
		ui::Label* Show(const std::string& text, Point size = Point(200, 16))
		{
			window = new ui::Window(Point(100, 100), Point(300, 200));
			ui::Label* label = new ui::Label(Point(10, 10), size, text);
			// At() assumes the text starts in the top left corner, so the alignment is fixed here
			// and not left to the style's default.
			label->Style().horizontalAlign = ui::AlignLeft;
			label->Style().verticalAlign = ui::AlignTop;
			window->AddComponent(label);
			wm().PushWindow(window);
			wm().Draw(); // lays the text out
			return label;
		}

		// The point is on the left edge of the character and five pixels down its 12-pixel line:
		// At(2, 1) is (126, 130).
		static Point At(int index, int line = 0) { return Point(114 + 6 * index, 118 + 12 * line); }

		// The pointer is moved to the start before the press, as a real mouse would do, and the
		// release comes at the far end.
		void Drag(Point from, Point to)
		{
			wm().MouseMoved(from.x, from.y);
			wm().MouseButtonDown(from.x, from.y, 1);
			wm().MouseMoved(to.x, to.y);
			wm().MouseButtonUp(to.x, to.y, 1);
		}

		static void CtrlC() { wm().KeyPressed('c', 'c', false, true, false); }

		ui::Window* window = nullptr;
	};
}

TEST_F(LabelTest, WrapBreaksLinesAtSpacesOrInsideLongWordsAndSetsTheHeight)
{
	// 30 pixels of room (38 wide less the margins); advances: a 6, b 6, space 4.
	const struct
	{
		const char* name;
		const char* text;
		// A break at a space replaces that space, while a break inside a word adds a character.
		// Five a's would take exactly 30 pixels and already break, so a line holds four: "aaaaaaa"
		// becomes "aaaa\naaa".
		const char* wrapped;
		int lines;
	} cases[] = {
		{ "fits", "aaa", "aaa", 1 },
		{ "empty", "", "", 1 },
		{ "at the space", "aaa aaa", "aaa\naaa", 2 },
		{ "two spaces where the line ends", "aaaa  bb", "aaaa\n bb", 2 },
		{ "after a newline", "aa\naa aaaa", "aa\naa\naaaa", 3 },
		{ "LongWordKeepsTheCharacterWhereItBreaks", "aaaaaaa", "aaaa\naaa", 2 },
		{ "long word after a short one", "a aaaaaaaaaa", "a\naaaa\naaaa\naa", 4 },
		{ "a named colour takes no room", "\x08gaaaa", "\x08gaaaa", 1 },
		{ "a set colour's bytes are no space or break", "\x0F\x20\x0A\x20" "aaaa", "\x0F\x20\x0A\x20" "aaaa", 1 },
		{ "the break falls at the space before a colour", "aaa \x08gaaa", "aaa\n\x08gaaa", 2 },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A height of -1 makes the label follow its text, 12 pixels a line, as the last check of
		// the loop expects.
		ui::Label label(Point(0, 0), Point(38, -1), c.text);
		label.SetMultiline(true);
		EXPECT_EQ(c.wrapped, label.GetWrappedText());
		// The inserted breaks live only in the wrapped text; the label's own text stays as it was
		// given.
		EXPECT_EQ(c.text, label.GetText());
		EXPECT_EQ(12 * c.lines, label.GetSize().y);
	}
}

TEST_F(LabelTest, AutoHeightWrapsOnceWithoutKeepingTheHeightFollowingTheText)
{
	ui::Label label(Point(0, 0), Point(38, 16), "aaa aaa aaa");
	label.SetMultiline(true);
	EXPECT_EQ(16, label.GetSize().y);
	label.AutoHeight();
	// Three wrapped lines of 12. The later one-line text leaves this height alone, since the label
	// was made with a fixed height and not -1.
	EXPECT_EQ(36, label.GetSize().y);
	label.SetText("a");
	EXPECT_EQ(36, label.GetSize().y);
}

TEST_F(LabelTest, SelectionDraggedEitherWaySelectsTheSameCharacters)
{
	ui::Label* label = Show("aaaabbbb");
	const struct
	{
		const char* name;
		int from, to;
	} cases[] = { { "left to right", 2, 6 }, { "right to left", 6, 2 } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Without this the second drag could pass on what the first one copied.
		clipboard.text.clear();
		Drag(At(c.from), At(c.to));
		EXPECT_TRUE(label->HasSelection());
		// The ends are reported in text order whichever way the drag went, and the end is
		// exclusive: characters 2 to 5 are "aabb".
		EXPECT_EQ(2, label->SelectionStart());
		EXPECT_EQ(6, label->SelectionEnd());
		CtrlC();
		EXPECT_EQ("aabb", clipboard.text);
	}
}

TEST_F(LabelTest, RightButtonDoesNotSelectAndCopyMenuItemCopies)
{
	ui::Label* label = Show("aaaabbbb");
	Drag(At(1), At(3));
	// Button 3 is dragged from 5 to 7; if it selected, the ends below would read 5 and 7 in place
	// of 1 and 3.
	wm().MouseButtonDown(At(5).x, At(5).y, 3);
	wm().MouseMoved(At(7).x, At(7).y);
	wm().MouseButtonUp(At(7).x, At(7).y, 3);
	EXPECT_EQ(1, label->SelectionStart());
	EXPECT_EQ(3, label->SelectionEnd());
	label->OnContextMenuItem(0);
	EXPECT_EQ("aa", clipboard.text);

	label->ClearSelection();
	EXPECT_FALSE(label->HasSelection());
	label->OnContextMenuItem(0);
	EXPECT_EQ("aaaabbbb", clipboard.text) << "with nothing selected, the whole text";
}

TEST_F(LabelTest, SelectionAcrossAnInsertedBreakKeepsEveryCharacter)
{
	ui::Label* label = Show("", Point(38, -1));
	label->SetMultiline(true);
	label->SetText("aaaabbb"); // wraps as "aaaa\nbbb"
	ASSERT_EQ("aaaa\nbbb", label->GetWrappedText());
	// The release is at index 7 of the wrapped text, 5 for "aaaa" and its break plus 2. The
	// inserted break does not count in the label's text, so the selection ends at 6 and the copy
	// has no newline.
	Drag(At(3), At(2, 1));
	EXPECT_EQ(3, label->SelectionStart());
	EXPECT_EQ(6, label->SelectionEnd());
	CtrlC();
	EXPECT_EQ("abb", clipboard.text);
}

TEST_F(LabelTest, SelectionIsDrawnOverAWhiteBandOneLineAtATime)
{
	ui::Label* label = Show("aaaabbbb");
	Drag(At(2), At(6));
	wm().Draw();
	// One line: from x 126 (114 + 12) over 24 pixels, 10 high from one pixel above the text.
	EXPECT_EQ(0xFFFFFFu, Pixel(126, 112));
	EXPECT_EQ(0xFFFFFFu, Pixel(149, 112));
	EXPECT_EQ(0u, Pixel(125, 112));
	EXPECT_EQ(0u, Pixel(150, 112));
	EXPECT_EQ(0u, Pixel(126, 111));
	EXPECT_EQ(0u, Pixel(126, 122)) << "the band is 10 high";

	label->SetSize(Point(38, 16));
	label->SetMultiline(true); // "aaaa\nbbbb" is 24 pixels wide
	// The first line's band runs from 126 to the text's right edge at 138, the second from 114 to
	// 126, one line of 12 lower.
	Drag(At(2), At(2, 1));
	wm().Draw();
	EXPECT_EQ(0xFFFFFFu, Pixel(137, 112)) << "the first line runs to the text's width";
	EXPECT_EQ(0u, Pixel(138, 112));
	EXPECT_EQ(0xFFFFFFu, Pixel(114, 124)) << "the last line starts at the text's left edge";
	EXPECT_EQ(0xFFFFFFu, Pixel(125, 124));
	EXPECT_EQ(0u, Pixel(126, 124));
}

TEST_F(LabelTest, FocusMovingElsewhereClearsTheSelectionAndCtrlCGoesThere)
{
	ui::Label* label = Show("aaaabbbb");
	window->AddComponent(new ui::Component(Point(10, 100), Point(50, 20)));
	Drag(At(0), At(4));
	wm().Tick();
	EXPECT_TRUE(label->HasSelection()) << "kept while the label has the focus";

	// Inside the second component, which covers (110, 200) to (160, 220) on the raster, so the
	// focus leaves the label.
	wm().MouseButtonDown(120, 210, 1);
	clipboard.text = "untouched";
	CtrlC();
	EXPECT_EQ("untouched", clipboard.text);
	// The selection is looked at again only after a tick, the step in which a label without the
	// focus drops it.
	wm().Tick();
	EXPECT_FALSE(label->HasSelection());
}

TEST_F(LabelTest, NewTextDropsAStaleSelection)
{
	ui::Label* label = Show("aaaabbbb");
	// Selects 2 to 8. With two characters left the end clamps to 2 and meets the start, which
	// leaves an empty range.
	Drag(At(2), At(8));
	label->SetText("ab");
	EXPECT_EQ(2, label->SelectionStart());
	EXPECT_FALSE(label->HasSelection()) << "both ends clamp to the shorter text";
}
