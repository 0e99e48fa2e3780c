/*
 * Drives the gravity map from a powered element: while life equals powered_switch::ON, each update
 * turns its temperature into a gravity value for the cell it stands in. Push runs on every update,
 * on or off, and graphics shows the same life as a glow.
 */
#include <algorithm>
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/PoweredSwitch.h"

Element_GPMP::Element_GPMP()
{
	Identifier = "DEFAULT_PT_GPMP";
	Name = "GPMP";
	Colour = 0x0A3B3B;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 273.15f;
	HeatConduct = 0;
	Description = "Gravity pump. Changes gravity to its temp when activated. (use HEAT/COOL)";
	State = ST_NONE;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_GPMP::update;
	Graphics = &Element_GPMP::graphics;
	Create = &Element_PUMP::create;
}

// While on, sets the gravity mass of its cell from its temperature above freezing.
int Element_GPMP::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.life == powered_switch::ON)
	{
		// These limits lie 256 either side of 273.15, so the value written below stays within
		// -51.2 to 51.2. The clamp is stored back, so the particle itself loses any excess
		// temperature.
		self.temp = std::clamp(self.temp, 17.15f, 529.15f);
		// Assigns rather than adds: of several in one cell, the last one updated decides. A
		// temperature of 283.15 gives 2, and 263.15 gives -2.
		sim->gravmap[(y / CELL) * XCELLS + x / CELL] = (self.temp - 273.15f) * 0.2f;
	}
	powered_switch::Push(sim, i, x, y);
	return 0;
}

int Element_GPMP::graphics(GRAPHICS_FUNC_ARGS)
{
	const int glow = powered_switch::Glow(cpart->life, 19);
	*colg += glow;
	*colb += glow;
	return 0;
}
