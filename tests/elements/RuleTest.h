// The world fixture for tests that call element rules directly: run one particle's update
// rule as the pass would, make a particle (or a spark) anywhere, draw one particle.
#pragma once
#include <gtest/gtest.h>
#include "simulation/Air.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "DrawRule.h"
#include "WorldTest.h"

class RuleTest : public WorldTest
{
protected:
	int Run(int i, int nt = 0, int surroundSpace = 0) { return RunRule(i, nt, surroundSpace); }

	// A particle of element t at (x, y), forced so that a scene can put anything anywhere.
	int Make(int x, int y, int t) { return MakeForced(x, y, t); }

	// A spark that was element ct, with the given life (3: the frame after it was made). A
	// spark is made from a metal pixel, as creating SPRK only sparks what lies there.
	int MakeSpark(int x, int y, int ct, int life = 3)
	{
		const int i = Make(x, y, PT_METL);
		sim->PartChangeType(i, x, y, PT_SPRK);
		sim->parts[i].ctype = ct;
		sim->parts[i].life = life;
		return i;
	}

	// Air that holds whatever the test writes into the pressure map.
	void FreezeAir() { sim->air->airMode = 4; }
	float& Pressure(int x, int y) { return sim->pv[y / CELL][x / CELL]; }

	using Look = RuleLook;
	Look Draw(Particle& p, int decorationsEnabled = 1) { return DrawRule(sim.get(), p, decorationsEnabled); }
	Look Draw(int i, int decorationsEnabled = 1) { return Draw(sim->parts[i], decorationsEnabled); }
};
