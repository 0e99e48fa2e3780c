#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_BIZR::Element_BIZR()
{
	Identifier = "DEFAULT_PT_BIZR";
	Name = "BIZR";
	Colour = 0x00FF77;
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
	Weight = 30;

	Temperature = 295.15f;
	HeatConduct = 29;
	Description = "Bizarre... contradicts the normal state changes. Paints other elements with its deco color.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 400.0f;
	HighTemperatureTransition = PT_BIZRS;
	LowTemperature = 100.0f;
	LowTemperatureTransition = PT_BIZRG;

	Update = nullptr;
	Create = &Element_BIZR::create;
}

// Shared by BIZR, BIZRG and BIZRS.
int Element_BIZR::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].ctype = 0x47FFFF;
	return CREATE_GO_ON;
}
