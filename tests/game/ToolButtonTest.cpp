// Tool buttons: which selection a click with each pointer button and modifier chord reports,
// the outline per selection state and hover, the icon or colour inside with readable text, and
// that a press dragged off the button does nothing.
#include "../ui/UiTestSupport.h"
#include "game/Tool.h"
#include "game/ToolButton.h"
#include "graphics/PixelBuffer.h"
#include "graphics/PixelOps.h"

using namespace uitest;
using ui::Point;

namespace
{
	// A full-screen window on a grey ground (so a black outline shows) that holds the modifier
	// keys as its key events give them, as the game screen does, and records picked tools.
	class HostWindow : public ui::Window, public ToolSelectionHost
	{
	public:
		HostWindow() : ui::Window(Point(0, 0), Point(WINDOWW, WINDOWH)) {}

		void OnDraw() override
		{
			ui::WindowManager::Ref().GetGraphics()->FillRect(0, 0, WINDOWW, WINDOWH, 60, 60, 60, 255);
		}
		// The host just keeps the modifiers of the latest key event. A test can therefore set a
		// chord by sending key 0 with the wanted flags, and clear it with a release that has none.
		void OnKeyPress(int, uint16_t, bool s, bool c, bool a) override { shift = s; ctrl = c; alt = a; }
		void OnKeyRelease(int, uint16_t, bool s, bool c, bool a) override { shift = s; ctrl = c; alt = a; }

		bool ShiftHeld() const override { return shift; }
		bool CtrlHeld() const override { return ctrl; }
		bool AltHeld() const override { return alt; }
		// Records the call instead of changing a tool, so tests can check the number and order of
		// the picks.
		void SetActiveTool(int selection, Tool* tool) override { picks.push_back({selection, tool}); }

		bool shift = false, ctrl = false, alt = false;
		std::vector<std::pair<int, Tool*>> picks;
	};

	// This is the ground that the host paints: 60 is 0x3C in each channel.
	constexpr unsigned Grey = 0x3C3C3C;
	constexpr unsigned Red = 0xFF0000, Blue = 0x0000FF, Green = 0x00FF00, Cyan = 0x00FFFF, Black = 0;

	// One 30 x 18 button at (10, 10) for an element tool; its top edge is row 10.
	class ToolButtonTest : public UiTest
	{
	protected:
		void SetUp() override
		{
			UiTest::SetUp();
			host = new HostWindow();
			button = new ToolButton(Point(10, 10), Point(30, 18), "DUST", "Very light dust.");
			button->SetActionCallback(new ToolButtonAction(host, &element));
			host->AddComponent(button);
			wm().PushWindow(host);
		}

		// Puts a new action in place of the one from SetUp, so later clicks report the given tool.
		void Use(Tool* tool) { button->SetActionCallback(new ToolButtonAction(host, tool)); }

		// Column 20 of the button's top row, away from its corners.
		unsigned Outline() { return Pixel(20, 10); }
		unsigned Inside() { return Pixel(13, 13); }

		Tool element{1, "DUST", "", 255, 224, 160, "DEFAULT_PT_DUST"};
		Tool wall{1, "CONV", "", 128, 128, 128, "DEFAULT_WL_1"};
		HostWindow* host = nullptr;
		ToolButton* button = nullptr;
	};

	// Pointer buttons 1, 3 and 2 stand for selections 0, 1 and 2. Ctrl with alt and without shift
	// turns any of them into selection 3, except on a wall tool, which keeps the plain selection.
	struct ClickCase
	{
		unsigned pointer;
		bool shift, ctrl, alt;
		bool onWall;
		int selection;
		unsigned outline;
	};

	class ToolButtonClicks : public ToolButtonTest, public ::testing::WithParamInterface<ClickCase> {};

	TEST_P(ToolButtonClicks, ReportSelectionAndColourTheOutline)
	{
		const ClickCase& c = GetParam();
		Tool* tool = c.onWall ? &wall : &element;
		Use(tool);
		// The modifiers must reach the host before the click, since it is the host that answers
		// whether a key is held.
		wm().KeyPressed(0, 0, c.shift, c.ctrl, c.alt);
		wm().MouseMoved(20, 20);
		Click(20, 20, c.pointer);

		// Stops the test here if nothing was picked, as the next lines read the first entry.
		ASSERT_EQ(1u, host->picks.size());
		EXPECT_EQ(c.selection, host->picks[0].first);
		EXPECT_EQ(tool, host->picks[0].second);
		EXPECT_EQ(c.selection, button->GetSelectionState());
		wm().Draw();
		EXPECT_EQ(c.outline, Outline()) << "hovered, but a selected button shows its selection";
	}

