// Radioactive and exotic matter: plutonium and uranium under pressure, heavy water's volume,
// glow, the isotope, antimatter, the singularity, warp, exotic matter and vibranium.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "DrawnLook.h"
#include "RuleTest.h"

namespace
{
	constexpr int X = 100, Y = 100; // a pixel in the middle of its air cell's column

	class ExoticRules : public RuleTest
	{
	protected:
		void SetUp() override
		{
			RuleTest::SetUp();
			FreezeAir();
		}

		// A particle of element t at (X, Y) with the given life.
		int Put(int t, int life = 0, int x = X, int y = Y)
		{
			const int i = Make(x, y, t);
			sim->parts[i].life = life;
			return i;
		}

		// Runs particle i's rule until slot j no longer holds the element it has now; the runs
		// it took (limit when it never changed).
		int RunUntilChanged(int i, int j, int limit)
		{
			const int t = sim->parts[j].type;
			int k = 0;
			for (; k < limit && sim->parts[j].type == t; k++)
				Run(i);
			return k;
		}

		// The particles of an element and the sum of their lives.
		long long Volume(int t)
		{
			long long v = 0;
			for (int k = 0; k <= sim->lastActiveIndex; k++)
				if (sim->parts[k].type == t)
					v += 1 + sim->parts[k].life;
			return v;
		}

		void Reseat()
		{
			Reset();
			FreezeAir();
		}
	};
}

//-----------------------------------------------------------------------------
// Plutonium, uranium, the isotope
//-----------------------------------------------------------------------------

TEST_F(ExoticRules, UraniumHeatsOnlyUnderPositivePressure)
{
	struct Case
	{
		float pressure;
		int legacy;
		float factor;
	};
	const Case cases[] = { { 10.0f, 0, 1.005f }, { 0.0f, 0, 1.0f }, { -10.0f, 0, 1.0f }, { 10.0f, 1, 1.0f } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "pressure " << c.pressure << " legacy " << c.legacy);
		Reseat();
		sim->legacyHeat = c.legacy;
		const int i = Put(PT_URAN);
		sim->parts[i].temp = 1000.0f;
		Pressure(X, Y) = c.pressure;
		Run(i);
		EXPECT_FLOAT_EQ(sim->parts[i].temp, 1000.0f * c.factor);
	}
	// and never past the cap
	Reseat();
	const int i = Put(PT_URAN);
	sim->parts[i].temp = 9990.0f;
	Pressure(X, Y) = 200.0f;
	Run(i);
	EXPECT_EQ(sim->parts[i].temp, MAX_TEMP);
}

TEST_F(ExoticRules, PressureDecaysPlutoniumAndNegativePressureTheIsotope)
{
	struct Case
	{
		int element, becomes;
		float pressure;
		bool decays;
	};
	const Case cases[] = {
		{ PT_PLUT, PT_NEUT, 250.0f, true }, { PT_PLUT, PT_NEUT, 0.0f, false }, { PT_PLUT, PT_NEUT, -250.0f, false },
		{ PT_ISOZ, PT_PHOT, -250.0f, true }, { PT_ISZS, PT_PHOT, -250.0f, true }, { PT_ISOZ, PT_PHOT, 0.0f, false },
		{ PT_ISZS, PT_PHOT, 250.0f, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "element " << c.element << " at pressure " << c.pressure);
		Reseat();
		const int i = Put(c.element);
		Pressure(X, Y) = c.pressure;
		const int runs = RunUntilChanged(i, i, 3000);
		if (!c.decays)
		{
			EXPECT_EQ(sim->parts[i].type, c.element);
			continue;
		}
		// a chance of one in 100 or 200 a run, then certain at this pressure
		EXPECT_LT(runs, 3000);
		EXPECT_EQ(sim->parts[i].type, c.becomes);
		if (c.becomes == PT_PHOT)
		{
			const float speed = std::hypot(sim->parts[i].vx, sim->parts[i].vy);
			EXPECT_GE(speed, 128.0f / 127.0f - 1e-4f);
			EXPECT_LT(speed, 356.0f / 127.0f);
		}
	}
}

//-----------------------------------------------------------------------------
// Heavy water and glow
//-----------------------------------------------------------------------------

