// The sign tool and its editor, driven as the user drives them: a click of the tool, then keys,
// buttons and pointer events through the window manager.
#include <memory>
#include <string>
#include <vector>
#include "../ui/UiTestSupport.h"
#include "GameModelSupport.h"
#include "game/Menu.h"
#include "game/SignTool.h"
#include "game/SignWindow.h"
#include "graphics/PixelBuffer.h"
#include "simulation/Random.h"
#include "simulation/Sign.h"
#include "simulation/Simulation.h"
#include "ui/DropDown.h"
#include "ui/DropDownWindow.h"
#include "ui/Input.h"
#include "ui/Textbox.h"

namespace
{
	// Gives each test its own simulation and a sign tool that is clicked directly. The editor
	// which that click opens is then reached as the top window of the window manager, and the
	// results are read from the simulation's list of signs.
	class SignToolTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			// A fixed seed makes each test start from the same random state.
			SeedRand(1);
			sim = std::make_unique<Simulation>();
		}

		// The editor on top of the stack, or null.
		static SignWindow* Editor() { return dynamic_cast<SignWindow*>(wm().GetWindow()); }

		// Returns null when the click opened no editor, which the tests at the sign limit and off
		// the field rely on. The brush is null because a click with this tool needs none.
		SignWindow* ClickTool(ui::Point at)
		{
			tool.Click(sim.get(), nullptr, at);
			return Editor();
		}

		static void Type(const std::string& text)
		{
			// Each character goes out both as the key and as the typed character. The texts used
			// here are plain ASCII, so one char is one character code.
			for (char c : text)
				wm().KeyPressed(c, (uint16_t)c, false, false, false);
		}

		// The typed character is 0, so the key acts as a command and adds no text.
		static void Key(int key) { wm().KeyPressed(key, 0, false, false, false); }

		// A press and release at a point of the window, in window coordinates.
		static void ClickIn(ui::Window* window, ui::Point at)
		{
			// Click works in screen coordinates, so the window's position is added to the point.
			Click(window->position.x + at.x, window->position.y + at.y);
		}

		// This point and the two below are fixed places inside the editor's buttons. They have to
		// follow if the layout of the editor changes.
		static void ClickOkay(ui::Window* w) { ClickIn(w, ui::Point(10, 79)); }
		static void ClickMove(ui::Window* w) { ClickIn(w, ui::Point(110, 56)); }
		static void ClickDelete(ui::Window* w) { ClickIn(w, ui::Point(155, 56)); }

		// Opens the justification list and picks a row (0 left, 1 centre, 2 right).
		static void ChooseJustification(SignWindow* editor, int row)
		{
			ClickIn(editor, ui::Point(55, 51));
			ui::Window* list = dynamic_cast<ui::DropDownWindow*>(wm().GetWindow());
			// A failed ASSERT leaves just this helper, not the test that called it, so the calling
			// test would run on and report further failures.
			ASSERT_NE(list, nullptr);
			// Rows are 16 pixels high below a 1-pixel border, and the 8 aims at the middle of a
			// row: row 2 is pressed at 1 + 32 + 8 = 41 pixels below the top of the list.
			ui::Point at = list->position + ui::Point(20, 1 + 16 * row + 8);
			Click(at.x, at.y);
			ASSERT_EQ(wm().GetWindow(), editor);
			// The press took the focus: back into the text box, at its end.
			ClickIn(editor, ui::Point(190, 33));
		}

		// A point strictly inside the sign's box.
		ui::Point InsideSign(int index) const
		{
			const Sign& sign = sim->signs[index];
			int x, y, w, h;
			// The bounds are measured from the displayed text, which can differ from the stored
			// text, so the point falls in the box that the user sees.
			sign.GetBounds(sign.GetDisplayText(sim.get()), &x, &y, &w, &h);
			return ui::Point(x + w / 2, y + h / 2);
		}

		SignTool tool;
		std::unique_ptr<Simulation> sim;
	};
}

