// Whether a burning particle of type t at (x, y) sets its neighbour n (of type rt, at nx, ny)
// alight. The burning rule runs it for every neighbour of every flame and spark, so it is
// inline: most neighbours cannot burn and leave after one test.
#pragma once
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

inline void IgniteNeighbour(Simulation* sim, int t, int x, int y, int surround_space, int n, int rt, int nx, int ny)
{
	// Most neighbours cannot burn at all; the tests below draw nothing, so their order is free.
	const Element* elements = sim->elements;
	Particle* parts = sim->parts;
	const int flammable = elements[rt].Flammable;
	if (!flammable || (!surround_space && !elements[rt].Explosive))
		return;
	if (t == PT_SPRK && (rt == PT_INSL || rt == PT_RBDM || rt == PT_LRBD))
		return;
	if (t == PT_PHOT && rt == PT_INSL)
		return;
	if (rt == PT_SPNG && parts[n].life)
		return;
	// Wide: the element table takes any Flammable and the pressure term reaches the ends of int.
	const long long chance = (long long)flammable - TruncateToInt(sim->pv[ny / CELL][nx / CELL] * -10.0f);
	if (Rand() % 1000 < chance)
	{
		sim->PartChangeType(n, nx, ny, PT_FIRE);
		parts[n].temp = ClampFloat((float)(flammable / 2) + elements[PT_FIRE].Temperature, 0.0f, 9999.0f);
		parts[n].life = Rand() % 80 + 180;
		parts[n].ctype = 0;
		parts[n].tmp = 0;
		if (elements[rt].Explosive)
			sim->pv[y / CELL][x / CELL] += 0.25f;
	}
}
