/*
 * Sets up the strongest shield level and its rule. A spark grows first-level shields around
 * itself, a recently charged shield lifts SHLD2 neighbours to SHLD3, and an empty neighbour may
 * rarely get a bud. Raising and growing go through Element_SHLD1's helpers, and life, which counts
 * down, decides which of the two can happen: above 3 for raising, exactly 0 for answering a spark.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_SHLD4::Element_SHLD4()
{
	Identifier = "DEFAULT_PT_SHLD4";
	Name = "SHD4";
	Colour = 0x212121;
	MenuVisible = 0;
	MenuSection = 16; // a section no menu shows
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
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

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Shield lvl 4.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 40.0f;
	HighPressureTransition = PT_NONE;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_SHLD4::update;
}

int Element_SHLD4::update(UPDATE_FUNC_ARGS)
{
	(void)surround_space; (void)nt;
	neighbour_scan::ScanOffsets(1, false, [&](int rx, int ry) {
		const int r = pmap[y + ry][x + rx];
		const int rt = TYP(r);
		if (!r)
		{
			// Budding drops the top level straight to the second one.
			if (Rand() % 5500 == 0)
			{
				const int n = sim->PartCreate(-1, x + rx, y + ry, PT_SHLD1);
				// Without a new particle this shield keeps its level, so it pays for a bud only
				// when there is one.
				if (n >= 0)
				{
					parts[n].life = 7;
					sim->PartChangeType(i, x, y, PT_SHLD2);
				}
			}
		}
		else if (rt == PT_SHLD2 && parts[i].life > 3)
			Element_SHLD1::raise(sim, ID(r), x + rx, y + ry, PT_SHLD3);
		else if (rt == PT_SPRK && parts[i].life == 0)
			Element_SHLD1::growAround(sim, x + rx, y + ry, 7);
	});
	return 0;
}