TEST_F(SignToolTest, ANewSignIsWrittenOnlyWhenAccepted)
{
	enum class Close { Return, OkayButton, Escape, PressOutside };
	struct Case
	{
		const char* name;
		Close close;
		std::string text;
		bool written;
	} cases[] = {
		{ "Return", Close::Return, "hello", true },
		{ "OK button", Close::OkayButton, "hello", true },
		{ "Escape", Close::Escape, "hello", false },
		{ "press outside", Close::PressOutside, "hello", false },
		{ "empty text", Close::Return, "", false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The list is emptied for each case, so a size of 1 or 0 afterwards tells whether this
		// editor wrote its sign.
		sim->signs.clear();
		SignWindow* editor = ClickTool(ui::Point(100, 120));
		ASSERT_NE(editor, nullptr);
		EXPECT_EQ(editor->GetTextbox()->GetText(), "");
		EXPECT_EQ(editor->GetJustification()->GetOption().second, (int)Sign::Middle);
		Type(c.text);
		EXPECT_TRUE(sim->signs.empty()) << "a new sign waits for OK";
		switch (c.close)
		{
		case Close::Return: Key(ui::KeyReturn); break;
		case Close::OkayButton: ClickOkay(editor); break;
		case Close::Escape: Key(ui::KeyEscape); break;
		case Close::PressOutside: Click(2, 2); break;
		}
		// The window leaves the stack at once but is deleted by the next Tick, so the editor
		// pointer must not be used after that.
		EXPECT_EQ(wm().GetWindow(), nullptr) << "the editor closed";
		wm().Tick(); // deletes it
		ASSERT_EQ(sim->signs.size(), c.written ? 1u : 0u);
		if (c.written)
		{
			EXPECT_EQ(sim->signs[0].text, c.text);
			EXPECT_EQ(sim->signs[0].x, 100);
			EXPECT_EQ(sim->signs[0].y, 120);
			EXPECT_EQ(sim->signs[0].ju, (int)Sign::Middle);
		}
	}
}

TEST_F(SignToolTest, TheChosenJustificationIsWritten)
{
	// The row numbers equal the stored justification values, 0 to 2, so the row itself is the
	// expected result.
	for (int row = 0; row < 3; row++)
	{
		SCOPED_TRACE(row);
		sim->signs.clear();
		SignWindow* editor = ClickTool(ui::Point(300, 200));
		ASSERT_NE(editor, nullptr);
		Type("x");
		// Nothing is typed after the choice, so Return itself has to read the drop-down when it
		// writes the new sign.
		ChooseJustification(editor, row);
		Key(ui::KeyReturn);
		wm().Tick();
		ASSERT_EQ(sim->signs.size(), 1u);
		EXPECT_EQ(sim->signs[0].ju, row);
	}
}

TEST_F(SignToolTest, EditingChangesTheSignAsYouType)
{
	sim->signs.emplace_back("abc", 200, 200, Sign::Left);
	// The second sign is there to show that live edits reach the clicked sign alone.
	sim->signs.emplace_back("other", 400, 300, Sign::Right);
	SignWindow* editor = ClickTool(InsideSign(0));
	ASSERT_NE(editor, nullptr);
	EXPECT_EQ(editor->GetTextbox()->GetText(), "abc");
	EXPECT_EQ(editor->GetJustification()->GetOption().second, (int)Sign::Left);
	EXPECT_EQ(sim->signs[0].ju, (int)Sign::Left) << "opening the editor changes nothing";

	Type("d");
	EXPECT_EQ(sim->signs[0].text, "abcd");
	ChooseJustification(editor, Sign::Right);
	EXPECT_EQ(sim->signs[0].ju, (int)Sign::Left) << "the drop-down alone writes nothing";
	// Typing is what writes to the sign: this one key stores the longer text and also the
	// justification chosen earlier. It lands after the d because the helper put the focus back at
	// the end of the text.
	Type("e");
	EXPECT_EQ(sim->signs[0].text, "abcde");
	EXPECT_EQ(sim->signs[0].ju, (int)Sign::Right);

	Key(ui::KeyEscape); // leaving keeps the live edits
	wm().Tick();
	ASSERT_EQ(sim->signs.size(), 2u);
	EXPECT_EQ(sim->signs[0].text, "abcde");
	EXPECT_EQ(sim->signs[1].text, "other");
}

TEST_F(SignToolTest, ClearingAnEditedSignsTextGivesItBackOnClose)
{
	// Accepting and leaving must both restore the sign, so the same steps run once for each key.
	for (int key : { (int)ui::KeyReturn, (int)ui::KeyEscape })
	{
		SCOPED_TRACE(key);
		sim->signs.assign(1, Sign("abc", 200, 200, Sign::Right));
		SignWindow* editor = ClickTool(InsideSign(0));
		ASSERT_NE(editor, nullptr);
		// The choice of Left makes the last check meaningful: the sign must get back its first
		// justification, Right, along with its text, and not the one chosen in the editor.
		ChooseJustification(editor, Sign::Left);
		for (int i = 0; i < 3; i++)
			Key(ui::KeyBackspace);
		// The live edit really empties the stored text; it is the closing of the editor that
		// brings "abc" back.
		EXPECT_EQ(sim->signs[0].text, "");
		Key(key);
		wm().Tick();
		ASSERT_EQ(sim->signs.size(), 1u);
		EXPECT_EQ(sim->signs[0].text, "abc");
		EXPECT_EQ(sim->signs[0].ju, (int)Sign::Right);
	}
}

TEST_F(SignToolTest, MoveFollowsThePointerInsideTheFieldUntilAPress)
{
	sim->signs.emplace_back("move me", 200, 200, Sign::Middle);
	SignWindow* editor = ClickTool(InsideSign(0));
	ASSERT_NE(editor, nullptr);
	ChooseJustification(editor, Sign::Left);
	ClickMove(editor);
	ASSERT_TRUE(editor->IsMoving());
	EXPECT_EQ(sim->signs[0].ju, (int)Sign::Left) << "Move takes the chosen justification";

	struct Step
	{
		int x, y;
		// A pointer position outside the field is ignored rather than clamped: after (300, 250), a
		// move to (612, 100) leaves both coordinates as they were, though the row 100 alone would
		// be valid.
		int signX, signY; // where the sign is afterwards
	} steps[] = {
		{ 300, 250, 300, 250 },
		{ 612, 100, 300, 250 }, // right of the field
		{ 100, 384, 300, 250 }, // below it
		{ 611, 383, 611, 383 }, // the last pixel inside
		{ 0, 0, 0, 0 },
		{ 50, 60, 50, 60 },
	};
	for (const Step& s : steps)
	{
		SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
		wm().MouseMoved(s.x, s.y);
		EXPECT_EQ(sim->signs[0].x, s.signX);
		EXPECT_EQ(sim->signs[0].y, s.signY);
	}
	// The sign is at (50, 60) from the last step, and neither Escape nor the wheel may close the
	// editor or end the move.
	Key(ui::KeyEscape);
	wm().MouseWheel(50, 60, 1);
	EXPECT_EQ(wm().GetWindow(), editor) << "keys do nothing while moving";
	EXPECT_TRUE(editor->IsMoving());

	wm().MouseButtonDown(50, 60, 1);
	wm().MouseButtonUp(50, 60, 1);
	EXPECT_FALSE(editor->IsMoving());
	EXPECT_EQ(wm().GetWindow(), editor) << "the press that ends the move does not close the editor";
	// With the move ended, the pointer no longer carries the sign, which stays where the press
	// left it.
	wm().MouseMoved(70, 80);
	EXPECT_EQ(sim->signs[0].x, 50);

	Key(ui::KeyReturn);
	wm().Tick();
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].x, 50) << "OK keeps the move";
	EXPECT_EQ(sim->signs[0].y, 60);
	EXPECT_EQ(sim->signs[0].text, "move me");
	EXPECT_EQ(sim->signs[0].ju, (int)Sign::Left);
}

