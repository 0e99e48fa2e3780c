/*
 * Defines a non-conducting liquid whose update reacts to each touching neighbour by type. Salt,
 * salt water and ordinary water can contaminate it, fire is handed to Quench, and the two rubidium
 * types can make it flare up. The reactions shared with other waters come from water_family.
 * Heating and cooling into vapour and ice are left to the transition values.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_DSTW::Element_DSTW()
{
	Identifier = "DEFAULT_PT_DSTW";
	Name = "DSTW";
	Colour = 0x1020C0;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 293.15f;
	HeatConduct = 23;
	Description = "Distilled water, does not conduct electricity.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPASS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_WTRV;
	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;

	Update = &Element_DSTW::update;
}

// Like water, but it quenches every fire, and its own flare-up keeps whatever ctype it had.
int Element_DSTW::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	// The callback's result says whether this particle was removed. Only Quench can report that;
	// changes of type keep the slot, so they end in false.
	const bool removed = ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		switch (TYP(r))
		{
		case PT_FIRE:
			return Quench(sim, i, r, 30);
		case PT_SALT:
			DissolveSalt(sim, i, x, y, r, rx, ry);
			break;
		case PT_SLTW:
			// The rarer salt roll comes first and the plain water roll follows only when it fails,
			// so at most one change happens per neighbour.
			if (Rand() % 2000 == 0)
				sim->PartChangeType(i, x, y, PT_SLTW);
			else if (Rand() % 100 == 0)
				sim->PartChangeType(i, x, y, PT_WATR);
			break;
		case PT_WATR:
			// Rolled per neighbour, so eight touching water particles give nearly 8 percent per
			// frame.
			if (Rand() % 100 == 0)
				sim->PartChangeType(i, x, y, PT_WATR);
			break;
		case PT_RBDM:
		case PT_LRBD:
			// With legacy heat on, the temperature is not consulted.
			if ((sim->legacyHeat || parts[i].temp > 12.0f) && Rand() % 100 == 0)
				FlareUp(sim, i, x, y, false);
			break;
		}
		return false;
	});
	return removed ? 1 : 0;
}
