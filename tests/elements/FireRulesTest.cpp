// Fire and burning: the shared burning rule (ignition, the end of a flame, thermite, coal and the
// heat-off melting and quenching), embers, ignition cords, and the drawing rules of the flames.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "WorldTest.h"

namespace
{
	// Calls the element rules directly on a few hand-placed particles, so a case meets just the
	// neighbours, pressure and walls it sets up. Burner puts the acting particle at (BX, BY), Burn
	// runs the burning rule on it once, and the tests then read the particle slots and the air.
	// Where the outcome is a matter of chance, the call is repeated in a loop that puts the
	// changed state back before each trial or stops at the first change. Drawing rules go through
	// Draw instead, and Step is used where a whole frame matters.
	constexpr int BX = 100, BY = 100; // the burner; its right neighbour shares its air cell

	class FireRules : public WorldTest
	{
	protected:
		// A burner of element t at (BX, BY): made as fire and changed, so sparks and photons
		// need no conductor or emitter.
		int Burner(int t)
		{
			const int i = sim->PartCreate(SLOT_FORCED, BX, BY, PT_FIRE);
			EXPECT_GE(i, 0);
			// A fixed life in place of fire's random 120 to 169; it also keeps the burner clear of
			// the end-of-flame rule, which acts at life 1 and below.
			sim->parts[i].life = 100;
			if (t != PT_FIRE)
				sim->PartChangeType(i, BX, BY, t);
			return i;
		}

		// Element_FIRE::update runs whatever type i has, as the one rule also serves plasma, lava,
		// sparks and photons. The count of empty neighbours is handed in, not taken from the map,
		// so 0 makes the burner count as surrounded even with free pixels around it.
		int Burn(int i, int emptyNeighbours = 1)
		{
			return Element_FIRE::update(sim.get(), i, BX, BY, emptyNeighbours, 0, sim->parts, sim->pmap);
		}

		// Returns a reference, so a test can both set the pressure and read back what the rule
		// added.
		float& Pressure() { return sim->pv[BY / CELL][BX / CELL]; }
	};

	// A gradient whose colour k is (k, k / 2, 255 - k), so the entry a rule picked shows.
	std::vector<unsigned char> MarkedGradient()
	{
		std::vector<unsigned char> g;
		// Halving rounds down: entry 199 becomes (199, 99, 56).
		for (int k = 0; k < FLAME_GRADIENT_SIZE; k++)
			g.insert(g.end(), { (unsigned char)k, (unsigned char)(k / 2), (unsigned char)(255 - k) });
		return g;
	}

	struct Look
	{
		// Draw fills these by position, so their order must match its initialiser.
		int mode, cola, colr, colg, colb, firea, firer, fireg, fireb, result;
	};

	// A drawing rule's answer for a particle, from the renderer's starting values.
	Look Draw(GraphicsFunc rule, DrawingContext& ctx, const Particle& part, int colour)
	{
		// The rule takes a pointer it could write through, so it gets a copy and the caller's
		// particle stays as it was.
		Particle p = part;
		Look l{ PMODE_FLAT, 255, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 0, 0, 0, 0, 0 };
		l.result = rule(&ctx, &p, 10, 10, &l.mode, &l.cola, &l.colr, &l.colg, &l.colb, &l.firea, &l.firer, &l.fireg, &l.fireb);
		return l;
	}
}

