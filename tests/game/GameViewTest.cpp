// The game view's structure: a controller with the plain command interface over an in-memory
// raster, its view on the window manager. Layout of the bottom bar, the right-hand column, the
// tool strip and its scrolling, presets, notifications, the save and login buttons, tips and
// the tick, and the prompts.
//
// Everything goes through the window manager's entry points, as the frame loop sends it.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../ui/UiTestSupport.h"
#include "GameModelSupport.h"
#include "GameViewTestAccess.h"
#include "game/GameController.h"
#include "game/GameView.h"
#include "game/Menu.h"
#include "game/Notification.h"
#include "game/QuickOption.h"
#include "game/Tool.h"
#include "graphics/PixelOps.h"
#include "renderer/Renderer.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "game/CommandInterface.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Input.h"

using ui::Point;
using Access = GameViewTestAccess;

namespace
{
	constexpr int SensorsMenu = 3; // four tools: easy to fill to a chosen count

	unsigned Rgb(int r, int g, int b)
	{
		return pixel::Rgb(r, g, b);
	}

	class CountingNotification : public Notification
	{
	public:
		CountingNotification(const std::string& message, int& actions) : Notification(message), actions(actions) {}
		void Action() override { actions++; }

	private:
		int& actions;
	};

	class RecordingSplitAction : public SplitButtonAction
	{
	public:
		explicit RecordingSplitAction(std::vector<std::string>& log) : log(log) {}
		void ActionCallbackLeft(SplitButton*) override { log.push_back("left"); }
		void ActionCallbackRight(SplitButton*) override { log.push_back("right"); }

	private:
		std::vector<std::string>& log;
	};

	// Keeps the last tool tip a split button asks for.
	class TipWindow : public ui::Window
	{
	public:
		TipWindow() : ui::Window(Point(0, 0), Point(200, 100)) {}
		void ShowToolTip(ui::Component*, Point, const std::string& text) override { tip = text; }
		std::string tip;
	};

	class GameViewTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			OpenScreen();
		}

		void TearDown() override
		{
			CloseScreen();
			uitest::UiTest::TearDown();
		}

		void OpenScreen()
		{
			SeedRand(1);
			controller = std::make_unique<GameController>(raster.get(), [this](GameController* c, GameModel* m) {
				commands = std::make_unique<CommandInterface>(c, m);
				return commands.get();
			});
			view = controller->GetView();
			model = controller->GetModel();
			sim = model->GetSimulation();
			wm().PushWindow(view);
		}

		void CloseScreen()
		{
			// The controller takes its view off the stack; the interface is the test's.
			controller.reset();
			commands.reset();
			wm().Tick(); // deletions still pending
		}

		// A fresh screen, for cases that must not see each other's state.
		void Restart()
		{
			CloseScreen();
			OpenScreen();
		}

		// The view's child whose corner is at p.
		ui::Button* ButtonAt(Point p) const
		{
			for (int i = 0; i < view->GetComponentCount(); i++)
				if (view->GetComponent(i)->GetPosition() == p)
					return dynamic_cast<ui::Button*>(view->GetComponent(i));
			return nullptr;
		}

		static Point Centre(const ui::Component* c)
		{
			return c->GetPosition() + Point(c->GetSize().x / 2, c->GetSize().y / 2);
		}

		static void MoveTo(Point p) { wm().MouseMoved(p.x, p.y); }

		static void ClickAt(Point p, unsigned button = ui::ButtonLeft)
		{
			MoveTo(p);
			wm().MouseButtonDown(p.x, p.y, button);
			wm().MouseButtonUp(p.x, p.y, button);
		}

		void Draw()
		{
			raster->Clear();
			wm().Draw();
		}

		// The sensors section holding exactly count plain tools, shown in the strip. The
		// section's own elements leave the menus through their records, as a script would.
		void ShowToolCount(int count)
		{
			for (int t = 0; t < PT_NUM; t++)
				if (sim->elements[t].MenuSection == SensorsMenu)
					sim->elements[t].MenuVisible = 0;
			model->BuildMenus();
			Menu* menu = model->GetMenuList()[SensorsMenu];
			for (int i = 0; i < count; i++)
				menu->AddTool(std::make_unique<Tool>(0, "T" + std::to_string(i), "test tool", 10, 20, 30,
				                                     "TEST_TOOL_" + std::to_string(i)));
			controller->SetActiveMenu(SensorsMenu);
			ASSERT_EQ((int)view->GetToolButtons().size(), count);
		}

		ScratchClient client; // before the controller: the model reads and writes preferences
		std::unique_ptr<CommandInterface> commands;
		std::unique_ptr<GameController> controller;
		GameView* view = nullptr;
		GameModel* model = nullptr;
		Simulation* sim = nullptr;
	};
}

// {==== Layout ====

