/*
 * Defines a heavy radioactive powder that warms itself under air pressure. The constructor fills
 * in the constants and registers update, which reads the air pressure cell over the particle and
 * writes back only its temperature.
 */
#include "base/MathHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_URAN::Element_URAN()
{
	Identifier = "DEFAULT_PT_URAN";
	Name = "URAN";
	Colour = 0x707020;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.4f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 90;

	Temperature = 325.15f;
	HeatConduct = 251;
	Description = "Heavy particles. Generates heat under pressure.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_RADIOACTIVE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_URAN::update;
}

// Pressure heats it in proportion to its own temperature.
int Element_URAN::update(UPDATE_FUNC_ARGS)
{
	if (sim->legacyHeat)
		return 0;
	const float p = sim->pv[y / CELL][x / CELL];
	// At pressure 100 the factor is 1.05, so 325.15 K becomes about 341.4 K. The gain compounds
	// from call to call until the clamp stops it.
	if (p > 0.0f)
		parts[i].temp = ClampFloat((1.0f + p * 0.0005f) * parts[i].temp, MIN_TEMP, MAX_TEMP);
	return 0;
}
