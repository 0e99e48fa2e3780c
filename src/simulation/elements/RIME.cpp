/*
 * Sets up a frozen solid that melts to water above 273.15 K, and the rule that turns it into fog.
 * A spark starts fog with a fresh life, and living fog converts the rime beside it, so one spark
 * can spread through a whole deposit.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_RIME::Element_RIME()
{
	Identifier = "DEFAULT_PT_RIME";
	Name = "RIME";
	Colour = 0xCCCCCC;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 100;

	Temperature = 243.15f;
	HeatConduct = 100;
	Description = "Solid, created when steam cools rapidly and goes through sublimation.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 273.15f;
	HighTemperatureTransition = PT_WATR;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_RIME::update;
}

// A spark turns rime into fog; fog that still has life hands it to the rime it touches.
int Element_RIME::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
		const int rt = TYP(r);
		if (rt == PT_SPRK)
		{
			sim->PartChangeType(i, x, y, PT_FOG);
			// Gives a life of 60 to 109.
			parts[i].life = 60 + Rand() % 50;
		}
		else if (rt == PT_FOG && parts[ID(r)].life > 0)
		{
			sim->PartChangeType(i, x, y, PT_FOG);
			// The life is copied rather than drawn anew, so fog with 40 left hands on 40; fog at 0
			// converts nothing, which limits the spread.
			parts[i].life = parts[ID(r)].life;
		}
		return false;
	});
	return 0;
}
