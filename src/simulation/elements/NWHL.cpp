/*
 * Defines the counterpart of NBHL: a fixed solid that lowers the gravity map in its cell on every
 * update.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_NWHL::Element_NWHL()
{
	Identifier = "DEFAULT_PT_NWHL";
	Name = "WHOL";
	Colour = 0xFFFFFF;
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
	Description = "White hole, pushes away other particles with gravity. (Requires Newtonian gravity)";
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

	Update = &Element_NWHL::update;
}

// A negative mass in the gravity field.
int Element_NWHL::update(UPDATE_FUNC_ARGS)
{
	// The amount is fixed, whatever tmp holds. It equals the least strength of an NBHL, so one of
	// each in the same cell cancel out, while several white holes there add up.
	sim->gravmap[(y / CELL) * XCELLS + x / CELL] -= 0.1f;
	return 0;
}
