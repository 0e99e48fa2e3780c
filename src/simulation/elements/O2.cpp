/*
 * Sets up a light gas whose rule runs in two stages. A scan of the surroundings turns the particle
 * into fire when it meets fire or unmarked plasma. After that, a particle that is very hot, under
 * high pressure and in strong gravity at once may collapse into PT_BRMT and throw out a neutron, a
 * photon and plasma. Bits in tmp let these reactions tell each other's products apart.
 */
#include <cmath>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_O2::Element_O2()
{
	Identifier = "DEFAULT_PT_O2";
	Name = "OXYG";
	Colour = 0x80A0FF;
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
	HeatConduct = 70;
	Description = "Oxygen gas. Ignites easily.";
	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = 90.0f;
	LowTemperatureTransition = PT_LO2;

	Update = &Element_O2::update;
}

int Element_O2::CreateAround(Simulation* sim, int x, int y, int t, float temp)
{
	const int rx = Rand() % 3;
	const int ry = Rand() % 3;
	// Each offset is 0 to 2 less 1, so the target is within one pixel, the centre included. A
	// negative index means nothing was created, so a caller that uses the result must test it.
	const int j = sim->PartCreate(SLOT_FORCED, x - 1 + rx, y - 1 + ry, t);
	if (j >= 0)
		sim->parts[j].temp = temp;
	return j;
}

// Fire fed by oxygen is marked with tmp bit 1; fire fed by both gases burns at 3473 K.
int Element_O2::update(UPDATE_FUNC_ARGS)
{
	ScanNeighbours(pmap, x, y, 2, [&](int, int, int r) {
		const int rt = TYP(r);
		Particle& other = parts[ID(r)];
		if (rt == PT_FIRE)
		{
			other.temp += (float)(Rand() % 100);
			if (other.tmp & 1)
				other.temp = 3473.0f;
			other.tmp |= 2;
		}
		else if (!(rt == PT_PLSM && !(other.tmp & 4)))
			return 0;
		// Creating into slot i replaces this oxygen with fire, so the mark and the extra heat are
		// added afterwards.
		sim->PartCreate(i, x, y, PT_FIRE);
		parts[i].tmp |= 2;
		parts[i].temp += (float)(Rand() % 100);
		return 0;
	});

	const int cell = (y / CELL) * XCELLS + x / CELL;
	if (parts[i].temp > 9973.15f && sim->pv[y / CELL][x / CELL] > 250.0f
	    && std::fabs(sim->gravx[cell]) + std::fabs(sim->gravy[cell]) > 20.0f && Rand() % 5 == 0)
	{
		sim->PartCreate(i, x, y, PT_BRMT);
		CreateAround(sim, x, y, PT_NEUT, MAX_TEMP);
		CreateAround(sim, x, y, PT_PHOT, MAX_TEMP);
		// The value 4 in tmp keeps this plasma from igniting oxygen in the scan above.
		const int plasma = CreateAround(sim, x, y, PT_PLSM, MAX_TEMP);
		if (plasma >= 0)
			parts[plasma].tmp |= 4;
		parts[i].temp = MAX_TEMP;
		sim->pv[y / CELL][x / CELL] = 256.0f;
	}
	return 0;
}
