// Explosives and fire: pressure sets off the pressure-sensitive ones, and burning elements
// start with their burn times.
#include <gtest/gtest.h>
#include "simulation/Air.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	// Places single particles and checks the slot that PartCreate returned, in one test after a
	// frame under pressure, in the other straight after creation. Both walk a table of cases, and
	// SCOPED_TRACE adds the element's number to a failed check.
	class Explosives : public WorldTest
	{
	};
}

TEST_F(Explosives, PressureSetsOffOnlyThePressureSensitive)
{
	struct Case
	{
		int element;
		bool explodes;
	};
	const Case cases[] = { { PT_NITR, true }, { PT_PLEX, true }, { PT_GUNP, false }, { PT_C5, false } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.element);
		Reset();
		sim->air->airMode = 4; // the air holds the pressure it is given
		const int x = 202, y = 202;
		sim->pv[y / CELL][x / CELL] = 3.0f;
		const int i = sim->PartCreate(-1, x, y, c.element);
		ASSERT_GE(i, 0);
		sim->parts[i].temp = 295.15f;
		Step();
		if (c.explodes)
		{
			EXPECT_EQ(sim->parts[i].type, PT_FIRE);
			EXPECT_GE(sim->parts[i].life, 179); // 180..259, less the frame's countdown
			EXPECT_LE(sim->parts[i].life, 259);
			// The 3.0 given above plus the 0.25 an exploding particle adds to its cell; airMode 4
			// keeps the sum from fading.
			EXPECT_GE(sim->pv[y / CELL][x / CELL], 3.25f);
		}
		else
			EXPECT_EQ(sim->parts[i].type, c.element);
	}
}

TEST_F(Explosives, BurningElementsStartWithTheirBurnTimes)
{
	struct Case
	{
		int element;
		int lifeLow, lifeHigh;
		int tmp;
	};
	const Case cases[] = {
		{ PT_FIRE, 120, 169, 0 }, { PT_PLSM, 50, 199, 0 }, { PT_HFLM, 50, 199, 0 }, { PT_COAL, 110, 110, 50 },
		{ PT_BCOL, 110, 110, 0 }, { PT_FUSE, 50, 50, 50 }, { PT_FSEP, 50, 50, 0 }, { PT_IGNT, 3, 3, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.element);
		for (int k = 0; k < 20; k++)
		{
			// Nothing is cleared between cases, so each element gets its own row and each of its
			// 20 samples its own column; the repeats matter where the burn time is a range.
			const int i = sim->PartCreate(-1, 20 + k, 20 + c.element * 2, c.element);
			ASSERT_GE(i, 0);
			EXPECT_GE(sim->parts[i].life, c.lifeLow);
			EXPECT_LE(sim->parts[i].life, c.lifeHigh);
			EXPECT_EQ(sim->parts[i].tmp, c.tmp);
		}
	}
}
