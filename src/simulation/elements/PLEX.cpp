/*
 * Fills in the property record of a solid explosive that has no update rule of its own.
 */
#include "simulation/elements/ElementClasses.h"

Element_PLEX::Element_PLEX()
{
	Identifier = "DEFAULT_PT_PLEX";
	Name = "C-4";
	Colour = 0xD080E0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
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
	// Fifty times the 20 given to oil and plant.
	Flammable = 1000;
	Explosive = 2;
	Meltable = 50;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 88;
	Description = "Solid pressure sensitive explosive.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// Heat alone is enough to set it off: above 673 K it becomes PT_FIRE.
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
