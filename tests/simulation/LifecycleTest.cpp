// Creating, killing, converting and clearing particles.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// Exercises the life of particle slots: creation and its refusals, kills, type changes, link
	// removal and clearing. The fixture gives each test a new simulation and a fixed seed, so slot
	// numbers can be written as literals and random draws replayed. Free slots form a list
	// threaded through their life field, starting at freeListHead; creations take from its head
	// and kills push back onto it. The tests read the particle array, both maps and the counters
	// directly after the calls. Steps within a test build on each other, so an added creation
	// shifts the slot numbers expected after it.
	class Lifecycle : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// Makes the draws repeatable; tests that predict exact values seed again right before
			// the creation they check.
			SeedRand(1);
			sim.reset(new Simulation());
		}
		std::unique_ptr<Simulation> sim;
	};
}

TEST_F(Lifecycle, CreationsAfterClearTakeSlotsInOrderAndEnterTheMaps)
{
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 10, 10, PT_DUST), 0);
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 11, 10, PT_DUST), 1);
	// Photons draw from the same slot sequence as ordinary particles, hence 2 here, but they are
	// recorded in a map of their own.
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 12, 10, PT_PHOT), 2);
	// The maps are indexed row first, so the particle at x 11, y 10 is found at [10][11].
	EXPECT_EQ(sim->pmap[10][11], PMAP(1, PT_DUST));
	EXPECT_EQ(sim->photons[10][12], PMAP(2, PT_PHOT));
	EXPECT_EQ(sim->pmap[10][12], 0);
	EXPECT_EQ(sim->elementCount[PT_DUST], 2);
	EXPECT_EQ(sim->lastActiveIndex, 2);
	EXPECT_EQ(sim->parts[0].temp, sim->elements[PT_DUST].Temperature);
}

TEST_F(Lifecycle, RefusedCreations)
{
	struct Case { const char* name; int p, x, y, t; };
	const Case cases[] = {
		{ "left of field", SLOT_NORMAL, -1, 10, PT_DUST },
		{ "below field", SLOT_NORMAL, 10, YRES, PT_DUST },
		{ "disabled element", SLOT_NORMAL, 10, 10, 200 },
		{ "air form", SLOT_NORMAL, 10, 10, 256 },
		{ "free spark", SLOT_NORMAL, 10, 10, PT_SPRK },
		{ "element zero", SLOT_NORMAL, 10, 10, PT_NONE },
		{ "element zero forced", SLOT_FORCED, 10, 10, PT_NONE },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The air form also returns -1, because it changes the air and makes no particle; a return
		// of -1 therefore does not prove that nothing happened.
		EXPECT_EQ(sim->PartCreate(c.p, c.x, c.y, c.t), -1);
	}
	// No refusal consumed a slot: the first creation would still get slot 0.
	EXPECT_EQ(sim->freeListHead, 0);
	EXPECT_EQ(sim->pmap[10][10], 0);
}

// A slot index or selector out of range is a programmer error: it asserts in debug builds and
// is refused without effect in release builds.
TEST_F(Lifecycle, BadSlotsAssertInDebugAndDoNothingInRelease)
{
	// A debug build runs the statement in a child process that must die with this message. A
	// release build runs it here, so the inner check of -1 counts there, and the state checks at
	// the end must hold in both.
	EXPECT_DEBUG_DEATH(EXPECT_EQ(sim->PartCreate(NPART, 10, 10, PT_DUST), -1), "slot selector");
	EXPECT_DEBUG_DEATH(EXPECT_EQ(sim->PartCreate(-7, 10, 10, PT_DUST), -1), "slot selector");
	const int i = sim->PartCreate(SLOT_NORMAL, 10, 10, PT_WATR);
	EXPECT_DEBUG_DEATH(sim->PartChangeType(-1, 10, 10, PT_SAND), "slot index");
	EXPECT_DEBUG_DEATH(sim->PartKill(NPART), "slot index");
	EXPECT_DEBUG_DEATH(sim->Detach(-1), "slot index");
	EXPECT_EQ(sim->parts[i].type, PT_WATR);
	// One creation took slot 0, so the list now starts at 1; a refused call that took or freed a
	// slot would move it.
	EXPECT_EQ(sim->freeListHead, 1);
	EXPECT_EQ(sim->pmap[10][10], PMAP(i, PT_WATR));
}

