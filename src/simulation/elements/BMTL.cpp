/*
 * Sets up a conducting metal whose corrosion is kept in tmp: above 1 it is spreading, at 1 the
 * metal is merely weakened. Metal and iron that catch it become this element and carry on with a
 * counter of their own. Slow crumbling and breaking under pressure both end in BRMT.
 */
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_BMTL::Element_BMTL()
{
	Identifier = "DEFAULT_PT_BMTL";
	Name = "BMTL";
	Colour = 0x505070;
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
	Meltable = 1;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Breakable metal. Common conductive building material, can melt and break under pressure.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC;

	// PT_NUM names no element: the outcome comes from pressureTransition, and 1.0 matches the
	// lowest pressure limit there, the one for weakened metal.
	HighPressure = 1.0f;
	HighPressureTransition = PT_NUM;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1273.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_BMTL::update;
	PressureTransition = &Element_BMTL::pressureTransition;
}

// Metal breaks under pressure or a strong pull of gravity, sooner where it is weakened (tmp 1).
int Element_BMTL::pressureTransition(PRESSURE_TRANSITION_FUNC_ARGS)
{
	const bool weakened = sim->parts[i].tmp == 1;
	if (byGravity)
		return (level > 0.625f || (level > 0.25f && weakened)) ? PT_BRMT : -1;
	return (level > 2.5f || (level > 1.0f && weakened)) ? PT_BRMT : -1;
}

// Corroding metal (tmp above 1) counts down and spreads its corrosion into metal and iron;
// at 1 it crumbles now and then.
int Element_BMTL::update(UPDATE_FUNC_ARGS)
{
	Particle& self = parts[i];
	if (self.tmp > 1)
	{
		self.tmp--;
		ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
			if ((TYP(r) != PT_METL && TYP(r) != PT_IRON) || Rand() % 100 != 0)
				return;
			const int n = ID(r);
			sim->PartChangeType(n, x + rx, y + ry, PT_BMTL);
			// A neighbour gets 0 to 4 less than this counter, so 10 hands on 6 to 10. At 7 or
			// below both sides drop straight to 1, which ends the spread.
			if (self.tmp > 7)
				parts[n].tmp = self.tmp - Rand() % 5;
			else
			{
				self.tmp = 1;
				parts[n].tmp = 1;
			}
		});
	}
	if (self.tmp == 1 && Rand() % 1000 == 0)
	{
		// Cleared first so that the broken metal does not carry the weakened mark.
		self.tmp = 0;
		sim->PartChangeType(i, x, y, PT_BRMT);
	}
	return 0;
}
