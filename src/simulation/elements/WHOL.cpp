/*
 * Describes an immovable air vent by constants alone, with no update function and no transition to
 * another element.
 */
#include "simulation/elements/ElementClasses.h"

Element_WHOL::Element_WHOL()
{
	Identifier = "DEFAULT_PT_WHOL";
	// Name and Identifier differ here: code refers to this element as WHOL, while its name reads
	// VENT.
	Name = "VENT";
	Colour = 0xEFEFEF;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.01f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 279.15f;
	HeatConduct = 255;
	Description = "Air vent, creates pressure and pushes other particles away.";
	State = ST_NONE;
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
