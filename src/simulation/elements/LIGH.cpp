#include <algorithm>
#include <cmath>
#include <utility>
#include "graphics/RenderConstants.h"
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/Ignition.h"
#include "simulation/elements/NeighbourScan.h"

Element_LIGH::Element_LIGH()
{
	Identifier = "DEFAULT_PT_LIGH";
	Name = "LIGH";
	Colour = 0xFFFFC0;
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
	HeatConduct = 0;
	Description = "Lightning. Change the brush size to set the size of the lightning.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_LIGH::update;
	Graphics = &Element_LIGH::graphics;
	Create = &Element_LIGH::create;
}

// A user's bolt (p = -2) keeps the record's life and temperature. Its direction (tmp, in
// degrees) follows the gravity field at the pixel, a random one where there is almost no
// field, give or take 20 degrees.
int Element_LIGH::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	if (p != SLOT_USER_TOOL)
	{
		part.life = 30;
		part.temp = 4500.0f;
	}
	float gx, gy;
	sim->GetGravityField(x, y, 1.0f, 1.0f, &gx, &gy);
	float g2 = gx * gx + gy * gy;
	if (g2 < 0.0016f)
	{
		float angle = (float)(Rand() % 6284) * 0.001f;
		float len = 0.04f - std::sqrt(g2);
		gx += std::cos(angle) * len;
		gy += std::sin(angle) * len;
	}
	part.tmp2 = 4;
	int a = TruncateToInt(std::atan2(-gy, gx) * -57.295776f);
	part.tmp = (Rand() % 40 - a + 340) % 360;
	return CREATE_GO_ON;
}

namespace
{
	// Strength beyond which an edited life is taken as this much: a bolt of it already crosses
	// the field in one segment, and the power and segment arithmetic stay well inside int.
	constexpr int MAX_BOLT_LIFE = 10000;

	// The bolt's power from its strength and temperature: the product in single precision, the
	// scaling in double.
	int BoltPower(int life, float temp)
	{
		const float product = (float)(life / 40 + 1) * temp;
		return TruncateToInt((double)product * 0.65);
	}

	// Heat added to a neighbour, kept within the temperature range.
	void Heat(Particle& p, float amount)
	{
		p.temp = ClampFloat(amount + p.temp, 0.0f, 9999.0f);
	}

	// One branch of a head at (x, y): direction d degrees, length len.
	void Branch(Simulation* sim, int x, int y, int d, int len, int temp, int life)
	{
		const float a = (float)d * 3.1415927f * 0.0055555557f;
		const int ex = x + (int)(std::cos(a) * (float)len);
		const int ey = y - (int)(std::sin(a) * (float)len);
		Element_LIGH::drawBolt(sim, x, y, ex, ey, PT_LIGH, temp, life, d, 0);
	}
}

int Element_LIGH::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const int life = std::clamp(self.life, -MAX_BOLT_LIFE, MAX_BOLT_LIFE);
	const int power = BoltPower(life, self.temp);
	float& ownPressure = sim->pv[y / CELL][x / CELL];

	if (sim->aheat_enable)
	{
		float& heat = sim->hv[y / CELL][x / CELL];
		heat = std::min(heat + (float)(power / 50), 9999.0f);
	}

	const Element* elements = sim->elements;
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		const int nx = x + rx, ny = y + ry;
		const int n = ID(r), t = TYP(r);
		Particle& other = parts[n];
		IgniteNeighbour(sim, PT_LIGH, x, y, surround_space, n, t, nx, ny);
		switch (t)
		{
		case PT_FIRE: case PT_CLNE: case PT_DMND: case PT_THDR:
			Heat(other, (float)(power / 10));
			return;
		case PT_LIGH: case PT_TESC:
			return;
		case PT_PLUT: case PT_DEUT:
			Heat(other, (float)power);
			ownPressure += (float)(power / 35);
			if (Rand() % 3 == 0)
			{
				sim->PartChangeType(n, nx, ny, PT_NEUT);
				other.life = Rand() % 480 + 480;
				other.vx = (float)(Rand() % 10 - 5);
				other.vy = (float)(Rand() % 10 - 5);
			}
			break;
		case PT_STKM:
			if (sim->player.elem != PT_LIGH)
				other.life = WrappingAdd(other.life, -(power / 100));
			break;
		case PT_STKM2:
			if (sim->player2.elem != PT_LIGH)
				other.life = WrappingAdd(other.life, -(power / 100));
			break;
		case PT_COAL: case PT_BCOL:
			if (other.life > 100)
				other.life = 99;
			break;
		default:
			break;
		}
		// By the element the neighbour was when the scan reached it, whatever it is now.
		if ((elements[t].Properties & PROP_CONDUCTS) && other.life == 0)
			sim->PartCreate(n, nx, ny, PT_SPRK);
		ownPressure += (float)(power / 400);
		if (elements[t].HeatConduct)
			Heat(other, (float)power * 0.7692308f);
	});

	if (self.tmp2 == 3)
	{
		self.tmp2 = 0;
		return 1;
	}
	if (self.tmp2 < 0)
	{
		sim->PartKill(i);
		return 1;
	}
	if (self.tmp2 > 0 && life > 1)
	{
		const int d = WrappingAdd(self.tmp, Rand() % 60 - 30) % 360;
		const int len = Rand() % (life + 1) + (int)(1.5 * life);
		const int temp = TruncateToInt(self.temp);
		Branch(sim, x, y, d, len, temp, life);
		if (self.tmp2 == 2)
		{
			const int d2 = (d - Rand() % 200 + 100) % 360;
			Branch(sim, x, y, d2, len, temp, life);
		}
		self.tmp2 = -1;
		return 1;
	}
	// A head too weak to branch ends as an ordinary segment particle.
	self.tmp2 = -1;
	return 1;
}

