/*
 * Fills in the record of a solid that is neither enabled nor shown in the menu. With Update null
 * there is no rule function here, so its behaviour rests on these values and on the code that
 * reads them.
 */
#include "simulation/elements/ElementClasses.h"

Element_146::Element_146()
{
	Identifier = "DEFAULT_PT_146";
	Name = "BRAN";
	Colour = 0xCCCC00;
	MenuVisible = 0;
	MenuSection = SC_LIFE;
	Enabled = 0;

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
	Hardness = 0;
	Weight = 100;

	Temperature = 9000.0f;
	HeatConduct = 40;
	Description = "Brian 6 S6/B246/3";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE;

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
