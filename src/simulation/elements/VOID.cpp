/*
 * Describes a fixed solid by constants alone, with every transition target set to -1, so neither
 * heat nor pressure turns it into another element.
 */
#include "simulation/elements/ElementClasses.h"

Element_VOID::Element_VOID()
{
	Identifier = "DEFAULT_PT_VOID";
	Name = "VOID";
	Colour = 0x790B0B;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.0003f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Hole, will drain away any particles.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	// No update function is registered, so a rule for single particles would have to be added and
	// assigned here.
	Update = nullptr;
}
