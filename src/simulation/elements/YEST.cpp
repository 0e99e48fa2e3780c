/*
 * Makes yeast multiply in a narrow band of warmth and die off beside dead yeast. Update first
 * scans the neighbours for PT_DYST, then tries to grow; strong heat kills through the transition
 * constants.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_YEST::Element_YEST()
{
	Identifier = "DEFAULT_PT_YEST";
	Name = "YEST";
	Colour = 0xEEE0C0;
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
	Flammable = 15;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 80;

	Temperature = 295.15f;
	HeatConduct = 70;
	Description = "Yeast, grows when warm (~37C).";
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_DYST;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_YEST::update;
}

int Element_YEST::update(UPDATE_FUNC_ARGS)
{
	ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
		// Each dead neighbour is a separate 1 in 6 chance, so being surrounded kills quickly.
		if (TYP(r) == PT_DYST && Rand() % 6 == 0 && !sim->legacyHeat)
			sim->PartChangeType(i, x, y, PT_DYST);
	});
	// Both ends are excluded: growth runs between about 30 and 44 degrees Celsius.
	if (parts[i].temp > 303.0f && parts[i].temp < 317.0f)
	{
		const int r1 = Rand() % 3;
		const int r2 = Rand() % 3;
		// The offsets are -1 to 1, and a failed creation is simply ignored.
		sim->PartCreate(-1, x - 1 + r1, y - 1 + r2, PT_YEST);
	}
	return 0;
}
