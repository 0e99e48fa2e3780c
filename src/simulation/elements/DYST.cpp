/*
 * Fills the record of a powder that is left out of the menu and has no update rule; heat is its
 * one way to become something else.
 */
#include "simulation/elements/ElementClasses.h"

Element_DYST::Element_DYST()
{
	Identifier = "DEFAULT_PT_DYST";
	Name = "DYST";
	Colour = 0xBBB0A0;
	MenuVisible = 0;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 80;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Dead Yeast.";
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// It turns to dust at 473 K, about 178 K above the 295.15 K set as its temperature.
	HighTemperature = 473.0f;
	HighTemperatureTransition = PT_DUST;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
