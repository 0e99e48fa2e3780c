/*
 * Defines a coal powder that has its own record and starting life but takes its update and drawing
 * from Element_COAL.
 */
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_BCOL::Element_BCOL()
{
	Identifier = "DEFAULT_PT_BCOL";
	Name = "BCOL";
	Colour = 0x333333;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 5;
	Hardness = 2;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 150;
	Description = "Broken Coal. Heavy particles, burns slowly.";
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	// Shared with COAL, so a change to either function there changes this powder too.
	Update = &Element_COAL::update;
	Graphics = &Element_COAL::graphics;
	Create = &Element_BCOL::create;
}

int Element_BCOL::create(CREATE_FUNC_ARGS)
{
	// Must be set here, since the constructor describes the element and holds no life for single
	// particles.
	sim->parts[i].life = 110;
	return CREATE_GO_ON;
}
