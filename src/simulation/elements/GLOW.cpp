#include <algorithm>
#include <cstdlib>
#include "graphics/RenderConstants.h"
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_GLOW::Element_GLOW()
{
	Identifier = "DEFAULT_PT_GLOW";
	Name = "GLOW";
	Colour = 0x445464;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.98f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 40;

	Temperature = 315.15f;
	HeatConduct = 44;
	Description = "Glow, Glows under pressure.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_GLOW::update;
	Graphics = &Element_GLOW::graphics;
}

// Water it touches now and then becomes heavy water, using the glow up. It remembers the
// pressure and the motion around it for its look.
int Element_GLOW::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const int cx = x / CELL, cy = y / CELL;
	const int gone = ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		if (TYP(r) != PT_WATR || Rand() % 400 != 0)
			return 0;
		sim->PartKill(i);
		sim->PartChangeType(ID(r), x + rx, y + ry, PT_DEUT);
		parts[ID(r)].life = 10;
		return 1;
	});
	if (gone)
		return 1;
	self.ctype = TruncateToInt(sim->pv[cy][cx] * 16.0f);
	// Each term can reach the ends of int for a velocity a save or a script set.
	const long long motion = std::llabs(TruncateToInt((sim->vx[cy][cx] + sim->vy[cy][cx]) * 16.0f)) +
		std::llabs(TruncateToInt((self.vx + self.vy) * 64.0f));
	self.tmp = (int)std::min(motion, (long long)INT_MAX);
	return 0;
}

// Warmth shows in red, pressure in green and motion in blue, each with a faint additive glow.
int Element_GLOW::graphics(GRAPHICS_FUNC_ARGS)
{
	const float warmth = cpart->temp - 307.13f;
	const float pressure = (float)cpart->ctype;
	const float motion = (float)cpart->tmp;
	// A NaN temperature passes the clamps.
	*firer = TruncateToInt(ClampFloat(warmth, 0.0f, 128.0f) * 0.02f);
	*fireg = TruncateToInt(ClampFloat(pressure, 0.0f, 128.0f) * 0.02f);
	*fireb = TruncateToInt(ClampFloat(motion, 0.0f, 128.0f) * 0.02f);
	*colr = TruncateToInt(ClampFloat(warmth + 64.0f, 0.0f, 255.0f));
	*colg = TruncateToInt(ClampFloat(pressure + 64.0f, 0.0f, 255.0f));
	*colb = TruncateToInt(ClampFloat(motion + 64.0f, 0.0f, 255.0f));
	*pixel_mode |= FIRE_ADD;
	return 0;
}
