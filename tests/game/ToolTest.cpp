// Every tool's five operations on a small world: what each one changes, and nothing at all
// for points off the field.
#include <climits>
#include <functional>
#include <memory>
#include "ToolWorld.h"
#include "game/DecorationTool.h"
#include "game/ElementTool.h"
#include "game/Tool.h"
#include "game/WallTool.h"
#include "game/WindTool.h"
#include "simulation/Brush.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	enum Op { Click, Draw, Line, Rect, Fill };

	std::unique_ptr<Tool> MakeTool(const std::string& kind)
	{
		if (kind == "dust")
			return std::make_unique<ElementTool>(PT_DUST, "DUST", "", 255, 224, 160, "DEFAULT_PT_DUST");
		if (kind == "tesc")
			return std::make_unique<Element_TESC_Tool>(PT_TESC, "TESC", "", 112, 112, 112, "DEFAULT_PT_TESC");
		if (kind == "stkm")
			return std::make_unique<PlopTool>(PT_STKM, "STKM", "", 0, 0, 0, "DEFAULT_PT_STKM");
		if (kind == "ligh")
			return std::make_unique<Element_LIGH_Tool>(PT_LIGH, "LIGH", "", 255, 255, 192, "DEFAULT_PT_LIGH");
		if (kind == "wall")
			return std::make_unique<WallTool>(WL_WALL, "", "", 128, 128, 128, "DEFAULT_WL_8");
		if (kind == "air")
			return std::make_unique<Tool>(TOOL_AIR, "AIR", "", 255, 255, 255, "DEFAULT_TOOL_AIR");
		if (kind == "wind")
			return std::make_unique<WindTool>(0, "WIND", "Creates air movement.", 64, 64, 64, "DEFAULT_UI_WIND");
		if (kind == "deco")
			return std::make_unique<DecorationTool>(DECO_DRAW, "SET", "", 0, 0, 0, "DEFAULT_DECOR_SET");
		return nullptr;
	}

	void RunOp(Tool& tool, Simulation* sim, Brush* brush, Op op, ui::Point a, ui::Point b)
	{
		switch (op)
		{
		case Click: tool.Click(sim, brush, a); break;
		case Draw: tool.Draw(sim, brush, a); break;
		case Line: tool.DrawLine(sim, brush, a, b, true); break;
		case Rect: tool.DrawRect(sim, brush, a, b); break;
		case Fill: tool.DrawFill(sim, brush, a); break;
		}
	}

	const char* OpName(Op op)
	{
		const char* names[] = { "Click", "Draw", "Line", "Rect", "Fill" };
		return names[op];
	}
}

class ToolTest : public ToolWorld
{
protected:
	// A ring of solid wall on cells 20-30 each way; the fills start inside it.
	void BuildRing()
	{
		for (int k = 20; k <= 30; k++)
		{
			sim->wallMap[20][k] = sim->wallMap[30][k] = WL_WALL;
			sim->wallMap[k][20] = sim->wallMap[k][30] = WL_WALL;
		}
	}
};

// Brush of radius 1 (3 x 3) at (100, 100), in cell (25, 25); lines to (110, 100), rectangles to
// the second point given per row. Counts are what the operation added.
TEST_F(ToolTest, EachOperationChangesTheCellsItShould)
{
	struct Case { const char* tool; Op op; ui::Point b; int element, particles, walls, pressureCells; };
	const Case cases[] = {
		{ "dust", Click, {}, PT_DUST, 0, 0, 0 },
		{ "dust", Draw, {}, PT_DUST, 9, 0, 0 },
		{ "dust", Line, { 110, 100 }, PT_DUST, 13 * 3, 0, 0 },
		{ "dust", Rect, { 104, 102 }, PT_DUST, 5 * 3, 0, 0 },
		{ "dust", Fill, {}, PT_DUST, 36 * 36, 0, 0 },           // the inside of the ring
		{ "tesc", Draw, {}, PT_TESC, 9, 0, 0 },
		{ "tesc", Rect, { 104, 102 }, PT_TESC, 15, 0, 0 },
		{ "stkm", Click, {}, PT_STKM, 1, 0, 0 },
		{ "stkm", Draw, {}, PT_STKM, 0, 0, 0 },
		{ "stkm", Line, { 110, 100 }, PT_STKM, 0, 0, 0 },
		{ "stkm", Rect, { 104, 102 }, PT_STKM, 0, 0, 0 },
		{ "stkm", Fill, {}, PT_STKM, 0, 0, 0 },
		{ "ligh", Click, {}, PT_LIGH, 0, 0, 0 },
		{ "ligh", Draw, {}, PT_LIGH, 1, 0, 0 },
		{ "ligh", Line, { 110, 100 }, PT_LIGH, 0, 0, 0 },
		{ "ligh", Rect, { 104, 102 }, PT_LIGH, 0, 0, 0 },
		{ "ligh", Fill, {}, PT_LIGH, 0, 0, 0 },
		{ "wall", Click, {}, 0, 0, 0, 0 },
		{ "wall", Draw, {}, 0, 0, 1, 0 },                        // a radius below a cell paints one
		{ "wall", Line, { 110, 100 }, 0, 0, 3, 0 },              // cells 25-27
		{ "wall", Rect, { 111, 107 }, 0, 0, 3 * 2, 0 },
		{ "wall", Fill, {}, 0, 0, 9 * 9, 0 },
		{ "air", Click, {}, 0, 0, 0, 0 },
		{ "air", Draw, {}, 0, 0, 0, 2 * 2 },                     // pixels 99-101 touch cells 24 and 25
		{ "air", Line, { 110, 100 }, 0, 0, 0, 4 * 2 },
		{ "air", Rect, { 107, 103 }, 0, 0, 0, 2 },
		{ "air", Fill, {}, 0, 0, 0, 0 },
		{ "wind", Click, {}, 0, 0, 0, 0 },
		{ "wind", Draw, {}, 0, 0, 0, 0 },
		{ "wind", Rect, { 104, 102 }, 0, 0, 0, 0 },
		{ "wind", Fill, {}, 0, 0, 0, 0 },
		{ "deco", Fill, {}, 0, 0, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.tool) + " " + OpName(c.op));
		SetUp();
		BuildRing();
		const int particlesBefore = c.element ? Particles(c.element) : 0, wallsBefore = WallCells();
		Brush brush(1, 1);
		auto tool = MakeTool(c.tool);
		RunOp(*tool, sim.get(), &brush, c.op, { 100, 100 }, c.b);
		EXPECT_EQ((c.element ? Particles(c.element) : 0) - particlesBefore, c.particles);
		EXPECT_EQ(WallCells() - wallsBefore, c.walls);
		EXPECT_EQ(PressureCells(), c.pressureCells);
		EXPECT_EQ(sim->CheckMaps(), "");
	}
}

