// Lightning: the segments a bolt head draws, where they stop, the fork and strength of the next
// head, the head's life cycle, and what a bolt does to the particles within two pixels.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/elements/ElementClasses.h"
#include "DrawnLook.h"
#include "RuleTest.h"

namespace
{
	using Pixels = std::vector<std::pair<int, int>>;

	class LightningRules : public RuleTest
	{
	protected:
		// A bolt particle as a head or segment particle is left by the rule that made it.
		int Bolt(int x, int y, int life, int tmp2, int tmp = 0, float temp = 4500.0f)
		{
			const int i = Make(x, y, PT_LIGH);
			Particle& p = sim->parts[i];
			p.life = life;
			p.tmp2 = tmp2;
			p.tmp = tmp;
			p.temp = temp;
			return i;
		}

		// The bolt particles made after slot `after`, by pixel.
		Pixels BoltPixels(int after)
		{
			Pixels pixels;
			for (int k = after + 1; k <= sim->lastActiveIndex; k++)
				if (sim->parts[k].type == PT_LIGH)
					pixels.push_back({ PixelOf(sim->parts[k].x), PixelOf(sim->parts[k].y) });
			return pixels;
		}

		const Particle* BoltAt(int x, int y)
		{
			const int r = sim->pmap[y][x];
			return r && TYP(r) == PT_LIGH ? &sim->parts[ID(r)] : nullptr;
		}
	};
}

