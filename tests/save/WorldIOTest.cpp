// Placing saves into the world and copying rectangles of the world into saves.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "save/GameSave.h"
#include "save/WorldIO.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	Particle MakePart(int type, float x, float y)
	{
		Particle p = Particle();
		p.type = type;
		p.x = x;
		p.y = y;
		p.temp = 300.0f;
		return p;
	}

	// Index of the live particle at exactly (x, y), or -1.
	int PartAt(const Simulation& sim, float x, float y)
	{
		// Searches the slots and not pmap, because a load leaves pmap for the next frame to fill.
		// Comparing floats exactly works here since the tests look for whole-number positions.
		for (int i = 0; i < NPART; i++)
			if (sim.parts[i].type && sim.parts[i].x == x && sim.parts[i].y == y)
				return i;
		return -1;
	}

	int CountLive(const Simulation& sim)
	{
		int n = 0;
		for (int i = 0; i < NPART; i++)
			n += sim.parts[i].type != 0;
		return n;
	}

	// The tests share one Simulation, so whatever a test changes in it carries over unless SetUp
	// puts it back.
	class WorldIO : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite() { sim = new Simulation(); }
		static void TearDownTestSuite()
		{
			delete sim;
			sim = nullptr;
		}
		void SetUp() override
		{
			SeedRand(1);
			sim->ClearSim();
			// ClearSim leaves the element table alone, as tests that clear between loads rely on.
			// Script elements of an earlier test are therefore wiped here, from the first number
			// past the built-in ones.
			for (int t = sim->elementsDefined; t < PT_NUM; t++)
				sim->elements[t] = Element();
			sim->player.spwn = sim->player2.spwn = 0;
			// A load raises these three flags. Starting them at 0 lets a test tell a load that
			// raised them from one that changed nothing.
			sim->stackingCheckPending = 0;
			sim->gravWallChanged = 0;
			sim->poweredPipesChanged = 0;
			// Settings a test may change are put back by hand as well.
			sim->gravityMode = sim->legacyHeat = sim->paused = sim->waterEqualisation = 0;
		}
		// Gives number t an element of a script, as the scripting layer would allocate it.
		static void ScriptElement(int t, const char* identifier, bool enabled = true)
		{
			// Starting from a fresh Element drops whatever an earlier definition left under the
			// same number.
			sim->elements[t] = Element();
			sim->elements[t].Identifier = identifier;
			sim->elements[t].Enabled = enabled ? 1 : 0;
		}
		static Simulation* sim;
	};
	Simulation* WorldIO::sim = nullptr;
}

