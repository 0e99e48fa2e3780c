// The render options screen over a game model's renderer, driven through the window manager:
// the boxes always show the renderer's modes after a change, presets come from the buttons and
// the digit keys, only a press outside the strip closes, and the tool tip fades in and out.
#include <memory>
#include <string>
#include <vector>

#include "GameModelSupport.h"
#include "UiTestSupport.h"
#include "../ControllerScreenSupport.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "graphics/PixelOps.h"
#include "graphics/RenderConstants.h"
#include "renderer/Renderer.h"
#include "screens/render/RenderController.h"
#include "screens/render/RenderView.h"
#include "ui/Checkbox.h"
#include "ui/Input.h"

namespace
{
	using ui::Point;
	using Modes = std::vector<unsigned int>;

	// The fixture owns the model and the controller. The renderer pointer is borrowed from the
	// model and the view pointer from the controller, so a test that replaces the controller has
	// to fetch the view again, which Open does.
	class RenderOptionsTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			// The base goes first because the model is built on its raster and Open needs its
			// window manager.
			uitest::UiTest::SetUp();
			model = std::make_unique<GameModel>(raster.get());
			renderer = model->GetRenderer();
			Open();
		}

		void TearDown() override
		{
			// Reverse order of SetUp: the controller was handed the model's renderer, so it goes
			// before the model, and the base with its raster goes last.
			controller.reset();
			model.reset();
			uitest::UiTest::TearDown();
		}

		// Tests also call this to reopen the screen. They reset the controller first, because the
		// assignment below builds the new controller before it would destroy an old one.
		void Open()
		{
			controller = std::make_unique<RenderController>(renderer, new CountingCallback(exits));
			view = controller->GetView();
			wm().PushWindow(view);
		}

		// Compares positions exactly and relative to the view. Null comes back when nothing sits
		// at that corner or when the component there is no checkbox; callers use the result
		// unchecked, so they must pass one of the corners listed below.
		ui::Checkbox* BoxAt(Point p) const
		{
			for (int i = 0; i < view->GetComponentCount(); i++)
				if (view->GetComponent(i)->GetPosition() == p)
					return dynamic_cast<ui::Checkbox*>(view->GetComponent(i));
			return nullptr;
		}

		// Moves the mouse to the point first, so that the press lands on a component that already
		// knows it is hovered.
		static void ClickAt(Point p, unsigned button = ui::ButtonLeft)
		{
			wm().MouseMoved(p.x, p.y);
			Click(p.x, p.y, button);
		}

		// The key number doubles as the character, so '6' arrives as both.
		static void Key(int key, bool shift = false)
		{
			wm().KeyPressed(key, (uint16_t)key, shift, false, false);
		}

		// Which of the boxes at these corners show checked.
		std::vector<bool> Checked(std::initializer_list<Point> corners) const
		{
			// The answers keep the order of the corners, which lets a test compare them with a
			// plain list.
			std::vector<bool> shown;
			for (Point p : corners)
				shown.push_back(BoxAt(p)->GetChecked());
			return shown;
		}

		ScratchClient client;
		std::unique_ptr<GameModel> model;
		std::unique_ptr<RenderController> controller;
		Renderer* renderer = nullptr;
		RenderView* view = nullptr;
		int exits = 0;
	};

	// Corners of the boxes, by what they stand for.
	const Point kEffects(1, 388), kFire(1, 406), kGlow(33, 388), kBlur(33, 406), kBlob(65, 388), kPoint(65, 406);
	const Point kAltAir(103, 388), kPressure(103, 406), kVelocity(135, 388), kAirHeat(135, 406);
	const Point kWarp(173, 406), kEffect(173, 388), kPersistent(205, 388);
	const Point kHeat(243, 388), kLife(243, 406), kGradient(275, 406), kBasic(275, 388);

	TEST_F(RenderOptionsTest, TheBoxesShowTheRenderersModesWhenOpened)
	{
		// The three checked boxes go with the three modes a new renderer starts with, fire,
		// effects and basic, which the last test here lists.
		EXPECT_EQ(Checked({ kEffects, kFire, kGlow, kBlur, kBlob, kPoint }),
		          (std::vector<bool>{ true, true, false, false, false, true }));
		EXPECT_EQ(Checked({ kAltAir, kPressure, kVelocity, kAirHeat, kWarp, kEffect, kPersistent }),
		          std::vector<bool>(7, false));
		EXPECT_EQ(Checked({ kHeat, kLife, kGradient, kBasic }), std::vector<bool>(4, false));
	}

	TEST_F(RenderOptionsTest, ToggledBoxesChangeTheRendererAndShowWhatItThenHolds)
	{
		// The rows run in order on one renderer, and each expects what the rows above left behind,
		// so they can't be reordered or dropped singly. The lists are compared in order as well:
		// switching glow on puts it at the end, and switching fire off removes the first entry and
		// keeps the rest.
		struct Case
		{
			const char* name;
			Point box;
			Modes render, display;
			unsigned colour;
		} cases[] = {
			{ "glow on", kGlow, { RENDER_FIRE, RENDER_EFFE, RENDER_BASC, RENDER_GLOW }, {}, 0 },
			{ "fire off", kFire, { RENDER_EFFE, RENDER_BASC, RENDER_GLOW }, {}, 0 },
			{ "pressure on", kPressure, { RENDER_EFFE, RENDER_BASC, RENDER_GLOW }, { DISPLAY_AIRP }, 0 },
			// Adding a display mode takes the air mode off the renderer's list, and its box comes off.
			{ "persistent on", kPersistent, { RENDER_EFFE, RENDER_BASC, RENDER_GLOW }, { DISPLAY_PERS }, 0 },
			{ "alt air on", kAltAir, { RENDER_EFFE, RENDER_BASC, RENDER_GLOW }, { DISPLAY_PERS, DISPLAY_AIRC }, 0 },
			{ "heat colour", kHeat, { RENDER_EFFE, RENDER_BASC, RENDER_GLOW }, { DISPLAY_PERS, DISPLAY_AIRC }, COLOUR_HEAT },
			{ "life colour", kLife, { RENDER_EFFE, RENDER_BASC, RENDER_GLOW }, { DISPLAY_PERS, DISPLAY_AIRC }, COLOUR_LIFE },
			{ "life off", kLife, { RENDER_EFFE, RENDER_BASC, RENDER_GLOW }, { DISPLAY_PERS, DISPLAY_AIRC }, COLOUR_DEFAULT },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			// Box corners are relative to the view, so its position is added; 4 pixels further in
			// both ways lies inside the box.
			ClickAt(view->position + c.box + Point(4, 4));
			EXPECT_EQ(renderer->GetRenderModes(), c.render);
			EXPECT_EQ(renderer->GetDisplayModes(), c.display);
			EXPECT_EQ(renderer->GetColourMode(), c.colour);
			// The expected states are worked out from the renderer's combined words, not from the
			// table. A render box needs all bits of its mode, hence the comparison with the word
			// after OR-ing them in, while for a display box any shared bit is enough.
			EXPECT_EQ(Checked({ kFire, kGlow, kPressure, kAltAir, kPersistent }),
			          (std::vector<bool>{ renderer->renderMode == (renderer->renderMode | RENDER_FIRE),
			                              renderer->renderMode == (renderer->renderMode | RENDER_GLOW),
			                              (renderer->displayMode & DISPLAY_AIRP) != 0,
			                              (renderer->displayMode & DISPLAY_AIRC) != 0,
			                              (renderer->displayMode & DISPLAY_PERS) != 0 }));
			// Colour modes exclude one another: choosing life unchecks heat, and a second click on
			// life goes back to the default with all four boxes off.
			EXPECT_EQ(Checked({ kHeat, kLife, kGradient, kBasic }),
			          (std::vector<bool>{ c.colour == COLOUR_HEAT, c.colour == COLOUR_LIFE, false, false }));
		}
		EXPECT_EQ(wm().GetWindow(), view);
		EXPECT_EQ(exits, 0);
	}

	TEST_F(RenderOptionsTest, ABoxWhoseBitsAreCoveredStaysCheckedWhenItsOwnEntryIsMissing)
	{
		// A script can list a combined word; both boxes it covers show checked.
		renderer->SetRenderModes({ RENDER_FIRE | RENDER_GLOW });
		// The list was changed on the renderer directly, so a fresh controller and view are opened
		// to pick it up.
		controller.reset();
		Open();
		EXPECT_EQ(Checked({ kFire, kGlow, kBlur }), (std::vector<bool>{ true, true, false }));
		ClickAt(kFire + Point(4, 4)); // nothing of its own to remove
		// The list holds one combined entry and none equal to RENDER_FIRE, so the click finds
		// nothing to take out. The box must then return to checked, because the fire bits are
		// still in the word.
		EXPECT_EQ(renderer->GetRenderModes(), (Modes{ RENDER_FIRE | RENDER_GLOW }));
		EXPECT_TRUE(BoxAt(kFire)->GetChecked());
	}

	TEST_F(RenderOptionsTest, DigitKeysAndPresetButtonsLoadThePresets)
	{
		// A row uses its key unless that is the number 0; the '0' key is a character with a
		// non-zero code, so it still counts as a key. Shift turns 1 into preset 10 but leaves 2 as
		// preset 2.
		struct Case
		{
			const char* name;
			int key;       // 0: press the button at the point instead
			bool shift;
			Point button;
			int preset;
		} cases[] = {
			{ "6", '6', false, {}, 6 },
			{ "0", '0', false, {}, 0 },
			{ "shift 1", '1', true, {}, 10 },
			{ "shift 2", '2', true, {}, 2 },
			{ "9", '9', false, {}, 9 },
			{ "velocity button", 0, false, { 575, 390 }, 1 },
			{ "life button", 0, false, { 380, 390 }, 10 },
			{ "heat button", 0, false, { 497, 408 }, 6 },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			// A known state is put in before each case, so that the preset loaded by the case
			// before can't pass for this one.
			renderer->SetRenderModes({ RENDER_BLOB });
			renderer->SetDisplayModes({ DISPLAY_WARP });
			renderer->SetColourMode(COLOUR_BASC);
			if (c.key)
				Key(c.key, c.shift);
			else
				ClickAt(c.button + Point(5, 5));
			// The expectation comes from the renderer's own table, so the test checks which preset
			// is chosen and that it is loaded whole, not what the presets contain.
			const RenderPreset& want = renderer->renderModePresets[c.preset];
			EXPECT_EQ(renderer->GetRenderModes(), want.RenderModes);
			EXPECT_EQ(renderer->GetDisplayModes(), want.DisplayModes);
			EXPECT_EQ(renderer->GetColourMode(), want.ColourMode);
			EXPECT_EQ(BoxAt(kHeat)->GetChecked(), want.ColourMode == COLOUR_HEAT);
			// The blob mode set at the top of the loop has to be gone from the box too. None of
			// the rows loads preset 5, the one exempted here.
			EXPECT_FALSE(BoxAt(kBlob)->GetChecked() && c.preset != 5);
		}
		EXPECT_EQ(wm().GetWindow(), view);
	}

	TEST_F(RenderOptionsTest, OtherKeysAndARightClickOnAPresetChangeNothing)
	{
		const Modes before = renderer->GetRenderModes();
		// Return and Escape are among them: neither closes this screen.
		for (int key : { (int)'a', (int)ui::KeyReturn, (int)ui::KeyEscape, (int)ui::KeyF1 })
			Key(key);
		// The same point, (575, 390) plus (5, 5), loads preset 1 with the left button in the test
		// above.
		ClickAt(Point(580, 395), ui::ButtonRight);
		EXPECT_EQ(renderer->GetRenderModes(), before);
		EXPECT_TRUE(renderer->GetDisplayModes().empty());
		EXPECT_EQ(wm().GetWindow(), view);
		EXPECT_EQ(exits, 0);
	}

	TEST_F(RenderOptionsTest, OnlyAPressAboveOrRightOfTheStripCloses)
	{
		// The pairs sit on both sides of each edge: x 612 is still inside and 613 closes, y 384 is
		// still inside and 383 closes. (620, 10) is outside both ways and must still count as one
		// exit.
		struct Case
		{
			Point at;
			bool closes;
		} cases[] = {
			{ { 613, 390 }, true },
			{ { 612, 390 }, false },
			{ { 300, 383 }, true },
			{ { 300, 384 }, false },
			{ { 10, 10 }, true },
			{ { 620, 10 }, true },
			{ { 5, 410 }, false }, // on the fire box
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
			exits = 0;
			ClickAt(c.at);
			EXPECT_EQ(controller->HasExited(), c.closes);
			EXPECT_EQ(exits, c.closes ? 1 : 0);
			EXPECT_EQ(wm().GetWindow() == view, !c.closes);
			// Every case gets a new controller, whether or not the last one closed, because
			// HasExited would otherwise carry over.
			controller.reset();
			Open();
		}
	}

	TEST_F(RenderOptionsTest, TheToolTipGrowsWhileHoveredUpToTheCapAndFadesAfter)
	{
		wm().MouseMoved(kFire.x + 4, kFire.y + 4);
		for (int i = 0; i < 10; i++)
			wm().Tick();
		EXPECT_EQ(view->GetToolTip(), "Fire effect for gasses");
		EXPECT_EQ(view->GetToolTipTime(), 10);
		// 210 hovered ticks in all, well past the cap, where the time has to stand still.
		for (int i = 0; i < 200; i++)
			wm().Tick();
		EXPECT_EQ(view->GetToolTipTime(), RenderView::ToolTipCap - 1);

		// A spot above the strip with no box under it. Moving there doesn't close the screen,
		// since that takes a press.
		wm().MouseMoved(300, 300);
		for (int i = 0; i < 100; i++)
			wm().Tick();
		// At one step a tick, 100 ticks bring 119 down to 19, and the 19 ticks at the end bring it
		// to 0.
		EXPECT_EQ(view->GetToolTipTime(), 19);
		wm().Draw();
		// 5 x 19: the text is drawn faint at (6, 372), nowhere above the field's top rows.
		bool drawn = false;
		// Looks for any lit pixel in the rows between the text's top and the strip, stopping at
		// the first one found.
		for (int y = 372; y < 384 && !drawn; y++)
			for (int x = 6; x < 120 && !drawn; x++)
				drawn = Pixel(x, y) != 0;
		EXPECT_TRUE(drawn);
		for (int i = 0; i < 19; i++)
			wm().Tick();
		EXPECT_EQ(view->GetToolTipTime(), 0);
	}

	TEST_F(RenderOptionsTest, TheDrawingFramesTheStripAndTheField)
	{
		wm().Draw();
		const unsigned grey = pixel::Rgb(200, 200, 200), white = pixel::Rgb(255, 255, 255);
		EXPECT_EQ(Pixel(50, RenderView::StripTop), grey);
		// The dividers right of the four groups of boxes: 98 lies between the columns at 65 and
		// 103, 168 between 135 and 173, 238 between 205 and 243, and 308 after 275.
		for (int x : { 98, 168, 238, 308 })
			EXPECT_EQ(Pixel(x, 420), grey) << x;
		EXPECT_EQ(Pixel(RenderView::Width, 100), white);
		EXPECT_EQ(Pixel(RenderView::Width + 5, 100), 0u); // the game's side column is cleared
	}

	TEST_F(RenderOptionsTest, WithoutARendererEveryBoxIsUncheckedAndNothingChanges)
	{
		controller.reset();
		// Both the renderer and the callback are null here. Open isn't used because it would pass
		// the fixture's renderer.
		controller = std::make_unique<RenderController>(nullptr, nullptr);
		view = controller->GetView();
		wm().PushWindow(view);
		EXPECT_EQ(Checked({ kEffects, kFire, kPoint, kHeat }), std::vector<bool>(4, false));
		ClickAt(kGlow + Point(4, 4));
		Key('6');
		// With no renderer to hold the mode, the clicked box has to fall back to unchecked.
		EXPECT_FALSE(BoxAt(kGlow)->GetChecked());
		wm().Draw();
		// The model's renderer still exists beside this screen and must keep its starting modes.
		EXPECT_EQ(renderer->GetRenderModes(), (Modes{ RENDER_FIRE, RENDER_EFFE, RENDER_BASC }));
	}
}
