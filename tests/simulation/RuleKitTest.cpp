// The rule kit: pixel rounding and field bounds at their edges, the one scan-line flood over a
// table of shapes, and the map checks catching a broken world.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/ScanFill.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

TEST(RuleHelpers, PixelOfRoundsHalfUpAndTruncatesTowardsZero)
{
	struct Case { float v; int pixel; };
	const Case cases[] = {
		{ 0.0f, 0 }, { 0.49f, 0 }, { 0.5f, 1 }, { 10.49f, 10 }, { 20.5f, 21 }, { 611.4f, 611 }, { 611.5f, 612 },
		{ -0.5f, 0 }, { -1.4f, 0 }, { -1.5f, -1 }, { -2.6f, -2 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.v);
		EXPECT_EQ(PixelOf(c.v), c.pixel);
	}
	static_assert(PixelOf(3.5f) == 4, "usable in constant expressions");
}

TEST(RuleHelpers, InFieldAtTheBorders)
{
	struct Case { int x, y; bool in; };
	const Case cases[] = {
		{ 0, 0, true }, { XRES - 1, 0, true }, { 0, YRES - 1, true }, { XRES - 1, YRES - 1, true },
		{ -1, 0, false }, { 0, -1, false }, { XRES, 0, false }, { 0, YRES, false }, { XRES, YRES, false },
		{ -2147483647 - 1, 5, false }, { 5, 2147483647, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
		EXPECT_EQ(InField(c.x, c.y), c.in);
	}
}

// NaN would spread from one particle through every neighbour's heat; it floors instead.
TEST(RuleHelpers, ClampTempKeepsTheRangeAndFloorsNaN)
{
	EXPECT_EQ(ClampTemp(-5.0f), MIN_TEMP);
	EXPECT_EQ(ClampTemp(12000.0f), MAX_TEMP);
	EXPECT_EQ(ClampTemp(295.15f), 295.15f);
	EXPECT_EQ(ClampTemp(std::nanf("")), MIN_TEMP);
	EXPECT_EQ(ClampTemp(-INFINITY), MIN_TEMP);
	EXPECT_EQ(ClampTemp(INFINITY), MAX_TEMP);
	EXPECT_EQ(ClampPressure(std::nanf("")), -256.0f);
	EXPECT_EQ(ClampPressure(1e30f), 256.0f);
	EXPECT_TRUE(IsFigure(PT_STKM) && IsFigure(PT_STKM2) && IsFigure(PT_FIGH));
	EXPECT_FALSE(IsFigure(PT_DUST) || IsFigure(PT_SPAWN));
}

// The checked conversion: a plain cast wherever int holds the value, the ends of int beyond,
// 0 for NaN; for floats and doubles alike.
TEST(RuleHelpers, TruncateToIntSaturatesAndTakesNaNAsZero)
{
	struct Case
	{
		double value;
		int expected;
	};
	const Case cases[] = {
		{ 0.0, 0 }, { 2.9, 2 }, { -2.9, -2 }, { 9999.5, 9999 }, { -0.5, 0 },
		{ 2147483520.0, 2147483520 }, { -2147483648.0, INT_MIN },
		{ 2147483648.0, INT_MAX }, { -2147483904.0, INT_MIN },
		{ 1e30, INT_MAX }, { -1e30, INT_MIN }, { INFINITY, INT_MAX }, { -INFINITY, INT_MIN }, { NAN, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.value);
		EXPECT_EQ(TruncateToInt((float)c.value), c.expected);
		EXPECT_EQ(TruncateToInt(c.value), c.expected);
	}
	EXPECT_EQ(TruncateToInt(2147483647.0), INT_MAX); // only a double holds it exactly
	EXPECT_EQ(TruncateToInt(-2147483648.9), INT_MIN);
	// A pixel is only ever tested against the field: at run time all that int cannot hold lies
	// off it (volatile, as the compiler folds constants its own way).
	volatile float huge = 1e30f, tiny = -1e30f, nan = NAN, lowest = -2147483648.0f, highest = 2147483520.0f;
	EXPECT_EQ(PixelOf(huge), INT_MIN);
	EXPECT_EQ(PixelOf(tiny), INT_MIN);
	EXPECT_EQ(PixelOf(nan), INT_MIN);
	EXPECT_EQ(PixelOf(lowest), INT_MIN);
	EXPECT_EQ(PixelOf(highest), 2147483520);
}

namespace
{
	// A flood over a drawn shape: '#' walls, '.' open; it records the runs it visits.
	struct ShapeRule
	{
		const std::vector<std::string>& rows;
		unsigned char* seen;
		int left, right;
		size_t seedLimit;
		int visited = 0;

		bool Open(int x, int y) const
		{
			return y >= 0 && y < (int)rows.size() && x >= 0 && x < (int)rows[y].size() && rows[y][x] == '.' &&
				!seen[y * XRES + x];
		}
		bool Starts(int x, int y) const { return Open(x, y); }
		bool Extends(int x, int y) const { return Open(x, y); }
		bool Visit(int x1, int x2, int y)
		{
			for (int j = x1; j <= x2; j++)
			{
				EXPECT_FALSE(seen[y * XRES + j]) << "visited twice: " << j << ", " << y;
				seen[y * XRES + j] = 1;
				visited++;
			}
			return true;
		}
		bool Seed(int x1, int x2, int y, FloodSeeds& seeds)
		{
			return SeedRowsAsRecursion(x1, x2, y, 1, y > 0, y + 1 < (int)rows.size(), seeds,
				[&](int x, int ny) { return Open(x, ny); });
		}
	};

	std::vector<std::string> FullField()
	{
		return std::vector<std::string>(YRES, std::string(XRES, '.'));
	}

	// Open pixels reachable from (x, y) through 4-neighbours, counted the plain way.
	int Reachable(const std::vector<std::string>& rows, int x, int y)
	{
		std::vector<unsigned char> seen(XRES * YRES, 0);
		std::vector<std::pair<int, int>> todo = { { x, y } };
		int n = 0;
		while (!todo.empty())
		{
			auto [px, py] = todo.back();
			todo.pop_back();
			if (py < 0 || py >= (int)rows.size() || px < 0 || px >= (int)rows[py].size() || rows[py][px] != '.' ||
				seen[py * XRES + px])
				continue;
			seen[py * XRES + px] = 1;
			n++;
			todo.insert(todo.end(), { { px - 1, py }, { px + 1, py }, { px, py - 1 }, { px, py + 1 } });
		}
		return n;
	}
}

TEST(ScanFill, ShapesAreFilledExactlyOnce)
{
	struct Case
	{
		const char* name;
		std::vector<std::string> rows;
		int x, y;
	};
	std::vector<Case> cases = {
		{ "single pixel", { "###", "#.#", "###" }, 1, 1 },
		{ "ring with a hole", { "#######", "#.....#", "#.###.#", "#.#.#.#", "#.###.#", "#.....#", "#######" }, 1, 1 },
		{ "walls block", { "..#..", "..#..", "#####", "....." }, 0, 0 },
		{ "comb", { ".#.#.#.", ".#.#.#.", "......." }, 0, 0 },
		{ "full field", FullField(), 300, 200 },
	};
	// The four edges and corners of the field, and a region touching the edge.
	const int edges[][2] = { { 0, 0 }, { XRES - 1, 0 }, { 0, YRES - 1 }, { XRES - 1, YRES - 1 }, { 300, 0 },
		{ 0, 200 }, { XRES - 1, 200 }, { 300, YRES - 1 } };
	for (const auto& e : edges)
	{
		std::vector<std::string> rows = FullField();
		for (int x = 0; x < XRES; x++)
			rows[YRES / 2][x] = '#';
		cases.push_back({ "edge or corner", rows, e[0], e[1] });
	}

	FloodScratch scratch;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.name << " from " << c.x << ", " << c.y);
		FloodLevel level(scratch);
		std::memset(level->marks.get(), 0, (size_t)XRES * YRES);
		ShapeRule rule{ c.rows, level->marks.get(), 0, (int)c.rows[0].size() - 1, FloodScratch::SeedCapacity };
		EXPECT_EQ(ScanFill(*level, c.x, c.y, rule), FillEnd::Done);
		EXPECT_EQ(rule.visited, Reachable(c.rows, c.x, c.y));
	}
	EXPECT_EQ(scratch.depth, 0);
}

