#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_SHLD1::Element_SHLD1()
{
	Identifier = "DEFAULT_PT_SHLD1";
	Name = "SHLD";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Description = "Shield, spark it to grow.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 7.0f;
	HighPressureTransition = PT_NONE;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_SHLD1::update;
}

void Element_SHLD1::raise(Simulation* sim, int i, int x, int y, int t)
{
	sim->PartChangeType(i, x, y, t);
	sim->parts[i].life = 7;
}

void Element_SHLD1::growAround(Simulation* sim, int x, int y, int life)
{
	neighbour_scan::ScanOffsets(1, true, [&](int rx, int ry) {
		const int nx = x + rx, ny = y + ry;
		if (!InField(nx, ny) || sim->pmap[ny][nx])
			return;
		const int n = sim->PartCreate(-1, nx, ny, PT_SHLD1);
		if (n >= 0 && life >= 0)
			sim->parts[n].life = life;
	});
}

int Element_SHLD1::update(UPDATE_FUNC_ARGS)
{
	(void)surround_space; (void)nt;
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		const int rt = TYP(r);
		if (rt == PT_SPRK && parts[i].life == 0)
		{
			if (Rand() % 40 < 11)
				raise(sim, i, x, y, PT_SHLD2);
			growAround(sim, x + rx, y + ry, -1);
		}
		else if (rt == PT_SHLD3 && Rand() % 5 < 2)
			raise(sim, i, x, y, PT_SHLD2);
	});
	return 0;
}
