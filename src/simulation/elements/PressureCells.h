// The lopsided pull on the air around a particle that BOYL and SING share: its own cell and
// the cells straight above and below only rise towards the level, while the cells to the right
// (with the one below it) and to the left (with the one above it) follow it both ways.
#pragma once
#include "simulation/Simulation.h"
#include "simulation/SimulationConfig.h"

namespace pressure_cells
{
	inline void Relax(float& pressure, float level, float rate)
	{
		pressure += (level - pressure) * rate;
	}
}

// Moves the pressures of the cells around pixel (x, y) the fraction rate of the way to level.
inline void PullCellPressures(Simulation* sim, int x, int y, float level, float rate)
{
	using pressure_cells::Relax;
	const int cx = x / CELL, cy = y / CELL;
	auto raise = [&](float& pressure) {
		if (pressure < level)
			Relax(pressure, level, rate);
	};
	raise(sim->pv[cy][cx]);
	if (y + CELL < YRES)
		raise(sim->pv[cy + 1][cx]);
	if (x + CELL < XRES)
	{
		Relax(sim->pv[cy][cx + 1], level, rate);
		if (y + CELL < YRES)
			Relax(sim->pv[cy + 1][cx + 1], level, rate);
	}
	if (y - CELL >= 0)
		raise(sim->pv[cy - 1][cx]);
	if (x - CELL >= 0)
	{
		Relax(sim->pv[cy][cx - 1], level, rate);
		if (y - CELL >= 0)
			Relax(sim->pv[cy - 1][cx - 1], level, rate);
	}
}
