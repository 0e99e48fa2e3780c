/*
 * Simulates a liquid whose state sits in three counters: life above 1000 means charged, tmp is a
 * repeating countdown, and tmp2 is stored energy. create sets the first two. update scans the
 * neighbours first, since that can end the step, then runs the counters, tests for the change into
 * warp, shares energy and applies the cold. graphics reads the same counters and the temperature.
 */
#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_EXOT::Element_EXOT()
{
	Identifier = "DEFAULT_PT_EXOT";
	Name = "EXOT";
	Colour = 0x404040;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0003f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 46;

	Temperature = 293.15f;
	HeatConduct = 250;
	Description = "Exotic matter. Explodes with excess exposure to electrons. Has many other odd reactions.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_EXOT::update;
	Graphics = &Element_EXOT::graphics;
	Create = &Element_EXOT::create;
}

int Element_EXOT::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	part.life = 1000;
	// Just under the 245 that mirroring needs, so a new particle must first run its countdown to 0
	// and restart at 250.
	part.tmp = 244;
	return CREATE_GO_ON;
}

namespace
{
	// What a charged exotic particle never turns into.
	bool NeverMirrored(int t)
	{
		return t == PT_EXOT || t == PT_BREC || t == PT_DMND || t == PT_CLNE || t == PT_PRTI || t == PT_PRTO ||
			t == PT_PCLN || t == PT_VOID || t == PT_NBHL || t == PT_WARP;
	}
}

// Takes energy from charged warp and charge from its own kind, makes vibranium out of molten
// titanium or gold, and, charged, turns into what it touches. Its energy leaks away, spreads
// through the body and, when there is too much of it, makes warp.
int Element_EXOT::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	// A reference into the air map, so the changes below act on the whole cell's pressure.
	float& pressure = sim->pv[y / CELL][x / CELL];
	// How the scan may end the rule: the particle was used up, or it became its neighbour.
	constexpr int USED_UP = 1, MIRRORED = 2;
	const int ended = ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		(void)rx; (void)ry;
		const int rt = TYP(r);
		Particle& other = parts[ID(r)];
		if (rt == PT_WARP)
		{
			if (other.tmp2 > 2000 && Rand() % 100 == 0)
				self.tmp2 = WrappingAdd(self.tmp2, 100);
		}
		else if (rt == PT_EXOT)
		{
			if (other.life == 1500 && Rand() % 1000 == 0)
				self.life = 1500;
		}
		else if (rt == PT_LAVA)
		{
			// Making vibranium costs the exotic particle. Lava that is already vibranium also uses
			// it up, but only 1 time in 1000.
			if (other.ctype == PT_TTAN || other.ctype == PT_GOLD)
			{
				if (Rand() % 10 == 0)
				{
					other.ctype = PT_VIBR;
					sim->PartKill(i);
					return USED_UP;
				}
			}
			else if (other.ctype == PT_VIBR && Rand() % 1000 == 0)
			{
				sim->PartKill(i);
				return USED_UP;
			}
		}
		// The countdown restarts at 250, so the scan sees tmp at 246 to 250 in only 5 steps of
		// each 250 at normal speed.
		if (self.tmp > 245 && self.life > 1000 && !NeverMirrored(rt))
		{
			sim->PartCreate(i, x, y, rt);
			return MIRRORED;
		}
		return 0;
	});
	// A mirrored particle lives on in slot i as another element, so the step ends with 0; the
	// rules below must not touch it.
	if (ended)
		return ended == USED_UP ? 1 : 0;

	self.tmp = WrappingAdd(self.tmp, -1);
	self.tmp2 = WrappingAdd(self.tmp2, -1);
	// Also catches values from outside the range: the lowest int wraps to the highest and is set
	// to 250.
	if (self.tmp <= 0 || self.tmp > 250)
		self.tmp = 250;

	// Between the limits an uncharged particle raises the pressure by its energy: tmp2 4000 adds
	// 0.025 per step. Above 6000 it becomes warp, while a charged one stays exotic with tmp2 at
	// 10000.
	if (self.tmp2 <= 0)
		self.tmp2 = 1;
	else if (self.tmp2 > 6000)
	{
		self.tmp2 = 10000;
		if (self.life <= 1000)
		{
			sim->PartChangeType(i, x, y, PT_WARP);
			return 0;
		}
	}
	else if (self.life <= 1000)
		pressure += (float)self.tmp2 * 0.00000625f;

	// Unlike the energy limit above, this way into warp is open to charged particles too.
	if (pressure > 200.0f && self.temp > 9000.0f && self.tmp2 > 200)
	{
		self.tmp2 = 6000;
		sim->PartChangeType(i, x, y, PT_WARP);
		return 0;
	}

	// Nine random tries in the 5 x 5 block, ending at the first partner with less energy, so
	// energy flows only downwards.
	if (self.tmp2 > 100)
		for (int k = 0; k < 9; k++)
		{
			const int rx = Rand() % 5 - 2;
			const int ry = Rand() % 5 - 2;
			const int nx = x + rx, ny = y + ry;
			if (nx < 0 || nx >= XRES || ny < 1 || ny >= YRES || (!rx && !ry))
				continue;
			const int r = pmap[ny][nx];
			if (TYP(r) != PT_EXOT)
				continue;
			Particle& other = parts[ID(r)];
			if (other.tmp2 < self.tmp2 && other.tmp2 >= 0)
			{
				ShareCount(self.tmp2, other.tmp2);
				break;
			}
		}

	// Below 0 degrees Celsius it stands still, draws pressure down and counts tmp down by two per
	// step instead of one.
	if (self.temp < 273.15f)
	{
		self.vx = 0.0f;
		self.vy = 0.0f;
		pressure -= 0.01f;
		self.tmp = WrappingAdd(self.tmp, -1);
	}
	return 0;
}

