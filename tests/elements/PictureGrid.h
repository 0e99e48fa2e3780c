// The labelled grid of the element pictures: slots of 15 x 12 cells, ten to a row, from cell
// column 1. Each slot's top seven cell rows are a cup of wall holding a sample; its name goes
// in the rows below the cup.
#pragma once
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include "PictureFile.h"
#include "graphics/Graphics.h"
#include "renderer/Renderer.h"
#include "simulation/Simulation.h"

namespace picture_grid
{
	constexpr int SLOT_CELLS_X = 15, SLOT_CELLS_Y = 12, CUP_CELLS_Y = 7, COLUMNS = 10;
	constexpr int SLOTS = COLUMNS * (YCELLS / SLOT_CELLS_Y);

	inline void BuildCup(Simulation& sim, int slot)
	{
		const int cx0 = 1 + (slot % COLUMNS) * SLOT_CELLS_X, cy0 = (slot / COLUMNS) * SLOT_CELLS_Y;
		for (int cx = cx0; cx < cx0 + SLOT_CELLS_X; cx++)
		{
			sim.wallMap[cy0][cx] = WL_WALL;
			sim.wallMap[cy0 + CUP_CELLS_Y][cx] = WL_WALL;
		}
		for (int cy = cy0; cy <= cy0 + CUP_CELLS_Y; cy++)
		{
			sim.wallMap[cy][cx0] = WL_WALL;
			sim.wallMap[cy][cx0 + SLOT_CELLS_X - 1] = WL_WALL;
		}
	}

	inline int SlotX(int slot) { return (1 + (slot % COLUMNS) * SLOT_CELLS_X) * CELL; }
	inline int SlotY(int slot) { return (slot / COLUMNS) * SLOT_CELLS_Y * CELL; }

	// The element's name centred under its cup.
	inline void Label(Graphics& g, const Simulation& sim, int slot, int element)
	{
		const std::string name = sim.elements[element].Name;
		const int x = SlotX(slot) + (SLOT_CELLS_X * CELL - Graphics::TextWidth(name)) / 2;
		g.DrawTextOutlined(x, SlotY(slot) + (CUP_CELLS_Y + 1) * CELL + 3, name, 255, 255, 255, 255);
	}

	// Steps and renders frames as the game does, so flames and glows build up their planes;
	// then labels each slot with its element and writes the picture.
	inline void FinishPicture(Simulation& sim, Graphics& g, Renderer& ren, int frames, int count,
	                          const std::function<int(int)>& elementOf, const char* file)
	{
		for (int frame = 0; frame < frames; frame++)
		{
			sim.Update();
			g.Clear();
			ren.RenderBegin();
			ren.RenderEnd();
		}
		EXPECT_EQ(sim.CheckMaps(true), "");
		for (int slot = 0; slot < count; slot++)
			Label(g, sim, slot, elementOf(slot));
		WritePictureFile(ren, file);
	}
}
