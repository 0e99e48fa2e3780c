#include "simulation/RuleHelpers.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/ElementClasses.h"

Element_BOMB::Element_BOMB()
{
	Identifier = "DEFAULT_PT_BOMB";
	Name = "BOMB";
	Colour = 0xFFF288;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Bomb. Explodes and destroys all surrounding particles when it touches something.";
	State = ST_NONE;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_SPARKSETTLE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_BOMB::update;
	Graphics = &Element_DMG::graphics;
}

namespace
{
	// What a bomb neither goes off at nor destroys (besides other bombs and embers).
	bool Withstands(int t)
	{
		return t == PT_DMND || t == PT_CLNE || t == PT_PCLN || t == PT_BCLN || t == PT_VIBR;
	}

	constexpr int DESTROY_RADIUS = 8; // pixels emptied (and refilled with short-lived embers)
	constexpr int SCATTER_RADIUS = 9; // empty pixels up to here get flying embers
}

// At its first touch of anything else it empties a disc around it and throws embers.
int Element_BOMB::update(UPDATE_FUNC_ARGS)
{
	if (!ScanNeighbours(pmap, x, y, 1, [](int, int, int r) {
			const int t = TYP(r);
			return t != PT_BOMB && t != PT_EMBR && !Withstands(t);
		}))
		return 0;

	// Out of the map first, so that the disc's deletion passes over the bomb itself.
	pmap[y][x] = 0;
	// Both discs go row by row (ry outer).
	for (int ry = -DESTROY_RADIUS; ry <= DESTROY_RADIUS; ry++)
		for (int rx = -DESTROY_RADIUS; rx <= DESTROY_RADIUS; rx++)
		{
			const int nx = x + rx, ny = y + ry;
			if (rx * rx + ry * ry > DESTROY_RADIUS * DESTROY_RADIUS || !InField(nx, ny) || Withstands(TYP(pmap[ny][nx])))
				continue;
			sim->DeletePartAt(nx, ny);
			sim->pv[ny / CELL][nx / CELL] += 0.1f;
			const int e = sim->PartCreate(SLOT_FORCED, nx, ny, PT_EMBR);
			if (e < 0)
				continue;
			sim->parts[e].tmp = 2;
			sim->parts[e].life = 2;
			sim->parts[e].temp = MAX_TEMP;
		}
	for (int ry = -SCATTER_RADIUS; ry <= SCATTER_RADIUS; ry++)
		for (int rx = -SCATTER_RADIUS; rx <= SCATTER_RADIUS; rx++)
		{
			const int nx = x + rx, ny = y + ry;
			if (rx * rx + ry * ry > SCATTER_RADIUS * SCATTER_RADIUS || !InField(nx, ny) || pmap[ny][nx])
				continue;
			const int e = sim->PartCreate(SLOT_FORCED, nx, ny, PT_EMBR);
			if (e < 0)
				continue;
			Particle& ember = sim->parts[e];
			ember.tmp = 0;
			ember.life = 50;
			ember.temp = MAX_TEMP;
			ember.vx = (float)(Rand() % 40 - 20);
			ember.vy = (float)(Rand() % 40 - 20);
		}
	sim->PartKill(i);
	return 1;
}
