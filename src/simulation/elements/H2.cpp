/*
 * Sets up a light gas with two fates, chosen by the pressure of its cell. At 45 or below, a flame,
 * plasma or lava nearby turns it into fire; above 50 and hot enough, it may fuse into PT_NBLE and
 * throw out particles through FusionBurst. The neighbour scan runs first and the fusion test
 * follows in the same update.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_H2::Element_H2()
{
	Identifier = "DEFAULT_PT_H2";
	Name = "HYGN";
	Colour = 0x5070FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 2.0f;
	AirDrag = 0.0f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 3.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Hydrogen. Combusts with OXYG to make WATR. Undergoes fusion at high temperature and pressure.";
	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_H2::update;
}

// The neutron, photon and plasma are tried on every call, the electron once in electronChance
// calls on average, so electronChance must not be 0. A negative index from CreateAround means
// there is no particle to mark, hence the tests before parts is written.
void Element_H2::FusionBurst(Simulation* sim, int x, int y, float temp, int electronChance, int photonColour)
{
	Element_O2::CreateAround(sim, x, y, PT_NEUT, temp);
	if (Rand() % electronChance == 0)
		Element_O2::CreateAround(sim, x, y, PT_ELEC, temp);
	const int photon = Element_O2::CreateAround(sim, x, y, PT_PHOT, temp);
	if (photon >= 0)
		sim->parts[photon].ctype = photonColour;
	// Plasma of a burst ignites no gas.
	const int plasma = Element_O2::CreateAround(sim, x, y, PT_PLSM, temp);
	if (plasma >= 0)
		sim->parts[plasma].tmp |= 4;
}

// Fire fed by hydrogen is marked with tmp bit 0. Under high pressure it does not burn.
int Element_H2::update(UPDATE_FUNC_ARGS)
{
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		const int rt = TYP(r), n = ID(r);
		const float p = sim->pv[y / CELL][x / CELL];
		if (p > 8.0f && rt == PT_DESL)
		{
			sim->PartChangeType(n, x + rx, y + ry, PT_WATR);
			sim->PartChangeType(i, x, y, PT_OIL);
		}
		// Too much pressure stops burning altogether, which leaves the gas intact for the fusion
		// test below.
		if (p > 45.0f)
			return 0;
		if (rt == PT_FIRE)
		{
			// Bit 1 of the flame's tmp selects the hotter of the two temperatures; the flame is
			// heated, not just this gas.
			parts[n].temp = (parts[n].tmp & 2) ? 3473.0f : 2473.15f;
			parts[n].tmp |= 1;
		}
		else if (!((rt == PT_PLSM && !(parts[n].tmp & 4)) || (rt == PT_LAVA && parts[n].ctype != PT_BMTL)))
			return 0;
		// Creating in slot i replaces the gas itself, so the lines after it mark and heat the new
		// fire, by 0 to 99 degrees.
		sim->PartCreate(i, x, y, PT_FIRE);
		parts[i].tmp |= 1;
		parts[i].temp += (float)(Rand() % 100);
		return 0;
	});

	// Copied before slot i is rebuilt as PT_NBLE, because both the burst and the new temperature
	// start from the heat of the gas. From 3000 the product ends at 3750 to 4249.
	const float temp = parts[i].temp;
	if (temp > 2273.15f && sim->pv[y / CELL][x / CELL] > 50.0f && Rand() % 5 == 0)
	{
		sim->PartCreate(i, x, y, PT_NBLE);
		FusionBurst(sim, x, y, temp, 10, 0x7C0000);
		parts[i].temp = temp + 750.0f + (float)(Rand() % 500);
		sim->pv[y / CELL][x / CELL] += 30.0f;
	}
	return 0;
}