TEST_F(ExoticRules, HeavyWaterHoldsWhatItsTemperatureAllows)
{
	struct Case
	{
		float temp;
		int life, fewest, most; // drops released into the empty pixels around by one run
	};
	const Case cases[] = {
		{ 293.15f, 40, 8, 8 },   // capacity 32 (33 by the rounding chance), but only 8 pixels
		{ 293.15f, 34, 1, 2 },   // down to 33 or 32
		{ 9999.0f, 5, 5, 5 },    // none at the hottest
		{ 293.15f, 20, 0, 0 },   // room to spare: keeps it
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.life << " at " << c.temp);
		Reseat();
		const int i = Put(PT_DEUT, c.life);
		sim->parts[i].temp = c.temp;
		Run(i);
		// the new drops start empty; it then shares its volume out with them
		EXPECT_GE(Count(PT_DEUT) - 1, c.fewest);
		EXPECT_LE(Count(PT_DEUT) - 1, c.most);
		EXPECT_EQ(Volume(PT_DEUT), 1 + c.life);
	}
}

TEST_F(ExoticRules, HeavyWaterKeepsItsVolumeWhileItSpreadsAndMerges)
{
	sim->air->airMode = 0;
	Put(PT_DEUT, 40);
	for (int f = 0; f < 30; f++)
	{
		Step();
		ASSERT_EQ(Volume(PT_DEUT), 41) << "frame " << f;
	}
	EXPECT_GT(Count(PT_DEUT), 1);
}

TEST_F(ExoticRules, GlowTurnsWaterHeavyAndRecordsPressure)
{
	const int g = Put(PT_GLOW);
	Pressure(X, Y) = 2.5f;
	Run(g);
	EXPECT_EQ(sim->parts[g].ctype, 40);

	const int w = Put(PT_WATR, 0, X + 1, Y);
	const int runs = RunUntilChanged(g, g, 5000);
	EXPECT_LT(runs, 5000);
	EXPECT_EQ(sim->parts[g].type, 0);
	EXPECT_EQ(sim->parts[w].type, PT_DEUT);
	EXPECT_EQ(sim->parts[w].life, 10);
}

//-----------------------------------------------------------------------------
// Antimatter
//-----------------------------------------------------------------------------

TEST_F(ExoticRules, AntimatterDestroysThreeAndDiesOnTheFourth)
{
	Paint(X - 1, Y - 1, { "ddd", "d.d", "ddd" }, { { 'd', PT_DUST } });
	const int a = Put(PT_AMTR);
	EXPECT_EQ(Run(a), 1);
	EXPECT_EQ(sim->parts[a].type, 0);
	EXPECT_EQ(Count(PT_DUST), 5);
	EXPECT_FLOAT_EQ(Pressure(X, Y), -6.0f);

	// what it leaves alone
	Reseat();
	Paint(X - 1, Y - 1, { "cvD", "b.n", "pio" },
	      { { 'c', PT_CLNE }, { 'v', PT_VOID }, { 'D', PT_DMND }, { 'b', PT_BHOL }, { 'n', PT_NBHL },
	        { 'p', PT_PCLN }, { 'i', PT_PRTI }, { 'o', PT_PRTO } });
	const int b = Put(PT_AMTR);
	EXPECT_EQ(Run(b), 0);
	EXPECT_EQ(sim->parts[b].life, 0);
	EXPECT_EQ(Count(PT_DMND) + Count(PT_CLNE) + Count(PT_VOID), 3);
}

//-----------------------------------------------------------------------------
// The singularity
//-----------------------------------------------------------------------------

