/*
 * Defines molten wax through its property table alone; two temperature transitions bound the
 * liquid range, WAX below and fire above.
 */
#include "simulation/elements/ElementClasses.h"

Element_MWAX::Element_MWAX()
{
	Identifier = "DEFAULT_PT_MWAX";
	Name = "MWAX";
	Colour = 0xE0E0AA;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.000001f;
	Falldown = 2;
	Flammable = 5;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 25;

	Temperature = 323.15f;
	HeatConduct = 44;
	Description = "Liquid Wax. Hardens into WAX at 45 degrees.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;
	// 318.0 K is 44.85 C, the 45 degrees of the description. Wax created at 323.15 is only 5.15
	// above it.
	LowTemperature = 318.0f;
	LowTemperatureTransition = PT_WAX;

	Update = nullptr;
}
