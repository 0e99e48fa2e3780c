/*
 * Defines a fixed solid that acts on others only through the gravity map, adding mass to its cell
 * on every update.
 */
#include "base/MathHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_NBHL::Element_NBHL()
{
	Identifier = "DEFAULT_PT_NBHL";
	Name = "BHOL";
	Colour = 0x202020;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 186;
	Description = "Black hole, sucks in particles using gravity. (Requires Newtonian gravity)";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_NBHL::update;
}

// A mass in the gravity field; tmp sets its strength (0: the least).
int Element_NBHL::update(UPDATE_FUNC_ARGS)
{
	const int tmp = parts[i].tmp;
	// The map has one entry per CELL-sized square, so holes in the same cell add up. A tmp of 5000
	// gives 5.0, 50 gives 0.05 raised to 0.1, a negative one also 0.1, and 51200 or more stays at
	// 51.2.
	sim->gravmap[(y / CELL) * XCELLS + x / CELL] += tmp ? ClampFloat((float)tmp * 0.001f, 0.1f, 51.2f) : 0.1f;
	return 0;
}
