/*
 * Defines solid coal with two independent countdowns that update advances: life for burning and
 * tmp for crumbling under pressure. Burning ends in fire, crumbling in broken coal. update also
 * records the highest temperature in tmp2, which graphics uses for a lasting tint, while the
 * flicker follows the present temperature. Because broken coal shares this code, the crumbling
 * step checks the type first.
 */
#include <algorithm>
#include <cmath>
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_COAL::Element_COAL()
{
	Identifier = "DEFAULT_PT_COAL";
	Name = "COAL";
	Colour = 0x222222;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Hardness = 20;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 200;
	Description = "Coal, Burns very slowly. Gets red when hot.";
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

	Update = &Element_COAL::update;
	Graphics = &Element_COAL::graphics;
	Create = &Element_COAL::create;
}

int Element_COAL::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	// 110 is above the burning limit of 100 and 50 above the crumbling limit of 40, so new coal
	// does neither.
	part.life = 110;
	part.tmp = 50;
	return CREATE_GO_ON;
}

// Shared by COAL and BCOL.
int Element_COAL::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.life <= 0)
	{
		sim->PartCreate(i, x, y, PT_FIRE);
		return 1;
	}
	// Life from 100 upwards is idle. Once below, burning goes on by itself: from 99 it takes 99
	// frames to reach 0, and the next one turns the coal to fire.
	if (self.life < 100)
	{
		self.life--;
		// Two rolls of 0 to 2 pick one pixel of the 3x3 block around the coal.
		const int r1 = Rand() % 3;
		const int r2 = Rand() % 3;
		sim->PartCreate(-1, x - 1 + r1, y - 1 + r2, PT_FIRE);
	}
	if (self.type == PT_COAL)
	{
		// Pressure starts the crumbling count; it runs down to broken coal.
		if (sim->pv[y / CELL][x / CELL] > 4.3f && self.tmp > 40)
			self.tmp = 39;
		else if (self.tmp < 40)
		{
			if (self.tmp <= 0)
			{
				sim->PartCreate(i, x, y, PT_BCOL);
				return 1;
			}
			// This branch does not look at pressure, so a started count finishes even after the
			// pressure drops.
			self.tmp--;
		}
	}
	// Only ever raised, so the tint remains after cooling.
	if (self.temp > (float)self.tmp2)
		self.tmp2 = TruncateToInt(self.temp);
	return 0;
}

// Shared by COAL and BCOL: reddened by the hottest it has been, flickering while hot.
int Element_COAL::graphics(GRAPHICS_FUNC_ARGS)
{
	*colr = std::min((int)(((float)cpart->tmp2 - 295.15f) * 0.33333334f + (float)*colr), 170);
	// A record below 295.15 would pull red under green. The next line copies the result to all
	// channels, so past heat alone shows as lighter grey.
	if (*colr < *colg)
		*colr = *colg;
	*colg = *colb = *colr;

	const float q = cpart->temp - 295.15f;
	if (q > 100.0f)
	{
		// Capped at 200, where f is about 1.257 and red gains about 215. At q = 150, m is 50 and
		// red gains about 70.
		const int m = q > 300.0f ? 200 : (int)(q - 100.0f);
		const float f = (float)m * 0.006283f;
		*colr = (int)(sinf(f) * 226.0f + (float)*colr);
		*colg = (int)(sin(f * 4.55 + 3.14) * 34.0 + *colg);
		*colb = (int)(sin(f * 2.22 + 3.14) * 64.0 + *colb);
	}
	return 0;
}
