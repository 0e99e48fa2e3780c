// Buttons, copy-text buttons and check boxes: what a press, a leave and a release do, text
// fitting, drawing states and the icon's light-background form.
#include "UiTestSupport.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Checkbox.h"
#include "ui/CopyTextButton.h"
#include "ui/Label.h"

using namespace uitest;
using ui::Point;

namespace
{
	// Drives buttons, copy-text buttons and check boxes through the window manager with simulated
	// pointer events, then checks callback counts, texts, colours and drawn pixels. The fixture
	// pushes a window holding one button, and its step strings turn into mouse events at the last
	// pointer position. The button's action adds to integers that live in the fixture or the test,
	// so the totals can be read even after the button has deleted the action. Tests that compare
	// pixels must call Draw after changing state, since they read the raster as the last draw left
	// it.
	class Counts : public ui::ButtonAction
	{
	public:
		Counts(int& actions, int& alts, int& enters, bool* deleted = nullptr) :
			actions(actions), alts(alts), enters(enters), deleted(deleted) {}
		~Counts() override
		{
			// The flag is optional: the fixture's own action passes none, and the ownership test
			// passes one to see when the destructor runs.
			if (deleted)
				*deleted = true;
		}
		void ActionCallback(ui::Button*) override { actions++; }
		void AltActionCallback(ui::Button*) override { alts++; }
		void MouseEnterCallback(ui::Button*) override { enters++; }

	private:
		// References, not copies: the button deletes its action, so the totals have to live
		// elsewhere and outlive it.
		int& actions;
		int& alts;
		int& enters;
		bool* deleted;
	};

	// Notes tool tip requests as text instead of showing them, so a test can compare text and
	// position in one string.
	class TipWindow : public ui::Window
	{
	public:
		TipWindow() : ui::Window(Point(100, 100), Point(200, 100)) {}
		void ShowToolTip(ui::Component* sender, Point position, const std::string& text) override
		{
			tips.push_back(text + "@" + std::to_string(position.x) + "," + std::to_string(position.y));
			lastSender = sender;
		}
		std::vector<std::string> tips;
		ui::Component* lastSender = nullptr;
	};

	// A window at (100, 100) with one 60 x 20 button at window-local (10, 10): raster
	// (110..169, 110..129).
	class ButtonTest : public UiTest
	{
	protected:
		void SetUp() override
		{
			UiTest::SetUp();
			window = new TipWindow();
			button = new ui::Button(Point(10, 10), Point(60, 20), "Go", "tip");
			button->SetActionCallback(new Counts(actions, alts, enters));
			window->AddComponent(button);
			wm().PushWindow(window);
		}

		// i: move in, o: move out, L/l: left down/up, R/r: right down/up (at the pointer).
		void Play(const std::string& steps)
		{
			// Starting from the manager's pointer position lets a string begin with a press, and
			// lets one call go on where the last ended. Both targets lie inside the window, but
			// only (120, 120) is on the button; (250, 150) is to the right of it.
			Point at = wm().GetMousePosition();
			for (char step : steps)
			{
				switch (step)
				{
				case 'i': at = Point(120, 120); wm().MouseMoved(at.x, at.y); break;
				case 'o': at = Point(250, 150); wm().MouseMoved(at.x, at.y); break;
				case 'L': wm().MouseButtonDown(at.x, at.y, 1); break;
				case 'l': wm().MouseButtonUp(at.x, at.y, 1); break;
				case 'R': wm().MouseButtonDown(at.x, at.y, 3); break;
				case 'r': wm().MouseButtonUp(at.x, at.y, 3); break;
				}
			}
		}

		// A reference: the same icon drawn by hand on the same background.
		std::vector<unsigned int> IconReference(int icon, int alpha, bool inverted, ui::Colour background)
		{
			Graphics g;
			// Fills the button's inside without its one-pixel border: x 111..168 and y 111..128 of
			// the 60 x 20 raster.
			g.FillRect(111, 111, 58, 18, background.red, background.green, background.blue, 255);
			Point at = Point(110, 110) + button->GetIconPosition();
			g.DrawIcon(at.x, at.y, icon, alpha, inverted);
			return IconArea(g.pixels, at);
		}

