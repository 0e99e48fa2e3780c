// What the rules of water, steam, ice and their kin share: putting out fire, dissolving salt,
// and the flare-up of water that touches rubidium. Header only.
#pragma once
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "simulation/elements/NeighbourScan.h"

namespace water_family
{
	inline bool IsRubidium(int t)
	{
		return t == PT_RBDM || t == PT_LRBD;
	}

	// Puts out the fire in map entry r; the water itself boils away 1 in n times. True when it
	// did (particle i is gone).
	inline bool Quench(Simulation* sim, int i, int r, int n)
	{
		sim->PartKill(ID(r));
		if (Rand() % n != 0)
			return false;
		sim->PartKill(i);
		return true;
	}

	// Particle i at (x, y) and the particle in map entry r at (x + rx, y + ry) both become salt
	// water.
	inline void BothSalty(Simulation* sim, int i, int x, int y, int r, int rx, int ry)
	{
		sim->PartChangeType(i, x, y, PT_SLTW);
		sim->PartChangeType(ID(r), x + rx, y + ry, PT_SLTW);
	}

	// Water takes up the salt beside it 1 in 50 times, and the salt dissolves 1 in 3 of those.
	inline void DissolveSalt(Simulation* sim, int i, int x, int y, int r, int rx, int ry)
	{
		if (Rand() % 50 != 0)
			return;
		sim->PartChangeType(i, x, y, PT_SLTW);
		if (Rand() % 3 == 0)
			sim->PartChangeType(ID(r), x + rx, y + ry, PT_SLTW);
	}

	// Ice and snow frozen by freeze water keep getting colder, 1 K a frame.
	inline void CoolIfFreezing(Particle& part)
	{
		if (part.ctype == PT_FRZW)
			part.temp = ClampTemp(part.temp - 1.0f);
	}

	// Water that touches rubidium flares up as a short fire. Marked as water's own fire, it is
	// not put out again by the water around it.
	inline void FlareUp(Simulation* sim, int i, int x, int y, bool markAsWater)
	{
		sim->PartChangeType(i, x, y, PT_FIRE);
		sim->parts[i].life = 4;
		if (markAsWater)
			sim->parts[i].ctype = PT_WATR;
	}
}
