#include "particle_programs/UpdateRule.h"
#include <cstdint>
#include "particle_programs/Machine.h"
#include "simulation/Simulation.h"

namespace
{
	// Whether a position rounds to a pixel of the field; false for NaN and for values no int holds
	// (a program may have written any bits there).
	bool OnField(float x, float y)
	{
		return x > -1.5f && x < XRES - 0.5f && y > -1.5f && y < YRES - 0.5f;
	}
}

namespace qim
{
	int RunUpdateRule(Machine& machine, Simulation* sim, int i, int x, int y)
	{
		Particle* const parts = sim->parts;
		const float enteredX = parts[i].x, enteredY = parts[i].y; // where its map entry is
		const int32_t arguments[3] = { i, x, y };
		machine.Call(0, arguments, 3);
		// The pass goes on to move the particle from (x, y); off the field it goes instead.
		if (parts[i].type && !OnField(parts[i].x, parts[i].y))
		{
			parts[i].x = enteredX;
			parts[i].y = enteredY;
			sim->PartKill(i);
			return 1;
		}
		return 0;
	}
}
