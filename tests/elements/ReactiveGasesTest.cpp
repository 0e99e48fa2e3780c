// Acid and caustic gas dissolving by hardness, oxygen and hydrogen feeding fire, the fusion
// bursts of the gases under extreme heat and pressure, and Boyle gas raising the pressure.
// Most scenes call the element's rule directly, so nothing moves between the calls.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <string>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	class ReactiveGases : public WorldTest
	{
	protected:
		// Runs particle i's update rule once at its pixel; the rule's result.
		int Run(int i)
		{
			Particle& p = sim->parts[i];
			UpdateFunc rule = sim->elements[p.type].Update;
			EXPECT_NE(rule, nullptr) << "element " << p.type << " has no rule";
			if (!rule)
				return 0;
			return rule(sim.get(), i, PixelOf(p.x), PixelOf(p.y), 0, 0, sim->parts, sim->pmap);
		}

		// Runs the rule of i until stop() holds or i is gone, at most n times; how many ran.
		int RunUntil(int i, int n, const std::function<bool()>& stop)
		{
			for (int k = 0; k < n; k++)
			{
				if (stop())
					return k;
				if (!sim->parts[i].type)
					return k;
				Run(i);
			}
			return n;
		}

		int Make(int x, int y, int t)
		{
			const int i = sim->PartCreate(SLOT_FORCED, x, y, t);
			EXPECT_GE(i, 0);
			return i;
		}

		float& Pressure(int x, int y) { return sim->pv[y / CELL][x / CELL]; }
	};

	constexpr int X = 100, Y = 100; // where the particle under test sits
}

