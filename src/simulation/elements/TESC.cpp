/*
 * Registers TESC as a conducting solid with no update rule of its own; the one behaviour added
 * here runs at creation, when the value packed with the new particle is stored in its tmp.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_TESC::Element_TESC()
{
	Identifier = "DEFAULT_PT_TESC";
	Name = "TESC";
	Colour = 0x707040;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Tesla coil! Creates lightning when sparked.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_TESC::create;
}

// The packed value is the lightning radius.
int Element_TESC::create(CREATE_FUNC_ARGS)
{
	// Only the upper end is limited: 120 is kept as 120, while 450 becomes 300.
	sim->parts[i].tmp = v > 300 ? 300 : v;
	return CREATE_GO_ON;
}
