#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	// Bits of tmp a new head inherits: no growth, no fading and the hue's colour bits 11-16.
	constexpr int INHERITED = Element_TRON::NO_GROWTH | Element_TRON::NO_FADING | 0x1F800;
	// Bits a head keeps when it becomes tail: no fading, dead end and the colour bits 11-15.
	constexpr int TAIL_KEEPS = Element_TRON::NO_FADING | Element_TRON::DEAD_END | 0xF800;
	// Heads steer clear of the outermost pixels.
	constexpr int MARGIN_LOW = 5, MARGIN_X_HIGH = 607, MARGIN_Y_HIGH = 379;

	// Left, up, right, down.
	constexpr int DIRECTION_X[4] = { -1, 0, 1, 0 };
	constexpr int DIRECTION_Y[4] = { 0, -1, 0, 1 };

	struct HueColours
	{
		int colour[Element_TRON::HUE_COLOURS];
		HueColours()
		{
			for (int k = 0; k < Element_TRON::HUE_COLOURS; k++)
			{
				int r, g, b;
				HsvToRgb(16 * k, 255, 255, &r, &g, &b);
				colour[k] = r * 65536 + g * 256 + b;
			}
		}
	};
	// Built during static initialisation, before any simulation exists, then only read.
	const HueColours hueColours;

	int DirectionOf(int tmp)
	{
		return (tmp >> 5) & 3;
	}

	// A pixel a head may run through, reached age frames from now.
	bool IsOpen(Simulation* sim, int x, int y, int age)
	{
		return x >= MARGIN_LOW && x <= MARGIN_X_HIGH && y >= MARGIN_LOW && y <= MARGIN_Y_HIGH &&
			!sim->wallMap[y / CELL][x / CELL] && Element_TRON::isPassable(sim, sim->pmap[y][x], age);
	}
}

Element_TRON::Element_TRON()
{
	Identifier = "DEFAULT_PT_TRON";
	Name = "TRON";
	Colour = 0xA9FF00;
	MenuVisible = 1;
	MenuSection = SC_SPECIAL;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 0.0f;
	HeatConduct = 40;
	Description = "Smart particles, Travels in straight lines and avoids obstacles. Grows with time.";
	State = ST_NONE;
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_TRON::update;
	Graphics = &Element_TRON::graphics;
	Create = &Element_TRON::create;
}

const int* Element_TRON::hueTable()
{
	return hueColours.colour;
}

// A head (bit 0) with a random hue (from bit 7) and direction (bits 5-6).
int Element_TRON::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	int h = Rand() % 360;
	int d = Rand() % 4;
	part.tmp = ((d | h << 2) << 5) | 1;
	part.tmp2 = 4;
	part.life = 5;
	return CREATE_GO_ON;
}

bool Element_TRON::isPassable(Simulation* sim, int v, int age)
{
	if (!v)
		return true;
	const Particle& p = sim->parts[ID(v)];
	const int t = TYP(v);
	if ((t == PT_SWCH && p.life >= 10) || (t == PT_INVIS && p.tmp == 1))
		return true;
	const int props = sim->elements[t].Properties;
	const bool dies = ((props & PROP_LIFE_KILL_DEC) && p.life >= 1) ||
		((props & PROP_LIFE_KILL) && (props & PROP_LIFE_DEC));
	return dies && p.life < age;
}

// Each step ahead counts, and so does the room beside it, out to as far as the tail would
// still reach from there.
int Element_TRON::measureRoom(Simulation* sim, int x, int y, int d, int length)
{
	if (length <= 0)
		return 0;
	const int dx = DIRECTION_X[d], dy = DIRECTION_Y[d];
	int n = 0;
	for (int k = 1; k <= length; k++)
	{
		const int xk = x + k * dx, yk = y + k * dy, rest = length - k;
		if (!IsOpen(sim, xk, yk, k - 1))
			return n;
		n++;
		for (int j = 1; j < rest && IsOpen(sim, xk - j * dy, yk - j * dx, k - 1 + j); j++)
			n++;
		for (int j = 1; j < rest && IsOpen(sim, xk + j * dy, yk + j * dx, k - 1 + j); j++)
			n++;
	}
	return n;
}

