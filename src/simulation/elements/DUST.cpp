/*
 * Fills the record of a flammable powder that has no rule of its own: Update is null, so the
 * record holds nothing beyond these values.
 */
#include "simulation/elements/ElementClasses.h"

Element_DUST::Element_DUST()
{
	Identifier = "DEFAULT_PT_DUST";
	Name = "DUST";
	Colour = 0xFFE0A0;
	MenuVisible = 1;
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
	Flammable = 10;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 85;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Very light dust. Flammable.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	// Element numbers run from 0 to 172, so the -1 beside each limit names no element to turn
	// into.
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