TEST_F(ExoticRules, SingularityPullsTheAirLopsidedly)
{
	// its column only rises towards minus its mass; the cell to the right follows both ways
	const int s = Put(PT_SING, 100);
	const int cx = X / CELL, cy = Y / CELL;
	sim->pv[cy][cx] = -200.0f;
	sim->pv[cy - 1][cx] = 50.0f;
	sim->pv[cy][cx + 1] = 50.0f;
	Run(s);
	EXPECT_FLOAT_EQ(sim->pv[cy][cx], -190.0f);
	EXPECT_FLOAT_EQ(sim->pv[cy - 1][cx], 50.0f);
	EXPECT_FLOAT_EQ(sim->pv[cy][cx + 1], 35.0f);
	EXPECT_FLOAT_EQ(sim->pv[cy + 1][cx + 1], -10.0f);
	EXPECT_FLOAT_EQ(sim->pv[cy + 1][cx - 1], 0.0f); // below-left is not in the pattern

	// an edited mass asks for no pressure beyond the air's range
	const int wild = Put(PT_SING, INT_MIN, X + 40, Y);
	Run(wild);
	EXPECT_LE(Pressure(X + 40, Y), 256.0f);
	EXPECT_GT(Pressure(X + 40, Y), 0.0f);
}

TEST_F(ExoticRules, SingularitySwallowsAndGrows)
{
	const int s = Put(PT_SING, 100);
	sim->parts[s].temp = 300.0f;
	const int d = Put(PT_DUST, 0, X, Y + 1);
	sim->parts[d].temp = 400.0f;
	const int runs = RunUntilChanged(s, d, 200);
	EXPECT_LT(runs, 200);
	EXPECT_EQ(sim->parts[s].life, 103);
	EXPECT_EQ(sim->parts[s].tmp, 1);
	EXPECT_FLOAT_EQ(sim->parts[s].temp, 700.0f);

	// two singularities: the other's life joins this one while the sum stays within 255
	Reseat();
	const int a = Put(PT_SING, 200);
	const int b = Put(PT_SING, 50, X + 1, Y);
	RunUntilChanged(a, b, 200);
	EXPECT_EQ(sim->parts[b].type, 0);
	EXPECT_EQ(sim->parts[a].life, 250);
	EXPECT_EQ(sim->parts[a].tmp, 0);
}

TEST_F(ExoticRules, SingularityBurstsIntoWhatItSwallowed)
{
	struct Case
	{
		int tmp, made;
	};
	// trunc(s * s * pi) with s = min(tmp, 255) / 8
	const Case cases[] = { { 16, 12 }, { 0, 0 }, { 7, 0 }, { 300, 3019 }, { -50, 0 }, { INT_MAX, 3019 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "tmp " << c.tmp);
		Reseat();
		const int s = Put(PT_SING, 0);
		sim->parts[s].tmp = c.tmp;
		EXPECT_EQ(Run(s), 1);
		EXPECT_EQ(sim->parts[s].type, 0);
		const int made = Count(PT_PHOT) + Count(PT_NEUT) + Count(PT_ELEC);
		EXPECT_EQ(made, c.made);
		for (int k = 0; k <= sim->lastActiveIndex; k++)
		{
			const Particle& p = sim->parts[k];
			if (!p.type)
				continue;
			EXPECT_EQ(p.temp, 4999.0f);
			EXPECT_LT(p.life, 300);
			EXPECT_LE(std::hypot(p.vx, p.vy), 5.0001f);
		}
		// an edited count pushes the air no further than the air step would allow
		EXPECT_FLOAT_EQ(Pressure(X - CELL, Y + CELL), ClampPressure((float)c.tmp));
	}
}

//-----------------------------------------------------------------------------
// Warp
//-----------------------------------------------------------------------------

TEST_F(ExoticRules, WarpTradesPlacesWithMatterButNotWithAnchors)
{
	const int w = Put(PT_WARP, 10);
	const int d = Put(PT_DUST, 0, X + 1, Y - 1);
	for (int k = 0; k < 50 && PixelOf(sim->parts[w].x) == X; k++)
		Run(w);
	EXPECT_EQ(PixelOf(sim->parts[w].x), X + 1);
	EXPECT_EQ(PixelOf(sim->parts[w].y), Y - 1);
	EXPECT_EQ(sim->parts[d].x, (float)X);
	EXPECT_EQ(sim->parts[d].y, (float)Y);
	EXPECT_EQ(sim->pmap[Y][X], PMAP(d, PT_DUST));
	EXPECT_EQ(sim->pmap[Y - 1][X + 1], PMAP(w, PT_WARP));
	EXPECT_EQ(sim->parts[w].life, 14);

	Reseat();
	// (a player made by a tool's creation is its spawn point, so the figures are not in it)
	Paint(X - 1, Y - 1, { "DDD", "D.c", "pbD" }, { { 'D', PT_DMND }, { 'c', PT_CLNE }, { 'p', PT_PCLN }, { 'b', PT_BCLN } });
	const int a = Put(PT_WARP, 10);
	for (int k = 0; k < 50; k++)
		Run(a);
	EXPECT_EQ(sim->parts[a].x, (float)X);
	EXPECT_EQ(sim->parts[a].life, 10);
}