TEST_F(SignToolTest, DeleteRemovesTheEditedSignOnly)
{
	sim->signs.emplace_back("first", 100, 100, Sign::Middle);
	sim->signs.emplace_back("second", 300, 100, Sign::Middle);
	sim->signs.emplace_back("third", 500, 100, Sign::Middle);
	// The middle sign is deleted, so the check on the remaining two also shows that their order is
	// kept.
	SignWindow* editor = ClickTool(InsideSign(1));
	ASSERT_NE(editor, nullptr);
	ClickDelete(editor);
	EXPECT_EQ(wm().GetWindow(), nullptr);
	wm().Tick();
	ASSERT_EQ(sim->signs.size(), 2u);
	EXPECT_EQ(sim->signs[0].text, "first");
	EXPECT_EQ(sim->signs[1].text, "third");

	// A new sign's editor has no Move or Delete: pressing where they would be does nothing.
	editor = ClickTool(ui::Point(300, 300));
	ASSERT_NE(editor, nullptr);
	Type("n");
	// The new sign is not in the list yet, so the count stays at 2 while its editor remains open
	// with the typed text.
	ClickDelete(editor);
	ClickMove(editor);
	EXPECT_FALSE(editor->IsMoving());
	EXPECT_EQ(wm().GetWindow(), editor);
	EXPECT_EQ(sim->signs.size(), 2u);
}

