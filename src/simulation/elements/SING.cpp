#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_SING::Element_SING()
{
	Identifier = "DEFAULT_PT_SING";
	Name = "SING";
	Colour = 0x242424;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.36f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.1f;
	Gravity = 0.12f;
	Diffusion = 0.0f;
	HotAir = -0.001f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 86;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Singularity. Creates huge amounts of negative pressure and destroys everything.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_SING::create;
}

int Element_SING::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = Rand() % 50 + 60;
	return CREATE_GO_ON;
}
