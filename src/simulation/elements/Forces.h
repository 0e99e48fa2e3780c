// What the force elements share: the particle they act on at a pixel, and the scaling of the
// speed of moving neighbours by the accelerator and the decelerator. Header only.
#pragma once
#include "simulation/Simulation.h"

namespace forces
{
	// The map entry of the particle at a pixel on the field: the particle map's, or, where that
	// is empty, the energy map's (0 when both are empty).
	inline int ParticleAt(const Simulation* sim, int x, int y)
	{
		const int r = sim->pmap[y][x];
		return r ? r : sim->photons[y][x];
	}

	// Multiplies the velocity of the powders, liquids, gases and energy particles left, above,
	// below and right of particle i at (x, y) by f; i's tmp becomes 1 when any was there, else
	// 0. (x, y) is a particle's pixel, so its four neighbours lie on the field.
	inline void ScaleNeighbourSpeeds(Simulation* sim, int i, int x, int y, float f)
	{
		static constexpr int offsets[4][2] = { { -1, 0 }, { 0, -1 }, { 0, 1 }, { 1, 0 } };
		int acted = 0;
		for (const auto& d : offsets)
		{
			const int r = ParticleAt(sim, x + d[0], y + d[1]);
			if (!r)
				continue;
			if (!(sim->elements[TYP(r)].Properties & (TYPE_PART | TYPE_LIQUID | TYPE_GAS | TYPE_ENERGY)))
				continue;
			Particle& n = sim->parts[ID(r)];
			n.vx *= f;
			n.vy *= f;
			acted = 1;
		}
		sim->parts[i].tmp = acted;
	}
}
