/*
 * Defines a conducting gas that can fuse when it is very hot and under high pressure. A fusion
 * turns the particle into CO2, sets off the burst shared with H2 and raises the local pressure.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_NBLE::Element_NBLE()
{
	Identifier = "DEFAULT_PT_NBLE";
	Name = "NBLE";
	Colour = 0xEB4917;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.75f;
	HotAir = 0.001f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 297.15f;
	HeatConduct = 106;
	Description = "Noble Gas. Diffuses and conductive. Ionizes into plasma when introduced to electricity.";
	State = ST_GAS;
	Properties = TYPE_GAS | PROP_CONDUCTS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_NBLE::update;
}

int Element_NBLE::update(UPDATE_FUNC_ARGS)
{
	const float temp = parts[i].temp;
	if (temp > 5273.15f && sim->pv[y / CELL][x / CELL] > 100.0f)
	{
		// Set as soon as both limits are passed, even in the four updates out of five that bring
		// no fusion.
		parts[i].tmp = 1;
		if (Rand() % 5 == 0)
		{
			sim->PartCreate(i, x, y, PT_CO2);
			Element_H2::FusionBurst(sim, x, y, temp, 25, 0xF800000);
			// Written after the slot is recreated, from the temperature saved at the top: 6000
			// becomes 7750 to 8249.
			parts[i].temp = temp + 1750.0f + (float)(Rand() % 500);
			sim->pv[y / CELL][x / CELL] += 50.0f;
		}
	}
	return 0;
}
