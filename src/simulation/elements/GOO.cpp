/*
 * Sets up a solid that stays inert until the air pressure of its cell rises above 1, then drifts
 * with the air while a countdown in life runs. The constructor fills in the record and hooks up
 * update, which keeps no state but life and the velocity.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_GOO::Element_GOO()
{
	Identifier = "DEFAULT_PT_GOO";
	Name = "GOO";
	Colour = 0x804000;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	HeatConduct = 75;
	Description = "Deforms and disappears under pressure.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_GOO::update;
}

int Element_GOO::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const int cx = x / CELL, cy = y / CELL;
	// Pressure starts the countdown to its death (the pass counts life down and kills it).
	if (!self.life && sim->pv[cy][cx] > 1.0f)
		self.life = Rand() % 80 + 300;
	// Life 0 means the pressure has not yet passed 1. Once started, the count holds 300 to 379 and
	// goes on even if the pressure falls again, because the test above looks only at life 0.
	if (!self.life)
		return 0;
	self.vx += 0.1f * sim->vx[cy][cx];
	self.vy += 0.1f * sim->vy[cy][cx];
	return 0;
}
