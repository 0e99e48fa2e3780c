/*
 * Defines a cloner that high air pressure breaks. Life doubles as the state: 0 is intact, anything
 * else is breaking up. Cloning itself is left to Element_CLNE::update, which runs in both states.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_BCLN::Element_BCLN()
{
	Identifier = "DEFAULT_PT_BCLN";
	Name = "BCLN";
	Colour = 0xFFD040;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.97f;
	Loss = 0.5f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 12;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Breakable Clone.";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_BCLN::update;
}

// A cloner that breaks under pressure: then life counts down to its end (the pass does that)
// while it drifts with the air.
int Element_BCLN::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const int cx = x / CELL, cy = y / CELL;
	// Testing for life 0 keeps lasting pressure from restarting the countdown, which begins at 80
	// to 119. A pressure of exactly 4 does not break it.
	if (self.life == 0 && sim->pv[cy][cx] > 4.0f)
		self.life = 80 + Rand() % 40;
	if (self.life != 0)
	{
		// Adds a tenth of the cell's air velocity at each update, so the drift builds up.
		self.vx += sim->vx[cy][cx] * 0.1f;
		self.vy += sim->vy[cy][cx] * 0.1f;
	}
	return Element_CLNE::update(UPDATE_FUNC_SUBCALL_ARGS);
}