// A point hits when x < px < x + w and y < py < y + h. The border itself misses on all four sides,
// while one pixel further in hits.
TEST_F(SignToolTest, TheHitTestIsStrictOnEverySide)
{
	sim->signs.emplace_back("edge", 200, 200, Sign::Left);
	int x, y, w, h;
	sim->signs[0].GetBounds(sim->signs[0].GetDisplayText(sim.get()), &x, &y, &w, &h);
	struct Case
	{
		int px, py;
		bool hit;
	} cases[] = {
		{ x + 1, y + 1, true },
		{ x + w - 1, y + h - 1, true },
		{ x, y + 5, false },
		{ x + w, y + 5, false },
		{ x + 5, y, false },
		{ x + 5, y + h, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
		// The result is an index into the list of signs, or -1 for none; the only sign here has
		// index 0.
		EXPECT_EQ(SignTool::SignAt(sim.get(), ui::Point(c.px, c.py)), c.hit ? 0 : -1);
	}
}

TEST_F(SignToolTest, SignsNearTheFieldEdges)
{
	// Near the top the box hangs below the anchor; near the left a centred box starts off the
	// field and is still hit on its part inside.
	sim->signs.emplace_back("top", 300, 5, Sign::Left);
	sim->signs.emplace_back("a centred sign at the left", 0, 200, Sign::Middle);
	sim->signs.emplace_back("right", 611, 383, Sign::Right);
	// The anchor is at row 5 and the box hangs below it, so row 15 hits while row 2, above the
	// anchor, misses. For the sign anchored at row 200 the box is above, at row 190.
	EXPECT_EQ(SignTool::SignAt(sim.get(), ui::Point(305, 15)), 0);
	EXPECT_EQ(SignTool::SignAt(sim.get(), ui::Point(305, 2)), -1);
	EXPECT_EQ(SignTool::SignAt(sim.get(), ui::Point(1, 190)), 1);
	EXPECT_EQ(SignTool::SignAt(sim.get(), ui::Point(605, 375)), 2);

	// New signs on the outermost pixels; a click outside the field opens nothing.
	sim->signs.clear();
	// These are the first and the last pixel of a field of 612 by 384. The second click must not
	// land on the sign left by the first, or it would open that sign instead of a new one.
	for (ui::Point at : { ui::Point(0, 0), ui::Point(611, 383) })
	{
		SignWindow* editor = ClickTool(at);
		ASSERT_NE(editor, nullptr);
		Type("s");
		Key(ui::KeyReturn);
		wm().Tick();
	}
	ASSERT_EQ(sim->signs.size(), 2u);
	EXPECT_EQ(sim->signs[1].x, 611);
	EXPECT_EQ(sim->signs[1].y, 383);
	// Each point is one pixel beyond a different side of the field.
	for (ui::Point at : { ui::Point(-1, 10), ui::Point(612, 10), ui::Point(10, -1), ui::Point(10, 384) })
	{
		SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
		EXPECT_EQ(ClickTool(at), nullptr);
	}
}

TEST_F(SignToolTest, AtTheSignLimitOnlyExistingSignsOpen)
{
	// Leaves one place free, with the signs spread 8 to a row so that they can be clicked apart:
	// sign 9 stands at 30 + 70 = 100 across and 50 + 100 = 150 down. Rows 300 and 350 stay empty
	// for the clicks below.
	for (int i = 0; i < MAX_SIGNS - 1; i++)
		sim->signs.emplace_back("s" + std::to_string(i), 30 + (i % 8) * 70, 50 + (i / 8) * 100, Sign::Middle);
	SignWindow* editor = ClickTool(ui::Point(300, 350));
	ASSERT_NE(editor, nullptr) << "the 16th sign can still be started";
	Type("last");
	// Meanwhile a script fills the list: OK must not grow it past the limit.
	sim->signs.emplace_back("script", 500, 350, Sign::Middle);
	Key(ui::KeyReturn);
	wm().Tick();
	// The limit has to be checked again on acceptance, not just when the editor opens: 15 signs
	// and the script's one make 16, so the typed "last" is dropped.
	ASSERT_EQ(sim->signs.size(), (size_t)MAX_SIGNS);
	EXPECT_EQ(sim->signs.back().text, "script");

	EXPECT_EQ(ClickTool(ui::Point(300, 300)), nullptr) << "no 17th sign";
	editor = ClickTool(InsideSign(3));
	ASSERT_NE(editor, nullptr) << "a full list still edits";
	EXPECT_EQ(editor->GetTextbox()->GetText(), "s3");
}

TEST_F(SignToolTest, TextStopsAtTheWidthOfTheBox)
{
	SignWindow* editor = ClickTool(ui::Point(300, 200));
	ASSERT_NE(editor, nullptr);
	ui::Textbox* box = editor->GetTextbox();
	Type(std::string(200, 'W'));
	// A copy, because it is compared again after Tick has deleted the editor.
	const std::string full = box->GetText();
	ASSERT_FALSE(full.empty());
	ASSERT_LT(full.size(), 200u);
	EXPECT_LE(Graphics::TextWidth(full), box->GetSize().x) << "the box refuses what does not fit";
	// Even a narrow letter must be refused once the box is full, and the text must stay exactly as
	// it was.
	Type("i");
	EXPECT_EQ(box->GetText(), full);
	Key(ui::KeyReturn);
	wm().Tick();
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].text, full);
	EXPECT_EQ(sim->signs[0].GetDisplayText(sim.get()), full);
}

