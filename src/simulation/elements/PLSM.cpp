/*
 * Sets up a very hot, short-lived gas that shares its update rule with fire and adds only a random
 * lifetime and its own look. The life given at creation also drives the drawing, so the colour
 * moves along the plasma gradient as the particle ages.
 */
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "base/MathHelpers.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_PLSM::Element_PLSM()
{
	Identifier = "DEFAULT_PT_PLSM";
	Name = "PLSM";
	Colour = 0xBB99FF;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.3f;
	HotAir = 0.001f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 1;

	Temperature = 10273.15f;
	HeatConduct = 5;
	Description = "Plasma, extremely hot.";
	State = ST_NONE;
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_FIRE::update;
	Graphics = &Element_PLSM::graphics;
	Create = &Element_PLSM::create;
}

// Shared by PLSM and HFLM.
int Element_PLSM::create(CREATE_FUNC_ARGS)
{
	// Gives 50 to 199, which fits the range the drawing uses.
	sim->parts[i].life = Rand() % 150 + 50;
	return CREATE_GO_ON;
}

int Element_PLSM::graphics(GRAPHICS_FUNC_ARGS)
{
	// Keeps the gradient index within 0 to 199: life 50 gives 150 and index 50, while life 200
	// gives 600, is cut to 597 and yields 199. Negative life yields 0.
	const int k = (int)ClampFloat(ClampFloat((float)cpart->life, 0.0f, 200.0f) * 3.0f, 0.0f, 597.0f);
	Element_FIRE::flameLook(ren->plasmaGradient, k / 3, FIRE_ADD | PMODE_ADD | PMODE_GLOW, pixel_mode,
		colr, colg, colb, firea, firer, fireg, fireb);
	return 0;
}