bool Element_LIGH::placeBoltPoint(Simulation* sim, int x, int y, int t, int temp, int life, int tmp, int tmp2, bool last)
{
	const int p = sim->PartCreate(SLOT_NORMAL, x, y, t);
	if (p != -1)
	{
		Particle& part = sim->parts[p];
		part.temp = (float)temp;
		part.tmp = tmp;
		if (last)
		{
			part.tmp2 = tmp2 * tmp2 / 10 + 60 < Rand() % 200 ? 2 : 1;
			part.life = (int)((double)life * 2.0 / 3.0 - Rand() % 2);
		}
		else
		{
			part.life = life;
			part.tmp2 = tmp2;
		}
		return true;
	}
	if (!InField(x, y))
		return false;
	const int r = sim->pmap[y][x];
	const int o = TYP(r);
	if (o == PT_BHOL || o == PT_NBHL)
		return false;
	const Particle& occupant = sim->parts[ID(r)];
	if (o == PT_VOID || (o == PT_PVOD && occupant.life >= 10))
	{
		// A void that would swallow this element ends the segment; one that lets it pass does not.
		const bool swallows = !occupant.ctype || ((occupant.ctype == t) != ((occupant.tmp & 1) == 1));
		return !swallows;
	}
	return true;
}

void Element_LIGH::drawBolt(Simulation* sim, int x1, int y1, int x2, int y2, int t, int temp, int life, int tmp, int tmp2)
{
	const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
	if (steep)
	{
		std::swap(x1, y1);
		std::swap(x2, y2);
	}
	const int major = x2 - x1;
	const float slope = major ? (float)std::abs(y2 - y1) / (float)major : 0.0f;
	const int minorStep = y1 < y2 ? 1 : -1;
	float error = 0.0f;
	int minor = y1;
	auto plot = [&](int m) {
		const bool last = m == x2;
		return steep ? placeBoltPoint(sim, minor, m, t, temp, life, tmp, tmp2, last)
		             : placeBoltPoint(sim, m, minor, t, temp, life, tmp, tmp2, last);
	};
	if (x1 <= x2)
	{
		for (int m = x1; m <= x2; m++)
		{
			if (!plot(m))
				return;
			error += slope;
			if (error >= 0.5f)
			{
				minor += minorStep;
				error -= 1.0f;
			}
		}
	}
	else
	{
		for (int m = x1; m >= x2; m--)
		{
			if (!plot(m))
				return;
			error += slope;
			if (error <= -0.5f)
			{
				minor += minorStep;
				error += 1.0f;
			}
		}
	}
}

int Element_LIGH::graphics(GRAPHICS_FUNC_ARGS)
{
	*colr = 235;
	*colg = 245;
	*colb = 255;
	*firea = 120;
	*firer = 235;
	*fireg = 245;
	*fireb = 255;
	*pixel_mode |= FIRE_ADD | PMODE_GLOW;
	return 1;
}
