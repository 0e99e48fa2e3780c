/*
 * Burns a powder fuse by counting life down. It is created at 50 and stays there until a spark or
 * heat sets it to 39; from then on update lowers life itself, sheds plasma at random, and at 0
 * turns the particle into plasma. FUSE calls burnOut and shedPlasma too, so both fuses share their
 * plasma.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_FSEP::Element_FSEP()
{
	Identifier = "DEFAULT_PT_FSEP";
	Name = "FSEP";
	Colour = 0x63AD5F;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 70;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Fuse Powder. Burns slowly like FUSE.";
	State = ST_SOLID;
	// No PROP_LIFE_DEC here: it would run down the life of unlit powder and set it burning.
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_FSEP::update;
	Create = &Element_FSEP::create;
}

// Shared by FSEP and EMBR.
int Element_FSEP::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = 50;
	return CREATE_GO_ON;
}

namespace
{
	constexpr int BURNING_BELOW = 40; // life from which the count runs down
	constexpr int LIT_LIFE = 39;
	constexpr int PLASMA_LIFE = 50;
}

int Element_FSEP::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.life <= 0)
	{
		burnOut(sim, i, x, y);
		return 1;
	}
	if (self.life >= BURNING_BELOW)
	{
		// The heat test sits inside the scan, so hot powder gets a separate 1 in 15 chance for
		// each neighbour visited.
		ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
			if ((TYP(r) == PT_SPRK || self.temp >= 673.15f) && self.life > BURNING_BELOW && Rand() % 15 == 0)
				self.life = LIT_LIFE;
		});
	}
	else
	{
		self.life--;
		// Over the 39 burning updates this makes about four attempts.
		if (Rand() % 10 == 0)
			shedPlasma(sim, x, y);
	}
	return 0;
}

// Shared by FSEP and FUSE: a burnt-out fuse becomes plasma in its own slot.
void Element_FSEP::burnOut(Simulation* sim, int i, int x, int y)
{
	const int np = sim->PartCreate(i, x, y, PT_PLSM);
	if (np >= 0)
		sim->parts[np].life = PLASMA_LIFE;
}

// Shared by FSEP and FUSE: plasma at a random pixel around a burning fuse.
void Element_FSEP::shedPlasma(Simulation* sim, int x, int y)
{
	// Offsets of -1 to 1, the fuse's own pixel included. Separate statements fix the order of the
	// two draws, which C++ would not do for function arguments.
	const int r1 = Rand() % 3;
	const int r2 = Rand() % 3;
	const int np = sim->PartCreate(-1, x - 1 + r1, y - 1 + r2, PT_PLSM);
	if (np >= 0)
		sim->parts[np].life = PLASMA_LIFE;
}
