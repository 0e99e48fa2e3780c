/*
 * Defines a gas that update runs against its eight neighbouring pixels, then against its own heat
 * and pressure. Empty pixels can receive stored water, water can absorb the gas, and fire is put
 * out. A ctype of 5 marks gas that still owes one water particle, and every path that uses up that
 * debt produces the water. A particle surviving the scan may then fuse.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_CO2::Element_CO2()
{
	Identifier = "DEFAULT_PT_CO2";
	Name = "CO2";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 2.0f;
	AirDrag = 0.0f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = 0.1f;
	Diffusion = 1.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 295.15f;
	HeatConduct = 88;
	Description = "Carbon Dioxide. Heavy gas, drifts downwards. Carbonates water and turns to dry ice when cold.";
	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = 194.65f;
	LowTemperatureTransition = PT_DRIC;

	Update = &Element_CO2::update;
}

// CO2 that came out of carbonated water (ctype 5) gives the water back.
int Element_CO2::update(UPDATE_FUNC_ARGS)
{
	for (int rx = -1; rx <= 1; rx++)
		for (int ry = -1; ry <= 1; ry++)
		{
			if (!rx && !ry)
				continue;
			const int r = pmap[y + ry][x + rx];
			if (!r)
			{
				// The roll is made for each empty pixel, so with all eight free the water returns
				// at about 8 in 2000, or 1 in 250, per frame.
				if (parts[i].ctype == 5 && Rand() % 2000 == 0)
				{
					// The mark is cleared only once the water exists; a failed creation leaves the
					// debt for a later try.
					if (sim->PartCreate(SLOT_NORMAL, x + rx, y + ry, PT_WATR) >= 0)
						parts[i].ctype = 0;
				}
				continue;
			}
			const int rt = TYP(r);
			if (rt == PT_WATR || rt == PT_DSTW)
			{
				if (Rand() % 50 == 0)
				{
					sim->PartChangeType(ID(r), x + rx, y + ry, PT_CBNW);
					if (parts[i].ctype == 5)
					{
						// The gas slot itself becomes the owed water instead of being killed, so
						// absorption does not lose it.
						sim->PartCreate(i, x, y, PT_WATR);
						return 0;
					}
					sim->PartKill(i);
					return 1;
				}
			}
			else if (rt == PT_FIRE)
			{
				sim->PartKill(ID(r));
				if (Rand() % 30 == 0)
				{
					sim->PartKill(i);
					return 1;
				}
			}
		}

	// Heat and pressure must both be extreme, and then one frame in five fuses on average.
	if (parts[i].temp > 9773.15f && sim->pv[y / CELL][x / CELL] > 200.0f && Rand() % 5 == 0)
	{
		sim->PartCreate(i, x, y, PT_O2);
		Element_O2::CreateAround(sim, x, y, PT_NEUT, MAX_TEMP);
		if (Rand() % 50 == 0)
			Element_O2::CreateAround(sim, x, y, PT_ELEC, MAX_TEMP);
		parts[i].temp = MAX_TEMP;
		// The added pressure helps keep the cell above the 200 needed by other gas in it.
		sim->pv[y / CELL][x / CELL] += 100.0f;
	}
	return 0;
}