		// Cuts out 14 x 12 pixels around the icon, starting one row above its position. Both the
		// reference and the real raster go through here, so the two lists line up pixel by pixel.
		std::vector<unsigned int> IconArea(const unsigned int* pixels, Point at)
		{
			std::vector<unsigned int> area;
			for (int y = at.y - 1; y < at.y + 11; y++)
				for (int x = at.x; x < at.x + 14; x++)
					area.push_back(pixels[y * WINDOWW + x]);
			return area;
		}

		TipWindow* window;
		ui::Button* button;
		int actions = 0, alts = 0, enters = 0;
	};
}

TEST_F(ButtonTest, AClickNeedsPressAndReleaseOverTheSameEnabledButton)
{
	const struct
	{
		const char* steps;
		bool enabled;
		int actions, alts;
	} cases[] = {
		{ "iLl", true, 1, 0 },
		{ "iLol", true, 0, 0 },  // released outside
		{ "iLoil", true, 0, 0 }, // leaving cancels the left press even after coming back
		{ "iRr", true, 0, 1 },
		{ "iRoir", true, 0, 1 }, // the right press survives leaving
		{ "iRor", true, 0, 0 },  // but must be released over the button
		{ "oLil", true, 0, 0 },  // pressed elsewhere
		{ "iLl", false, 0, 0 },
		{ "iRr", false, 0, 0 },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.steps << (c.enabled ? "" : " disabled"));
		// Parks the pointer outside first, so that each case's 'i' is a real entry and no hover is
		// left from the case before. The counters are cleared after this move.
		Play("o");
		button->enabled = c.enabled;
		actions = alts = 0;
		Play(c.steps);
		EXPECT_EQ(c.actions, actions);
		EXPECT_EQ(c.alts, alts);
		// Holds for the disabled and the cancelled cases too: no sequence may leave the button
		// looking held down.
		EXPECT_FALSE(button->IsPressed());
	}
}

TEST_F(ButtonTest, EnteringAnEnabledButtonTellsTheActionAndHoverShowsTheTip)
{
	Play("o");
	enters = 0;
	Play("i");
	EXPECT_EQ(1, enters);
	EXPECT_TRUE(button->IsHovered());
	// The tip is asked for during the tick, not by the move itself.
	wm().Tick();
	// The position is the button's place in its window, (10, 10), not its screen position (110,
	// 110).
	EXPECT_EQ((std::vector<std::string>{ "tip@10,10" }), window->tips);
	EXPECT_EQ(button, window->lastSender);

	Play("o");
	button->enabled = false;
	Play("i");
	wm().Tick();
	// Both totals still stand at one from the enabled round, so the second entry and tick added
	// nothing.
	EXPECT_EQ(1, enters);
	EXPECT_EQ(1u, window->tips.size()) << "a disabled button shows no tip";
}

TEST_F(ButtonTest, TogglableButtonFlipsOnEachCompletedClickAndDrawsActiveWhileOn)
{
	button->SetTogglable(true);
	const bool expected[] = { true, false, true };
	for (bool on : expected)
	{
		Play("iLl");
		EXPECT_EQ(on, button->GetToggleState());
	}
	// Moves off the button so that the pixel shows the toggled look and not a hover one. Three
	// clicks have left the state on; the fourth, below, turns it off and the same pixel goes
	// black.
	Play("o");
	wm().Draw();
	EXPECT_EQ(0xFFFFFFu, Pixel(115, 112)) << "active background while toggled";
	Play("iLl");
	Play("o");
	wm().Draw();
	EXPECT_EQ(0u, Pixel(115, 112));
	button->SetToggleState(true);
	button->SetTogglable(true);
	EXPECT_FALSE(button->GetToggleState()) << "making it togglable clears the state";
}

