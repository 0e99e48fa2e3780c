#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/RaysAndSensors.h"

Element_ARAY::Element_ARAY()
{
	Identifier = "DEFAULT_PT_ARAY";
	Name = "ARAY";
	Colour = 0xFFBB00;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	HeatConduct = 0;
	Description = "Ray Emitter. Rays create points when they collide.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_ARAY::update;
}

namespace
{
	// Life of a point where two rays crossed; every ray through it keeps it that long again.
	constexpr int CROSSING_LIFE = 1020;

	// Spare floats of a store hold whole numbers; one that is not (an edited or damaged
	// value) gives 0 rather than an undefined conversion.
	int WholeOf(float v)
	{
		return v > -2147483648.0f && v < 2147483648.0f ? (int)v : 0;
	}

	bool PassesRay(const Particle& n, bool erasing)
	{
		switch (n.type)
		{
		case PT_INWR:
		case PT_ARAY:
		case PT_WIFI:
			return true;
		case PT_FILT:
			return erasing; // an ordinary ray takes its colour instead
		case PT_SPRK:
			return n.ctype == PT_INWR;
		case PT_SWCH:
			return n.life >= 10;
		default:
			return false;
		}
	}

	// A store hit by an ordinary ray gives out what it holds, below it first; the first
	// particle made takes the stored fields. With nothing inside it only waits 10 frames.
	void Release(Simulation* sim, Particle& store, int x, int y)
	{
		if (store.tmp == 0)
		{
			store.life = 10;
			return;
		}
		if (store.tmp < 0 || store.tmp >= PT_NUM)
			return; // a damaged content is never created
		static const int rows[3] = { 1, 0, -1 };
		static const int columns[3] = { 0, 1, -1 };
		for (int ry : rows)
			for (int rx : columns)
			{
				const int n = sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, store.tmp);
				if (n < 0)
					continue;
				Particle& made = sim->parts[n];
				made.temp = store.temp;
				made.life = store.tmp2;
				made.tmp = WholeOf(store.pavg[0]);
				made.ctype = WholeOf(store.pavg[1]);
				store.tmp = 0;
				store.life = 10;
				return;
			}
	}

	// The ray of one spark from the emitter e: points in the empty pixels, and at each
	// particle what its kind allows. Returns when the ray stops or leaves the field.
	void Shoot(Simulation* sim, int e, int x, int y, int ct, int dx, int dy)
	{
		Particle* parts = sim->parts;
		const bool erasing = ct == PT_PSCN;
		int colour = 0;
		for (int nx = x + dx, ny = y + dy; InField(nx, ny); nx += dx, ny += dy)
		{
			const bool first = nx == x + dx && ny == y + dy;
			const int r = sim->pmap[ny][nx];
			if (!r)
			{
				const int p = sim->PartCreate(SLOT_NORMAL, nx, ny, PT_BRAY);
				if (p >= 0)
				{
					if (erasing)
					{
						parts[p].tmp = 2;
						parts[p].life = 2;
					}
					else
						parts[p].ctype = colour;
					parts[p].temp = parts[e].temp;
				}
				continue;
			}
			Particle& n = parts[ID(r)];
			if (erasing)
			{
				if (n.type == PT_BRAY)
					n.life = 1;
				else if (n.type == PT_STOR)
				{
					n.tmp = 0;
					n.life = 0;
				}
				else if (!PassesRay(n, true))
					return;
				continue;
			}
			if (n.type == PT_BRAY)
			{
				if (n.tmp == 0)
				{
					// Crossing a ray point keeps it, but not the one right beside the emitter.
					if (!first)
					{
						n.life = CROSSING_LIFE;
						n.tmp = 1;
						if (n.ctype == 0)
							n.ctype = colour;
					}
					return;
				}
				if (n.tmp != 1)
					return;
				n.life = CROSSING_LIFE;
			}
			else if (n.type == PT_FILT)
				colour = n.ctype;
			else if (n.type == PT_STOR)
				Release(sim, n, nx, ny);
			else if (!PassesRay(n, false))
			{
				if (!first)
					sim->PartCreate(SLOT_NORMAL, nx, ny, PT_SPRK);
				// An instant-conductor ray runs on through every conductor it sparks.
				const int now = sim->pmap[ny][nx];
				const Particle& hit = parts[ID(now)];
				const bool goesOn = ct == PT_INST && now && hit.type == PT_SPRK && hit.ctype >= 0 &&
					hit.ctype < PT_NUM && (sim->elements[hit.ctype].Properties & PROP_CONDUCTS);
				if (!goesOn)
					return;
			}
		}
	}
}

int Element_ARAY::update(UPDATE_FUNC_ARGS)
{
	if (parts[i].life != 0)
		return 0;
	rays::ForEachTrigger(sim, x, y, [&](int ct, int dx, int dy) { Shoot(sim, i, x, y, ct, dx, dy); });
	return 0;
}
