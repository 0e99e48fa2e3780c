// What the rules of water, steam, ice and their kin share: the neighbour scan in the rules'
// order and the flare-up of water that touches rubidium. Header only.
#pragma once
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace water_family
{
	// Visits the occupied pixels around (x, y) column by column (x - 1, x, x + 1), top to
	// bottom within a column, as visit(rx, ry, entry). A visit that returns true ends the scan,
	// and so does the answer: true when the scan was ended. Particles live 4 pixels inside the
	// field, so every neighbour pixel is on it.
	template <typename Visit>
	inline bool ScanNeighbours(const int pmap[YRES][XRES], int x, int y, Visit&& visit)
	{
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
			{
				if (!rx && !ry)
					continue;
				const int r = pmap[y + ry][x + rx];
				if (r && visit(rx, ry, r))
					return true;
			}
		return false;
	}

	inline bool IsRubidium(int t)
	{
		return t == PT_RBDM || t == PT_LRBD;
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
