// Growth and organics: plants drink and grow, vines climb wood, wood and coal remember heat,
// yeast multiplies when warm, sponge and gel soak and share water, goo decays under pressure,
// coal and fuse burn slowly and crumble under pressure.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/Air.h"
#include "simulation/DrawingContext.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	class Organics : public WorldTest
	{
	protected:
		// Runs particle i's own update rule once, outside a pass, with the neighbour counts
		// the pass would hand it.
		int RunRule(int i)
		{
			const Particle& p = sim->parts[i];
			const int x = PixelOf(p.x), y = PixelOf(p.y);
			int space = 0, others = 0;
			for (int rx = -1; rx <= 1; rx++)
				for (int ry = -1; ry <= 1; ry++)
				{
					if (!rx && !ry)
						continue;
					const int r = sim->pmap[y + ry][x + rx];
					space += r ? 0 : 1;
					others += TYP(r) != p.type ? 1 : 0;
				}
			return sim->elements[p.type].Update(sim.get(), i, x, y, space, others, sim->parts, sim->pmap);
		}

		// Pressure that the air keeps as it is (the air no longer updates).
		void HoldPressure(int x, int y, float pressure)
		{
			sim->air->airMode = 4;
			sim->pv[y / CELL][x / CELL] = pressure;
		}

		// Steps until particle i is no longer of its element; the frames that took, or -1.
		int FramesUntilChanged(int i, int maxFrames)
		{
			const int start = sim->parts[i].type;
			for (int f = 1; f <= maxFrames; f++)
			{
				Step();
				if (sim->parts[i].type != start)
					return f;
			}
			return -1;
		}
	};

	struct Look
	{
		int r, g, b;
		unsigned mode;
		int result;
	};

	// What an element's drawing rule makes of a particle, starting from the element's colour
	// in flat mode as the renderer hands it over.
	Look Draw(Simulation* sim, const Particle& part)
	{
		DrawingContext context{ sim, {} };
		Particle copy = part;
		const int colour = sim->elements[part.type].Colour;
		int mode = PMODE_FLAT, cola = 255, colr = (colour >> 16) & 0xFF, colg = (colour >> 8) & 0xFF,
		    colb = colour & 0xFF, firea = 0, firer = 0, fireg = 0, fireb = 0;
		const int result = sim->elements[part.type].Graphics(&context, &copy, 100, 100, &mode, &cola, &colr, &colg,
		                                                     &colb, &firea, &firer, &fireg, &fireb);
		return { colr, colg, colb, (unsigned)mode, result };
	}

	using Rows = std::vector<std::string>;
}

// A plant in a closed box of water drinks it all, each drink a new plant; water never
// takes a plant.
TEST_F(Organics, PlantTurnsTheWaterAroundItIntoPlants)
{
	const Legend legend = { { 'D', PT_DMND }, { 'P', PT_PLNT }, { 'W', PT_WATR } };
	Paint(100, 100, { "DDDDD", "DWWWD", "DWPWD", "DWWWD", "DDDDD" }, legend);
	for (int f = 0; f < 400 && Count(PT_WATR); f++)
	{
		const int plants = Count(PT_PLNT);
		Step();
		ASSERT_GE(Count(PT_PLNT), plants);
	}
	EXPECT_EQ(Picture(100, 100, 5, 5, legend), Rows({ "DDDDD", "DPPPD", "DPPPD", "DPPPD", "DDDDD" }));
}

// Only a plant grown from a vine (tmp 1) sprouts vines beside wood.
TEST_F(Organics, OnlyPlantsFromVinesGrowAlongWood)
{
	for (int tmp : { 0, 1, 2 })
	{
		SCOPED_TRACE(tmp);
		Reset();
		Paint(100, 100, { "WWWWWWWWWW" }, { { 'W', PT_WOOD } });
		const int plant = sim->PartCreate(-3, 100, 99, PT_PLNT);
		sim->parts[plant].tmp = tmp;
		Step(100);
		if (tmp == 1)
			EXPECT_GT(Count(PT_PLNT) + Count(PT_VINE), 5);
		else
			EXPECT_EQ(Count(PT_PLNT) + Count(PT_VINE), 1);
		EXPECT_EQ(Count(PT_WOOD), 10);
	}
}

