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

void Element_SHLD1::bud(Simulation* sim, int i, int x, int y, int nx, int ny)
{
	const int n = sim->PartCreate(-1, nx, ny, PT_SHLD1);
	if (n < 0)
		return;
	sim->parts[n].life = 7;
	sim->PartChangeType(i, x, y, PT_SHLD2);
}

namespace
{
	// What a shield of one level does with each kind of neighbour. The four levels differ only
	// in these values; the checks are disjoint by the neighbour's type, so their order is free.
	struct ShieldLevel
	{
		bool fillWhileLive;  // an empty neighbour gets SHLD1 while life > 0
		int budOneIn;        // else an empty neighbour buds a new shield 1 time in this many (0: never)
		int lowerNeighbour;  // a neighbour of this type is raised one level while life > 3 (PT_NONE: none)
		int sparkRaiseIn;    // a spark (while life is 0) raises the shield when Rand() % sparkRaiseOutOf
		int sparkRaiseOutOf; // is below sparkRaiseIn (0: never, and no number is drawn)
		int sparkGrowLife;   // life of the shields a spark grows around itself (-1: as made)
		int higherNeighbour; // a neighbour of this type raises the shield 2 times in 5 (PT_NONE: none)
	};

	constexpr ShieldLevel kLevels[4] = {
		//  fill   bud   lower      spark raise  grow  higher
		{ false, 0,    PT_NONE,  11, 40,  -1, PT_SHLD3 }, // SHLD1
		{ true,  0,    PT_NONE,  1,  8,   7,  PT_SHLD4 }, // SHLD2
		{ false, 2500, PT_SHLD1, 3,  500, 7,  PT_NONE },  // SHLD3
		{ false, 5500, PT_SHLD2, 0,  0,   7,  PT_NONE },  // SHLD4
	};
}

// The rule of all four levels (PT_SHLD1..PT_SHLD4 are consecutive numbers).
int Element_SHLD1::update(UPDATE_FUNC_ARGS)
{
	const int level = parts[i].type - PT_SHLD1;
	const ShieldLevel& rule = kLevels[level];
	const int next = PT_SHLD1 + level + 1;
	neighbour_scan::ScanOffsets(1, false, [&](int rx, int ry) {
		const int r = pmap[y + ry][x + rx];
		const int rt = TYP(r);
		if (!r)
		{
			if (rule.fillWhileLive)
			{
				if (parts[i].life > 0)
					sim->PartCreate(-1, x + rx, y + ry, PT_SHLD1);
			}
			else if (rule.budOneIn && Rand() % rule.budOneIn == 0)
				bud(sim, i, x, y, x + rx, y + ry);
		}
		else if (rt == PT_SPRK && parts[i].life == 0)
		{
			if (rule.sparkRaiseOutOf && Rand() % rule.sparkRaiseOutOf < rule.sparkRaiseIn)
				raise(sim, i, x, y, next);
			growAround(sim, x + rx, y + ry, rule.sparkGrowLife);
		}
		else if (rt == rule.lowerNeighbour && rt != PT_NONE && parts[i].life > 3)
			raise(sim, ID(r), x + rx, y + ry, rt + 1);
		else if (rt == rule.higherNeighbour && rt != PT_NONE && Rand() % 5 < 2)
			raise(sim, i, x, y, next);
	});
	return 0;
}
