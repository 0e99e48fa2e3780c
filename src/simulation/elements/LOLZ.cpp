/*
 * Fills in the property table of a stationary, non-flammable element that has neither an update
 * function nor a transition to another type.
 */
#include "simulation/elements/ElementClasses.h"

Element_LOLZ::Element_LOLZ()
{
	Identifier = "DEFAULT_PT_LOLZ";
	Name = "LOLZ";
	Colour = 0x569212;
	MenuVisible = 1;
	MenuSection = 16;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 373.0f;
	HeatConduct = 40;
	Description = "Lolz";
	// The state byte and the type flag disagree here: State says gas, Properties says solid, so
	// the answer depends on which one a rule tests.
	State = ST_GAS;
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
