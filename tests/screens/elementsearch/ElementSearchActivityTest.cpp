// The element search through the window manager, over a real game controller: the grid it
// builds for a query, which selection a pick sets, and the ways it closes.
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "../ScreenTestSupport.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "game/Tool.h"
#include "game/ToolButton.h"
#include "graphics/PixelOps.h"
#include "screens/elementsearch/ElementSearchActivity.h"
#include "game/CommandInterface.h"
#include "ui/Input.h"

namespace
{
	// Keeps the open search beside the fixture's controller and model, so a test can open, type,
	// click and read the grid back in a few calls.
	class ElementSearchTest : public GameControllerFixture
	{
	public: // the case tables' actions drive the search through these
		// Every menu's tools in menu order, then the unlisted ones, as the game screen gives them.
		std::vector<Tool*> AllTools() const
		{
			std::vector<Tool*> tools;
			for (Menu* menu : model->GetMenuList())
				for (Tool* tool : menu->GetToolList())
					tools.push_back(tool);
			for (Tool* tool : model->GetUnlistedTools())
				tools.push_back(tool);
			return tools;
		}

		ElementSearchActivity* Open(std::vector<Tool*> tools)
		{
			// The search puts itself on the window stack when built, so no push follows. Only a
			// bare pointer is kept, and the next Open overwrites it.
			search = new ElementSearchActivity(controller.get(), std::move(tools));
			return search;
		}

		// Reads the tooltips rather than the button texts, because a button with an icon has an
		// empty text. A tooltip holds the tool's description, which equals its name only for tools
		// made by NamedTools.
		std::vector<std::string> ResultNames() const
		{
			std::vector<std::string> names;
			for (ToolButton* button : search->GetResultButtons())
				names.push_back(button->GetToolTip());
			return names;
		}

		// A press and release of one pointer button over a result button.
		void ClickResult(int index, unsigned button)
		{
			// at() throws on an index past the grid, so a query with too few matches fails there
			// instead of clicking a stray address.
			const ToolButton* result = search->GetResultButtons().at(index);
			// Button positions are relative to the window, so both are added; 5 pixels further in
			// is well inside a 30 by 18 button.
			Click(search->position.x + result->GetPosition().x + 5, search->position.y + result->GetPosition().y + 5, button);
		}

		// Compares addresses only and does not look into the search.
		bool IsOpen() const { return wm().GetWindow() == search; }

		ElementSearchActivity* search = nullptr;
	};

	// Tools without icons whose descriptions repeat their names, so the grid reads back.
	std::vector<std::unique_ptr<Tool>> NamedTools(const std::vector<std::string>& names)
	{
		std::vector<std::unique_ptr<Tool>> tools;
		for (size_t i = 0; i < names.size(); i++)
			tools.push_back(std::make_unique<Tool>((int)i, names[i], names[i], 10 * (int)i, 20, 30,
			                                       "TEST_" + std::to_string(i)));
		return tools;
	}

	// The tools stay owned by the given vector, so it must outlive every use of these pointers.
	// That is why the tests keep it in a local of its own instead of passing a temporary.
	std::vector<Tool*> Pointers(const std::vector<std::unique_ptr<Tool>>& tools)
	{
		std::vector<Tool*> out;
		for (const auto& tool : tools)
			out.push_back(tool.get());
		return out;
	}
}

TEST_F(ElementSearchTest, AnEmptyQueryShowsTheFirst84ToolsInRowsOfSeven)
{
	const std::vector<Tool*> tools = AllTools();
	// With 84 tools or fewer the limit on the grid would not be reached and the test would prove
	// nothing about it.
	ASSERT_GT(tools.size(), 84u);
	Open(tools);
	EXPECT_EQ(search->size, ui::Point(236, 302));
	EXPECT_EQ(search->position, ui::Point((WINDOWW - 236) / 2, (WINDOWH - 302) / 2));
	const std::vector<ToolButton*>& buttons = search->GetResultButtons();
	ASSERT_EQ(buttons.size(), 84u);
	EXPECT_EQ(search->GetFirstResult(), tools[0]);
	for (size_t i = 0; i < buttons.size(); i++)
	{
		SCOPED_TRACE(i);
		// Columns step by 31 and rows by 19, one pixel more than a button's size. Index 9 is
		// column 2 of row 1, at (72, 69); the last, 83, is column 6 of row 11, at (196, 259).
		EXPECT_EQ(buttons[i]->GetPosition(), ui::Point(10 + 31 * (int)(i % 7), 50 + 19 * (int)(i / 7)));
		EXPECT_EQ(buttons[i]->GetSize(), ui::Point(30, 18));
		EXPECT_EQ(buttons[i]->GetToolTip(), tools[i]->GetDescription());
		// A tool is shown by its icon or by its name, not both, so the expected text depends on
		// the texture.
		const bool icon = buttons[i]->Style().GetTexture() != nullptr;
		EXPECT_EQ(buttons[i]->GetText(), icon ? "" : tools[i]->GetName());
		EXPECT_EQ(buttons[i]->Style().background.normal,
		          ui::Colour(tools[i]->colRed, tools[i]->colGreen, tools[i]->colBlue, 255));
	}
	// Title, field, OK, Close and the grid; nothing else.
	EXPECT_EQ(search->GetComponentCount(), 4 + 84);
}

