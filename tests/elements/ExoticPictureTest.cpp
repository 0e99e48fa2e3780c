// A picture for a person to look at: the explosives, lightning, cloners and holes, life, TRON,
// radioactive and exotic matter, shields and the bizarre elements, each in a cup of wall of its
// own with what sets it off, after a few frames, drawn by the renderer and labelled with the
// element's name. Written to exotic_elements.png in the build folder; the test itself only
// checks that it was written and that the maps still agree.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "graphics/Graphics.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "PictureFile.h"

namespace
{
	// The inside of a cup, in pixels, where a cell puts its sample.
	struct Area
	{
		int x0, y0, w, h;
	};

	int Put(Simulation& sim, int x, int y, int t)
	{
		return sim.PartCreate(SLOT_FORCED, x, y, t);
	}

	void Block(Simulation& sim, int x0, int y0, int w, int h, int t)
	{
		for (int y = y0; y < y0 + h; y++)
			for (int x = x0; x < x0 + w; x++)
				Put(sim, x, y, t);
	}

	// A metal pixel turned into a spark that was metal: what sets off the spark-driven ones.
	void Spark(Simulation& sim, int x, int y)
	{
		const int i = Put(sim, x, y, PT_METL);
		if (i < 0)
			return;
		sim.PartChangeType(i, x, y, PT_SPRK);
		sim.parts[i].ctype = PT_METL;
		sim.parts[i].life = 4;
	}

	// The sample as a block filling the lower part of the cup.
	void Sample(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0, a.y0, a.w, a.h, t);
	}

	// Triggers: what a cell adds to its sample.
	void SparkedShield(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0 + 6, a.y0 + 2, a.w - 12, a.h - 4, t);
		for (int y = a.y0 + 4; y < a.y0 + a.h - 4; y += 4)
			Spark(sim, a.x0 + 5, y);
	}

	void PaintingBizarre(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0, a.y0 + a.h / 2, a.w, a.h / 2, PT_DUST);
		for (int y = a.y0; y < a.y0 + a.h / 2; y++)
			for (int x = a.x0 + a.w / 3; x < a.x0 + 2 * a.w / 3; x++)
			{
				const int i = Put(sim, x, y, t);
				if (i >= 0)
					sim.parts[i].dcolour = 0xFFFF00FF;
			}
	}

	void AntiAirByColdFlame(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0, a.y0, a.w, a.h / 2, t);
		Block(sim, a.x0, a.y0 + a.h / 2, a.w, 2, PT_HFLM);
	}

	// A tesla coil kept sparked by a battery in its middle throws short bolts into the air
	// around it and onto the wood below.
	void CoilBolts(Simulation& sim, const Area& a, int)
	{
		Block(sim, a.x0, a.y0 + a.h - 3, a.w, 3, PT_WOOD);
		const int cx = a.x0 + a.w / 2, cy = a.y0 + a.h / 2 - 2;
		for (int y = cy - 2; y <= cy + 2; y++)
			for (int x = cx - 6; x <= cx + 6; x++)
			{
				const int i = Put(sim, x, y, x == cx && y == cy ? PT_BTRY : PT_TESC);
				if (i >= 0 && sim.parts[i].type == PT_TESC)
					sim.parts[i].tmp = 20;
			}
	}

	// A glider of the plain game of life, and patches of two types with dying stages.
	void LifePatterns(Simulation& sim, const Area& a, int)
	{
		const int gx = a.x0 + 2, gy = a.y0 + 2;
		for (const auto& [dx, dy] : { std::pair{ 1, 0 }, { 2, 1 }, { 0, 2 }, { 1, 2 }, { 2, 2 } })
			Put(sim, gx + dx, gy + dy, PT_LIFE);
		for (int type : { 21, 22 })
		{
			const int x0 = a.x0 + (type == 21 ? a.w / 3 : 2 * a.w / 3), y0 = a.y0 + 4;
			for (int y = y0; y < y0 + 10; y++)
				for (int x = x0; x < x0 + 10; x++)
					if ((x * 7 + y * 3) % 5 < 2)
						Put(sim, x, y, PT_LIFE | type << 8);
		}
	}

	// The steam train starts at the left and puffs as it rolls.
	void SteamTrain(Simulation& sim, const Area& a, int t)
	{
		Put(sim, a.x0 + 3, a.y0 + a.h - 2, t);
	}

	// One cell of the picture: an element and how its sample is laid out (a plain block when
	// `lay` is null).
	struct Cell
	{
		int element;
		void (*lay)(Simulation& sim, const Area& a, int t) = nullptr;
	};

	const std::vector<Cell> cells = {
		// shields, bizarre elements and anti-air
		{ PT_SHLD1, SparkedShield }, { PT_SHLD2, SparkedShield }, { PT_SHLD3, SparkedShield },
		{ PT_SHLD4, SparkedShield }, { PT_BIZR, PaintingBizarre }, { PT_BIZRG }, { PT_BIZRS },
		{ PT_ANAR, AntiAirByColdFlame },
		// lightning, life and the hidden elements (the disabled life element cannot be made)
		{ PT_LIGH, CoilBolts }, { PT_LIFE, LifePatterns }, { PT_MORT, SteamTrain }, { PT_116 }, { PT_LOLZ },
		{ PT_LOVE }, { PT_PSTS },
	};

	// The grid: slots of 15 x 12 cells, ten to a row, from cell column 1. Each slot's top seven
	// cell rows are a cup of wall holding the sample; its name goes in the rows below the cup.
	constexpr int SLOT_CELLS_X = 15, SLOT_CELLS_Y = 12, CUP_CELLS_Y = 7, COLUMNS = 10;

	void BuildCup(Simulation& sim, int slot)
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

	int SlotX(int slot) { return (1 + (slot % COLUMNS) * SLOT_CELLS_X) * CELL; }
	int SlotY(int slot) { return (slot / COLUMNS) * SLOT_CELLS_Y * CELL; }
}

