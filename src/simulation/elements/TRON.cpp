#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_TRON::Element_TRON()
{
	Identifier = "DEFAULT_PT_TRON";
	Name = "TRON";
	Colour = 0xA9FF00;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
	Enabled = 1;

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

	Temperature = 0.0f;
	HeatConduct = 40;
	Description = "Smart particles, Travels in straight lines and avoids obstacles. Grows with time.";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_TRON::create;
}

// A head (bit 0) with a random hue (from bit 7) and direction (bits 5-6).
int Element_TRON::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	int h = Rand() % 360;
	int d = Rand() % 4;
	part.tmp = ((d | h << 2) << 5) | 1;
	part.tmp2 = 4;
	part.life = 5;
	return CREATE_GO_ON;
}
