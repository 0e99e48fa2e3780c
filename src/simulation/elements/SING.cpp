#include <cmath>
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/PressureCells.h"

Element_SING::Element_SING()
{
	Identifier = "DEFAULT_PT_SING";
	Name = "SING";
	Colour = 0x242424;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.36f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.1f;
	Gravity = 0.12f;
	Diffusion = 0.0f;
	HotAir = -0.001f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 86;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Singularity. Creates huge amounts of negative pressure and destroys everything.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_SING::update;
	Create = &Element_SING::create;
}

int Element_SING::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = Rand() % 50 + 60;
	return CREATE_GO_ON;
}

namespace
{
	constexpr int MOST_SWALLOWED = 255; // the most mass a singularity holds

	// The burst of a singularity that swallowed n particles: pressure in the 3 x 3 cells around,
	// then photons, neutrons and electrons flung from its pixel.
	void Burst(Simulation* sim, int x, int y, int n)
	{
		const int cx = x / CELL, cy = y / CELL;
		for (int dx = -1; dx <= 1; dx++)
			for (int dy = -1; dy <= 1; dy++)
				if (cx + dx >= 0 && cy + dy >= 0 && cx + dx < XCELLS && cy + dy < YCELLS)
					sim->pv[cy + dy][cx + dx] = ClampPressure(sim->pv[cy + dy][cx + dx] + (float)n);
		// A negative count can only be typed in; it swallowed nothing, so nothing comes out.
		int s = n < 0 ? 0 : (n > MOST_SWALLOWED ? MOST_SWALLOWED : n);
		if (s >= 1)
			s /= 8;
		static const int kinds[3] = { PT_PHOT, PT_NEUT, PT_ELEC };
		const int count = (int)((float)(s * s) * 3.1415927f);
		for (int k = 0; k < count; k++)
		{
			const int j = sim->PartCreate(SLOT_FORCED, x, y, kinds[Rand() % 3]);
			if (j < 0)
			{
				if (sim->freeListHead < 0)
					break;
				continue;
			}
			Particle& p = sim->parts[j];
			p.temp = 4999.0f;
			p.life = Rand() % 300;
			const float a = 2.0f * 3.1415927f * (float)Rand() / (float)RAND_LIMIT;
			const float v = 5.0f * (float)Rand() / (float)RAND_LIMIT;
			p.vx = std::cos(a) * v;
			p.vy = std::sin(a) * v;
		}
	}
}

// Sucks the air towards minus its mass and swallows its neighbours, growing heavier and hotter;
// when its life has run out it bursts with what it swallowed.
int Element_SING::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	// its mass is at most 255, but an edited life could ask the air for any pressure
	PullCellPressures(sim, x, y, ClampPressure(-(float)self.life), 0.1f);

	if (self.life >= 1)
	{
		ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
			const int rt = TYP(r);
			if (rt == PT_DMND || Rand() % 3 != 0)
				return;
			Particle& other = parts[ID(r)];
			if (rt == PT_SING && other.life > 10)
			{
				const long long mass = (long long)self.life + other.life;
				if (mass <= MOST_SWALLOWED)
				{
					self.life = (int)mass;
					self.temp = ClampTemp(self.temp + other.temp);
					sim->PartKill(ID(r));
				}
			}
			else if ((long long)self.life + 3 <= MOST_SWALLOWED)
			{
				self.tmp = WrappingAdd(self.tmp, 1);
				self.life += 3;
				self.temp = ClampTemp(self.temp + other.temp);
				sim->PartKill(ID(r));
			}
			else if (rt != PT_SING && Rand() % 100 == 0)
			{
				const int j = sim->PartCreate(ID(r), x + rx, y + ry, PT_SING);
				if (j >= 0)
					parts[j].life = Rand() % 50 + 60;
			}
		});
		return 0;
	}

	Burst(sim, x, y, self.tmp);
	sim->PartKill(i);
	return 1;
}
