// Calling an element's drawing rule directly, for the tests of drawing rules.
#pragma once
#include <gtest/gtest.h>
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"

// What a drawing rule answered: its pixel mode, colour and alpha, and its result.
struct RuleLook
{
	int mode, a, r, g, b, ret;
};

// The drawing rule of p's element on p, starting from the element's colour, alpha 255 and a
// flat pixel with additive fire as the renderer does; decorations as the renderer's setting.
inline RuleLook DrawRule(Simulation* sim, Particle& p, int decorationsEnabled = 1)
{
	const Element& e = sim->elements[p.type];
	EXPECT_NE(e.Graphics, nullptr);
	if (!e.Graphics)
		return {};
	DrawingContext context{ sim, {} };
	context.decorationsEnabled = decorationsEnabled;
	int mode = PMODE_FLAT | FIRE_ADD, a = 255;
	int r = (e.Colour >> 16) & 0xFF, g = (e.Colour >> 8) & 0xFF, b = e.Colour & 0xFF;
	int fa = 0, fr = 0, fg = 0, fb = 0;
	const int ret = e.Graphics(&context, &p, PixelOf(p.x), PixelOf(p.y), &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb);
	return { mode, a, r, g, b, ret };
}