TEST_F(ElementSearchTest, TheQueryMatchesAnyPartOfTheNameIgnoringCase)
{
	// The names put the match at the start or the end and mix upper and lower case. They are not
	// in alphabetical order, so a grid that sorted its results would fail too.
	const auto tools = NamedTools({ "WATR", "DSTW", "water2", "SLTW", "Wattle", "STNE" });
	struct Case
	{
		std::string typed;
		std::vector<std::string> shown;
	};
	const Case cases[] = {
		{ "", { "WATR", "DSTW", "water2", "SLTW", "Wattle", "STNE" } },
		{ "wat", { "WATR", "water2", "Wattle" } },
		{ "WaT", { "WATR", "water2", "Wattle" } },
		{ "tw", { "DSTW", "SLTW" } },
		{ "2", { "water2" } },
		{ "zzz", {} },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE("\"" + c.typed + "\"");
		// Each case gets a new search whose field starts empty and takes the keys without a click.
		Open(Pointers(tools));
		Type(c.typed);
		EXPECT_EQ(ResultNames(), c.shown);
		if (c.shown.empty())
			EXPECT_EQ(search->GetFirstResult(), nullptr);
		else
			EXPECT_EQ(search->GetFirstResult()->GetName(), c.shown[0]);
		// Every search replaces the grid: no button of an earlier one is left behind.
		EXPECT_EQ(search->GetComponentCount(), 4 + (int)c.shown.size());
		// Closes this search and lets the tick finish it, so the next case opens on an empty
		// stack.
		wm().KeyPressed(ui::KeyEscape, 27, false, false, false);
		wm().Tick();
	}
}

TEST_F(ElementSearchTest, TheGridStopsAfterTwelveRows)
{
	// All 100 names are alike and the query is empty, so only the limit of 12 rows of 7 can cut
	// the list.
	const auto tools = NamedTools(std::vector<std::string>(100, "DUST"));
	Open(Pointers(tools));
	ASSERT_EQ(search->GetResultButtons().size(), 84u);
	EXPECT_EQ(search->GetResultButtons().back()->GetPosition(), ui::Point(10 + 6 * 31, 50 + 11 * 19));
	// No name contains "q", so the grid empties; the backspace restores the empty query and fills
	// it again. The counts below then show that the refill obeys the limit and adds to no older
	// buttons.
	Type("q\b");
	EXPECT_EQ(search->GetResultButtons().size(), 84u);
	EXPECT_EQ(search->GetComponentCount(), 4 + 84);
}

TEST_F(ElementSearchTest, ButtonsShowWhichSelectionHoldsTheirTool)
{
	Tool* left = model->GetToolFromIdentifier("DEFAULT_PT_WATR");
	Tool* right = model->GetToolFromIdentifier("DEFAULT_PT_OIL");
	Tool* middle = model->GetToolFromIdentifier("DEFAULT_PT_DUST");
	Tool* other = model->GetToolFromIdentifier("DEFAULT_PT_STNE");
	// Stops here if an identifier is unknown, before a null tool reaches the controller or the
	// search.
	ASSERT_TRUE(left && right && middle && other);
	controller->SetActiveTool(0, left);
	controller->SetActiveTool(1, right);
	controller->SetActiveTool(2, middle);
	// The order differs from that of the selections, so a button that reported its own index would
	// fail. The tool held by no selection must give -1.
	Open({ other, middle, left, right });
	std::vector<int> states;
	for (ToolButton* button : search->GetResultButtons())
		states.push_back(button->GetSelectionState());
	EXPECT_EQ(states, (std::vector<int>{ -1, 2, 0, 1 }));
}

