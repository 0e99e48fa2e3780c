// Energy particles: their start speeds and lives, and what a photon does at a surface.
#include <gtest/gtest.h>
#include <cmath>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	class Energy : public WorldTest
	{
	};
}

TEST_F(Energy, NewParticlesStartWithTheirSpeedAndLife)
{
	struct Case
	{
		const char* name;
		int element;
		float speedLow, speedHigh;
		int lifeLow, lifeHigh;
	};
	const Case cases[] = {
		{ "photon", PT_PHOT, 3.0f, 3.0f, 680, 680 },
		{ "electron", PT_ELEC, 2.0f, 2.0f, 680, 680 },
		{ "neutron", PT_NEUT, 1.0f, 2.0f, 480, 959 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		for (int k = 0; k < 20; k++)
		{
			const int i = sim->PartCreate(-1, 20 + k, 20 + 10 * c.element % 300, c.element);
			ASSERT_GE(i, 0);
			const Particle& p = sim->parts[i];
			const float speed = std::hypot(p.vx, p.vy);
			EXPECT_GE(speed, c.speedLow - 1e-4f);
			EXPECT_LE(speed, c.speedHigh + 1e-4f);
			EXPECT_GE(p.life, c.lifeLow);
			EXPECT_LE(p.life, c.lifeHigh);
		}
	}
	const int photon = sim->PartCreate(-1, 300, 300, PT_PHOT);
	EXPECT_EQ(sim->parts[photon].ctype, 0x3FFFFFFF); // every colour
}

// A photon flying right at a wall five pixels thick: water lets it through, metal turns it
// back, and a PSCN surface takes all its colour, which removes it.
TEST_F(Energy, PhotonMeetsAWall)
{
	struct Case
	{
		const char* name;
		int wall;
		enum { Passes, Reflects, Removed } outcome;
	};
	const Case cases[] = {
		{ "water", PT_WATR, Case::Passes },
		{ "metal", PT_METL, Case::Reflects },
		{ "p-type silicon", PT_PSCN, Case::Removed },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		sim->CreateBox(120, 90, 124, 110, c.wall, 0);
		const int i = sim->PartCreate(-1, 100, 100, PT_PHOT);
		ASSERT_GE(i, 0);
		sim->parts[i].vx = 3.0f;
		sim->parts[i].vy = 0.0f;
		Step(20);
		const Particle& p = sim->parts[i];
		switch (c.outcome)
		{
		case Case::Passes:
			EXPECT_EQ(p.type, PT_PHOT);
			EXPECT_GT(p.x, 124.0f);
			break;
		case Case::Reflects:
			EXPECT_EQ(p.type, PT_PHOT);
			EXPECT_LT(p.x, 120.0f);
			EXPECT_LT(p.vx, 0.0f);
			break;
		case Case::Removed:
			EXPECT_NE(p.type, PT_PHOT);
			break;
		}
	}
}