// A vine grows a pixel at its own temperature, leaving behind a plant marked as grown from a
// vine; now and then it just stops as an unmarked plant.
TEST_F(Organics, VineGrowsAndLeavesPlantsThatClimb)
{
	const int vine = sim->PartCreate(-3, 200, 200, PT_VINE);
	sim->parts[vine].temp = 400.0f;
	for (int run = 0; run < 100 && sim->parts[vine].type == PT_VINE; run++)
		RunRule(vine);
	ASSERT_EQ(sim->parts[vine].type, PT_PLNT);
	const int sprout = Find(PT_VINE, 199, 199, 201, 201);
	EXPECT_EQ(sim->parts[vine].tmp, sprout >= 0 ? 1 : 0);
	if (sprout >= 0)
	{
		EXPECT_EQ(sim->parts[sprout].temp, 400.0f);
	}

	// Over many vines both endings happen.
	int marked = 0, unmarked = 0;
	for (int k = 0; k < 40; k++)
	{
		const int v = sim->PartCreate(-3, 100 + k * 5, 300, PT_VINE);
		for (int run = 0; run < 100 && sim->parts[v].type == PT_VINE; run++)
			RunRule(v);
		(sim->parts[v].tmp == 1 ? marked : unmarked)++;
	}
	EXPECT_GT(marked, unmarked);
	EXPECT_GT(unmarked, 0);
}

// Smoke or CO2 feeds the plant a life of 60-119; when that reaches 2 it breathes oxygen into
// every empty pixel around it.
TEST_F(Organics, PlantEatsCarbonAndBreathesOxygen)
{
	for (int food : { PT_CO2, PT_SMKE })
	{
		SCOPED_TRACE(food);
		Reset();
		const Legend legend = { { 'D', PT_DMND }, { 'P', PT_PLNT }, { 'C', food } };
		Paint(100, 100, { "DDDDD", "DCCCD", "DCPCD", "DCCCD", "DDDDD" }, legend);
		const int plant = ID(sim->pmap[102][102]);
		sim->parts[plant].life = 0;
		const int before = Count(food);
		for (int f = 0; f < 300 && Count(food) == before; f++)
			Step();
		ASSERT_EQ(Count(food), before - 1);
		EXPECT_GE(sim->parts[plant].life, 60);
		EXPECT_LE(sim->parts[plant].life, 119);
	}

	Reset();
	const int plant = sim->PartCreate(-3, 200, 200, PT_PLNT);
	sim->parts[plant].life = 3; // the pass counts it down to 2 before the rule runs
	Step();
	EXPECT_EQ(sim->parts[plant].life, 0);
	EXPECT_EQ(Count(PT_O2), 8);
}

// Wood, plants, vines and coal keep the hottest temperature they reached.
TEST_F(Organics, HeatMemory)
{
	struct Case
	{
		int element;
		float hot;
		int remembered; // the field after heating to hot and cooling again
		bool byTmp2;
	};
	const Case cases[] = {
		{ PT_WOOD, 800.0f, 800, false }, { PT_WOOD, 440.0f, 0, false }, { PT_PLNT, 500.0f, 500, true },
		{ PT_PLNT, 340.0f, 0, true },    { PT_VINE, 360.0f, 360, true }, { PT_COAL, 800.0f, 800, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.element);
		Reset();
		const int i = sim->PartCreate(-3, 200, 200, c.element);
		sim->parts[i].temp = c.hot;
		if (c.element == PT_VINE)
		{
			// A vine changes into a plant at random; its rule alone is run here.
			RunRule(i);
			EXPECT_EQ(sim->parts[i].tmp2, c.remembered);
			continue;
		}
		Step();
		sim->parts[i].temp = 295.15f;
		Step();
		EXPECT_EQ(c.byTmp2 ? sim->parts[i].tmp2 : sim->parts[i].tmp, c.remembered);
	}
}

