// Light-cycle trails: heads that run one pixel a frame, steer by the room they measure ahead,
// leave a fading tail, grow, and draw in one of 32 hue colours.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "RuleTest.h"

namespace
{
	enum Direction
	{
		LEFT = 0,
		UP = 1,
		RIGHT = 2,
		DOWN = 3
	};
	constexpr int STEP_X[4] = { -1, 0, 1, 0 };
	constexpr int STEP_Y[4] = { 0, -1, 0, 1 };

	class Tron : public RuleTest
	{
	protected:
		// A head facing d with the default tail length and hue 0, plus the extra tmp bits.
		int MakeHead(int x, int y, int d, int extra = 0)
		{
			const int i = Make(x, y, PT_TRON);
			sim->parts[i].tmp = Element_TRON::HEAD | d << 5 | extra;
			sim->parts[i].tmp2 = 4;
			sim->parts[i].life = 5;
			return i;
		}

		// The one head on the field, or -1 (and a failure) when there is none or several.
		int Head()
		{
			int found = -1, heads = 0;
			for (int i = 0; i <= sim->lastActiveIndex; i++)
				if (sim->parts[i].type == PT_TRON && (sim->parts[i].tmp & Element_TRON::HEAD))
				{
					found = i;
					heads++;
				}
			EXPECT_EQ(heads, 1);
			return heads == 1 ? found : -1;
		}

		int DirectionOf(int i) const { return (sim->parts[i].tmp >> 5) & 3; }
	};

	// The first seed from which the generator's draws satisfy the test (searched, so that a
	// case can ask for a random turn or for one side without hard-coding the sequence).
	int SeedWhere(const std::function<bool()>& draws)
	{
		for (int seed = 1; seed < 1000000; seed++)
		{
			SeedRand(seed);
			if (draws())
			{
				SeedRand(seed);
				return seed;
			}
		}
		ADD_FAILURE() << "no seed gives the draws";
		return 0;
	}
}

//-----------------------------------------------------------------------------
// Free pixels and measured room
//-----------------------------------------------------------------------------

