/*
 * Runs a solid that answers a nearby spark with a pulse across the whole world. When its life is 0
 * and a spark is in reach, update starts the recharge, adds to the flash and calls Pulse. Pulse
 * walks the particle slots, picks the active ones, may damage each by chance, and lets
 * StrikeAround roll for the things near it. Heat and ReplaceByBroken apply the damage.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

Element_EMP::Element_EMP()
{
	Identifier = "DEFAULT_PT_EMP";
	Name = "EMP";
	Colour = 0x66AAFF;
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
	Hardness = 3;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 121;
	Description = "Electromagnetic pulse. Breaks activated electronics.";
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

	Update = &Element_EMP::update;
	Graphics = &Element_EMP::graphics;
}

namespace
{
	// The life set on firing; update does nothing until it has run down to 0.
	constexpr int RECHARGE_FRAMES = 220;
	constexpr int FLASH_STEP = 3;
	constexpr int FLASH_MAX = 40;

	void Heat(Particle& p, float by)
	{
		p.temp = ClampFloat(p.temp + by, MIN_TEMP, MAX_TEMP);
	}

	// Broken electronics take the slot of what they replace, so the pass order stays.
	void ReplaceByBroken(Simulation* sim, int n, int x, int y)
	{
		const int made = sim->PartCreate(n, x, y, PT_BREC);
		// A negative result is no slot, so heat is added only when the particle was made.
		if (made >= 0)
			Heat(sim->parts[made], 1000.0f);
	}

	bool IsActive(const Particle& p)
	{
		// A switch counts only while its life is neither 0 nor 10, for example 5.
		return p.type == PT_SPRK || (p.type == PT_SWCH && p.life != 0 && p.life != 10) ||
			(p.type == PT_WIRE && p.ctype > 0);
	}

	bool IsElectronic(const Particle& p)
	{
		// A spark is judged by its ctype: one with ctype PT_METL is active but not electronic, so
		// it spares metal and WIFI around it.
		switch (p.ctype)
		{
		case PT_PSCN:
		case PT_NSCN:
		case PT_PTCT:
		case PT_NTCT:
		case PT_INST:
		case PT_SWCH:
			return true;
		default:
			return p.type == PT_WIRE || p.type == PT_SWCH;
		}
	}

	// What the pulse does to the things around one active particle at (x, y).
	void StrikeAround(Simulation* sim, int x, int y, bool electronic)
	{
		neighbour_scan::ScanOffsets(2, false, [&](int rx, int ry) {
			const int nx = x + rx, ny = y + ry;
			// The field test has to come first, as it keeps the map read inside the array.
			if (!InField(nx, ny) || !sim->pmap[ny][nx])
				return;
			const int n = ID(sim->pmap[ny][nx]);
			Particle& near = sim->parts[n];
			const int t = near.type;
			// Metal breaks in stages, METL to BMTL to BRMT. Each active particle strikes in turn,
			// so metal near two of them can pass both stages in one pulse.
			if (electronic && t == PT_METL)
			{
				if (Rand() % 280 == 0)
					Heat(near, 3000.0f);
				if (Rand() % 300 == 0)
					sim->PartChangeType(n, nx, ny, PT_BMTL);
			}
			else if (electronic && t == PT_BMTL)
			{
				if (Rand() % 280 == 0)
					Heat(near, 3000.0f);
				if (Rand() % 160 == 0)
				{
					sim->PartChangeType(n, nx, ny, PT_BRMT);
					Heat(near, 1000.0f);
				}
			}
			else if (electronic && t == PT_WIFI)
			{
				if (Rand() % 8 == 0)
					near.temp = (float)(Rand() % 9999);
				if (Rand() % 16 == 0)
					ReplaceByBroken(sim, n, nx, ny);
			}
			else if (t == PT_SWCH)
			{
				if (Rand() % 100 == 0)
					sim->PartChangeType(n, nx, ny, PT_BREC);
				if (Rand() % 100 == 0)
					Heat(near, 2000.0f);
			}
			else if (t == PT_DLAY)
			{
				// Sets a new temperature instead of adding heat: 0 to 255 whole degrees Celsius.
				if (Rand() % 70 == 0)
					near.temp = 273.15f + (float)(Rand() % 256);
			}
			else if (t == PT_ARAY)
			{
				if (Rand() % 60 == 0)
					ReplaceByBroken(sim, n, nx, ny);
			}
		});
	}

	// The pulse over the whole world, slot by slot.
	void Pulse(Simulation* sim)
	{
		for (int p = 0; p <= sim->lastActiveIndex; p++)
		{
			Particle& part = sim->parts[p];
			// Tested when the slot's turn comes, so a switch already turned to BREC by a lower
			// slot no longer strikes.
			if (!IsActive(part))
				continue;
			// Its neighbourhood is found from the truncated position, not the rounded one.
			const int x = TruncateToInt(part.x), y = TruncateToInt(part.y);
			// Taken before the particle's own damage, so it still strikes as electronics after
			// turning into BREC below.
			const bool electronic = IsElectronic(part);
			if (electronic)
			{
				if (Rand() % 100 == 0)
					Heat(part, 3000.0f);
				// The second roll happens only when the first fails, so NTCT comes up in 79/80 of
				// 1/120, about 0.8 percent.
				if (Rand() % 80 == 0)
					sim->PartChangeType(p, PixelOf(part.x), PixelOf(part.y), PT_BREC);
				else if (Rand() % 120 == 0)
					sim->PartChangeType(p, PixelOf(part.x), PixelOf(part.y), PT_NTCT);
			}
			StrikeAround(sim, x, y, electronic);
		}
	}
}

int Element_EMP::update(UPDATE_FUNC_ARGS)
{
	if (parts[i].life != 0)
		return 0;
	const int fired = neighbour_scan::ScanOffsets(2, false, [&](int rx, int ry) {
		return InField(x + rx, y + ry) && sparks::IsSparkIn(sim, pmap[y + ry][x + rx], sparks::Window::OneTo3) ? 1 : 0;
	});
	if (!fired)
		return 0;
	parts[i].life = RECHARGE_FRAMES;
	// Firings add up to the cap: from 39 the next one gives 40, not 42.
	sim->flashCountdown = std::min(sim->flashCountdown + FLASH_STEP, FLASH_MAX);
	Pulse(sim);
	return 0;
}

// Bright while it recharges, fading back to its own colour.
int Element_EMP::graphics(GRAPHICS_FUNC_ARGS)
{
	const long long life = cpart->life;
	if (life != 0)
	{
		// At life 220 red and green are 255 and blue 0; at life 100 they are 150 and 100. The wide
		// type keeps extreme life values from overflowing.
		const long long bright = std::min<long long>((long long)std::floor((double)life * 1.5), 255);
		*colr = *colg = (int)std::max<long long>(bright, INT_MIN);
		*colb = (int)std::clamp<long long>(200 - life, 0, 255);
	}
	return 0;
}
