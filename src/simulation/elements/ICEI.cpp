#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_ICEI::Element_ICEI()
{
	Identifier = "DEFAULT_PT_ICEI";
	Name = "ICE";
	Colour = 0xA0C0FF;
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
	HotAir = -0.0003f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 245.15f;
	HeatConduct = 46;
	Description = "Crushes under pressure. Cools down air.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighPressure = 0.8f;
	HighPressureTransition = PT_SNOW;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 252.05f;
	HighTemperatureTransition = PT_NUM;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_ICEI::update;
	Create = &Element_ICEI::create;
	HeatTransition = &Element_ICEI::heatTransition;
}

// Freezing ice (ctype FRZW) keeps cooling. Salt melts ice that is warm enough for salt water;
// freeze powder makes the ice it touches freezing ice, and sometimes ice of the powder.
int Element_ICEI::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	CoolIfFreezing(parts[i]);
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		const int rt = TYP(r);
		if (rt == PT_SALT || rt == PT_SLTW)
		{
			if (parts[i].temp > sim->elements[PT_SLTW].LowTemperature && Rand() % 200 == 0)
			{
				BothSalty(sim, i, x, y, r, rx, ry);
				return true;
			}
		}
		else if (rt == PT_FRZZ)
		{
			parts[i].ctype = PT_FRZW;
			if (Rand() % 200 == 0)
				sim->PartChangeType(ID(r), x + rx, y + ry, PT_ICEI);
		}
		return false;
	});
	return 0;
}

// Ice melts back into what it froze from: plain water unless told otherwise.
int Element_ICEI::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].ctype = PT_WATR;
	return CREATE_GO_ON;
}

// Ice and snow melt into what they froze from (ctype 1-255: the heat step repaired it), except
// while that would freeze straight back into them.
int Element_ICEI::heatTransition(HEAT_TRANSITION_FUNC_ARGS)
{
	if (!heating)
		return -1;
	Particle& part = sim->parts[i];
	const int c = part.ctype;
	if (sim->elements[c].LowTemperatureTransition == t && pt <= sim->elements[c].LowTemperature)
		return -1;
	part.ctype = 0;
	part.life = 0;
	return c;
}
