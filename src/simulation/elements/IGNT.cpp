/*
 * Makes a fuse that burns from cord to cord. A cord has two pieces of state: tmp says whether it
 * is lit, and life counts the burns it has left, set to 3 by create. While unlit, update only
 * looks for something to catch from; once lit, it throws one flame or ember per update and uses up
 * one life.
 */
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_IGNT::Element_IGNT()
{
	Identifier = "DEFAULT_PT_IGNT";
	Name = "IGNC";
	Colour = 0xC0B050;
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
	Description = "Ignition cord. Burns slowly with fire and sparks.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_KILL | PROP_SPARKSETTLE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_IGNT::update;
	Create = &Element_IGNT::create;
}

int Element_IGNT::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = 3;
	return CREATE_GO_ON;
}

// A cord catches from flames, sparks, lightning or a cord about to burn out, then throws
// fire and embers into its 3 x 3 square once a frame until its life is spent.
int Element_IGNT::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (!self.tmp)
	{
		ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
			const int rt = TYP(r);
			// A lit cord runs through life 3, 2 and 1, so it lights its neighbours only near its
			// end; this delay is what makes the flame travel slowly. The neighbour's life is
			// tested, not its tmp.
			if (rt == PT_FIRE || rt == PT_PLSM || rt == PT_SPRK || rt == PT_LIGH ||
				(rt == PT_IGNT && parts[ID(r)].life == 1))
				self.tmp = 1;
		});
		// A cord that has just caught starts to burn on its next update, not in this one.
		return 0;
	}
	if (self.life <= 0)
		return 0;
	// One burn in three makes a flame, the other two an ember. The offsets are -1 to 1 each way,
	// so the cord's own cell can be drawn too.
	if (Rand() % 3 == 0)
	{
		const int dy = Rand() % 3 - 1;
		const int dx = Rand() % 3 - 1;
		sim->PartCreate(SLOT_NORMAL, x + dx, y + dy, PT_FIRE);
	}
	else
	{
		const int dy = Rand() % 3 - 1;
		const int dx = Rand() % 3 - 1;
		const int ember = sim->PartCreate(SLOT_NORMAL, x + dx, y + dy, PT_EMBR);
		// Creation can fail, and a negative index must not reach parts. Each velocity component is
		// a whole number from -10 to 9.
		if (ember >= 0)
		{
			parts[ember].tmp = 0;
			parts[ember].life = 30;
			parts[ember].vx = (float)(Rand() % 20 - 10);
			parts[ember].vy = (float)(Rand() % 20 - 10);
			// A cord at 295.15 throws embers at 422; the clamp keeps the result between 0 and
			// 9999.
			parts[ember].temp = ClampFloat(self.temp - 273.15f + 400.0f, 0.0f, 9999.0f);
		}
	}
	// Spent even when nothing could be created, so a boxed-in cord burns out just as fast.
	self.life--;
	return 0;
}
