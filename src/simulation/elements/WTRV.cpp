#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_WTRV::Element_WTRV()
{
	Identifier = "DEFAULT_PT_WTRV";
	Name = "WTRV";
	Colour = 0xA0A0FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 1.0f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.3f;
	Collision = -0.1f;
	Gravity = -0.1f;
	Diffusion = 0.75f;
	HotAir = 0.0003f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 4;
	Weight = 1;

	Temperature = 395.15f;
	HeatConduct = 48;
	Description = "Steam. Produced from hot water.";
	State = ST_GAS;
	Properties = TYPE_GAS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = 371.0f;
	LowTemperatureTransition = PT_NUM;
	TemperatureShift = PRESSURE_SHIFTS_LOW; // the target is decided below, so no state to go by

	Update = &Element_WTRV::update;
	HeatTransition = &Element_WTRV::heatTransition;
}

// Steam flares up by rubidium only while heat simulation runs; steam from fire cools slowly
// when very hot.
int Element_WTRV::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
		if (IsRubidium(TYP(r)) && !sim->legacyHeat && parts[i].temp > 285.15f && Rand() % 100 == 0)
			FlareUp(sim, i, x, y, true);
		return false;
	});
	if (parts[i].temp > 1273.0f && parts[i].ctype == PT_FIRE)
		parts[i].temp -= parts[i].temp * 0.001f;
	return 0;
}

// Steam condenses into distilled water, or straight into rime below freezing.
int Element_WTRV::heatTransition(HEAT_TRANSITION_FUNC_ARGS)
{
	if (heating)
		return -1;
	return pt < 273.0f ? PT_RIME : PT_DSTW;
}
