/*
 * Defines a falling powder that has no update rule, so its behaviour rests on the constants set
 * here.
 */
#include "simulation/elements/ElementClasses.h"

Element_STNE::Element_STNE()
{
	Identifier = "DEFAULT_PT_STNE";
	Name = "STNE";
	Colour = 0xA0A0A0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 5;
	Hardness = 1;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "Heavy particles. Meltable.";
	// State is solid although Properties marks it as TYPE_PART, so a rule testing one gets a
	// different answer from the other.
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 983.0f;
	// The only transition set: heat past 983 makes it LAVA.
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