// The cut falls at the letter boundary nearest to x. With letters 6 wide, 38 is nearer to 36 (six
// letters) than to 42, and 22 is nearer to 24 (four letters) than to 18.
TEST_F(ButtonTest, TextWiderThanTheButtonIsCutWithDots)
{
	// Advances: a 6, i 2, l 3. The measured width is the sum less one.
	const struct
	{
		const char* text;
		bool icon;
		const char* shown;
	} cases[] = {
		{ "aaaaaaaaalii", false, "aaaaaaaaalii" },  // 60 wide: fits exactly
		{ "aaaaaaaaaliii", false, "aaaaaa..." },    // 62: cut where x = 38 falls
		{ "aaaaaaal", false, "aaaaaaal" },
		{ "aaaaaa", true, "aaaaaa" },               // 35 <= 60 - 22
		{ "aaaaaaa", true, "aaaa..." },             // 41: cut where x = 22 falls
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.text);
		button->Style().icon = c.icon ? 1 : 0;
		button->SetText(c.text);
		EXPECT_EQ(c.shown, button->GetDisplayText());
		// Only the displayed text is shortened; the full text stays readable.
		EXPECT_EQ(c.text, button->GetText());
	}
}

TEST_F(ButtonTest, SettingANewActionDeletesThePreviousOne)
{
	bool firstDeleted = false, secondDeleted = false;
	int a = 0, b = 0, c = 0;
	// This also replaces the action the fixture set, whose counters are left alone from here on.
	button->SetActionCallback(new Counts(a, b, c, &firstDeleted));
	button->SetActionCallback(new Counts(a, b, c, &secondDeleted));
	EXPECT_TRUE(firstDeleted);
	EXPECT_FALSE(secondDeleted);
	// The window is taken off the manager before it is deleted, so the manager is not left holding
	// it. Deleting it inside the test also matters because the action writes to secondDeleted, a
	// local that is gone once the body ends.
	wm().PopWindow();
	delete window;
	EXPECT_TRUE(secondDeleted) << "the button deletes its action with itself";
}

TEST_F(ButtonTest, IconIsInvertedOnALightBackgroundAndFadedWhenDisabled)
{
	button->SetText("");
	button->SetIcon(1);
	const struct
	{
		const char* name;
		bool toggled, enabled;
		int alpha;
		bool inverted;
		ui::Colour background;
	} cases[] = {
		{ "normal", false, true, 255, false, ui::Colour(0, 0, 0) },
		{ "active (white)", true, true, 255, true, ui::Colour(255, 255, 255) },
		{ "disabled", false, false, 180, false, ui::Colour(10, 10, 10) },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Must come before SetToggleState: making the button togglable clears the state, so the
		// other order would lose the toggled case.
		button->SetTogglable(true);
		button->SetToggleState(c.toggled);
		button->enabled = c.enabled;
		wm().Draw();
		Point at = Point(110, 110) + button->GetIconPosition();
		EXPECT_EQ(IconReference(1, c.alpha, c.inverted, c.background), IconArea(raster->pixels, at));
	}
	// The rule is 2R + 3G + B > 544: (91, 91, 91) makes 546, (90, 91, 91) exactly 544.
	button->SetToggleState(false);
	button->enabled = true;
	const struct
	{
		ui::Colour background;
		bool inverted;
	} edges[] = { { ui::Colour(91, 91, 91), true }, { ui::Colour(90, 91, 91), false } };
	for (const auto& e : edges)
	{
		// The normal background applies because the button is now enabled and toggled off. The two
		// colours differ by one step of red, which is worth 2 in the sum and so moves it from 546
		// to the limit itself.
		button->Style().background.normal = e.background;
		wm().Draw();
		Point at = Point(110, 110) + button->GetIconPosition();
		EXPECT_EQ(IconReference(1, 255, e.inverted, e.background), IconArea(raster->pixels, at));
	}
}

TEST_F(ButtonTest, BorderSidesThatAreOffAreNotDrawn)
{
	wm().Draw();
	EXPECT_EQ(0xC8C8C8u, Pixel(130, 110)) << "the normal border, (200, 200, 200)";
	EXPECT_EQ(0xC8C8C8u, Pixel(169, 120));
	// Only the top side goes. The bottom (y = 129) and right (x = 169) pixels keep their colour,
	// and the corner (110, 110) stays lit because the left side covers it as well.
	button->Style().borderTop = 0;
	wm().Draw();
	EXPECT_EQ(0u, Pixel(130, 110));
	EXPECT_EQ(0xC8C8C8u, Pixel(130, 129));
	EXPECT_EQ(0xC8C8C8u, Pixel(110, 110)) << "the left side still runs to the top";
	EXPECT_EQ(0xC8C8C8u, Pixel(169, 120));
}

