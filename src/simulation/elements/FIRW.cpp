/*
 * Takes a firework through stages kept in tmp: at 0 or less it waits for a flame, at 1 it rises,
 * and above that it bursts. Life is set once at launch and counted down by the simulation through
 * PROP_LIFE_DEC; update only reads it to end the rise. FWRK also calls launchDirection and burst,
 * so a change to either affects both elements.
 */
#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/FireworkHueTable.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/ElementClasses.h"

Element_FIRW::Element_FIRW()
{
	Identifier = "DEFAULT_PT_FIRW";
	Name = "FIRW";
	Colour = 0xFFA040;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.2f;
	AirDrag = 0.01f;
	AirLoss = 0.96f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 55;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Fireworks! Colorful, set off by fire.";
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

	Update = &Element_FIRW::update;
	Graphics = &Element_FIRW::graphics;
}

namespace
{
	constexpr int EMBERS = 40; // per burst
}

// Where the field is almost nil (squared length under 0.001) a random push of length g / 2 is
// added, so there is still a way to go. Callers divide by the length of the result and must do so
// only on true.
bool Element_FIRW::launchDirection(Simulation* sim, int x, int y, float g, float* gx, float* gy)
{
	sim->GetGravityField(x, y, g, 1.0f, gx, gy);
	if (*gx * *gx + *gy * *gy < 0.001f)
	{
		const float a = (float)(Rand() % 6284) * 0.001f;
		*gx += std::sin(a) * g * 0.5f;
		*gy += std::cos(a) * g * 0.5f;
	}
	return *gx != 0.0f || *gy != 0.0f;
}

void Element_FIRW::burst(Simulation* sim, int i, int x, int y, int colour)
{
	// This reference is read for every ember, so the rocket may be killed only after the loop.
	const Particle& rocket = sim->parts[i];
	for (int k = 0; k < EMBERS; k++)
	{
		const int e = sim->PartCreate(SLOT_FORCED, x, y, PT_EMBR);
		// A failed creation costs one ember; the others are still tried.
		if (e < 0)
			continue;
		Particle& ember = sim->parts[e];
		// Gives 2.0 to 4.95, to which half the rocket's velocity is added.
		const float speed = (float)(Rand() % 60 + 40) * 0.05f;
		const float a = (float)(Rand() % 6284) * 0.001f;
		ember.vx = std::cos(a) * speed + rocket.vx * 0.5f;
		ember.vy = std::sin(a) * speed + rocket.vy * 0.5f;
		ember.ctype = colour;
		ember.tmp = 1;
		ember.life = 70 + Rand() % 40;
		ember.temp = (float)(5750 + Rand() % 500);
		ember.dcolour = rocket.dcolour;
	}
	sim->pv[y / CELL][x / CELL] += 8.0f;
	sim->PartKill(i);
}

// Fire lights it: it shoots up against gravity, rises while its life lasts, then bursts.
int Element_FIRW::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.tmp <= 0)
	{
		if (!ScanNeighbours(pmap, x, y, 1, [](int, int, int r) {
				const int t = TYP(r);
				return t == PT_FIRE || t == PT_PLSM || t == PT_THDR;
			}))
			return 0;
		float gx, gy;
		const bool up = launchDirection(sim, x, y, sim->elements[PT_FIRW].Gravity, &gx, &gy);
		self.tmp = 1;
		const int r = Rand() % 10;
		self.life = r + 20;
		// With no gravity at all (a record edited to none) it is lit but not pushed.
		if (up)
		{
			// Dividing by the field's length keeps only its direction. One r sets both values: 0
			// gives life 20 and speed 8, 9 gives life 29 and speed 9.8.
			const float s = (float)(r + 40) * 0.2f / std::sqrt(gx * gx + gy * gy);
			self.vx -= s * gx;
			self.vy -= s * gy;
		}
		return 0;
	}
	if (self.tmp == 1)
	{
		// The burst follows on the next update, once tmp is 2.
		if (self.life < 1)
			self.tmp = 2;
		else
			self.flags &= ~FLAG_STAGNANT;
		return 0;
	}
	burst(sim, i, x, y, (int)FireworkHueTable[Rand() % FIREWORK_HUES]);
	return 1;
}

int Element_FIRW::graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->tmp > 0)
		*pixel_mode |= PMODE_GLOW;
	return 0;
}
