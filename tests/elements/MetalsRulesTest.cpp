// Metals, glass and crystals: corrosion and its reversal, sparks jumping between gold,
// titanium sealing its cell, glass and quartz shattering, quartz growing from salt water, clay
// dust, and the drawing rules of gold, quartz and the photon filter.
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <utility>
#include "graphics/RenderConstants.h"
#include "simulation/Air.h"
#include "simulation/DrawingContext.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "RuleTest.h"

namespace
{
	class Metals : public RuleTest
	{
	protected:
		// Puts particle i back to element t at its pixel, as it was before a rule changed it.
		void Restore(int i, int t)
		{
			sim->PartChangeType(i, PixelOf(sim->parts[i].x), PixelOf(sim->parts[i].y), t);
		}
	};
}

//-----------------------------------------------------------------------------
// Corrosion
//-----------------------------------------------------------------------------

// How often idle iron corrodes beside each neighbour, and that busy iron corrodes only
// beside liquid oxygen. Each corrosion leaves breakable metal with a counter of 20-29.
TEST_F(Metals, IronCorrodesAtTheRateOfItsNeighbour)
{
	struct Case
	{
		const char* name;
		int neighbour;
		int life;
		int oneIn; // 0: never
	};
	const Case cases[] = {
		{ "water", PT_WATR, 0, 1200 },     { "salt", PT_SALT, 0, 47 },    { "salt water", PT_SLTW, 0, 67 },
		{ "oxygen", PT_O2, 0, 250 },       { "liquid oxygen", PT_LO2, 0, 1 }, { "busy iron, water", PT_WATR, 5, 0 },
		{ "busy iron, salt", PT_SALT, 5, 0 }, { "busy iron, liquid oxygen", PT_LO2, 5, 1 }, { "metal", PT_METL, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int iron = Make(100, 100, PT_IRON);
		Make(101, 101, c.neighbour);
		const int trials = c.oneIn ? 40 * c.oneIn : 20000;
		int hits = 0;
		for (int k = 0; k < trials; k++)
		{
			sim->parts[iron].life = c.life;
			EXPECT_EQ(Run(iron), 0);
			if (sim->parts[iron].type != PT_BMTL)
				continue;
			hits++;
			EXPECT_GE(sim->parts[iron].tmp, 20);
			EXPECT_LE(sim->parts[iron].tmp, 29);
			Restore(iron, PT_IRON);
		}
		if (c.oneIn == 0)
			EXPECT_EQ(hits, 0);
		else if (c.oneIn == 1)
			EXPECT_EQ(hits, trials);
		else
		{
			EXPECT_GT(hits, 24);
			EXPECT_LT(hits, 56);
		}
	}
}

TEST_F(Metals, IronBesideLiquidOxygenCorrodesOnItsFirstFrame)
{
	const int iron = Make(100, 100, PT_IRON); // the lower slot: its rule runs first
	Make(100, 99, PT_LO2);
	Step();
	ASSERT_EQ(sim->parts[iron].type, PT_BMTL);
	EXPECT_GE(sim->parts[iron].tmp, 20);
	EXPECT_LE(sim->parts[iron].tmp, 29);
}

// Corroding metal counts down, spreads into metal and iron (deep corrosion passes on a
// counter near its own, shallow corrosion weakens both to 1), and weakened metal crumbles.
TEST_F(Metals, CorrosionSpreadsAndWeakenedMetalCrumbles)
{
	struct Case
	{
		const char* name;
		int counter;   // this metal's tmp, set before every run
		int neighbour;
		int nLow, nHigh; // the converted neighbour's tmp
		int selfAfter;   // this metal's tmp after the conversion
	};
	const Case cases[] = {
		{ "deep corrosion into metal", 25, PT_METL, 20, 24, 24 },
		{ "deep corrosion into iron", 9, PT_IRON, 4, 8, 8 },
		{ "shallow corrosion", 8, PT_IRON, 1, 1, 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int metal = Make(100, 100, PT_BMTL);
		const int n = Make(99, 101, c.neighbour);
		int k = 0;
		for (; k < 2000 && sim->parts[n].type == c.neighbour; k++)
		{
			sim->parts[metal].tmp = c.counter;
			Run(metal);
		}
		ASSERT_EQ(sim->parts[n].type, PT_BMTL) << "no spread in " << k << " runs";
		EXPECT_GE(sim->parts[n].tmp, c.nLow);
		EXPECT_LE(sim->parts[n].tmp, c.nHigh);
		EXPECT_EQ(sim->parts[metal].tmp, c.selfAfter);
	}

	// Weakened metal crumbles about once in 1000 runs; sound metal never does.
	Reset();
	const int weak = Make(100, 100, PT_BMTL);
	const int sound = Make(200, 100, PT_BMTL);
	const int iron = Make(201, 100, PT_IRON);
	sim->parts[weak].tmp = 1;
	int runs = 0;
	while (runs < 20000 && sim->parts[weak].type == PT_BMTL)
	{
		Run(weak);
		Run(sound);
		runs++;
	}
	EXPECT_EQ(sim->parts[weak].type, PT_BRMT);
	EXPECT_EQ(sim->parts[weak].tmp, 0);
	EXPECT_GT(runs, 20);
	EXPECT_EQ(sim->parts[sound].type, PT_BMTL);
	EXPECT_EQ(sim->parts[sound].tmp, 0);
	EXPECT_EQ(sim->parts[iron].type, PT_IRON);
}

// Corrosion started in the middle of an iron block eats into it over the frames.
TEST_F(Metals, CorrosionEatsIntoAnIronBlock)
{
	sim->CreateBox(100, 100, 108, 108, PT_IRON);
	const int start = sim->pmap[104][104] >> 8;
	Restore(start, PT_BMTL);
	sim->parts[start].tmp = 29;
	Step(300);
	int corroded = 0;
	for (int y = 100; y <= 108; y++)
		for (int x = 100; x <= 108; x++)
			corroded += TYP(sim->pmap[y][x]) == PT_BMTL || TYP(sim->pmap[y][x]) == PT_BRMT;
	EXPECT_GT(corroded, 1);
	EXPECT_LT(corroded, 81);
}

TEST_F(Metals, HotBrokenMetalAndBrokenElectronicsMakeThermite)
{
	struct Case
	{
		float temp;
		int oneIn; // 0: never
	};
	const Case cases[] = { { 523.15f, 0 }, { 600.0f, 1153 }, { 1000.0f, 1953 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		Reset();
		const int metal = Make(100, 100, PT_BRMT);
		const int brec = Make(100, 101, PT_BREC);
		const int trials = c.oneIn ? 60 * c.oneIn : 50000;
		int selfSide = 0, otherSide = 0;
		for (int k = 0; k < trials; k++)
		{
			sim->parts[metal].temp = c.temp;
			Run(metal);
			const bool self = sim->parts[metal].type == PT_THRM, other = sim->parts[brec].type == PT_THRM;
			EXPECT_FALSE(self && other);
			selfSide += self;
			otherSide += other;
			if (self)
				Restore(metal, PT_BRMT);
			if (other)
				Restore(brec, PT_BREC);
		}
		if (!c.oneIn)
		{
			EXPECT_EQ(selfSide + otherSide, 0);
			continue;
		}
		EXPECT_GT(selfSide + otherSide, 40);
		EXPECT_LT(selfSide + otherSide, 80);
		EXPECT_GT(selfSide, 10);
		EXPECT_GT(otherSide, 10);
	}
}

//-----------------------------------------------------------------------------
// Gold
//-----------------------------------------------------------------------------

// Gold reaches along the four arms of a cross, up to 4 pixels, and turns corroded metal back
// into iron; sound metal and metal off the cross stay.
TEST_F(Metals, GoldReversesCorrosionAlongItsCross)
{
	struct Spot
	{
		int dx, dy, tmp;
		int expected;
	};
	const Spot spots[] = {
		{ 3, 0, 20, PT_IRON }, { 0, -4, 5, PT_IRON }, { -1, 0, 1, PT_IRON }, { 0, 2, 0, PT_BMTL },
		{ 1, 1, 20, PT_BMTL }, { 5, 0, 20, PT_BMTL }, { -2, 3, 20, PT_BMTL },
	};
	const int gold = Make(100, 100, PT_GOLD);
	int metal[std::size(spots)];
	for (size_t k = 0; k < std::size(spots); k++)
	{
		metal[k] = Make(100 + spots[k].dx, 100 + spots[k].dy, PT_BMTL);
		sim->parts[metal[k]].tmp = spots[k].tmp;
	}
	for (int k = 0; k < 400; k++)
		Run(gold);
	for (size_t k = 0; k < std::size(spots); k++)
	{
		SCOPED_TRACE(testing::Message() << spots[k].dx << "," << spots[k].dy);
		EXPECT_EQ(sim->parts[metal[k]].type, spots[k].expected);
		EXPECT_EQ(sim->parts[metal[k]].tmp, spots[k].expected == PT_IRON ? 0 : spots[k].tmp);
	}
}

// Gold 4 pixels from a spark of life 1-3 takes it, by its type alone, if it is idle.
TEST_F(Metals, GoldTakesASparkFourPixelsAway)
{
	struct Case
	{
		const char* name;
		int dx, dy, sparkLife, goldLife;
		bool takes;
	};
	const Case cases[] = {
		{ "left, life 3", -4, 0, 3, 0, true }, { "below, life 1", 0, 4, 1, 0, true },
		{ "above, life 2", 0, -4, 2, 0, true }, { "right, fresh spark", 4, 0, 4, 0, false },
		{ "right, spent spark", 4, 0, 0, 0, false }, { "too close", 3, 0, 2, 0, false },
		{ "diagonal", 4, 4, 2, 0, false }, { "gold not idle", 4, 0, 2, 3, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int gold = Make(100, 100, PT_GOLD);
		const int other = Make(100 + c.dx, 100 + c.dy, PT_METL);
		Restore(other, PT_SPRK);
		sim->parts[other].life = c.sparkLife;
		sim->parts[other].ctype = PT_METL;
		sim->parts[gold].life = c.goldLife;
		Run(gold);
		const Particle& g = sim->parts[gold];
		if (c.takes)
		{
			EXPECT_EQ(g.type, PT_SPRK);
			EXPECT_EQ(g.life, 4);
			EXPECT_EQ(g.ctype, PT_GOLD);
			EXPECT_EQ(TYP(sim->pmap[100][100]), PT_GOLD) << "the map keeps gold until the rebuild";
		}
		else
		{
			EXPECT_EQ(g.type, PT_GOLD);
			EXPECT_EQ(g.life, c.goldLife);
		}
	}
}

// A row of gold 4 pixels apart carries a spark one particle a frame; busy gold stops it.
TEST_F(Metals, SparkRunsAlongSpacedGold)
{
	struct Case
	{
		const char* name;
		int busy;    // index in the row of gold with a non-zero life, or -1
		int reached; // how many of the row are ever sparked
	};
	const Case cases[] = { { "all idle", -1, 6 }, { "fourth busy", 3, 3 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		int row[6];
		for (int k = 0; k < 6; k++)
			row[k] = Make(100 + 4 * k, 100, PT_GOLD);
		if (c.busy >= 0)
			sim->parts[row[c.busy]].life = 20;
		ASSERT_EQ(sim->PartCreate(SLOT_NORMAL, 100, 100, PT_SPRK), row[0]);
		bool sparked[6] = {};
		int firstFrame[6] = {};
		for (int f = 1; f <= 8; f++)
		{
			Step();
			for (int k = 0; k < 6; k++)
				if (!sparked[k] && sim->parts[row[k]].type == PT_SPRK)
				{
					sparked[k] = true;
					firstFrame[k] = f;
				}
		}
		int reached = 0;
		for (int k = 0; k < 6; k++)
			reached += sparked[k];
		EXPECT_EQ(reached, c.reached);
		for (int k = 1; k < c.reached; k++)
			EXPECT_EQ(firstFrame[k], k) << "gold " << k;
	}
}

TEST_F(Metals, GoldAbsorbsNeutronsNowAndThen)
{
	const int gold = Make(100, 100, PT_GOLD);
	int kills = 0;
	for (int k = 0; k < 1400; k++)
	{
		const int n = Make(100, 100, PT_NEUT);
		Run(gold);
		if (!sim->parts[n].type)
			kills++;
		else
			sim->PartKill(n);
	}
	EXPECT_GT(kills, 140);
	EXPECT_LT(kills, 260);
	EXPECT_EQ(sim->parts[gold].type, PT_GOLD);
}

TEST_F(Metals, GoldFlickers)
{
	const int gold = Make(100, 100, PT_GOLD);
	bool varied = false;
	Look first = Draw(gold);
	for (int k = 0; k < 200; k++)
	{
		const Look l = Draw(gold);
		EXPECT_EQ(l.ret, 0);
		EXPECT_EQ(l.mode, (int)(PMODE_FLAT | FIRE_ADD));
		EXPECT_EQ(l.a, 255);
		for (auto [got, base] : { std::pair{ l.r, 0xDC }, std::pair{ l.g, 0xAD }, std::pair{ l.b, 0x2C } })
		{
			EXPECT_GE(got, base - 5);
			EXPECT_LE(got, base + 4);
		}
		varied |= l.r != first.r || l.g != first.g || l.b != first.b;
	}
	EXPECT_TRUE(varied);
}

//-----------------------------------------------------------------------------
// Titanium
//-----------------------------------------------------------------------------

// Titanium seals its cell unless it is an idle thin edge: more than two neighbours of another
// kind (empty pixels count), and either more than six of them or fewer than two titanium
// sides.
TEST_F(Metals, TitaniumSealsItsCellUnlessAThinEdge)
{
	struct Case
	{
		const char* name;
		std::vector<std::string> picture; // the centre is the particle looked at
		int tmp;
		bool seals;
	};
	const Case cases[] = {
		{ "alone", { "...", ".T.", "..." }, 0, false },
		{ "alone, tmp set", { "...", ".T.", "..." }, 1, true },
		{ "end of a line: one side, 7 others", { "...", "TT.", "..." }, 0, false },
		{ "inside a line: two sides, 6 others", { "...", "TTT", "..." }, 0, true },
		{ "a diagonal line: no sides, 6 others", { "T..", ".T.", "..T" }, 0, false },
		{ "corner: two sides, 5 others", { "...", ".TT", ".TT" }, 0, true },
		{ "four others, one side", { "T.T", ".TT", "T.." }, 0, false },
		{ "three others, one side", { "T.T", "TT.", "T.T" }, 0, false },
		{ "four others, two sides", { "TT.", "TT.", "..T" }, 0, true },
		{ "two others", { "TTT", "TT.", "T.T" }, 0, true },
		{ "inside a block", { "TTT", "TTT", "TTT" }, 0, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		Paint(99, 99, c.picture, { { 'T', PT_TTAN } });
		const int i = sim->pmap[100][100] >> 8;
		sim->parts[i].tmp = c.tmp;
		int others = 0;
		for (int dx = -1; dx <= 1; dx++)
			for (int dy = -1; dy <= 1; dy++)
				others += (dx || dy) && TYP(sim->pmap[100 + dy][100 + dx]) != PT_TTAN;
		sim->air->blockAir[100 / CELL][100 / CELL] = 0;
		sim->air->blockHeat[100 / CELL][100 / CELL] = 0;
		Run(i, others);
		EXPECT_EQ(sim->air->blockAir[100 / CELL][100 / CELL], c.seals ? 1 : 0);
		EXPECT_EQ(sim->air->blockHeat[100 / CELL][100 / CELL], c.seals ? 1 : 0);
	}
}

// In a running world a titanium block holds back pressure: its cells block the air.
TEST_F(Metals, TitaniumBlockBlocksTheAirInAFrame)
{
	sim->CreateBox(96, 96, 107, 107, PT_TTAN);
	Make(200, 200, PT_TTAN); // a lone particle seals nothing
	Step();
	EXPECT_EQ(sim->air->blockAir[100 / CELL][100 / CELL], 1);
	EXPECT_EQ(sim->air->blockHeat[104 / CELL][104 / CELL], 1);
	EXPECT_EQ(sim->air->blockAir[200 / CELL][200 / CELL], 0);
}

//-----------------------------------------------------------------------------
// Broken electronics, glass and quartz
//-----------------------------------------------------------------------------

TEST_F(Metals, SparkedBrokenElectronicsHeatUnderPressure)
{
	struct Case
	{
		const char* name;
		int life;
		float pressure, temp;
		float rise;    // temperature rise per run
		bool exotic;   // may turn exotic
	};
	const Case cases[] = {
		{ "not sparked", 0, 40.0f, 9500.0f, 0.0f, false },
		{ "pressure 10", 3, 10.0f, 300.0f, 0.0f, false },
		{ "pressure 20", 3, 20.0f, 300.0f, 2.5f, false },
		{ "hot, pressure 30", 3, 30.0f, 9500.0f, 3.75f, false },
		{ "hot, pressure 40", 3, 40.0f, 9500.0f, 5.0f, true },
		{ "pressure 40 below 9000 K", 3, 40.0f, 8999.0f, 5.0f, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int i = Make(100, 100, PT_BREC);
		Pressure(100, 100) = c.pressure;
		int exotic = 0;
		for (int k = 0; k < 4000; k++)
		{
			Particle& p = sim->parts[i];
			p.life = c.life;
			p.temp = c.temp;
			Run(i);
			EXPECT_FLOAT_EQ(p.temp, c.temp + c.rise);
			if (p.type == PT_EXOT)
			{
				exotic++;
				EXPECT_EQ(p.life, 1000);
				Restore(i, PT_BREC);
			}
		}
		if (c.exotic)
		{
			EXPECT_GT(exotic, 10);
			EXPECT_LT(exotic, 30);
		}
		else
			EXPECT_EQ(exotic, 0);
	}
}

// Glass and quartz break on a jump of their cell's pressure from one frame to the next; the
// colder the quartz, the smaller the jump.
TEST_F(Metals, GlassAndQuartzShatterOnAPressureJump)
{
	struct Case
	{
		const char* name;
		int element;
		float temp;
		float jump;
		int after;
	};
	const Case cases[] = {
		{ "glass, +0.3", PT_GLAS, 295.15f, 0.3f, PT_BGLA },
		{ "glass, +0.25", PT_GLAS, 295.15f, 0.25f, PT_GLAS },
		{ "glass, -0.3", PT_GLAS, 295.15f, -0.3f, PT_BGLA },
		{ "glass, -0.25", PT_GLAS, 295.15f, -0.25f, PT_GLAS },
		{ "quartz at 300 K, +5.1", PT_QRTZ, 300.0f, 5.1f, PT_PQRT },
		{ "quartz at 300 K, -4.9", PT_QRTZ, 300.0f, -4.9f, PT_QRTZ },
		{ "quartz at 30 K, -0.6", PT_QRTZ, 30.0f, -0.6f, PT_PQRT },
		{ "quartz at 30 K, +0.4", PT_QRTZ, 30.0f, 0.4f, PT_QRTZ },
		{ "powdered quartz", PT_PQRT, 30.0f, 50.0f, PT_PQRT },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		FreezeAir();
		sim->CreateBox(90, 110, 110, 112, PT_DMND); // a floor for the powder
		Pressure(100, 108) = 1.0f;
		const int i = Make(100, 108, c.element);
		sim->parts[i].temp = c.temp;
		Step(3);
		EXPECT_EQ(sim->parts[i].type, c.element) << "a steady pressure breaks nothing";
		Pressure(100, 108) = 1.0f + c.jump;
		Step();
		EXPECT_EQ(sim->parts[i].type, c.after);
	}
}

TEST_F(Metals, GlassTakesASlowPressureRise)
{
	FreezeAir();
	const int i = Make(100, 100, PT_GLAS);
	for (int f = 0; f < 40; f++)
	{
		Pressure(100, 100) = 0.2f * (float)f;
		Step();
	}
	EXPECT_EQ(sim->parts[i].type, PT_GLAS);
}

// Quartz of either kind takes up salt water beside it and grows it into new quartz: every
// unit taken up is a new crystal or still held by one.
TEST_F(Metals, QuartzGrowsFromSaltWater)
{
	for (int seed : { 1, 2, 3 })
	{
		for (int t : { PT_QRTZ, PT_PQRT })
		{
			SCOPED_TRACE(testing::Message() << "seed " << seed << ", element " << t);
			Reset();
			SeedRand(seed);
			const int q = Make(100, 100, t);
			sim->parts[q].tmp = 7;
			sim->parts[q].ctype = 0;
			for (int dx = -1; dx <= 1; dx++)
				for (int dy = -1; dy <= 1; dy++)
					if (dx || dy)
						Make(100 + dx, 100 + dy, PT_SLTW);
			for (int k = 0; k < 4000; k++)
				Run(q);
			const int absorbed = 8 - Count(PT_SLTW);
			int grown = 0, held = 0;
			for (int i = 0; i <= sim->lastActiveIndex; i++)
			{
				const Particle& p = sim->parts[i];
				if (i != q && p.type == PT_QRTZ)
				{
					grown++;
					EXPECT_EQ(p.tmp, 7) << "new crystal takes the parent's shade";
					EXPECT_GE(p.ctype, -1);
				}
				if (p.type == PT_QRTZ || p.type == PT_PQRT)
					held += p.ctype > 0 ? p.ctype : 0;
			}
			EXPECT_GT(absorbed, 3);
			EXPECT_GT(grown, 0);
			EXPECT_EQ(absorbed, grown + held);
		}
	}
}

TEST_F(Metals, QuartzGrowsInAPoolOfSaltWater)
{
	sim->CreateBox(90, 120, 130, 122, PT_DMND);
	sim->CreateBox(88, 90, 89, 122, PT_DMND);
	sim->CreateBox(131, 90, 132, 122, PT_DMND);
	sim->CreateBox(90, 119, 130, 119, PT_QRTZ);
	sim->CreateBox(90, 105, 130, 118, PT_SLTW);
	const int quartz = Count(PT_QRTZ), salt = Count(PT_SLTW);
	Step(400);
	EXPECT_GT(Count(PT_QRTZ), quartz);
	EXPECT_LT(Count(PT_SLTW), salt);
}

// Crystal with salt to spare passes units to quartz around it that holds fewer: one unit for a
// difference of one, else half the difference. Crystal that no longer grows takes nothing,
// nor does powdered quartz.
TEST_F(Metals, QuartzSharesItsSaltWithPoorerQuartz)
{
	struct Case
	{
		const char* name;
		int neighbour;
		int mine, theirs;
		int mineAfter, theirsAfter;
	};
	const Case cases[] = {
		{ "half the difference", PT_QRTZ, 10, 2, 6, 6 },
		{ "odd difference", PT_QRTZ, 9, 2, 6, 5 },
		{ "difference of one", PT_QRTZ, 3, 2, 2, 3 },
		{ "equal", PT_QRTZ, 4, 4, 4, 4 },
		{ "no longer growing", PT_QRTZ, 5, -1, 5, -1 },
		{ "powdered quartz", PT_PQRT, 5, 0, 5, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		// Boxed in, so this crystal cannot grow; the neighbour is two pixels off.
		Paint(99, 99, { "DDD", "DQD", "DDD" }, { { 'D', PT_DMND }, { 'Q', PT_QRTZ } });
		const int q = sim->pmap[100][100] >> 8;
		const int n = Make(102, 100, c.neighbour);
		sim->parts[q].ctype = c.mine;
		sim->parts[n].ctype = c.theirs;
		for (int k = 0; k < 500 && sim->parts[q].ctype == c.mine; k++)
			Run(q);
		EXPECT_EQ(sim->parts[q].ctype, c.mineAfter);
		EXPECT_EQ(sim->parts[n].ctype, c.theirsAfter);
	}
}

// Quartz, powdered quartz and clay dust share one drawing rule: tmp 5 is the element's own
// colour, each step of tmp 16 levels lighter or darker.
TEST_F(Metals, QuartzAndClayShadeByTmp)
{
	struct Case
	{
		int element, tmp, shift;
	};
	const Case cases[] = {
		{ PT_QRTZ, 5, 0 }, { PT_QRTZ, 0, -80 }, { PT_QRTZ, 10, 80 },
		{ PT_PQRT, 7, 32 }, { PT_CLST, 3, -32 }, { PT_CLST, 6, 16 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.element << ", tmp " << c.tmp);
		Reset();
		const int i = Make(100, 100, c.element);
		sim->parts[i].tmp = c.tmp;
		const int colour = sim->elements[c.element].Colour;
		const Look l = Draw(i);
		EXPECT_EQ(l.ret, 0);
		EXPECT_EQ(l.r, ((colour >> 16) & 0xFF) + c.shift);
		EXPECT_EQ(l.g, ((colour >> 8) & 0xFF) + c.shift);
		EXPECT_EQ(l.b, (colour & 0xFF) + c.shift);
		EXPECT_EQ(l.mode, (int)(PMODE_FLAT | FIRE_ADD));
	}
}

//-----------------------------------------------------------------------------
// Clay dust
//-----------------------------------------------------------------------------

TEST_F(Metals, ClayDustTurnsToPasteWithWaterAndExplodesWithNitro)
{
	// Water two pixels off: about once in 1500 runs the dust becomes paste and the water goes.
	const int clay = Make(100, 100, PT_CLST);
	const int water = Make(102, 101, PT_WATR);
	int pastes = 0;
	for (int k = 0; k < 60000; k++)
	{
		Run(clay);
		if (sim->parts[clay].type != PT_PSTS)
			continue;
		pastes++;
		EXPECT_EQ(sim->parts[water].type, 0);
		Restore(clay, PT_CLST);
		ASSERT_EQ(Make(102, 101, PT_WATR), water);
	}
	EXPECT_GT(pastes, 24);
	EXPECT_LT(pastes, 56);

	Reset();
	const int dust = Make(100, 100, PT_CLST);
	const int nitro = Make(98, 98, PT_NITR);
	Run(dust);
	EXPECT_EQ(sim->parts[dust].type, PT_BANG);
	EXPECT_EQ(sim->parts[nitro].type, PT_BANG);
}

// Clay dust pulls towards other clay dust within two pixels, harder when cold.
TEST_F(Metals, ClayDustClumps)
{
	struct Case
	{
		float temp, pull;
	};
	const Case cases[] = { { 150.0f, 0.05f }, { 250.0f, 0.015f }, { 300.0f, 0.01f }, { 400.0f, 0.005f } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		Reset();
		const int i = Make(100, 100, PT_CLST);
		Make(102, 99, PT_CLST);
		Make(99, 100, PT_CLST);
		Particle& p = sim->parts[i];
		p.temp = c.temp;
		p.vx = p.vy = 0.0f;
		Run(i);
		EXPECT_FLOAT_EQ(p.vx, 2.0f * c.pull - c.pull);
		EXPECT_FLOAT_EQ(p.vy, -c.pull);
	}
}

//-----------------------------------------------------------------------------
// The photon filter
//-----------------------------------------------------------------------------

// Drawing the filter tunes it to its temperature (five spectrum bits, one step per 40 K from
// 273 K) and draws that light half-transparent.
TEST_F(Metals, FilterColourFollowsItsTemperature)
{
	struct Case
	{
		float temp;
		int ctype;
		int r, g, b;
	};
	const Case cases[] = {
		{ 273.0f, 0x1F, 0, 0, 520 },
		{ 0.0f, 0x1F, 0, 0, 520 },
		{ std::numeric_limits<float>::quiet_NaN(), 0x1F, 0, 0, 520 },
		{ 312.9f, 0x1F, 0, 0, 520 },
		{ 313.0f, 0x3E, 0, 0, 520 },
		{ 273.0f + 9 * 40.0f, 0x1F << 9, 0, 345, 207 },  // bits 9-13: three count twice
		{ 1273.0f, 0x3E000000, 520, 0, 0 },
		{ 9999.0f, 0x3E000000, 520, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		Reset();
		const int i = Make(100, 100, PT_FILT);
		sim->parts[i].temp = c.temp;
		sim->parts[i].ctype = 0x12345;
		const Look l = Draw(i);
		EXPECT_EQ(l.ret, 0);
		EXPECT_EQ(sim->parts[i].ctype, c.ctype);
		EXPECT_EQ(l.r, c.r);
		EXPECT_EQ(l.g, c.g);
		EXPECT_EQ(l.b, c.b);
		EXPECT_EQ(l.a, 127);
		EXPECT_EQ(l.mode, (int)(PMODE_BLEND | FIRE_ADD)) << "only the pixel mode bits are replaced";
	}
}
