/*
 * Grows a vine one cell at a time, leaving plant behind. On each call update picks one random spot
 * in the surrounding 3 by 3 block; the tip moves there if it is empty, and the old particle turns
 * into PT_PLNT. Whatever the pick, rememberHeat normally closes the call.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_VINE::Element_VINE()
{
	Identifier = "DEFAULT_PT_VINE";
	Name = "VINE";
	Colour = 0x079A00;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.95f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 20;
	Explosive = 0;
	Meltable = 0;
	Hardness = 10;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 65;
	Description = "Vine, can grow along WOOD.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 573.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_VINE::update;
}

int Element_VINE::update(UPDATE_FUNC_ARGS)
{
	const int rx = Rand() % 3 - 1;
	const int ry = Rand() % 3 - 1;
	if (rx || ry)
	{
		const int r = pmap[y + ry][x + rx];
		// Once in 15 tries the tip turns to plant without a successor, which ends this strand.
		if (Rand() % 15 == 0)
			sim->PartChangeType(i, x, y, PT_PLNT);
		else if (!r)
		{
			const int np = sim->PartCreate(-1, x + rx, y + ry, PT_VINE);
			// With no new particle made, the vine stays a vine and can try again.
			if (np < 0)
				return 0;
			parts[np].temp = parts[i].temp;
			// The plant left behind may go on climbing wood.
			parts[i].tmp = 1;
			sim->PartChangeType(i, x, y, PT_PLNT);
		}
	}
	rememberHeat(parts[i]);
	return 0;
}

void Element_VINE::rememberHeat(Particle& part)
{
	// Keeps the highest temperature in whole kelvins: 400.7 stores 400, and cooling to 390 leaves
	// it there.
	if (part.temp > 350.0f && part.temp > (float)part.tmp2)
		part.tmp2 = TruncateToInt(part.temp);
}
