#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_SOAP::Element_SOAP()
{
	Identifier = "DEFAULT_PT_SOAP";
	Name = "SOAP";
	Colour = 0xF5F5DC;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 35;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Soap. Creates bubbles. Washes off deco color.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = -1.0f; // with no target neither threshold ever fires
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_SOAP::create;
}

// No links yet.
int Element_SOAP::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	part.tmp = -1;
	part.tmp2 = -1;
	return CREATE_GO_ON;
}