TEST_F(ButtonTest, CopyTextButtonCopiesAndTellsItsLabel)
{
	ui::Label* label = new ui::Label(Point(10, 50), Point(100, 16), "Click to copy");
	ui::CopyTextButton* copy = new ui::CopyTextButton(Point(10, 70), Point(100, 20), "vtsave:12345", label);
	window->AddComponent(label);
	window->AddComponent(copy);
	EXPECT_EQ(ui::Colour(150, 150, 150), copy->Style().text.normal);
	EXPECT_EQ(ui::Black, copy->Style().background.active);

	// The copy button covers x 110..209 and y 170..189 on screen, so the pointer is on it and not
	// on the label, yet it is the label that brightens.
	wm().MouseMoved(150, 180);
	EXPECT_EQ(ui::Colour(230, 230, 230), label->textColour);
	// The copy happens on the press; no release is sent in this test.
	wm().MouseButtonDown(150, 180, 1);
	EXPECT_EQ("vtsave:12345", clipboard.text);
	EXPECT_EQ("Copied!", label->GetText());
	const ui::Colour copied(180, 230, 180);
	EXPECT_EQ(copied, copy->Style().text.normal);
	// Normal and hover get the same colour, so the copied look does not depend on where the
	// pointer is.
	EXPECT_EQ(copied, copy->Style().text.hover);
	EXPECT_EQ(copied, copy->Style().border.normal);
	EXPECT_EQ(copied, copy->Style().border.hover);
	wm().MouseMoved(250, 150);
	EXPECT_EQ(ui::Colour(150, 150, 150), label->textColour);
}

TEST_F(ButtonTest, CheckboxFlipsOnThePressWithAnyButton)
{
	// Stores the state seen inside the callback, which shows that the box has already flipped when
	// the action hears of it.
	struct Flips : ui::CheckboxAction
	{
		explicit Flips(std::vector<bool>& seen) : seen(seen) {}
		void ActionCallback(ui::Checkbox* sender) override { seen.push_back(sender->GetChecked()); }
		std::vector<bool>& seen;
	};
	std::vector<bool> seen;
	ui::Checkbox* box = new ui::Checkbox(Point(10, 40), Point(80, 16), "Option", "");
	box->SetActionCallback(new Flips(seen));
	window->AddComponent(box);
	// The box covers x 110..189 and y 140..155 on screen. Three presses without a release between
	// them give on, off, on.
	for (unsigned b : { 1u, 3u, 2u })
		wm().MouseButtonDown(115, 145, b);
	EXPECT_EQ((std::vector<bool>{ true, false, true }), seen) << "each press flips before any release";
	wm().MouseButtonUp(115, 145, 1);
	EXPECT_EQ(3u, seen.size());
}

TEST_F(ButtonTest, CheckboxDrawsBrighterWhileHovered)
{
	ui::Checkbox* box = new ui::Checkbox(Point(10, 40), Point(80, 16), "Option", "");
	window->AddComponent(box);
	box->SetChecked(true);
	wm().MouseMoved(250, 150);
	wm().Draw();
	EXPECT_EQ(0xFFFFFFu, Pixel(115, 145)) << "the tick";
	// White over black at alpha 200 gives 255 * 200 / 256 = 199, which is C7; the hover fill at
	// alpha 170 gives 169, A9, in the same way.
	EXPECT_EQ(0xC7C7C7u, Pixel(112, 142)) << "outline at alpha 200";
	wm().MouseMoved(115, 145);
	wm().Draw();
	EXPECT_EQ(0xFFFFFFu, Pixel(112, 142)) << "outline at alpha 255";
	// With the tick gone, the same pixel shows the fill beneath it, while the pointer still
	// hovers.
	box->SetChecked(false);
	wm().Draw();
	EXPECT_EQ(0xA9A9A9u, Pixel(115, 145)) << "the hover fill, white at alpha 170";
}
