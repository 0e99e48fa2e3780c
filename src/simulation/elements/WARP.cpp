#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_WARP::Element_WARP()
{
	Identifier = "DEFAULT_PT_WARP";
	Name = "WARP";
	Colour = 0x101010;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.8f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.7f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 3.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "Displaces other elements.";
	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_WARP::create;
}

int Element_WARP::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = Rand() % 95 + 70;
	return CREATE_GO_ON;
}