TEST_F(SignToolTest, ALongSignFromASaveIsEditedByItsShownBox)
{
	// Longer than the 255 characters a sign shows: the hit box is that of the shown text, and
	// editing it does not cut it.
	const std::string text(300, 'i');
	sim->signs.emplace_back(text, 10, 200, Sign::Left);
	int x, y, w, h;
	sim->signs[0].GetBounds(sim->signs[0].GetDisplayText(sim.get()), &x, &y, &w, &h);
	// The box is 5 pixels wider than the text it shows, and only the first 255 of the 300
	// characters count towards that width.
	EXPECT_EQ(w, Graphics::TextWidth(std::string(255, 'i')) + 5);
	EXPECT_EQ(SignTool::SignAt(sim.get(), ui::Point(x + w - 1, y + 5)), 0);
	EXPECT_EQ(SignTool::SignAt(sim.get(), ui::Point(x + w + 1, y + 5)), -1);

	SignWindow* editor = ClickTool(ui::Point(x + 5, y + 5));
	ASSERT_NE(editor, nullptr);
	// The text box takes all 300 characters when it is filled from the sign, although it limits
	// what can be typed. Accepting without a change therefore writes the full text back.
	EXPECT_EQ(editor->GetTextbox()->GetText(), text);
	Key(ui::KeyReturn);
	wm().Tick();
	EXPECT_EQ(sim->signs[0].text, text);
}

TEST_F(SignToolTest, ASignRemovedWhileItsEditorIsOpenIsLeftAlone)
{
	sim->signs.emplace_back("one", 100, 100, Sign::Middle);
	sim->signs.emplace_back("two", 300, 100, Sign::Middle);
	SignWindow* editor = ClickTool(InsideSign(1));
	ASSERT_NE(editor, nullptr);
	// The editor was opened on the second sign, which is now gone. The typing, moving, erasing and
	// accepting that follow must neither bring it back nor spill over to the first sign.
	sim->signs.pop_back(); // a script
	Type("x");
	ClickMove(editor);
	wm().MouseMoved(50, 50);
	Click(50, 50);
	for (int i = 0; i < 4; i++)
		Key(ui::KeyBackspace);
	Key(ui::KeyReturn);
	wm().Tick();
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].text, "one");
	EXPECT_EQ(sim->signs[0].x, 100);
}

