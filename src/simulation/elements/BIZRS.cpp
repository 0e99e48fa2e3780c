/*
 * Sets up the hot, solid form of BIZR, with its own physical values and the behaviour of
 * Element_BIZR.
 */
#include "simulation/elements/ElementClasses.h"

Element_BIZRS::Element_BIZRS()
{
	Identifier = "DEFAULT_PT_BIZRS";
	Name = "BIZS";
	Colour = 0x00E455;
	MenuVisible = 1;
	MenuSection = 16; // a section no menu shows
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
	Meltable = 1;
	Hardness = 1;
	Weight = 100;

	Temperature = 595.15f;
	HeatConduct = 251;
	Description = "Bizarre solid.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	// Cooling below 400 melts it, the same limit at which the heated liquid sets. The default
	// temperature of 595.15 lies above it, so fresh solid stays solid.
	LowTemperature = 400.0f;
	LowTemperatureTransition = PT_BIZR;

	Update = &Element_BIZR::update;
	Graphics = &Element_BIZR::graphics;
	Create = &Element_BIZR::create;
}
