/*
 * Runs lines of Lua against the simulation table, compares the text they answer or the error they
 * raise, and then reads the simulation's own arrays to see what the script really changed. One
 * fixture works straight on a model's simulation; the other builds a whole game controller,
 * because stamps, previews and mouse coordinates go through it. Rows of a table share one world
 * and one interpreter, so their order matters: some rows read back what an earlier row wrote, and
 * the checks after a table look at what the whole table left behind.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <utility>
#include <memory>
#include <string>
#include <vector>
#include "LuaScriptTest.h"
#include "../ui/UiTestSupport.h"
#include "WatchedController.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "simulation/Air.h"
#include "simulation/Brush.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// Puts a shortcut to the model's simulation on top of the Lua fixture. The reference is bound
	// while the fixture is being constructed, so the base class must have built its model by then.
	class SimulationTableTest : public LuaScriptTest
	{
	protected:
		Simulation& sim = *model->GetSimulation();

		// Answers the index of the new particle, or a negative number when the simulation refuses
		// it; tests that go on to use the index check for that first.
		int Make(int type, int x, int y) { return sim.PartCreate(SLOT_NORMAL, x, y, type); }
		std::string Text(int v) { return std::to_string(v); }
	};
}

TEST_F(SimulationTableTest, EveryFunctionAndConstantIsThere)
{
	const char* functions[] = {
		"partNeighbours", "partNeighbors", "partChangeType", "partCreate", "partProperty", "partPosition", "partID",
		"partKill", "pressure", "ambientHeat", "velocityX", "velocityY", "gravMap", "createParts", "createLine",
		"createBox", "floodParts", "createWalls", "createWallLine", "createWallBox", "floodWalls", "toolBrush",
		"toolLine", "toolBox", "decoBrush", "decoLine", "decoBox", "decoColor", "decoColour", "clearSim", "resetTemp",
		"resetPressure", "saveStamp", "loadStamp", "loadSave", "getSaveID", "adjustCoords", "prettyPowders",
		"gravityGrid", "edgeMode", "gravityMode", "airMode", "waterEqualisation", "waterEqualization",
		"ambientAirTemp", "elementCount", "parts", "pmap", "neighbours", "neighbors",
	};
	for (const char* name : functions)
	{
		SCOPED_TRACE(name);
		// A name missing from the table would answer "nil" here instead of raising an error, so
		// the loop goes on and the trace names the culprit.
		EXPECT_EQ("function", Answer(std::string("type(sim.") + name + ")"));
	}
	// The two spellings of a name must hold equal function values, not merely functions that
	// behave alike. The field constants run from 0 to 11, which makes 12 the first field number
	// that partProperty has to refuse in the next test.
	ExpectAnswers({
		{ "rawequal(sim, simulation), rawequal(package.loaded.simulation, sim)", "true, true" },
		{ "sim.partNeighbours == sim.partNeighbors, sim.decoColor == sim.decoColour", "true, true" },
		{ "sim.waterEqualisation == sim.waterEqualization, sim.neighbours == sim.neighbors", "true, true" },
		{ "sim.XRES, sim.YRES, sim.PT_NUM, sim.NUM_PARTS, sim.R_TEMP, sim.MAX_TEMP, sim.MIN_TEMP",
		  "612, 384, 256, 0, 22, 9999, 0" },
		{ "sim.TOOL_HEAT, sim.TOOL_COOL, sim.TOOL_AIR, sim.TOOL_VAC, sim.TOOL_PGRV, sim.TOOL_NGRV, sim.TOOL_WIND",
		  "0, 1, 2, 3, 4, 5, 6" },
		{ "sim.DECO_DRAW, sim.DECO_ADD, sim.DECO_SUBTRACT, sim.DECO_MULTIPLY, sim.DECO_DIVIDE, sim.DECO_SMUDGE, "
		  "sim.DECO_CLEAR",
		  "0, 1, 2, 3, 4, 5, 6" },
		{ "sim.FIELD_TYPE, sim.FIELD_LIFE, sim.FIELD_CTYPE, sim.FIELD_X, sim.FIELD_Y, sim.FIELD_VX, sim.FIELD_VY, "
		  "sim.FIELD_TEMP, sim.FIELD_FLAGS, sim.FIELD_TMP, sim.FIELD_TMP2, sim.FIELD_DCOLOUR",
		  "0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11" },
	});
}

TEST_F(SimulationTableTest, ParticleFunctionsAnswerAndRefuse)
{
	// The photon is there for the two map lookups: partID finds it at 40, 41, while pmap answers
	// nothing for the same pixel.
	const int dust = Make(PT_DUST, 20, 30);
	const int photon = Make(PT_PHOT, 40, 41);
	ASSERT_GE(dust, 0);
	ASSERT_GE(photon, 0);
	const std::string d = Text(dust);
	// With two particles made, slot 1000 is still free; the assertion below guards that, since
	// many rows depend on it.
	const int freeSlot = 1000;
	ASSERT_EQ(0, sim.parts[freeSlot].type);
	const std::string f = Text(freeSlot);
	// The index 235008 is 612 * 384 and already counts as no particle. A colour goes in as an
	// unsigned number but is read back as a signed int: 0xFF000000 is 4278190080, and 4278190080 -
	// 4294967296 = -16777216. The refused type writes must leave the dust as it is, because later
	// rows still look it up by its pixel.
	ExpectAnswers({
		{ "sim.partProperty(" + d + ", 'temp') == sim.partProperty(" + d + ", sim.FIELD_TEMP)", "true" },
		{ "sim.partProperty(" + d + ", 'type'), sim.partProperty(" + d + ", 'x')", "1, 20" },
		{ "sim.partProperty(" + d + ", 12)", "console:1: Invalid field ID (12)" },
		{ "sim.partProperty(" + d + ", -1)", "console:1: Invalid field ID (-1)" },
		{ "sim.partProperty(" + d + ", 'Temp')", "console:1: Unknown field (Temp)" },
		{ "sim.partProperty(" + d + ", {})", "console:1: Field ID must be an name (string) or identifier (integer)" },
		// An invalid particle comes first: the field is never looked at.
		{ "select('#', sim.partProperty(" + f + ", {}))", "0" },
		{ "sim.partProperty(" + f + ", {}, 1)", "nil" },
		{ "select('#', sim.partProperty(235008, 'temp'))", "0" },
		// Writes go by the field's kind; a type must be an element number.
		{ "sim.partProperty(" + d + ", 'temp', 300.5) return sim.partProperty(" + d + ", 'temp')", "300.5" },
		{ "sim.partProperty(" + d + ", 'dcolour', 0xFF000000) return sim.partProperty(" + d + ", 'dcolour')",
		  "-16777216" },
		{ "sim.partProperty(" + d + ", 'life', -5) return sim.partProperty(" + d + ", 'life')", "-5" },
		{ "sim.partProperty(" + d + ", 'type', 256)", "console:1: Invalid element ID (256)" },
		{ "sim.partProperty(" + d + ", sim.FIELD_TYPE, -1)", "console:1: Invalid element ID (-1)" },
		{ "sim.partChangeType(" + d + ", -3)", "console:1: Invalid element ID (-3)" },
		// Position: read, write without touching the maps, nothing for a free slot.
		{ "sim.partPosition(" + d + ")", "20, 30" },
		{ "sim.partPosition(" + f + ")", "nil, nil" },
		{ "select('#', sim.partPosition(" + f + ", 1, 2))", "0" },
		// The two map lookups.
		{ "sim.partID(5, 5), sim.partID(20, 30), sim.partID(40, 41), sim.partID(-1, 0), sim.partID(612, 0)",
		  "0, " + d + ", " + Text(photon) + ", nil, nil" },
		{ "select('#', sim.pmap(5, 5)), sim.pmap(20, 30), select('#', sim.pmap(40, 41))", "0, " + d + ", 0" },
		{ "sim.pmap(612, 0)", "console:1: coordinates out of range (612,0)" },
		{ "sim.pmap(0, -1)", "console:1: coordinates out of range (0,-1)" },
		{ "sim.pmap('a', 0)", "console:1: bad argument #1 to 'pmap' (number expected, got string)" },
		{ "sim.elementCount(sim.PT_NUM)", "console:1: Invalid element ID (256)" },
		{ "sim.elementCount(-1)", "console:1: Invalid element ID (-1)" },
		{ "sim.partCreate(235008, 5, 5, 1), sim.partCreate(-4, 5, 5, 1)", "-1, -1" },
		{ "sim.partCreate(-1, 5, 5, -1)", "console:1: Invalid element ID (-1)" },
	});
	// The temperature written by a row above must be in the particle record itself, not just in
	// what Lua reads back.
	EXPECT_FLOAT_EQ(300.5f, sim.parts[dust].temp);

	ASSERT_EQ(0, lua->Command("sim.partPosition(" + d + ", 7.5, 8)"));
	EXPECT_FLOAT_EQ(7.5f, sim.parts[dust].x);
	EXPECT_EQ(dust, ID(sim.pmap[30][20])) << "the maps follow at the next rebuild";

	// The particle goes back to 20, 30 first, because its map entry never left that pixel. The
	// type change must then show both in the record and in the type bits of the map.
	ASSERT_EQ(0, lua->Command("sim.partPosition(" + d + ", 20, 30) sim.partChangeType(" + d + ", 2)"));
	EXPECT_EQ(PT_WATR, sim.parts[dust].type);
	EXPECT_EQ(PT_WATR, TYP(sim.pmap[30][20]));

	// partKill takes either a pixel or an index: the photon goes by its position, the dust by its
	// slot. The indexes -1 and 235008 name no particle and must pass without an error. An empty
	// text from CheckMaps means it found nothing inconsistent.
	ASSERT_EQ(0, lua->Command("sim.partKill(40, 41) sim.partKill(" + d + ") sim.partKill(-1) sim.partKill(235008)"));
	EXPECT_EQ(0, sim.parts[dust].type);
	EXPECT_EQ(0, sim.parts[photon].type);
	EXPECT_EQ("", sim.CheckMaps());
}

// A free slot handed to partCreate comes off the free list: the next ordinary creation must not
// take it again over the new particle; a refused creation leaves the list as it was.
TEST_F(SimulationTableTest, PartCreateTakesAFreeSlotOffTheList)
{
	// The numbers below rest on the state after ClearSim: the free list starts at slot 0 and links
	// the slots in rising order.
	sim.ClearSim();
	const int slot = 3; // inside the chain 0 -> 1 -> 2 -> 3 -> ...
	ASSERT_EQ(0, sim.parts[slot].type);

	// Refused (outside the field, disabled element): the list is untouched.
	for (const char* refused : { "sim.partCreate(3, -5, 5, 1)", "sim.partCreate(3, 5, 5, 0)" })
	{
		SCOPED_TRACE(refused);
		EXPECT_EQ("-1", Answer(refused));
		// The life of a free slot holds the index of the next free one. A 3 in slot 2 and a 4 in
		// slot 3 therefore mean that slot 3 still sits between its neighbours in the chain.
		EXPECT_EQ(0, sim.freeListHead);
		EXPECT_EQ(3, sim.parts[2].life);
		EXPECT_EQ(4, sim.parts[3].life);
	}

	for (int head : { 3, 0 }) // deep in the list, then its head
	{
		SCOPED_TRACE(head);
		// The column (53, then 50) and the row used below (50, then 20) both depend on the slot,
		// so the two rounds do not compete for a pixel and no creation is refused for that reason.
		const int x = 50 + head;
		// In the first round the six creations that follow should take slots 0, 1, 2, 4, 5 and 6.
		// Were slot 3 still linked, the fourth of them would land on it and overwrite the particle
		// just made.
		EXPECT_EQ(Text(head), Answer("sim.partCreate(" + Text(head) + ", " + Text(x) + ", 60, 1)"));
		for (int k = 0; k < 6; k++)
			EXPECT_NE(head, Make(PT_DUST, 100 + k, 10 * head + 20)) << k;
		EXPECT_EQ(head, ID(sim.pmap[60][x]));
		EXPECT_EQ("", sim.CheckMaps());
	}
	// A live slot is simply reused.
	EXPECT_EQ("3", Answer("sim.partCreate(3, 80, 60, 2)"));
	EXPECT_EQ(PT_WATR, sim.parts[3].type);
}

TEST_F(SimulationTableTest, PartNeighboursListsColumnsFromKeyZero)
{
	// Filled column by column, so the offset dx, dy lands at index 3 * (dx + 1) + (dy + 1). The
	// centre is index 4, and the single water particle at 1, 1 is index 8.
	std::vector<int> made;
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
			made.push_back(Make(dx == 1 && dy == 1 ? PT_WATR : PT_DUST, 10 + dx, 10 + dy));
	std::string columnMajor;
	for (size_t k = 0; k < made.size(); k++)
		if (k != 4) // the centre
			columnMajor += Text(made[k]) + " ";
	// The first neighbour has key 0, which Lua's length operator does not count: eight neighbours
	// occupy keys 0 to 7 and #t is 7. With a single neighbour #t is 0 and the loop still runs
	// once. An empty result needs next(t) instead, because its length is 0 as well.
	const std::string walk = "local s = '' for k = 0, #t do s = s .. t[k] .. ' ' end return s";
	ExpectAnswers({
		{ "t = sim.partNeighbours(10, 10, 1) " + walk, columnMajor },
		{ "t = sim.partNeighbors(10, 10, 1, 2) " + walk, Text(made[8]) + " " },
		{ "t = sim.partNeighbours(0, 0, 1) return next(t)", "nil" },
		{ "t = sim.partNeighbours(10, 10, 1, 2) return t[1]", "nil" },
	});
}

TEST_F(SimulationTableTest, CellMapsReadWriteClampAndClip)
{
	// The maps are 153 cells wide and 96 high. A block of 10 by 10 from 150, 90 is clipped to
	// columns 150 to 152 and rows 90 to 95, and its 300 is clamped to 256. A corner off the map is
	// an error, whereas a size that runs over the edge is cut and a negative size writes nothing.
	// gravMap insists on its third argument, so two arguments do not read it.
	ExpectAnswers({
		{ "sim.pressure(150, 90, 10, 10, 300)", "" },
		{ "sim.pressure(152, 95), sim.pressure(149, 90), sim.pressure(150, 89)", "256, 0, 0" },
		{ "sim.pressure(153, 0)", "console:1: coordinates out of range (153,0)" },
		{ "sim.velocityY(0, 96)", "console:1: coordinates out of range (0,96)" },
		{ "sim.ambientHeat(-1, 0)", "console:1: coordinates out of range (-1,0)" },
		{ "sim.ambientHeat(3, 3, -5) return sim.ambientHeat(3, 3)", "0" },
		{ "sim.ambientHeat(3, 3, 20000) return sim.ambientHeat(3, 3)", "9999" },
		{ "sim.velocityX(1, 2, -1000) return sim.velocityX(1, 2), sim.velocityX(2, 2)", "-256, 0" },
		{ "sim.velocityY(4, 5, 2, 1, 7.5) return sim.velocityY(4, 5), sim.velocityY(5, 5), sim.velocityY(6, 5)",
		  "7.5, 7.5, 0" },
		{ "sim.velocityY(4, 6, -2, 1, 7.5) return sim.velocityY(4, 6)", "0" },
		{ "sim.gravMap(0, 0)", "console:1: bad argument #3 to 'gravMap' (number expected, got no value)" },
		{ "sim.pressure(0, 0, 'x')", "console:1: bad argument #3 to 'pressure' (number expected, got string)" },
		{ "sim.pressure(nil, 0)", "console:1: bad argument #1 to 'pressure' (number expected, got nil)" },
	});
	// The whole map is compared, so a block that wrapped round into the next row instead of being
	// clipped would show up at its left edge.
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			ASSERT_EQ(cx >= 150 && cy >= 90 ? 256.0f : 0.0f, sim.pv[cy][cx]) << cx << "," << cy;

	// The mass map is one flat array stored row by row, so cell 2, 3 is element 3 * XCELLS + 2.
	ASSERT_EQ(0, lua->Command("sim.gravMap(2, 3, 1000)"));
	EXPECT_FLOAT_EQ(1000.0f, sim.gravmap[3 * XCELLS + 2]) << "the mass map takes any value";
}

// NaN compares false with both ends of a clamp; stored as it is, the air step spread it to every
// cell and every particle with it. It is stored as the low end; the mass map takes 0.
TEST_F(SimulationTableTest, HostileNumbersInTheCellMapsStayInRange)
{
	struct Case
	{
		const char* value;
		float air, heat, mass; // what pressure and velocities, ambient heat and the mass map keep
	};
	// The sign bit of 0/0 is up to the processor, so both signs are tried. The mass map keeps
	// infinities and huge numbers as they come. 2147483647 has no exact float and becomes
	// 2147483648 on both sides of the comparison, so the two stay equal.
	const Case cases[] = {
		{ "0/0", -256.0f, 0.0f, 0.0f },
		{ "-(0/0)", -256.0f, 0.0f, 0.0f },
		{ "1/0", 256.0f, 9999.0f, INFINITY },
		{ "-1/0", -256.0f, 0.0f, -INFINITY },
		{ "1e30", 256.0f, 9999.0f, 1e30f },
		{ "-1e30", -256.0f, 0.0f, -1e30f },
		{ "2147483647", 256.0f, 9999.0f, 2147483647.0f },
		{ "-2147483648", -256.0f, 0.0f, -2147483648.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.value);
		const std::string v = c.value;
		// Column and row differ in each call, so swapped coordinates would miss the cell that is
		// checked. velocityY writes a block of 2 by 2 from 5, 6 and is checked at its far corner
		// 6, 7, which shows that the clamped value goes to the whole block.
		ASSERT_EQ("", Answer("sim.pressure(1, 2, " + v + ") sim.velocityX(3, 4, " + v + ") sim.velocityY(5, 6, 2, 2, " +
			v + ") sim.ambientHeat(7, 8, " + v + ") sim.gravMap(9, 10, " + v + ")"));
		EXPECT_EQ(c.air, sim.pv[2][1]);
		EXPECT_EQ(c.air, sim.vx[4][3]);
		EXPECT_EQ(c.air, sim.vy[7][6]);
		EXPECT_EQ(c.heat, sim.hv[8][7]);
		EXPECT_EQ(c.mass, sim.gravmap[10 * XCELLS + 9]);
	}
}

// One NaN written into the air used to empty the world within a few hundred frames; now the
// world runs on exactly as after writing the low ends.
TEST_F(SimulationTableTest, ANaNInTheAirRunsAsTheLowEnd)
{
	// Both runs must start alike to be comparable: the world is cleared, the same row of dust is
	// laid, and the random numbers are seeded again after that. What remains different is the text
	// of the numbers written into the four cells.
	const auto run = [&](const std::string& air, const std::string& heat) {
		sim.ClearSim();
		for (int x = 30; x < 60; x++)
			EXPECT_GE(Make(PT_DUST, x, 200), 0);
		sim.aheat_enable = 1;
		SeedRand(5);
		EXPECT_EQ("", Answer("sim.pressure(10, 50, " + air + ") sim.velocityX(11, 50, " + air + ") sim.velocityY(12, 50, " +
			air + ") sim.ambientHeat(13, 50, " + heat + ")"));
		for (int frame = 0; frame < 120; frame++)
			sim.Update();
		std::vector<float> maps;
		// Each map is a contiguous two-dimensional array, so a pointer to its first cell and the
		// cell count cover it whole. The four are joined end to end to compare them in one go.
		for (float (*map)[XCELLS] : { sim.pv, sim.vx, sim.vy, sim.hv })
			maps.insert(maps.end(), &map[0][0], &map[0][0] + XCELLS * YCELLS);
		return std::make_pair(sim.NUM_PARTS, maps);
	};
	const auto lowEnds = run("-256", "0");
	const auto nan = run("0/0", "0/0");
	// Without this check two worlds that had both emptied would agree and the test would pass.
	EXPECT_GT(nan.first, 0);
	EXPECT_EQ(nan.first, lowEnds.first);
	// A NaN is unequal even to itself, so one left anywhere in the maps would also fail this
	// comparison.
	EXPECT_TRUE(nan.second == lowEnds.second) << "the maps differ";
}

// Numbers at the ends of int where the table negates a radius or adds a size to a corner.
TEST_F(SimulationTableTest, RadiiAndSizesAtTheEndsOfInt)
{
	// The only particle stands one pixel diagonally from 10, 10. A walk that covers it counts 1,
	// and one that is empty or falls short counts 0.
	const int dust = Make(PT_DUST, 11, 11);
	ASSERT_GE(dust, 0);
	const std::string count = "local n = 0 for i in sim.neighbours(%s) do n = n + 1 end return n";
	const auto walk = [&](const std::string& arguments) {
		std::string line = count;
		line.replace(line.find("%s"), 2, arguments);
		return Answer(line);
	};
	// A negative radius gives an empty walk. The smallest int has no positive counterpart, so
	// turning its sign within int would overflow.
	EXPECT_EQ("0", walk("10, 10, 2, -2147483648"));
	EXPECT_EQ("0", walk("10, 10, -2147483648, -2147483648"));
	EXPECT_EQ("1", walk("10, 10, 2147483647, 2147483647")) << "the walk skips what lies off the field";
	EXPECT_EQ("1", walk("10, 10, 2147483647, 1"));
	// The near end is 2147483647 - 2147483647 = 0, so the walk starts at the field's first column
	// and row and does meet the dust.
	EXPECT_EQ("1", walk("2147483647, 2147483647, 2147483647, 2147483647")) << "the walk reaches back to the field";
	EXPECT_EQ("0", walk("-2147483648, -2147483648, 2147483647, 2147483647")) << "the last column it reaches is -1";
	// The far column is -2147483000 + 2147483647 = 647, beyond the last column 611, so the walk
	// crosses the whole width; rows 9 to 11 include the dust. The iterator gives the index and
	// then the position.
	EXPECT_EQ(Text(dust) + ", 11, 11", Answer("local f = sim.neighbours(-2147483000, 10, 2147483647, 1) return f()"));
	EXPECT_EQ("", Answer("gfx.drawCircle(10, 10, -2147483648, 3) gfx.fillCircle(10, 10, 3, -2147483648)"));
}

TEST_F(SimulationTableTest, PaintingUsesTheGameBrushAndGivesItsSizeBack)
{
	// The radii are noted before anything is painted, because a call that borrows this brush at
	// another size has to put them back, also when it is refused.
	Brush* brush = model->GetBrushList().at(0);
	const int rx = brush->GetRadiusX(), ry = brush->GetRadiusY();
	// With no radius and no element given, the defaults apply. In a circle of radius 5 the pixel
	// 3, 4 away is just inside (9 + 16 = 25), while 4, 4 away is outside (16 + 16 = 32).
	EXPECT_EQ("0", Answer("sim.createParts(100, 100)"));
	EXPECT_EQ(PT_DUST, TYP(sim.pmap[100][105])) << "the left tool's element, radius 5";
	EXPECT_EQ(PT_DUST, TYP(sim.pmap[104][103]));
	EXPECT_EQ(0, sim.pmap[104][104]) << "a circle, not a square";
	EXPECT_EQ(0, sim.pmap[100][106]);
	EXPECT_EQ(rx, brush->GetRadiusX());
	EXPECT_EQ(ry, brush->GetRadiusY());

	ExpectAnswers({
		{ "sim.createLine(10, 200, 30, 200, 0, 0, 2)", "" },
		{ "sim.createBox(10, 210, 12, 212, 2)", "" },
		{ "sim.createWalls(300, 300, 0, 0, 1)", "1" },
		{ "sim.createWallBox(0, 0, 10, 10, 16)", "console:1: Unrecognised wall id '16'" },
		{ "sim.createWalls(0, 0, 0, 0, -1)", "console:1: Unrecognised wall id '-1'" },
		{ "sim.floodWalls(200, 200, 99)", "console:1: Unrecognised wall id '99'" },
		{ "sim.createParts(100, 100, 5, 5, 1, 99)", "console:1: Invalid brush id '99'" },
		{ "sim.createParts(100, 100, 5, 5, 1, -1)", "console:1: Invalid brush id '-1'" },
		{ "sim.createParts(100, 100, 5, 5, -2)", "console:1: Invalid element ID (-2)" },
		{ "sim.createParts(100, 100, -1, 5)", "console:1: Invalid brush radius (-1,5)" },
		{ "sim.decoBrush(100, 100, 5, 100000)", "console:1: Invalid brush radius (5,100000)" },
		{ "sim.toolBrush(10, 10, 5, 5, sim.TOOL_WIND)", "0" },
		{ "sim.toolBox(10, 10, 20, 20, sim.TOOL_WIND, 'ignored')", "0" },
		{ "sim.toolBrush(10, 10, 5, 5, 7)", "console:1: Invalid tool id '7'" },
		{ "sim.toolLine(10, 10, 20, 20, 5, 5, -1)", "console:1: Invalid tool id '-1'" },
		// The tool is checked before the brush.
		{ "sim.toolBrush(10, 10, 5, 5, 7, 99)", "console:1: Invalid tool id '7'" },
		{ "sim.toolBrush(10, 10, 5, 5, 0, 99)", "console:1: Invalid brush id '99'" },
		{ "sim.createParts('x')", "console:1: bad argument #1 to 'createParts' (number expected, got string)" },
	});
	// Pixel 20, 200 is halfway along the line and 12, 212 is the far corner of the box, which
	// therefore belongs to it.
	EXPECT_EQ(PT_WATR, TYP(sim.pmap[200][20]));
	EXPECT_EQ(PT_WATR, TYP(sim.pmap[212][12]));
	// Walls are kept per cell, not per pixel. Cell 1, 1 lies within the box named by the refused
	// createWallBox, so a wall there would mean it drew before it checked.
	EXPECT_EQ(1, sim.wallMap[300 / CELL][300 / CELL]);
	EXPECT_EQ(0, sim.wallMap[1][1]);
	EXPECT_EQ(rx, brush->GetRadiusX()) << "a refused call leaves the brush alone too";

	// Heat over the brush, and the wind as the game screen's line tool.
	ASSERT_EQ(0, lua->Command("sim.toolBrush(100, 100, 2, 2, sim.TOOL_HEAT, 0, 50)"));
	// Dust from the first createParts still lies on this pixel, and the element's default
	// temperature serves as its starting point.
	EXPECT_GT(sim.parts[ID(sim.pmap[100][100])].temp, sim.elements[PT_DUST].Temperature);
	// The line runs from left to right, so the horizontal velocity has to come out positive.
	ASSERT_EQ(0, lua->Command("sim.toolLine(200, 200, 240, 200, 3, 3, sim.TOOL_WIND)"));
	EXPECT_GT(sim.vx[200 / CELL][200 / CELL], 0.0f) << "the wind pushes the way the line goes";
	EXPECT_EQ(rx, brush->GetRadiusX());
	EXPECT_EQ(ry, brush->GetRadiusY());
}

TEST_F(SimulationTableTest, DecorationColourPacksUnsigned)
{
	// The colour packs as alpha, red, green, blue from the top byte down, and is read back
	// unsigned. 1, 2, 3 with alpha 4 is 0x04010203, or 67174915. Without an alpha 255 is taken,
	// and each channel is clamped: 300, -5, 128 becomes 255, 0, 128. A nil argument leaves the
	// colour alone.
	ExpectAnswers({
		{ "sim.decoColour(2164260863) return sim.decoColour()", "2164260863" },
		{ "sim.decoColor(255, 0, 0) return sim.decoColour()", "4294901760" },
		{ "sim.decoColour(nil) return sim.decoColour()", "4294901760" },
		{ "sim.decoColour(300, -5, 128, 255) return sim.decoColour()", "4294901888" },
		{ "sim.decoColour(1, 2, 3, 4) return sim.decoColour()", "67174915" },
	});
	ASSERT_EQ(0, lua->Command("sim.decoColour(0x80FFFFFF)"));
	// The model must hold the same colour the script set. ui::Colour takes its alpha last, and the
	// top byte 0x80 is 128.
	const ui::Colour colour = model->GetColourSelectorColour();
	EXPECT_EQ(ui::Colour(255, 255, 255, 128), colour);

	const int dust = Make(PT_DUST, 50, 50);
	ASSERT_EQ(0, lua->Command("sim.decoBox(48, 48, 52, 52, 9, 9, 10, 20, 30, 255, sim.DECO_DRAW)"));
	// Red 10, green 20 and blue 30 are 0A, 14 and 1E in hexadecimal, below a full alpha of FF.
	EXPECT_EQ(0xFF0A141Eu, sim.parts[dust].dcolour);
	ASSERT_EQ(0, lua->Command("sim.decoBrush(50, 50, 1, 1, 0, 0, 0, 0, sim.DECO_CLEAR)"));
	EXPECT_EQ(0u, sim.parts[dust].dcolour);
}

TEST_F(SimulationTableTest, ResetsOfTemperatureAndPressure)
{
	const int dust = Make(PT_DUST, 10, 10);
	const int insulator = Make(PT_INSL, 12, 10);
	// The insulator stands for the elements that conduct no heat: resetTemp(1) must pass it over,
	// while the call without an argument resets it too. If this number were to change, the test
	// would no longer tell the two forms apart.
	ASSERT_EQ(0, sim.elements[PT_INSL].HeatConduct);
	for (int i : { dust, insulator })
		sim.parts[i].temp = 1000.0f;
	ASSERT_EQ(0, lua->Command("sim.resetTemp(1)"));
	EXPECT_FLOAT_EQ(sim.elements[PT_DUST].Temperature, sim.parts[dust].temp);
	EXPECT_FLOAT_EQ(1000.0f, sim.parts[insulator].temp);
	ASSERT_EQ(0, lua->Command("sim.resetTemp()"));
	EXPECT_FLOAT_EQ(sim.elements[PT_INSL].Temperature, sim.parts[insulator].temp);

	// Negative numbers count without their sign: -3 is column 3, and -10 is ten columns, cut at
	// column 152. A corner past the map is held to the last cell, 152, 95. Leaving the width out
	// after a corner clears one cell, but an explicit nil clears from the corner to the far edges.
	struct Case
	{
		const char* call;
		int x0, y0, x1, y1; // the zeroed cells, inclusive
	} cases[] = {
		{ "sim.resetPressure()", 0, 0, XCELLS - 1, YCELLS - 1 },
		{ "sim.resetPressure(-3, 4)", 3, 4, 3, 4 },
		{ "sim.resetPressure(7)", 7, 0, 7, 0 },
		{ "sim.resetPressure(150, 2, -10, 1)", 150, 2, 152, 2 },
		{ "sim.resetPressure(200, 200, 1, 1)", 152, 95, 152, 95 },
		{ "sim.resetPressure(140, 80, nil)", 140, 80, 152, 95 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.call);
		// The map is filled with ones again for each case, so zeros left by the case before cannot
		// pass for this one's work.
		for (int cy = 0; cy < YCELLS; cy++)
			for (int cx = 0; cx < XCELLS; cx++)
				sim.pv[cy][cx] = 1.0f;
		ASSERT_EQ(0, lua->Command(c.call));
		for (int cy = 0; cy < YCELLS; cy++)
			for (int cx = 0; cx < XCELLS; cx++)
			{
				const bool inside = cx >= c.x0 && cx <= c.x1 && cy >= c.y0 && cy <= c.y1;
				ASSERT_EQ(inside ? 0.0f : 1.0f, sim.pv[cy][cx]) << cx << "," << cy;
			}
	}

	Make(PT_DUST, 30, 30);
	ASSERT_EQ(0, lua->Command("sim.clearSim()"));
	// No frame runs in between, so clearSim itself must have emptied the map.
	EXPECT_EQ(0, sim.pmap[30][30]);
}

TEST_F(SimulationTableTest, SettingsReadAndSet)
{
	// The two switches are stored as 0 or 1, so 5 reads back as 1. A nil given to prettyPowders
	// switches it off rather than reading it, and a nil given to ambientAirTemp brings back 295.
	// Temperatures are cut to whole numbers, 300.7 to 300. Each refused mode follows an accepted
	// one, whose value the checks below must still find.
	ExpectAnswers({
		{ "sim.prettyPowders(1) return sim.prettyPowders()", "1" },
		{ "sim.prettyPowders(nil) return sim.prettyPowders()", "0" },
		{ "sim.gravityGrid(5) return sim.gravityGrid()", "1" },
		{ "sim.edgeMode(1) return sim.edgeMode()", "1" },
		{ "sim.edgeMode(2)", "console:1: Invalid edge mode '2'" },
		{ "sim.gravityMode(2) return sim.gravityMode()", "2" },
		{ "sim.gravityMode(3)", "console:1: Invalid gravity mode '3'" },
		{ "sim.gravityMode(-1)", "console:1: Invalid gravity mode '-1'" },
		{ "sim.airMode(4) return sim.airMode()", "4" },
		{ "sim.airMode(5)", "console:1: Invalid air mode '5'" },
		{ "sim.waterEqualization(1) return sim.waterEqualisation()", "1" },
		{ "sim.ambientAirTemp(300.7) return sim.ambientAirTemp()", "300" },
		{ "sim.ambientAirTemp(nil) return sim.ambientAirTemp()", "295" },
		{ "select('#', sim.getSaveID())", "0" },
		{ "sim.adjustCoords(10, 20)", "10, 20" },
	});
	EXPECT_TRUE(model->GetGravityGrid());
	EXPECT_EQ(1, model->GetEdgeMode());
	EXPECT_EQ(WL_WALL, sim.wallMap[0][0]) << "the solid edge is built";
	EXPECT_EQ(2, sim.gravityMode) << "a refused mode leaves the old one";
	EXPECT_EQ(4, sim.air->airMode);
}

namespace
{
	// A game controller whose interface is the Lua one; previews are written down, not opened.
	class SimulationTableOverGameTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			// The lambda builds the Lua interface from the controller and model it is handed. The
			// fixture keeps ownership and the controller receives a raw pointer, which is why the
			// order in TearDown matters.
			controller = std::make_unique<WatchedController>(raster.get(), [this](GameController* c, GameModel* m) {
				lua = std::make_unique<LuaScriptInterface>(c, m);
				return lua.get();
			});
			sim = controller->GetModel()->GetSimulation();
		}

		// The interface goes first: closing it still looks at the model's world, and the
		// controller never uses it after its own last frame.
		void TearDown() override
		{
			lua.reset();
			controller.reset();
			uitest::UiTest::TearDown();
		}

		// Drops the result of Command and reads the last error text, which carries answers as well
		// as error messages; one comparison therefore serves both.
		std::string Answer(const std::string& line)
		{
			lua->Command(line);
			return lua->GetLastError();
		}

		// The next member takes its path from this one, so the client has to be declared first.
		// Destruction runs the other way round and ends the work in the folder while the client
		// still exists.
		ScratchClient client;
		WorkInFolder work{ client.folder.path };
		std::unique_ptr<LuaScriptInterface> lua;
		std::unique_ptr<WatchedController> controller;
		Simulation* sim = nullptr;

		// Placed particles enter the maps at the next rebuild: look in the particle array.
		int TypeAt(int x, int y) const
		{
			// Adding 0.5 before the cut to int gives the nearest pixel, so 19.6 counts as 20. Type
			// 0 marks a free slot, whose coordinates mean nothing, and also serves as the answer
			// when no particle is found.
			for (const Particle& part : sim->parts)
				if (part.type && (int)(part.x + 0.5f) == x && (int)(part.y + 0.5f) == y)
					return part.type;
			return 0;
		}
	};
}

TEST_F(SimulationTableOverGameTest, StampsGoAndComeBack)
{
	ASSERT_GE(sim->PartCreate(SLOT_NORMAL, 20, 20, PT_DUST), 0);
	const std::string name = Answer("return sim.saveStamp(0, 0, 50, 50)");
	ASSERT_EQ(10u, name.size()) << name;
	EXPECT_EQ("", Answer("sim.clearSim()"));
	// The world must be empty at this point; otherwise the dust found after loading need not have
	// come from the stamp.
	ASSERT_EQ(0, TypeAt(20, 20));
	EXPECT_EQ("1", Answer("return sim.loadStamp('" + name + "', 0, 0)"));
	EXPECT_EQ(PT_DUST, TypeAt(20, 20));

	// By index, and placed at an offset.
	EXPECT_EQ("1", Answer("return sim.loadStamp(0, 100, 100)"));
	// The stamp was taken from the corner 0, 0, so the dust at 20, 20 lands at 100 + 20 in both
	// directions.
	EXPECT_EQ(PT_DUST, TypeAt(120, 120));
	EXPECT_EQ("1", Answer("return sim.loadStamp('0', 200, 100)")) << "a text that reads as a number is an index";

	// One stamp exists, so index 1 is already past the end. A bad index is an error, while a name
	// that finds nothing answers nil, as does a call without arguments.
	struct Case
	{
		const char* line;
		const char* answer;
	} cases[] = {
		{ "sim.loadStamp(-1)", "console:1: Invalid stamp ID: -1" },
		{ "sim.loadStamp(1)", "console:1: Invalid stamp ID: 1" },
		{ "sim.loadStamp('ffffffffff')", "nil" },
		{ "sim.loadStamp('../../x')", "nil" },
		{ "sim.loadStamp()", "nil" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.line);
		EXPECT_EQ(c.answer, Answer(c.line));
	}
}

// A size that reaches past the end of int from its corner saves the rest of the field.
TEST_F(SimulationTableOverGameTest, StampSizesAtTheEndsOfInt)
{
	ASSERT_GE(sim->PartCreate(SLOT_NORMAL, 300, 300, PT_DUST), 0);
	const std::string name = Answer("return sim.saveStamp(2147483647)");
	EXPECT_EQ(10u, name.size()) << name;
	// In int, 10 + 2147483647 would overflow, so the size has to be cut to the field before it is
	// added to the corner.
	const std::string whole = Answer("return sim.saveStamp(10, 10, 2147483647, 2147483647)");
	ASSERT_EQ(10u, whole.size()) << whole;
	EXPECT_EQ("", Answer("sim.clearSim()"));
	// The stamp's corner 10, 10 has been moved out to the cell border at 8, 8. Loading there
	// brings the dust back to its old place: 300 - 8 = 292 within the stamp, and 292 + 8 = 300.
	EXPECT_EQ("1", Answer("return sim.loadStamp('" + whole + "', 8, 8)"));
	EXPECT_EQ(PT_DUST, TypeAt(300, 300));
	EXPECT_EQ(10u, Answer("return sim.saveStamp(-2147483648, -2147483648, -2147483648, -2147483648)").size());
}

TEST_F(SimulationTableOverGameTest, SavesAndCoordinatesGoThroughTheController)
{
	EXPECT_EQ("", Answer("sim.loadSave(12, 1, 34) sim.loadSave()"));
	// The second and third arguments arrive in the other order, so 12, 1, 34 is noted as 12, 34,
	// 1. Missing arguments arrive as 0.
	EXPECT_EQ((std::vector<std::vector<int>>{ { 12, 34, 1 }, { 0, 0, 0 } }), controller->previews);
	EXPECT_EQ("10, 20", Answer("sim.adjustCoords(10, 20)"));
	EXPECT_EQ("611, 0", Answer("sim.adjustCoords(5000, -5)")) << "held to the field";
}
