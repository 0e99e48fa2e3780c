// The window manager as the game screen's tests want it: drawing into their raster, a
// 629 x 424 screen, a steady 60 frames a second, no button held, the generator at a known seed.
#pragma once
#include "graphics/Graphics.h"
#include "simulation/Random.h"
#include "ui/WindowManager.h"

inline void StartGameScreenWindowManager(Graphics* raster)
{
	SeedRand(1);
	ui::WindowManager& manager = ui::WindowManager::Ref();
	manager.SetGraphics(raster);
	manager.Start(WINDOWW, WINDOWH);
	manager.SetFrameRateCap(60);
	manager.SetFrameRate(60);
	manager.SetHeldButtons(0);
}