TEST_F(Lifecycle, AirFormAddsPressureToFourCells)
{
	// Cells are four pixels wide, so pixel (8, 8) lies in cell (2, 2); the pressure also goes to
	// the next cell right, below and diagonally.
	sim->PartCreate(SLOT_NORMAL, 8, 8, 256);
	EXPECT_FLOAT_EQ(sim->pv[2][2], 0.03f);
	EXPECT_FLOAT_EQ(sim->pv[3][2], 0.03f);
	EXPECT_FLOAT_EQ(sim->pv[2][3], 0.03f);
	EXPECT_FLOAT_EQ(sim->pv[3][3], 0.03f);
	// At the bottom right corner only the own cell gets it.
	sim->PartCreate(SLOT_NORMAL, XRES - 1, YRES - 1, 256);
	EXPECT_FLOAT_EQ(sim->pv[YCELLS - 1][XCELLS - 1], 0.03f);
}

TEST_F(Lifecycle, OrdinaryCreationNeedsAnEnterableOrEmptyPixel)
{
	ASSERT_EQ(sim->PartCreate(SLOT_NORMAL, 20, 20, PT_WATR), 0);
	// Sand may not share a pixel with water (swap is not share).
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 20, 20, PT_SAND), -1);
	// Photons share any pixel.
	EXPECT_GE(sim->PartCreate(SLOT_NORMAL, 20, 20, PT_PHOT), 0);
	// A wall cell refuses what it blocks.
	sim->wallMap[10][10] = WL_WALL;
	// Pixel 41 belongs to cell 10, since 41 / 4 is 10, so this creation meets the wall set above.
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 41, 41, PT_SAND), -1);
	sim->wallMap[10][10] = WL_ALLOWGAS;
	EXPECT_GE(sim->PartCreate(SLOT_NORMAL, 41, 41, PT_GAS), 0);
}

TEST_F(Lifecycle, BrushOverOccupiedPixelFillsContainers)
{
	int clone = sim->PartCreate(SLOT_NORMAL, 30, 30, PT_CLNE);
	// The call returns -1 even when the occupant takes the element in, because no particle is
	// made; ctype tells the two outcomes apart.
	EXPECT_EQ(sim->PartCreate(SLOT_USER_TOOL, 30, 30, PT_WATR), -1);
	EXPECT_EQ(sim->parts[clone].ctype, PT_WATR);

	int stor = sim->PartCreate(SLOT_NORMAL, 31, 30, PT_STOR);
	EXPECT_EQ(sim->PartCreate(SLOT_USER_TOOL, 31, 30, PT_METL), -1);
	EXPECT_EQ(sim->parts[stor].ctype, 0); // refuses solids
	sim->PartCreate(SLOT_USER_TOOL, 31, 30, PT_WATR);
	EXPECT_EQ(sim->parts[stor].ctype, PT_WATR);

	int sand = sim->PartCreate(SLOT_NORMAL, 32, 30, PT_SAND);
	EXPECT_EQ(sim->PartCreate(SLOT_USER_TOOL, 32, 30, PT_WATR), -1);
	EXPECT_EQ(sim->parts[sand].ctype, 0);
	// Covers the clone and storage steps too: the water offered to them became a setting, not a
	// counted particle.
	EXPECT_EQ(sim->elementCount[PT_WATR], 0);

	int cray = sim->PartCreate(SLOT_NORMAL, 33, 30, PT_CRAY);
	// The value carries the element in its low bits and an extra number from bit 8 up; it is split
	// into ctype PT_LIFE and tmp2 5.
	sim->PartCreate(SLOT_USER_TOOL, 33, 30, PT_LIFE | (5 << 8));
	EXPECT_EQ(sim->parts[cray].ctype, PT_LIFE);
	EXPECT_EQ(sim->parts[cray].tmp2, 5);
	EXPECT_EQ(sim->parts[cray].temp, sim->elements[PT_LIFE].Temperature);
}