// Yeast multiplies only between 303 and 317 K.
TEST_F(Organics, YeastMultipliesOnlyWhenWarm)
{
	for (float temp : { 310.0f, 320.0f, 300.0f })
	{
		SCOPED_TRACE(temp);
		Reset();
		sim->gravityMode = 1; // alone in the air: nothing conducts its heat away before its rule
		const int yeast = sim->PartCreate(-3, 200, 200, PT_YEST);
		for (int f = 0; f < 30; f++)
		{
			sim->parts[yeast].temp = temp;
			Step();
		}
		if (temp == 310.0f)
			EXPECT_GT(Count(PT_YEST), 1);
		else
			EXPECT_EQ(Count(PT_YEST), 1);
	}
}

// Yeast beside dead yeast dies too, unless the legacy mode is on.
TEST_F(Organics, YeastDiesBesideDeadYeastOutsideLegacyMode)
{
	for (int legacy : { 0, 1 })
	{
		SCOPED_TRACE(legacy);
		Reset();
		sim->legacyHeat = legacy;
		const Legend legend = { { 'D', PT_DMND }, { 'Y', PT_YEST }, { 'X', PT_DYST } };
		Paint(100, 100, { "DDDD", "DYXD", "DDDD" }, legend);
		const int yeast = ID(sim->pmap[101][101]);
		const int frames = FramesUntilChanged(yeast, 300);
		if (legacy)
			EXPECT_EQ(frames, -1);
		else
		{
			EXPECT_GT(frames, 0);
			EXPECT_EQ(sim->parts[yeast].type, PT_DYST);
		}
	}
}

// A sponge soaks up water until it holds 50; pressure wrings the water out into its empty
// neighbours; water spreads between sponges.
TEST_F(Organics, SpongeSoaksWringsAndShares)
{
	const Legend legend = { { 'D', PT_DMND }, { 'S', PT_SPNG }, { 'W', PT_WATR } };
	for (int held : { 0, 49, 50 })
	{
		SCOPED_TRACE(held);
		Reset();
		Paint(100, 100, { "DDDDD", "DWWWD", "DWSWD", "DWWWD", "DDDDD" }, legend);
		const int sponge = ID(sim->pmap[102][102]);
		sim->parts[sponge].life = held;
		Step(300);
		if (held == 49)
		{
			// Full, it drips into the pixel it emptied and drinks again: the water is kept.
			EXPECT_GE(sim->parts[sponge].life, 49);
			EXPECT_EQ(sim->parts[sponge].life + Count(PT_WATR), 57);
		}
		else
		{
			EXPECT_EQ(sim->parts[sponge].life, held == 0 ? 8 : 50);
			EXPECT_EQ(Count(PT_WATR), held == 0 ? 0 : 8);
		}
	}

	Reset();
	const int wet = sim->PartCreate(-3, 200, 200, PT_SPNG);
	sim->parts[wet].life = 10;
	HoldPressure(200, 200, 4.0f);
	Step();
	EXPECT_EQ(Count(PT_WATR), 8);
	EXPECT_EQ(sim->parts[wet].life, 2);

	Reset();
	const int full = sim->PartCreate(-3, 200, 200, PT_SPNG);
	const int dry = sim->PartCreate(-3, 202, 200, PT_SPNG);
	sim->parts[full].life = 40;
	sim->parts[dry].life = 0;
	Step(200);
	EXPECT_EQ(sim->parts[full].life + sim->parts[dry].life, 40);
	EXPECT_LE(std::abs(sim->parts[full].life - sim->parts[dry].life), 1);
	EXPECT_EQ(Count(PT_WATR) + Count(PT_WTRV), 0);
}

