/*
 * Lets fog settle as rime on solid neighbours and lets sparks prolong it. Both effects hang on
 * life: it must have run down to 0, through PROP_LIFE_DEC, before fog can freeze, and each
 * neighbouring spark adds 0 to 19 to it. Heating above 373.15 K turns the fog into PT_WTRV through
 * the transition table instead.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_FOG::Element_FOG()
{
	Identifier = "DEFAULT_PT_FOG";
	Name = "FOG";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 0.8f;
	AirDrag = 0.0f;
	AirLoss = 0.4f;
	Loss = 0.7f;
	Collision = -0.1f;
	Gravity = 0.0f;
	Diffusion = 0.99f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 30;
	Weight = 1;

	Temperature = 243.15f;
	HeatConduct = 100;
	Description = "Fog, created when an electric current is passed through RIME.";
	State = ST_GAS;
	Properties = TYPE_GAS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 373.15f;
	HighTemperatureTransition = PT_WTRV;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_FOG::update;
}

// Spent fog freezes onto solids (not onto cloners) as rime; sparks keep it alive longer.
int Element_FOG::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
		const int rt = TYP(r);
		// The 1 in 10 draw is made for each solid neighbour, so fog in a corner freezes sooner
		// than fog at a flat wall.
		if (sim->elements[rt].State == ST_SOLID && Rand() % 10 == 0 && parts[i].life == 0 && rt != PT_CLNE &&
			rt != PT_PCLN)
			sim->PartChangeType(i, x, y, PT_RIME);
		if (rt == PT_SPRK)
			parts[i].life = WrappingAdd(parts[i].life, Rand() % 20);
		return false;
	});
	return 0;
}
