/*
 * Sets up the third shield level, which has no rule code here: the shared Element_SHLD1::update
 * takes the particle's type minus PT_SHLD1, here 2, as its row in the level table.
 */
#include "simulation/elements/ElementClasses.h"

Element_SHLD3::Element_SHLD3()
{
	Identifier = "DEFAULT_PT_SHLD3";
	Name = "SHD3";
	Colour = 0x444444;
	MenuVisible = 0;
	MenuSection = 16; // a section no menu shows
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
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
	HeatConduct = 0;
	Description = "Shield lvl 3.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	// Sits between the 7 of SHLD1 and the 40 of SHLD4.
	HighPressure = 25.0f;
	HighPressureTransition = PT_NONE;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_SHLD1::update;
}