	INSTANTIATE_TEST_SUITE_P(PointerAndChord, ToolButtonClicks, ::testing::Values(
		ClickCase{1, false, false, false, false, 0, Red},
		ClickCase{3, false, false, false, false, 1, Blue},
		ClickCase{2, false, false, false, false, 2, Green},
		ClickCase{1, false, true, true, false, 3, Cyan},
		ClickCase{3, false, true, true, false, 3, Cyan},
		ClickCase{2, false, true, true, false, 3, Cyan},
		ClickCase{1, false, true, true, true, 0, Red},   // a wall is never the replace element
		ClickCase{3, false, true, true, true, 1, Blue},
		ClickCase{1, true, true, true, false, 0, Red},   // shift breaks the chord
		ClickCase{1, false, true, false, false, 0, Red}, // ctrl alone
		ClickCase{3, false, false, true, false, 1, Blue} // alt alone
	));

	TEST_F(ToolButtonTest, ReplaceChordKeepsTheElementForTheNextPlainClick)
	{
		wm().KeyPressed(0, 0, false, true, true);
		Click(20, 20, 1);
		// The release carries no modifiers, which ends the chord. The second click then reports
		// selection 1 as a separate pick and leaves the first one on record.
		wm().KeyReleased(0, 0, false, false, false);
		Click(20, 20, 3);
		ASSERT_EQ(2u, host->picks.size());
		EXPECT_EQ(3, host->picks[0].first);
		EXPECT_EQ(1, host->picks[1].first);
	}

	TEST_F(ToolButtonTest, OutlinePerSelectionStateAwayFromThePointer)
	{
		// Only states 0 to 3 have a colour of their own; values on either side of that range, such
		// as 4 and -7, are drawn black like the unselected -1.
		const std::pair<int, unsigned> cases[] = {
			{-1, Black}, {0, Red}, {1, Blue}, {2, Green}, {3, Cyan}, {4, Black}, {-7, Black},
		};
		// Keeps the pointer off the button, as hovering would turn the unselected outline red.
		wm().MouseMoved(200, 200);
		for (const auto& c : cases)
		{
			button->SetSelectionState(c.first);
			wm().Draw();
			EXPECT_EQ(c.second, Outline()) << "state " << c.first;
			// The last pixel of the button: 10 + 30 - 1 = 39 across and 10 + 18 - 1 = 27 down.
			EXPECT_EQ(c.second, Pixel(39, 27)) << "state " << c.first << ", far corner";
			EXPECT_EQ(Grey, Pixel(9, 9)) << "nothing outside the button";
		}
	}

	TEST_F(ToolButtonTest, OnlyAnUnselectedButtonIsOutlinedRedWhileHovered)
	{
		wm().MouseMoved(20, 20);
		wm().Draw();
		EXPECT_EQ(Red, Outline());
		wm().MouseMoved(200, 200);
		wm().Draw();
		EXPECT_EQ(Black, Outline());

		// Selection 0 is red as well and could not be told from hovering, so state 1 is used to
		// show that the selection colour wins.
		button->SetSelectionState(1);
		wm().MouseMoved(20, 20);
		wm().Draw();
		EXPECT_EQ(Blue, Outline());
	}

	TEST_F(ToolButtonTest, InsideIsTheToolColourOrItsIconFromTheSecondPixel)
	{
		button->Style().background.normal = ui::Colour(255, 224, 160);
		wm().Draw();
		// The inside starts 2 pixels in from the corner at (10, 10) and measures 26 by 14, so it
		// runs from (12, 12) to (37, 25), the size of the icon used below.
		EXPECT_EQ(pixel::Rgb(255, 224, 160), Pixel(12, 12));
		EXPECT_EQ(pixel::Rgb(255, 224, 160), Pixel(37, 25));
		EXPECT_EQ(Grey, Pixel(11, 11)) << "the ring between outline and inside stays";

		PixelBuffer icon(26, 14);
		for (int y = 0; y < 14; y++)
			for (int x = 0; x < 26; x++)
				icon.SetPixel(x, y, 10, 200, 30, 255);
		button->Style().SetTexture(&icon);
		// Without text, no letter can cover the pixels that are compared.
		button->SetText("");
		wm().Draw();
		// The raster's own image drawing at full alpha on the same ground is the reference.
		Graphics reference;
		reference.FillRect(0, 0, WINDOWW, WINDOWH, 60, 60, 60, 255);
		reference.DrawImage(&icon, 12, 12, 255);
		// Makes sure the reference image was really drawn; otherwise two untouched grounds would
		// compare as equal.
		EXPECT_NE(Grey, reference.pixels[12 * WINDOWW + 12]);
		EXPECT_EQ(reference.pixels[12 * WINDOWW + 12], Pixel(12, 12));
		EXPECT_EQ(reference.pixels[25 * WINDOWW + 37], Pixel(37, 25));
		EXPECT_EQ(Grey, Pixel(11, 11));
	}