TEST_F(ExoticRules, ChargedWarpStaysWithinTheTemperatureCap)
{
	const int w = Put(PT_WARP, 10);
	sim->parts[w].tmp2 = 12000;
	Run(w);
	EXPECT_EQ(sim->parts[w].temp, MAX_TEMP);
	EXPECT_FLOAT_EQ(Pressure(X, Y), 2.0f);
}

//-----------------------------------------------------------------------------
// Exotic matter
//-----------------------------------------------------------------------------

TEST_F(ExoticRules, ExoticMatterEnergyLeaksAndTooMuchMakesWarp)
{
	struct Case
	{
		int life, tmp2;
		int type, tmp2After;
	};
	const Case cases[] = {
		{ 1000, 50, PT_EXOT, 49 },     // leaks one a run
		{ 1000, 1, PT_EXOT, 1 },       // down to one
		{ 1000, 7000, PT_WARP, 10000 }, // too much: warp
		{ 1500, 7000, PT_EXOT, 10000 }, // charged, it holds
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "life " << c.life << " tmp2 " << c.tmp2);
		Reseat();
		const int e = Put(PT_EXOT, c.life);
		sim->parts[e].tmp = 100;
		sim->parts[e].tmp2 = c.tmp2;
		Run(e);
		EXPECT_EQ(sim->parts[e].type, c.type);
		EXPECT_EQ(sim->parts[e].tmp2, c.tmp2After);
	}
}

TEST_F(ExoticRules, ChargedExoticMatterBecomesWhatItTouches)
{
	struct Case
	{
		int neighbour, tmp, becomes;
	};
	const Case cases[] = {
		{ PT_DUST, 250, PT_DUST }, { PT_DMND, 250, PT_EXOT }, { PT_DUST, 200, PT_EXOT }, { PT_WATR, 250, PT_WATR },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "beside " << c.neighbour << " with tmp " << c.tmp);
		Reseat();
		const int e = Put(PT_EXOT, 1500);
		sim->parts[e].tmp = c.tmp;
		Put(c.neighbour, 0, X + 2, Y - 2);
		Run(e);
		EXPECT_EQ(sim->parts[e].type, c.becomes);
	}
}

TEST_F(ExoticRules, ExoticMatterTurnsMoltenTitaniumIntoVibranium)
{
	const int e = Put(PT_EXOT, 1000);
	const int l = Put(PT_LAVA, 100, X - 2, Y + 1);
	sim->parts[l].ctype = PT_TTAN;
	const int runs = RunUntilChanged(e, e, 500);
	EXPECT_LT(runs, 500);
	EXPECT_EQ(sim->parts[e].type, 0);
	EXPECT_EQ(sim->parts[l].ctype, PT_VIBR);
}

//-----------------------------------------------------------------------------
// Vibranium
//-----------------------------------------------------------------------------

TEST_F(ExoticRules, VibraniumStoresHeatColdAndPressure)
{
	struct Case
	{
		float temp, pressure;
		int tmp;
		float tempAfter, pressureAfter;
		int tmpAfter, lifeAfter;
	};
	const Case cases[] = {
		{ 300.0f, 0.0f, 10, 297.0f, 0.0f, 11, 0 },
		{ 250.0f, 0.0f, 10, 253.0f, 0.0f, 9, 0 },
		{ 273.15f, 5.0f, 10, 273.15f, 4.0f, 17, 0 },
		{ 273.15f, -5.0f, 10, 273.15f, -4.0f, 8, 0 },
		{ 273.15f, -5.0f, 1, 273.15f, -4.0f, 0, 0 }, // never below nothing
		{ 300.0f, 0.0f, 1000, 297.0f, 0.0f, 1001, 750 }, // the release starts
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.temp << " K, pressure " << c.pressure << ", tmp " << c.tmp);
		Reseat();
		const int v = Put(PT_VIBR);
		sim->parts[v].temp = c.temp;
		sim->parts[v].tmp = c.tmp;
		Pressure(X, Y) = c.pressure;
		Run(v);
		EXPECT_FLOAT_EQ(sim->parts[v].temp, c.tempAfter);
		EXPECT_FLOAT_EQ(Pressure(X, Y), c.pressureAfter);
		EXPECT_EQ(sim->parts[v].tmp, c.tmpAfter);
		EXPECT_EQ(sim->parts[v].life, c.lifeAfter);
	}
}

