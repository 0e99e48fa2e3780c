// A small world for renderer tests: a simulation with no particles, a black raster and a
// renderer bound to both, plus helpers to place particles directly in the particle array.
#pragma once
#include <memory>
#include "graphics/Graphics.h"
#include "renderer/Renderer.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"

struct RenderWorld
{
	std::unique_ptr<Simulation> sim;
	std::unique_ptr<Graphics> g;
	std::unique_ptr<Renderer> ren;

	RenderWorld()
	{
		SeedRand(1);
		sim.reset(new Simulation());
		g.reset(new Graphics());
		g->Clear();
		ren.reset(new Renderer(g.get(), sim.get()));
	}

	// Writes particle slot `slot` by hand (no map entries; the renderer does not need them).
	Particle& Place(int slot, int type, float x, float y)
	{
		Particle& p = sim->parts[slot];
		p = Particle();
		p.type = type;
		p.x = x;
		p.y = y;
		p.temp = 295.15f;
		if (slot > sim->lastActiveIndex)
			sim->lastActiveIndex = slot;
		return p;
	}

	unsigned int& At(int x, int y) { return g->pixels[y * WINDOWW + x]; }

	int CountLit(int x0, int y0, int x1, int y1)
	{
		int lit = 0;
		for (int y = y0; y < y1; y++)
			for (int x = x0; x < x1; x++)
				if (At(x, y))
					lit++;
		return lit;
	}

	int CountLitEverywhere() { return CountLit(0, 0, WINDOWW, WINDOWH); }
};
