// What the ray emitters and the range sensors share: the sparks that fire a ray, and the look
// over a square around a sensor. Header only.
#pragma once
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

namespace rays
{
	// Calls fire(ct, dx, dy) once for every spark beside (x, y) that was made in the previous
	// frame (life exactly 3), so each spark fires once: ct is the spark's element and the ray
	// runs away from it, from (x + dx, y + dy) on in steps of (dx, dy).
	template <class Fire>
	void ForEachTrigger(Simulation* sim, int x, int y, Fire&& fire)
	{
		ScanNeighbours(sim->pmap, x, y, 1, [&](int rx, int ry, int r) {
			if (sparks::IsSparkIn(sim, r, sparks::Window::Exactly3))
				fire(sim->parts[ID(r)].ctype, -rx, -ry);
		});
	}
}

namespace sensors
{
	// The detection range a sensor keeps in tmp2 is capped at this many pixels.
	constexpr int MAX_RANGE = 25;

	// Whether any pixel of the square of half-width range around (x, y) on the field, its
	// centre skipped, holds a particle that matches(element, particle): the particle map's,
	// or the energy map's where that is empty.
	template <class Match>
	bool AnyNearby(const Simulation* sim, int x, int y, int range, Match&& matches)
	{
		if (range <= 0) // nothing but the skipped centre (an edited range can be any int)
			return false;
		return neighbour_scan::ScanOffsets(range, false, [&](int rx, int ry) {
			const int nx = x + rx, ny = y + ry;
			if (!InField(nx, ny))
				return 0;
			const int r = sim->pmap[ny][nx] ? sim->pmap[ny][nx] : sim->photons[ny][nx];
			return r && matches(TYP(r), sim->parts[ID(r)]) ? 1 : 0;
		}) != 0;
	}
}
