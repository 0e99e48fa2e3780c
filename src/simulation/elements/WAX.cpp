/*
 * Describes solid wax purely by constants, the one active rule being its melting.
 */
#include "simulation/elements/ElementClasses.h"

Element_WAX::Element_WAX()
{
	Identifier = "DEFAULT_PT_WAX";
	Name = "WAX";
	Colour = 0xF0F0BB;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 44;
	Description = "Wax. Melts at moderately high temperatures.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// At 319 K, about 46 degrees Celsius, it turns into PT_MWAX; the other three transitions have
	// no target.
	HighTemperature = 319.0f;
	HighTemperatureTransition = PT_MWAX;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	// Melting needs no code of its own, so no update is set.
	Update = nullptr;
}
