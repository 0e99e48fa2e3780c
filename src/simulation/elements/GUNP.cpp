/*
 * Defines a falling powder that has no update hook of its own, so its behaviour rests on the
 * values in this record.
 */
#include "simulation/elements/ElementClasses.h"

Element_GUNP::Element_GUNP()
{
	Identifier = "DEFAULT_PT_GUNP";
	Name = "GUN";
	Colour = 0xC0C0D0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.94f;
	Loss = 0.8f;
	Collision = -0.1f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	// IgniteNeighbour compares this with a roll of 0 to 999, so at zero pressure a flame succeeds
	// 600 times in 1000. Each unit of pressure adds 10.
	Flammable = 600;
	Explosive = 1;
	Meltable = 0;
	Hardness = 10;
	Weight = 85;

	Temperature = 295.15f;
	HeatConduct = 97;
	Description = "Gunpowder. Light dust, explodes on contact with fire or spark.";
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
