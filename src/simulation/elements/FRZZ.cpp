/*
 * Turns touching water into freeze water at the cost of the powder itself. The temperature and
 * pressure transitions work apart from that: above 273.15 K it becomes plain water, below 50 K
 * ice, and above pressure 1.8 snow.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_FRZZ::Element_FRZZ()
{
	Identifier = "DEFAULT_PT_FRZZ";
	Name = "FRZZ";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.01f;
	AirLoss = 0.96f;
	Loss = 0.9f;
	Collision = -0.1f;
	Gravity = 0.05f;
	Diffusion = 0.01f;
	HotAir = -0.00005f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 50;

	Temperature = 253.15f;
	HeatConduct = 46;
	Description = "Freeze powder. When melted, forms ice that always cools. Spreads with regular water.";
	State = ST_SOLID;
	Properties = TYPE_PART;

	HighPressure = 1.8f;
	HighPressureTransition = PT_SNOW;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 273.15f;
	HighTemperatureTransition = PT_WATR;
	LowTemperature = 50.0f;
	LowTemperatureTransition = PT_ICEI;

	Update = &Element_FRZZ::update;
}

// The powder spends itself turning one touching water particle into freeze water.
int Element_FRZZ::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	const bool removed = ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		if (TYP(r) != PT_WATR || Rand() % 20 != 0)
			return false;
		sim->PartChangeType(ID(r), x + rx, y + ry, PT_FRZW);
		// The same life FRZW's create gives. At 100 neither half of FRZW's freezing test can pass,
		// so the new freeze water does not turn to ice at once.
		parts[ID(r)].life = 100;
		sim->PartKill(i);
		return true;
	});
	// A result of 1 reports that particle i is gone.
	return removed ? 1 : 0;
}
