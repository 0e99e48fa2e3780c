/*
 * Defines a particle that destroys its neighbours and keeps count of the contacts in its own life
 * field. Untouchable filters out the exempt types before anything is counted. A counted contact
 * then either ends this particle or consumes the neighbour and lowers the air pressure of the
 * cell.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_AMTR::Element_AMTR()
{
	Identifier = "DEFAULT_PT_AMTR";
	Name = "AMTR";
	Colour = 0x808080;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 1.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Anti-Matter, destroys a majority of particles.";
	State = ST_NONE;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_AMTR::update;
}

namespace
{
	// What antimatter leaves alone: cloners, holes, voids, portals, diamond and itself.
	bool Untouchable(int t)
	{
		return t == PT_CLNE || t == PT_VOID || t == PT_DMND || t == PT_BHOL || t == PT_AMTR || t == PT_PCLN ||
			t == PT_PRTI || t == PT_PRTO || t == PT_NBHL;
	}
}

// Annihilates what it touches, mostly without a trace, sometimes into a photon, and is used
// up on its fourth contact.
int Element_AMTR::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	return ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		if (Untouchable(TYP(r)))
			return 0;
		// The value before counting decides: contacts that find 0, 1 or 2 consume the neighbour,
		// while the one that finds 3 removes this particle and leaves that neighbour whole.
		const int before = self.life;
		self.life = WrappingAdd(self.life, 1);
		if (before == 3)
		{
			sim->PartKill(i);
			return 1;
		}
		if (Rand() % 10)
			sim->PartKill(ID(r));
		else
			sim->PartCreate(ID(r), x + rx, y + ry, PT_PHOT);
		// Starting from life 0, one particle takes at most 6 off the pressure, 2 for each
		// neighbour consumed.
		sim->pv[y / CELL][x / CELL] -= 2.0f;
		return 0;
	});
}
