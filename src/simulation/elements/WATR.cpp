/*
 * Sets up water and its reactions with what touches it. Boiling and freezing are plain transition
 * constants, while update scans the adjacent cells and passes salt, rubidium and fire to the
 * shared helpers in water_family.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_WATR::Element_WATR()
{
	Identifier = "DEFAULT_PT_WATR";
	Name = "WATR";
	Colour = 0x2030D0;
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
	HeatConduct = 29;
	Description = "Conducts electricity, freezes, and extinguishes fires.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 373.0f;
	HighTemperatureTransition = PT_WTRV;
	LowTemperature = 273.15f;
	LowTemperatureTransition = PT_ICEI;

	Update = &Element_WATR::update;
}

int Element_WATR::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	const bool removed = ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		const int rt = TYP(r);
		// Only one branch runs for each neighbour. Fire whose ctype is PT_WATR came from water
		// itself and is left burning. Contact with salt water turns this particle salty once in
		// 2000 times.
		if (rt == PT_SALT)
			DissolveSalt(sim, i, x, y, r, rx, ry);
		else if (IsRubidium(rt) && (sim->legacyHeat || parts[i].temp > 285.15f) && Rand() % 100 == 0)
			FlareUp(sim, i, x, y, true);
		else if (rt == PT_FIRE && parts[ID(r)].ctype != PT_WATR)
			return Quench(sim, i, r, 30);
		else if (rt == PT_SLTW && Rand() % 2000 == 0)
			sim->PartChangeType(i, x, y, PT_SLTW);
		return false;
	});
	// Quench kills the water itself once in 30 times; 1 then reports that particle i is gone.
	return removed ? 1 : 0;
}