	// Whether the text drawn on a background comes out black or white.
	TEST_F(ToolButtonTest, TextIsBlackFromBrightness544Up)
	{
		// Brightness is 2 * red + 3 * green + blue. The first two cases sit on either side of the
		// limit, and pure red gives 510, so its text stays white.
		const std::pair<ui::Colour, unsigned> cases[] = {
			{ui::Colour(0, 181, 0), 0xFFFFFF},   // 3 * 181 = 543
			{ui::Colour(0, 181, 1), Black},      // exactly 544
			{ui::Colour(200, 100, 0), Black},    // 400 + 300
			{ui::Colour(255, 0, 0), 0xFFFFFF},
		};
		button->SetText("W");
		for (const auto& c : cases)
		{
			button->Style().background.normal = c.first;
			wm().Draw();
			const unsigned opposite = c.second == Black ? 0xFFFFFFu : Black;
			// Counts exact matches over the 26 by 14 inside. Blended pixels at the edges of a
			// letter match neither colour, so a few pure ones are enough, but not a single pixel
			// may have the opposite colour.
			int text = 0, wrong = 0;
			for (int y = 12; y < 26; y++)
				for (int x = 12; x < 38; x++)
				{
					text += Pixel(x, y) == c.second;
					wrong += Pixel(x, y) == opposite;
				}
			const std::string ground = std::to_string(c.first.red) + "," + std::to_string(c.first.green) + "," +
				std::to_string(c.first.blue);
			EXPECT_GT(text, 3) << ground;
			EXPECT_EQ(0, wrong) << ground;
		}
	}

	// i: move onto the button, o: move off it, p: press, r: release (at the pointer).
	TEST_F(ToolButtonTest, ReleaseActsOnlyAfterAPressThatStayedOnTheButton)
	{
		// Leaving the button while pressed cancels the click for good: "ipoir" comes back before
		// the release and still picks nothing. Only "ipr" counts as a click.
		const char* plays[] = {"ipor", "ipoir", "ipr"};
		const unsigned buttons[] = {1, 2, 3};
		for (const char* play : plays)
			for (unsigned b : buttons)
			{
				Point at(200, 200);
				wm().MouseMoved(at.x, at.y);
				for (const char* s = play; *s; s++)
				{
					switch (*s)
					{
					case 'i': at = Point(20, 20); wm().MouseMoved(at.x, at.y); break;
					case 'o': at = Point(200, 200); wm().MouseMoved(at.x, at.y); break;
					case 'p': wm().MouseButtonDown(at.x, at.y, b); break;
					case 'r': wm().MouseButtonUp(at.x, at.y, b); break;
					}
				}
				const bool clicked = std::string(play) == "ipr";
				EXPECT_EQ(clicked ? 1u : 0u, host->picks.size()) << play << " button " << b;
				EXPECT_EQ(clicked ? (b == 1 ? 0 : b == 3 ? 1 : 2) : -1, button->GetSelectionState()) << play;
				// The same host and button serve all nine combinations, so the picks and the
				// selection are reset after each.
				host->picks.clear();
				button->SetSelectionState(-1);
			}
	}

	TEST_F(ToolButtonTest, ReleaseWithoutAPressOnTheButtonDoesNothing)
	{
		// The reverse of a drag off the button: the press happens elsewhere and only the release
		// lands on it.
		wm().MouseButtonDown(200, 200, 1);
		wm().MouseMoved(20, 20);
		wm().MouseButtonUp(20, 20, 1);
		EXPECT_TRUE(host->picks.empty());
		EXPECT_EQ(-1, button->GetSelectionState());
	}
}