// Each case opens the search over every tool, acts, and names the selections it expects
// changed (the others must keep the tools they had).
TEST_F(ElementSearchTest, APickSetsTheSelectionOfItsButtonAndCloses)
{
	struct Case
	{
		const char* name;
		std::function<void(ElementSearchTest&)> act;
		int selection;          // -1: nothing changes
		std::string identifier; // the tool it receives
	};
	// The expected tools rely on the list's order: the first tool whose name contains "wat" must
	// be DEFAULT_PT_WATR, and likewise for "oil". A new tool with such a name earlier in the menus
	// would change these results. The clicks at y 292 fall on the bottom buttons of the 302 pixel
	// high window, Close on the left and OK on the right.
	const Case cases[] = {
		{ "left click", [](ElementSearchTest& t) { t.Type("wat"); t.ClickResult(0, ui::ButtonLeft); }, 0, "DEFAULT_PT_WATR" },
		{ "right click", [](ElementSearchTest& t) { t.Type("wat"); t.ClickResult(0, ui::ButtonRight); }, 1, "DEFAULT_PT_WATR" },
		{ "middle click", [](ElementSearchTest& t) { t.Type("wat"); t.ClickResult(0, ui::ButtonMiddle); }, 2, "DEFAULT_PT_WATR" },
		{ "Return takes the first match", [](ElementSearchTest& t) { t.Type("wat"); wm().KeyPressed(ui::KeyReturn, 13, false, false, false); }, 0, "DEFAULT_PT_WATR" },
		{ "keypad Enter", [](ElementSearchTest& t) { t.Type("oil"); wm().KeyPressed(ui::KeyKeypadEnter, 13, false, false, false); }, 0, "DEFAULT_PT_OIL" },
		{ "OK button", [](ElementSearchTest& t) { t.Type("OIL"); Click(t.search->position.x + 150, t.search->position.y + 292); }, 0, "DEFAULT_PT_OIL" },
		{ "Return without a match", [](ElementSearchTest& t) { t.Type("zzzz"); wm().KeyPressed(ui::KeyReturn, 13, false, false, false); }, -1, "" },
		{ "Close button", [](ElementSearchTest& t) { t.Type("wat"); Click(t.search->position.x + 50, t.search->position.y + 292); }, -1, "" },
		{ "Escape", [](ElementSearchTest& t) { t.Type("wat"); wm().KeyPressed(ui::KeyEscape, 27, false, false, false); }, -1, "" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Read before the search opens, so a change made by merely opening it is caught as well.
		// The selections are reset after each case; otherwise WATR left in selection 0 by the left
		// click would let the Return case pass without setting anything.
		Tool* before[3];
		for (int s = 0; s < 3; s++)
			before[s] = controller->GetActiveTool(s);
		Open(AllTools());
		c.act(*this);
		wm().Tick();
		EXPECT_EQ(wm().GetWindow(), nullptr);
		for (int s = 0; s < 3; s++)
		{
			SCOPED_TRACE(s);
			// With a selection of -1 no s matches, so all three must be unchanged. For the right
			// click, 1 must hold WATR while 0 and 2 keep what they had.
			Tool* expected = s == c.selection ? model->GetToolFromIdentifier(c.identifier) : before[s];
			EXPECT_EQ(controller->GetActiveTool(s), expected);
		}
		// Back to a known start for the next case.
		controller->SetActiveTool(0, model->GetToolFromIdentifier("DEFAULT_PT_DUST"));
		controller->SetActiveTool(1, model->GetToolFromIdentifier("DEFAULT_PT_NONE"));
		controller->SetActiveTool(2, model->GetToolFromIdentifier("DEFAULT_PT_STNE"));
	}
}

TEST_F(ElementSearchTest, APressOutsideKeepsItOpen)
{
	Open(AllTools());
	// Five pixels left of the window but within its height; the tick after it gives a pending
	// close the chance to show.
	Click(search->position.x - 5, search->position.y + 10);
	wm().Tick();
	EXPECT_TRUE(IsOpen());
}

TEST_F(ElementSearchTest, DrawsItsOutlineAndTheResultFrame)
{
	// With no tools there are no buttons, so the probes inside see only what the window itself
	// draws.
	Open({});
	wm().Draw();
	const int x = search->position.x, y = search->position.y;
	EXPECT_EQ(Pixel(x, y + 150), pixel::Rgb(255, 255, 255));
	// White at alpha 180 over the cleared black interior.
	const int faint = 255 * 180 >> 8;
	// The blend gives 45900 >> 8 = 179 per channel. The frame runs from column 8 to 227 and from
	// row 48 to 278, which leaves one free pixel around a full grid.
	EXPECT_EQ(Pixel(x + 8, y + 48 + 100), pixel::Rgb(faint, faint, faint));
	EXPECT_EQ(Pixel(x + 8 + 219, y + 48 + 100), pixel::Rgb(faint, faint, faint));
	EXPECT_EQ(Pixel(x + 100, y + 48 + 230), pixel::Rgb(faint, faint, faint));
	EXPECT_EQ(Pixel(x + 100, y + 150), pixel::Rgb(0, 0, 0));
}

TEST_F(ElementSearchTest, OpeningAndClosingManyTimesLeavesNothingBehind)
{
	const std::vector<Tool*> tools = AllTools();
	for (int i = 0; i < 100; i++)
	{
		Open(tools);
		// Odd rounds rebuild the grid for a query and even rounds close it as first built, so both
		// kinds of grid are cleared away.
		Type(i % 2 ? "a" : "");
		wm().KeyPressed(ui::KeyEscape, 27, false, false, false);
		wm().Tick();
		// Ends the test at the first round that leaves a window, since later rounds would open on
		// top of it.
		ASSERT_EQ(wm().GetWindow(), nullptr);
	}
}