TEST_F(ExoticRules, VibraniumExplodesAtTheEndOfItsReleaseUnlessPrimed)
{
	const int v = Put(PT_VIBR, 1);
	EXPECT_EQ(Run(v), 1);
	EXPECT_EQ(sim->parts[v].type, PT_EXOT);
	EXPECT_EQ(sim->parts[v].temp, 9000.0f);
	EXPECT_LT(sim->parts[v].tmp2, 1000);
	EXPECT_FLOAT_EQ(Pressure(X, Y), 50.0f);
	EXPECT_EQ(Count(PT_ELEC), 1);
	EXPECT_EQ(Count(PT_PHOT), 1);
	EXPECT_LE(Count(PT_BREC), 1);
	for (int t : { PT_ELEC, PT_PHOT })
	{
		const int k = Find(t, X - 1, Y - 1, X + 2, Y + 2);
		ASSERT_GE(k, 0);
		EXPECT_EQ(sim->parts[k].temp, 7000.0f);
	}

	// primed: it fizzles into cold, empty vibranium
	Reseat();
	const int f = Put(PT_VIBR, 1);
	sim->parts[f].tmp2 = 1;
	sim->parts[f].tmp = 0;
	sim->parts[f].temp = 400.0f;
	EXPECT_EQ(Run(f), 0);
	EXPECT_EQ(sim->parts[f].type, PT_VIBR);
	EXPECT_EQ(sim->parts[f].tmp2, 0);
	EXPECT_EQ(sim->parts[f].temp, 273.15f);
	EXPECT_EQ(Count(PT_EXOT), 0);
}

TEST_F(ExoticRules, VibraniumNeighbours)
{
	// energy particles are absorbed, anti-air breaks it, cold flame primes a releasing one
	const int v = Put(PT_VIBR);
	const int p = Put(PT_PHOT, 0, X + 1, Y);
	Run(v);
	EXPECT_EQ(sim->parts[p].type, 0);
	EXPECT_EQ(sim->parts[v].tmp, 20);

	Reseat();
	const int b = Put(PT_VIBR);
	Put(PT_ANAR, 0, X, Y + 1);
	Run(b);
	EXPECT_EQ(sim->parts[b].type, PT_BVBR);
	EXPECT_FLOAT_EQ(Pressure(X, Y), -1.0f);

	Reseat();
	const int r = Put(PT_VIBR, 600);
	sim->parts[r].tmp = 300;
	Put(PT_HFLM, 0, X - 1, Y);
	Run(r);
	EXPECT_EQ(sim->parts[r].tmp2, 1);
	EXPECT_EQ(sim->parts[r].tmp, 0);
}

//-----------------------------------------------------------------------------
// Drawing rules
//-----------------------------------------------------------------------------

