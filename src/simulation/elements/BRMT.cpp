/*
 * Sets up a conducting metal powder with two reactions to heat. Melting is decided by
 * heatTransition, which looks in ctype for the metal it came from, while update turns hot powder
 * touching BREC into thermite.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_BRMT::Element_BRMT()
{
	Identifier = "DEFAULT_PT_BRMT";
	Name = "BRMT";
	Colour = 0x705060;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 90;

	Temperature = 295.15f;
	HeatConduct = 211;
	Description = "Broken metal. Created when iron rusts or when when metals break from pressure.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1273.0f;
	// PT_NUM names no element; heatTransition gives the real outcome.
	HighTemperatureTransition = PT_NUM;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_BRMT::update;
	HeatTransition = &Element_BRMT::heatTransition;
}

// Broken metal melts into lava; broken tungsten only at tungsten's melting point.
int Element_BRMT::heatTransition(HEAT_TRANSITION_FUNC_ARGS)
{
	if (!heating)
		return -1;
	// Tungsten passes the general limit of 1273 long before it melts, so it needs this second
	// test; -1 leaves it as it is.
	if (sim->parts[i].ctype == PT_TUNG)
		return ctemp > 3695.0f ? PT_LAVA : -1;
	return PT_LAVA;
}

// Hot broken metal and broken electronics make thermite, more rarely the hotter the metal.
int Element_BRMT::update(UPDATE_FUNC_ARGS)
{
	const float temp = parts[i].temp;
	if (temp <= 523.15f)
		return 0;
	// The odds are 1 in 1000 just above 523.15 and 1 in 2000 at 1023.15. The early return above
	// keeps this divisor from falling below 1000.
	const int rarity = TruncateToInt(1000.0f + 2.0f * (temp - 523.15f));
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		if (TYP(r) != PT_BREC || Rand() % rarity != 0)
			return;
		// Even odds decide which of the two becomes thermite; the other stays.
		if (Rand() % 2 == 0)
			sim->PartCreate(i, x, y, PT_THRM);
		else
			sim->PartCreate(ID(r), x + rx, y + ry, PT_THRM);
	});
	return 0;
}
