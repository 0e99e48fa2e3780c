// Text boxes driven through the window manager: key sequences, the clipboard, key repeat on
// the fake clock, masking, read-only boxes and drawing.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "UiTestSupport.h"
#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/ContextMenu.h"
#include "ui/Input.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"

namespace
{
	using uitest::FakeNow;

	// The box with its protected state in reach: what the label shows, and a cursor a faulty
	// caller could leave outside the text.
	class ProbeTextbox : public ui::Textbox
	{
	public:
		using ui::Textbox::Textbox;
		// Reads the protected text that the label draws. On a masked box it holds the mask
		// characters, while GetText still returns what was typed.
		const std::string& LabelText() const { return text; }
		// Writes the cursor directly with no range check, so a test can leave it at 99 or -4 in a
		// three-character text.
		void PutCursor(int at) { cursor = at; }
	};

	// Counts into an int that the fixture owns, so the total stays readable after the box it was
	// attached to is deleted.
	class CountChanges : public ui::TextboxAction
	{
	public:
		explicit CountChanges(int& count) : count(count) {}
		void TextChangedCallback(ui::Textbox*) override { count++; }

	private:
		int& count;
	};

	// One key as SDL 1.2 reports it: with Ctrl held the character is the control code.
	struct Stroke
	{
		int key;
		uint16_t character;
		bool ctrl;
	};

	// The cast through unsigned char keeps a character above 127 from turning into a negative key
	// or a sign-extended code.
	Stroke Char(char c) { return { (unsigned char)c, (uint16_t)(unsigned char)c, false }; }
	Stroke Key(int key) { return { key, 0, false }; }
	// For keys such as Backspace and Delete held with Ctrl, which are sent with character 0 rather
	// than a control code.
	Stroke CtrlKey(int key) { return { key, 0, true }; }
	// Takes lower-case letters: 'a' gives character 1, 'c' 3, 'v' 22 and 'x' 24, while the key
	// stays the letter itself.
	Stroke Ctrl(char letter) { return { letter, (uint16_t)(letter - 'a' + 1), true }; }

	std::vector<Stroke> Typed(const std::string& text)
	{
		std::vector<Stroke> out;
		for (char c : text)
			out.push_back(Char(c));
		return out;
	}

	// The left side is taken by value, so the append works on a copy. A bare braced list cannot be
	// an operand of +, which is why the case tables spell out std::vector<Stroke>.
	std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b)
	{
		a.insert(a.end(), b.begin(), b.end());
		return a;
	}

	class TextboxTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			UiTest::SetUp();
			host = new ui::Window(ui::Point(100, 100), ui::Point(300, 100));
			wm().PushWindow(host);
		}

		// A focused box in the host window, counting its changes.
		ProbeTextbox* AddBox(const std::string& text = "", ui::Point size = ui::Point(200, 16))
		{
			ProbeTextbox* box = new ProbeTextbox(ui::Point(10, 10), size, text, "type here");
			// Attached after construction, so the initial text cannot reach the counter. Every box
			// made here adds to the same one, so a test that compares counts box by box has to
			// reset it.
			box->SetActionCallback(new CountChanges(changes));
			host->AddComponent(box);
			host->SetFocus(box);
			return box;
		}

		// Each press is followed by its release, so no key stays held and begins repeating on a
		// later tick. Key repeat is tested with separate press and release calls instead.
		static void Send(const std::vector<Stroke>& strokes)
		{
			for (const Stroke& s : strokes)
			{
				wm().KeyPressed(s.key, s.character, false, s.ctrl, false);
				wm().KeyReleased(s.key, s.character, false, s.ctrl, false);
			}
		}

		// Right-clicks the box and returns its open menu.
		ui::ContextMenu* OpenMenu(ui::Textbox* box)
		{
			// Five pixels in from the corner still lies inside a box 16 pixels high.
			ui::Point at = box->GetScreenPos() + ui::Point(5, 5);
			Click(at.x, at.y, ui::ButtonRight);
			// EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
			// returning void.
			EXPECT_EQ(wm().GetWindow(), box->GetContextMenu());
			return box->GetContextMenu();
		}

		ui::Window* host = nullptr;
		int changes = 0;
	};
}

