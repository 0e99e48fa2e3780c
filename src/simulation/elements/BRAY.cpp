/*
 * Sets up a short-lived point that is kept out of the menu and has no update, so its life runs
 * down through its properties alone. Creation sets the starting life, and drawing turns what is
 * left of it into opacity, with tmp choosing the rate and ctype the colour.
 */
#include <algorithm>
#include <climits>
#include "graphics/RenderConstants.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/Spectrum.h"

Element_BRAY::Element_BRAY()
{
	Identifier = "DEFAULT_PT_BRAY";
	Name = "BRAY";
	Colour = 0xFFFFFF;
	MenuVisible = 0;
	MenuSection = SC_ELEC;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Ray Point. Rays create points when they collide.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Create = &Element_BRAY::create;
	Graphics = &Element_BRAY::graphics;
}

int Element_BRAY::create(CREATE_FUNC_ARGS)
{
	sim->parts[i].life = 30;
	return CREATE_GO_ON;
}

// Ray points fade with their life: ordinary points fast, crossing points slowly over their
// long life, erasing points are orange. Widened so that an edited life cannot overflow.
int Element_BRAY::graphics(GRAPHICS_FUNC_ARGS)
{
	const long long life = cpart->life;
	// A tmp other than 0, 1 or 2 keeps this full opacity.
	long long alpha = 255;
	switch (cpart->tmp)
	{
	case 0:
		// A fresh point with life 30 starts at 210.
		alpha = life * 7;
		break;
	case 1:
		// Stays fully opaque down to a life of 1020, then fades.
		alpha = life / 4;
		break;
	case 2:
		// Opaque down to life 3, then 200 and 100 in the last two steps.
		alpha = life * 100;
		*colr = 255;
		*colg = 150;
		*colb = 50;
		break;
	}
	*cola = (int)std::max<long long>(std::min<long long>(alpha, 255), INT_MIN);
	// Erasing points are left out so that ctype cannot replace their orange; a ctype of 0 keeps
	// the colour already set.
	if ((cpart->tmp == 0 || cpart->tmp == 1) && cpart->ctype)
	{
		const SpectrumColour c = SpectrumColourCoarse(cpart->ctype);
		*colr = c.r;
		*colg = c.g;
		*colb = c.b;
	}
	*pixel_mode &= ~PMODE;
	*pixel_mode |= PMODE_GLOW | PMODE_BLEND;
	return 0;
}
