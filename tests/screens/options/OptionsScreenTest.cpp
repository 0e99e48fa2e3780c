// The simulation options screen over a real game model, driven through the window manager as
// the frame loop drives it: each control changes the live setting at once, the controls read
// every setting back, and the four ways out close it without undoing anything.
#include <memory>
#include <string>

#include "GameModelSupport.h"
#include "UiTestSupport.h"
#include "../ControllerScreenSupport.h"
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "screens/options/OptionsController.h"
#include "screens/options/OptionsView.h"
#include "simulation/Air.h"
#include "simulation/Gravity.h"
#include "simulation/Simulation.h"
#include "ui/Checkbox.h"
#include "ui/DropDown.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/Label.h"

namespace
{
	using ui::Point;

	// Each test starts from a fresh GameModel and a known window manager. The window manager is
	// reached through Ref() and outlives a test, so SetUp and TearDown both put its scale,
	// fullscreen and fast-quit state back to the same values. Open() must run before view,
	// ChildAt, ClickChild or Box is used, because view is null until then.
	class OptionsScreenTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			wm().SetScale(1);
			wm().SetFullscreen(false);
			wm().SetFastQuit(true);
			// A desktop of exactly twice the game window is the smallest that accepts the large
			// screen.
			wm().SetMaxSize(2 * WINDOWW, 2 * WINDOWH);
			model = std::make_unique<GameModel>(raster.get());
			sim = model->GetSimulation();
		}

		void TearDown() override
		{
			// The controller holds a raw pointer to the model, and the model was built on the base
			// fixture's raster, so they go in this order and before the base tears down.
			controller.reset();
			model.reset();
			wm().SetScale(1);
			wm().SetFullscreen(false);
			wm().SetFastQuit(true);
			uitest::UiTest::TearDown();
		}

		// Makes a new controller and replaces view, so child pointers fetched from an earlier
		// screen must not be reused. exits is not cleared here; a test that opens the screen
		// repeatedly resets it itself when it counts.
		void Open()
		{
			controller = std::make_unique<OptionsController>(model.get(), new CountingCallback(exits));
			view = controller->GetView();
			wm().PushWindow(view);
		}

		// The view's child whose corner is at the window-local point p.
		template <typename T> T* ChildAt(Point p) const
		{
			// Corner and type must both match: a child of another type at p is passed over and the
			// search goes on. The result is null when nothing fits, which most callers assert
			// against.
			for (int i = 0; i < view->GetComponentCount(); i++)
				if (view->GetComponent(i)->GetPosition() == p)
					if (T* child = dynamic_cast<T*>(view->GetComponent(i)))
						return child;
			return nullptr;
		}

		// A press and release inside the child at the window-local corner p.
		void ClickChild(Point p) const
		{
			// Window-local corners become screen coordinates by adding the view's position. The
			// extra 4 pixels each way put the press inside the control instead of on its edge.
			Point at = view->position + p + Point(4, 4);
			wm().MouseMoved(at.x, at.y);
			Click(at.x, at.y);
		}

		// The check boxes share the left edge x = 8, so the top alone picks one.
		ui::Checkbox* Box(int y) const { return ChildAt<ui::Checkbox>(Point(8, y)); }

		// Declared before the model and the controller, so it is destroyed after them.
		ScratchClient client;
		std::unique_ptr<GameModel> model;
		std::unique_ptr<OptionsController> controller;
		Simulation* sim = nullptr;
		OptionsView* view = nullptr;
		int exits = 0;
	};

	TEST_F(OptionsScreenTest, EachBoxSwitchesItsSettingBothWaysAndShowsIt)
	{
		struct Case
		{
			const char* name;
			// Window-local top of the box, used both to find it and to click it.
			int y;
			// The live setting the box stands for, read without the screen.
			bool (*read)(Simulation*);
			const char* pref; // written at once, or null
		} cases[] = {
			{ "heat", 23, [](Simulation* s) { return s->legacyHeat == 0; }, nullptr },
			{ "ambient heat", 53, [](Simulation* s) { return s->aheat_enable != 0; }, nullptr },
			{ "newtonian gravity", 83, [](Simulation* s) { return s->grav->IsEnabled(); }, nullptr },
			{ "water", 113, [](Simulation* s) { return s->waterEqualisation != 0; }, nullptr },
			{ "fullscreen", 230, [](Simulation*) { return ui::WindowManager::Ref().IsFullscreen(); }, "Fullscreen" },
			{ "fast quit", 250, [](Simulation*) { return ui::WindowManager::Ref().GetFastQuit(); }, "FastQuit" },
			{ "avatars", 270, [](Simulation*) { return Client::Ref().GetPrefBool("ShowAvatars", true); }, "ShowAvatars" },
		};
		Open();
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			ui::Checkbox* box = Box(c.y);
			ASSERT_NE(box, nullptr);
			const bool before = c.read(sim);
			EXPECT_EQ(box->GetChecked(), before);
			// Two clicks, to the opposite state and back, so each row leaves its setting as it
			// found it. Heat reads inverted: with legacyHeat at 0 the box is ticked, so the clicks
			// must give false and then true.
			for (bool want : { !before, before })
			{
				ClickChild(Point(8, c.y));
				EXPECT_EQ(c.read(sim), want);
				EXPECT_EQ(box->GetChecked(), want);
				if (c.pref)
				{
					// The default passed in is the opposite of the expected value, so a preference
					// that was never written fails here.
					EXPECT_EQ(Client::Ref().GetPrefBool(c.pref, !want), want);
				}
			}
		}
		// Changing settings must not call the exit callback.
		EXPECT_EQ(exits, 0);
	}

	TEST_F(OptionsScreenTest, ListsSetTheModeChosenFromTheirOpenedList)
	{
		struct Case
		{
			int y;
			int option; // row in the opened list
			const char* shown;
			int (*read)(GameModel*);
		} cases[] = {
			{ 146, 3, "Off", [](GameModel* m) { return m->GetSimulation()->air->airMode; } },
			{ 146, 4, "No Update", [](GameModel* m) { return m->GetSimulation()->air->airMode; } },
			{ 166, 2, "Radial", [](GameModel* m) { return m->GetSimulation()->gravityMode; } },
			{ 186, 1, "Solid", [](GameModel* m) { return m->GetSimulation()->edgeMode * 10 + m->GetEdgeMode(); } },
		};
		// Expected reading for each row of cases, matched by index, so the two arrays must grow
		// together. The edge row packs two values into one number: 11 means the simulation and the
		// game model both hold mode 1, while 10 or 1 would show which of them was missed.
		const int want[] = { 3, 4, 2, 11 };
		Open();
		for (size_t i = 0; i < std::size(cases); i++)
		{
			const Case& c = cases[i];
			SCOPED_TRACE(c.shown);
			ui::DropDown* list = ChildAt<ui::DropDown>(Point(OptionsView::Width - 88, c.y));
			ASSERT_NE(list, nullptr);
			ClickChild(Point(OptionsView::Width - 88, c.y));
			ASSERT_NE(wm().GetWindow(), view); // the list is open over the screen
			// Rows are 16 high from one pixel below the list window's top, 3 above the drop-down.
			Point row = list->GetScreenPos() + Point(10, -3 + 1 + 16 * c.option + 8);
			// For option 3 the vertical offset is -3 + 1 + 48 + 8 = 54, the middle of a row that
			// covers 46 to 61 pixels below the drop-down's top.
			wm().MouseMoved(row.x, row.y);
			Click(row.x, row.y);
			wm().Tick(); // the closed list is deleted
			EXPECT_EQ(wm().GetWindow(), view);
			EXPECT_EQ(c.read(model.get()), want[i]);
			EXPECT_EQ(list->GetOption().first, c.shown);
		}
	}

	TEST_F(OptionsScreenTest, OpeningShowsTheLiveSettingsAndAnUnknownAirModeKeepsTheList)
	{
		sim->legacyHeat = 1;
		sim->waterEqualisation = 1;
		sim->gravityMode = 2;
		sim->air->airMode = 1;
		model->SetEdgeMode(1);
		// The settings are written before the screen exists, so the controls can only show them by
		// reading them on opening.
		Open();
		EXPECT_FALSE(Box(23)->GetChecked());
		EXPECT_TRUE(Box(113)->GetChecked());
		ui::DropDown* air = ChildAt<ui::DropDown>(Point(OptionsView::Width - 88, 146));
		EXPECT_EQ(air->GetOption().first, "Pressure off");
		EXPECT_EQ(ChildAt<ui::DropDown>(Point(OptionsView::Width - 88, 166))->GetOption().first, "Radial");
		EXPECT_EQ(ChildAt<ui::DropDown>(Point(OptionsView::Width - 88, 186))->GetOption().first, "Solid");
		EXPECT_TRUE(Box(270)->GetChecked()); // avatars default to shown

		// A mode no option has (a script can set one) leaves the previous choice shown.
		sim->air->airMode = 9;
		// Writing airMode directly tells the screen nothing, so another box is clicked to make it
		// handle a change while the mode is 9.
		ClickChild(Point(8, 113));
		EXPECT_EQ(air->GetOption().first, "Pressure off");
	}

	TEST_F(OptionsScreenTest, LargeScreenNeedsADesktopTwiceTheScreen)
	{
		struct Case
		{
			int desktopWidth, desktopHeight;
			bool allowed;
		} cases[] = {
			{ 2 * WINDOWW, 2 * WINDOWH, true },
			{ 1920, 1080, true },
			{ 2 * WINDOWW - 1, 2 * WINDOWH, false },
			{ 2 * WINDOWW, 2 * WINDOWH - 1, false },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::to_string(c.desktopWidth) + "x" + std::to_string(c.desktopHeight));
			// Set before opening. Both sides must reach twice the game window; one pixel short in
			// either is enough to refuse.
			wm().SetMaxSize(c.desktopWidth, c.desktopHeight);
			Open();
			ClickChild(Point(8, 210));
			EXPECT_EQ(wm().GetScale(), c.allowed ? 2 : 1);
			// The default 0 matches neither outcome, so the preference has to exist: 2 when
			// allowed, 1 when refused.
			EXPECT_EQ(Client::Ref().GetPrefInteger("Scale", 0), c.allowed ? 2 : 1);
			// After a refusal the box must be unticked again, in step with the unchanged scale.
			EXPECT_EQ(Box(210)->GetChecked(), c.allowed);
			if (c.allowed)
			{
				EXPECT_EQ(wm().GetWindow(), view);
				ClickChild(Point(8, 210)); // and back off
				EXPECT_EQ(wm().GetScale(), 1);
				EXPECT_EQ(Client::Ref().GetPrefInteger("Scale", 0), 1);
			}
			else
			{
				auto* error = dynamic_cast<ErrorMessage*>(wm().GetWindow());
				ASSERT_NE(error, nullptr);
				// The cast relies on the title label being the message's first component.
				EXPECT_EQ(static_cast<ui::Label*>(error->GetComponent(0))->GetText(), "Screen resolution error");
				wm().KeyPressed(ui::KeyReturn, 0, false, false, false);
				wm().Tick();
				EXPECT_EQ(wm().GetWindow(), view);
			}
			// Assigning in Open() would build the next controller before destroying this one, so
			// it is released first.
			controller.reset();
			wm().SetScale(1);
		}
	}

	TEST_F(OptionsScreenTest, EveryWayOutClosesOnceAndKeepsTheChanges)
	{
		struct Case
		{
			const char* name;
			// These lambdas capture nothing, so they get the view as an argument or use the global
			// window manager.
			void (*leave)(OptionsView*);
		} cases[] = {
			{ "OK", [](OptionsView* v) { Click(v->position.x + 150, v->position.y + OptionsView::Height - 8); } },
			{ "Return", [](OptionsView*) { ui::WindowManager::Ref().KeyPressed(ui::KeyReturn, 0, false, false, false); } },
			{ "Escape", [](OptionsView*) { ui::WindowManager::Ref().KeyPressed(ui::KeyEscape, 0, false, false, false); } },
			{ "press outside", [](OptionsView*) { Click(2, 2); } },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			exits = 0;
			// Starting from off, the click below must turn ambient heat on, and finding 1 after
			// leaving shows that no way out reverts it.
			sim->aheat_enable = 0;
			Open();
			ClickChild(Point(8, 53));
			c.leave(view);
			EXPECT_EQ(exits, 1);
			EXPECT_TRUE(controller->HasExited());
			// The options view was the only window pushed, so none remains.
			EXPECT_EQ(wm().GetWindow(), nullptr);
			EXPECT_EQ(sim->aheat_enable, 1);
			controller.reset();
		}
	}

	TEST_F(OptionsScreenTest, TheGameModelKeepsThePhysicsChoicesForTheNextRun)
	{
		Open();
		ClickChild(Point(8, 53)); // ambient heat on
		ClickChild(Point(8, 83)); // Newtonian gravity on
		controller.reset();
		model.reset(); // writes its preferences
		Client& next = client.Restart();
		// Read through the restarted client, so the values must have outlived the first one.
		EXPECT_EQ(next.GetPrefInteger("Simulation.AmbientHeat", 0), 1);
		EXPECT_EQ(next.GetPrefInteger("Simulation.NewtonianGravity", 0), 1);
		model = std::make_unique<GameModel>(raster.get());
		EXPECT_TRUE(model->GetSimulation()->grav->IsEnabled());
	}

	// Every text stays inside the frame: the large-screen note, too long for its row, is shown
	// cut with "..." and still holds its whole text; the other notes are shown whole.
	TEST_F(OptionsScreenTest, NoTextIsDrawnPastTheFrame)
	{
		Open();
		int cut = 0;
		for (int i = 0; i < view->GetComponentCount(); i++)
		{
			auto* label = dynamic_cast<ui::Label*>(view->GetComponent(i));
			if (!label)
				continue;
			SCOPED_TRACE(label->GetText());
			const std::string& shown = label->GetDisplayText().empty() ? label->GetText() : label->GetDisplayText();
			// The right end of the text is the label's x plus its left margin plus the text width.
			// It must stay below Width - 1, which keeps the last column free for the frame.
			EXPECT_LT(label->GetPosition().x + label->Style().marginLeft + Graphics::TextWidth(shown), OptionsView::Width - 1);
			if (!label->GetDisplayText().empty())
			{
				cut++;
				EXPECT_EQ(label->GetText(), "\bg- Double window size for smaller screens");
				EXPECT_EQ(shown.substr(shown.size() - 3), "...");
			}
		}
		EXPECT_EQ(cut, 1);

		// Clearing to black first means a nonzero pixel beside the view can only come from this
		// drawing.
		raster->FillRect(0, 0, WINDOWW, WINDOWH, 0, 0, 0, 255);
		wm().Draw();
		int lit = 0;
		// Scans a strip 20 pixels wide along the view's right side, over its full height, to catch
		// overflow in what is really drawn as well as in the computed widths.
		for (int y = view->position.y; y < view->position.y + OptionsView::Height; y++)
			for (int x = view->position.x + OptionsView::Width; x < view->position.x + OptionsView::Width + 20; x++)
				lit += Pixel(x, y) != 0;
		EXPECT_EQ(lit, 0);
	}
}