TEST_F(WorldIO, RegionSavedAndPlacedElsewhereLandsShiftedByWholeCells)
{
	int dust = sim->PartCreate(-1, 10, 10, PT_DUST);
	sim->PartCreate(-1, 20, 20, PT_WATR);
	sim->PartCreate(-1, 30, 12, PT_STNE); // outside the box
	sim->parts[dust].life = 7;
	sim->parts[dust].dcolour = 0xFF102030;
	sim->wallMap[3][3] = WL_WALL;
	sim->wallMap[4][5] = WL_FAN;
	sim->fanVelocityX[4][5] = 0.5f;
	sim->fanVelocityY[4][5] = -0.25f;
	sim->fanVelocityX[3][3] = 9.0f; // only cells with a wall are carried, with whatever their fan maps hold
	sim->signs.push_back(Sign("label", 12, 14, 1));
	sim->signs.push_back(Sign("far", 100, 100, 0));

	// Pixels 10 to 20 touch cells 2 to 5 both ways, which gives 4 by 4 cells starting at pixel 8.
	std::unique_ptr<GameSave> save(SaveArea(*sim, 20, 20, 10, 10)); // corners in either order
	ASSERT_TRUE(save);
	EXPECT_EQ(save->cellsWide, 4);
	EXPECT_EQ(save->cellsHigh, 4);
	ASSERT_EQ(save->particleCount, 2);
	// Relative to (8, 8), the top-left of the box's first cell.
	EXPECT_EQ(save->particleSlots[0].type, PT_DUST);
	EXPECT_EQ(save->particleSlots[0].x, 2.0f);
	EXPECT_EQ(save->particleSlots[0].y, 2.0f);
	EXPECT_EQ(save->particleSlots[1].type, PT_WATR);
	EXPECT_EQ(save->particleSlots[1].x, 12.0f);
	// Grids are indexed row first and lose the box's first cell, 2: world cell [3][3] becomes
	// [1][1], and [4][5] becomes [2][3].
	EXPECT_EQ(save->wallGrid[1][1], WL_WALL);
	EXPECT_EQ(save->fanVelocityX[1][1], 9.0f);
	EXPECT_EQ(save->wallGrid[2][3], WL_FAN);
	EXPECT_EQ(save->fanVelocityX[2][3], 0.5f);
	EXPECT_EQ(save->fanVelocityY[2][3], -0.25f);
	// Signs shift by the same 8 pixels, so (12, 14) becomes (4, 6). The one at (100, 100) lies
	// outside the box and is not taken.
	ASSERT_EQ(save->signs.size(), 1u);
	EXPECT_EQ(save->signs[0].x, 4);
	EXPECT_EQ(save->signs[0].y, 6);
	EXPECT_EQ(save->signs[0].ju, 1);
	EXPECT_TRUE(save->palette.empty()) << "built-in elements need no palette entry";

	sim->ClearSim();
	ASSERT_EQ(LoadAt(*sim, 103, 50, save.get()), 0); // whole cells: (100, 48)
	// The dust sits at (2, 2) in the save, so it lands at (102, 50); the leftover 3 and 2 pixels
	// of the requested position are dropped.
	int placed = PartAt(*sim, 102.0f, 50.0f);
	ASSERT_GE(placed, 0);
	EXPECT_EQ(sim->parts[placed].type, PT_DUST);
	EXPECT_EQ(sim->parts[placed].life, 7);
	EXPECT_EQ(sim->parts[placed].dcolour, 0xFF102030u);
	ASSERT_GE(PartAt(*sim, 112.0f, 60.0f), 0);
	EXPECT_EQ(sim->parts[PartAt(*sim, 112.0f, 60.0f)].type, PT_WATR);
	EXPECT_EQ(CountLive(*sim), 2);
	EXPECT_EQ(sim->elementCount[PT_DUST], 1);
	EXPECT_EQ(sim->elementCount[PT_WATR], 1);
	// Pixel (100, 48) is cell column 25, row 12, to which the position inside the save is added.
	EXPECT_EQ(sim->wallMap[12 + 1][25 + 1], WL_WALL);
	EXPECT_EQ(sim->wallMap[12 + 2][25 + 3], WL_FAN);
	EXPECT_EQ(sim->fanVelocityX[12 + 2][25 + 3], 0.5f);
	EXPECT_EQ(sim->fanVelocityY[12 + 2][25 + 3], -0.25f);
	ASSERT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->signs[0].x, 104);
	EXPECT_EQ(sim->signs[0].y, 54);
	EXPECT_EQ(sim->signs[0].text, "label");
	// The maps are left to the next frame's rebuild, which the load asks to be thorough.
	EXPECT_EQ(sim->pmap[50][102], 0);
	EXPECT_EQ(sim->lastActiveIndex, NPART - 1);
	EXPECT_EQ(sim->stackingCheckPending, 1);
	EXPECT_EQ(sim->gravWallChanged, 1);
	EXPECT_EQ(sim->poweredPipesChanged, 1);
}

