#include <cmath>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_PHOT::Element_PHOT()
{
	Identifier = "DEFAULT_PT_PHOT";
	Name = "PHOT";
	Colour = 0xFFFFFF;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
	Loss = 1.0f;
	Collision = -0.99f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = -1;

	Temperature = 1195.15f;
	HeatConduct = 251;
	Description = "Photons. Refracts through glass, scattered by quartz, and color-changed by different elements. Ignites flammable materials.";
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
	Create = &Element_PHOT::create;
}

// Full spectrum, speed 3 in one of eight directions.
int Element_PHOT::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	int k = Rand() % 8;
	part.life = 680;
	part.ctype = 0x3FFFFFFF;
	part.vx = 3.0f * std::cos((float)k * 0.7854f);
	part.vy = 3.0f * std::sin((float)k * 0.7854f);
	return CREATE_GO_ON;
}
