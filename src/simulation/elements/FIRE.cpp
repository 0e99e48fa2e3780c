#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_FIRE::Element_FIRE()
{
	Identifier = "DEFAULT_PT_FIRE";
	Name = "FIRE";
	Colour = 0xFF1000;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.001f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 2;

	Temperature = 695.15f;
	HeatConduct = 88;
	Description = "Ignites flammable materials. Heats air.";
	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 2773.0f;
	HighTemperatureTransition = PT_PLSM;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_FIRE::create;
}

int Element_FIRE::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = Rand() % 50 + 120;
	return CREATE_GO_ON;
}
