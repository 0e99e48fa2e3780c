/*
 * Runs two separate countdowns on a solid fuse, both starting idle at 50: life for burning and tmp
 * for crumbling. Burning ends in plasma through the helpers of FSEP, crumbling ends in FSEP
 * powder. Burning out is checked first, so it wins when both counts have ended.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_FUSE::Element_FUSE()
{
	Identifier = "DEFAULT_PT_FUSE";
	Name = "FUSE";
	Colour = 0x0A5706;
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
	Description = "Burns slowly. Ignites at somewhat high temperatures or with electricity.";
	State = ST_SOLID;
	// As with FSEP, update does the counting, so PROP_LIFE_DEC must stay off.
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_FUSE::update;
	Create = &Element_FUSE::create;
}

int Element_FUSE::create(CREATE_FUNC_ARGS)
{
	Particle& part = sim->parts[i];
	part.life = 50;
	part.tmp = 50;
	return CREATE_GO_ON;
}

namespace
{
	constexpr int BURNING_BELOW = 40; // life from which the count runs down
	constexpr int LIT_LIFE = 39;
}

int Element_FUSE::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.life <= 0)
	{
		Element_FSEP::burnOut(sim, i, x, y);
		return 1;
	}
	if (self.life < BURNING_BELOW)
	{
		self.life--;
		if (Rand() % 100 == 0)
			Element_FSEP::shedPlasma(sim, x, y);
	}
	// Pressure starts the crumbling count; it runs down to fuse powder.
	if (sim->pv[y / CELL][x / CELL] > 2.7f && self.tmp > 40)
		self.tmp = 39;
	else if (self.tmp <= 0)
	{
		// Reached on the 40th update after tmp is set to 39. The fuse's own slot is reused, so
		// nothing after this may treat self as a fuse.
		sim->PartCreate(i, x, y, PT_FSEP);
		return 1;
	}
	else if (self.tmp < 40)
		self.tmp--;

	ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
		// A spark acts without a draw and whatever the life, so it also sets a burning fuse back
		// to 39. Heat lights only an unlit one.
		if (TYP(r) == PT_SPRK)
			self.life = LIT_LIFE;
		else if (self.temp >= 973.15f && self.life > BURNING_BELOW && Rand() % 20 == 0)
			self.life = LIT_LIFE;
	});
	return 0;
}
