/*
 * Defines a light powder that turns into PT_HFLM when it touches that type. The update looks only
 * at adjacent pixels, and a successful draw changes this particle, chills both and lowers the
 * local pressure.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_ANAR::Element_ANAR()
{
	Identifier = "DEFAULT_PT_ANAR";
	Name = "ANAR";
	Colour = 0xFFFFEE;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = -0.7f;
	AirDrag = -0.02f;
	AirLoss = 0.96f;
	Loss = 0.8f;
	Collision = 0.1f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 85;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Anti-air. Very light dust, which behaves opposite gravity.";
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_ANAR::update;
}

int Element_ANAR::update(UPDATE_FUNC_ARGS)
{
	ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
		// One contact in four succeeds. The callback returns nothing, so it does not ask the scan
		// to stop after a success.
		if (TYP(r) != PT_HFLM || Rand() % 4)
			return;
		sim->PartChangeType(i, x, y, PT_HFLM);
		// Both particles drop to absolute zero, and the new one gets a life of 50 to 199.
		parts[i].temp = 0.0f;
		parts[i].life = Rand() % 150 + 50;
		parts[ID(r)].temp = 0.0f;
		sim->pv[y / CELL][x / CELL] -= 0.5f;
	});
	return 0;
}