TEST_F(WorldIO, SaveSizeFollowsTheCellsTheBoxTouches)
{
	struct Case { const char* name; int x1, y1, x2, y2, wide, high; };
	// Both corners are inclusive. In the fourth case x 5 to 7 stays within cell 1, while y 9 to 12
	// touches cells 2 and 3, so the save is one cell wide and two high.
	const Case cases[] = {
		{ "whole field", 0, 0, XRES - 1, YRES - 1, XCELLS, YCELLS },
		{ "one cell wide", 0, 0, 3, 3, 1, 1 },
		{ "reaching into a second cell", 0, 0, 4, 0, 2, 1 },
		{ "starting inside a cell", 5, 9, 7, 12, 1, 2 },
		{ "box beyond the field is held to it", -50, -20, 700, 500, XCELLS, YCELLS },
	};
	// A wall in the very last cell shows below that Save reaches the far corner of the field.
	sim->wallMap[YCELLS - 1][XCELLS - 1] = WL_WALL;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::unique_ptr<GameSave> save(SaveArea(*sim, c.x1, c.y1, c.x2, c.y2));
		EXPECT_EQ(save->cellsWide, c.wide);
		EXPECT_EQ(save->cellsHigh, c.high);
	}
	std::unique_ptr<GameSave> all(Save(*sim));
	EXPECT_EQ(all->wallGrid[YCELLS - 1][XCELLS - 1], WL_WALL);
	EXPECT_FALSE(all->Serialise().empty());
}

TEST_F(WorldIO, PaletteMapsScriptElementsByIdentifier)
{
	ScriptElement(200, "SCRIPT_PT_AAAA");
	ScriptElement(201, "SCRIPT_PT_BBBB");
	ScriptElement(202, "SCRIPT_PT_CCCC", false);
	using Palette = std::vector<std::pair<std::string, int>>;
	// The as columns give the type each particle should have after loading; 0 means that it was
	// not placed.
	struct Case { const char* name; Palette palette; int as200, as201, asStone; };
	// A palette entry pairs an identifier with the number the save uses for it. In the swapped
	// case the save's 200 is named SCRIPT_PT_BBBB, which is 201 in this world, so the particle
	// becomes 201. Script numbers that the palette does not name stay as they are.
	const Case cases[] = {
		{ "no palette keeps the numbers", {}, 200, 201, PT_STNE },
		{ "swapped identifiers swap the types",
		  { { "SCRIPT_PT_AAAA", 201 }, { "SCRIPT_PT_BBBB", 200 } }, 201, 200, PT_STNE },
		{ "unknown identifier removes the particles", { { "SCRIPT_PT_GONE", 200 } }, 0, 201, PT_STNE },
		{ "disabled element does not match", { { "SCRIPT_PT_CCCC", 201 } }, 200, 0, PT_STNE },
		{ "built-in numbers are trusted", { { "DEFAULT_PT_WATR", PT_STNE } }, 200, 201, PT_STNE },
		{ "hole identifiers name the vacuum and the black hole",
		  { { "DEFAULT_PT_BHOL", 200 }, { "DEFAULT_PT_NBHL", 201 } }, PT_BHOL, PT_NBHL, PT_STNE },
		{ "numbers beyond 255 are ignored", { { "SCRIPT_PT_AAAA", 300 } }, 200, 201, PT_STNE },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		GameSave save(2, 1);
		save.AddParticle(MakePart(200, 1, 1));
		save.AddParticle(MakePart(201, 2, 1));
		save.AddParticle(MakePart(PT_STNE, 3, 1));
		save.palette = c.palette;
		ASSERT_EQ(LoadAt(*sim, 40, 40, &save), 0);
		const int expected[3] = { c.as200, c.as201, c.asStone };
		for (int k = 0; k < 3; k++)
		{
			// The particles stand at x 1, 2 and 3 of the save, which is placed at 40.
			int i = PartAt(*sim, 41.0f + k, 41.0f);
			EXPECT_EQ(i >= 0 ? sim->parts[i].type : 0, expected[k]) << "particle " << k;
		}
	}

	// Saving names exactly the script elements it holds, in number order.
	sim->ClearSim();
	// Put in with 201 ahead of 200, so the order of the palette below cannot come from the order
	// of the particles. The dust between them is built in and must not be listed.
	GameSave mixed(2, 1);
	mixed.AddParticle(MakePart(201, 1, 1));
	mixed.AddParticle(MakePart(PT_DUST, 2, 1));
	mixed.AddParticle(MakePart(200, 3, 1));
	LoadAt(*sim, 0, 0, &mixed);
	std::unique_ptr<GameSave> out(SaveArea(*sim, 0, 0, 7, 3));
	const Palette expected = { { "SCRIPT_PT_AAAA", 200 }, { "SCRIPT_PT_BBBB", 201 } };
	EXPECT_EQ(out->palette, expected);
}