TEST_F(Lifecycle, BrushRespectsWallsAndEnergyOccupancy)
{
	sim->wallMap[5][5] = WL_ALLOWENERGY;
	EXPECT_EQ(sim->PartCreate(SLOT_USER_TOOL, 21, 21, PT_SAND), -1);
	EXPECT_GE(sim->PartCreate(SLOT_USER_TOOL, 21, 21, PT_PHOT), 0);
	// The first photon still occupies the pixel. Ordinary creation lets photons share, but the
	// brush does not stack them.
	EXPECT_EQ(sim->PartCreate(SLOT_USER_TOOL, 21, 21, PT_PHOT), -1);
}

TEST_F(Lifecycle, SparkingMetalWarmsOnlyBelowTheLimit)
{
	struct Case { float temp, expected; };
	// The limit is tested before the 10 degrees are added, and the sum is not clamped: 662.9 ends
	// at 672.9, above the 665 that gets nothing.
	const Case cases[] = { { 600.0f, 610.0f }, { 665.0f, 665.0f }, { 662.9f, 672.9f } };
	int x = 40;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		int m = sim->PartCreate(SLOT_NORMAL, x, 40, PT_METL);
		sim->parts[m].temp = c.temp;
		// Sparking converts the metal in place, so the slot returned is the metal's own, and ctype
		// keeps the conductor it was.
		EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, x, 40, PT_SPRK), m);
		EXPECT_EQ(sim->parts[m].type, PT_SPRK);
		EXPECT_EQ(sim->parts[m].ctype, PT_METL);
		EXPECT_EQ(sim->parts[m].life, 4);
		EXPECT_EQ(TYP(sim->pmap[40][x]), PT_SPRK);
		EXPECT_FLOAT_EQ(sim->parts[m].temp, c.expected);
		x += 2;
	}
	// A recovering conductor, an insulator and an empty pixel refuse the spark.
	int m = sim->PartCreate(SLOT_NORMAL, 50, 50, PT_METL);
	// A life above zero is what marks the metal as still recovering.
	sim->parts[m].life = 2;
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 50, 50, PT_SPRK), -1);
	sim->PartCreate(SLOT_NORMAL, 51, 50, PT_SAND);
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 51, 50, PT_SPRK), -1);
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 52, 50, PT_SPRK), -1);
	// Wire takes ctype 1.
	int w = sim->PartCreate(SLOT_NORMAL, 53, 50, PT_WIRE);
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 53, 50, PT_SPRK), w);
	EXPECT_EQ(sim->parts[w].ctype, 1);
	// Unlike metal, wire keeps its type when sparked; the signal shows in ctype alone.
	EXPECT_EQ(sim->parts[w].type, PT_WIRE);
}

TEST_F(Lifecycle, PlayerFigureOnceWithOneSpawn)
{
	int s = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_STKM);
	ASSERT_GE(s, 0);
	EXPECT_EQ(sim->parts[s].life, 100);
	EXPECT_TRUE(sim->player.spwn);
	EXPECT_EQ(sim->elementCount[PT_SPAWN], 1);
	EXPECT_EQ(TYP(sim->pmap[100][100]), PT_SPAWN); // the figure enters the map at the next rebuild
	// Leg points are laid out relative to the creation pixel (100, 100): the first at (-1, +6),
	// giving 99 and 106, the other at (+3, +12), giving 103 and 112.
	EXPECT_FLOAT_EQ(sim->player.legs[0], 99.0f);
	EXPECT_FLOAT_EQ(sim->player.legs[1], 106.0f);
	EXPECT_FLOAT_EQ(sim->player.legs[12], 103.0f);
	EXPECT_FLOAT_EQ(sim->player.legs[13], 112.0f);

	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 120, 100, PT_STKM), -1);
	// The refused second figure must not leave a spawn point behind.
	EXPECT_EQ(sim->elementCount[PT_SPAWN], 1);
	EXPECT_EQ(sim->elementCount[PT_STKM], 1);
	// Killing the figure frees player 1 again.
	sim->PartKill(s);
	EXPECT_FALSE(sim->player.spwn);
	EXPECT_GE(sim->PartCreate(SLOT_NORMAL, 130, 100, PT_STKM), 0);
	EXPECT_EQ(sim->elementCount[PT_SPAWN], 1);
}