bool Element_TRON::spawnHead(Simulation* sim, int x, int y, int p, int d)
{
	const int np = sim->PartCreate(SLOT_NORMAL, x, y, PT_TRON);
	if (np < 0)
		return false;
	Particle& parent = sim->parts[p];
	if (parent.life >= 100)
	{
		if (!(parent.tmp & NO_GROWTH))
			parent.tmp2 = WrappingAdd(parent.tmp2, 1);
		parent.life = 5;
	}
	Particle& head = sim->parts[np];
	head.tmp = (parent.tmp & INHERITED) | d << 5 | HEAD | (np > p ? MOVED : 0);
	head.ctype = parent.ctype;
	head.tmp2 = parent.tmp2;
	head.life = WrappingAdd(parent.life, 2);
	return true;
}

// A head hands its role to a new particle one pixel on and stays behind as tail.
int Element_TRON::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.tmp & MOVED)
	{
		self.tmp &= ~MOVED;
		return 0;
	}
	if (self.tmp & HEAD)
	{
		const bool steady = self.tmp & STEADY;
		const int d0 = DirectionOf(self.tmp);
		const int r = Rand() % 340;
		int d = ((r == 1 || r == 3) && !steady) ? (d0 + r) % 4 : d0;
		const int a = measureRoom(sim, x, y, d, self.tmp2);
		int b1 = 0, b2 = 0, d1 = d, d2 = d;
		if (a < self.tmp2)
		{
			if (steady)
			{
				d1 = (d + 1) % 4;
				d2 = (d + 3) % 4;
			}
			else if (d == d0)
			{
				d1 = (d + 1 + 2 * (Rand() % 2)) % 4;
				d2 = (d1 + 2) % 4;
			}
			else
			{
				d1 = d0;
				d2 = (d + 2) % 4;
			}
			b1 = measureRoom(sim, x, y, d1, self.tmp2);
			b2 = measureRoom(sim, x, y, d2, self.tmp2);
		}
		int chosen = d;
		if (a < b1)
			chosen = d1;
		if (b1 < b2 && a < b2)
			chosen = d2;
		if (!spawnHead(sim, x + DIRECTION_X[chosen], y + DIRECTION_Y[chosen], i, chosen))
			self.tmp |= DEAD_END;
		self.tmp &= TAIL_KEEPS;
		self.life = self.tmp2;
	}
	else if (self.tmp & NO_FADING)
		self.life = WrappingAdd(self.life, 1);
	return 0;
}

int Element_TRON::graphics(GRAPHICS_FUNC_ARGS)
{
	const int colour = hueColours.colour[(cpart->tmp >> 11) & 31];
	*colr = (colour >> 16) & 0xFF;
	*colg = (colour >> 8) & 0xFF;
	*colb = colour & 0xFF;
	if (cpart->tmp & HEAD)
		*pixel_mode |= PMODE_GLOW;
	if (cpart->tmp & DEAD_END)
	{
		*pixel_mode |= FIRE_ADD | PMODE_FLARE;
		*firer = *colr;
		*fireg = *colg;
		*fireb = *colb;
		*firea = 255;
	}
	if (!(cpart->tmp & HEAD) && cpart->life < cpart->tmp2)
	{
		*pixel_mode &= ~PMODE_FLAT;
		*pixel_mode |= PMODE_BLEND;
		// An edited life below 0 draws fully faded rather than a negative alpha.
		*cola = cpart->life > 0 ? TruncateToInt(std::floor((float)cpart->life / (float)cpart->tmp2 * 255.0f)) : 0;
	}
	return 0;
}
