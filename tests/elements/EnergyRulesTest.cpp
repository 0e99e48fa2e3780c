// Neutrons, photons and electrons: what they do to the matter they pass, their glows, and the
// colour of a light mask.
#include <gtest/gtest.h>
#include <cmath>
#include <set>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "simulation/elements/Spectrum.h"
#include "WorldTest.h"

namespace
{
	class EnergyRules : public WorldTest
	{
	protected:
		// A particle forced at a pixel; energy particles stand still unless a rule moves them.
		int Put(int type, int x, int y)
		{
			const int i = sim->PartCreate(SLOT_FORCED, x, y, type);
			EXPECT_GE(i, 0) << "could not place " << type;
			if (i >= 0 && (sim->elements[type].Properties & TYPE_ENERGY))
			{
				sim->parts[i].vx = 0.0f;
				sim->parts[i].vy = 0.0f;
			}
			return i;
		}

		// The element's own rule once, outside the pass, as the pass calls it.
		int RunRule(int i, int surroundSpace = 8)
		{
			const Particle& p = sim->parts[i];
			return sim->elements[p.type].Update(sim.get(), i, PixelOf(p.x), PixelOf(p.y), surroundSpace, 8,
			                                    sim->parts, sim->pmap);
		}

		// Runs particle i's rule until slot j no longer holds the element it had, at most limit
		// times; returns the number of runs (limit when it never changed).
		int RunUntilChanged(int i, int j, int limit)
		{
			const int start = sim->parts[j].type;
			int k = 0;
			while (k < limit && sim->parts[j].type == start)
			{
				RunRule(i);
				k++;
			}
			return k;
		}

		float& Pressure(int x, int y)
		{
			return sim->pv[y / CELL][x / CELL];
		}
	};

	struct Look
	{
		int mode, cola, colr, colg, colb, firea, firer, fireg, fireb, result;
	};

	// Every out value of a drawing rule, in the rule's order, then its result.
	std::vector<int> Draw(GraphicsFunc rule, Particle p, int startMode, int r, int g, int b)
	{
		Look l = { startMode, 255, r, g, b, 0, 0, 0, 0, 0 };
		l.result = rule(nullptr, &p, PixelOf(p.x), PixelOf(p.y), &l.mode, &l.cola, &l.colr, &l.colg, &l.colb,
		                &l.firea, &l.firer, &l.fireg, &l.fireb);
		return { l.mode, l.cola, l.colr, l.colg, l.colb, l.firea, l.firer, l.fireg, l.fireb, l.result };
	}

	std::vector<int> Channels(SpectrumColour c)
	{
		return { c.r, c.g, c.b };
	}
}

//-----------------------------------------------------------------------------
// The colour of a light mask
//-----------------------------------------------------------------------------