TEST_F(GameViewTest, BottomBarButtonsComeFirstInTheirPlaces)
{
	struct Expected
	{
		Point position, size;
		const char* text;
		const char* tip;
		int icon;
	} expected[] = {
		{ { 0, 405 }, { 612, 2 }, "", "", 0 },
		{ { 1, 408 }, { 17, 15 }, "", "Find & open a simulation", 1 },
		{ { 19, 408 }, { 17, 15 }, "", "Reload the simulation", 2 },
		{ { 37, 408 }, { 150, 15 }, "[untitled simulation]", "Save game as current name", 3 },
		{ { 188, 408 }, { 15, 15 }, "", "Like this save", 4 },
		{ { 202, 408 }, { 15, 15 }, "", "Dislike this save", 5 },
		{ { 218, 408 }, { 251, 15 }, "[no tags set]", "Add simulation tags", 6 },
		{ { 470, 408 }, { 17, 15 }, "", "Erase everything", 7 },
		{ { 488, 408 }, { 92, 15 }, "[sign in]", "Sign into simulation server", 8 },
		{ { 581, 408 }, { 15, 15 }, "", "Simulation options", 10 },
		{ { 597, 408 }, { 15, 15 }, "", "Renderer options", 9 },
		{ { 613, 408 }, { 15, 15 }, "", "Pause/Resume the simulation", 11 },
		{ { 613, 392 }, { 15, 15 }, "\xE5", "Search for elements", 0 },
	};
	for (int i = 0; i < (int)std::size(expected); i++)
	{
		SCOPED_TRACE(i);
		auto* button = dynamic_cast<ui::Button*>(view->GetComponent(i));
		ASSERT_NE(button, nullptr);
		EXPECT_EQ(button->GetPosition(), expected[i].position);
		EXPECT_EQ(button->GetSize(), expected[i].size);
		EXPECT_EQ(button->GetText(), expected[i].text);
		EXPECT_EQ(button->GetToolTip(), expected[i].tip);
		EXPECT_EQ(button->Style().icon, expected[i].icon);
	}
	EXPECT_EQ(view->GetScrollBar(), view->GetComponent(0));
	EXPECT_EQ(view->GetScrollBar()->Style().border.hover, ui::Colour(200, 200, 200));
	EXPECT_EQ(view->GetSaveButton(), view->GetComponent(3));
	EXPECT_EQ(view->GetLoginButton(), view->GetComponent(8));
	EXPECT_EQ(view->GetPauseButton(), view->GetComponent(11));

	// Styles that differ from the default margins (1, 4, 1, 4) and centring.
	struct Margins
	{
		int child, top, right, bottom, left, align;
	} margins[] = {
		{ 2, 1, 4, 1, 6, ui::AlignCentre },
		{ 3, 1, 4, 1, 4, ui::AlignLeft },
		{ 4, 3, 4, 1, 6, ui::AlignCentre },
		{ 5, 1, 4, 3, 6, ui::AlignCentre },
		{ 6, 1, 4, 1, 4, ui::AlignLeft },
		{ 7, 1, 4, 1, 6, ui::AlignCentre },
		{ 8, 1, 4, 1, 4, ui::AlignLeft },
		{ 12, 0, 2, 3, 2, ui::AlignCentre },
	};
	for (const Margins& m : margins)
	{
		SCOPED_TRACE(m.child);
		const ui::ComponentStyle& style = view->GetComponent(m.child)->Style();
		EXPECT_EQ(style.marginTop, m.top);
		EXPECT_EQ(style.marginRight, m.right);
		EXPECT_EQ(style.marginBottom, m.bottom);
		EXPECT_EQ(style.marginLeft, m.left);
		EXPECT_EQ(style.horizontalAlign, m.align);
	}
	EXPECT_TRUE(view->GetPauseButton()->GetTogglable());
	EXPECT_FALSE(ButtonAt(Point(1, 408))->GetTogglable());
	EXPECT_EQ(view->GetSaveButton()->GetSplit(), 19);
	EXPECT_EQ(view->GetSaveButton()->GetRightToolTip(), "Save game as new name");
	EXPECT_EQ(view->GetLoginButton()->GetSplit(), 19);

	// The picker waits outside the window for the colour selector.
	ui::Button* picker = view->GetColourPickerButton();
	EXPECT_EQ(picker->GetPosition(), Point(298, 385));
	EXPECT_EQ(picker->GetSize(), Point(16, 16));
	EXPECT_EQ(picker->GetToolTip(), "Pick Colour");
	EXPECT_EQ(picker->GetParentWindow(), nullptr);
}

TEST_F(GameViewTest, RightHandColumnHasQuickOptionsOnTopAndMenusFromTheBottomUp)
{
	const std::vector<QuickOption*> options = model->GetQuickOptions();
	const std::vector<ui::Button*>& optionButtons = view->GetQuickOptionButtons();
	ASSERT_EQ(optionButtons.size(), options.size());
	ASSERT_EQ(optionButtons.size(), 6u);
	for (size_t k = 0; k < options.size(); k++)
	{
		SCOPED_TRACE(k);
		EXPECT_EQ(optionButtons[k]->GetPosition(), Point(613, 1 + 16 * (int)k));
		EXPECT_EQ(optionButtons[k]->GetSize(), Point(15, 15));
		EXPECT_EQ(optionButtons[k]->GetText(), options[k]->GetIcon());
		EXPECT_EQ(optionButtons[k]->GetToolTip(), options[k]->GetDescription());
		EXPECT_TRUE(optionButtons[k]->GetTogglable());
	}

	const std::vector<Menu*> menus = model->GetMenuList();
	const std::vector<ui::Button*>& menuButtons = view->GetMenuButtons();
	ASSERT_EQ(menuButtons.size(), menus.size());
	const int last = (int)menus.size() - 1;
	for (int i = 0; i <= last; i++)
	{
		SCOPED_TRACE(i);
		ui::Button* button = menuButtons[i];
		EXPECT_EQ(button->GetPosition(), Point(613, 376 - 16 * (last - i)));
		EXPECT_EQ(button->GetSize(), Point(15, 15));
		EXPECT_EQ(button->GetText(), std::string(1, menus[i]->GetIcon()));
		EXPECT_EQ(button->GetToolTip(), menus[i]->GetDescription());
		EXPECT_EQ(button->Style().marginTop, 0);
		EXPECT_EQ(button->Style().marginBottom, 3);
		EXPECT_EQ(button->GetToggleState(), i == model->GetActiveMenu());
		EXPECT_EQ(button->GetParentWindow(), view);
	}
	EXPECT_EQ(menuButtons[last]->GetPosition().y, 376) << "the last section sits lowest";
}

