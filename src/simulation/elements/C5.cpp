#include "simulation/RuleHelpers.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/ElementClasses.h"

Element_C5::Element_C5()
{
	Identifier = "DEFAULT_PT_C5";
	Name = "C-5";
	Colour = 0x2050E0;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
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

	Temperature = 295.15f;
	HeatConduct = 88;
	Description = "Cold explosive, set off by anything cold.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_C5::update;
}

// Anything cold that holds heat (a heat switch only while on), or cold flame, may set it off;
// every such neighbour gets its own chance, so the pressure can add up within one frame.
int Element_C5::update(UPDATE_FUNC_ARGS)
{
	ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
		const int t = TYP(r);
		Particle& n = parts[ID(r)];
		const bool cold = t != PT_C5 && n.temp < 100.0f && sim->elements[t].HeatConduct && (t != PT_HSWC || n.life == 10);
		if ((cold || t == PT_HFLM) && Rand() % 6 == 0)
		{
			sim->PartChangeType(i, x, y, PT_HFLM);
			parts[i].temp = 0.0f;
			n.temp = 0.0f;
			parts[i].life = 50 + Rand() % 150;
			sim->pv[y / CELL][x / CELL] += 1.5f;
		}
	});
	return 0;
}
