/*
 * Defines solid nitrogen through its property table alone; warming turns it into PT_LNTG.
 */
#include "simulation/elements/ElementClasses.h"

Element_NICE::Element_NICE()
{
	Identifier = "DEFAULT_PT_NICE";
	Name = "NICE";
	Colour = 0xC0E0FF;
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
	HotAir = -0.0005f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 35.0f;
	HeatConduct = 46;
	Description = "Nitrogen Ice. Very cold, will melt into LN2 when heated only slightly.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// LNTG freezes back at 63.0, so this sits 0.1 higher. The gap keeps a particle near the
	// boundary from flipping between the two types.
	HighTemperature = 63.1f;
	HighTemperatureTransition = PT_LNTG;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