TEST_F(Lifecycle, FightersTakeRecordsAndReleaseThem)
{
	int a = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_FIGH);
	int b = sim->PartCreate(SLOT_NORMAL, 110, 100, PT_FIGH);
	ASSERT_GE(a, 0);
	ASSERT_GE(b, 0);
	// For a fighter, tmp is the index of its record in the fighters table.
	EXPECT_EQ(sim->parts[a].tmp, 0);
	EXPECT_EQ(sim->parts[b].tmp, 1);
	EXPECT_EQ(sim->fighterCount, 2);
	EXPECT_EQ(sim->fighters[1].elem, PT_DUST);
	EXPECT_EQ(sim->pmap[100][100], 0);
	sim->PartKill(a);
	EXPECT_EQ(sim->fighterCount, 1);
	EXPECT_FALSE(sim->fighters[0].spwn);
	int c = sim->PartCreate(SLOT_NORMAL, 120, 100, PT_FIGH);
	// Killing the first fighter released record 0, and the newcomer takes that one again instead
	// of moving on to 2.
	EXPECT_EQ(sim->parts[c].tmp, 0);
}

// A fighter whose tmp was damaged (scripts and saves can set it) never frees another record
// nor reads outside the table.
TEST_F(Lifecycle, DamagedFighterRecordNumberIsHarmless)
{
	int a = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_FIGH);
	int b = sim->PartCreate(SLOT_NORMAL, 110, 100, PT_FIGH);
	sim->parts[b].tmp = 100000;
	sim->PartKill(b);
	EXPECT_TRUE(sim->fighters[0].spwn);
	// The damaged number matches no record, so none is released and the count stays at 2.
	EXPECT_EQ(sim->fighterCount, 2);
	sim->parts[a].tmp = -3;
	// A slot index in place of a selector overwrites that slot, which must let go of the old
	// fighter first and so meets the bad number -3.
	sim->PartCreate(a, 100, 100, PT_DUST); // reuse path
	EXPECT_TRUE(sim->fighters[0].spwn);
}

TEST_F(Lifecycle, KillIsIdempotentAndLastInFirstOut)
{
	int a = sim->PartCreate(SLOT_NORMAL, 10, 10, PT_SAND);
	int b = sim->PartCreate(SLOT_NORMAL, 11, 10, PT_SAND);
	sim->PartKill(a);
	// The slot is already free. Pushing it again would make it link to itself and take one more
	// off the sand count.
	sim->PartKill(a);
	EXPECT_EQ(sim->freeListHead, a);
	// In a free slot, life holds the next free slot; slots 0 and 1 were in use, so the link leads
	// to 2.
	EXPECT_EQ(sim->parts[a].life, 2); // then the untouched rest of the list
	EXPECT_EQ(sim->elementCount[PT_SAND], 1);
	EXPECT_EQ(sim->pmap[10][10], 0);
	sim->PartKill(b);
	EXPECT_EQ(sim->freeListHead, b);
	// The list now reads b, a, 2, and the next three creations take the slots in that order.
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 12, 10, PT_SAND), b);
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 13, 10, PT_SAND), a);
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 14, 10, PT_SAND), 2);
}