// Off the field nothing is painted, however far off, and nothing is read outside the maps.
TEST_F(ToolTest, PointsOffTheFieldChangeNothing)
{
	const ui::Point far[][2] = {
		{ { -2, -2 }, { -2, -300 } },                             // just beyond a radius-1 brush
		{ { XRES + 1, YRES + 1 }, { XRES + 50, YRES + 9 } },
		{ { -6, 200 }, { -6, 250 } },                            // a brush of radius 1 stays off
		{ { INT_MIN, INT_MIN }, { INT_MIN, -5 } },
		{ { INT_MAX, INT_MAX }, { INT_MAX, 5 } },
		{ { INT_MIN, 100 }, { -10, 100 } },
	};
	for (const char* kind : { "dust", "tesc", "stkm", "ligh", "wall", "air", "wind", "deco" })
		for (const auto& points : far)
			for (Op op : { Click, Draw, Line, Rect, Fill })
			{
				SCOPED_TRACE(std::string(kind) + " " + OpName(op) + " at " + std::to_string(points[0].x) + "," +
					std::to_string(points[0].y));
				auto tool = MakeTool(kind);
				Brush brush(1, 1);
				RunOp(*tool, sim.get(), &brush, op, points[0], points[1]);
				tool->DrawLine(sim.get(), &brush, points[0], points[1], false);
				ASSERT_EQ(LiveParticles(), 0);
				ASSERT_EQ(WallCells(), 0);
				ASSERT_EQ(PressureCells(), 0);
			}
}

// Radii far beyond the field: the tools that size their effect by the radius stay bounded.
TEST_F(ToolTest, HugeBrushRadiiStayBounded)
{
	Brush huge(500000000, 500000000); // its mask is never made by these calls
	Element_TESC_Tool tesc(PT_TESC, "TESC", "", 0, 0, 0, "DEFAULT_PT_TESC");
	tesc.DrawRect(sim.get(), &huge, { 10, 10 }, { 10, 10 });
	const int coil = TYP(sim->pmap[10][10]) == PT_TESC ? ID(sim->pmap[10][10]) : -1;
	ASSERT_NE(coil, -1);
	EXPECT_EQ(sim->parts[coil].tmp, 300);

	Element_LIGH_Tool ligh(PT_LIGH, "LIGH", "", 0, 0, 0, "DEFAULT_PT_LIGH");
	ligh.Draw(sim.get(), &huge, { 200, 200 });
	const int bolt = ID(sim->photons[200][200] ? sim->photons[200][200] : sim->pmap[200][200]);
	EXPECT_EQ(sim->parts[bolt].type, PT_LIGH);
	EXPECT_EQ(sim->parts[bolt].life, 55);

	// A brush wider than the field blows on every cell, 16 pixels each.
	Brush wide(1000, 1000);
	WindTool wind(0, "WIND", "", 64, 64, 64, "DEFAULT_UI_WIND");
	wind.DrawLine(sim.get(), &wide, { 300, 200 }, { 301, 200 }, true);
	for (int y : { 0, YCELLS - 1 })
		for (int x : { 0, XCELLS - 1 })
			EXPECT_FLOAT_EQ(sim->vx[y][x], 16 * 0.01f) << x << "," << y;
}