// The line steps one pixel along its longer axis and carries the other by an error term, with
// its own threshold when it runs backwards; the field's edge ends it.
TEST_F(LightningRules, SegmentsStepAlongTheLongerAxis)
{
	struct Case
	{
		const char* what;
		int x1, y1, x2, y2;
		Pixels expected;
	};
	const Case cases[] = {
		{ "flat", 100, 100, 104, 100, { { 100, 100 }, { 101, 100 }, { 102, 100 }, { 103, 100 }, { 104, 100 } } },
		{ "gentle, forwards", 100, 100, 104, 102, { { 100, 100 }, { 101, 101 }, { 102, 101 }, { 103, 102 }, { 104, 102 } } },
		{ "gentle, backwards", 104, 102, 100, 100, { { 104, 102 }, { 103, 101 }, { 102, 101 }, { 101, 100 }, { 100, 100 } } },
		{ "steep, downwards", 100, 100, 102, 104, { { 100, 100 }, { 101, 101 }, { 101, 102 }, { 102, 103 }, { 102, 104 } } },
		{ "steep, upwards", 100, 104, 102, 100, { { 100, 104 }, { 101, 103 }, { 101, 102 }, { 102, 101 }, { 102, 100 } } },
		{ "one pixel", 100, 100, 100, 100, { { 100, 100 } } },
		{ "off the field", 606, 100, 620, 100,
			{ { 606, 100 }, { 607, 100 }, { 608, 100 }, { 609, 100 }, { 610, 100 }, { 611, 100 } } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		Element_LIGH::drawBolt(sim.get(), c.x1, c.y1, c.x2, c.y2, PT_LIGH, 1234, 30, 77, 0);
		EXPECT_EQ(BoltPixels(-1), c.expected);
		// Every point carries the segment's values; only the last one is a new head.
		for (const auto& [x, y] : c.expected)
		{
			const Particle* p = BoltAt(x, y);
			ASSERT_NE(p, nullptr);
			EXPECT_EQ(p->tmp, 77);
			EXPECT_FLOAT_EQ(p->temp, 1234.0f);
			const bool last = x == c.x2 && y == c.y2;
			if (last)
			{
				EXPECT_TRUE(p->tmp2 == 1 || p->tmp2 == 2) << p->tmp2;
				EXPECT_TRUE(p->life == 20 || p->life == 19) << p->life;
			}
			else
			{
				EXPECT_EQ(p->tmp2, 0);
				EXPECT_EQ(p->life, 30);
			}
		}
	}
}

// A segment passes behind what it cannot replace, and ends at black holes and at voids that
// would swallow lightning.
TEST_F(LightningRules, SegmentsEndAtHolesAndSwallowingVoids)
{
	struct Case
	{
		const char* what;
		int element, ctype, tmp, life;
		bool passes;
	};
	const Case cases[] = {
		{ "stone", PT_STNE, 0, 0, 0, true },
		{ "vacuum", PT_BHOL, 0, 0, 0, false },
		{ "black hole", PT_NBHL, 0, 0, 0, false },
		{ "void of everything", PT_VOID, 0, 0, 0, false },
		{ "void of water", PT_VOID, PT_WATR, 0, 0, true },
		{ "void of all but water", PT_VOID, PT_WATR, 1, 0, false },
		{ "void of lightning", PT_VOID, PT_LIGH, 0, 0, false },
		{ "void of all but lightning", PT_VOID, PT_LIGH, 1, 0, true },
		{ "powered void", PT_PVOD, 0, 0, 10, false },
		{ "unpowered void", PT_PVOD, 0, 0, 9, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		const int o = Make(105, 100, c.element);
		sim->parts[o].ctype = c.ctype;
		sim->parts[o].tmp = c.tmp;
		sim->parts[o].life = c.life;
		Element_LIGH::drawBolt(sim.get(), 100, 100, 110, 100, PT_LIGH, 4500, 30, 0, 0);
		EXPECT_EQ(sim->parts[o].type, c.element);
		EXPECT_NE(BoltAt(104, 100), nullptr);
		EXPECT_EQ(BoltAt(106, 100) != nullptr, c.passes);
		EXPECT_EQ(BoltAt(110, 100) != nullptr, c.passes);
	}
	Reset();
	EXPECT_FALSE(Element_LIGH::placeBoltPoint(sim.get(), -1, 100, PT_LIGH, 4500, 30, 0, 0, false));
	EXPECT_FALSE(Element_LIGH::placeBoltPoint(sim.get(), 100, YRES, PT_LIGH, 4500, 30, 0, 0, false));
}

// The last point of a segment is the next head: it forks unless tmp2^2 / 10 + 60 reaches a
// draw of 0-199, and takes two thirds of the strength less 0 or 1.
TEST_F(LightningRules, NextHeadForksByChanceAndWeakens)
{
	struct Case
	{
		int tmp2, life;
		int forksIn200;
		int strongerLife, weakerLife;
	};
	const Case cases[] = {
		{ 0, 30, 139, 20, 19 },
		{ 30, 30, 49, 20, 19 },
		{ 45, 30, 0, 20, 19 },
		{ 0, 3, 139, 2, 1 }, // 3 x 2 / 3 is exactly 2
		{ 0, 4, 139, 2, 1 },
	};
	const int trials = 4000;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "tmp2 " << c.tmp2 << ", life " << c.life);
		Reset();
		int forks = 0, stronger = 0;
		for (int k = 0; k < trials; k++)
		{
			ASSERT_TRUE(Element_LIGH::placeBoltPoint(sim.get(), 100, 100, PT_LIGH, 4500, c.life, 5, c.tmp2, true));
			const Particle* p = BoltAt(100, 100);
			ASSERT_NE(p, nullptr);
			ASSERT_TRUE(p->tmp2 == 1 || p->tmp2 == 2) << p->tmp2;
			ASSERT_TRUE(p->life == c.strongerLife || p->life == c.weakerLife) << p->life;
			forks += p->tmp2 == 2;
			stronger += p->life == c.strongerLife;
			sim->PartKill(ID(sim->pmap[100][100]));
		}
		const double expected = trials * c.forksIn200 / 200.0;
		EXPECT_NEAR(forks, expected, 5.0 * std::sqrt(expected * (1 - c.forksIn200 / 200.0)) + 1.0);
		EXPECT_NEAR(stronger, trials / 2, 200);
	}
}