TEST_F(GameViewTest, DrawnButtonsShowTheirState)
{
	// The pause button's outline: normal grey, active when the model pauses.
	Draw();
	EXPECT_EQ(Pixel(613, 408), Rgb(200, 200, 200));
	model->SetPaused(true);
	Draw();
	EXPECT_EQ(Pixel(613, 408), Rgb(235, 235, 235));

	// The left button's tool is outlined red, the right one's blue, others black.
	const std::vector<ToolButton*>& tools = view->GetToolButtons();
	ASSERT_GE(tools.size(), 3u);
	controller->SetActiveTool(0, model->GetToolList()[1]);
	controller->SetActiveTool(1, model->GetToolList()[2]);
	Draw();
	EXPECT_EQ(Pixel(573 - 31, 385), Rgb(255, 0, 0));
	EXPECT_EQ(Pixel(573 - 62, 385 + 17), Rgb(0, 0, 255));
	EXPECT_EQ(Pixel(573, 385), Rgb(0, 0, 0));
}

// }====

// {==== Tool strip ====

TEST_F(GameViewTest, ToolStripButtonsStandRightToLeftWithTheirSelections)
{
	const std::vector<Tool*> list = model->GetToolList();
	const std::vector<ToolButton*>& buttons = view->GetToolButtons();
	ASSERT_EQ(buttons.size(), list.size());
	ASSERT_GE(list.size(), 4u);
	for (size_t k = 0; k < list.size(); k++)
	{
		SCOPED_TRACE(list[k]->GetIdentifier());
		EXPECT_EQ(buttons[k]->GetPosition(), Point(573 - 31 * (int)k, 385));
		EXPECT_EQ(buttons[k]->GetSize(), Point(30, 18));
		EXPECT_EQ(buttons[k]->GetToolTip(), list[k]->GetDescription());
		EXPECT_EQ(buttons[k]->Style().background.normal,
		          ui::Colour(list[k]->colRed, list[k]->colGreen, list[k]->colBlue, 255));
		const bool icon = list[k]->iconGenerator != nullptr;
		EXPECT_EQ(buttons[k]->Style().GetTexture() != nullptr, icon);
		EXPECT_EQ(buttons[k]->GetText(), icon ? "" : list[k]->GetName());
		EXPECT_TRUE(buttons[k]->IsVisible());
	}

	// Each button shows the first selection that holds its tool.
	struct Case
	{
		int selection, tool;
		std::vector<int> states; // of buttons 0-3
	} cases[] = {
		{ 0, 0, { 0, -1, -1, -1 } },
		{ 1, 1, { 0, 1, -1, -1 } },
		{ 3, 2, { 0, 1, 3, -1 } },
		{ 2, 3, { 0, 1, 3, 2 } },
		{ 1, 0, { 0, -1, 3, 2 } }, // the left selection wins the shared tool
	};
	const ui::Colour borders[] = { { 255, 0, 0 }, { 0, 0, 255 }, { 0, 255, 0 }, { 0, 255, 255 } };
	for (const Case& c : cases)
	{
		model->SetActiveTool(c.selection, list[c.tool]);
		for (int k = 0; k < 4; k++)
		{
			SCOPED_TRACE(k);
			const int state = c.states[k];
			EXPECT_EQ(buttons[k]->GetSelectionState(), state);
			EXPECT_EQ(buttons[k]->Style().border.normal, state < 0 ? ui::Colour(0, 0, 0) : borders[state]);
		}
	}
}

TEST_F(GameViewTest, ToolStripScrollsOnlyWhenItOverflows)
{
	struct Case
	{
		int tools, x;
		int barX, barWidth, offset;
	} cases[] = {
		{ 0, 300, 1, 611, 0 },   // nothing to show: the full-width line
		{ 19, 15, 1, 601, 0 },   // 19 x 31 = 589 fits
		{ 19, 612, 1, 601, 0 },
		{ 25, 612, 156, 456, 0 }, // the start of the strip
		{ 25, 700, 156, 456, 0 }, // the column counts as the right edge
		{ 25, 300, 76, 456, -91 },
		{ 25, 15, 3, 456, -175 },
		{ 25, 2, 3, 456, -175 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.tools) + " tools at x " + std::to_string(c.x));
		ShowToolCount(c.tools);
		Access::ScrollToolStrip(*view, c.x, 200);
		EXPECT_EQ(view->GetScrollBar()->GetPosition(), Point(c.barX, 405));
		EXPECT_EQ(view->GetScrollBar()->GetSize(), Point(c.barWidth, 2));
		EXPECT_EQ(view->GetToolStripOffset(), c.offset);
		const std::vector<ToolButton*>& buttons = view->GetToolButtons();
		for (int k = 0; k < c.tools; k++)
		{
			const int x = 573 - 31 * k - c.offset;
			EXPECT_EQ(buttons[k]->GetPosition().x, x) << k;
			EXPECT_EQ(buttons[k]->IsVisible(), x >= 1 && x + 30 <= 610) << k;
		}
	}

	// The pointer's moves drive it.
	ShowToolCount(25);
	MoveTo(Point(15, 200));
	EXPECT_EQ(view->GetToolStripOffset(), -175);
	MoveTo(Point(612, 200));
	EXPECT_EQ(view->GetToolStripOffset(), 0);

	// A rebuild starts at the beginning again, with the buttons past the ends hidden.
	ShowToolCount(25);
	Access::ScrollToolStrip(*view, 15, 200);
	controller->SetActiveMenu(SensorsMenu);
	EXPECT_EQ(view->GetToolStripOffset(), 0);
	EXPECT_TRUE(view->GetToolButtons()[0]->IsVisible());
	EXPECT_FALSE(view->GetToolButtons()[24]->IsVisible());
}