TEST(ScanFill, SeedLimitEndsTheFillAsOverflow)
{
	const std::vector<std::string> rows = FullField();
	FloodScratch scratch;
	FloodLevel level(scratch);
	std::memset(level->marks.get(), 0, (size_t)XRES * YRES);
	ShapeRule rule{ rows, level->marks.get(), 0, XRES - 1, 100 };
	EXPECT_EQ(ScanFill(*level, 300, 200, rule), FillEnd::Overflow);
}

// The recursive order: the row above a run first, left to right, each seed's fill finished
// before the next is taken.
TEST(ScanFill, SeedsAsRecursionComeOffRowAboveFirstLeftToRight)
{
	const std::vector<std::string> rows = { ".#.", "...", ".#." };
	struct Order : ShapeRule
	{
		std::vector<int> starts;
		bool Visit(int x1, int x2, int y)
		{
			starts.push_back(y * 10 + x1);
			return ShapeRule::Visit(x1, x2, y);
		}
	};
	FloodScratch scratch;
	FloodLevel level(scratch);
	std::memset(level->marks.get(), 0, (size_t)XRES * YRES);
	Order rule{ { rows, level->marks.get(), 0, 2, FloodScratch::SeedCapacity }, {} };
	ScanFill(*level, 1, 1, rule);
	EXPECT_EQ(rule.starts, (std::vector<int>{ 10, 0, 2, 20, 22 }));
}

