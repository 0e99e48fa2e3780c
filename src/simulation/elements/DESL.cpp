/*
 * Defines a flammable liquid with no update of its own, working from its property values alone.
 */
#include "simulation/elements/ElementClasses.h"

Element_DESL::Element_DESL()
{
	Identifier = "DEFAULT_PT_DESL";
	Name = "DESL";
	Colour = 0x440000;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 2;
	Explosive = 0;
	Meltable = 0;
	Hardness = 5;
	Weight = 15;

	Temperature = 295.15f;
	HeatConduct = 42;
	Description = "Liquid diesel. Explodes under high pressure and temperatures.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	// Pressure and temperature each have their own transition to fire, so either limit is enough
	// alone. The starting 295.15 is about 40 degrees short of the 335 limit.
	HighPressure = 5.0f;
	HighPressureTransition = PT_FIRE;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 335.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
