/*
 * Sets up a light powder that melts above 273 K, and its rule, which first cools the snow and then
 * lets salt or salt water beside it act. What melting yields is chosen by ICEI's heatTransition,
 * so a change there affects snow as well.
 */
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/WaterFamily.h"

Element_SNOW::Element_SNOW()
{
	Identifier = "DEFAULT_PT_SNOW";
	Name = "SNOW";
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

	Temperature = 265.15f;
	HeatConduct = 46;
	Description = "Light particles. Created when ICE breaks under pressure.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 273.0f;
	// PT_NUM stands for no fixed product; the HeatTransition function picks it.
	HighTemperatureTransition = PT_NUM;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_SNOW::update;
	HeatTransition = &Element_ICEI::heatTransition;
}

// Freezing snow keeps cooling; salt melts snow whatever its temperature.
int Element_SNOW::update(UPDATE_FUNC_ARGS)
{
	using namespace water_family;
	CoolIfFreezing(parts[i]);
	ScanNeighbours(pmap, x, y, 1, [&](int rx, int ry, int r) {
		const int rt = TYP(r);
		// The draw is made for each salty neighbour, so eight of them give about 8 in 333 per
		// frame.
		if ((rt == PT_SALT || rt == PT_SLTW) && Rand() % 333 == 0)
			BothSalty(sim, i, x, y, r, rx, ry);
		return false;
	});
	return 0;
}