namespace
{
	class MapCheck : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			SeedRand(1);
			sim.reset(new Simulation());
			a = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_DUST);
			b = sim->PartCreate(SLOT_NORMAL, 101, 100, PT_PHOT);
			c = sim->PartCreate(SLOT_NORMAL, 102, 100, PT_WATR);
			sim->PartKill(c);
		}

		std::unique_ptr<Simulation> sim;
		int a = -1, b = -1, c = -1;
	};
}

TEST_F(MapCheck, AHealthyWorldPasses)
{
	EXPECT_EQ(sim->CheckMaps(), "");
	sim->Update();
	EXPECT_EQ(sim->CheckMaps(), "");
	EXPECT_EQ(sim->CheckSlot(a), "");
}

// One entry or link broken each way; the message names the fault.
TEST_F(MapCheck, EachBrokenEntryIsNamed)
{
	struct Case
	{
		const char* name;
		void (*breakIt)(Simulation& sim, int a, int b, int c);
		const char* message;
	};
	const Case cases[] = {
		{ "entry moved off its particle", [](Simulation& s, int a, int, int) { s.pmap[100][100] = 0; s.pmap[120][100] = PMAP(a, PT_DUST); },
			"map entry is not at its particle's pixel" },
		{ "entry of another type", [](Simulation& s, int a, int, int) { s.pmap[100][100] = PMAP(a, PT_SAND); },
			"map entry has another type than its particle" },
		{ "entry of a free slot", [](Simulation& s, int, int, int c) { s.pmap[100][102] = PMAP(c, PT_WATR); },
			"map entry names a free slot" },
		{ "entry beyond the slots", [](Simulation& s, int, int, int) { s.pmap[50][50] = PMAP(NPART + 3, PT_DUST); },
			"map entry names no slot" },
		{ "energy in the particle map", [](Simulation& s, int, int b, int) { s.photons[100][101] = 0; s.pmap[100][101] = PMAP(b, PT_PHOT); },
			"particle map holds energy" },
		{ "particle missing", [](Simulation& s, int, int, int) { s.pmap[100][100] = 0; },
			"particle missing from the particle map" },
		{ "photon missing", [](Simulation& s, int, int, int) { s.photons[100][101] = 0; },
			"particle missing from the energy map" },
		{ "free list holds a live slot", [](Simulation& s, int a, int, int) { s.freeListHead = a; },
			"free list holds a live slot" },
		{ "free list loops", [](Simulation& s, int, int, int c) { s.parts[c].life = c; },
			"free list runs in a loop" },
		{ "fighter count", [](Simulation& s, int, int, int) { s.fighterCount = 3; },
			"fighter count differs" },
	};
	for (const Case& k : cases)
	{
		SCOPED_TRACE(k.name);
		SetUp();
		k.breakIt(*sim, a, b, c);
		const std::string fault = sim->CheckMaps();
		EXPECT_NE(fault.find(k.message), std::string::npos) << fault;
	}
}

TEST_F(MapCheck, AfterAPassFreedSlotsAndLeftPixelsAreAllowed)
{
	sim->parts[a].type = 0; // as the portal intake frees a slot
	EXPECT_NE(sim->CheckMaps(), "");
	EXPECT_EQ(sim->CheckMaps(true), "");
}

TEST_F(MapCheck, CheckSlotSeesItsOwnPixelOnly)
{
	sim->pmap[100][100] = 0;
	EXPECT_NE(sim->CheckSlot(a).find("particle not entered in the particle map"), std::string::npos);
	EXPECT_EQ(sim->CheckSlot(b), "");
	sim->pmap[100][102] = PMAP(c, PT_WATR);
	EXPECT_NE(sim->CheckSlot(c).find("free slot still in the particle map"), std::string::npos);
}

// Slot 0 as a photon over an empty particle-map pixel: an empty entry also reads as slot 0,
// so the kill and the move used to clear the particle map and leave the photon's entry.
TEST(EnergyInSlotZero, KillAndMoveClearItsEnergyEntry)
{
	std::unique_ptr<Simulation> sim(new Simulation());
	ASSERT_EQ(sim->PartCreate(SLOT_NORMAL, 200, 200, PT_PHOT), 0);
	ASSERT_EQ(TYP(sim->photons[200][200]), PT_PHOT);
	sim->MoveParticle(0, 200, 200, 205.0f, 200.0f);
	EXPECT_EQ(sim->photons[200][200], 0) << "moved away";
	EXPECT_EQ(TYP(sim->photons[200][205]), PT_PHOT);
	EXPECT_EQ(sim->CheckMaps(), "");
	sim->PartKill(0);
	EXPECT_EQ(sim->photons[200][205], 0) << "killed";
	EXPECT_EQ(sim->CheckMaps(), "");
}
