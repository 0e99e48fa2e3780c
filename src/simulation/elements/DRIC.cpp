/*
 * Defines a cold solid with no update of its own, which turns into CO2 gas when warmed.
 */
#include "simulation/elements/ElementClasses.h"

Element_DRIC::Element_DRIC()
{
	Identifier = "DEFAULT_PT_DRIC";
	Name = "DRIC";
	Colour = 0xE0E0E0;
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

	Temperature = 172.65f;
	HeatConduct = 2;
	Description = "Dry Ice, formed when CO2 is cooled.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// CO2 freezes at 194.65, one degree lower, so a particle near the limit does not flip back and
	// forth. New dry ice starts 23 degrees below this.
	HighTemperature = 195.65f;
	HighTemperatureTransition = PT_CO2;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
