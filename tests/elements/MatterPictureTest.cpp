// A picture for a person to look at: every element of matter (materials, fire, water and ice,
// gases and acids, soap, organics, metals, energy particles) in a cup of wall of its own, after a
// few frames, drawn by the renderer and labelled with the element's name. Written to
// matter_elements.png in the build folder; the test itself only checks that it was written.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "graphics/Graphics.h"
#include "graphics/renderer/Renderer.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "PictureFile.h"

namespace
{
	const int matter[] = {
		// fire and burning
		PT_FIRE, PT_LAVA, PT_PLSM, PT_HFLM, PT_EMBR, PT_IGNT, PT_THRM,
		// inert materials
		PT_DUST, PT_OIL, PT_STNE, PT_GAS, PT_CNCT, PT_SALT, PT_WAX, PT_MWAX, PT_LNTG, PT_SAND, PT_BGLA,
		PT_NICE, PT_SMKE, PT_DESL, PT_LO2, PT_DYST, PT_BRCK, PT_DRIC, PT_GRAV, PT_PSTE, PT_SPAWN2, PT_SPAWN,
		// water and ice
		PT_WATR, PT_ICEI, PT_SNOW, PT_WTRV, PT_DSTW, PT_SLTW, PT_CBNW, PT_RIME, PT_FOG, PT_FRZZ, PT_FRZW,
		// reactive gases and acids
		PT_ACID, PT_NBLE, PT_O2, PT_CO2, PT_CAUS, PT_BOYL, PT_H2,
		// soap
		PT_SOAP,
		// growth and organics
		PT_GOO, PT_WOOD, PT_PLNT, PT_COAL, PT_YEST, PT_FUSE, PT_FSEP, PT_BCOL, PT_SPNG, PT_VINE, PT_GEL,
		// metals, glass and crystals
		PT_BMTL, PT_BRMT, PT_GLAS, PT_IRON, PT_FILT, PT_QRTZ, PT_PQRT, PT_BREC, PT_TTAN, PT_CLST, PT_GOLD,
		// energy particles
		PT_NEUT, PT_PHOT, PT_ELEC,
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

TEST(MatterPicture, EveryElementOfMatterInALabelledGrid)
{
	const int count = (int)(sizeof(matter) / sizeof(matter[0]));
	ASSERT_LE(count, COLUMNS * (YCELLS / SLOT_CELLS_Y));
	SeedRand(7);
	std::unique_ptr<Simulation> sim(new Simulation());
	std::unique_ptr<Graphics> g(new Graphics());
	std::unique_ptr<Renderer> ren(new Renderer(g.get(), sim.get()));

	for (int slot = 0; slot < count; slot++)
	{
		BuildCup(*sim, slot);
		// A block in the lower part of the cup's inside.
		const int x0 = SlotX(slot) + 12, y0 = SlotY(slot) + 12;
		for (int y = y0; y < y0 + 16; y++)
			for (int x = x0; x < x0 + 36; x++)
				sim->PartCreate(SLOT_FORCED, x, y, matter[slot]);
	}

	// A few frames, rendered as the game does, so flames and glows build up their planes.
	for (int frame = 0; frame < 8; frame++)
	{
		sim->Update();
		g->Clear();
		ren->RenderBegin();
		ren->RenderEnd();
	}
	EXPECT_EQ(sim->CheckMaps(true), "");

	for (int slot = 0; slot < count; slot++)
	{
		const std::string name = sim->elements[matter[slot]].Name;
		const int x = SlotX(slot) + (SLOT_CELLS_X * CELL - Graphics::TextWidth(name)) / 2;
		g->DrawTextOutlined(x, SlotY(slot) + (CUP_CELLS_Y + 1) * CELL + 3, name, 255, 255, 255, 255);
	}

	WritePictureFile(*ren, "matter_elements.png");
}
