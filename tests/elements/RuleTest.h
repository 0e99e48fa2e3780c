// The world fixture with what tests of single element rules share: making a particle where it
// is wanted, running its update rule once as the pass would, and calling its drawing rule.
#pragma once
#include <gtest/gtest.h>
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

class RuleTest : public WorldTest
{
protected:
	// Particle of element t at a pixel, whatever lies there (forced slot).
	int Make(int x, int y, int t)
	{
		const int i = sim->PartCreate(SLOT_FORCED, x, y, t);
		EXPECT_GE(i, 0) << "element " << t << " at " << x << "," << y;
		return i;
	}

	// The update rule of particle i once, with the pass's counts nt and surroundSpace.
	int Run(int i, int nt = 0, int surroundSpace = 0)
	{
		Particle& p = sim->parts[i];
		const UpdateFunc rule = sim->elements[p.type].Update;
		EXPECT_NE(rule, nullptr);
		if (!rule)
			return 0;
		return rule(sim.get(), i, PixelOf(p.x), PixelOf(p.y), surroundSpace, nt, sim->parts, sim->pmap);
	}

	// A spark that was element ct, with the given life (3: the frame after it was made). A
	// spark is made from a metal pixel, as creating SPRK only sparks what lies there.
	int MakeSpark(int x, int y, int ct, int life = 3)
	{
		const int i = Make(x, y, PT_METL);
		sim->PartChangeType(i, x, y, PT_SPRK);
		sim->parts[i].ctype = ct;
		sim->parts[i].life = life;
		return i;
	}

	struct Look
	{
		int mode, a, r, g, b, ret;
	};

	// The drawing rule on particle i, starting from the element's colour as the renderer does.
	Look Draw(int i, int decorationsEnabled = 1)
	{
		Particle& p = sim->parts[i];
		const Element& e = sim->elements[p.type];
		EXPECT_NE(e.Graphics, nullptr);
		if (!e.Graphics)
			return {};
		DrawingContext context{ sim.get(), {} };
		context.decorationsEnabled = decorationsEnabled;
		int mode = PMODE_FLAT, a = 255;
		int r = (e.Colour >> 16) & 0xFF, g = (e.Colour >> 8) & 0xFF, b = e.Colour & 0xFF;
		int fa = 0, fr = 0, fg = 0, fb = 0;
		const int ret = e.Graphics(&context, &p, PixelOf(p.x), PixelOf(p.y), &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb);
		return { mode, a, r, g, b, ret };
	}
};