TEST_F(WorldIO, ContentOutsideTheFieldOrTheCataloguesIsSkipped)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	struct Case { const char* name; Particle part; int loadX, loadY; bool placed; };
	// The x of -0.9 still counts as column 0, while -2 does not. The shifted cases start from a
	// good position and fail only after the offset: 2 - 4 is -2, and XRES - 4 + 5 is one past the
	// last column.
	const Case cases[] = {
		{ "plain particle", MakePart(PT_DUST, 5, 5), 0, 0, true },
		{ "rounds onto the first column", MakePart(PT_DUST, -0.9f, 5), 0, 0, true },
		{ "left of the field", MakePart(PT_DUST, -2, 5), 0, 0, false },
		{ "shifted left of the field", MakePart(PT_DUST, 2, 5), -4, 0, false },
		{ "shifted past the right edge", MakePart(PT_DUST, 5, 5), XRES - 4, 0, false },
		{ "below the field", MakePart(PT_DUST, 5, 5), 0, YRES - 4, false },
		{ "position not a number", MakePart(PT_DUST, nan, 5), 0, 0, false },
		{ "huge position", MakePart(PT_DUST, 5, 3e9f), 0, 0, false },
		{ "type above 255", MakePart(300, 5, 5), 0, 0, false },
		{ "negative type", MakePart(-7, 5, 5), 0, 0, false },
		{ "disabled element", MakePart(250, 5, 5), 0, 0, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		// A new save for each case, so its arrays hold nothing but the one particle written
		// straight into slot 0.
		GameSave save(3, 3);
		save.particleSlots[0] = c.part; // AddParticle would take these as they are, too
		save.particleCount = 1;
		ASSERT_EQ(LoadAt(*sim, c.loadX, c.loadY, &save), 0);
		EXPECT_EQ(CountLive(*sim), c.placed ? 1 : 0);
		// After ClearSim the free list starts at slot 0, so a single placed particle moves its
		// head to 1.
		EXPECT_EQ(sim->freeListHead, c.placed ? 1 : 0) << "a skipped particle takes no slot";
	}

	// Walls the catalogue does not know, and cells beyond the grid, stay out.
	sim->ClearSim();
	GameSave walls(3, 1);
	walls.wallGrid[0][0] = WL_WALL;
	// The count itself is the first number with no wall behind it.
	walls.wallGrid[0][1] = UI_WALLCOUNT;
	walls.wallGrid[0][2] = WL_FAN; // lands on cell 153
	walls.fanVelocityX[0][2] = 1.0f;
	// XRES - 8 is the second column from the right, so the three cells fall on the last two
	// columns and one beyond.
	ASSERT_EQ(LoadAt(*sim, XRES - 8, 0, &walls), 0);
	EXPECT_EQ(sim->wallMap[0][XCELLS - 2], WL_WALL);
	EXPECT_EQ(sim->wallMap[0][XCELLS - 1], 0);
	// In a row-by-row array, the cell one past the end of row 0 is the first cell of row 1. A
	// write without a column check would turn up here and in the fan map below.
	EXPECT_EQ(sim->wallMap[1][0], 0);
	EXPECT_EQ(sim->fanVelocityX[1][0], 0.0f);
}

TEST_F(WorldIO, NoSaveOrAnUndecodableSaveChangesNothing)
{
	EXPECT_EQ(LoadAt(*sim, 0, 0, nullptr), 1);

	GameSave good(2, 2);
	good.AddParticle(MakePart(PT_DUST, 1, 1));
	good.signs.push_back(Sign("kept out", 2, 2, 0));
	GameSave damaged(good.Serialise());
	ASSERT_TRUE(damaged.Collapsed());
	// The bytes are spoiled after construction, so it is LoadAt that meets the failure while
	// decoding. It has to find out before touching the world: no particle, no sign and no raised
	// flag.
	damaged.sourceBytes[0] = 'X';
	EXPECT_EQ(LoadAt(*sim, 0, 0, &damaged), 1);
	EXPECT_EQ(CountLive(*sim), 0);
	EXPECT_TRUE(sim->signs.empty());
	EXPECT_EQ(sim->gravWallChanged, 0);
	EXPECT_EQ(sim->stackingCheckPending, 0);
	EXPECT_EQ(sim->lastActiveIndex, 0);
}

