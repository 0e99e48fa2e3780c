// The world fixture for tests that call element rules directly: run one particle's update
// rule as the pass would, make a particle anywhere, draw one particle.
#pragma once
#include <gtest/gtest.h>
#include "simulation/Air.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "DrawRule.h"
#include "WorldTest.h"

class RuleTest : public WorldTest
{
protected:
	// The update rule of particle i's element on it, once, with these neighbour counts.
	int Run(int i, int nt = 0, int surroundSpace = 0)
	{
		Particle& p = sim->parts[i];
		const UpdateFunc rule = sim->elements[p.type].Update;
		EXPECT_NE(rule, nullptr);
		if (!rule)
			return 0;
		return rule(sim.get(), i, PixelOf(p.x), PixelOf(p.y), surroundSpace, nt, sim->parts, sim->pmap);
	}

	// A particle of element t at (x, y), forced so that a scene can put anything anywhere.
	int Make(int x, int y, int t)
	{
		const int i = sim->PartCreate(SLOT_FORCED, x, y, t);
		EXPECT_GE(i, 0) << "element " << t << " at " << x << "," << y;
		return i;
	}

	// Air that holds whatever the test writes into the pressure map.
	void FreezeAir() { sim->air->airMode = 4; }
	float& Pressure(int x, int y) { return sim->pv[y / CELL][x / CELL]; }

	using Look = RuleLook;
	Look Draw(Particle& p) { return DrawRule(sim.get(), p); }
	Look Draw(int i) { return Draw(sim->parts[i]); }
};