TEST_F(GameViewTest, ScrollingHandsTheHoverToTheButtonNowUnderThePointer)
{
	ShowToolCount(25);
	// x 590 shifts the strip 6 pixels right: the first button spans 579-608.
	Access::ScrollToolStrip(*view, 590, 394);
	const std::vector<ToolButton*>& buttons = view->GetToolButtons();
	EXPECT_EQ(buttons[0]->GetPosition().x, 579);
	EXPECT_TRUE(buttons[0]->IsHovered());
	for (int k = 1; k < 25; k++)
		EXPECT_FALSE(buttons[k]->IsHovered()) << k;

	// Above the strip nothing changes hands.
	Access::ScrollToolStrip(*view, 560, 300);
	EXPECT_TRUE(buttons[0]->IsHovered());
	Access::ScrollToolStrip(*view, 560, 394);
	EXPECT_FALSE(buttons[0]->IsHovered());
	EXPECT_TRUE(buttons[1]->IsHovered());
}

TEST_F(GameViewTest, MenusRebuiltAtAnyTimeAndNullToolsAreHarmless)
{
	for (int round = 0; round < 3; round++)
	{
		model->BuildMenus();
		ASSERT_EQ(view->GetMenuButtons().size(), model->GetMenuList().size());
		ASSERT_EQ(view->GetToolButtons().size(), model->GetToolList().size());
	}
	// The window holds exactly the current buttons: 13 of the bar, 6 options, 15 menus, the strip.
	EXPECT_EQ(view->GetComponentCount(), 13 + 6 + 15 + (int)view->GetToolButtons().size());

	for (int s = 0; s < 4; s++)
		model->SetActiveTool(s, nullptr);
	for (ToolButton* button : view->GetToolButtons())
		EXPECT_EQ(button->GetSelectionState(), -1);
	model->BuildMenus();
	controller->SetActiveMenu(GameModel::MenuTools);
	wm().Tick();
	Draw();

	// A click on a rebuilt button still reaches a live tool.
	ToolButton* first = view->GetToolButtons()[0];
	ClickAt(Centre(first));
	EXPECT_EQ(model->GetActiveTool(0), model->GetToolList()[0]);
	EXPECT_EQ(view->GetToolButtons()[0]->GetSelectionState(), 0);
}

TEST_F(GameViewTest, LastToolAndLeftToolSetTheBrushFlags)
{
	struct Case
	{
		const char* identifier;
		bool wall, worldTool, wind;
	} cases[] = {
		{ "DEFAULT_WL_1", true, false, false },
		{ "DEFAULT_TOOL_HEAT", false, true, false },
		{ "DEFAULT_UI_WIND", false, false, true },
		{ "DEFAULT_PT_DUST", false, false, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.identifier);
		Tool* tool = model->GetToolFromIdentifier(c.identifier);
		ASSERT_NE(tool, nullptr);
		// The wind flag is read off the strip, so the tool's own section is shown.
		for (int menu = 0; menu < GameModel::MenuCount; menu++)
			for (Tool* listed : model->GetMenuList()[menu]->GetToolList())
				if (listed == tool)
					controller->SetActiveMenu(menu);
		controller->SetActiveTool(0, tool);
		EXPECT_EQ(Access::WallBrush(*view), c.wall);
		EXPECT_EQ(Access::ToolBrush(*view), c.worldTool);
		EXPECT_EQ(Access::WindTool(*view), c.wind);
	}
	model->SetLastTool(nullptr);
	EXPECT_FALSE(Access::WallBrush(*view));
	EXPECT_FALSE(Access::ToolBrush(*view));
}

// }====

// {==== Menus and quick options ====

TEST_F(GameViewTest, HoverSelectsASectionButDecorationNeedsAClick)
{
	const std::vector<ui::Button*>& menus = view->GetMenuButtons();
	const Point away(300, 200);
	MoveTo(away);
	MoveTo(Centre(menus[5]));
	EXPECT_EQ(model->GetActiveMenu(), 5);
	EXPECT_TRUE(menus[5]->GetToggleState());
	EXPECT_FALSE(menus[8]->GetToggleState());
	EXPECT_EQ(Access::LastMenu(*view), 5);

	// Dragging across the column with a button held picks nothing.
	MoveTo(away);
	wm().SetHeldButtons(1);
	MoveTo(Centre(menus[3]));
	wm().SetHeldButtons(0);
	EXPECT_EQ(model->GetActiveMenu(), 5);

	MoveTo(away);
	MoveTo(Centre(menus[GameModel::MenuDecoration]));
	EXPECT_EQ(model->GetActiveMenu(), 5) << "the decoration section only opens on a click";
	ClickAt(Centre(menus[GameModel::MenuDecoration]));
	EXPECT_EQ(model->GetActiveMenu(), GameModel::MenuDecoration);
	EXPECT_TRUE(menus[GameModel::MenuDecoration]->GetToggleState());
	EXPECT_EQ(Access::LastMenu(*view), 5) << "the decoration section is never the last menu";
}

