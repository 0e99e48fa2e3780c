/*
 * Sets up the cold, gaseous form of BIZR, with its own physical values and the behaviour of
 * Element_BIZR.
 */
#include "simulation/elements/ElementClasses.h"

Element_BIZRG::Element_BIZRG()
{
	Identifier = "DEFAULT_PT_BIZRG";
	Name = "BIZG";
	Colour = 0x00FFBB;
	MenuVisible = 1;
	MenuSection = 16; // a section no menu shows
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 2.75f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 95.15f;
	HeatConduct = 42;
	Description = "Bizarre gas.";
	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// The liquid turns to gas below this same 100, so the default temperature of 95.15 keeps fresh
	// gas a gas until something warms it.
	HighTemperature = 100.0f;
	HighTemperatureTransition = PT_BIZR;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_BIZR::update;
	Graphics = &Element_BIZR::graphics;
	Create = &Element_BIZR::create;
}