TEST_F(Lifecycle, ChangeTypeMovesBetweenMapsAndKillsOnZero)
{
	int i = sim->PartCreate(SLOT_NORMAL, 10, 10, PT_WATR);
	sim->PartChangeType(i, 10, 10, PT_PHOT);
	EXPECT_EQ(sim->pmap[10][10], 0);
	EXPECT_EQ(sim->photons[10][10], PMAP(i, PT_PHOT));
	EXPECT_EQ(sim->elementCount[PT_WATR], 1); // counts are left to the next recount
	sim->PartChangeType(i, 10, 10, PT_SAND);
	EXPECT_EQ(sim->pmap[10][10], PMAP(i, PT_SAND));
	EXPECT_EQ(sim->photons[10][10], 0);
	// Out-of-range arguments do nothing.
	sim->PartChangeType(i, 10, 10, 300);
	sim->PartChangeType(i, -5, 10, PT_WATR);
	EXPECT_EQ(sim->parts[i].type, PT_SAND);
	// Changing to type 0 is a kill, so the slot goes back to the head of the free list.
	sim->PartChangeType(i, 10, 10, 0);
	EXPECT_EQ(sim->parts[i].type, 0);
	EXPECT_EQ(sim->freeListHead, i);
}

TEST_F(Lifecycle, StartValuesDrawRandomNumbersInOrder)
{
	SeedRand(7);
	// The expected numbers are drawn first, then the same seed is set again so that the creation
	// receives them.
	int r1 = Rand(), r2 = Rand();
	SeedRand(7);
	int fire = sim->PartCreate(SLOT_NORMAL, 10, 10, PT_FIRE);
	EXPECT_EQ(sim->parts[fire].life, 120 + r1 % 50);
	// Getting r2 here proves that the fire used exactly one draw; an extra one would shift
	// everything random that follows.
	EXPECT_EQ(Rand(), r2);

	SeedRand(9);
	// The order of these two draws matters: the first is the hue, the second the direction.
	int h = Rand() % 360, d = Rand() % 4;
	SeedRand(9);
	int tron = sim->PartCreate(SLOT_NORMAL, 12, 10, PT_TRON);
	// Bit 0 is set, the direction sits in bits 5 and 6 and the hue starts at bit 7. Direction 1
	// with hue 2 gives (1 | 8) << 5 | 1, which is 289.
	EXPECT_EQ(sim->parts[tron].tmp, ((d | h << 2) << 5) | 1);
	EXPECT_EQ(sim->parts[tron].tmp2, 4);
	EXPECT_EQ(sim->parts[tron].life, 5);

	int life = sim->PartCreate(SLOT_NORMAL, 14, 10, PT_LIFE | (20 << 8));
	EXPECT_EQ(sim->parts[life].ctype, 20);
	// The cell starts at the highest state, 3 - 1.
	EXPECT_EQ(sim->parts[life].tmp, 2); // type 20 (FRG2) has 3 states
	// A negative packed value must not index the rules.
	int bad = sim->PartCreate(SLOT_NORMAL, 16, 10, PT_LIFE | (int)0x80000000);
	EXPECT_EQ(sim->parts[bad].ctype, 0);

	int glass = -1;
	// Must be set before the creation, because the glass stores the pressure it is born under.
	sim->pv[10 / CELL][20 / CELL] = 3.5f;
	glass = sim->PartCreate(SLOT_NORMAL, 20, 10, PT_GLAS);
	EXPECT_FLOAT_EQ(sim->parts[glass].pavg[1], 3.5f);
	int tesc = sim->PartCreate(SLOT_NORMAL, 22, 10, PT_TESC | (900 << 8));
	EXPECT_EQ(sim->parts[tesc].tmp, 300);
	int soap = sim->PartCreate(SLOT_NORMAL, 24, 10, PT_SOAP);
	// Slot 0 is a real particle, so -1 has to stand for no link.
	EXPECT_EQ(sim->parts[soap].tmp, -1);
	EXPECT_EQ(sim->parts[soap].tmp2, -1);
}

