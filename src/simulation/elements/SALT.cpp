/*
 * Sets up a falling powder that melts to lava above 1173 K and has no Update. Dissolving is left
 * to the rules of its neighbours: SLTW turns salt it touches into more salt water, and SNOW reacts
 * to it too.
 */
#include "simulation/elements/ElementClasses.h"

Element_SALT::Element_SALT()
{
	Identifier = "DEFAULT_PT_SALT";
	Name = "SALT";
	Colour = 0xFFFFFF;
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
	Weight = 75;

	Temperature = 295.15f;
	HeatConduct = 110;
	Description = "Salt, dissolves in water.";
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1173.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