// The fuller a sponge or gel, the less likely it drinks: the chance is the liquid's share out
// of 200 per unit held plus 500 (sponge) or 10 per unit plus 500 (gel).
TEST_F(Organics, SoakingChanceFallsAsItFills)
{
	struct Case
	{
		int element;
		int held;
		int liquid;
		double chance;
		int becomes; // what the liquid leaves behind, besides nothing
	};
	const Case cases[] = {
		{ PT_SPNG, 0, PT_WATR, 1.0, PT_NONE },     { PT_SPNG, 10, PT_WATR, 0.2, PT_NONE },
		{ PT_SPNG, 10, PT_DSTW, 0.2, PT_NONE },    { PT_SPNG, 0, PT_SLTW, 0.1, PT_SALT },
		{ PT_SPNG, 0, PT_CBNW, 0.2, PT_CO2 },      { PT_SPNG, 0, PT_PSTE, 0.04, PT_CLST },
		{ PT_GEL, 50, PT_FRZW, 0.5, PT_NONE },     { PT_GEL, 100, PT_WATR, 0.0, PT_NONE },
		{ PT_GEL, 0, PT_SLTW, 0.1, PT_SALT },      { PT_SPNG, 0, PT_OIL, 0.0, PT_NONE },
	};
	const int trials = 2000;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.element);
		SCOPED_TRACE(c.liquid);
		SCOPED_TRACE(c.held);
		Reset();
		sim->gravityMode = 1;
		const int soaker = sim->PartCreate(-3, 100, 100, c.element);
		int drinks = 0, leftBehind = 0;
		for (int k = 0; k < trials; k++)
		{
			const int before = sim->pmap[100][101];
			if (before && TYP(before) != c.liquid)
			{
				leftBehind += TYP(before) == c.becomes ? 1 : 0;
				sim->PartKill(ID(before));
			}
			if (!sim->pmap[100][101])
				sim->PartCreate(-3, 101, 100, c.liquid);
			int& held = c.element == PT_SPNG ? sim->parts[soaker].life : sim->parts[soaker].tmp;
			held = c.held;
			RunRule(soaker);
			drinks += held != c.held ? 1 : 0;
		}
		const int last = sim->pmap[100][101];
		leftBehind += last && TYP(last) != c.liquid && TYP(last) == c.becomes ? 1 : 0;
		const double expected = c.chance * trials;
		const double spread = 5.0 * std::sqrt(trials * c.chance * (1.0 - c.chance)) + 1.0;
		EXPECT_NEAR(drinks, expected, spread);
		// Salt water leaves its salt one time in four; soda water and paste always leave theirs.
		if (c.becomes == PT_SALT)
		{
			EXPECT_NEAR(leftBehind, drinks / 4.0, 5.0 * std::sqrt(drinks * 0.1875) + 1.0);
		}
		else if (c.becomes != PT_NONE)
		{
			EXPECT_EQ(leftBehind, drinks);
		}
	}
}

// Beside fire a sponge loses a third of its water and steams into its empty neighbours; with
// neither fire nor heat it keeps its water.
TEST_F(Organics, SpongeSteamsBesideFire)
{
	struct Case
	{
		bool fire;
		float temp;
		int life;  // after one rule run
		int steam; // WTRV made
		int water; // WATR wrung out
	};
	// Four empty pixels around the sponge. Beside fire: 30 -> 20 (a third) -> 16 (four
	// steam). Hot without fire it wrings water into them first, leaving no room for steam.
	const Case cases[] = { { true, 295.15f, 16, 4, 0 }, { false, 295.15f, 30, 0, 0 }, { false, 400.0f, 26, 0, 4 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.fire);
		SCOPED_TRACE(c.temp);
		Reset();
		Paint(99, 99, { "DDD", "...", "..." }, { { 'D', PT_DMND } });
		const int sponge = sim->PartCreate(-3, 100, 100, PT_SPNG);
		sim->parts[sponge].life = 30;
		sim->parts[sponge].temp = c.temp;
		sim->PartCreate(-3, 101, 100, c.fire ? PT_FIRE : PT_DMND);
		EXPECT_EQ(RunRule(sponge), 0);
		EXPECT_EQ(sim->parts[sponge].life, c.life);
		EXPECT_EQ(Count(PT_WTRV), c.steam);
		EXPECT_EQ(Count(PT_WATR), c.water);
		EXPECT_FLOAT_EQ(sim->parts[sponge].temp, c.temp - 20.0f * c.steam);
	}
}