TEST_F(GameViewTest, QuickOptionButtonsFollowTheirOptions)
{
	Renderer* renderer = model->GetRenderer();
	ui::Button* gravity = view->GetQuickOptionButtons()[1];
	ASSERT_EQ(gravity->GetText(), "G");
	const bool before = renderer->gravityFieldEnabled;
	EXPECT_EQ(gravity->GetToggleState(), before);

	ClickAt(Centre(gravity));
	EXPECT_EQ(renderer->gravityFieldEnabled, !before);
	EXPECT_EQ(gravity->GetToggleState(), !before);
	EXPECT_EQ(view->GetInfoTip(), !before ? "Gravity Grid: On" : "Gravity Grid: Off");
	ClickAt(Centre(gravity));
	EXPECT_EQ(gravity->GetToggleState(), before);

	// Ctrl+G's path: the controller switches, the model refreshes the options.
	controller->ToggleGravityGrid();
	EXPECT_EQ(renderer->gravityFieldEnabled, !before);
	EXPECT_EQ(gravity->GetToggleState(), !before);
	controller->ToggleGravityGrid();
	EXPECT_EQ(gravity->GetToggleState(), before);

	// The console option never stays pressed.
	ui::Button* console = view->GetQuickOptionButtons()[5];
	ASSERT_EQ(console->GetText(), "C");
	ClickAt(Centre(console));
	EXPECT_FALSE(console->GetToggleState());
}

TEST_F(GameViewTest, QuickOptionsMadeAgainGetFreshButtonsAndListeners)
{
	for (int round = 0; round < 3; round++)
		model->BuildQuickOptionMenu(nullptr);
	wm().Tick(); // the replaced buttons go
	ASSERT_EQ(view->GetQuickOptionButtons().size(), 6u);
	EXPECT_EQ(view->GetComponentCount(), 13 + 6 + 15 + (int)view->GetToolButtons().size());

	ui::Button* decorations = view->GetQuickOptionButtons()[2];
	ASSERT_EQ(decorations->GetText(), "D");
	model->SetDecoration(!model->GetDecoration());
	EXPECT_EQ(decorations->GetToggleState(), model->GetDecoration());
	ClickAt(Centre(decorations));
	EXPECT_EQ(decorations->GetToggleState(), model->GetDecoration());
}

// }====

// {==== Bottom bar ====

TEST_F(GameViewTest, SaveButtonsFollowTheSaveAndTheUser)
{
	enum Kind { None = 0, Online = 1, Local = 2 }; // the view's save kinds
	const ui::Colour black(0, 0, 0), grey(100, 100, 100), normalBorder(200, 200, 200);
	struct Case
	{
		const char* name;
		Kind kind;
		int userId;        // signed in as "me" when not 0
		int saveId, vote;
		const char* author;
		std::vector<std::string> tags;
		// what the bar shows
		std::string text;
		bool split, reload, votes;
		ui::Colour upDisabled, downDisabled, voteBorder;
		bool tagsEnabled;
		std::string tagText;
		bool saveEnabled;
	} cases[] = {
		{ "nothing, signed out", None, 0, 0, 0, "", {}, "[untitled simulation]", false, false, false, black, black,
		  grey, false, "[no tags set]", false },
		{ "nothing, signed in", None, 7, 0, 0, "", {}, "[untitled simulation]", false, false, false, black, black,
		  grey, false, "[no tags set]", true },
		{ "local file", Local, 7, 0, 0, "", {}, "file.vts", false, true, false, black, black, grey, false,
		  "[no tags set]", true },
		{ "own online save", Online, 7, 10, 0, "me", { "a", "b" }, "title", true, true, true, black, black,
		  normalBorder, true, "a b", true },
		{ "liked", Online, 7, 10, 1, "them", {}, "title", false, true, false, { 0, 108, 10 }, black, normalBorder,
		  true, "[no tags set]", true },
		{ "disliked", Online, 7, 10, -1, "them", {}, "title", false, true, false, black, { 108, 0, 10 },
		  normalBorder, true, "[no tags set]", true },
		{ "online, signed out", Online, 0, 10, 0, "them", { "x" }, "title", false, true, false, black, black, grey,
		  true, "x", false },
		{ "unsaved id", Online, 7, 0, 0, "them", {}, "title", false, true, false, black, black, normalBorder, false,
		  "[no tags set]", true },
	};
	ui::Button* reload = ButtonAt(Point(19, 408));
	ui::Button* up = ButtonAt(Point(188, 408));
	ui::Button* down = ButtonAt(Point(202, 408));
	ui::Button* tags = ButtonAt(Point(218, 408));
	SplitButton* save = view->GetSaveButton();
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		model->SetSave(nullptr);
		model->SetUser(User(c.userId, c.userId ? "me" : ""));
		if (c.kind == Local)
		{
			SaveFile file("file.vts");
			model->SetSaveFile(&file);
		}
		else if (c.kind == Online)
		{
			SaveInfo info(c.saveId, 0, 0, 0, c.vote, c.author, "title", "", true, c.tags);
			model->SetSave(&info);
		}
		EXPECT_EQ(save->GetText(), c.text);
		EXPECT_EQ(save->GetShowSplit(), c.split);
		EXPECT_EQ(save->enabled, c.saveEnabled);
		EXPECT_EQ(reload->enabled, c.reload);
		EXPECT_EQ(up->enabled, c.votes);
		EXPECT_EQ(down->enabled, c.votes);
		EXPECT_EQ(up->Style().background.disabled, c.upDisabled);
		EXPECT_EQ(down->Style().background.disabled, c.downDisabled);
		EXPECT_EQ(up->Style().border.disabled, c.voteBorder);
		EXPECT_EQ(down->Style().border.disabled, c.voteBorder);
		EXPECT_EQ(tags->enabled, c.tagsEnabled);
		EXPECT_EQ(tags->GetText(), c.tagText);
		EXPECT_EQ(Access::SaveKind(*view), (int)c.kind);
	}
}