// What a head counts as free: nothing, an open switch, a see-through invisible wall, and a
// particle that dies of old age before the head gets there.
TEST_F(Tron, PassableWhatIsGoneOrOpenByArrival)
{
	struct Case
	{
		const char* name;
		int element; // 0: an empty pixel
		int life, tmp, age;
		bool passable;
	};
	const Case cases[] = {
		{ "empty pixel", 0, 0, 0, 0, true },
		{ "switch that is on", PT_SWCH, 10, 0, 0, true },
		{ "switch that is off", PT_SWCH, 9, 0, 5, false },
		{ "invisible wall let open", PT_INVIS, 0, 1, 0, true },
		{ "invisible wall shut", PT_INVIS, 0, 0, 0, false },
		{ "tail gone by arrival", PT_TRON, 3, 0, 4, true },
		{ "tail still there on arrival", PT_TRON, 3, 0, 3, false },
		{ "counting-down goo gone by arrival", PT_GOO, 2, 0, 5, true },
		{ "goo that is not counting down", PT_GOO, 0, 0, 5, false },
		{ "counting down without dying", PT_BMTL, 1, 0, 5, false },
		{ "diamond", PT_DMND, 0, 0, 100, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		int v = 0;
		if (c.element)
		{
			const int i = Make(50, 50, c.element);
			sim->parts[i].life = c.life;
			sim->parts[i].tmp = c.tmp;
			v = sim->pmap[50][50];
		}
		EXPECT_EQ(Element_TRON::isPassable(sim.get(), v, c.age), c.passable);
	}
}

// Room ahead of (100, 100) facing right: the pixels ahead, each with the pixels beside it
// out to as far as the tail would still reach (in open space 4 + 2·2 + 2·1 for length 4).
TEST_F(Tron, MeasuredRoomCountsAheadAndBeside)
{
	struct Case
	{
		const char* name;
		int x, length;
		std::vector<std::pair<int, int>> blockers; // diamonds, relative to the head
		int tailLife;                              // > 0: a tail particle at (+3, 0) instead
		bool wallAhead;                            // a wall cell over the second pixel ahead
		int room;
	};
	const Case cases[] = {
		{ "open space", 100, 4, {}, 0, false, 10 },
		{ "longer tail", 100, 6, {}, 0, false, 6 + 2 * (4 + 3 + 2 + 1) },
		{ "no length", 100, 0, {}, 0, false, 0 },
		{ "negative length", 100, -3, {}, 0, false, 0 },
		{ "blocked at once", 100, 4, { { 1, 0 } }, 0, false, 0 },
		{ "blocked second pixel", 100, 4, { { 2, 0 } }, 0, false, 5 },
		{ "one side blocked", 100, 4, { { 1, -1 } }, 0, false, 10 - 2 },
		{ "wall cell over the second pixel", 102, 4, {}, 0, true, 5 },
		{ "margin at x 607", 605, 4, {}, 0, false, 5 + 3 },
		{ "tail gone by arrival", 100, 4, {}, 1, false, 10 },
		{ "tail still there on arrival", 100, 4, {}, 2, false, 8 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int y = 100;
		for (auto [dx, dy] : c.blockers)
			Make(c.x + dx, y + dy, PT_DMND);
		if (c.tailLife > 0)
		{
			const int t = Make(c.x + 3, y, PT_TRON);
			sim->parts[t].tmp = 0;
			sim->parts[t].life = c.tailLife;
		}
		if (c.wallAhead)
			sim->wallMap[y / CELL][(c.x + 2) / CELL] = WL_WALL;
		EXPECT_EQ(Element_TRON::measureRoom(sim.get(), c.x, y, RIGHT, c.length), c.room);
	}
}

//-----------------------------------------------------------------------------
// Steering
//-----------------------------------------------------------------------------

// One update of a head facing right at (300, 200), from a seed chosen for the random draws the
// case needs: where the new head goes, and that the rule drew exactly those numbers (the
// creation of the new head draws two more).
TEST_F(Tron, HeadChoosesItsNextPixel)
{
	struct Case
	{
		const char* name;
		bool steady;
		std::vector<std::pair<int, int>> blockers; // diamonds, relative to the head
		int turn;                                  // wanted first draw % 340: 1, 3 or 0 (no turn)
		int side;                                  // wanted second draw % 2, -1: not drawn
		int goes;
	};
	const Case cases[] = {
		{ "open space, no turn", false, {}, 0, -1, RIGHT },
		{ "random turn by one", false, {}, 1, -1, DOWN },
		{ "random turn by three", false, {}, 3, -1, UP },
		{ "steady ignores the turn", true, {}, 1, -1, RIGHT },
		{ "blocked, random side down", false, { { 1, 0 } }, 0, 0, DOWN },
		{ "blocked, random side up", false, { { 1, 0 } }, 0, 1, UP },
		{ "steady blocked, sides equal: first side", true, { { 1, 0 } }, 0, -1, DOWN },
		{ "steady blocked, more room on the second side", true, { { 1, 0 }, { 1, 1 } }, 0, -1, UP },
		// Turned down into a diamond: the old direction has less room than the reverse of the turn.
		{ "turn blocked, back to the old direction", false, { { 0, 1 } }, 1, -1, RIGHT },
		{ "turn blocked, old direction short", false, { { 0, 1 }, { 2, 0 } }, 1, -1, UP },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int x = 300, y = 200;
		const int head = MakeHead(x, y, RIGHT, c.steady ? Element_TRON::STEADY : 0);
		for (auto [dx, dy] : c.blockers)
			Make(x + dx, y + dy, PT_DMND);
		int after = 0;
		SeedWhere([&] {
			const int r = Rand() % 340;
			if (c.turn ? r != c.turn : (r == 1 || r == 3))
				return false;
			if (c.side >= 0 && Rand() % 2 != c.side)
				return false;
			Rand();
			Rand();
			after = Rand();
			return true;
		});
		Run(head);
		EXPECT_EQ(Rand(), after) << "draws of the rule and the creation";
		const int next = Find(PT_TRON, x + STEP_X[c.goes], y + STEP_Y[c.goes], x + STEP_X[c.goes], y + STEP_Y[c.goes]);
		ASSERT_GE(next, 0);
		EXPECT_EQ(DirectionOf(next), c.goes);
		EXPECT_EQ(sim->parts[next].tmp & Element_TRON::HEAD, Element_TRON::HEAD);
		EXPECT_FALSE(sim->parts[head].tmp & Element_TRON::HEAD) << "the old head is tail now";
		EXPECT_EQ(sim->parts[head].life, 4);
	}
}

// A steady head runs straight in open space and turns only when its room runs short: before
// the margins of the field, before a line of diamonds and before a wall cell. It never enters
// what blocks it.
TEST_F(Tron, SteadyHeadRunsStraightAndTurnsBeforeObstacles)
{
	struct Case
	{
		const char* name;
		int x, y, d;
		int blocker; // 0: none; PT_DMND: a column of diamonds at x 110; -1: a wall cell at x 108-111
		int limit;   // first x the head must never reach
		int endX, endY, endD;
	};
	const int frames = 30;
	const Case cases[] = {
		{ "open space", 100, 200, RIGHT, 0, 608, 130, 200, RIGHT },
		{ "right margin", 592, 200, RIGHT, 0, 608, 607, 215, DOWN },
		{ "left margin", 20, 200, LEFT, 0, 608, 5, 185, UP },
		{ "top margin", 300, 20, UP, 0, 608, 315, 5, RIGHT },
		{ "bottom margin", 300, 364, DOWN, 0, 608, 285, 379, LEFT },
		{ "diamonds", 100, 200, RIGHT, PT_DMND, 110, 109, 221, DOWN },
		// The wall's cell ends at y 203, so there is more room upwards.
		{ "wall cell", 100, 200, RIGHT, -1, 108, 107, 177, UP },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		if (c.blocker == PT_DMND)
			for (int y = 150; y <= 250; y++)
				Make(110, y, PT_DMND);
		if (c.blocker < 0)
			sim->wallMap[200 / CELL][110 / CELL] = WL_WALL;
		MakeHead(c.x, c.y, c.d, Element_TRON::STEADY);
		for (int f = 0; f < frames; f++)
		{
			Step();
			const int head = Head();
			ASSERT_GE(head, 0) << "frame " << f;
			const int hx = PixelOf(sim->parts[head].x), hy = PixelOf(sim->parts[head].y);
			ASSERT_TRUE(hx >= 5 && hx <= 607 && hy >= 5 && hy <= 379) << hx << "," << hy;
			ASSERT_LT(hx, c.limit) << "frame " << f;
		}
		const int head = Head();
		ASSERT_GE(head, 0);
		EXPECT_EQ(PixelOf(sim->parts[head].x), c.endX);
		EXPECT_EQ(PixelOf(sim->parts[head].y), c.endY);
		EXPECT_EQ(DirectionOf(head), c.endD);
		EXPECT_EQ(Count(PT_TRON), 1 + 4) << "head and a tail of four";
	}
}

// A head that finds no free pixel stays where it is, flagged as a dead end, and fades as tail.
TEST_F(Tron, BoxedInHeadBecomesADeadEnd)
{
	const int head = MakeHead(100, 100, RIGHT, Element_TRON::NO_FADING | 0x1F800);
	Paint(99, 99, { "ddd", "d.d", "ddd" }, { { 'd', PT_DMND } });
	Run(head);
	const Particle& p = sim->parts[head];
	EXPECT_EQ(Count(PT_TRON), 1);
	EXPECT_EQ(p.tmp, Element_TRON::DEAD_END | Element_TRON::NO_FADING | 0xF800)
		<< "keeps no fading, dead end and the colour bits only";
	EXPECT_EQ(p.life, 4);
	Step(10);
	EXPECT_EQ(Count(PT_TRON), 1) << "a dead end without fading stays";
}

//-----------------------------------------------------------------------------
// Hand-over, tails and growth
//-----------------------------------------------------------------------------

// A head one pixel a frame, whether its successor takes a slot the pass has still to visit
// this frame (it skips one update) or one the pass has passed.
TEST_F(Tron, HeadMovesOnePixelAFrameWhateverSlotItGets)
{
	for (bool lowerSlot : { false, true })
	{
		SCOPED_TRACE(lowerSlot ? "successor in a lower slot" : "successor in a higher slot");
		// A spare particle in the slot below the head, freed when the successor should take it.
		auto scene = [&] {
			Reset();
			const int spare = Make(50, 50, PT_DMND);
			const int head = MakeHead(100, 100, RIGHT, Element_TRON::STEADY);
			if (lowerSlot)
				sim->PartKill(spare);
			return head;
		};
		const int head = scene();
		Run(head);
		const int next = Find(PT_TRON, 101, 100, 101, 100);
		ASSERT_GE(next, 0);
		EXPECT_EQ(next < head, lowerSlot);
		EXPECT_EQ((sim->parts[next].tmp & Element_TRON::MOVED) != 0, !lowerSlot);
		scene();
		for (int f = 1; f <= 5; f++)
		{
			Step();
			const int h = Head();
			ASSERT_GE(h, 0);
			EXPECT_EQ(PixelOf(sim->parts[h].x), 100 + f) << "frame " << f;
		}
	}
}

// The trail behind a head: with fading, the tail length in pixels; without, a permanent line.
TEST_F(Tron, TailFadesOrStays)
{
	for (bool fading : { true, false })
	{
		SCOPED_TRACE(fading ? "fading" : "no fading");
		Reset();
		MakeHead(100, 100, RIGHT, Element_TRON::STEADY | (fading ? 0 : Element_TRON::NO_FADING));
		Step(20);
		const std::string row = Picture(99, 100, 24, 1)[0];
		const std::string want = fading ? std::string(17, '.') + "#####.." : "." + std::string(21, '#') + "..";
		EXPECT_EQ(row, want) << "head at x 120, the row from x 99";
		Step(30);
		EXPECT_EQ(Count(PT_TRON), fading ? 5 : 51);
	}
}

// The head's clock rises by one a frame; at 100 the tail grows by a pixel (unless growth is
// off) and the clock starts again at 5.
TEST_F(Tron, TailGrowsWithTime)
{
	for (bool grows : { true, false })
	{
		SCOPED_TRACE(grows ? "grows" : "no growth");
		Reset();
		MakeHead(100, 100, RIGHT, Element_TRON::STEADY | (grows ? 0 : Element_TRON::NO_GROWTH));
		Step(96);
		int head = Head();
		ASSERT_GE(head, 0);
		EXPECT_EQ(sim->parts[head].tmp2, 4);
		EXPECT_EQ(sim->parts[head].life, 101);
		Step();
		head = Head();
		ASSERT_GE(head, 0);
		EXPECT_EQ(sim->parts[head].tmp2, grows ? 5 : 4);
		EXPECT_EQ(sim->parts[head].life, 7);
		EXPECT_EQ(sim->parts[head].tmp & Element_TRON::NO_GROWTH, grows ? 0 : Element_TRON::NO_GROWTH);
		Step(10);
		EXPECT_EQ(Count(PT_TRON), grows ? 1 + 5 : 1 + 4);
	}
}

//-----------------------------------------------------------------------------
// Drawing
//-----------------------------------------------------------------------------

// The 32 colours are the hues 0, 16, ... (past 360 wrapping round), one table for every
// simulation, the same after more records were built.
TEST_F(Tron, HueTableHoldsSixteenDegreeSteps)
{
	const int* table = Element_TRON::hueTable();
	Simulation* another = new Simulation();
	EXPECT_EQ(Element_TRON::hueTable(), table);
	delete another;
	for (int k = 0; k < Element_TRON::HUE_COLOURS; k++)
	{
		int r, g, b;
		HsvToRgb(16 * k, 255, 255, &r, &g, &b);
		EXPECT_EQ(table[k], r << 16 | g << 8 | b) << k;
	}
	EXPECT_EQ(table[0], 0xFF0000);
	EXPECT_EQ(table[15], 0x0000FF);
}

TEST_F(Tron, DrawingShowsHueHeadDeadEndAndFade)
{
	struct Case
	{
		const char* name;
		int tmp, life, tmp2;
		int colourIndex;
		int mode, alpha;
		bool fire;
	};
	const int base = PMODE_FLAT | FIRE_ADD;
	const Case cases[] = {
		{ "head of hue 0", Element_TRON::HEAD, 2, 4, 0, base | PMODE_GLOW, 255, false },
		{ "hue 359 draws entry 22", Element_TRON::HEAD | 359 << 7, 5, 4, 22, base | PMODE_GLOW, 255, false },
		{ "colour bits only: hue bits 7-10 ignored", 15 << 7 | 3 << 11, 5, 4, 3, base, 255, false },
		{ "fresh tail", 0, 4, 4, 0, base, 255, false },
		{ "half faded tail", 0, 2, 4, 0, (base & ~PMODE_FLAT) | PMODE_BLEND, 127, false },
		{ "nearly gone tail", 0, 1, 3, 0, (base & ~PMODE_FLAT) | PMODE_BLEND, 85, false },
		{ "edited negative life", 0, -5, 0, 0, (base & ~PMODE_FLAT) | PMODE_BLEND, 0, false },
		{ "dead end", Element_TRON::DEAD_END | 31 << 11, 4, 4, 31, base | PMODE_FLARE, 255, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int i = Make(100, 100, PT_TRON);
		Particle& p = sim->parts[i];
		p.tmp = c.tmp;
		p.life = c.life;
		p.tmp2 = c.tmp2;
		const int colour = Element_TRON::hueTable()[c.colourIndex];
		DrawingContext context{ sim.get(), {} };
		int mode = base, a = 255, r = 0, g = 0, b = 0, fa = 0, fr = 0, fg = 0, fb = 0;
		EXPECT_EQ(Element_TRON::graphics(&context, &p, 100, 100, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb), 0);
		EXPECT_EQ(mode, c.mode);
		EXPECT_EQ(a, c.alpha);
		EXPECT_EQ(r << 16 | g << 8 | b, colour);
		EXPECT_EQ(fa, c.fire ? 255 : 0);
		EXPECT_EQ(fr << 16 | fg << 8 | fb, c.fire ? colour : 0);
	}
}