// The chance per frame is (Flammable - trunc(p x -10)) / 1000, gated by empty neighbours (or an
// explosive target), by walls, and by what sparks and photons may not light.
TEST_F(FireRules, IgnitionChanceFollowsFlammabilityPressureAndShielding)
{
	struct Case
	{
		const char* what;
		int burner, target;
		float pressure;
		int emptyNeighbours;
		int wall;
		// Written to the target's life before each trial; 1 is what makes the sponge count as wet.
		int soaked;
		int perMille;
	};
	// Gas has a flammability of 600. At pressure 5, trunc(5 x -10) is -50 and the chance 650; at
	// -5 it is 550; at -61 the result is -10, so gas can't light at all. Gunpowder is explosive
	// and so lights even when the burner is surrounded.
	const Case cases[] = {
		{ "gas", PT_FIRE, PT_GAS, 0.0f, 1, 0, 0, 600 },
		{ "gas, pressure 5", PT_FIRE, PT_GAS, 5.0f, 1, 0, 0, 650 },
		{ "gas, pressure -5", PT_FIRE, PT_GAS, -5.0f, 1, 0, 0, 550 },
		{ "gas, strong vacuum", PT_FIRE, PT_GAS, -61.0f, 1, 0, 0, 0 },
		{ "gas, burner surrounded", PT_FIRE, PT_GAS, 0.0f, 0, 0, 0, 0 },
		{ "gunpowder, burner surrounded", PT_FIRE, PT_GUNP, 0.0f, 0, 0, 0, 600 },
		{ "gas behind a wall", PT_FIRE, PT_GAS, 0.0f, 1, WL_WALL, 0, 0 },
		{ "gas behind a streamline", PT_FIRE, PT_GAS, 0.0f, 1, WL_STREAM, 0, 600 },
		{ "insulator by fire", PT_FIRE, PT_INSL, 0.0f, 1, 0, 0, 7 },
		{ "insulator by a spark", PT_SPRK, PT_INSL, 0.0f, 1, 0, 0, 0 },
		{ "insulator by a photon", PT_PHOT, PT_INSL, 0.0f, 1, 0, 0, 0 },
		{ "rubidium by a spark", PT_SPRK, PT_RBDM, 0.0f, 1, 0, 0, 0 },
		{ "gas by a spark", PT_SPRK, PT_GAS, 0.0f, 1, 0, 0, 600 },
		{ "wood by lava", PT_LAVA, PT_WOOD, 0.0f, 1, 0, 0, 20 },
		{ "dry sponge", PT_FIRE, PT_SPNG, 0.0f, 1, 0, 0, 20 },
		{ "soaked sponge", PT_FIRE, PT_SPNG, 0.0f, 1, 0, 1, 0 },
		{ "metal", PT_FIRE, PT_METL, 0.0f, 1, 0, 0, 0 },
	};
	const int trials = 10000;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		const int i = Burner(c.burner);
		const int n = sim->PartCreate(SLOT_FORCED, BX + 1, BY, c.target);
		ASSERT_GE(n, 0);
		// The burner's pixel lies in this same cell, so the wall covers both particles.
		sim->wallMap[BY / CELL][(BX + 1) / CELL] = (unsigned char)c.wall;
		const float flammable = (float)sim->elements[c.target].Flammable;
		int lit = 0;
		for (int k = 0; k < trials; k++)
		{
			// Set anew for each trial: a lit explosive leaves 0.25 behind, and trunc(0.25 x -10) =
			// -2 would raise the next trial's chance by 2 in 1000.
			Pressure() = c.pressure;
			sim->parts[n].life = c.soaked;
			EXPECT_EQ(Burn(i, c.emptyNeighbours), 0);
			if (sim->parts[n].type != PT_FIRE)
				continue;
			if (lit++ == 0)
			{
				// The halving is done in integers: gas gives 600 / 2 + 695.15 = 995.15, the
				// insulator 7 / 2 = 3 and so 698.15.
				EXPECT_FLOAT_EQ(sim->parts[n].temp, (float)((int)flammable / 2) + 695.15f);
				EXPECT_GE(sim->parts[n].life, 180);
				EXPECT_LE(sim->parts[n].life, 259);
				EXPECT_EQ(sim->parts[n].ctype, 0);
				EXPECT_EQ(sim->parts[n].tmp, 0);
				// An explosive target pushes the air of the burner's cell.
				EXPECT_FLOAT_EQ(Pressure(), c.pressure + (sim->elements[c.target].Explosive ? 0.25f : 0.0f));
			}
			// Turns the fire back into the target, or the following trials would have nothing left
			// to light.
			sim->PartChangeType(n, BX + 1, BY, c.target);
		}
		const double expected = trials * c.perMille / 1000.0;
		// Five standard deviations of a binomial count, plus 1 so that the band keeps some width
		// at chance 0. For gas at 600 in 1000, 6000 are expected, give or take 5 x sqrt(6000 x
		// 0.4) + 1, about 246.
		const double spread = 5.0 * std::sqrt(expected * (1.0 - c.perMille / 1000.0)) + 1.0;
		EXPECT_NEAR(lit, expected, spread);
		sim->wallMap[BY / CELL][(BX + 1) / CELL] = 0;
	}
}