// Charged it shines by its temperature; else it sparkles by its energy, or glows dimly by its
// temperature, brighter by its tmp.
int Element_EXOT::graphics(GRAPHICS_FUNC_ARGS)
{
	const int q = TruncateToInt(cpart->temp);
	const int c = cpart->tmp;
	const int e = cpart->tmp2;
	if (cpart->life > 1000)
	{
		// For example, 293 K with tmp 244 gives a grey of 116.
		const int v = (int)(std::sin(q * 0.013 + 6.0) * 127.0 + c / 2.9 + 80.0);
		*colr = *colg = *colb = v;
	}
	else if ((long long)e - 1 > Rand() % 1000)
	{
		// Reached with a chance of tmp2 - 1 in 1000: never at 1, half the time at 501, and always
		// from 1001.
		const float f = (float)e * 0.04045f;
		*colr = (int)(std::sin(f + 4.0f) * 127.0f + 150.0f);
		*colg = (int)(std::sin(f + 6.0f) * 127.0f + 150.0f);
		*colb = (int)(std::sin(f + 8.0f) * 127.0f + 150.0f);
		*firea = 100;
		*firer = *fireg = *fireb = 0;
		*pixel_mode |= PMODE_FLAT | PMODE_FLARE;
		return 0;
	}
	else
	{
		const float f = (float)q * 0.00045f;
		// tmp 244 adds about 143 to each channel and tmp 50 about 29, so the glow dims with the
		// countdown and jumps back when it restarts.
		const float k = (float)c / 1.7f;
		*colr = (int)(std::sin(f + 4.0f) * 127.0f + k);
		*colg = (int)(std::sin(f + 6.0f) * 127.0f + k);
		*colb = (int)(std::sin(f + 8.0f) * 127.0f + k);
	}
	*cola = *firea = c / 6;
	*firer = *colr;
	*fireg = *colg;
	*fireb = *colb;
	*pixel_mode |= FIRE_ADD | PMODE_BLUR;
	return 0;
}
