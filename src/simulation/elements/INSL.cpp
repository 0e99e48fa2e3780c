/*
 * Defines a fixed solid that exchanges no heat and has no update hook of its own.
 */
#include "simulation/elements/ElementClasses.h"

Element_INSL::Element_INSL()
{
	Identifier = "DEFAULT_PT_INSL";
	Name = "INSL";
	Colour = 0x9EA3B6;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	// Flames can still burn it, at 7 chances in 1000 per try at zero pressure, but IgniteNeighbour
	// turns sparks and photons away before that roll.
	Flammable = 7;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Insulator, does not conduct heat and blocks electricity.";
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

	Update = nullptr;
}
