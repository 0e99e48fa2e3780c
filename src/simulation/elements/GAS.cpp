/*
 * Defines a flammable gas purely through constants; with no update or graphics function, what it
 * does is left to the simulation's general rules.
 */
#include "simulation/elements/ElementClasses.h"

Element_GAS::Element_GAS()
{
	Identifier = "DEFAULT_PT_GAS";
	Name = "GAS";
	Colour = 0xE0FF20;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.75f;
	HotAir = 0.001f;
	Falldown = 0;
	Flammable = 600;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 297.15f;
	HeatConduct = 42;
	Description = "Diffuses quickly and flammable. Liquefies into OIL under pressure.";
	State = ST_GAS;
	Properties = TYPE_GAS | PROP_NEUTPASS;

	// The two transitions compete: pressure above 6 gives oil, while heat above 573 K gives fire.
	HighPressure = 6.0f;
	HighPressureTransition = PT_OIL;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