TEST_F(GameViewTest, LoginButtonShowsTheUserAndItsSplit)
{
	SplitButton* login = view->GetLoginButton();
	const Point left(488 + 5, 415), right(488 + 50, 415);
	EXPECT_FALSE(login->GetShowSplit());
	EXPECT_EQ(login->GetRightToolTip(), "Sign in to simulation server");
	Draw();
	EXPECT_NE(Pixel(507, 409), Rgb(180, 180, 180));
	// Signed out, the whole button asks to sign in.
	wm().SetMousePosition(left);
	wm().Tick();
	EXPECT_EQ(view->GetButtonTip(), "Sign in to simulation server");

	model->SetUser(User(42, "someone"));
	EXPECT_EQ(login->GetText(), "someone");
	EXPECT_TRUE(login->GetShowSplit());
	EXPECT_EQ(login->GetRightToolTip(), "Edit profile");
	Draw();
	for (int y = 409; y <= 421; y++)
		EXPECT_EQ(Pixel(507, y), Rgb(180, 180, 180)) << y;
	EXPECT_NE(Pixel(507, 408), Rgb(180, 180, 180));
	EXPECT_NE(Pixel(507, 422), Rgb(180, 180, 180));
	wm().SetMousePosition(left);
	wm().Tick();
	EXPECT_EQ(view->GetButtonTip(), "Sign into simulation server");
	wm().SetMousePosition(right);
	wm().Tick();
	EXPECT_EQ(view->GetButtonTip(), "Edit profile");

	model->SetUser(User(0, ""));
	EXPECT_EQ(login->GetText(), "[sign in]");
	EXPECT_FALSE(login->GetShowSplit());
	EXPECT_FALSE(view->GetSaveButton()->enabled);
}

TEST_F(GameViewTest, PauseButtonMirrorsTheModel)
{
	ui::Button* pause = view->GetPauseButton();
	for (bool paused : { true, false, true })
	{
		model->SetPaused(paused);
		EXPECT_EQ(pause->GetToggleState(), paused);
	}
	ClickAt(Centre(pause));
	EXPECT_FALSE(model->GetPaused());
	EXPECT_FALSE(pause->GetToggleState());
	ClickAt(Centre(pause));
	EXPECT_TRUE(model->GetPaused());
}

TEST_F(GameViewTest, EraseButtonEmptiesTheWorld)
{
	sim->CreateBox(10, 10, 20, 20, PT_DUST);
	auto count = [this] {
		int n = 0;
		for (int y = 0; y < YRES; y++)
			for (int x = 0; x < XRES; x++)
				n += sim->pmap[y][x] != 0;
		return n;
	};
	ASSERT_EQ(count(), 121);
	ClickAt(Point(470 + 8, 408 + 7));
	EXPECT_EQ(count(), 0);
}

// }====

// {==== Presets and notifications ====

TEST_F(GameViewTest, PresetsAndThePickerShowOnlyWithTheColourSelector)
{
	const std::vector<ui::Colour> colours = model->GetColourPresets();
	ASSERT_GE(colours.size(), 3u);
	auto inWindow = [this] {
		int n = 0;
		for (ToolButton* preset : view->GetColourPresetButtons())
			n += preset->GetParentWindow() == view;
		return n;
	};
	EXPECT_EQ(inWindow(), 0);
	EXPECT_EQ(view->GetColourPickerButton()->GetParentWindow(), nullptr);

	controller->SetActiveMenu(GameModel::MenuDecoration);
	const std::vector<ToolButton*>& presets = view->GetColourPresetButtons();
	ASSERT_EQ(presets.size(), colours.size());
	EXPECT_EQ(inWindow(), (int)colours.size());
	EXPECT_EQ(view->GetColourPickerButton()->GetParentWindow(), view);
	for (size_t i = 0; i < presets.size(); i++)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(presets[i]->GetPosition(), Point(5 + 31 * (int)i, 385));
		EXPECT_EQ(presets[i]->GetSize(), Point(30, 18));
		EXPECT_EQ(presets[i]->GetToolTip(), "Decoration Presets.");
		EXPECT_EQ(presets[i]->Style().background.normal, colours[i]);
		EXPECT_EQ(presets[i]->GetSelectionState(), -1);
	}

	// A click picks the preset and its colour; the presets are remade by it.
	ClickAt(Centre(presets[2]));
	EXPECT_EQ(model->GetActiveColourPreset(), 2);
	EXPECT_EQ(model->GetColourSelectorColour(), colours[2]);
	EXPECT_EQ(view->GetColourPickerButton()->Style().background.normal, colours[2]);
	for (int i = 0; i < (int)view->GetColourPresetButtons().size(); i++)
		EXPECT_EQ(view->GetColourPresetButtons()[i]->GetSelectionState(), i == 2 ? 0 : -1) << i;
	wm().Tick();

	controller->SetActiveMenu(GameModel::MenuPowders);
	EXPECT_EQ(inWindow(), 0);
	EXPECT_EQ(view->GetColourPickerButton()->GetParentWindow(), nullptr);
	// Remade while hidden, they stay out of the window.
	model->SetActiveColourPreset(1);
	model->SetPresetColour(ui::Colour(1, 2, 3));
	EXPECT_EQ(inWindow(), 0);
}

