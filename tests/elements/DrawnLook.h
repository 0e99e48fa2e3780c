// What an element's drawing rule makes of one particle, called as the renderer calls it: from
// the element's own colour, flat, fully opaque and with no fire.
#pragma once
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"

struct DrawnLook
{
	int mode, a, r, g, b, fa, fr, fg, fb, ret;
};

// The particle's element must have a drawing rule.
inline DrawnLook DrawParticle(Simulation* sim, Particle& p)
{
	const Element& e = sim->elements[p.type];
	DrawingContext context{ sim, {} };
	DrawnLook k{ (int)PMODE_FLAT, 255, (e.Colour >> 16) & 0xFF, (e.Colour >> 8) & 0xFF, e.Colour & 0xFF, 0, 0, 0, 0, 0 };
	k.ret = e.Graphics(&context, &p, PixelOf(p.x), PixelOf(p.y), &k.mode, &k.a, &k.r, &k.g, &k.b, &k.fa, &k.fr, &k.fg,
		&k.fb);
	return k;
}