TEST_F(Lifecycle, PrettyPowdersTintPowdersOnly)
{
	sim->prettyPowders = 1;
	SeedRand(3);
	// One offset shared by the three channels, from -15 to 14, is drawn before the separate draws
	// for red, green and blue.
	int c = Rand() % 30 - 15;
	int r = 0xFF - 10 + Rand() % 20 + c;
	int g = 0xD0 - 10 + Rand() % 20 + c;
	int b = 0x90 - 10 + Rand() % 20 + c;
	// Red alone can overflow: 255 - 10 + 19 + 14 is 278, while green reaches at most 231 and blue
	// 167.
	r = r > 255 ? 255 : r;
	SeedRand(3);
	int sand = sim->PartCreate(SLOT_NORMAL, 10, 10, PT_SAND);
	EXPECT_EQ(sim->parts[sand].dcolour, 0xFF000000u | (unsigned)r << 16 | (unsigned)g << 8 | (unsigned)b);
	int water = sim->PartCreate(SLOT_NORMAL, 12, 10, PT_WATR);
	EXPECT_EQ(sim->parts[water].dcolour, 0u);
}

TEST_F(Lifecycle, DetachDropsSoapLinksAndIgnoresBadIndices)
{
	int a = sim->PartCreate(SLOT_NORMAL, 10, 10, PT_SOAP);
	int b = sim->PartCreate(SLOT_NORMAL, 11, 10, PT_SOAP);
	// Bits 2 and 4 flag the two links, whose slots are in tmp and tmp2.
	sim->parts[a].ctype = 2 | 4;
	sim->parts[a].tmp = b;
	sim->parts[a].tmp2 = b;
	sim->parts[b].ctype = 2 | 4;
	sim->parts[b].tmp = a;
	sim->parts[b].tmp2 = a;
	sim->Detach(a);
	EXPECT_EQ(sim->parts[a].ctype, 0);
	EXPECT_EQ(sim->parts[b].ctype, 0);
	// A link the other end does not return is not followed.
	sim->parts[a].ctype = 2 | 4;
	sim->parts[b].ctype = 2 | 4;
	// The second soap now points at itself and not back at the first, so its own flags must
	// survive the detach.
	sim->parts[b].tmp = sim->parts[b].tmp2 = b;
	sim->Detach(a);
	EXPECT_EQ(sim->parts[a].ctype, 0);
	EXPECT_EQ(sim->parts[b].ctype, 2 | 4);
	sim->parts[a].ctype = 6;
	sim->parts[a].tmp = -1;
	// Both links lie outside the array, one on each side; the flags are cleared without looking up
	// a partner.
	sim->parts[a].tmp2 = NPART + 5;
	sim->Detach(a);
	EXPECT_EQ(sim->parts[a].ctype, 0);
}

TEST_F(Lifecycle, ClearAreaIsInclusiveAndKeepsEmptySigns)
{
	for (int x = 10; x <= 20; x++)
		sim->PartCreate(SLOT_NORMAL, x, 10, PT_DUST);
	sim->wallMap[2][3] = WL_GRAV;
	sim->signs.emplace_back("keep", 200, 200, 0);
	sim->signs.emplace_back("", 12, 10, 0);
	sim->signs.emplace_back("gone", 12, 10, 0);
	// Both ends count: x runs from 12 to 12 + 3 = 15, so the dust at 10, 11 and 16 to 20 stays.
	// Wall cell [2][3] begins at pixel (12, 8) and is cleared as well.
	sim->ClearArea(12, 8, 3, 4);
	for (int x = 10; x <= 20; x++)
		EXPECT_EQ(sim->pmap[10][x] != 0, x < 12 || x > 15) << x;
	EXPECT_EQ(sim->wallMap[2][3], 0);
	// Erasing a gravity wall has to raise this flag, since the gravity mask is built from the
	// walls.
	EXPECT_EQ(sim->gravWallChanged, 1);
	ASSERT_EQ(sim->signs.size(), 2u);
	EXPECT_EQ(sim->signs[0].text, "keep");
	EXPECT_EQ(sim->signs[1].text, "");
	// Huge or negative rectangles are clipped.
	sim->ClearArea(-100000, -100000, 2000000000, 2000000000);
	for (int x = 10; x <= 20; x++)
		EXPECT_EQ(sim->pmap[10][x], 0);
}

