/*
 * Sets up powdered quartz, which falls as a powder and becomes lava at high temperature. Update
 * and drawing are borrowed from QRTZ, so a change there also acts on this powder; only the
 * creation step is its own.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_PQRT::Element_PQRT()
{
	Identifier = "DEFAULT_PT_PQRT";
	Name = "PQRT";
	Colour = 0x88BBBB;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.27f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 3;
	Description = "Powdered quartz, broken form of QRTZ.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_HOT_GLOW;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 2573.15f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_QRTZ::update;
	Graphics = &Element_QRTZ::graphics;
	Create = &Element_PQRT::create;
}

int Element_PQRT::create(CREATE_FUNC_ARGS)
{
	// Each new grain gets a random tmp from 0 to 10 here, before creation goes on.
	sim->parts[i].tmp = Rand() % 11;
	return CREATE_GO_ON;
}
