/*
 * Sets up a falling powder without an Update, moving by the same values as SALT. It differs in
 * being heavier (90 against 75), in conducting heat faster (150 against 110) and in turning to
 * lava only above 1973 K.
 */
#include "simulation/elements/ElementClasses.h"

Element_SAND::Element_SAND()
{
	Identifier = "DEFAULT_PT_SAND";
	Name = "SAND";
	Colour = 0xFFD090;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 5;
	Hardness = 1;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "Sand, Heavy particles. Melts into glass.";
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1973.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