TEST(ExoticPicture, EveryElementWithItsTriggerInALabelledGrid)
{
	const int count = (int)cells.size();
	ASSERT_LE(count, COLUMNS * (YCELLS / SLOT_CELLS_Y));
	SeedRand(15);
	std::unique_ptr<Simulation> sim(new Simulation());
	std::unique_ptr<Graphics> g(new Graphics());
	std::unique_ptr<Renderer> ren(new Renderer(g.get(), sim.get()));

	for (int slot = 0; slot < count; slot++)
	{
		BuildCup(*sim, slot);
		const Area inside = { SlotX(slot) + 6, SlotY(slot) + 6, (SLOT_CELLS_X - 2) * CELL - 4,
			(CUP_CELLS_Y - 1) * CELL - 4 };
		if (cells[slot].lay)
			cells[slot].lay(*sim, inside, cells[slot].element);
		else
			Sample(*sim, { inside.x0 + 6, inside.y0 + inside.h / 2, inside.w - 12, inside.h / 2 },
				cells[slot].element);
	}

	// A few frames, rendered as the game does, so flames and glows build up their planes.
	for (int frame = 0; frame < 12; frame++)
	{
		sim->Update();
		g->Clear();
		ren->RenderBegin();
		ren->RenderEnd();
	}
	EXPECT_EQ(sim->CheckMaps(true), "");

	for (int slot = 0; slot < count; slot++)
	{
		const std::string name = sim->elements[cells[slot].element].Name;
		const int x = SlotX(slot) + (SLOT_CELLS_X * CELL - Graphics::TextWidth(name)) / 2;
		g->DrawTextOutlined(x, SlotY(slot) + (CUP_CELLS_Y + 1) * CELL + 3, name, 255, 255, 255, 255);
	}

	WritePictureFile(*ren, "exotic_elements.png");
}
