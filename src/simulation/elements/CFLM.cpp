/*
 * Sets up a cold flame that rises and has no update: its life is counted down and ends it, and
 * Element_PLSM supplies its creation.
 */
#include "simulation/elements/ElementClasses.h"

Element_CFLM::Element_CFLM()
{
	// The identifier differs from the displayed name; the rules of other elements refer to this
	// one as PT_HFLM.
	Identifier = "DEFAULT_PT_HFLM";
	Name = "CFLM";
	Colour = 0x8080FF;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0005f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 2;

	Temperature = 0.0f;
	HeatConduct = 88;
	Description = "Sub-zero flame.";
	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_PLSM::create;
}