// A head turns up to 30 degrees from its direction and draws a segment 1.5 to 2.5 times its
// strength long, to the pixel cos and sin give (truncated), then is spent.
TEST_F(LightningRules, HeadDrawsItsSegmentWhereItsAngleAndLengthPoint)
{
	struct Case
	{
		int x, y, d, length;
		int endX, endY;
	};
	const Case cases[] = {
		{ 10, 10, 0, 45, 55, 10 },
		{ 306, 192, 90, 60, 306, 132 },
		{ 306, 192, 180, 50, 256, 192 },
		{ 306, 192, -90, 70, 306, 262 },
		{ 306, 192, 45, 75, 359, 139 },
		{ 306, 192, -135, 46, 274, 224 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "d " << c.d << ", length " << c.length);
		// A seed whose second draw gives the length; the direction then follows from tmp.
		uint32_t seed = 1;
		int turn = 0;
		for (;; seed++)
		{
			SeedRand(seed);
			turn = Rand() % 60 - 30;
			if (Rand() % 31 + 45 == c.length)
				break;
		}
		Reset();
		const int head = Bolt(c.x, c.y, 30, 4, c.d - turn, 3000.0f);
		SeedRand(seed);
		EXPECT_EQ(Run(head, 0, 1), 1);
		EXPECT_EQ(sim->parts[head].tmp2, -1);
		const Particle* end = BoltAt(c.endX, c.endY);
		ASSERT_NE(end, nullptr);
		EXPECT_TRUE(end->tmp2 == 1 || end->tmp2 == 2);
		EXPECT_EQ(end->tmp, c.d);
		EXPECT_FLOAT_EQ(end->temp, 3000.0f);
		const int span = std::max(std::abs(c.endX - c.x), std::abs(c.endY - c.y));
		EXPECT_EQ((int)BoltPixels(head).size(), span);
	}
}