TEST_F(Lifecycle, ClearSimRestoresEdgeWalls)
{
	sim->SetEdgeMode(1);
	EXPECT_EQ(sim->wallMap[0][5], WL_WALL);
	EXPECT_EQ(sim->wallMap[50][XCELLS - 1], WL_WALL);
	// The edge is one cell thick, so the second column stays open.
	EXPECT_EQ(sim->wallMap[50][1], 0);
	sim->PartCreate(SLOT_NORMAL, 100, 100, PT_SAND);
	sim->ClearSim();
	// Clearing wipes the walls too, so the edge has to be drawn again for the mode still in force.
	EXPECT_EQ(sim->wallMap[YCELLS - 1][5], WL_WALL);
	EXPECT_EQ(sim->pmap[100][100], 0);
	EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 100, 100, PT_SAND), 0);
	sim->SetEdgeMode(0);
	EXPECT_EQ(sim->wallMap[0][5], 0);
}

// Scripts and particle programs once wrote the life of free slots, which is the free list's
// link: the next creation followed it out of the array. A damaged link now ends the list
// (creations fail) until the frame's map rebuild lays it out again; no live particle is taken.
TEST_F(Lifecycle, DamagedFreeListLinksEndTheListInsteadOfLeavingTheArray)
{
	struct Case
	{
		const char* name;
		void (*damage)(Simulation& s, int freed);
	};
	const Case cases[] = {
		{ "link past the array", [](Simulation& s, int freed) { s.parts[freed].life = 100000000; } },
		{ "negative link", [](Simulation& s, int freed) { s.parts[freed].life = -5; } },
		{ "link to a live slot", [](Simulation& s, int freed) { s.parts[freed].life = 0; } },
		{ "link to itself", [](Simulation& s, int freed) { s.parts[freed].life = freed; } },
		{ "head is a live slot", [](Simulation& s, int) { s.freeListHead = 2; } },
		{ "link past the array beyond the highest used slot", [](Simulation& s, int) { s.parts[9].life = NPART; } },
	};
	const int selectors[] = { SLOT_NORMAL, SLOT_USER_TOOL, SLOT_FORCED };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		for (int k = 0; k < 3; k++)
			ASSERT_EQ(sim->PartCreate(SLOT_FORCED, 10 + k, 10, PT_DMND), k);
		// The list now runs 1, 3, 4 and so on, with slots 0 and 2 live on either side of the gap.
		sim->PartKill(1);
		// Where the damage sits decides how many creations succeed: none if the head is live, one
		// if slot 1 has the bad link, and eight (1 and 3 to 9) if slot 9 has it.
		c.damage(*sim, 1);

		std::vector<int> taken;
		for (int n = 0; n < 20; n++)
		{
			// Rotating the selectors sends each way of taking a free slot through the damaged
			// list.
			const int i = sim->PartCreate(selectors[n % 3], 100 + n, 100, PT_DMND);
			if (i != -1)
				taken.push_back(i);
		}
		// Slots 0 and 2 are live and must not be handed out, and no slot may be given twice.
		for (int i : taken)
			EXPECT_TRUE(i > 0 && i < NPART && i != 2 && std::count(taken.begin(), taken.end(), i) == 1) << "slot " << i;
		EXPECT_LT(taken.size(), 20u) << "the list ended at the damage";
		for (int k : { 0, 2 })
		{
			EXPECT_EQ(sim->parts[k].type, PT_DMND);
			EXPECT_EQ(sim->parts[k].x, 10.0f + k);
		}
		EXPECT_EQ(sim->CheckMaps(), "");

		sim->Update();
		EXPECT_EQ(sim->CheckMaps(true), "");
		for (int n = 0; n < 20; n++)
			EXPECT_GE(sim->PartCreate(SLOT_NORMAL, 200 + n, 200, PT_DMND), 0) << "the rebuilt list serves again";
		EXPECT_EQ(sim->CheckMaps(), "");
	}
}
