/*
 * Sets up a gas that turns its own heat into air pressure and reacts with two neighbours. Water
 * beside it may become fog, and oxygen turns the gas itself into water.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/PressureCells.h"

Element_BOYL::Element_BOYL()
{
	Identifier = "DEFAULT_PT_BOYL";
	Name = "BOYL";
	Colour = 0x0A3200;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.18f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 297.15f;
	HeatConduct = 42;
	Description = "Boyle, variable pressure gas. Expands when heated.";
	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_BOYL::update;
}

// Pushes the air of its own column up towards a pressure of a hundredth of its temperature;
// the side cells follow that level both ways.
int Element_BOYL::update(UPDATE_FUNC_ARGS)
{
	const int cx = x / CELL, cy = y / CELL;
	// The default temperature of 297.15 aims at a pressure of about 2.97, and doubling the
	// temperature doubles the aim.
	PullCellPressures(sim, x, y, parts[i].temp * 0.01f, 0.001f);

	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		const int rt = TYP(r);
		if (rt == PT_WATR)
		{
			if (Rand() % 30 == 0)
				sim->PartChangeType(ID(r), x + rx, y + ry, PT_FOG);
		}
		else if (rt == PT_O2 && Rand() % 9 == 0)
		{
			// Two particles become one: the oxygen is used up and this one turns to water. The
			// burst of 4 goes into the pressure cell of this particle, not that of the oxygen.
			sim->PartKill(ID(r));
			sim->PartChangeType(i, x, y, PT_WATR);
			sim->pv[cy][cx] += 4.0f;
		}
		return 0;
	});
	return 0;
}