TEST_F(WorldIO, PlacingOverOccupiedPixelsReusesTheirSlots)
{
	int dust = sim->PartCreate(-1, 50, 50, PT_DUST);
	int a = sim->PartCreate(-1, 60, 50, PT_SOAP);
	int b = sim->PartCreate(-1, 61, 50, PT_SOAP);
	// In a soap's ctype, bit 2 says that tmp names a partner and bit 4 that tmp2 does. Here a
	// points to b through tmp and b points back through tmp2.
	sim->parts[a].ctype = 1 | 2;
	sim->parts[a].tmp = b;
	sim->parts[b].ctype = 1 | 4;
	sim->parts[b].tmp2 = a;
	// A map entry that still names a slot already on the free list.
	const int stale = sim->freeListHead + 2;
	ASSERT_EQ(sim->parts[stale].type, 0);
	sim->pmap[70][70] = PMAP(stale, PT_DUST);

	GameSave save(25, 20);
	save.AddParticle(MakePart(PT_WATR, 50, 50));
	save.AddParticle(MakePart(PT_STNE, 60, 50));
	save.AddParticle(MakePart(PT_SAND, 70, 70));
	// Read before the load, which moves the head on when it takes a slot.
	const int head = sim->freeListHead;
	ASSERT_EQ(LoadAt(*sim, 0, 0, &save), 0);

	EXPECT_EQ(sim->parts[dust].type, PT_WATR);
	// With the entry cleared, a second particle of the save on this pixel could not claim the same
	// slot again.
	EXPECT_EQ(sim->pmap[50][50], 0);
	EXPECT_EQ(sim->elementCount[PT_DUST], 0);
	EXPECT_EQ(sim->elementCount[PT_WATR], 1);
	EXPECT_EQ(sim->parts[a].type, PT_STNE);
	// The partner's tmp2 still names slot a, which now holds stone, so the bit that makes the link
	// count has to go.
	EXPECT_EQ(sim->parts[b].ctype & 4, 0) << "the replaced soap's partner is let go";
	EXPECT_EQ(sim->parts[head].type, PT_SAND) << "an empty pixel takes the free-list head";
	// Filling it would leave a live particle on the free list, to be overwritten when that slot is
	// handed out later.
	EXPECT_EQ(sim->parts[stale].type, 0) << "a slot on the free list is never taken from the map";
	// The water, the stone, the soap left over at b, and the sand.
	EXPECT_EQ(CountLive(*sim), 4);
}

TEST_F(WorldIO, FreeListRunningOutEndsTheParticlesButNotTheRest)
{
	// A head of -1 means that no slot is free.
	sim->freeListHead = -1;
	GameSave save(2, 2);
	save.AddParticle(MakePart(PT_DUST, 1, 1));
	save.wallGrid[1][1] = WL_WALL;
	save.signs.push_back(Sign("still here", 3, 3, 0));
	// Running out of slots is not an error: the result is still 0, and walls and signs are loaded
	// all the same.
	EXPECT_EQ(LoadAt(*sim, 0, 0, &save), 0);
	EXPECT_EQ(CountLive(*sim), 0);
	EXPECT_EQ(sim->signs.size(), 1u);
	EXPECT_EQ(sim->wallMap[1][1], WL_WALL);
}

