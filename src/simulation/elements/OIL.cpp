/*
 * Fills in the property record of a flammable liquid that has no update rule of its own.
 */
#include "simulation/elements/ElementClasses.h"

Element_OIL::Element_OIL()
{
	Identifier = "DEFAULT_PT_OIL";
	Name = "OIL";
	Colour = 0x404010;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 5;
	Weight = 20;

	Temperature = 295.15f;
	HeatConduct = 42;
	Description = "Flammable, turns into GAS at low pressure or high temperature. Can be formed with NEUT and NITR.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// The one limit here with a target element: above 333 K, about 38 degrees over the starting
	// 295.15 K, oil becomes PT_GAS. The other three limits carry -1.
	HighTemperature = 333.0f;
	HighTemperatureTransition = PT_GAS;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
