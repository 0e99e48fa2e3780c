/*
 * Sets up the solid form of a decaying material and holds the decay rule for both forms. The rule
 * never looks at the particle's own type, which is why the liquid can use it unchanged.
 */
#include <cmath>
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_ISZS::Element_ISZS()
{
	Identifier = "DEFAULT_PT_ISZS";
	Name = "ISZS";
	Colour = 0x662089;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = -0.0007f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 1;
	Hardness = 1;
	Weight = 100;

	Temperature = 140.0f;
	HeatConduct = 251;
	Description = "Solid form of ISOZ, slowly decays into PHOT.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 300.0f;
	HighTemperatureTransition = PT_ISOZ;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_ISZS::update;
}

// Shared by ISOZ and ISZS: under negative pressure it decays now and then into a photon of
// random speed and direction.
int Element_ISZS::update(UPDATE_FUNC_ARGS)
{
	if (Rand() % 200 != 0)
		return 0;
	// Runs in one update of 200. A pressure of -100 gives 400, which beats the roll 400 times in
	// 1000, so about one update in 500 decays. Zero or positive pressure, or anything weaker than
	// -0.25, gives at most 0 and never wins.
	if (TruncateToInt(sim->pv[y / CELL][x / CELL] * -4.0f) > Rand() % 1000)
	{
		const int j = sim->PartCreate(i, x, y, PT_PHOT);
		// Speeds run from about 1.01 to 2.80, and the angle is a whole degree turned into radians.
		// Both are drawn even if no photon was made.
		const float s = (float)(128 + Rand() % 228) * 0.007874016f;
		const float a = (float)(Rand() % 360) * 3.14159f * 0.0055555557f;
		if (j >= 0)
		{
			parts[j].vx = std::cos(a) * s;
			parts[j].vy = std::sin(a) * s;
		}
	}
	return 0;
}