TEST_F(SignToolTest, TheEditorDrawsTheSignsAndHidesItselfWhileMoving)
{
	sim->signs.emplace_back("plain", 200, 200, Sign::Left);
	sim->signs.emplace_back("{c:123|link}", 200, 300, Sign::Left);
	SignWindow* editor = ClickTool(InsideSign(0));
	ASSERT_NE(editor, nullptr);
	// Saved before the move starts, so both draws are checked at the same pixel.
	const ui::Point frame = editor->position;

	auto boxCorner = [&](int i) {
		int x, y, w, h;
		sim->signs[i].GetBounds(sim->signs[i].GetDisplayText(sim.get()), &x, &y, &w, &h);
		return ui::Point(x, y);
	};
	// Searches a patch of 27 by 9 pixels just inside the box for one pixel of the exact colour.
	// Finding any is enough, so the test does not depend on the shapes of the letters.
	auto hasTextColour = [&](int i, unsigned colour) {
		ui::Point at = boxCorner(i);
		for (int y = at.y + 3; y < at.y + 12; y++)
			for (int x = at.x + 3; x < at.x + 30; x++)
				if (Pixel(x, y) == colour)
					return true;
		return false;
	};

	wm().Draw();
	EXPECT_EQ(Pixel(boxCorner(0).x, boxCorner(0).y), 0xC0C0C0u);
	// The sign is anchored at (200, 200) and its box lies above, so the tick runs up and to the
	// right through (202, 198).
	EXPECT_EQ(Pixel(200 + 2, 200 - 2), 0xC0C0C0u) << "the tick from the anchor towards the box";
	EXPECT_TRUE(hasTextColour(0, 0xFFFFFFu));
	EXPECT_TRUE(hasTextColour(1, 0x00BFFFu)) << "links in blue";
	EXPECT_EQ(Pixel(frame.x, frame.y), 0xC8C8C8u) << "the dialogue's frame";

	ClickMove(editor);
	wm().Draw();
	EXPECT_NE(Pixel(frame.x, frame.y), 0xC8C8C8u) << "only the signs while moving";
}

TEST_F(SignToolTest, IconAndTheToolsMenu)
{
	std::unique_ptr<PixelBuffer> icon = tool.GetTexture(26, 14);
	ASSERT_NE(icon, nullptr);
	EXPECT_EQ(icon->width, 26);
	EXPECT_EQ(icon->height, 14);
	EXPECT_EQ(icon->pixels[0], 0x9F9F9Fu);
	EXPECT_EQ(icon->pixels[14 * 26 - 1], 0x9F9F9Fu);
	// Row 1, column 1 is the first pixel inside the frame.
	EXPECT_EQ(icon->pixels[1 * 26 + 1], 0u);
	EXPECT_EQ(tool.GetIdentifier(), "DEFAULT_UI_SIGN");

	// Painting with the sign tool leaves the field alone.
	sim->signs.emplace_back("keep", 200, 200, Sign::Middle);
	// Only a click opens the editor, so drawing, lines, boxes and fills leave the window stack
	// empty and the list of signs unchanged. They also have to cope with a null brush.
	tool.Draw(sim.get(), nullptr, ui::Point(200, 195));
	tool.DrawLine(sim.get(), nullptr, ui::Point(0, 0), ui::Point(300, 300), true);
	tool.DrawRect(sim.get(), nullptr, ui::Point(0, 0), ui::Point(300, 300));
	tool.DrawFill(sim.get(), nullptr, ui::Point(200, 195));
	EXPECT_EQ(wm().GetWindow(), nullptr);
	EXPECT_EQ(sim->signs.size(), 1u);
}

// Runs on the model's fixture rather than the sign fixture, because it needs the menus that the
// model builds.
TEST_F(GameModelTest, TheSignToolFollowsWindInTheToolsMenu)
{
	std::vector<Tool*> tools = model->GetMenuList()[GameModel::MenuTools]->GetToolList();
	// A tool that is not found keeps -1. With wind known to be at 0 or above, a missing sign tool
	// then fails the comparison too.
	int wind = -1, sign = -1;
	for (int i = 0; i < (int)tools.size(); i++)
	{
		if (tools[i]->GetIdentifier() == "DEFAULT_UI_WIND")
			wind = i;
		if (tools[i]->GetIdentifier() == "DEFAULT_UI_SIGN")
			sign = i;
	}
	ASSERT_GE(wind, 0);
	EXPECT_GT(sign, wind);
	ASSERT_NE(dynamic_cast<SignTool*>(model->GetToolFromIdentifier("DEFAULT_UI_SIGN")), nullptr);
	EXPECT_EQ(model->GetToolFromIdentifier("DEFAULT_UI_SIGN")->GetName(), "SIGN");
}