// Dissolving, shared by acid and caustic gas: the chance is the neighbour's hardness in 1000,
// only while the acid's strength is at least 50; a weak acid dies at the first neighbour it
// does not eat.
TEST_F(ReactiveGases, DissolvingFollowsHardnessAndStrength)
{
	struct Case
	{
		const char* name;
		int acid;
		int life;
		int neighbour;
		int hardness;       // -1: the record's own
		int calls;
		bool neighbourGone;
		bool acidGone;
		float heat;         // temperature gained when the neighbour went
	};
	const Case cases[] = {
		{ "strong acid never eats diamond", PT_ACID, 60, PT_DMND, -1, 1000, false, false, 0.0f },
		{ "weak acid beside diamond dies at once", PT_ACID, 50, PT_DMND, -1, 1, false, true, 0.0f },
		{ "acid eats insulator and heats by 350 K", PT_ACID, 75, PT_INSL, -1, 2000, true, false, 350.0f },
		{ "a hardness of 70 adds no heat", PT_ACID, 75, PT_INSL, 70, 2000, true, false, 0.0f },
		{ "caustic gas eats insulator", PT_CAUS, 60, PT_INSL, -1, 2000, true, false, 350.0f },
		{ "weak caustic gas dies beside diamond", PT_CAUS, 40, PT_DMND, -1, 1, false, true, 0.0f },
		{ "acid and caustic gas leave each other alone", PT_ACID, 50, PT_CAUS, -1, 1000, false, false, 0.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		if (c.hardness >= 0)
			sim->elements[c.neighbour].Hardness = c.hardness;
		const int a = Make(X, Y, c.acid);
		sim->parts[a].life = c.life;
		const float temp = sim->parts[a].temp;
		const int n = Make(X + 1, Y, c.neighbour);
		RunUntil(a, c.calls, [&] { return sim->parts[n].type != c.neighbour; });
		EXPECT_EQ(sim->parts[n].type != c.neighbour, c.neighbourGone);
		EXPECT_EQ(sim->parts[a].type == 0, c.acidGone);
		if (c.neighbourGone && !c.acidGone)
		{
			EXPECT_EQ(sim->parts[a].life, c.life - 1);
			EXPECT_FLOAT_EQ(sim->parts[a].temp, temp + c.heat);
		}
		if (!c.neighbourGone && !c.acidGone)
		{
			EXPECT_EQ(sim->parts[a].life, c.life);
		}
		EXPECT_EQ(sim->CheckMaps(), "");
	}
}

// A glass pixel midway between acid and a soft neighbour shields the neighbour.
TEST_F(ReactiveGases, GlassBetweenShieldsTheNeighbour)
{
	const int a = Make(X, Y, PT_ACID);
	const int insulator = Make(X - 2, Y, PT_INSL); // scanned before the glass
	Make(X - 1, Y, PT_GLAS);                   // glass has hardness 0: it stays
	for (int k = 0; k < 3000; k++)
		Run(a);
	EXPECT_EQ(sim->parts[insulator].type, PT_INSL);
	EXPECT_EQ(sim->parts[a].life, 75);
}

// Acid's reactions by neighbour, on the first call or within the chance's frames.
TEST_F(ReactiveGases, AcidReactions)
{
	// Explosives and the reactive metals burn at once, with the acid.
	for (int t : { PT_NITR, PT_PLEX, PT_GUNP, PT_RBDM, PT_LRBD })
	{
		SCOPED_TRACE(t);
		Reset();
		const int a = Make(X, Y, PT_ACID);
		const int n = Make(X, Y + 2, t);
		Run(a);
		EXPECT_EQ(sim->parts[a].type, PT_FIRE);
		EXPECT_EQ(sim->parts[a].life, 4);
		EXPECT_EQ(sim->parts[n].type, PT_FIRE);
		EXPECT_EQ(sim->parts[n].life, 4);
		EXPECT_EQ(sim->CheckMaps(), "");
	}

	// Steam turns acid into caustic gas of strength 25-74, 1 in 250.
	Reset();
	int a = Make(X, Y, PT_ACID);
	int steam = Make(X + 1, Y + 1, PT_WTRV);
	RunUntil(a, 5000, [&] { return sim->parts[a].type != PT_ACID; });
	EXPECT_EQ(sim->parts[a].type, PT_CAUS);
	EXPECT_GE(sim->parts[a].life, 25);
	EXPECT_LE(sim->parts[a].life, 74);
	EXPECT_EQ(sim->parts[steam].type, 0);

	// Cloners: only weak acid dies on them, and they are never eaten.
	for (int life : { 51, 50 })
	{
		Reset();
		a = Make(X, Y, PT_ACID);
		sim->parts[a].life = life;
		const int clone = Make(X - 1, Y, PT_CLNE);
		for (int k = 0; k < 100 && sim->parts[a].type; k++)
			Run(a);
		EXPECT_EQ(sim->parts[a].type == 0, life <= 50) << life;
		EXPECT_EQ(sim->parts[clone].type, PT_CLNE);
	}
}

// Strength flows to weaker acid: half the difference, or the last unit when they differ by 1.
TEST_F(ReactiveGases, AcidSharesStrength)
{
	struct Case
	{
		int own, other, ownAfter, otherAfter;
	};
	for (const Case& c : { Case{ 70, 60, 65, 65 }, Case{ 61, 60, 60, 61 }, Case{ 71, 60, 66, 65 } })
	{
		Reset();
		const int a = Make(X, Y, PT_ACID);
		const int b = Make(X + 1, Y - 1, PT_ACID);
		sim->parts[a].life = c.own;
		sim->parts[b].life = c.other;
		RunUntil(a, 1000, [&] { return sim->parts[b].life != c.other; });
		EXPECT_EQ(sim->parts[a].life, c.ownAfter) << c.own << " " << c.other;
		EXPECT_EQ(sim->parts[b].life, c.otherAfter) << c.own << " " << c.other;
	}
}

TEST_F(ReactiveGases, AcidLooksBrighterWhenStronger)
{
	struct Case
	{
		int life, r, g, b;
	};
	for (const Case& c : { Case{ 0, 4, 1, 2 }, Case{ 49, 4, 1, 2 }, Case{ 60, 132, 33, 66 }, Case{ 75, 312, 78, 156 }, Case{ 200, 312, 78, 156 } })
	{
		Particle p = {};
		p.type = PT_ACID;
		p.life = c.life;
		int mode = PMODE_FLAT, cola = 255, colr = 0, colg = 0, colb = 0, firea = 0, firer = 0, fireg = 0, fireb = 0;
		EXPECT_EQ(Element_ACID::graphics(nullptr, &p, 0, 0, &mode, &cola, &colr, &colg, &colb, &firea, &firer, &fireg, &fireb), 0);
		EXPECT_EQ(mode, (int)(PMODE_FLAT | PMODE_BLUR));
		EXPECT_EQ(colr, c.r) << c.life;
		EXPECT_EQ(colg, c.g) << c.life;
		EXPECT_EQ(colb, c.b) << c.life;
	}
}

// Oxygen and hydrogen catch fire from fire and from plasma that is not a fusion burst's, and
// mark the fire they feed.
TEST_F(ReactiveGases, OxygenAndHydrogenFeedFire)
{
	struct Case
	{
		const char* name;
		int gas;
		float pressure;
		int neighbour;
		int neighbourTmp;
		int neighbourCtype;
		bool ignites;
		int gasTmp;          // tmp of the gas once it burns
		int neighbourTmpAfter;
		float fireTempMin, fireTempMax; // the fed fire's temperature afterwards
	};
	const float fire = 695.15f;
	const Case cases[] = {
		{ "oxygen beside fire", PT_O2, 0.0f, PT_FIRE, 0, 0, true, 2, 2, fire, fire + 99.0f },
		{ "oxygen beside hydrogen-fed fire", PT_O2, 0.0f, PT_FIRE, 1, 0, true, 2, 3, 3473.0f, 3473.0f },
		{ "oxygen beside plasma", PT_O2, 0.0f, PT_PLSM, 0, 0, true, 2, 0, -1.0f, -1.0f },
		{ "oxygen beside burst plasma", PT_O2, 0.0f, PT_PLSM, 4, 0, false, 0, 4, -1.0f, -1.0f },
		{ "hydrogen beside fire", PT_H2, 45.0f, PT_FIRE, 0, 0, true, 1, 1, 2473.15f, 2473.15f },
		{ "hydrogen beside oxygen-fed fire", PT_H2, 0.0f, PT_FIRE, 2, 0, true, 1, 3, 3473.0f, 3473.0f },
		{ "hydrogen under pressure 46 does not burn", PT_H2, 46.0f, PT_FIRE, 0, 0, false, 0, 0, fire, fire },
		{ "hydrogen beside burst plasma", PT_H2, 0.0f, PT_PLSM, 4, 0, false, 0, 4, -1.0f, -1.0f },
		{ "hydrogen beside lava", PT_H2, 0.0f, PT_LAVA, 0, PT_STNE, true, 1, 0, -1.0f, -1.0f },
		{ "hydrogen beside molten metal", PT_H2, 0.0f, PT_LAVA, 0, PT_BMTL, false, 0, 0, -1.0f, -1.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int g = Make(X, Y, c.gas);
		const float gasTemp = sim->parts[g].temp;
		const int n = Make(X + 2, Y - 2, c.neighbour);
		sim->parts[n].tmp = c.neighbourTmp;
		sim->parts[n].ctype = c.neighbourCtype;
		const float neighbourTemp = sim->parts[n].temp;
		Pressure(X, Y) = c.pressure;
		EXPECT_EQ(Run(g), 0);
		if (c.ignites)
		{
			EXPECT_EQ(sim->parts[g].type, PT_FIRE);
			EXPECT_EQ(sim->parts[g].tmp, c.gasTmp);
			// A fresh fire's temperature plus less than 100 K.
			EXPECT_GE(sim->parts[g].temp, sim->elements[PT_FIRE].Temperature);
			EXPECT_LT(sim->parts[g].temp, sim->elements[PT_FIRE].Temperature + 100.0f);
		}
		else
		{
			EXPECT_EQ(sim->parts[g].type, c.gas);
			EXPECT_FLOAT_EQ(sim->parts[g].temp, gasTemp);
		}
		EXPECT_EQ(sim->parts[n].tmp, c.neighbourTmpAfter);
		if (c.fireTempMin >= 0.0f)
		{
			EXPECT_GE(sim->parts[n].temp, c.fireTempMin);
			EXPECT_LE(sim->parts[n].temp, c.fireTempMax);
		}
		else
			EXPECT_FLOAT_EQ(sim->parts[n].temp, neighbourTemp);
		EXPECT_EQ(sim->CheckMaps(), "");
	}
}

// Hydrogen under a little pressure turns diesel into water and itself into oil.
TEST_F(ReactiveGases, HydrogenTurnsDieselIntoWaterAndOil)
{
	for (float p : { 8.0f, 9.0f })
	{
		Reset();
		const int h = Make(X, Y, PT_H2);
		const int d = Make(X - 1, Y + 1, PT_DESL);
		Pressure(X, Y) = p;
		Run(h);
		EXPECT_EQ(sim->parts[h].type, p > 8.0f ? PT_OIL : PT_H2) << p;
		EXPECT_EQ(sim->parts[d].type, p > 8.0f ? PT_WATR : PT_DESL) << p;
		EXPECT_EQ(sim->CheckMaps(), "");
	}
}

// The fusion bursts: each gas at its temperature and pressure (oxygen also in a strong gravity
// field) becomes the next element and throws out its particles; below the threshold, or for
// oxygen without gravity, it never does.
TEST_F(ReactiveGases, FusionBursts)
{
	struct Case
	{
		const char* name;
		int gas;
		float temp;
		float pressure;
		float gravity;       // x and y force in the gas's cell
		int becomes;         // 0: stays
		std::vector<int> made; // elements that must exist afterwards
		float pressureAfter; // NAN: pressure + gain
		float gain;
		float tempMin, tempMax;
		int photonCtype;     // -1: no photon made
	};
	const Case cases[] = {
		{ "oxygen", PT_O2, 9980.0f, 300.0f, 15.0f, PT_BRMT, { PT_NEUT, PT_PHOT, PT_PLSM }, 256.0f, 0.0f, 9999.0f, 9999.0f, -1 },
		{ "oxygen without gravity", PT_O2, 9980.0f, 300.0f, 0.0f, 0, {}, 0.0f, 0.0f, 0.0f, 0.0f, -1 },
		{ "oxygen at 9970 K", PT_O2, 9970.0f, 300.0f, 15.0f, 0, {}, 0.0f, 0.0f, 0.0f, 0.0f, -1 },
		{ "hydrogen", PT_H2, 3000.0f, 60.0f, 0.0f, PT_NBLE, { PT_NEUT, PT_PHOT, PT_PLSM }, NAN, 30.0f, 3750.0f, 4249.0f, 0x7C0000 },
		{ "hydrogen at pressure 50", PT_H2, 3000.0f, 50.0f, 0.0f, 0, {}, 0.0f, 0.0f, 0.0f, 0.0f, -1 },
		{ "carbon dioxide", PT_CO2, 9800.0f, 250.0f, 0.0f, PT_O2, { PT_NEUT }, NAN, 100.0f, 9999.0f, 9999.0f, -1 },
		{ "carbon dioxide at 9770 K", PT_CO2, 9770.0f, 250.0f, 0.0f, 0, {}, 0.0f, 0.0f, 0.0f, 0.0f, -1 },
		{ "noble gas", PT_NBLE, 6000.0f, 150.0f, 0.0f, PT_CO2, { PT_NEUT, PT_PHOT, PT_PLSM }, NAN, 50.0f, 7750.0f, 8249.0f, 0xF800000 },
		{ "noble gas at pressure 100", PT_NBLE, 6000.0f, 100.0f, 0.0f, 0, {}, 0.0f, 0.0f, 0.0f, 0.0f, -1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int g = Make(X, Y, c.gas);
		const int cell = (Y / CELL) * XCELLS + X / CELL;
		sim->gravx[cell] = sim->gravy[cell] = c.gravity;
		for (int k = 0; k < 300 && sim->parts[g].type == c.gas; k++)
		{
			sim->parts[g].temp = c.temp;
			Pressure(X, Y) = c.pressure;
			Run(g);
			// Noble gas marks the conditions at once (a burst starts it afresh as CO2).
			if (c.gas == PT_NBLE && c.pressure > 100.0f && sim->parts[g].type == PT_NBLE)
			{
				EXPECT_EQ(sim->parts[g].tmp, 1);
			}
		}
		if (!c.becomes)
		{
			EXPECT_EQ(sim->parts[g].type, c.gas);
			EXPECT_EQ(Count(PT_NEUT), 0);
			continue;
		}
		ASSERT_EQ(sim->parts[g].type, c.becomes);
		for (int t : c.made)
		{
			const int m = Find(t, X - 1, Y - 1, X + 1, Y + 1);
			ASSERT_NE(m, -1) << "no element " << t << " around the burst";
			if (t == PT_PLSM)
			{
				EXPECT_TRUE(sim->parts[m].tmp & 4);
			}
			if (t == PT_PHOT && c.photonCtype >= 0)
			{
				EXPECT_EQ(sim->parts[m].ctype, c.photonCtype);
			}
			EXPECT_FLOAT_EQ(sim->parts[m].temp, c.gas == PT_O2 || c.gas == PT_CO2 ? 9999.0f : c.temp);
		}
		if (std::isnan(c.pressureAfter))
			EXPECT_FLOAT_EQ(Pressure(X, Y), c.pressure + c.gain);
		else
			EXPECT_FLOAT_EQ(Pressure(X, Y), c.pressureAfter);
		EXPECT_GE(sim->parts[g].temp, c.tempMin);
		EXPECT_LE(sim->parts[g].temp, c.tempMax);
		EXPECT_EQ(sim->CheckMaps(), "");
	}
}

// CO2: carbonates water (and gives back the water it carried), puts out fire.
TEST_F(ReactiveGases, CarbonDioxideWithWaterAndFire)
{
	// Carrying water in open space: one water particle comes out and the mark is cleared.
	int c = Make(X, Y, PT_CO2);
	sim->parts[c].ctype = 5;
	RunUntil(c, 20000, [&] { return sim->parts[c].ctype != 5; });
	EXPECT_EQ(sim->parts[c].ctype, 0);
	EXPECT_EQ(Count(PT_WATR), 1);
	EXPECT_NE(Find(PT_WATR, X - 1, Y - 1, X + 1, Y + 1), -1);

	// Beside water: the water carbonates and the gas goes, or turns into the water it carried.
	for (int carried : { 0, 5 })
	{
		Reset();
		c = Make(X, Y, PT_CO2);
		for (int x = X - 1; x <= X + 1; x++)
			for (int y = Y - 1; y <= Y + 1; y++)
				if (x != X || y != Y)
					Make(x, y, PT_WATR);
		sim->parts[c].ctype = carried;
		int result = 0;
		for (int k = 0; k < 2000 && sim->parts[c].type == PT_CO2; k++)
			result = Run(c);
		EXPECT_EQ(Count(PT_CBNW), 1);
		EXPECT_EQ(sim->parts[c].type, carried ? PT_WATR : 0) << carried;
		EXPECT_EQ(result, carried ? 0 : 1);
		EXPECT_EQ(sim->CheckMaps(), "");
	}

	// Fire is put out at once.
	Reset();
	c = Make(X, Y, PT_CO2);
	const int f = Make(X + 1, Y, PT_FIRE);
	Run(c);
	EXPECT_EQ(sim->parts[f].type, 0);
}

// Boyle gas at 300 K aims at pressure 3: its own column is only raised towards it, the side
// cells are pulled towards it either way.
TEST_F(ReactiveGases, BoyleGasRelaxesThePressureAround)
{
	struct Case
	{
		const char* name;
		int dx, dy;  // cell offset
		float before;
		float after;
	};
	const float up = 0.0f + (3.0f - 0.0f) * 0.001f;
	const float down = 10.0f + (3.0f - 10.0f) * 0.001f;
	const Case cases[] = {
		{ "own cell raised", 0, 0, 0.0f, up },
		{ "own cell never lowered", 0, 0, 10.0f, 10.0f },
		{ "cell below raised", 0, 1, 0.0f, up },
		{ "cell above never lowered", 0, -1, 10.0f, 10.0f },
		{ "right cell lowered", 1, 0, 10.0f, down },
		{ "below-right cell lowered", 1, 1, 10.0f, down },
		{ "left cell lowered", -1, 0, 10.0f, down },
		{ "above-left cell raised", -1, -1, 0.0f, up },
		{ "above-right cell untouched", 1, -1, 10.0f, 10.0f },
		{ "below-left cell untouched", -1, 1, 10.0f, 10.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int b = Make(X + 1, Y + 1, PT_BOYL);
		sim->parts[b].temp = 300.0f;
		float& cell = sim->pv[Y / CELL + c.dy][X / CELL + c.dx];
		cell = c.before;
		Run(b);
		EXPECT_FLOAT_EQ(cell, c.after);
	}
}

TEST_F(ReactiveGases, BoyleGasWithWaterAndOxygen)
{
	int b = Make(X, Y, PT_BOYL);
	const int w = Make(X + 1, Y, PT_WATR);
	RunUntil(b, 3000, [&] { return sim->parts[w].type != PT_WATR; });
	EXPECT_EQ(sim->parts[w].type, PT_FOG);
	EXPECT_EQ(sim->parts[b].type, PT_BOYL);

	Reset();
	b = Make(X, Y, PT_BOYL);
	sim->parts[b].temp = 0.0f; // a level of 0: the own cell stays as it is
	const int o = Make(X, Y - 1, PT_O2);
	Pressure(X, Y) = 1.0f;
	RunUntil(b, 3000, [&] { return sim->parts[b].type != PT_BOYL; });
	EXPECT_EQ(sim->parts[b].type, PT_WATR);
	EXPECT_EQ(sim->parts[o].type, 0);
	EXPECT_FLOAT_EQ(Pressure(X, Y), 5.0f);
}

// Whole frames: acid in a diamond cup eats the insulator on its floor but never the cup; its
// strength falls by one for each particle eaten (sharing moves strength, never makes it).
TEST_F(ReactiveGases, AcidPoolEatsItsFloorNotItsCup)
{
	const Legend legend = { { 'D', PT_DMND }, { 'a', PT_ACID }, { 'i', PT_INSL } };
	Paint(100, 100, {
		"D.....D",
		"DaaaaaD",
		"DaaaaaD",
		"DiiiiiD",
		"DDDDDDD",
	}, legend);
	Step(400);
	EXPECT_EQ(Count(PT_INSL), 0);
	EXPECT_EQ(Count(PT_DMND), 15);
	EXPECT_EQ(Count(PT_ACID), 10);
	int strength = 0;
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		strength += sim->parts[i].type == PT_ACID ? sim->parts[i].life : 0;
	EXPECT_EQ(strength, 10 * 75 - 5);
}