TEST_F(WorldIO, SignsStopAtSixteenAndEmptyOnesAreSkipped)
{
	// Fifteen signs leave room for one. The empty sign must not use it up, so "sixteenth" gets in
	// and "seventeenth" finds the list full.
	for (int k = 0; k < 15; k++)
		sim->signs.push_back(Sign("s" + std::to_string(k), 10 + k, 10, 0));
	GameSave save(4, 4);
	save.signs.push_back(Sign("", 1, 1, 0));
	save.signs.push_back(Sign("sixteenth", 2, 2, 0));
	save.signs.push_back(Sign("seventeenth", 3, 3, 0));
	ASSERT_EQ(LoadAt(*sim, 0, 0, &save), 0);
	ASSERT_EQ(sim->signs.size(), 16u);
	EXPECT_EQ(sim->signs.back().text, "sixteenth");

	// Saving looks at the first sixteen signs only, and keeps empty ones out.
	sim->signs.clear();
	// When saving, the empty sign does count among the sixteen looked at: one empty and fifteen
	// others reach the limit, so the last sign is never considered and fifteen are kept.
	sim->signs.push_back(Sign("", 5, 5, 0));
	for (int k = 0; k < 15; k++)
		sim->signs.push_back(Sign("in", 5, 5, 0));
	sim->signs.push_back(Sign("seventeenth", 5, 5, 0));
	std::unique_ptr<GameSave> out(SaveArea(*sim, 0, 0, 20, 20));
	EXPECT_EQ(out->signs.size(), 15u);
}

TEST_F(WorldIO, FiguresTakeTheirRecords)
{
	// With record 0 in use, the loaded fighter has to take record 1, and its tmp must name that
	// record in place of the 250 from the save.
	sim->fighters[0].spwn = 1;
	sim->fighterCount = 1;
	GameSave save(10, 10);
	save.AddParticle(MakePart(PT_STKM, 10, 10));
	save.AddParticle(MakePart(PT_STKM, 20, 10)); // a second player 1 is skipped
	Particle fighter = MakePart(PT_FIGH, 30, 10);
	fighter.tmp = 250; // whatever the file says
	save.AddParticle(fighter);
	ASSERT_EQ(LoadAt(*sim, 0, 0, &save), 0);

	EXPECT_EQ(sim->player.spwn, 1);
	// A figure that has just been placed starts with dust as its element.
	EXPECT_EQ(sim->player.elem, PT_DUST);
	EXPECT_EQ(sim->player.legs[0], 9.0f); // knee 1 at (x - 1, y + 6)
	EXPECT_EQ(sim->player.legs[1], 16.0f);
	EXPECT_LT(PartAt(*sim, 20.0f, 10.0f), 0);
	int f = PartAt(*sim, 30.0f, 10.0f);
	ASSERT_GE(f, 0);
	EXPECT_EQ(sim->parts[f].tmp, 1);
	EXPECT_EQ(sim->fighters[1].spwn, 1);
	EXPECT_EQ(sim->fighters[1].elem, PT_DUST);
	EXPECT_EQ(sim->fighterCount, 2);

	// With every record taken a fighter is not placed: its tmp would name a record unchecked.
	sim->ClearSim();
	// ClearSim comes first, so these marks are the only reason the fighter is refused.
	for (int k = 0; k < MAX_FIGHTERS; k++)
		sim->fighters[k].spwn = 1;
	GameSave crowd(10, 10);
	crowd.AddParticle(fighter);
	ASSERT_EQ(LoadAt(*sim, 0, 0, &crowd), 0);
	EXPECT_EQ(CountLive(*sim), 0);
}

