/*
 * Describes liquid oxygen to the simulation as a table of properties alone; with no update
 * function set here, its change into PT_O2 rests on the temperature transition.
 */
#include "simulation/elements/ElementClasses.h"

Element_LO2::Element_LO2()
{
	Identifier = "DEFAULT_PT_LO2";
	Name = "LOXY";
	Colour = 0x80A0EF;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 5000;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 30;

	Temperature = 80.0f;
	HeatConduct = 70;
	Description = "Liquid Oxygen. Very cold. Reacts with fire.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// The starting 80.0 lies 10.1 below this, so slight warming is enough.
	HighTemperature = 90.1f;
	HighTemperatureTransition = PT_O2;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
