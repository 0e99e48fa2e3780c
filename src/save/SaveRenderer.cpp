#include "save/SaveRenderer.h"

#include <algorithm>
#include <cstring>
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "renderer/Renderer.h"
#include "save/GameSave.h"
#include "save/WorldIO.h"
#include "graphics/SurfaceDraw.h"
#include "simulation/Simulation.h"

SaveRenderer::SaveRenderer() : g(new Graphics()), sim(new Simulation()), ren(new Renderer(g.get(), sim.get()))
{
	ren->decorationsEnabled = 1;
	ren->blackDecorations = true;
}

SaveRenderer::~SaveRenderer() = default;

PixelBuffer* SaveRenderer::Render(GameSave* save, bool decorations, bool fire)
{
	if (!save)
		return nullptr;
	std::lock_guard<std::mutex> hold(renderLock);

	const int width = save->cellsWide * CELL, height = save->cellsHigh * CELL;
	const bool wasCollapsed = save->Collapsed();

	g->Clear();
	sim->ClearSim();
	PixelBuffer* picture = nullptr;
	// A negative size can come only from a save built by hand; it has no picture.
	if (width >= 0 && height >= 0 && Load(*sim, save) == 0)
	{
		ren->decorationsEnabled = 1;
		ren->blackDecorations = !decorations;
		ren->ClearAccumulation();
		if (fire)
			for (int k = 0; k < 15; k++)
			{
				ren->RenderParticles();
				ren->RenderFire();
				ren->ClearScreen();
			}
		ren->RenderBegin();
		ren->RenderEnd();

		// The top-left of the raster; a save wider than the field keeps black beyond it.
		picture = new PixelBuffer(width, height);
		surface::DrawPixels(picture->View(), g->pixels, 0, 0, WINDOWW, WINDOWH, 255);
	}

	if (wasCollapsed)
		save->Collapse();
	return picture;
}