// Dry gel pulls itself and its neighbours together; gel full of water does not pull.
TEST_F(Organics, GelPullsUnlessFull)
{
	struct Case
	{
		int tmp;
		int neighbour;
		int nx, ny;
		float gelVx; // after one rule run
		float otherVx;
	};
	// k = ((d2 - 0.5) / (2 d2 - 0.5) - 0.5) * 5: diagonal d2 = 2, two to the side d2 = 4.
	const float near = ((1.5f / 3.5f) - 0.5f) * 5.0f;
	const float far = ((3.5f / 7.5f) - 0.5f) * 5.0f;
	const Case cases[] = {
		{ 0, PT_STNE, 101, 101, -near, near },       // a powder beside it: both move
		{ 100, PT_STNE, 101, 101, 0.0f, 0.0f },      // full gel: no pull
		{ 99, PT_STNE, 101, 101, -near, near },      // not yet full: the whole pull
		{ 0, PT_STNE, 102, 100, 0.0f, 0.0f },        // a powder two away is out of reach
		{ 0, PT_DMND, 102, 100, -2.0f * far, 0.0f }, // a rigid solid two away: only the gel moves
		{ 0, PT_GOO, 101, 101, -near, near },        // goo is pulled although solid
		{ 0, PT_WATR, 101, 101, -0.1f * near, 0.0f }, // a liquid pulls a tenth, even as it is drunk
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.tmp);
		SCOPED_TRACE(c.neighbour);
		Reset();
		const int gel = sim->PartCreate(-3, 100, 100, PT_GEL);
		const int other = sim->PartCreate(-3, c.nx, c.ny, c.neighbour);
		sim->parts[gel].tmp = c.tmp;
		EXPECT_EQ(RunRule(gel), 0);
		EXPECT_FLOAT_EQ(sim->parts[gel].vx, c.gelVx);
		EXPECT_FLOAT_EQ(sim->parts[gel].vy, c.ny == 100 ? 0.0f : c.gelVx);
		if (c.neighbour != PT_WATR)
			EXPECT_FLOAT_EQ(sim->parts[other].vx, c.otherVx);
		else
			EXPECT_EQ(sim->parts[gel].tmp, 1); // dry gel drinks water at once
	}
}

// Gel levels its water with a sponge and with other gel, one unit per rule run.
TEST_F(Organics, GelSharesWaterOneUnitAtATime)
{
	struct Case
	{
		int neighbour;
		int gelTmp, otherHeld;
		int gelAfter, otherAfter;
	};
	const Case cases[] = {
		{ PT_SPNG, 10, 0, 9, 1 },  { PT_SPNG, 0, 10, 1, 9 },  { PT_SPNG, 5, 5, 6, 4 },
		{ PT_SPNG, 6, 5, 6, 5 },   { PT_SPNG, 100, 30, 99, 31 }, { PT_GEL, 50, 10, 49, 11 },
		{ PT_GEL, 10, 9, 10, 9 },  { PT_GEL, 150, 0, 99, 1 },  { PT_GEL, -20, 0, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.neighbour);
		SCOPED_TRACE(c.gelTmp);
		SCOPED_TRACE(c.otherHeld);
		Reset();
		const int gel = sim->PartCreate(-3, 100, 100, PT_GEL);
		const int other = sim->PartCreate(-3, 102, 100, c.neighbour);
		sim->parts[gel].tmp = c.gelTmp;
		(c.neighbour == PT_SPNG ? sim->parts[other].life : sim->parts[other].tmp) = c.otherHeld;
		RunRule(gel);
		EXPECT_EQ(sim->parts[gel].tmp, c.gelAfter);
		EXPECT_EQ(c.neighbour == PT_SPNG ? sim->parts[other].life : sim->parts[other].tmp, c.otherAfter);
	}
}

