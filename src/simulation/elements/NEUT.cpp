#include <cmath>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_NEUT::Element_NEUT()
{
	Identifier = "DEFAULT_PT_NEUT";
	Name = "NEUT";
	Colour = 0x20E0FF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.01f;
	HotAir = 0.002f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 299.15f;
	HeatConduct = 60;
	Description = "Neutrons. Interact with matter in odd ways.";
	State = ST_GAS;
	Properties = TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_NEUT::create;
}

// A random speed and direction, then its lifetime.
int Element_NEUT::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	float s = (float)(Rand() % 128 + 128) * 0.007874016f;
	float a = (float)(Rand() % 360) * 3.14159f * 0.0055555557f;
	part.life = Rand() % 480 + 480;
	part.vx = s * std::cos(a);
	part.vy = s * std::sin(a);
	return CREATE_GO_ON;
}
