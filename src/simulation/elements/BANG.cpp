/*
 * Defines an explosive whose fuse is the tmp field: 0 is idle, 1 lit, 2 marked, 3 ready to go off.
 * Heat or an igniting neighbour lights it, the lit pixel spreads stage 2 through its body, and
 * later updates carry it on. Going off raises the pressure and turns the pixel into fire, smoke or
 * an ember, or removes it.
 */
#include <cmath>
#include <cstddef>
#include "base/MathHelpers.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/ElementClasses.h"

Element_BANG::Element_BANG()
{
	Identifier = "DEFAULT_PT_BANG";
	Name = "TNT";
	Colour = 0xC05050;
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
	HeatConduct = 88;
	Description = "TNT, explodes all at once.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_BANG::update;
}

// A lit pixel marks its whole connected body, which counts down one stage more and then goes
// off in one frame, so a block of TNT explodes together.
int Element_BANG::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	switch (self.tmp)
	{
	case 0:
		if (self.temp >= 673.0f)
		{
			self.tmp = 1;
			return 0;
		}
		if (ScanNeighbours(pmap, x, y, 1, [](int, int, int r) {
				const int t = TYP(r);
				return t == PT_FIRE || t == PT_PLSM || t == PT_SPRK || t == PT_LIGH;
			}))
			self.tmp = 1;
		return 0;
	case 1:
		// The flood starts from a position, so it runs only if the map names this particle there.
		// Otherwise it could mark another particle's body, and just this pixel advances.
		if (pmap[y][x] && ID(pmap[y][x]) == i)
		{
			const int marked = 2;
			sim->FloodProperty(x, y, offsetof(Particle, tmp), &marked, StructProperty_Integer);
		}
		self.tmp = 2;
		return 0;
	case 2:
		self.tmp = 3;
		return 0;
	case 3:
		break;
	default:
		// Not a fuse stage (a save or a script put it there): the TNT waits.
		return 0;
	}

	sim->pv[y / CELL][x / CELL] += 0.5f;
	self.tmp = 0;
	// Read before PartCreate reuses slot i. At 673 this is 399, so fire or smoke starts at 2898.
	const float celsius = std::floor(self.temp - 273.15f);
	// Fire and smoke each come up one time in six, an ember in 2 of 45, and about 62 percent of
	// pixels simply vanish.
	if (Rand() % 3 == 0)
	{
		if (Rand() % 2 == 0)
		{
			if (sim->PartCreate(i, x, y, PT_FIRE) < 0)
				return 1;
		}
		else
		{
			if (sim->PartCreate(i, x, y, PT_SMKE) < 0)
				return 1;
			parts[i].life = 500 + Rand() % 50;
		}
		parts[i].temp = ClampFloat(celsius + 2499.0f, 0.0f, MAX_TEMP);
	}
	else if (Rand() % 15 == 0)
	{
		if (sim->PartCreate(i, x, y, PT_EMBR) < 0)
			return 1;
		Particle& ember = parts[i];
		ember.tmp = 0;
		ember.life = 50;
		ember.temp = ClampFloat(celsius + 3333.0f, 0.0f, MAX_TEMP);
		// Each component is a whole number from -10 to 9.
		ember.vx = (float)(Rand() % 20 - 10);
		ember.vy = (float)(Rand() % 20 - 10);
	}
	else
		sim->PartKill(i);
	return 1;
}