TEST_F(WorldIO, SoapLinksJoinOnlySoapThatArrives)
{
	// A ring of three inside the box, and a chain that leaves it.
	int ring[3], out[2];
	for (int k = 0; k < 3; k++)
		ring[k] = sim->PartCreate(-1, 10 + k, 10, PT_SOAP);
	out[0] = sim->PartCreate(-1, 14, 10, PT_SOAP);
	out[1] = sim->PartCreate(-1, 100, 100, PT_SOAP);
	for (int k = 0; k < 3; k++)
	{
		// 7 is 1, 2 and 4 together, so both links count. For k = 0 the next soap is 1 and the
		// previous one 2, which closes the ring.
		sim->parts[ring[k]].ctype = 7;
		sim->parts[ring[k]].tmp = ring[(k + 1) % 3];
		sim->parts[ring[k]].tmp2 = ring[(k + 2) % 3];
	}
	sim->parts[out[0]].ctype = 1 | 2;
	sim->parts[out[0]].tmp = out[1];
	sim->parts[out[1]].ctype = 1 | 4;
	sim->parts[out[1]].tmp2 = out[0];

	std::unique_ptr<GameSave> save(SaveArea(*sim, 8, 8, 20, 20));
	// The three of the ring and the first soap of the chain; its partner at (100, 100) is outside
	// the box.
	ASSERT_EQ(save->particleCount, 4);
	// Links are positions in the save now; the one to the particle left behind is gone.
	for (int k = 0; k < 3; k++)
	{
		EXPECT_EQ(save->particleSlots[k].tmp, (k + 1) % 3);
		EXPECT_EQ(save->particleSlots[k].tmp2, (k + 2) % 3);
	}
	// Only the link bit is dropped; the lowest bit stays.
	EXPECT_EQ(save->particleSlots[3].ctype, 1);

	// Placed beside occupied slots, the ring links the slots it landed in.
	sim->ClearSim();
	// Five stones take slots 0 to 4, so the ring cannot land in slots that equal its positions in
	// the save. Links copied over without translation would then point at stone.
	for (int k = 0; k < 5; k++)
		sim->PartCreate(-1, 200 + k, 200, PT_STNE);
	ASSERT_EQ(LoadAt(*sim, 40, 40, save.get()), 0);
	int placed[3];
	// The ring began at x 10 in a box starting at 8, so it is at 2 in the save and at 42 after
	// placing.
	for (int k = 0; k < 3; k++)
		placed[k] = PartAt(*sim, 42.0f + k, 42.0f);
	for (int k = 0; k < 3; k++)
	{
		ASSERT_GE(placed[k], 5);
		EXPECT_EQ(sim->parts[placed[k]].ctype, 7);
		EXPECT_EQ(sim->parts[placed[k]].tmp, placed[(k + 1) % 3]);
		EXPECT_EQ(sim->parts[placed[k]].tmp2, placed[(k + 2) % 3]);
	}

	// Links a save can carry that name nothing fit to join.
	struct Case { const char* name; int tmp; int partnerType; };
	// The save holds two particles, so 5 and -3 name none of them. In the last two cases index 1
	// exists, but is dust or has a type too high to be placed. Each time the first soap must end
	// with its link bit cleared.
	const Case cases[] = {
		{ "beyond the particle count", 5, PT_SOAP },
		{ "negative", -3, PT_SOAP },
		{ "to a particle that is not soap", 1, PT_DUST },
		{ "to a particle that was not placed", 1, 300 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		GameSave links(2, 1);
		Particle first = MakePart(PT_SOAP, 1, 1);
		first.ctype = 1 | 2;
		first.tmp = c.tmp;
		Particle second = MakePart(c.partnerType, 2, 1);
		second.ctype = 1 | 4;
		second.tmp2 = 0;
		links.particleSlots[0] = first;
		links.particleSlots[1] = second;
		// Writing the slots directly leaves the count at zero, so it is set by hand.
		links.particleCount = 2;
		ASSERT_EQ(LoadAt(*sim, 0, 0, &links), 0);
		int i = PartAt(*sim, 1.0f, 1.0f);
		ASSERT_GE(i, 0);
		EXPECT_EQ(sim->parts[i].ctype, 1);
	}
}

TEST_F(WorldIO, SettingsAreTheCallersToCopy)
{
	sim->gravityMode = 2;
	sim->legacyHeat = 1;
	sim->paused = 1;
	std::unique_ptr<GameSave> save(SaveArea(*sim, 0, 0, 15, 15));
	// The save keeps its own defaults although the world's settings were changed above, and a load
	// leaves the world's settings alone in turn. Whoever wants them carried over must copy them
	// both ways.
	EXPECT_EQ(save->gravityMode, 0);
	EXPECT_FALSE(save->legacyEnable);
	EXPECT_FALSE(save->paused);

	save->gravityMode = 1;
	save->waterEEnabled = true;
	LoadAt(*sim, 0, 0, save.get());
	EXPECT_EQ(sim->gravityMode, 2);
	EXPECT_EQ(sim->waterEqualisation, 0);
}

TEST_F(WorldIO, SaveLoadSaveGivesTheSameSave)
{
	ScriptElement(210, "SCRIPT_PT_ROUND");
	const int types[] = { PT_DUST, PT_WATR, PT_SOAP, PT_SOAP, 210, PT_METL, PT_GAS };
	for (int k = 0; k < 7; k++)
	{
		int i = sim->PartCreate(-1, 20 + 3 * k, 30 + k, types[k]);
		ASSERT_GE(i, 0);
		sim->parts[i].life = 10 * k;
		// Values past 255 show that this field is not cut down to a byte in the file.
		sim->parts[i].tmp2 = 300 + k;
		sim->parts[i].vx = 0.5f * k;
		sim->parts[i].dcolour = 0xFF000000u | (unsigned)k;
	}
	// The two soap particles are linked to each other.
	int s1 = PartAt(*sim, 26.0f, 32.0f), s2 = PartAt(*sim, 29.0f, 33.0f);
	sim->parts[s1].ctype = 1 | 2;
	sim->parts[s1].tmp = s2;
	sim->parts[s2].ctype = 1 | 4;
	sim->parts[s2].tmp2 = s1;
	sim->wallMap[9][6] = WL_FAN;
	sim->fanVelocityX[9][6] = 0.75f;
	sim->wallMap[10][7] = WL_GRAV;
	// The braces have to come back as typed, not replaced by a value.
	sim->signs.push_back(Sign("{p}", 40, 40, 2));

	std::unique_ptr<GameSave> first(SaveArea(*sim, 16, 24, 120, 80));
	std::vector<char> bytes = first->Serialise();
	ASSERT_FALSE(bytes.empty());

	// In memory: placing and saving the same box again gives the same records.
	sim->ClearSim();
	// Placed at the corner the box was taken from, so the second box covers exactly the same
	// pixels.
	ASSERT_EQ(LoadAt(*sim, 16, 24, first.get()), 0);
	std::unique_ptr<GameSave> second(SaveArea(*sim, 16, 24, 120, 80));
	ASSERT_EQ(second->particleCount, first->particleCount);
	for (int k = 0; k < first->particleCount; k++)
	{
		SCOPED_TRACE(k);
		// Comparing raw bytes covers the soap links too. They are positions in the save, so they
		// match even if the particles land in other slots, as long as the order is kept.
		EXPECT_EQ(std::memcmp(&first->particleSlots[k], &second->particleSlots[k], sizeof(Particle)), 0);
	}
	EXPECT_EQ(second->palette, first->palette);
	ASSERT_EQ(second->signs.size(), first->signs.size());
	EXPECT_EQ(second->signs[0].x, first->signs[0].x);
	EXPECT_EQ(second->signs[0].text, first->signs[0].text);
	for (int r = 0; r < first->cellsHigh; r++)
		for (int c = 0; c < first->cellsWide; c++)
		{
			EXPECT_EQ(second->wallGrid[r][c], first->wallGrid[r][c]);
			EXPECT_EQ(second->fanVelocityX[r][c], first->fanVelocityX[r][c]);
		}

	// Through the file: a save read back, placed at another cell offset and saved again
	// encodes to the same bytes.
	sim->ClearSim();
	GameSave read(bytes);
	ASSERT_TRUE(read.Collapsed());
	// Offsets of 40 and 8 are whole cells, so nothing is rounded off and positions relative to the
	// box stay the same. The box below moves by the same amounts.
	ASSERT_EQ(LoadAt(*sim, 16 + 40, 24 + 8, &read), 0);
	std::unique_ptr<GameSave> third(SaveArea(*sim, 16 + 40, 24 + 8, 120 + 40, 80 + 8));
	EXPECT_EQ(third->Serialise(), bytes);
}
