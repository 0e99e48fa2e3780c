#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_MERC::Element_MERC()
{
	Identifier = "DEFAULT_PT_MERC";
	Name = "MERC";
	Colour = 0x736B6D;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 91;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Mercury. Volume changes with temperature, Conductive.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTABSORB | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_MERC::create;
}

int Element_MERC::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].tmp = 10;
	return CREATE_GO_ON;
}