TEST(Spectrum, BandsAndBothScalings)
{
	struct Case
	{
		const char* name;
		int mask;
		SpectrumColour coarse, fine;
	};
	const Case cases[] = {
		// 12 bits per band, scale 624 / 37: 16 truncated first, 16.86 when divided last
		{ "white", 0x3FFFFFFF, { 192, 192, 192 }, { 202, 202, 202 } },
		{ "five blue bits", 0x1F, { 0, 0, 520 }, { 0, 0, 520 } },
		// bit 10 lies in the green and the blue band
		{ "one overlapping bit", 1 << 10, { 0, 208, 208 }, { 0, 208, 208 } },
		{ "top band", 0x1F << 25, { 520, 0, 0 }, { 520, 0, 0 } },
		// scale 624 / 8 = 78 either way: r 3, g 4, b 0, then r 3, g 3, b 1
		{ "red and green", 0x7 << 18 | 1 << 17, { 234, 312, 0 }, { 234, 312, 0 } },
		{ "three bands of seven", 0x7 << 18 | 1 << 8, { 234, 234, 78 }, { 234, 234, 78 } },
		// r 2, b 2: 124 × 2 = 248 against 1248 / 5 = 249
		{ "truncation shows", 0x3 << 27 | 0x3, { 248, 0, 248 }, { 249, 0, 249 } },
		{ "no light", 0, { 0, 0, 0 }, { 0, 0, 0 } },
		{ "bits above the spectrum", (int)0xC0000000, { 0, 0, 0 }, { 0, 0, 0 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Channels(SpectrumColourCoarse(c.mask)), Channels(c.coarse));
		EXPECT_EQ(Channels(SpectrumColourFine(c.mask)), Channels(c.fine));
	}
}

//-----------------------------------------------------------------------------
// Drawing rules
//-----------------------------------------------------------------------------

TEST_F(EnergyRules, GlowsOfTheThreeParticles)
{
	struct Case
	{
		const char* name;
		int element;
		int ctype;
		std::vector<int> want; // mode, alpha, colour, fire alpha, fire colour, result
	};
	const int start = (int)(PMODE_FLAT | PMODE_BLEND);
	const Case cases[] = {
		// the neutron's look is fixed, so it may be remembered per element
		{ "neutron", PT_NEUT, 0, { start | (int)FIRE_ADD, 255, 1, 2, 3, 120, 10, 80, 120, 1 } },
		{ "white photon", PT_PHOT, 0x3FFFFFFF,
		  { (int)(PMODE_BLEND | PMODE_ADD | FIRE_ADD), 255, 192, 192, 192, 100, 192, 192, 192, 0 } },
		{ "blue photon", PT_PHOT, 0x1F,
		  { (int)(PMODE_BLEND | PMODE_ADD | FIRE_ADD), 255, 0, 0, 520, 100, 0, 0, 520, 0 } },
		{ "electron", PT_ELEC, 0, { start | (int)FIRE_ADD, 255, 1, 2, 3, 70, 1, 2, 3, 0 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Particle p = {};
		p.type = c.element;
		p.x = p.y = 100.0f;
		p.ctype = c.ctype;
		EXPECT_EQ(Draw(sim->elements[c.element].Graphics, p, start, 1, 2, 3), c.want);
	}
}

//-----------------------------------------------------------------------------
// Photons
//-----------------------------------------------------------------------------

// Through the pass: an empty spectrum is gone after the first frame, a non-empty one stays.
TEST_F(EnergyRules, PhotonWithoutLightVanishes)
{
	const struct
	{
		const char* name;
		int ctype;
		bool stays;
	} cases[] = {
		{ "empty", 0, false },
		{ "only bits above the spectrum", (int)0xC0000000, false },
		{ "one bit", 1 << 29, true },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int i = Put(PT_PHOT, 100, 100);
		sim->parts[i].ctype = c.ctype;
		Step();
		EXPECT_EQ(sim->parts[i].type == PT_PHOT, c.stays);
		if (c.stays)
		{
			EXPECT_EQ(sim->parts[i].pavg[0], 100.0f); // where it was when its rule ran
			EXPECT_EQ(sim->parts[i].pavg[1], 100.0f);
		}
	}
}

// Quartz under the photon scatters it at speed 3; white light splits into a band of five bits,
// a coloured photon keeps its spectrum; quartz beside it does nothing.
TEST_F(EnergyRules, QuartzScattersPhotons)
{
	const struct
	{
		const char* name;
		int dx;
		int ctype;
	} cases[] = {
		{ "white on quartz", 0, 0x3FFFFFFF },
		{ "red on quartz", 0, 0x3F000000 },
		{ "white beside quartz", 1, 0x3FFFFFFF },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::set<int> bands;
		for (int trial = 0; trial < 40; trial++)
		{
			Reset();
			SeedRand(trial + 1);
			Put(PT_QRTZ, 100 + c.dx, 100);
			const int i = Put(PT_PHOT, 100, 100);
			Particle& p = sim->parts[i];
			p.ctype = c.ctype;
			p.life = 300;
			EXPECT_EQ(RunRule(i), 0);
			if (c.dx)
			{
				EXPECT_EQ(p.vx, 0.0f);
				EXPECT_EQ(p.vy, 0.0f);
				EXPECT_EQ(p.ctype, c.ctype);
				EXPECT_EQ(p.life, 300);
				break;
			}
			EXPECT_NEAR(std::hypot(p.vx, p.vy), 3.0f, 1e-4f);
			EXPECT_EQ(p.life, 301);
			if (c.ctype != 0x3FFFFFFF)
			{
				EXPECT_EQ(p.ctype, c.ctype);
				continue;
			}
			int shift = 0;
			while (shift < 26 && p.ctype != 0x1F << shift)
				shift++;
			EXPECT_LT(shift, 26) << std::hex << p.ctype;
			bands.insert(shift);
		}
		if (!c.dx && c.ctype == 0x3FFFFFFF)
		{
			EXPECT_GT(bands.size(), 10u); // the band is drawn at random
		}
	}
}

// An isotope in reach decays now and then into a second photon at speed 1 to 2; the first
// photon slows to 0.9 and the cell loses 15 of pressure.
TEST_F(EnergyRules, IsotopeDecaysIntoAPhoton)
{
	for (int element : { PT_ISOZ, PT_ISZS })
	{
		SCOPED_TRACE(sim->elements[element].Name);
		Reset();
		const int iso = Put(element, 101, 99);
		const int i = Put(PT_PHOT, 100, 100);
		sim->parts[i].vx = 2.0f;
		const int runs = RunUntilChanged(i, iso, 5000);
		ASSERT_LT(runs, 5000);
		EXPECT_EQ(sim->parts[iso].type, PT_PHOT);
		EXPECT_EQ(sim->photons[99][101], iso << 8 | PT_PHOT);
		EXPECT_EQ(sim->pmap[99][101], 0);
		const float speed = std::hypot(sim->parts[iso].vx, sim->parts[iso].vy);
		EXPECT_GE(speed, 128 * 0.007874016f - 1e-4f);
		EXPECT_LE(speed, 255 * 0.007874016f + 1e-4f);
		EXPECT_FLOAT_EQ(sim->parts[i].vx, 1.8f);
		EXPECT_FLOAT_EQ(Pressure(100, 100), -15.0f);
	}
}

// A hot photon runs the burning rule now and then: it lights wood but never insulation, and a
// photon at 506 K lights nothing.
TEST_F(EnergyRules, HotPhotonIgnites)
{
	const struct
	{
		const char* name;
		int fuel;
		float temp;
		bool burns;
	} cases[] = {
		{ "wood", PT_WOOD, 1195.15f, true },
		{ "insulation", PT_INSL, 1195.15f, false },
		{ "wood, cool photon", PT_WOOD, 506.0f, false },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int fuel = Put(c.fuel, 101, 100);
		const int i = Put(PT_PHOT, 100, 100);
		sim->parts[i].temp = c.temp;
		const int runs = RunUntilChanged(i, fuel, 6000);
		EXPECT_EQ(runs < 6000, c.burns) << runs;
		EXPECT_EQ(sim->parts[fuel].type, c.burns ? PT_FIRE : c.fuel);
	}
}

//-----------------------------------------------------------------------------
// Neutrons
//-----------------------------------------------------------------------------

// What a neutron turns matter into. "Changed" keeps the particle's own fields (its raised
// temperature here); "replaced" makes a fresh particle with the new element's record values.
TEST_F(EnergyRules, NeutronTransmutes)
{
	struct Case
	{
		int from, to;
		bool replaced;
		int dx, dy; // own pixel included
	};
	const Case cases[] = {
		{ PT_DUST, PT_FWRK, false, 0, 0 },   { PT_WATR, PT_DSTW, false, -1, -1 },
		{ PT_OIL, PT_GAS, false, 1, 0 },     { PT_DESL, PT_GAS, false, 0, 1 },
		{ PT_GUNP, PT_DUST, false, -1, 1 },  { PT_NITR, PT_DESL, false, 1, 1 },
		{ PT_PLEX, PT_GOO, false, 0, -1 },   { PT_PLNT, PT_WOOD, true, 0, 0 },
		{ PT_COAL, PT_WOOD, true, 1, -1 },   { PT_ACID, PT_ISOZ, true, -1, 0 },
		{ PT_YEST, PT_DYST, false, 0, 0 },   { PT_DYST, PT_YEST, false, 1, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(sim->elements[c.from].Name);
		Reset();
		const int j = Put(c.from, 100 + c.dx, 100 + c.dy);
		sim->parts[j].temp = 350.0f;
		const int i = Put(PT_NEUT, 100, 100);
		const int runs = RunUntilChanged(i, j, 3000);
		ASSERT_LT(runs, 3000);
		EXPECT_EQ(sim->parts[j].type, c.to);
		EXPECT_EQ(TYP(sim->pmap[100 + c.dy][100 + c.dx]), c.to);
		EXPECT_FLOAT_EQ(sim->parts[j].temp, c.replaced ? sim->elements[c.to].Temperature : 350.0f);
		EXPECT_EQ(sim->parts[i].type, PT_NEUT);
	}
}

// Yeast changes on every run: it shows the reach of one pixel, own pixel included.
TEST_F(EnergyRules, NeutronReachesOnePixel)
{
	const int dxs[] = { -2, -1, 0, 1, 2 };
	for (int dx : dxs)
	{
		SCOPED_TRACE(dx);
		Reset();
		const int j = Put(PT_YEST, 100 + dx, 101);
		const int i = Put(PT_NEUT, 100, 100);
		RunRule(i);
		EXPECT_EQ(sim->parts[j].type, std::abs(dx) <= 1 ? PT_DYST : PT_YEST);
	}
}

// Water, ice and snow in reach slow the neutron by 0.5 % each; water that turns distilled in
// this very run still slows it, distilled water does not.
TEST_F(EnergyRules, WaterAndIceModerateNeutrons)
{
	const struct
	{
		const char* name;
		int element;
		int slowing; // pixels of it in reach
	} cases[] = {
		{ "water", PT_WATR, 9 },
		{ "ice", PT_ICEI, 9 },
		{ "snow", PT_SNOW, 9 },
		{ "distilled water", PT_DSTW, 0 },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		for (int x = 99; x <= 101; x++)
			for (int y = 99; y <= 101; y++)
				Put(c.element, x, y);
		const int i = Put(PT_NEUT, 100, 100);
		sim->parts[i].vx = 1.0f;
		sim->parts[i].vy = -2.0f;
		float vx = 1.0f, vy = -2.0f;
		for (int k = 0; k < c.slowing; k++)
		{
			vx = (float)(vx * 0.995);
			vy = (float)(vy * 0.995);
		}
		RunRule(i);
		EXPECT_EQ(sim->parts[i].vx, vx);
		EXPECT_EQ(sim->parts[i].vy, vy);
		if (c.element == PT_WATR)
		{
			// some of it turns distilled within a few runs
			for (int k = 0; k < 9; k++)
				RunRule(i);
			EXPECT_GT(Count(PT_DSTW), 0);
		}
	}
}

// Fission of plutonium: 3 in 1000 per run at pressure 0, 23 in 1000 at pressure 20.
TEST_F(EnergyRules, FissionChanceFollowsPressure)
{
	const struct
	{
		float pressure;
		int low, high; // of 20000 runs; expected 60 and 460
	} cases[] = {
		{ 0.0f, 30, 95 },
		{ 20.7f, 390, 530 }, // read truncated
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pressure);
		Reset();
		const int i = Put(PT_NEUT, 100, 100);
		int j = Put(PT_PLUT, 101, 100);
		int fissions = 0;
		for (int k = 0; k < 20000; k++)
		{
			Pressure(100, 100) = c.pressure;
			RunRule(i);
			if (sim->parts[j].type != PT_PLUT)
			{
				fissions++;
				sim->PartKill(j);
				j = Put(PT_PLUT, 101, 100);
			}
			sim->parts[i].life = 500;
		}
		EXPECT_GE(fissions, c.low);
		EXPECT_LE(fissions, c.high);
	}
}

// What fission leaves: a neutron carrying a quarter of its start velocity plus the hitting
// neutron's, or lava of plutonium, or uranium, both at 9999 K; each raises the pressure by 10.
TEST_F(EnergyRules, FissionProducts)
{
	std::set<int> seen;
	for (int trial = 0; trial < 60 && seen.size() < 3; trial++)
	{
		Reset();
		SeedRand(trial + 1);
		const int i = Put(PT_NEUT, 100, 100);
		sim->parts[i].vx = 1.0f;
		sim->parts[i].vy = 0.5f;
		const int j = Put(PT_PLUT, 100, 101);
		Pressure(100, 100) = 2000.0f; // chance above certain
		RunRule(i);
		const Particle& p = sim->parts[j];
		seen.insert(p.type);
		EXPECT_FLOAT_EQ(Pressure(100, 100), 2010.0f);
		switch (p.type)
		{
		case PT_NEUT:
		{
			EXPECT_EQ(sim->photons[101][100], j << 8 | PT_NEUT);
			EXPECT_EQ(sim->pmap[101][100], 0);
			// a start speed of 1 to 2, quartered
			const float speed = std::hypot(p.vx - 1.0f, p.vy - 0.5f);
			EXPECT_GE(speed, 0.25f - 1e-4f);
			EXPECT_LE(speed, 0.5f + 1e-4f);
			break;
		}
		case PT_LAVA:
			EXPECT_EQ(p.temp, 9999.0f);
			EXPECT_EQ(p.tmp, 100);
			EXPECT_EQ(p.ctype, PT_PLUT);
			break;
		case PT_URAN:
			EXPECT_EQ(p.temp, 9999.0f);
			break;
		default:
			ADD_FAILURE() << "fission left element " << p.type;
		}
	}
	EXPECT_EQ(seen.size(), 3u);
}

// Deuterium hit by a neutron bursts into life / 50 neutrons (1 to 340), each attempt adding 6
// to the pressure; the burst is as hot as life × 500 plus its temperature allows.
TEST_F(EnergyRules, DeuteriumBursts)
{
	const struct
	{
		int life;
		int made;
		float temp;
	} cases[] = {
		{ 100, 2, 9999.0f },
		{ 0, 1, 400.0f },
		{ 1, 1, 900.0f },
		{ 20000, 340, 9999.0f },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.life);
		Reset();
		const int d = Put(PT_DEUT, 101, 101);
		sim->parts[d].life = c.life;
		sim->parts[d].temp = 400.0f;
		const int i = Put(PT_NEUT, 100, 100);
		const int runs = RunUntilChanged(i, d, 5000);
		ASSERT_LT(runs, 5000);
		EXPECT_EQ(sim->parts[d].type, 0);
		EXPECT_EQ(Count(PT_NEUT), 1 + c.made);
		EXPECT_FLOAT_EQ(Pressure(101, 101), 6.0f * c.made);
		for (int k = 0; k <= sim->lastActiveIndex; k++)
			if (k != i && sim->parts[k].type == PT_NEUT)
			{
				EXPECT_EQ(sim->parts[k].temp, c.temp);
				EXPECT_EQ(PixelOf(sim->parts[k].x), 101);
				EXPECT_EQ(PixelOf(sim->parts[k].y), 101);
			}
	}
}

// Titanium absorbs the neutron; fireworks are primed and exotic matter recharged.
TEST_F(EnergyRules, NeutronOnTitaniumFireworksAndExotic)
{
	{
		const int t = Put(PT_TTAN, 101, 100);
		const int i = Put(PT_NEUT, 100, 100);
		int result = 0, runs = 0;
		while (!result && runs < 2000)
		{
			result = RunRule(i);
			runs++;
		}
		EXPECT_EQ(result, 1);
		EXPECT_EQ(sim->parts[i].type, 0);
		EXPECT_EQ(sim->parts[t].type, PT_TTAN);
	}
	const struct
	{
		int element;
		int Particle::*field;
		int want;
	} cases[] = {
		{ PT_FWRK, &Particle::ctype, 1 },
		{ PT_EXOT, &Particle::life, 1500 },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(sim->elements[c.element].Name);
		Reset();
		const int j = Put(c.element, 100, 99);
		sim->parts[j].*c.field = 7;
		const int i = Put(PT_NEUT, 100, 100);
		int runs = 0;
		while (sim->parts[j].*c.field == 7 && runs < 2000)
		{
			RunRule(i);
			runs++;
		}
		EXPECT_EQ(sim->parts[j].*c.field, c.want);
		EXPECT_EQ(sim->parts[j].type, c.element);
	}
}

//-----------------------------------------------------------------------------
// Electrons
//-----------------------------------------------------------------------------

// Water of every kind splits into hydrogen or oxygen; the electron survives and ends its step.
TEST_F(EnergyRules, ElectronSplitsWater)
{
	for (int water : { PT_WATR, PT_DSTW, PT_SLTW, PT_CBNW })
	{
		SCOPED_TRACE(sim->elements[water].Name);
		std::set<int> made;
		for (int trial = 0; trial < 20; trial++)
		{
			Reset();
			SeedRand(trial + 1);
			const int w = Put(water, 102, 98);
			const int i = Put(PT_ELEC, 100, 100);
			EXPECT_EQ(RunRule(i), 1);
			EXPECT_EQ(sim->parts[i].type, PT_ELEC);
			made.insert(sim->parts[w].type);
		}
		EXPECT_EQ(made, (std::set<int>{ PT_H2, PT_O2 }));
	}
	// through the pass
	Reset();
	Put(PT_WATR, 100, 100);
	const int i = Put(PT_ELEC, 100, 100);
	Step();
	EXPECT_EQ(sim->parts[i].type, PT_ELEC);
	EXPECT_EQ(Count(PT_WATR), 0);
	EXPECT_EQ(Count(PT_H2) + Count(PT_O2), 1);
}

// Glass takes the electron and throws embers into the free pixels around it (not its own).
TEST_F(EnergyRules, ElectronShattersGlassIntoEmbers)
{
	const int g = Put(PT_GLAS, 200, 150);
	const int i = Put(PT_ELEC, 198, 150);
	sim->parts[i].temp = 500.0f;
	EXPECT_EQ(RunRule(i), 1);
	EXPECT_EQ(sim->parts[i].type, 0);
	EXPECT_EQ(sim->parts[g].type, PT_GLAS);
	EXPECT_EQ(Count(PT_EMBR), 8);
	for (int k = 0; k <= sim->lastActiveIndex; k++)
	{
		const Particle& e = sim->parts[k];
		if (e.type != PT_EMBR)
			continue;
		EXPECT_LE(std::abs(PixelOf(e.x) - 200), 1);
		EXPECT_LE(std::abs(PixelOf(e.y) - 150), 1);
		EXPECT_EQ(e.life, 50);
		EXPECT_EQ(e.tmp, 0);
		EXPECT_FLOAT_EQ(e.temp, 400.0f);
		EXPECT_GE(e.vx, -10.0f);
		EXPECT_LE(e.vx, 9.0f);
		EXPECT_GE(e.vy, -10.0f);
		EXPECT_LE(e.vy, 9.0f);
	}
}

// Conductors in reach (two pixels) are sparked and take the electron; noble gas only while
// the electron is below 2273.15 K; an insulator is left alone.
TEST_F(EnergyRules, ElectronSparksConductors)
{
	const struct
	{
		const char* name;
		int element;
		int dx;
		float temp;
		bool sparks;
	} cases[] = {
		{ "metal", PT_METL, 2, 500.0f, true },
		{ "metal out of reach", PT_METL, 3, 500.0f, false },
		{ "noble gas, cool", PT_NBLE, 1, 2273.0f, true },
		{ "noble gas, hot", PT_NBLE, 1, 2273.15f, false },
		{ "stone", PT_STNE, 1, 500.0f, false },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int j = Put(c.element, 100 + c.dx, 100);
		const int i = Put(PT_ELEC, 100, 100);
		sim->parts[i].temp = c.temp;
		EXPECT_EQ(RunRule(i), c.sparks ? 1 : 0);
		EXPECT_EQ(sim->parts[i].type, c.sparks ? 0 : PT_ELEC);
		EXPECT_EQ(sim->parts[j].type, c.sparks ? PT_SPRK : c.element);
		if (c.sparks)
		{
			EXPECT_EQ(sim->parts[j].ctype, c.element);
		}
	}
}

// The scan goes column by column and stops at the first thing that ends the step: water in
// the first column is split and the metal in the last one is not sparked.
TEST_F(EnergyRules, ElectronStopsAtTheFirstReaction)
{
	const int w = Put(PT_WATR, 98, 102);
	const int m = Put(PT_METL, 102, 98);
	const int i = Put(PT_ELEC, 100, 100);
	EXPECT_EQ(RunRule(i), 1);
	EXPECT_NE(sim->parts[w].type, PT_WATR);
	EXPECT_EQ(sim->parts[m].type, PT_METL);
	EXPECT_EQ(sim->parts[i].type, PT_ELEC);
}

// The energy map is looked at where the particle map is empty: a neutron becomes hydrogen.
// Glow under the electron turns it into a photon, beside it not; deuterium gains a life and
// freezes, taking the electron; liquid crystal and exotic matter are marked.
TEST_F(EnergyRules, ElectronOnNeutronsGlowDeuteriumAndCrystal)
{
	{
		const int n = Put(PT_NEUT, 101, 102);
		sim->parts[n].life = 400;
		sim->parts[n].ctype = 9;
		const int i = Put(PT_ELEC, 100, 100);
		EXPECT_EQ(RunRule(i), 0);
		EXPECT_EQ(sim->parts[n].type, PT_H2);
		EXPECT_EQ(sim->parts[n].life, 0);
		EXPECT_EQ(sim->parts[n].ctype, 0);
		EXPECT_EQ(sim->pmap[102][101], n << 8 | PT_H2);
		EXPECT_EQ(sim->photons[102][101], 0);
		EXPECT_EQ(sim->parts[i].type, PT_ELEC);
	}
	for (int dx : { 0, 1 })
	{
		SCOPED_TRACE(dx);
		Reset();
		Put(PT_GLOW, 100 + dx, 100);
		const int i = Put(PT_ELEC, 100, 100);
		EXPECT_EQ(RunRule(i), 0);
		EXPECT_EQ(sim->parts[i].type, dx ? PT_ELEC : PT_PHOT);
	}
	for (int life : { 5999, 6000 })
	{
		SCOPED_TRACE(life);
		Reset();
		const int d = Put(PT_DEUT, 99, 101);
		sim->parts[d].life = life;
		const int i = Put(PT_ELEC, 100, 100);
		EXPECT_EQ(RunRule(i), 1);
		EXPECT_EQ(sim->parts[i].type, 0);
		EXPECT_EQ(sim->parts[d].life, 6000);
		EXPECT_EQ(sim->parts[d].temp, 0.0f);
	}
	Reset();
	const int l = Put(PT_LCRY, 98, 100);
	const int x = Put(PT_EXOT, 102, 100);
	sim->parts[x].tmp2 = 3;
	const int i = Put(PT_ELEC, 100, 100);
	EXPECT_EQ(RunRule(i), 0);
	EXPECT_GE(sim->parts[l].tmp2, 5);
	EXPECT_LE(sim->parts[l].tmp2, 9);
	EXPECT_EQ(sim->parts[x].tmp2, 8);
	EXPECT_EQ(sim->parts[x].life, 1000);
	EXPECT_EQ(sim->parts[i].pavg[0], 100.0f);
	EXPECT_EQ(sim->parts[i].pavg[1], 100.0f);
}