// tmp2 is the head's state: a head branches once and is spent, a waiting particle waits one
// update, a spent one is removed; a head without strength to branch only becomes spent.
TEST_F(LightningRules, HeadStatesRunTheirCourse)
{
	struct Case
	{
		const char* what;
		int tmp2, life;
		int segments;     // new heads drawn
		int tmp2After;    // -2: removed
	};
	const Case cases[] = {
		{ "head", 4, 30, 1, -1 },
		{ "head made by a coil", 1, 30, 1, -1 },
		{ "forking head", 2, 30, 2, -1 },
		{ "head of strength 1", 4, 1, 0, -1 },
		{ "head of strength 0", 2, 0, 0, -1 },
		{ "head of edited strength: its segment runs off the field", 4, INT_MAX, 0, -1 },
		{ "waiting", 3, 30, 0, 0 },
		{ "segment particle", 0, 30, 0, -1 },
		{ "spent", -1, 30, 0, -2 },
		{ "edited spent", INT_MIN, INT_MAX, 0, -2 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		const int head = Bolt(306, 192, c.life, c.tmp2, 45);
		EXPECT_EQ(Run(head, 0, 1), 1);
		if (c.tmp2After == -2)
		{
			EXPECT_EQ(sim->parts[head].type, PT_NONE);
		}
		else
		{
			EXPECT_EQ(sim->parts[head].tmp2, c.tmp2After);
		}
		int heads = 0;
		for (int k = head + 1; k <= sim->lastActiveIndex; k++)
			heads += sim->parts[k].type == PT_LIGH && sim->parts[k].tmp2 > 0;
		EXPECT_EQ(heads, c.segments);
	}
	// Through the pass: the head's whole bolt is gone a few frames later.
	Reset();
	Bolt(306, 192, 30, 4, 90);
	Step(1);
	EXPECT_GT(Count(PT_LIGH), 30);
	Step(30);
	EXPECT_EQ(Count(PT_LIGH), 0);
}

// The bolt's power P = (life / 40 + 1) x temp x 0.65 heats, pushes, sparks and hurts what lies
// within two pixels, each kind of neighbour in its own way. Here P = 2925.
TEST_F(LightningRules, NeighboursFeelThePowerByKind)
{
	constexpr float ConductedHeat = 2925 * 0.7692308f;
	struct Case
	{
		const char* what;
		int element, life;
		int heldByPlayer;
		int typeAfter, lifeAfter;
		float tempAfter;
		float pressureAfter;
	};
	const Case cases[] = {
		{ "diamond: a tenth of the power", PT_DMND, 0, 0, PT_DMND, 0, 300.0f + 292, 0.0f },
		{ "fire", PT_FIRE, 50, 0, PT_FIRE, 50, 300.0f + 292, 0.0f },
		{ "cloner", PT_CLNE, 0, 0, PT_CLNE, 0, 300.0f + 292, 0.0f },
		{ "other lightning: untouched", PT_LIGH, 0, 0, PT_LIGH, 0, 300.0f, 0.0f },
		{ "tesla coil: untouched", PT_TESC, 0, 0, PT_TESC, 0, 300.0f, 0.0f },
		{ "stone: conducted heat", PT_STNE, 0, 0, PT_STNE, 0, 300.0f + ConductedHeat, 7.0f },
		{ "metal: sparked", PT_METL, 0, 0, PT_SPRK, 4, -1.0f, 7.0f },
		{ "metal, already sparked once", PT_METL, 1, 0, PT_METL, 1, 300.0f + ConductedHeat, 7.0f },
		{ "coal: starts burning down", PT_COAL, 150, 0, PT_COAL, 99, -1.0f, 7.0f },
		{ "coal: already burning", PT_COAL, 50, 0, PT_COAL, 50, -1.0f, 7.0f },
		{ "player", PT_STKM, 100, PT_DUST, PT_STKM, 71, -1.0f, 7.0f },
		{ "player holding lightning", PT_STKM, 100, PT_LIGH, PT_STKM, 100, -1.0f, 7.0f },
		{ "second player", PT_STKM2, 100, PT_DUST, PT_STKM2, 71, -1.0f, 7.0f },
		{ "second player holding lightning", PT_STKM2, 100, PT_LIGH, PT_STKM2, 100, -1.0f, 7.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		FreezeAir();
		const int head = Bolt(100, 100, 30, 0, 0, 4500.0f);
		const int n = Make(101, 100, c.element);
		sim->parts[n].life = c.life;
		sim->parts[n].temp = 300.0f;
		if (c.element == PT_STKM || c.element == PT_STKM2)
		{
			// A new player brings its spawn point along; figures enter the map in the rebuild
			// that every frame runs, paused or not.
			for (int spawn : { PT_SPAWN, PT_SPAWN2 })
				if (const int k = Find(spawn, 0, 0, XRES, YRES); k >= 0)
					sim->PartKill(k);
			sim->paused = 1;
			Step();
			sim->paused = 0;
			(c.element == PT_STKM ? sim->player : sim->player2).elem = c.heldByPlayer;
			(c.element == PT_STKM ? sim->player2 : sim->player).elem = PT_LIGH;
		}
		Run(head);
		EXPECT_EQ(sim->parts[n].type, c.typeAfter);
		EXPECT_EQ(sim->parts[n].life, c.lifeAfter);
		if (c.tempAfter >= 0)
		{
			EXPECT_NEAR(sim->parts[n].temp, c.tempAfter, 0.01f);
		}
		EXPECT_FLOAT_EQ(Pressure(100, 100), c.pressureAfter);
	}
}

// Plutonium and deuterium take the full power, push the air by P / 35 (and by P / 400 as any
// neighbour) and turn into neutrons one time in three.
TEST_F(LightningRules, FissileNeighboursHeatPushAndReleaseNeutrons)
{
	for (int element : { PT_PLUT, PT_DEUT })
	{
		SCOPED_TRACE(element);
		Reset();
		FreezeAir();
		const int head = Bolt(100, 100, 30, 0, 0, 4500.0f);
		const int n = Make(101, 100, element);
		int neutrons = 0;
		const int trials = 3000;
		for (int k = 0; k < trials; k++)
		{
			Pressure(100, 100) = 0.0f;
			sim->parts[n].temp = 300.0f;
			sim->parts[head].tmp2 = 0;
			Run(head);
			EXPECT_FLOAT_EQ(Pressure(100, 100), 83.0f + 7.0f);
			const float conducted = sim->elements[element].HeatConduct ? 2925 * 0.7692308f : 0.0f;
			EXPECT_NEAR(sim->parts[n].temp, std::min(300.0f + 2925 + conducted, 9999.0f), 0.01f);
			if (sim->parts[n].type == PT_NEUT)
			{
				neutrons++;
				EXPECT_GE(sim->parts[n].life, 480);
				EXPECT_LE(sim->parts[n].life, 959);
				EXPECT_GE(sim->parts[n].vx, -5.0f);
				EXPECT_LE(sim->parts[n].vx, 4.0f);
				EXPECT_GE(sim->parts[n].vy, -5.0f);
				EXPECT_LE(sim->parts[n].vy, 4.0f);
				sim->PartChangeType(n, 101, 100, element);
			}
			else
				ASSERT_EQ(sim->parts[n].type, element);
		}
		EXPECT_NEAR(neutrons, trials / 3, 120);
	}
}

// A bolt lights what it touches as a flame does (an empty neighbour or an explosive target,
// pressure counting), with none of the exceptions of sparks and photons.
TEST_F(LightningRules, IgnitesAsAFlameDoes)
{
	struct Case
	{
		const char* what;
		int target;
		int emptyNeighbours;
		float pressure;
		int perMille;
	};
	const Case cases[] = {
		{ "gas", PT_GAS, 1, 0.0f, 600 },
		{ "gas, bolt surrounded", PT_GAS, 0, 0.0f, 0 },
		{ "gas, pressure 10", PT_GAS, 1, 10.0f, 700 },
		{ "gunpowder, bolt surrounded", PT_GUNP, 0, 0.0f, 600 },
		{ "rubidium, which sparks cannot light", PT_RBDM, 1, 0.0f, 1000 },
		{ "metal", PT_METL, 1, 0.0f, 0 },
	};
	const int trials = 3000;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		FreezeAir();
		const int head = Bolt(100, 100, 30, 0, 0, 4500.0f);
		const int n = Make(101, 100, c.target);
		int lit = 0;
		for (int k = 0; k < trials; k++)
		{
			Pressure(100, 100) = c.pressure;
			sim->parts[n].temp = 300.0f;
			sim->parts[n].life = 1; // a metal is not sparked
			sim->parts[head].tmp2 = 0;
			Run(head, 0, c.emptyNeighbours);
			if (sim->parts[n].type == PT_FIRE)
			{
				lit++;
				sim->PartChangeType(n, 101, 100, c.target);
			}
		}
		const double expected = trials * c.perMille / 1000.0;
		EXPECT_NEAR(lit, expected, 5.0 * std::sqrt(expected * (1.0 - c.perMille / 1000.0)) + 1.0);
	}
}

// With ambient heat on, the bolt's cell warms by P / 50, up to 9999.
TEST_F(LightningRules, WarmsTheAmbientHeatOfItsCell)
{
	struct Case
	{
		int enabled;
		float before, after;
	};
	for (const Case& c : { Case{ 0, 300.0f, 300.0f }, Case{ 1, 300.0f, 358.0f }, Case{ 1, 9980.0f, 9999.0f } })
	{
		SCOPED_TRACE(testing::Message() << c.enabled << " " << c.before);
		Reset();
		sim->aheat_enable = c.enabled;
		const int head = Bolt(100, 100, 30, 0, 0, 4500.0f);
		sim->hv[100 / CELL][100 / CELL] = c.before;
		Run(head);
		EXPECT_FLOAT_EQ(sim->hv[100 / CELL][100 / CELL], c.after);
	}
}

TEST_F(LightningRules, DrawnBrightWithAGlowAndCached)
{
	const int i = Bolt(100, 100, 30, 0);
	const DrawnLook k = DrawParticle(sim.get(), sim->parts[i]);
	EXPECT_EQ(k.mode, PMODE_FLAT | FIRE_ADD | PMODE_GLOW);
	EXPECT_EQ(k.a, 255);
	EXPECT_EQ((std::vector<int>{ k.r, k.g, k.b }), (std::vector<int>{ 235, 245, 255 }));
	EXPECT_EQ((std::vector<int>{ k.fa, k.fr, k.fg, k.fb }), (std::vector<int>{ 120, 235, 245, 255 }));
	EXPECT_EQ(k.ret, 1);
}
