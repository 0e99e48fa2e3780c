/*
 * Carries an ember until it touches matter that absorbs it, and works out its look. Drawing goes
 * in a fixed order: the base colour comes from ctype, a decoration is blended over it, the fire
 * colour copies the result, and then tmp picks the glow while life sets the fading.
 */
#include <algorithm>
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/NeighbourScan.h"

Element_EMBR::Element_EMBR()
{
	Identifier = "DEFAULT_PT_EMBR";
	Name = "EMBR";
	Colour = 0xFFF288;
	MenuVisible = 0;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.001f;
	AirLoss = 0.99f;
	Loss = 0.9f;
	Collision = 0.0f;
	Gravity = 0.07f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 30;

	Temperature = 773.15f;
	HeatConduct = 29;
	Description = "Sparks. Formed by explosions.";
	State = ST_NONE;
	Properties = TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL | PROP_SPARKSETTLE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_EMBR::update;
	Graphics = &Element_EMBR::graphics;
	Create = &Element_FSEP::create;
}

// An ember settles into anything solid, powdery or liquid that does not let sparks settle.
int Element_EMBR::update(UPDATE_FUNC_ARGS)
{
	return ScanNeighbours(pmap, x, y, 1, [&](int, int, int r) {
		const int properties = sim->elements[TYP(r)].Properties;
		// Embers carry PROP_SPARKSETTLE themselves, so they do not put each other out.
		if ((properties & (TYPE_PART | TYPE_LIQUID | TYPE_SOLID)) && !(properties & PROP_SPARKSETTLE))
		{
			sim->PartKill(i);
			return 1;
		}
		return 0;
	});
}

int Element_EMBR::graphics(GRAPHICS_FUNC_ARGS)
{
	// The low 24 bits are 0xRRGGBB. Zero means no colour was given: the incoming colour stays, or
	// white is used when tmp is set.
	const int colour = cpart->ctype & 0xFFFFFF;
	if (!colour)
	{
		if (cpart->tmp)
			*colr = *colg = *colb = 255;
	}
	else
	{
		int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
		const int largest = std::max(r, std::max(g, b));
		// A nonzero colour has a nonzero largest channel, so the division is defined. For example,
		// 30, 15, 0 becomes 60, 30, 0.
		if (largest < 60)
		{
			// Multiply first: the largest channel becomes exactly 60 and the hue is kept.
			r = r * 60 / largest;
			g = g * 60 / largest;
			b = b * 60 / largest;
		}
		*colr = r;
		*colg = g;
		*colb = b;
	}
	if (ren->decorationsEnabled && cpart->dcolour)
	{
		// The weights add up to 255 but the shift divides by 256, so full alpha over channel 200
		// gives 199.
		const int a = (cpart->dcolour >> 24) & 0xFF;
		*colr = (int)(((cpart->dcolour >> 16) & 0xFF) * a + *colr * (255 - a)) >> 8;
		*colg = (int)(((cpart->dcolour >> 8) & 0xFF) * a + *colg * (255 - a)) >> 8;
		*colb = (int)((cpart->dcolour & 0xFF) * a + *colb * (255 - a)) >> 8;
	}
	*firer = *colr;
	*fireg = *colg;
	*fireb = *colb;
	// Any life can come from a save; beyond this range the alphas are saturated either way.
	const int life = std::max(-1000, std::min(cpart->life, 1000));
	switch (cpart->tmp)
	{
	// The flame goes out before the body: at life 15 the fire alpha is 0 and the body alpha still
	// 120.
	case 1:
		*pixel_mode = FIRE_ADD | PMODE_BLEND | PMODE_GLOW;
		*firea = life * 4 - 60;
		*cola = life * 4 + 60;
		break;
	case 2:
		*pixel_mode = FIRE_ADD | PMODE_FLAT;
		*firea = 255;
		break;
	default:
		*pixel_mode = PMODE_SPARK | PMODE_ADD;
		// Fading starts below 64: life 63 gives alpha 252, life 10 gives 40.
		if (life < 64)
			*cola = life * 4;
		break;
	}
	return 0;
}
