/*
 * Defines a heavy, radioactive powder that neutrons can pass through. Its update reads the air
 * pressure of the cell it lies in and, by chance, recreates the particle in its own slot as a
 * neutron.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_PLUT::Element_PLUT()
{
	Identifier = "DEFAULT_PT_PLUT";
	Name = "PLUT";
	Colour = 0x407020;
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

	Temperature = 299.15f;
	HeatConduct = 251;
	Description = "Heavy particles. Fissile. Generates neutrons under pressure.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_NEUTPASS | PROP_RADIOACTIVE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_PLUT::update;
}

// Under pressure it now and then turns into a neutron.
int Element_PLUT::update(UPDATE_FUNC_ARGS)
{
	// The second draw is made only when the first, one in 100, succeeds. At pressure 10 it passes
	// for 50 of 1000 values, about one update in 2000 overall; below 0.2 the product truncates to
	// 0 and it cannot pass.
	if (Rand() % 100 == 0 && Rand() % 1000 < TruncateToInt(sim->pv[y / CELL][x / CELL] * 5.0f))
		sim->PartCreate(i, x, y, PT_NEUT);
	return 0;
}
