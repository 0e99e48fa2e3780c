/*
 * Sets up a conducting metal that rusts: update looks at the adjacent particles, rolls a chance
 * that depends on the type of each, and on success turns the metal into PT_BMTL. A life other than
 * 0 holds off every cause except liquid oxygen.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_IRON::Element_IRON()
{
	Identifier = "DEFAULT_PT_IRON";
	Name = "IRON";
	Colour = 0x707070;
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
	Meltable = 1;
	Hardness = 50;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Rusts with salt, can be used for electrolysis of WATR.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1687.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_IRON::update;
}

// Corrodes into breakable metal: water, salt and oxygen only while idle, liquid oxygen always.
int Element_IRON::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
		bool corrodes;
		switch (TYP(r))
		{
		// The idle test comes first, so no random number is drawn while life is running. Of the
		// rolled causes salt is the quickest, at 1 in 47 per neighbour and update, and plain water
		// the slowest.
		case PT_WATR: corrodes = !self.life && Rand() % 1200 == 0; break;
		case PT_SALT: corrodes = !self.life && Rand() % 47 == 0; break;
		case PT_SLTW: corrodes = !self.life && Rand() % 67 == 0; break;
		case PT_O2: corrodes = !self.life && Rand() % 250 == 0; break;
		// No roll and no idle test: a single touching neighbour of this type is enough.
		case PT_LO2: corrodes = true; break;
		default: corrodes = false; break;
		}
		if (corrodes)
		{
			sim->PartChangeType(i, x, y, PT_BMTL);
			// The slot now holds the new metal, so this sets the tmp of the PT_BMTL, to a value
			// from 20 to 29.
			self.tmp = Rand() % 10 + 20;
			return 1;
		}
		return 0;
	});
	return 0;
}
