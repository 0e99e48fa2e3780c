/*
 * Sets up a decorative element purely through its property values, with no update function and all
 * four transitions left at -1.
 */
#include "simulation/elements/ElementClasses.h"

Element_LOVE::Element_LOVE()
{
	Identifier = "DEFAULT_PT_LOVE";
	Name = "LOVE";
	Colour = 0xFF30FF;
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
	Description = "Love...";
	// As in LOLZ, a rule testing State sees a gas while one testing Properties sees a solid;
	// changing either affects different rules.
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
