// A picture for a person to look at: every element of matter (materials, fire, water and ice,
// gases and acids, soap, organics, metals, energy particles) in a cup of wall of its own, after a
// few frames, drawn by the renderer and labelled with the element's name. Written to
// matter_elements.png in the build folder; the test itself only checks that it was written.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "graphics/Graphics.h"
#include "renderer/Renderer.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "PictureFile.h"
#include "PictureGrid.h"

namespace
{
	using namespace picture_grid;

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
}

TEST(MatterPicture, EveryElementOfMatterInALabelledGrid)
{
	const int count = (int)(sizeof(matter) / sizeof(matter[0]));
	ASSERT_LE(count, SLOTS);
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

	FinishPicture(*sim, *g, *ren, 8, count, [&](int slot) { return matter[slot]; }, "matter_elements.png");
}
