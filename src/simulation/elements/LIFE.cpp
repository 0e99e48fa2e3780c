#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_LIFE::Element_LIFE()
{
	Identifier = "DEFAULT_PT_LIFE";
	Name = "LIFE";
	Colour = 0x0CAC00;
	MenuVisible = 0;
	MenuSection = SC_LIFE;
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

	Temperature = 9000.0f;
	HeatConduct = 40;
	Description = "Game Of Life! B3/S23";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_LIFE::create;
}

// The packed value picks the life type; tmp starts at its last state.
int Element_LIFE::create(CREATE_FUNC_ARGS)
{
	if ((unsigned)v < (unsigned)GOL_TYPES)
	{
		Particle& part = sim->parts[i];
		part.ctype = v;
		part.tmp = sim->lifeRules[v + 1][GOL_RULE_COLUMNS - 1] - 1;
	}
	return CREATE_GO_ON;
}