// Pressure above 1 starts goo's countdown of 300-379 frames; meanwhile it drifts with the air.
TEST_F(Organics, GooDecaysUnderPressureAndDriftsWithTheAir)
{
	for (float pressure : { 1.5f, 0.5f })
	{
		SCOPED_TRACE(pressure);
		Reset();
		HoldPressure(200, 200, pressure);
		const int goo = sim->PartCreate(-3, 200, 200, PT_GOO);
		const int frames = FramesUntilChanged(goo, 400);
		if (pressure > 1.0f)
		{
			EXPECT_GE(frames, 301);
			EXPECT_LE(frames, 380);
			EXPECT_EQ(sim->parts[goo].type, PT_NONE);
		}
		else
			EXPECT_EQ(frames, -1);
	}

	Reset();
	const int goo = sim->PartCreate(-3, 200, 200, PT_GOO);
	sim->vx[200 / CELL][200 / CELL] = 2.0f;
	sim->vy[200 / CELL][200 / CELL] = -1.0f;
	RunRule(goo);
	EXPECT_EQ(sim->parts[goo].vx, 0.0f); // intact goo ignores the air
	sim->parts[goo].life = 100;
	RunRule(goo);
	EXPECT_FLOAT_EQ(sim->parts[goo].vx, 0.2f);
	EXPECT_FLOAT_EQ(sim->parts[goo].vy, -0.1f);
}

// Coal and fuse: a low burn counter burns down to fire or plasma; pressure crumbles them into
// their powders; fuse powder and fuse light by heat only above their thresholds.
TEST_F(Organics, SlowBurnersBurnDownAndCrumble)
{
	struct Case
	{
		int element;
		int life;       // start value of the burn counter (-1 keeps the start value)
		float pressure; // held on the cell
		int becomes;
		int frames;     // exactly, or -1 when it stays for 200 frames
	};
	const Case cases[] = {
		{ PT_COAL, 5, 0.0f, PT_FIRE, 6 },  { PT_BCOL, 5, 0.0f, PT_FIRE, 6 },  { PT_COAL, -1, 0.0f, PT_COAL, -1 },
		{ PT_COAL, -1, 5.0f, PT_BCOL, 41 }, { PT_BCOL, -1, 5.0f, PT_BCOL, -1 }, { PT_COAL, -1, 4.0f, PT_COAL, -1 },
		{ PT_FUSE, 39, 0.0f, PT_PLSM, 40 }, { PT_FSEP, 39, 0.0f, PT_PLSM, 40 }, { PT_FUSE, -1, 0.0f, PT_FUSE, -1 },
		{ PT_FUSE, -1, 3.0f, PT_FSEP, 41 }, { PT_FUSE, -1, 2.5f, PT_FUSE, -1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.element);
		SCOPED_TRACE(c.pressure);
		Reset();
		Paint(190, 201, { "DDDDDDDDDDDDDDDDDDDD" }, { { 'D', PT_DMND } });
		HoldPressure(200, 200, c.pressure);
		const int i = sim->PartCreate(-3, 200, 200, c.element);
		if (c.life >= 0)
			sim->parts[i].life = c.life;
		EXPECT_EQ(FramesUntilChanged(i, 200), c.frames);
		EXPECT_EQ(sim->parts[i].type, c.becomes);
		if (c.becomes == PT_PLSM)
		{
			EXPECT_EQ(sim->parts[i].life, 50);
		}
	}
}