TEST_F(TextboxTest, KeySequencesGiveTextCursorAndChangeCount)
{
	struct Case
	{
		const char* name;
		// In the cases below 0 takes any text, 1 digits and 2 a number without leading zeros. With
		// type 1 a typed letter is dropped, but a pasted one becomes 0.
		int inputType;
		// -1 means no limit.
		int limit;
		std::string clipboard;
		std::vector<Stroke> keys;
		std::string text;
		int cursor;
		// Callback calls, not differences in the text. Cursor moves and refused letters add none,
		// a paste adds one however long it is, and a key stopped by the limit still counts: "abc"
		// with limit 2 gives "ab" and 3.
		int changes;
	};
	const Case cases[] = {
		{ "plain typing", 0, -1, "", Typed("abc"), "abc", 3, 3 },
		{ "number drops leading zeros", 2, -1, "", Typed("007"), "7", 1, 3 },
		{ "a lone zero stays", 2, -1, "", Typed("0"), "0", 1, 1 },
		{ "digits refuse letters unheard", 1, -1, "", Typed("1a2"), "12", 2, 2 },
		{ "backspace", 0, -1, "", Typed("abc") + std::vector<Stroke>{ Key(ui::KeyBackspace) }, "ab", 2, 4 },
		{ "ctrl backspace erases to the start", 0, -1, "",
			Typed("abcd") + std::vector<Stroke>{ Key(ui::KeyLeft), Key(ui::KeyLeft), CtrlKey(ui::KeyBackspace) }, "cd", 0, 5 },
		{ "ctrl delete erases to the end", 0, -1, "",
			Typed("abcd") + std::vector<Stroke>{ Key(ui::KeyHome), Key(ui::KeyRight), CtrlKey(ui::KeyDelete) }, "a", 1, 5 },
		{ "delete at the end erases nothing", 0, -1, "", Typed("ab") + std::vector<Stroke>{ Key(ui::KeyDelete) }, "ab", 2, 2 },
		{ "home then type inserts in front", 0, -1, "", Typed("bc") + std::vector<Stroke>{ Key(ui::KeyHome), Char('a') }, "abc", 1, 3 },
		{ "left stops at 0, right at the end", 0, -1, "",
			Typed("ab") + std::vector<Stroke>{ Key(ui::KeyRight), Key(ui::KeyHome), Key(ui::KeyLeft) }, "ab", 0, 2 },
		{ "select all then type replaces", 0, -1, "", Typed("abc") + std::vector<Stroke>{ Ctrl('a'), Char('x') }, "x", 1, 4 },
		{ "select all then backspace empties", 0, -1, "", Typed("abc") + std::vector<Stroke>{ Ctrl('a'), Key(ui::KeyBackspace) }, "", 0, 4 },
		{ "cut everything, then typing goes on", 0, -1, "", Typed("ab") + std::vector<Stroke>{ Ctrl('x'), Char('c') }, "c", 1, 4 },
		{ "limit stops typing but each key is heard", 0, 2, "", Typed("abc"), "ab", 2, 3 },
		{ "limit 5 with 3 typed pastes the first two", 0, 5, "abcdef", Typed("xyz") + std::vector<Stroke>{ Ctrl('v') }, "xyzab", 5, 4 },
		{ "paste turns line breaks into spaces", 0, -1, "a\nb\rc", std::vector<Stroke>{ Ctrl('v') }, "a b c", 5, 1 },
		{ "paste into digits turns others into 0", 1, -1, "12x", std::vector<Stroke>{ Ctrl('v') }, "120", 3, 1 },
		{ "paste over a selection replaces it", 0, -1, "Z", Typed("abc") + std::vector<Stroke>{ Ctrl('a'), Ctrl('v') }, "Z", 1, 4 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The counter is shared by the boxes of all cases and AddBox does not reset it.
		changes = 0;
		clipboard.text = c.clipboard;
		ProbeTextbox* box = AddBox();
		box->SetInputType(c.inputType);
		box->SetLimit(c.limit);
		Send(c.keys);
		EXPECT_EQ(box->GetText(), c.text);
		EXPECT_EQ(box->GetCursor(), c.cursor);
		EXPECT_EQ(changes, c.changes);
		EXPECT_EQ(box->LabelText(), c.text);
		// Taken out before the delete, so that the host is not left holding a pointer to a dead
		// box when the next case adds its own.
		host->RemoveComponent(box);
		delete box;
	}
}

TEST_F(TextboxTest, CopyAndCutPutTheSelectionOnTheClipboard)
{
	ProbeTextbox* box = AddBox("hello");
	Send({ Ctrl('c') });
	EXPECT_EQ(clipboard.text, "hello"); // nothing selected: the whole text

	// Select "ell" by dragging over it, then cut it.
	ui::Point at = box->GetScreenPos() + box->GetTextPosition();
	int x1, x4, y;
	// Index 1 is the left edge of the "e" and index 4 that of the "o", so the selection from 1 up
	// to but not including 4 is "ell".
	Graphics::PositionAtCharIndex("hello", 1, x1, y);
	Graphics::PositionAtCharIndex("hello", 4, x4, y);
	// One pixel past the boundary puts the pointer within the character that starts at the index,
	// not on the edge it shares with the one before.
	wm().MouseMoved(at.x + x1 + 1, at.y + 3);
	wm().MouseButtonDown(at.x + x1 + 1, at.y + 3, ui::ButtonLeft);
	wm().MouseMoved(at.x + x4 + 1, at.y + 3);
	wm().MouseButtonUp(at.x + x4 + 1, at.y + 3, ui::ButtonLeft);
	EXPECT_EQ(box->SelectionStart(), 1);
	EXPECT_EQ(box->SelectionEnd(), 4);
	EXPECT_EQ(box->GetCursor(), 4); // the cursor followed the drag
	Send({ Ctrl('x') });
	EXPECT_EQ(clipboard.text, "ell");
	EXPECT_EQ(box->GetText(), "ho");
	// The cursor goes from 4 back to 1, where the removed text began.
	EXPECT_EQ(box->GetCursor(), 1);
}

TEST_F(TextboxTest, AFullSingleLineBoxStillHearsEveryKey)
{
	ProbeTextbox* box = AddBox("", ui::Point(30, 16));
	// 22 pixels. The two width checks below bracket the result: the text fits, and one more "m"
	// would not, so the test need not know how wide an "m" is.
	const int room = 30 - 4 - 4;
	Send(Typed(std::string(20, 'm')));
	EXPECT_EQ(changes, 20);
	EXPECT_LE(Graphics::TextWidth(box->GetText()), room);
	EXPECT_GT(Graphics::TextWidth(box->GetText() + "m"), room);

	// A multiline box takes characters past its width, but not past its limit.
	for (int limit : { -1, 12 })
	{
		SCOPED_TRACE(limit);
		// The first pass removes the single-line box from above, the second the unlimited
		// multiline one, so each limit starts with an empty box.
		host->RemoveComponent(box);
		delete box;
		box = AddBox("", ui::Point(30, 16));
		box->SetMultiline(true);
		box->SetLimit(limit);
		Send(Typed(std::string(20, 'm')));
		EXPECT_EQ(box->GetText(), std::string(limit == -1 ? 20 : 12, 'm'));
	}
}

TEST_F(TextboxTest, ReadOnlyBoxMovesAndSelectsButNeverEdits)
{
	// Gives Ctrl+V and the menu's Paste something to insert, so an unchanged text shows that the
	// paste was refused.
	clipboard.text = "pasted";
	ProbeTextbox* box = AddBox("abc");
	box->SetReadOnly(true);
	Send({ Key(ui::KeyBackspace), Key(ui::KeyDelete), Char('x'), Ctrl('v'), Ctrl('x') });
	EXPECT_EQ(box->GetText(), "abc");
	EXPECT_EQ(changes, 0);
	Send({ Key(ui::KeyHome) });
	EXPECT_EQ(box->GetCursor(), 0);
	Send({ Key(ui::KeyEnd) });
	EXPECT_EQ(box->GetCursor(), 3);
	Send({ Ctrl('a') });
	EXPECT_EQ(box->SelectionStart(), 0);
	EXPECT_EQ(box->SelectionEnd(), 3);
	// Backspace is skipped entirely, so the selection stays; copying still works.
	Send({ Key(ui::KeyBackspace), Ctrl('c') });
	EXPECT_TRUE(box->HasSelection());
	EXPECT_EQ(clipboard.text, "abc");

	// The menu's Cut and Paste do nothing either.
	ui::ContextMenu* menu = OpenMenu(box);
	// Button 2 is Paste; the order is Cut, Copy, Paste.
	ui::Point paste = menu->position + menu->GetButtons()[2]->GetPosition() + ui::Point(10, 5);
	Click(paste.x, paste.y);
	// The menu closes on the click even though nothing was pasted.
	EXPECT_EQ(wm().GetWindow(), host);
	EXPECT_EQ(box->GetText(), "abc");
	EXPECT_EQ(changes, 0);
}

TEST_F(TextboxTest, HeldKeyRepeatsAfter300msThenEvery30ms)
{
	ProbeTextbox* box = AddBox("abcdefgh");
	const uint64_t t0 = 5000;
	// The clock is set before the press, so the repeat delay is measured from t0.
	FakeNow() = t0;
	wm().KeyPressed(ui::KeyBackspace, 0, false, false, false);
	EXPECT_EQ(box->GetText(), "abcdefg"); // at once, t = 0

	struct Step
	{
		int ms;
		size_t length;
	};
	// After the repeat at 300 the next is due at 330, so 329 still shows 6 characters. The second
	// 330 checks that two ticks at the same time repeat only once.
	const Step held[] = { { 100, 7 }, { 299, 7 }, { 300, 6 }, { 310, 6 }, { 329, 6 }, { 330, 5 }, { 330, 5 }, { 360, 4 } };
	for (const Step& s : held)
	{
		SCOPED_TRACE(s.ms);
		FakeNow() = t0 + s.ms;
		wm().Tick();
		EXPECT_EQ(box->GetText().size(), s.length);
	}
	// A frame that comes late still repeats once.
	FakeNow() = t0 + 1000;
	// 640 ms have passed since the repeat at 360, room for many 30 ms steps, yet only one
	// character goes: 4 becomes 3.
	wm().Tick();
	EXPECT_EQ(box->GetText().size(), 3u);

	wm().KeyReleased(ui::KeyBackspace, 0, false, false, false);
	FakeNow() = t0 + 2000;
	wm().Tick();
	EXPECT_EQ(box->GetText().size(), 3u);

	// Losing the focus lets go of the key too.
	wm().KeyPressed(ui::KeyBackspace, 0, false, false, false);
	// The press itself has already erased one character, leaving "ab". The tick a second later
	// must not take another.
	host->SetFocus(nullptr);
	FakeNow() = t0 + 3000;
	wm().Tick();
	EXPECT_EQ(box->GetText(), "ab");
}

TEST_F(TextboxTest, HidingMasksWhatTheBoxHoldsAtOnce)
{
	ProbeTextbox* box = AddBox("secret");
	box->SetHidden(true);
	EXPECT_EQ(box->LabelText(), std::string(6, '\x8D'));
	EXPECT_EQ(box->GetText(), "secret");
	Send(Typed("!"));
	EXPECT_EQ(box->LabelText(), std::string(7, '\x8D'));
	box->SetHidden(false);
	EXPECT_EQ(box->LabelText(), "secret!");

	// Drawn, a box hidden after it was filled matches one filled after it was hidden.
	auto Row = [&](ProbeTextbox* b) {
		// Draws first so that the pixels show the box's present state, then reads the 200 by 16
		// area that AddBox gives by default.
		wm().Draw();
		ui::Point p = b->GetScreenPos();
		std::vector<unsigned int> pixels;
		for (int y = p.y; y < p.y + 16; y++)
			for (int x = p.x; x < p.x + 200; x++)
				pixels.push_back(Pixel(x, y));
		return pixels;
	};
	box->SetText("pw");
	box->SetHidden(true);
	std::vector<unsigned int> hiddenAfter = Row(box);
	box->SetHidden(false);
	// Emptied while visible and filled again only once hidden, the reverse of the order above.
	box->SetText("");
	box->SetHidden(true);
	box->SetText("pw");
	EXPECT_EQ(Row(box), hiddenAfter);
	box->SetHidden(false);
	// The visible text must look different, or the match above would prove nothing.
	EXPECT_NE(Row(box), hiddenAfter);
}

TEST_F(TextboxTest, MaskedBoxCopiesNothingAndItsMenuDisablesCutAndCopy)
{
	clipboard.text = "untouched";
	ProbeTextbox* box = AddBox("secret");
	box->SetHidden(true);
	// Cut is refused as a whole: the text stays too, not just the clipboard.
	Send({ Ctrl('a'), Ctrl('c'), Ctrl('x') });
	EXPECT_EQ(clipboard.text, "untouched");
	EXPECT_EQ(box->GetText(), "secret");

	ui::ContextMenu* menu = OpenMenu(box);
	const std::vector<ui::Button*>& buttons = menu->GetButtons();
	// Fatal, because the loop indexes three buttons.
	ASSERT_EQ(buttons.size(), 3u);
	const char* texts[] = { "Cut", "Copy", "Paste" };
	const bool enabled[] = { false, false, true };
	for (int i = 0; i < 3; i++)
	{
		SCOPED_TRACE(texts[i]);
		EXPECT_EQ(buttons[i]->GetText(), texts[i]);
		EXPECT_EQ(buttons[i]->enabled, enabled[i]);
	}
	// A click on the disabled Copy leaves the menu open and the clipboard alone.
	ui::Point copy = menu->position + buttons[1]->GetPosition() + ui::Point(10, 5);
	Click(copy.x, copy.y);
	EXPECT_EQ(wm().GetWindow(), menu);
	EXPECT_EQ(clipboard.text, "untouched");
	// Paste still works and closes the menu.
	ui::Point paste = menu->position + buttons[2]->GetPosition() + ui::Point(10, 5);
	Click(paste.x, paste.y);
	EXPECT_EQ(wm().GetWindow(), host);
	// The selection from Ctrl+A has survived until here, so the paste replaces "secret" instead of
	// adding to it.
	EXPECT_EQ(box->GetText(), "untouched");
	EXPECT_EQ(box->LabelText(), std::string(9, '\x8D'));
}

TEST_F(TextboxTest, MenuCutAndPasteEditTheText)
{
	ProbeTextbox* box = AddBox("move me");
	ui::ContextMenu* menu = OpenMenu(box);
	ui::Point cut = menu->position + menu->GetButtons()[0]->GetPosition() + ui::Point(10, 5);
	Click(cut.x, cut.y);
	EXPECT_EQ(wm().GetWindow(), host);
	// With nothing selected, Cut takes the whole text, as Ctrl+C does.
	EXPECT_EQ(clipboard.text, "move me");
	EXPECT_EQ(box->GetText(), "");
	EXPECT_EQ(box->GetCursor(), 0);

	menu = OpenMenu(box);
	ui::Point paste = menu->position + menu->GetButtons()[2]->GetPosition() + ui::Point(10, 5);
	Click(paste.x, paste.y);
	EXPECT_EQ(box->GetText(), "move me");
	// One change for the cut and one for the paste.
	EXPECT_EQ(changes, 2);
}

TEST_F(TextboxTest, AnEditOutsideTheTextIsClampedAndKeepsTheText)
{
	struct Case
	{
		const char* name;
		int cursor;
		Stroke key;
		std::string text;
	};
	const Case cases[] = {
		{ "typing past the end", 99, Char('x'), "abcx" },
		{ "backspace past the end", 99, Key(ui::KeyBackspace), "ab" },
		{ "delete past the end", 99, Key(ui::KeyDelete), "abc" },
		{ "typing before the start", -4, Char('x'), "xabc" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ProbeTextbox* box = AddBox("abc");
		// The edit has to pull the cursor back into 0 to 3 first: 99 becomes 3, so Backspace
		// removes the "c" and Delete finds nothing, and -4 becomes 0.
		box->PutCursor(c.cursor);
		Send({ c.key });
		EXPECT_EQ(box->GetText(), c.text);
		host->RemoveComponent(box);
		delete box;
	}
	// Pasting gets its own check with the same stray cursor: 99 becomes 3 and the "Z" lands at the
	// end.
	ProbeTextbox* box = AddBox("abc");
	clipboard.text = "Z";
	box->PutCursor(99);
	Send({ Ctrl('v') });
	EXPECT_EQ(box->GetText(), "abcZ");
}

TEST_F(TextboxTest, DrawsBorderCursorAndPlaceholderByFocus)
{
	ProbeTextbox* box = AddBox("ab");
	wm().Draw();
	ui::Point p = box->GetScreenPos();
	EXPECT_EQ(Pixel(p.x, p.y), 0xFFFFFFu); // focused: white outline
	// The cursor after "ab", from 2 above the text's top to 9 below it.
	ui::Point at = p + box->GetTextPosition() + box->GetCursorPosition();
	EXPECT_EQ(box->GetCursorPosition(), ui::Point(Graphics::TextWidth("ab") + 1, 0));
	EXPECT_EQ(Pixel(at.x, at.y - 2), 0xFFFFFFu);
	EXPECT_EQ(Pixel(at.x, at.y + 9), 0xFFFFFFu);
	EXPECT_EQ(Pixel(at.x, at.y + 10), 0u);

	// Without focus and without text the box shows its placeholder. The point kept in "at" is
	// still where the cursor stood before.
	host->SetFocus(nullptr);
	box->SetText("");
	wm().Draw();
	EXPECT_EQ(Pixel(p.x, p.y), 0xA0A0A0u); // (160, 160, 160)
	EXPECT_EQ(Pixel(at.x, at.y - 2), 0u);  // no cursor
	// The placeholder at alpha 170: drawn, never brighter than white at 170 over black.
	int lit = 0;
	// Leaves out the one-pixel outline, whose grey would otherwise count as lit.
	for (int y = p.y + 1; y < p.y + 15; y++)
		for (int x = p.x + 1; x < p.x + 199; x++)
		{
			unsigned int v = Pixel(x, y);
			EXPECT_LE(v & 0xFF, 0xA9u);
			lit += v != 0;
		}
	// Keeps the brightness check from passing on a box where nothing was drawn.
	EXPECT_GT(lit, 0);
}
