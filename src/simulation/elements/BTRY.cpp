/*
 * Sets up a solid power source that keeps no charge, so nothing in it runs down. Each update scans
 * the surrounding pixels and sparks the conductors that are at rest; only extreme heat, past 2273,
 * changes the battery itself, into plasma.
 */
#include <cstdlib>
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

Element_BTRY::Element_BTRY()
{
	Identifier = "DEFAULT_PT_BTRY";
	Name = "BTRY";
	Colour = 0x858505;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	HeatConduct = 251;
	Description = "Generates infinite electricity.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 2273.0f;
	HighTemperatureTransition = PT_PLSM;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_BTRY::update;
}

// Sparks every idle conductor within reach that is not cut off by insulator; water, the
// semiconductors and insulated wire are left alone.
int Element_BTRY::update(UPDATE_FUNC_ARGS)
{
	ScanNeighbours(pmap, x, y, 2, [&](int rx, int ry, int r) {
		// Trims the corners of the square: offset (2, 2) sums to 4 and is skipped, while (2, 1)
		// sums to 3 and is reached.
		if (std::abs(rx) + std::abs(ry) >= 4)
			return;
		const int n = ID(r), t = TYP(r);
		if (sim->MidpointType(i, n, PT_INSL) == PT_INSL || !(sim->elements[t].Properties & PROP_CONDUCTS))
			return;
		// These are named one by one because the property test cannot tell them from ordinary
		// metal.
		if (t == PT_WATR || t == PT_SLTW || t == PT_NTCT || t == PT_PTCT || t == PT_INWR)
			return;
		// A nonzero life means the conductor is not idle yet, so it is left to run out first.
		if (parts[n].life == 0)
			sparks::Spark(sim, n, x + rx, y + ry);
	});
	return 0;
}
