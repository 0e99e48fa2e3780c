/*
 * Sets up a molten liquid that remembers in ctype what it was before it melted. It burns its
 * surroundings through the update it shares with fire, and heatTransition uses ctype to decide
 * when it sets and into what. Life, started by create and counted down, serves the drawing here:
 * graphics turns it into the brightness of the melt.
 */
#include <algorithm>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_LAVA::Element_LAVA()
{
	Identifier = "DEFAULT_PT_LAVA";
	Name = "LAVA";
	Colour = 0xE05010;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0003f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 2;
	Weight = 45;

	Temperature = 1795.15f;
	HeatConduct = 60;
	Description = "Molten lava. Ignites flammable materials. Generated when metals and other materials melt, solidifies when cold.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	// Set as high as the setting point of tungsten, the highest named in heatTransition; most
	// melts are still refused there until they are much colder.
	LowTemperature = 3695.0f;
	LowTemperatureTransition = PT_NUM;

	Update = &Element_FIRE::update;
	Graphics = &Element_LAVA::graphics;
	Create = &Element_LAVA::create;
	HeatTransition = &Element_LAVA::heatTransition;
}

int Element_LAVA::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = Rand() % 120 + 240;
	return CREATE_GO_ON;
}

// Lava solidifies into what melted (its ctype), each at its own point; lava of nothing known
// turns to stone.
int Element_LAVA::heatTransition(HEAT_TRANSITION_FUNC_ARGS)
{
	if (heating)
		return -1;
	Particle& part = sim->parts[i];
	const Element* elements = sim->elements;
	const int c = part.ctype;
	// This also guards the table lookups below, since ctype may be 0 or out of range. Returning -1
	// leaves the lava as it is.
	if (c <= 0 || c >= PT_NUM || c == PT_LAVA)
		return pt < 973.0f ? PT_STNE : -1;
	bool solidify;
	// The special cases must come before the general rule. PT_THRM sets as PT_BMTL, so it waits
	// for the melting point of that metal and not its own.
	if ((c == PT_THRM && pt >= elements[PT_BMTL].HighTemperature) ||
		((c == PT_VIBR || c == PT_BVBR) && pt >= 273.15f))
		solidify = false;
	else if (c == PT_TUNG)
		solidify = pt <= 3695.0f;
	else if (elements[c].HighTemperatureTransition == PT_LAVA)
		solidify = pt < elements[c].HighTemperature;
	else
		solidify = pt < 973.0f;
	if (!solidify)
		return -1;
	// Cleared because the result is no longer a melt of something; c still holds the old value for
	// the choices below.
	part.ctype = 0;
	if (c == PT_THRM)
	{
		part.tmp = 0;
		return PT_BMTL;
	}
	if (c == PT_PLUT)
	{
		part.tmp = 0;
		return PT_LAVA; // burning plutonium stays molten
	}
	return c;
}

// Fresh lava has life 240 to 359, where all three channels are at their caps. Blue starts to fade
// below 224, green below 112 and red below 16, ending at 224, 80 and 16 when life is 0. The fire
// glow copies the finished colour, so it fades along with it.
int Element_LAVA::graphics(GRAPHICS_FUNC_ARGS)
{
	// Any life can come from a save; beyond this range every channel is saturated either way.
	const int life = std::max(-1000, std::min(cpart->life, 1000));
	*colr = std::min(life * 2 + 224, 255);
	*colg = std::min(life + 80, 192);
	*colb = std::min(life / 2 + 16, 128);
	*firea = 40;
	*firer = *colr;
	*fireg = *colg;
	*fireb = *colb;
	*pixel_mode |= FIRE_ADD | PMODE_BLUR;
	return 0;
}
