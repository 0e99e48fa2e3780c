/*
 * Sets up salt water and its reactions with what it touches: it quenches fire, eats plants,
 * dissolves salt and sets off rubidium. Heat and cold are handled apart from that, with
 * heatTransition choosing what boiling leaves.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_SLTW::Element_SLTW()
{
	Identifier = "DEFAULT_PT_SLTW";
	Name = "SLTW";
	Colour = 0x4050F0;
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
	Weight = 35;

	Temperature = 295.15f;
	HeatConduct = 75;
	Description = "Saltwater, conducts electricity, difficult to freeze.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 383.0f;
	// PT_NUM names no element; the real product comes from heatTransition.
	HighTemperatureTransition = PT_NUM;
	LowTemperature = 252.05f;
	LowTemperatureTransition = PT_ICEI;
	TemperatureShift = PRESSURE_SHIFTS_HIGH; // its boiling point is its own, not steam's

	Update = &Element_SLTW::update;
	HeatTransition = &Element_SLTW::heatTransition;
}

int Element_SLTW::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	const bool removed = ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		switch (TYP(r))
		{
		case PT_FIRE:
			// Fire whose ctype is PT_WATR is passed over and does not use up the water.
			if (parts[ID(r)].ctype != PT_WATR)
				return Quench(sim, i, r, 30);
			break;
		case PT_PLNT:
			if (Rand() % 40 == 0)
				sim->PartKill(ID(r));
			break;
		case PT_SALT:
			// Dissolving makes new salt water without using up this particle, so one drop can
			// slowly convert a whole heap.
			if (Rand() % 2000 == 0)
				sim->PartChangeType(ID(r), x + rx, y + ry, PT_SLTW);
			break;
		case PT_RBDM:
		case PT_LRBD:
			// The temperature counts only when legacyHeat is off; with it on, even cold salt water
			// can react.
			if ((sim->legacyHeat || parts[i].temp > 285.15f) && Rand() % 100 == 0)
				FlareUp(sim, i, x, y, true);
			break;
		}
		return false;
	});
	// Returning 1 reports that this particle is gone.
	return removed ? 1 : 0;
}

// Boiling salt water leaves its salt behind one time in four.
int Element_SLTW::heatTransition(HEAT_TRANSITION_FUNC_ARGS)
{
	if (!heating)
		return -1;
	return Rand() % 4 == 0 ? PT_SALT : PT_WTRV;
}