TEST_F(GameViewTest, NotificationsStackUpAndClose)
{
	int actions = 0;
	model->AddNotification(std::make_unique<CountingNotification>("First message", actions));
	model->AddNotification(std::make_unique<CountingNotification>("Second", actions));
	const std::vector<ui::Button*>& buttons = view->GetNotificationButtons();
	ASSERT_EQ(buttons.size(), 4u);
	const char* messages[] = { "First message", "Second" };
	for (int n = 0; n < 2; n++)
	{
		SCOPED_TRACE(n);
		const int width = Graphics::TextWidth(messages[n]);
		const int y = 361 - 17 * n;
		ui::Button* message = buttons[2 * n];
		ui::Button* close = buttons[2 * n + 1];
		EXPECT_EQ(message->GetText(), messages[n]);
		EXPECT_EQ(message->GetPosition(), Point(582 - width, y));
		EXPECT_EQ(message->GetSize(), Point(width + 8, 15));
		EXPECT_EQ(message->GetToolTip(), "");
		EXPECT_EQ(close->GetPosition(), Point(592, y));
		EXPECT_EQ(close->GetSize(), Point(15, 15));
		EXPECT_EQ(close->Style().icon, 22);
		for (ui::Button* b : { message, close })
		{
			EXPECT_EQ(b->Style().text.normal, ui::Colour(255, 216, 32));
			EXPECT_EQ(b->Style().border.normal, ui::Colour(255, 216, 32));
			EXPECT_EQ(b->Style().text.hover, ui::Colour(255, 175, 0));
			EXPECT_EQ(b->Style().border.hover, ui::Colour(255, 175, 0));
		}
	}

	ClickAt(Centre(buttons[2]));
	EXPECT_EQ(actions, 1);

	// Closing the first moves the second down into its place.
	ClickAt(Centre(buttons[1]));
	ASSERT_EQ(model->GetNotifications().size(), 1u);
	EXPECT_EQ(model->GetNotifications()[0]->Message, "Second");
	ASSERT_EQ(buttons.size(), 2u);
	EXPECT_EQ(buttons[1]->GetPosition(), Point(592, 361));
	wm().Tick();

	// The right button closes too.
	ClickAt(Centre(buttons[1]), ui::ButtonRight);
	EXPECT_TRUE(model->GetNotifications().empty());
	EXPECT_TRUE(buttons.empty());
	EXPECT_EQ(actions, 1);
}

// }====

// {==== Tips, tick and log ====

TEST_F(GameViewTest, ToolTipsArePlacedBySender)
{
	const std::vector<ui::Button*>& menus = view->GetMenuButtons();
	ui::Button* tool = view->GetToolButtons()[0];
	struct Case
	{
		const char* name;
		const ui::Component* sender;
		int y; // the expected tip's y; x is always right-aligned to the column
	} cases[] = {
		{ "tool button", tool, 374 },
		{ "quick option", view->GetQuickOptionButtons()[1], 1 + 16 + 3 },
		{ "lowest menu", menus[14], 374 },
		{ "menu above the strip", menus[13], 360 + 3 },
		{ "menu just above", menus[12], 344 + 3 },
		{ "element search", ButtonAt(Point(613, 392)), 374 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const auto* button = dynamic_cast<const ui::Button*>(c.sender);
		ASSERT_NE(button, nullptr);
		wm().SetMousePosition(Centre(c.sender));
		wm().Tick();
		EXPECT_EQ(view->GetToolTip(), button->GetToolTip());
		EXPECT_EQ(Access::ToolTipPosition(*view), Point(629 - Graphics::TextWidth(button->GetToolTip()) - 27, c.y));
	}

	// The bottom bar's tips go to the button-tip place, not the tool tip.
	const std::string toolTip = view->GetToolTip();
	wm().SetMousePosition(Centre(view->GetPauseButton()));
	wm().Tick();
	EXPECT_EQ(view->GetButtonTip(), "Pause/Resume the simulation");
	EXPECT_EQ(view->GetToolTip(), toolTip);
}

TEST_F(GameViewTest, BottomBarTipsWaitWhileAnAreaIsSelected)
{
	ui::Button* erase = ButtonAt(Point(470, 408));
	view->BeginStampSelection();
	const std::string selectionTip = view->GetButtonTip();
	wm().SetMousePosition(Centre(erase));
	for (int i = 0; i < 3; i++)
		wm().Tick();
	EXPECT_EQ(view->GetButtonTip(), selectionTip);
	EXPECT_EQ(Access::ButtonTipTime(*view), 120) << "the selection's tip stays up";

	// Placing a save lets them through.
	Access::SetSelectMode(*view, GameView::SelectPlace);
	view->ShowToolTip(erase, Point(0, 0), "Erase everything");
	EXPECT_EQ(view->GetButtonTip(), "Erase everything");
}

TEST_F(GameViewTest, TickFadesTipsAndTheIntroByTheFrameTime)
{
	struct Case
	{
		float dt;
		int intro, info, rise, fall;
	} cases[] = {
		// intro from 2048 (step clamped to 1..5); info tip from 120 (falls max(1, dt));
		// a tip fading in from 0 (rises max(1, 2 dt)), then falling from there
		{ 0.25f, 2047, 119, 1, 0 },
		{ 1.0f, 2047, 119, 2, 1 },
		{ 2.5f, 2045, 118, 5, 3 },
		{ 3.9f, 2044, 117, 7, 4 },
		{ 7.0f, 2043, 113, 14, 7 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.dt);
		Restart();
		ui::Button* tool = view->GetToolButtons()[0];
		ui::Button* erase = ButtonAt(Point(470, 408));
		model->SetInfoTip("tip");
		model->Log("entry");
		view->ShowToolTip(tool, Point(0, 0), "tool");
		view->ShowToolTip(erase, Point(0, 0), "button");
		view->OnTick(c.dt);
		EXPECT_EQ(view->GetIntroTime(), c.intro);
		EXPECT_EQ(view->GetInfoTipTime(), c.info);
		EXPECT_EQ(Access::ToolTipTime(*view), c.rise);
		EXPECT_EQ(Access::ButtonTipTime(*view), c.rise);
		EXPECT_FLOAT_EQ(Access::LogFade(*view), 100.0f - 0.16f * c.dt);
		view->OnTick(c.dt);
		EXPECT_EQ(Access::ToolTipTime(*view), c.fall);
		EXPECT_EQ(Access::ButtonTipTime(*view), c.fall);
	}
}

TEST_F(GameViewTest, TickCapsAndFloorsItsTimes)
{
	ui::Button* tool = view->GetToolButtons()[0];
	for (int i = 0; i < 20; i++)
	{
		view->ShowToolTip(tool, Point(0, 0), "tool");
		view->OnTick(7.0f);
	}
	EXPECT_EQ(Access::ToolTipTime(*view), 120);
	model->SetInfoTip("tip");
	for (int i = 0; i < 30; i++)
		view->OnTick(7.0f);
	EXPECT_EQ(Access::ToolTipTime(*view), 0);
	EXPECT_EQ(view->GetInfoTipTime(), 0);

	// An online save cuts the intro to 50; it then runs out and stays at 0.
	SaveInfo info(1, 0, 0, 0, "them", "title");
	model->SetSave(&info);
	EXPECT_EQ(view->GetIntroTime(), 50);
	for (int i = 0; i < 11; i++)
		view->OnTick(7.0f);
	EXPECT_EQ(view->GetIntroTime(), 0);

	// The log fades to just below -0.1 and stops.
	model->Log("entry");
	for (int i = 0; i < 200; i++)
		view->OnTick(7.0f);
	EXPECT_LE(Access::LogFade(*view), -0.1f);
	EXPECT_GT(Access::LogFade(*view), -0.1f - 0.16f * 7.0f - 0.001f);
}

TEST_F(GameViewTest, PlacingASaveNeedsItsPicture)
{
	GameSave save(4, 3);
	model->SetPlaceSave(&save);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectPlace);
	view->OnTick(1.0f);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectPlace) << "the picture was drawn";
	model->SetPlaceSave(nullptr);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);

	// Without a picture the next tick ends the placing.
	Access::SetSelectMode(*view, GameView::SelectPlace);
	view->OnTick(1.0f);
	EXPECT_EQ(view->GetSelectMode(), GameView::SelectNone);
}

