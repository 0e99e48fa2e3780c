// Gases: they drift through the space they are given and push its pressure up.
#include <gtest/gtest.h>
#include "simulation/Air.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	class Gases : public WorldTest
	{
	};
}

TEST_F(Gases, GasDriftsIntoTheFarEndOfItsBox)
{
	// A closed diamond box 40 pixels wide inside, gas only in its left quarter. The walls are
	// three pixels thick: a fast particle sliding along its path can skip a thinner one.
	sim->CreateBox(98, 98, 143, 100, PT_DMND, 0);
	sim->CreateBox(98, 111, 143, 113, PT_DMND, 0);
	sim->CreateBox(98, 98, 100, 113, PT_DMND, 0);
	sim->CreateBox(141, 98, 143, 113, PT_DMND, 0);
	for (int y = 101; y <= 110; y++)
		for (int x = 101; x <= 110; x++)
			sim->PartCreate(-1, x, y, PT_GAS);
	Step(300);
	EXPECT_EQ(Count(PT_GAS), 100);
	EXPECT_NE(Find(PT_GAS, 125, 101, 140, 110), -1) << "no gas reached the far end";
	EXPECT_EQ(Find(PT_GAS, 0, 0, 100, YRES), -1) << "gas left the box";
	EXPECT_EQ(Find(PT_GAS, 141, 0, XRES, YRES), -1) << "gas left the box";
	EXPECT_EQ(Find(PT_GAS, 0, 0, XRES, 100), -1) << "gas left the box";
	EXPECT_EQ(Find(PT_GAS, 0, 111, XRES, YRES), -1) << "gas left the box";
}

TEST_F(Gases, HotGasRaisesThePressureOfItsCell)
{
	sim->air->airMode = 4; // air held still: only the gas changes the pressure
	const int i = sim->PartCreate(-1, 201, 201, PT_GAS);
	ASSERT_GE(i, 0);
	const float before = sim->pv[201 / CELL][201 / CELL];
	sim->parts[i].vx = sim->parts[i].vy = 0.0f;
	Step();
	EXPECT_GT(sim->pv[201 / CELL][201 / CELL], before);
}
