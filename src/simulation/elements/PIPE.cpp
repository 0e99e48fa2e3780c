#include "simulation/elements/ElementClasses.h"

Element_PIPE::Element_PIPE()
{
	Identifier = "DEFAULT_PT_PIPE";
	Name = "PIPE";
	Colour = 0x444444;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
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

	Temperature = 273.15f;
	HeatConduct = 0;
	Description = "PIPE, moves particles around. Once the BRCK generates, erase some for the exit. Then the PIPE generates and is useable.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 10.0f;
	HighPressureTransition = PT_BRMT;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
