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
#include "renderer/Renderer.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "PictureFile.h"
#include "PictureGrid.h"

namespace
{
	using namespace picture_grid;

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

	// Three heads of different hues with long tails, set off towards the cup's walls so that
	// they turn; one runs without random turns and leaves a line that does not fade.
	void TronTrails(Simulation& sim, const Area& a, int t)
	{
		struct Head
		{
			int x, y, direction, hue, extra;
		};
		const Head heads[] = {
			{ a.x0 + 4, a.y0 + 3, 2, 0, 0 },
			{ a.x0 + a.w - 5, a.y0 + a.h / 2, 0, 120, Element_TRON::STEADY | Element_TRON::NO_FADING },
			{ a.x0 + a.w / 2, a.y0 + a.h - 3, 1, 240, 0 },
		};
		for (const Head& h : heads)
		{
			const int i = Put(sim, h.x, h.y, t);
			if (i < 0)
				continue;
			sim.parts[i].tmp = Element_TRON::HEAD | h.direction << 5 | h.hue << 7 | h.extra;
			sim.parts[i].tmp2 = 10;
		}
	}

	// A strip of cloner with drops of water on it to take up.
	void ClonerOfWater(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0 + 4, a.y0 + a.h / 2, a.w - 8, 2, t);
		for (int x = a.x0 + 6; x < a.x0 + a.w - 4; x += 6)
			Put(sim, x, a.y0 + a.h / 2 - 1, PT_WATR);
	}

	// A strip of converter set to water, buried in sand.
	void ConverterInSand(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0, a.y0 + a.h / 2, a.w, a.h / 2, PT_SAND);
		const int y = a.y0 + a.h * 3 / 4;
		for (int x = a.x0 + a.w / 3; x < a.x0 + 2 * a.w / 3; x++)
		{
			const int r = sim.pmap[y][x];
			if (!r)
				continue;
			sim.PartChangeType(ID(r), x, y, t);
			sim.parts[ID(r)].ctype = PT_WATR;
		}
	}

	// A floor of the hole with sand falling onto it.
	void SandOntoHole(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0, a.y0 + a.h - 3, a.w, 3, t);
		Block(sim, a.x0 + a.w / 3, a.y0, a.w / 3, a.h / 3, PT_SAND);
	}

	// A post of the vent or vacuum in the middle of a dust floor.
	void DustAroundAir(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0, a.y0 + a.h - 4, a.w, 4, PT_DUST);
		Block(sim, a.x0 + a.w / 2 - 2, a.y0 + a.h / 3, 4, a.h / 3, t);
	}

	// Explosives: a sample with a row of fire under it (what lights most of them), and the bombs,
	// cold explosive, destroyer and thunder dropped onto what sets them off.
	void LitFromBelow(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0 + 6, a.y0 + a.h / 2, a.w - 12, a.h / 2 - 2, t);
		Block(sim, a.x0 + 6, a.y0 + a.h - 2, a.w - 12, 2, PT_FIRE);
	}

	// A few pixels of t just above a block of what they act on.
	void DroppedOnto(Simulation& sim, const Area& a, int t, int target)
	{
		Block(sim, a.x0 + 6, a.y0 + a.h / 2, a.w - 12, a.h / 2, target);
		for (int x = a.x0 + 10; x < a.x0 + a.w - 10; x += 8)
			Put(sim, x, a.y0 + a.h / 2 - 1, t);
	}

	void OntoSand(Simulation& sim, const Area& a, int t) { DroppedOnto(sim, a, t, PT_SAND); }
	void OntoBrick(Simulation& sim, const Area& a, int t) { DroppedOnto(sim, a, t, PT_BRCK); }
	void OntoMetal(Simulation& sim, const Area& a, int t) { DroppedOnto(sim, a, t, PT_METL); }

	void UnderLiquidNitrogen(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0 + 6, a.y0 + a.h / 2, a.w - 12, a.h / 2, t);
		Block(sim, a.x0 + 6, a.y0 + a.h / 2 - 3, a.w - 12, 3, PT_LNTG);
	}

	// Old fireworks launched at once (ctype 1), so that the picture catches them rising.
	void Launched(Simulation& sim, const Area& a, int t)
	{
		for (int x = a.x0 + 8; x < a.x0 + a.w - 8; x += 6)
		{
			const int i = Put(sim, x, a.y0 + a.h - 3, t);
			if (i >= 0)
				sim.parts[i].ctype = 1;
		}
	}

	// The sample with every particle's field set by set(particle).
	template <class Set>
	void SampleWith(Simulation& sim, const Area& a, int t, Set set)
	{
		for (int y = a.y0 + a.h / 2; y < a.y0 + a.h; y++)
			for (int x = a.x0 + 6; x < a.x0 + a.w - 6; x++)
			{
				const int i = Put(sim, x, y, t);
				if (i >= 0)
					set(sim.parts[i]);
			}
	}

	// The air of the cup's cells held at a pressure for the first frames.
	void Air(Simulation& sim, const Area& a, float pressure)
	{
		for (int cy = a.y0 / CELL; cy <= (a.y0 + a.h) / CELL; cy++)
			for (int cx = a.x0 / CELL; cx <= (a.x0 + a.w) / CELL; cx++)
				sim.pv[cy][cx] = pressure;
	}

	void Pressed(Simulation& sim, const Area& a, int t)
	{
		Sample(sim, { a.x0 + 6, a.y0 + a.h / 2, a.w - 12, a.h / 2 }, t);
		Air(sim, a, 200.0f);
	}

	void Sucked(Simulation& sim, const Area& a, int t)
	{
		Sample(sim, { a.x0 + 6, a.y0 + a.h / 2, a.w - 12, a.h / 2 }, t);
		Air(sim, a, -200.0f);
	}

	void SwollenHeavyWater(Simulation& sim, const Area& a, int t)
	{
		SampleWith(sim, { a.x0, a.y0 + a.h / 4, a.w, a.h / 2 }, t, [](Particle& p) { p.life = 60; });
	}

	void GlowOnWater(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0, a.y0 + a.h - 4, a.w, 4, PT_WATR);
		Block(sim, a.x0 + 6, a.y0 + a.h / 2, a.w - 12, 4, t);
	}

	void OnDust(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0, a.y0 + a.h - 6, a.w, 6, PT_DUST);
		Block(sim, a.x0 + a.w / 2 - 2, a.y0 + a.h / 2, 4, 4, t);
	}

	void SingularityOnDust(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0, a.y0 + a.h - 6, a.w, 6, PT_DUST);
		const int i = Put(sim, a.x0 + a.w / 2, a.y0 + a.h - 7, t);
		if (i >= 0)
			sim.parts[i].life = 200;
	}

	void ChargedWarpInSand(Simulation& sim, const Area& a, int t)
	{
		Block(sim, a.x0, a.y0 + a.h - 8, a.w, 8, PT_SAND);
		for (int x = a.x0 + 4; x < a.x0 + a.w - 4; x += 6)
		{
			const int i = Put(sim, x, a.y0 + a.h - 4, t);
			if (i >= 0)
				sim.parts[i].tmp2 = 3000;
		}
	}

	void EnergeticExotic(Simulation& sim, const Area& a, int t)
	{
		SampleWith(sim, a, t, [](Particle& p) { p.tmp2 = 3000; });
	}

	void HeatedVibranium(Simulation& sim, const Area& a, int t)
	{
		SampleWith(sim, a, t, [](Particle& p) { p.temp = 600.0f; p.tmp = 600; });
	}

	void ReleasingVibranium(Simulation& sim, const Area& a, int t)
	{
		SampleWith(sim, a, t, [](Particle& p) { p.life = 400; p.tmp = 200; });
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
		// explosives
		{ PT_BANG, LitFromBelow }, { PT_BOMB, OntoSand }, { PT_C5, UnderLiquidNitrogen }, { PT_DEST, OntoBrick },
		{ PT_FIRW, LitFromBelow }, { PT_FWRK, Launched }, { PT_GBMB, OntoSand }, { PT_THDR, OntoMetal },
		{ PT_GUNP, LitFromBelow }, { PT_NITR, LitFromBelow }, { PT_PLEX, LitFromBelow }, { PT_RBDM, LitFromBelow },
		{ PT_LRBD, LitFromBelow },
		// shields, bizarre elements and anti-air
		{ PT_SHLD1, SparkedShield }, { PT_SHLD2, SparkedShield }, { PT_SHLD3, SparkedShield },
		{ PT_SHLD4, SparkedShield }, { PT_BIZR, PaintingBizarre }, { PT_BIZRG }, { PT_BIZRS },
		{ PT_ANAR, AntiAirByColdFlame },
		// TRON
		{ PT_TRON, TronTrails },
		// cloners, converters, holes and voids
		{ PT_CLNE, ClonerOfWater }, { PT_BCLN, ClonerOfWater }, { PT_CONV, ConverterInSand },
		{ PT_BHOL, DustAroundAir }, { PT_WHOL, DustAroundAir }, { PT_NBHL, SandOntoHole },
		{ PT_NWHL }, { PT_VOID, SandOntoHole }, { PT_DMND },
		// radioactive and exotic matter
		{ PT_PLUT, Pressed }, { PT_URAN, Pressed }, { PT_DEUT, SwollenHeavyWater }, { PT_GLOW, GlowOnWater },
		{ PT_ISOZ, Sucked }, { PT_ISZS, Sucked }, { PT_AMTR, OnDust }, { PT_SING, SingularityOnDust },
		{ PT_WARP, ChargedWarpInSand }, { PT_EXOT, EnergeticExotic }, { PT_VIBR, HeatedVibranium },
		{ PT_BVBR, ReleasingVibranium },
		// lightning, life and the hidden elements (the disabled life element cannot be made)
		{ PT_LIGH, CoilBolts }, { PT_LIFE, LifePatterns }, { PT_MORT, SteamTrain }, { PT_116 }, { PT_LOLZ },
		{ PT_LOVE }, { PT_PSTS },
	};

}

TEST(ExoticPicture, EveryElementWithItsTriggerInALabelledGrid)
{
	const int count = (int)cells.size();
	ASSERT_LE(count, SLOTS);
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

	FinishPicture(*sim, *g, *ren, 12, count, [&](int slot) { return cells[slot].element; }, "exotic_elements.png");
}
