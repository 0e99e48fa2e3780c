/*
 * Defines a metal that fails in two ways, by heat and by pressure shock. The heat test comes first
 * and ends the update when it fires, so the pressure history in pavg advances only in updates
 * without a reaction. Creation fills that history, and the glow depends on temperature alone.
 */
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_TUNG::Element_TUNG()
{
	Identifier = "DEFAULT_PT_TUNG";
	Name = "TUNG";
	Colour = 0x505050;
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
	Meltable = 1;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Tungsten. Brittle metal with a very high melting point.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_TUNG::update;
	Graphics = &Element_TUNG::graphics;
	Create = &Element_TUNG::create;
}

// Remembers the pressure it was made at.
int Element_TUNG::create(CREATE_FUNC_ARGS)
{
	// Gives the first update a baseline; otherwise the pressure already in the cell could look
	// like a sudden jump.
	sim->parts[i].pavg[1] = sim->pv[y / CELL][x / CELL];
	return CREATE_GO_ON;
}

// Melts or bursts when very hot, at once when hot and touching oxygen; a sudden change of
// the air pressure between two frames shatters it.
int Element_TUNG::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	const bool oxidised = self.temp > 2400.0f &&
		ScanNeighbours(pmap, x, y, 1, [](int, int, int r) { return TYP(r) == PT_O2 ? 1 : 0; });
	float& pressure = sim->pv[y / CELL][x / CELL];
	if ((self.temp > 3695.0f && Rand() % 20 == 0) || oxidised)
	{
		if (Rand() % 50 == 0)
		{
			pressure += 50.0f;
			// Lands between 3895 and 4494, above the 3695 limit, so the reaction can go on without
			// oxygen.
			if (oxidised)
				self.temp = (float)(3895 + Rand() % 600);
			self.vx += (float)(Rand() % 100 - 50);
			self.vy += (float)(Rand() % 100 - 50);
		}
		else if (Rand() % 100 != 0)
		{
			// Overall a reaction gives about 2% bursts, 97% lava and 1% fire.
			sim->PartChangeType(i, x, y, PT_LAVA);
			self.ctype = PT_TUNG;
		}
		else
		{
			sim->PartChangeType(i, x, y, PT_FIRE);
			self.life = Rand() % 500;
		}
		return 1;
	}
	self.pavg[0] = self.pavg[1];
	self.pavg[1] = pressure;
	const float change = self.pavg[1] - self.pavg[0];
	// The baseline moves every time, so a slow drift of 0.4 per update does no harm, while a step
	// from 2.0 to 2.6 shatters it.
	if (change > 0.5f || change < -0.5f)
	{
		sim->PartChangeType(i, x, y, PT_BRMT);
		self.ctype = PT_TUNG;
	}
	return 0;
}

// Glows from dull red to white between about 2200 K and 3700 K.
int Element_TUNG::graphics(GRAPHICS_FUNC_ARGS)
{
	constexpr float pi = 3.1415927f;
	// Maps 2195 to -pi/2, 2945 to 0 and 3695 to pi/2, so s below rises smoothly through 0, 1 and
	// 2.
	float a = (cpart->temp - 2195.0f) / 1500.0f * pi - pi / 2;
	if (a <= -pi / 2)
		return 0;
	// Without this cap the sine would fall again and hotter metal would dim: at 4445, s would be
	// back to 1.
	if (a > pi / 2)
		a = pi / 2;
	const float s = std::sin(a) + 1.0f;
	*firea = 30;
	*firer = TruncateToInt(258.0f * s);
	*fireg = TruncateToInt(156.0f * s);
	*fireb = TruncateToInt(112.0f * s);
	*colr += *firer;
	*colg += *fireg;
	*colb += *fireb;
	*pixel_mode |= FIRE_ADD;
	return 0;
}