// A spark nearby keeps a fuse lit at 39 while it lasts; heat lights fuse and fuse powder
// only at their temperatures, and only with something beside them.
TEST_F(Organics, FuseLightsBySparkOrHeat)
{
	Paint(198, 200, { "M...." }, { { 'M', PT_METL } });
	const int spark = ID(sim->pmap[200][198]);
	sim->PartChangeType(spark, 198, 200, PT_SPRK);
	sim->parts[spark].life = 4;
	sim->parts[spark].ctype = PT_METL;
	const int fuse = sim->PartCreate(-3, 200, 200, PT_FUSE);
	for (int f = 0; f < 10; f++)
	{
		Step();
		// The spark comes first in the pass: still a spark now, it was one for the fuse.
		if (sim->parts[spark].type == PT_SPRK)
		{
			EXPECT_EQ(sim->parts[fuse].life, 39);
		}
	}

	struct Case
	{
		int element;
		float temp;
		bool neighbour;
		bool lights; // within 300 frames
	};
	const Case cases[] = {
		{ PT_FUSE, 1000.0f, true, true },  { PT_FUSE, 950.0f, true, false }, { PT_FUSE, 1000.0f, false, false },
		{ PT_FSEP, 700.0f, true, true },   { PT_FSEP, 650.0f, true, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.element);
		SCOPED_TRACE(c.temp);
		Reset();
		if (c.neighbour)
			Paint(190, 201, { "DDDDDDDDDDDDDDDDDDDD" }, { { 'D', PT_DMND } });
		else
			sim->gravityMode = 1;
		const int i = sim->PartCreate(-3, 200, 200, c.element);
		bool lit = false;
		for (int f = 0; f < 300 && !lit; f++)
		{
			sim->parts[i].temp = c.temp;
			Step();
			lit = sim->parts[i].life < 40;
		}
		EXPECT_EQ(lit, c.lights);
	}
}

// The drawing rules: heat memory darkens wood and coal, plants redden when hot and blue when
// cold, a sponge darkens with water, gel turns blue with it and blurs.
TEST_F(Organics, DrawingRules)
{
	struct Case
	{
		int element;
		float temp;
		int life, tmp, tmp2;
		int r, g, b;
	};
	const Case cases[] = {
		{ PT_WOOD, 295.15f, 0, 800, 0, 59, 60, 44 },      // 0xC0A040 less 133, 100, 20
		{ PT_WOOD, 295.15f, 0, 0, 0, 192, 160, 64 },
		{ PT_WOOD, 173.0f, 0, 0, 0, 172, 185, 130 },      // cold: -20, +25, +66
		{ PT_WOOD, 9000.0f, 0, 0, 0, 20, 20, 20 },        // darkening capped
		{ PT_PLNT, 295.15f, 0, 0, 400, 32, 122, 20 },     // 0x0CAC00 +20, -50, +20
		{ PT_PLNT, 1000.0f, 0, 0, 0, 70, 70, 70 },        // capped at +58, -102, +70
		{ PT_PLNT, 173.0f, 0, 0, 0, 12, 197, 66 },
		{ PT_SPNG, 295.15f, 10, 0, 0, 105, 50, 20 },
		{ PT_SPNG, 295.15f, 0, 0, 0, 255, 190, 48 },
		{ PT_SPNG, 295.15f, 2000000000, 0, 0, 50, 50, 20 },
		{ PT_GEL, 293.15f, 0, 0, 0, 255, 186, 0 },
		{ PT_GEL, 293.15f, 0, 100, 0, 70, 71, 173 },
		{ PT_COAL, 295.15f, 110, 50, 295, 34, 34, 34 },
		{ PT_COAL, 295.15f, 110, 50, 500, 102, 102, 102 }, // (500 - 295.15) / 3 + 34
		{ PT_COAL, 800.0f, 110, 50, 800, 384, 188, 147 },  // red 170 plus sin(1.2566) x 226
		{ PT_COAL, 445.15f, 110, 50, 295, 103, 0, -7 },
		{ PT_BCOL, 295.15f, 110, 0, 0, 51, 51, 51 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.element);
		SCOPED_TRACE(c.temp);
		Particle p = Particle();
		p.type = c.element;
		p.temp = c.temp;
		p.life = c.life;
		p.tmp = c.tmp;
		p.tmp2 = c.tmp2;
		const Look look = Draw(sim.get(), p);
		EXPECT_EQ(look.r, c.r);
		EXPECT_EQ(look.g, c.g);
		EXPECT_EQ(look.b, c.b);
		EXPECT_EQ(look.result, 0);
		EXPECT_EQ(look.mode, c.element == PT_GEL ? (PMODE_FLAT | PMODE_BLUR) : PMODE_FLAT);
	}
}