TEST_F(GameViewTest, LogKeepsTheNewestTwenty)
{
	for (int i = 0; i < 25; i++)
		model->Log("entry " + std::to_string(i));
	const std::deque<std::string>& log = view->GetLogEntries();
	ASSERT_EQ(log.size(), 20u);
	EXPECT_EQ(log.front(), "entry 24");
	EXPECT_EQ(log.back(), "entry 5");
	EXPECT_FLOAT_EQ(Access::LogFade(*view), 100.0f);
}

// }====

// {==== Prompts ====

TEST_F(GameViewTest, ExitPromptQuitsOnlyWhenConfirmed)
{
	struct Case
	{
		int key;
		bool quits;
	} cases[] = { { ui::KeyEscape, false }, { ui::KeyReturn, true } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.key);
		wm().Start(WINDOWW, WINDOWH);
		view->ExitPrompt();
		ASSERT_NE(dynamic_cast<ConfirmPrompt*>(wm().GetWindow()), nullptr);
		wm().KeyPressed(c.key, (uint16_t)c.key, false, false, false);
		EXPECT_EQ(wm().GetWindow(), view);
		EXPECT_EQ(wm().IsRunning(), !c.quits);
		wm().Tick();
	}
}

TEST_F(GameViewTest, RecordingStartsAfterAskingAndStopsAtOnce)
{
	view->record();
	ASSERT_NE(dynamic_cast<ConfirmPrompt*>(wm().GetWindow()), nullptr);
	wm().KeyPressed(ui::KeyEscape, 27, false, false, false);
	EXPECT_FALSE(view->IsRecording());
	wm().Tick();

	view->record();
	wm().KeyPressed(ui::KeyReturn, 13, false, false, false);
	EXPECT_TRUE(view->IsRecording());
	wm().Tick();

	view->record();
	EXPECT_FALSE(view->IsRecording());
	EXPECT_EQ(wm().GetWindow(), view) << "stopping asks nothing";
}

// }====

// {==== Split button ====

TEST(SplitButtonTest, EachHalfRunsItsOwnActionAndTip)
{
	struct Case
	{
		const char* name;
		int pressX, releaseX;
		bool enabled, showSplit;
		std::vector<std::string> actions;
		std::string tip; // when hovering at the press point
	} cases[] = {
		{ "left half", 5, 5, true, true, { "left" }, "left tip" },
		{ "right half", 30, 30, true, true, { "right" }, "right tip" },
		{ "the split itself", 19, 19, true, true, { "right" }, "right tip" },
		{ "the half is the press's", 5, 30, true, true, { "left" }, "left tip" },
		{ "split hidden: halves still act", 5, 5, true, false, { "left" }, "right tip" },
		{ "disabled", 5, 5, false, true, {}, "left tip" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		TipWindow window;
		std::vector<std::string> actions;
		auto* button = new SplitButton(Point(10, 10), Point(80, 15), "text", "left tip", "right tip", 19);
		button->SetSplitActionCallback(new RecordingSplitAction(actions));
		button->SetShowSplit(c.showSplit);
		button->enabled = c.enabled;
		window.AddComponent(button);
		button->OnMouseHover(c.pressX, 5);
		EXPECT_EQ(window.tip, c.tip);
		button->OnMousePressed(c.pressX, 5, ui::ButtonLeft);
		button->OnMouseReleased(c.releaseX, 5, ui::ButtonLeft);
		EXPECT_EQ(actions, c.actions);
	}
}

TEST(SplitButtonTest, TextSitsThreePixelsRightOfAPlainButtons)
{
	ui::Button plain(Point(0, 0), Point(92, 15), "[sign in]");
	SplitButton split(Point(0, 0), Point(92, 15), "[sign in]", "", "", 19);
	EXPECT_EQ(split.GetTextPosition().x, plain.GetTextPosition().x + 3);
	split.SetText("someone else");
	plain.SetText("someone else");
	EXPECT_EQ(split.GetTextPosition().x, plain.GetTextPosition().x + 3);
}

// }====