TEST_F(ExoticRules, DrawingRules)
{
	struct Case
	{
		const char* name;
		int type, life, tmp, tmp2, ctype;
		float temp;
		DrawnLook look;
	};
	const Case cases[] = {
		// 0x00153F + (10, 20, 30)
		{ "small heavy water", PT_DEUT, 10, 0, 0, 0, 293.15f,
		  { (int)(PMODE_FLAT | PMODE_BLUR), 255, 10, 0x15 + 20, 0x3F + 30, 0, 0, 0, 0, 0 } },
		{ "large heavy water", PT_DEUT, 700, 0, 0, 0, 293.15f,
		  { (int)(PMODE_FLAT | PMODE_GLOW | FIRE_ADD), 255, 700, 0x15 + 1400, 0x3F + 2100, 60, 700, 0x15 + 1400,
		    0x3F + 2100, 0 } },
		// warmth 100 - 7.13 = 92.87, pressure 200 -> 128, motion 10
		{ "glow", PT_GLOW, 0, 10, 0, 200, 407.13f,
		  { (int)(PMODE_FLAT | FIRE_ADD), 255, 164, 255, 74, 0, 2, 2, 0, 0 } },
		{ "warp", PT_WARP, 10, 0, 0, 0, 295.15f, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
		// s = 50: +100 each, fire alpha 30, fire half the colour
		{ "charging vibranium", PT_VIBR, 0, 500, 0, 0, 273.15f,
		  { (int)(PMODE_FLAT | FIRE_BLEND), 255, 100, 0x50 + 100, 100, 30, 50, 90, 50, 0 } },
		// w = 0: |sin(1)| * 200 = 168
		{ "releasing vibranium", PT_VIBR, 750, 0, 0, 0, 273.15f,
		  { (int)FIRE_BLEND, 255, 168, 255, 168, 90, 168, 255, 168, 0 } },
		{ "primed vibranium", PT_BVBR, 750, 0, 1, 0, 273.15f,
		  { (int)FIRE_BLEND, 255, 168, 168, 255, 90, 168, 168, 255, 0 } },
		// v = trunc(sin(300 * 0.013 + 6) * 127 + 120 / 2.9 + 80)
		{ "charged exotic matter", PT_EXOT, 1500, 120, 0, 0, 300.5f,
		  { (int)(PMODE_FLAT | FIRE_ADD | PMODE_BLUR), 20, 0, 0, 0, 20, 0, 0, 0, 0 } },
		// no energy: no sparkle; f = 300 * 0.00045, k = 170 / 1.7 = 100
		{ "quiet exotic matter", PT_EXOT, 1000, 170, 0, 0, 300.0f,
		  { (int)(PMODE_FLAT | FIRE_ADD | PMODE_BLUR), 28, 0, 0, 0, 28, 0, 0, 0, 0 } },
		// energy 2000 always sparkles: f = 80.9
		{ "sparkling exotic matter", PT_EXOT, 1000, 170, 2000, 0, 300.0f,
		  { (int)(PMODE_FLAT | PMODE_FLARE), 255, 0, 0, 0, 100, 0, 0, 0, 0 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Particle p{};
		p.type = c.type;
		p.life = c.life;
		p.tmp = c.tmp;
		p.tmp2 = c.tmp2;
		p.ctype = c.ctype;
		p.temp = c.temp;
		p.x = X;
		p.y = Y;
		DrawnLook want = c.look;
		if (c.type == PT_EXOT)
		{
			// the channels follow the sine terms; computed here the rule's way
			if (c.life > 1000)
			{
				const int v = (int)(std::sin((int)c.temp * 0.013 + 6.0) * 127.0 + c.tmp / 2.9 + 80.0);
				want.r = want.g = want.b = want.fr = want.fg = want.fb = v;
			}
			else
			{
				const bool sparkle = c.tmp2 > 0;
				const float f = sparkle ? (float)c.tmp2 * 0.04045f : (float)(int)c.temp * 0.00045f;
				const float base = sparkle ? 150.0f : (float)c.tmp / 1.7f;
				want.r = (int)(std::sin(f + 4.0f) * 127.0f + base);
				want.g = (int)(std::sin(f + 6.0f) * 127.0f + base);
				want.b = (int)(std::sin(f + 8.0f) * 127.0f + base);
				if (!sparkle)
				{
					want.fr = want.r;
					want.fg = want.g;
					want.fb = want.b;
				}
			}
		}
		const DrawnLook got = DrawParticle(sim.get(), p);
		EXPECT_EQ(got.mode, want.mode);
		EXPECT_EQ(got.a, want.a);
		EXPECT_EQ(got.r, want.r);
		EXPECT_EQ(got.g, want.g);
		EXPECT_EQ(got.b, want.b);
		EXPECT_EQ(got.fa, want.fa);
		EXPECT_EQ(got.fr, want.fr);
		EXPECT_EQ(got.fg, want.fg);
		EXPECT_EQ(got.fb, want.fb);
		EXPECT_EQ(got.ret, 0);
	}
}
