#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/Forces.h"

Element_REPL::Element_REPL()
{
	Identifier = "DEFAULT_PT_REPL";
	Name = "RPEL";
	Colour = 0x99CC00;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 293.15f;
	HeatConduct = 0;
	Description = "Repels or attracts particles based on its temperature.";
	State = ST_NONE;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_REPL::update;
}

namespace
{
	constexpr int REPEL_SAMPLES = 11; // pixels tried per frame
	constexpr int REPEL_REACH = 10;   // pixels each way
}

// Pushes what is not solid in random pixels around it away (pulls it in below 273.15 K), by a
// tenth of the degrees above that in each direction it lies off.
int Element_REPL::update(UPDATE_FUNC_ARGS)
{
	const float strength = parts[i].temp - 273.15f;
	for (int k = 0; k < REPEL_SAMPLES; k++)
	{
		const int rx = Rand() % (2 * REPEL_REACH + 1) - REPEL_REACH;
		const int ry = Rand() % (2 * REPEL_REACH + 1) - REPEL_REACH;
		if ((!rx && !ry) || !InField(x + rx, y + ry))
			continue;
		const int r = forces::ParticleAt(sim, x + rx, y + ry);
		if (!r || (sim->elements[TYP(r)].Properties & TYPE_SOLID))
			continue;
		parts[ID(r)].vx += (float)SignOf((float)rx) * strength * 0.1f;
		parts[ID(r)].vy += (float)SignOf((float)ry) * strength * 0.1f;
	}
	return 0;
}
