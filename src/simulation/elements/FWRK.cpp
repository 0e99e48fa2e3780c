#include <algorithm>
#include <cmath>
#include "simulation/RuleHelpers.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_FWRK::Element_FWRK()
{
	Identifier = "DEFAULT_PT_FWRK";
	Name = "FWRK";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.4f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 97;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "Original version of fireworks, activated by heat/neutrons.";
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

	Update = &Element_FWRK::update;
}

// Heat (the hotter, the likelier, and only with room around it) or ctype 1 launches it one way
// up with a little spread; it bursts into embers of a random bright colour near the end of its
// rise. The rising counts down from 18..27.
int Element_FWRK::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.life == 0 &&
		((self.temp > 400.0f && self.temp * 0.025f + 9.0f > (float)(Rand() % 100000) && surround_space) || self.ctype == 1))
	{
		float gx, gy;
		if (Element_FIRW::launchDirection(sim, x, y, sim->elements[PT_FWRK].Gravity, &gx, &gy))
		{
			const float m = std::max(std::fabs(gx), std::fabs(gy));
			if (sim->EvalMove(PT_FWRK, PixelOf((float)x - gx / m), PixelOf((float)y - gy / m)))
			{
				const float s = 15.0f / std::sqrt(gx * gx + gy * gy);
				const int r1 = Rand() % 200 - 100;
				gx += (float)r1 * gx * 0.002f;
				gy += (float)r1 * gy * 0.002f;
				const int r2 = Rand() % 200 - 100;
				gx -= (float)r2 * gy * 0.005f;
				gy += (float)r2 * gx * 0.005f; // the turned gx
				self.ctype = 0;
				self.vx -= s * gx;
				self.vy -= s * gy;
				self.life = 18 + Rand() % 10;
				return 0;
			}
		}
	}
	if (self.life == 1 || self.life == 2)
	{
		const int r = Rand() % 245 + 11;
		const int g = Rand() % 245 + 11;
		const int b = Rand() % 245 + 11;
		Element_FIRW::burst(sim, i, x, y, (r << 16) | (g << 8) | b);
		return 1;
	}
	if (self.life > 44)
		self.life = 0;
	return 0;
}