// A flame at the end of its life becomes smoke when cool, distilled water when marked, noble
// gas when it was noble gas, and else is left for its countdown to remove.
TEST_F(FireRules, FlamesEndAsSmokeWaterOrNothing)
{
	struct Case
	{
		const char* what;
		int burner, life, tmp, ctype;
		float temp;
		int becomes, lifeLow, lifeHigh, ctypeAfter;
	};
	// The rows differ in one condition at a time. Smoke needs fire at life 1 or less and below 625
	// K, so plain plasma at 500 K stays. A tmp of 1 is not enough of a mark for water, while 3 is.
	// The noble gas row carries that mark too, which shows that ctype is looked at first.
	const Case cases[] = {
		{ "cool fire", PT_FIRE, 1, 0, 0, 600.0f, PT_SMKE, 250, 269, 0 },
		{ "hot fire", PT_FIRE, 1, 0, 0, 700.0f, PT_FIRE, 1, 1, 0 },
		{ "cool fire with life left", PT_FIRE, 2, 0, 0, 600.0f, PT_FIRE, 2, 2, 0 },
		{ "marked fire", PT_FIRE, 0, 7, 0, 700.0f, PT_DSTW, 0, 0, PT_FIRE },
		{ "half-marked fire", PT_FIRE, 1, 1, 0, 700.0f, PT_FIRE, 1, 1, 0 },
		{ "plasma of noble gas", PT_PLSM, 1, 3, PT_NBLE, 9000.0f, PT_NBLE, 0, 0, PT_NBLE },
		{ "marked plasma", PT_PLSM, 1, 3, 0, 9000.0f, PT_DSTW, 0, 0, PT_FIRE },
		{ "plain plasma", PT_PLSM, 1, 0, 0, 500.0f, PT_PLSM, 1, 1, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		const int i = Burner(c.burner);
		// The rule changes the type in place, so this reference still names the same particle
		// after the call.
		Particle& p = sim->parts[i];
		p.life = c.life;
		p.tmp = c.tmp;
		p.ctype = c.ctype;
		p.temp = c.temp;
		EXPECT_EQ(Burn(i), 0);
		EXPECT_EQ(p.type, c.becomes);
		EXPECT_GE(p.life, c.lifeLow);
		EXPECT_LE(p.life, c.lifeHigh);
		EXPECT_EQ(p.ctype, c.ctypeAfter);
	}

	// Through the pass: the hot one vanishes at 0, the cool one smokes.
	for (float temp : { 700.0f, 600.0f })
	{
		Reset();
		const int i = Burner(PT_FIRE);
		// Two frames take the life from 2 to 0 by way of 1, where the cool flame turns to smoke
		// before the countdown can remove it.
		sim->parts[i].life = 2;
		sim->parts[i].temp = temp;
		Step(2);
		EXPECT_EQ(Count(PT_FIRE), 0);
		EXPECT_EQ(Count(PT_SMKE), temp < 625.0f ? 1 : 0);
	}
}

// Thermite melts into lava at 3500 K by anything burning but sparks; the flame that ends this
// frame still melts it, as the rule keeps the element it started with.
TEST_F(FireRules, ThermiteBecomesHotLava)
{
	for (int burner : { PT_FIRE, PT_PLSM, PT_LAVA, PT_SPRK })
	{
		SCOPED_TRACE(burner);
		int metalLava = 0, thermiteLava = 0;
		Reset();
		const int i = Burner(burner);
		// Two pixels off on both axes, so the test also covers the rule's reach beyond touching
		// neighbours.
		const int n = sim->PartCreate(SLOT_FORCED, BX + 2, BY - 2, PT_THRM);
		float& thermitePressure = sim->pv[(BY - 2) / CELL][(BX + 2) / CELL];
		for (int k = 0; k < 1500; k++)
		{
			// Everything the last trial changed is put back: the flame may be smoke by now and the
			// thermite lava. Leftover values of 400 and 20, or a leftover pressure of 50, would
			// otherwise hide a rule that failed to set them.
			sim->PartChangeType(i, BX, BY, burner);
			sim->parts[i].life = 1;
			sim->parts[i].temp = 600.0f;
			sim->PartChangeType(n, BX + 2, BY - 2, PT_THRM);
			sim->parts[n].ctype = sim->parts[n].life = sim->parts[n].tmp = 0;
			thermitePressure = 0.0f;
			Burn(i);
			const Particle& p = sim->parts[n];
			if (burner == PT_SPRK)
			{
				// For a spark the first call settles the case and the loop ends, so both counters
				// stay 0 and the totals below are skipped.
				ASSERT_EQ(p.type, PT_THRM);
				break;
			}
			if (burner == PT_FIRE)
			{
				EXPECT_EQ(sim->parts[i].type, PT_SMKE);
			}
			ASSERT_EQ(p.type, PT_LAVA);
			EXPECT_FLOAT_EQ(p.temp, 3500.0f);
			if (p.ctype == PT_BMTL)
			{
				metalLava++;
				EXPECT_FLOAT_EQ(thermitePressure, 50.0f);
			}
			else
			{
				thermiteLava++;
				EXPECT_EQ(p.ctype, PT_THRM);
				EXPECT_EQ(p.life, 400);
				EXPECT_EQ(p.tmp, 20);
			}
		}
		if (burner != PT_SPRK)
		{
			// Each of the 1500 trials ends in one of the two kinds of lava, so about 3 metal and
			// 1497 thermite are expected.
			EXPECT_GT(metalLava, 0); // 1 in 500
			EXPECT_GT(thermiteLava, 1400);
		}
	}
}

// Flames start coal burning down; iron lava takes carbon from coal and becomes metal lava.
TEST_F(FireRules, CoalStartsBurningAndIronLavaEatsIt)
{
	struct Case
	{
		const char* what;
		int burner, lavaOf, coal, coalLife;
		bool changes;
	};
	// Coal starts with life 110, which counts as not yet burning; a flame sets it to 99. At 100 it
	// is already burning down and flames leave it alone, while iron lava takes it at 50 just as
	// well.
	const Case cases[] = {
		{ "fire, fresh coal", PT_FIRE, 0, PT_COAL, 110, true },
		{ "plasma, fresh broken coal", PT_PLSM, 0, PT_BCOL, 110, true },
		{ "fire, coal already burning", PT_FIRE, 0, PT_COAL, 100, false },
		{ "iron lava", PT_LAVA, PT_IRON, PT_COAL, 50, true },
		{ "stone lava", PT_LAVA, PT_STNE, PT_COAL, 110, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		const int i = Burner(c.burner);
		sim->parts[i].ctype = c.lavaOf;
		const int n = sim->PartCreate(SLOT_FORCED, BX - 1, BY + 1, c.coal);
		int k = 0;
		for (; k < 10000; k++)
		{
			sim->parts[n].life = c.coalLife;
			// Passing 0 empty neighbours shuts out ordinary ignition, leaving only the coal rules
			// to act.
			Burn(i, 0);
			if (sim->parts[n].type != c.coal || sim->parts[n].life != c.coalLife)
				break;
		}
		// An early break means something changed; the rows that expect no change must run through
		// all 10000 calls.
		EXPECT_EQ(k < 10000, c.changes);
		if (!c.changes)
			continue;
		if (c.burner == PT_LAVA)
		{
			EXPECT_EQ(sim->parts[n].type, PT_NONE);
			EXPECT_EQ(sim->parts[i].ctype, PT_METL);
		}
		else
			EXPECT_EQ(sim->parts[n].life, 99);
	}
}

// With heat off, the burning rule melts what is meltable (flames spare metals), quenches
// flames in water and ice, and turns lava to stone.
TEST_F(FireRules, HeatOffMeltingAndQuenching)
{
	struct Case
	{
		const char* what;
		int burner, burnerLife, target;
		int burnerAfter, targetAfter, targetCtype;
	};
	// Sand melts to lava of glass and brass to lava of PT_BMTL, while metal keeps its own element
	// in ctype. Water puts out fire and hardens lava, but plasma outlasts the water it removes.
	// Lava with no life left sets to stone beside stone.
	const Case cases[] = {
		{ "fire on water", PT_FIRE, 100, PT_WATR, PT_NONE, PT_NONE, 0 },
		{ "lava on distilled water", PT_LAVA, 100, PT_DSTW, PT_STNE, PT_NONE, 0 },
		{ "plasma on salt water", PT_PLSM, 100, PT_SLTW, PT_PLSM, PT_NONE, 0 },
		{ "fire on ice", PT_FIRE, 100, PT_ICEI, PT_NONE, PT_WATR, 0 },
		{ "lava on snow", PT_LAVA, 100, PT_SNOW, PT_STNE, PT_WATR, 0 },
		{ "fire on sand", PT_FIRE, 100, PT_SAND, PT_FIRE, PT_LAVA, PT_GLAS },
		{ "lava on brass", PT_LAVA, 100, PT_BRMT, PT_LAVA, PT_LAVA, PT_BMTL },
		{ "lava on metal", PT_LAVA, 100, PT_METL, PT_LAVA, PT_LAVA, PT_METL },
		{ "spent lava on stone", PT_LAVA, 0, PT_STNE, PT_STNE, PT_STNE, 0 },
		{ "fire on metal", PT_FIRE, 100, PT_METL, PT_FIRE, PT_METL, 0 },
		{ "spark on water", PT_SPRK, 100, PT_WATR, PT_SPRK, PT_WATR, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		sim->legacyHeat = 1;
		const int i = Burner(c.burner);
		sim->parts[i].life = c.burnerLife;
		// Given to each burner so that hardening shows what it does with ctype: water and spent
		// life clear it to 0, snow leaves it.
		sim->parts[i].ctype = PT_STNE;
		const int n = sim->PartCreate(SLOT_FORCED, BX, BY + 2, c.target);
		for (int k = 0; k < 20000; k++)
		{
			Burn(i, 0);
			// One call can change both particles, so the loop stops at the first change to either
			// and both are checked afterwards. Rows without a change use up all 20000 calls.
			if (sim->parts[i].type != c.burner || sim->parts[n].type != c.target)
				break;
		}
		EXPECT_EQ(sim->parts[i].type, c.burnerAfter);
		EXPECT_EQ(sim->parts[n].type, c.targetAfter);
		if (c.targetAfter == PT_LAVA)
		{
			EXPECT_EQ(sim->parts[n].ctype, c.targetCtype);
			EXPECT_GE(sim->parts[n].life, 240);
			EXPECT_LE(sim->parts[n].life, 359);
		}
		if (c.burnerAfter == PT_STNE)
		{
			EXPECT_EQ(sim->parts[i].ctype, c.target == PT_SNOW ? PT_STNE : 0);
		}
		Step(); // ice turned to water in place gets its map entry back
	}
}

// A single call decides the outcome: an ember that settles is removed and the call returns 1,
// otherwise it stays and the call returns 0.
TEST_F(FireRules, EmbersSettleIntoMatterThatTakesNoSparks)
{
	struct Case
	{
		int neighbour;
		bool settles;
	};
	const Case cases[] = {
		{ PT_SAND, true }, { PT_WATR, true }, { PT_METL, true }, { PT_GAS, false },
		{ PT_EMBR, false }, { PT_IGNT, false }, { PT_FIRE, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.neighbour);
		Reset();
		const int i = sim->PartCreate(SLOT_FORCED, BX, BY, PT_EMBR);
		sim->PartCreate(SLOT_FORCED, BX + 1, BY - 1, c.neighbour);
		EXPECT_EQ(Element_EMBR::update(sim.get(), i, BX, BY, 7, 1, sim->parts, sim->pmap), c.settles ? 1 : 0);
		EXPECT_EQ(sim->parts[i].type, c.settles ? PT_NONE : PT_EMBR);
	}
}

TEST_F(FireRules, CordCatchesFromFlamesSparksAndBurningCord)
{
	struct Case
	{
		int neighbour, neighbourLife;
		int lit;
	};
	// A cord piece hands the flame on at life 1 but not at 2, so a piece starting at 3 burns down
	// before its neighbour catches. Lava does not light cord.
	const Case cases[] = {
		{ PT_FIRE, 50, 1 }, { PT_PLSM, 50, 1 }, { PT_SPRK, 4, 1 }, { PT_LIGH, 4, 1 },
		{ PT_IGNT, 1, 1 }, { PT_IGNT, 2, 0 }, { PT_WOOD, 0, 0 }, { PT_LAVA, 100, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.neighbour);
		Reset();
		const int i = sim->PartCreate(SLOT_FORCED, BX, BY, PT_IGNT);
		// Made as wood and changed, as a spark needs a conductor to be created.
		const int n = sim->PartCreate(SLOT_FORCED, BX - 1, BY + 1, PT_WOOD);
		ASSERT_GE(n, 0);
		sim->PartChangeType(n, BX - 1, BY + 1, c.neighbour);
		sim->parts[n].life = c.neighbourLife;
		EXPECT_EQ(Element_IGNT::update(sim.get(), i, BX, BY, 7, 1, sim->parts, sim->pmap), 0);
		// For a cord, tmp is the lit flag.
		EXPECT_EQ(sim->parts[i].tmp, c.lit);
		EXPECT_EQ(sim->parts[i].life, 3); // catching costs nothing
	}
}

// A lit cord throws one fire or ember a frame into its 3 x 3 square until its life is spent,
// then its countdown removes it.
TEST_F(FireRules, LitCordThrowsFireAndEmbers)
{
	const int i = sim->PartCreate(SLOT_FORCED, BX, BY, PT_IGNT);
	sim->parts[i].tmp = 1;
	sim->parts[i].temp = 500.0f;
	for (int k = 3; k > 0; k--)
	{
		// Read before the call, giving 3, 2, 1: the rule itself spends one life each time, without
		// help from the frame's countdown.
		EXPECT_EQ(sim->parts[i].life, k);
		Element_IGNT::update(sim.get(), i, BX, BY, 8, 0, sim->parts, sim->pmap);
	}
	EXPECT_EQ(sim->parts[i].life, 0);
	const int fires = Count(PT_FIRE), embers = Count(PT_EMBR);
	// Three calls can throw three particles at most, and fewer are accepted.
	EXPECT_GE(fires + embers, 1);
	EXPECT_LE(fires + embers, 3);
	for (int j = 0; j <= sim->lastActiveIndex; j++)
	{
		const Particle& p = sim->parts[j];
		if (p.type != PT_EMBR && p.type != PT_FIRE)
			continue;
		// No frame has run since the throw, so each particle is still where it was made, at most
		// one pixel from the cord.
		EXPECT_LE(std::abs(p.x - BX), 1.0f);
		EXPECT_LE(std::abs(p.y - BY), 1.0f);
		if (p.type != PT_EMBR)
			continue;
		EXPECT_EQ(p.life, 30);
		EXPECT_EQ(p.tmp, 0);
		// The cord's temperature less 273.15 plus 400, here 626.85.
		EXPECT_FLOAT_EQ(p.temp, 500.0f - 273.15f + 400.0f);
		EXPECT_GE(p.vx, -10.0f);
		EXPECT_LE(p.vx, 9.0f);
		EXPECT_GE(p.vy, -10.0f);
		EXPECT_LE(p.vy, 9.0f);
	}
	Element_IGNT::update(sim.get(), i, BX, BY, 8, 0, sim->parts, sim->pmap); // spent: nothing more
	EXPECT_EQ(Count(PT_FIRE) + Count(PT_EMBR), fires + embers);
	Step();
	EXPECT_EQ(Count(PT_IGNT), 0);
}

TEST_F(FireRules, FlameColoursComeFromTheirGradients)
{
	DrawingContext ctx{ sim.get(), {} };
	ctx.flameGradient = MarkedGradient();
	ctx.plasmaGradient = MarkedGradient();
	struct Case
	{
		GraphicsFunc rule;
		int life;
		int entry;
		int mode;
		bool coldTable;
	};
	const int plasmaMode = FIRE_ADD | PMODE_ADD | PMODE_GLOW;
	// Fire and plasma use life as the entry, held to 0..199, so 500 gives 199 and -20 gives 0. The
	// cold flame halves life first: 5 gives 2, and 1000 gives 500, held to 199.
	const Case cases[] = {
		{ &Element_FIRE::graphics, 0, 0, FIRE_ADD, false },
		{ &Element_FIRE::graphics, 100, 100, FIRE_ADD, false },
		{ &Element_FIRE::graphics, 500, 199, FIRE_ADD, false },
		{ &Element_FIRE::graphics, -20, 0, FIRE_ADD, false },
		{ &Element_PLSM::graphics, 37, 37, plasmaMode, false },
		{ &Element_PLSM::graphics, 250, 199, plasmaMode, false },
		{ &Element_CFLM::graphics, 200, 100, FIRE_ADD, true },
		{ &Element_CFLM::graphics, 5, 2, FIRE_ADD, true },
		{ &Element_CFLM::graphics, 1000, 199, FIRE_ADD, true },
	};
	// Entries 0, 2, 100 and 199 of the cold-flame table.
	auto cold = [](int entry) { return entry == 0 ? 0x000000 : entry == 2 ? 0x010102 : entry == 100 ? 0x40598A : 0x5EC1C4; };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.life);
		Particle p{};
		p.life = c.life;
		const Look l = Draw(c.rule, ctx, p, 0x123456);
		// The marked colour packed as 0xRRGGBB: entry 37 is (37, 18, 218), or 0x2512DA. The cold
		// flame reads its own table, not the gradients in ctx.
		const int want = c.coldTable ? cold(c.entry) : (c.entry << 16) | ((c.entry / 2) << 8) | (255 - c.entry);
		EXPECT_EQ((l.colr << 16) | (l.colg << 8) | l.colb, want);
		EXPECT_EQ((l.firer << 16) | (l.fireg << 8) | l.fireb, want);
		EXPECT_EQ(l.firea, 255);
		EXPECT_EQ(l.mode, c.mode);
		// 0 fits a look that varies with the particle's life, as opposed to one shared by the
		// whole element.
		EXPECT_EQ(l.result, 0);
	}
}

TEST_F(FireRules, LavaAndEmberLooks)
{
	DrawingContext ctx{ sim.get(), {} };
	Particle p{};
	// Green rises by life and blue by half of it: at 20 they are 0x50 + 20 = 0x64 and 0x10 + 10 =
	// 0x1A. The channels stop at 0xFF, 0xC0 and 0x80, and the largest int must reach those caps
	// without overflowing.
	const int lavaCases[][2] = { { 0, 0xE05010 }, { 20, 0xFF641A }, { 200, 0xFFC074 }, { 0x7FFFFFFF, 0xFFC080 } };
	for (const auto& [life, colour] : lavaCases)
	{
		SCOPED_TRACE(life);
		p.life = life;
		const Look l = Draw(&Element_LAVA::graphics, ctx, p, 0x123456);
		EXPECT_EQ((l.colr << 16) | (l.colg << 8) | l.colb, colour);
		EXPECT_EQ(l.firea, 40);
		EXPECT_EQ(l.fireb, l.colb);
		EXPECT_EQ(l.mode, PMODE_FLAT | FIRE_ADD | PMODE_BLUR);
		EXPECT_EQ(l.result, 0);
	}

	struct Case
	{
		const char* what;
		int ctype, tmp, life;
		// The top byte is the decoration's opacity. With 0x80 over white, red is (128 x 255 + 127
		// x 255) >> 8 = 0xFE, and green and blue are 127 x 255 >> 8 = 0x7E.
		unsigned int dcolour;
		int decorations;
		int colour;
		// With tmp 0 the alpha is life x 4, at most 255, so life 10 gives 40. The glow uses (life
		// + 15) x 4 and (life - 15) x 4, so life 30 gives 180 and 60. Life counts as 1000 at most
		// there, hence 4060 and 3940 for the largest int.
		int mode, cola, firea;
	};
	// The ember's tmp picks the style: 0 a spark, 1 a glow, 2 a flat pixel.
	const int spark = PMODE_SPARK | PMODE_ADD, glow = FIRE_ADD | PMODE_BLEND | PMODE_GLOW, flat = FIRE_ADD | PMODE_FLAT;
	// Only the low 24 bits of ctype are a colour, and if they are 0 the ember takes its default:
	// the element's colour for a spark, white otherwise. A colour whose largest channel is below
	// 60 is scaled up to it: 0x102030 peaks at 48, so 16, 32, 48 times 60 / 48 become 20, 40, 60,
	// or 0x14283C.
	const Case cases[] = {
		{ "plain", 0, 0, 100, 0, 1, 0xFFF288, spark, 255, 0 },
		{ "plain, fading", 0, 0, 10, 0, 1, 0xFFF288, spark, 40, 0 },
		{ "white glow", 0, 1, 30, 0, 1, 0xFFFFFF, glow, 180, 60 },
		{ "flat white", 0x7F000000, 2, 30, 0, 1, 0xFFFFFF, flat, 255, 255 },
		{ "dim blue scaled up", 0x000010, 0, 100, 0, 1, 0x00003C, spark, 255, 0 },
		{ "dim colour keeps its hue", 0x102030, 0, 100, 0, 1, 0x14283C, spark, 255, 0 },
		{ "bright colour as given", 0x804020, 0, 100, 0, 1, 0x804020, spark, 255, 0 },
		{ "half red decoration", 0, 1, 30, 0x80FF0000, 1, 0xFE7E7E, glow, 180, 60 },
		{ "decorations off", 0, 1, 30, 0x80FF0000, 0, 0xFFFFFF, glow, 180, 60 },
		{ "any life a save holds", 0, 1, 0x7FFFFFFF, 0, 1, 0xFFFFFF, glow, 4060, 3940 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Starts each case from a zeroed particle, so no value from the lava loop or the previous
		// row carries over.
		p = Particle{};
		p.ctype = c.ctype;
		p.tmp = c.tmp;
		p.life = c.life;
		p.dcolour = c.dcolour;
		ctx.decorationsEnabled = c.decorations;
		const Look l = Draw(&Element_EMBR::graphics, ctx, p, 0xFFF288);
		EXPECT_EQ((l.colr << 16) | (l.colg << 8) | l.colb, c.colour);
		EXPECT_EQ((l.firer << 16) | (l.fireg << 8) | l.fireb, c.colour);
		EXPECT_EQ(l.mode, c.mode);
		EXPECT_EQ(l.cola, c.cola);
		EXPECT_EQ(l.firea, c.firea);
		EXPECT_EQ(l.result, 0);
	}
}
