// The move table, move evaluation and resolution, surface search and wavelength bands.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// Checks how a move is judged and carried out, and the searches that go with it. The move
	// table gives a code for each pair of mover and occupant, EvalMove refines it with walls and
	// the occupant's state, and ResolveMove and MoveParticle apply the effects, such as swapping,
	// heating or killing. Tests set up a case by writing walls, pressure, temperatures and
	// particle fields straight into the simulation, then compare return codes and maps. The
	// fixture gives each test a new simulation with a fixed seed.
	class Movement : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			SeedRand(1);
			sim.reset(new Simulation());
		}
		std::unique_ptr<Simulation> sim;
	};
}

TEST_F(Movement, MoveTableSpotChecks)
{
	// The mover comes first, then the occupant. Code 0 blocks, 1 swaps or swallows, 2 shares the
	// pixel, and 3 leaves the answer to the occupant's state. The table is not symmetric: sand
	// enters water, but water does not enter sand.
	struct Case { int a, b, code; };
	const Case cases[] = {
		{ PT_SAND, PT_WATR, 1 }, { PT_WATR, PT_SAND, 0 }, { PT_SAND, PT_GEL, 0 }, { PT_PHOT, PT_WATR, 2 },
		{ PT_PHOT, PT_GLAS, 2 }, { PT_NEUT, PT_PHOT, 2 }, { PT_SAND, PT_BHOL, 1 }, { PT_SAND, PT_VOID, 3 },
		{ PT_SAND, PT_STKM, 0 }, { PT_STKM, PT_WATR, 2 }, { PT_STKM, PT_SAND, 0 }, { PT_STKM, PT_SPAWN, 2 },
		{ PT_SPRK, PT_WATR, 0 }, { PT_DEST, PT_DMND, 0 }, { PT_TRON, PT_SWCH, 3 }, { PT_PHOT, PT_LCRY, 3 },
		{ PT_EMBR, PT_EMBR, 2 }, { PT_EMBR, PT_SAND, 0 }, { PT_EMBR, PT_NONE, 1 }, { PT_NONE, PT_SAND, 0 }, { PT_SAND, PT_NONE, 1 },
		{ PT_ELEC, PT_DEUT, 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(sim->elements[c.a].Name) + " into " + sim->elements[c.b].Name);
		EXPECT_EQ(sim->moveTable[c.a][c.b], c.code);
	}
}

TEST_F(Movement, EvalMoveSpecialOccupantsAndWalls)
{
	int v = sim->PartCreate(SLOT_NORMAL, 50, 50, PT_VOID);
	sim->parts[v].ctype = PT_SAND;
	sim->parts[v].tmp = 1; // inverted filter: swallow everything but sand
	EXPECT_EQ(sim->EvalMove(PT_WATR, 50, 50), 1);
	EXPECT_EQ(sim->EvalMove(PT_SAND, 50, 50), 0);
	// With the inversion off, the same ctype admits sand and turns everything else away.
	sim->parts[v].tmp = 0;
	EXPECT_EQ(sim->EvalMove(PT_WATR, 50, 50), 0);
	EXPECT_EQ(sim->EvalMove(PT_SAND, 50, 50), 1);

	sim->PartCreate(SLOT_NORMAL, 60, 60, PT_INVIS);
	EXPECT_EQ(sim->EvalMove(PT_SAND, 60, 60), 0);
	// Pressure in the cell opens this element to movers; pixel 60 lies in cell 60 / 4 = 15.
	sim->pv[60 / CELL][60 / CELL] = 5.0f;
	EXPECT_EQ(sim->EvalMove(PT_SAND, 60, 60), 2);

	int pvod = sim->PartCreate(SLOT_NORMAL, 70, 60, PT_PVOD);
	EXPECT_EQ(sim->EvalMove(PT_SAND, 70, 60), 0);
	sim->parts[pvod].life = 10;
	EXPECT_EQ(sim->EvalMove(PT_SAND, 70, 60), 1);

	// Starts as a value the map would not hold, so the check below proves that the occupant is
	// reported even when the moving type is out of range.
	int occupant = -5;
	EXPECT_EQ(sim->EvalMove(300, 70, 60, &occupant), 0);
	EXPECT_EQ(occupant, PMAP(pvod, PT_PVOD));
	EXPECT_EQ(sim->EvalMove(PT_SAND, -1, 60), 0);

	sim->wallMap[20][20] = WL_ALLOWLIQUID;
	EXPECT_EQ(sim->EvalMove(PT_WATR, 81, 81), 1);
	EXPECT_EQ(sim->EvalMove(PT_SAND, 81, 81), 0);
	sim->wallMap[20][20] = WL_EWALL;
	EXPECT_EQ(sim->EvalMove(PT_WATR, 81, 81), 0);
	// Charge in the wall's own cell opens it: pixel 81 lies in cell 20, as 81 / 4 is 20.
	sim->electricityMap[20][20] = 5;
	EXPECT_EQ(sim->EvalMove(PT_WATR, 81, 81), 1);
	sim->wallMap[20][20] = WL_EHOLE;
	sim->electricityMap[20][20] = 0;
	EXPECT_EQ(sim->EvalMove(PT_PHOT, 81, 81), 2);
}

TEST_F(Movement, PowderSwapsWithLiquidAndPushesItBack)
{
	int s = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_SAND);
	int w = sim->PartCreate(SLOT_NORMAL, 100, 101, PT_WATR);
	// A swap has to update both map entries and the displaced water's coordinates, or map and
	// particles would disagree.
	EXPECT_EQ(sim->MoveParticle(s, 100, 100, 100.0f, 101.0f), 1);
	EXPECT_EQ(sim->pmap[101][100], PMAP(s, PT_SAND));
	EXPECT_EQ(sim->pmap[100][100], PMAP(w, PT_WATR));
	EXPECT_FLOAT_EQ(sim->parts[w].y, 100.0f);
	// Water cannot move into sand.
	EXPECT_EQ(sim->MoveParticle(w, 100, 100, 100.0f, 101.0f), 0);
	EXPECT_FLOAT_EQ(sim->parts[w].y, 100.0f);
}

TEST_F(Movement, MoveParticleKillsAtTheBorder)
{
	int s = sim->PartCreate(SLOT_NORMAL, 4, 100, PT_SAND);
	// The strip along the border kills what enters it: x 3 and y 380 are inside the strip, x 4 and
	// y 379 are not yet.
	EXPECT_EQ(sim->MoveParticle(s, 4, 100, 3.0f, 100.0f), -1);
	EXPECT_EQ(sim->parts[s].type, 0);
	EXPECT_EQ(sim->pmap[100][4], 0);
	int t = sim->PartCreate(SLOT_NORMAL, 100, 379, PT_SAND);
	EXPECT_EQ(sim->MoveParticle(t, 100, 379, 100.0f, 380.0f), -1);
	// The slot was freed by the call before, so this one must do nothing and not report a second
	// kill.
	EXPECT_EQ(sim->MoveParticle(t, 100, 379, 100.0f, 380.0f), 0); // free slot
}

TEST_F(Movement, NeutronIntoAbsorberDies)
{
	int n = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_NEUT);
	int absorber = -1;
	// Looks the absorber up by its property and table code, so the test does not depend on one
	// particular element.
	for (int t = 1; t < PT_NUM && absorber < 0; t++)
		if (sim->elements[t].Enabled && (sim->elements[t].Properties & PROP_NEUTABSORB) && sim->moveTable[PT_NEUT][t] == 1)
			absorber = t;
	ASSERT_GE(absorber, 0);
	sim->PartCreate(SLOT_FORCED, 101, 100, absorber);
	// A return of 0 says that the move did not take place, not that the particle survived.
	EXPECT_EQ(sim->MoveParticle(n, 100, 100, 101.0f, 100.0f), 0);
	EXPECT_EQ(sim->parts[n].type, 0);
}

TEST_F(Movement, HolesSwallowAndWarm)
{
	int h = sim->PartCreate(SLOT_NORMAL, 101, 100, PT_BHOL);
	float start = sim->parts[h].temp;
	int s = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_SAND);
	sim->parts[s].temp = 400.0f;
	EXPECT_EQ(sim->MoveParticle(s, 100, 100, 101.0f, 100.0f), 0);
	EXPECT_EQ(sim->parts[s].type, 0);
	// The hole gains half the temperature of what it swallows: 400 / 2 is 200.
	EXPECT_FLOAT_EQ(sim->parts[h].temp, start + 200.0f);
}

TEST_F(Movement, PhotonHeatsWhatStopsIt)
{
	int p = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_PHOT);
	int m = sim->PartCreate(SLOT_NORMAL, 101, 100, PT_METL);
	sim->parts[p].temp = 1000.0f;
	sim->parts[m].temp = 300.0f;
	EXPECT_EQ(sim->ResolveMove(p, 100, 100, 101, 100), 0);
	// Both end at the mean, (1000 + 300) / 2 = 650.
	EXPECT_FLOAT_EQ(sim->parts[p].temp, 650.0f);
	EXPECT_FLOAT_EQ(sim->parts[m].temp, 650.0f);
	// Under legacy heat there is no exchange, so the photon keeps its 1000.
	sim->legacyHeat = 1;
	sim->parts[p].temp = 1000.0f;
	sim->ResolveMove(p, 100, 100, 101, 100);
	EXPECT_FLOAT_EQ(sim->parts[p].temp, 1000.0f);
}

TEST_F(Movement, PortalChannelFromTemperature)
{
	struct Case { float temp; int channel; };
	const Case cases[] = { { 295.15f, 3 }, { 9999.0f, 100 }, { 0.0f, 0 }, { 180.0f, 2 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		sim->ClearSim();
		int portal = sim->PartCreate(SLOT_NORMAL, 101, 100, PT_PRTI);
		sim->parts[portal].temp = c.temp;
		int p = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_PHOT);
		// With the pair set to blocked, the photon's disappearance can be put down to the portal
		// taking it in.
		sim->moveTable[PT_PHOT][PT_PRTI] = 0;
		EXPECT_EQ(sim->ResolveMove(p, 100, 100, 101, 100), 0);
		EXPECT_EQ(sim->parts[portal].tmp, c.channel);
		EXPECT_EQ(sim->parts[p].type, 0);
		// Moving right: source minus target is (-1, 0), direction 7.
		EXPECT_EQ(sim->portalStore[c.channel][7][0].type, PT_PHOT);
	}
}

TEST_F(Movement, FilterRecoloursPhotons)
{
	int f = sim->PartCreate(SLOT_NORMAL, 101, 100, PT_FILT);
	// Each 40 degrees above 273 shifts the band by one bit; band 3 covers the five bits 0x1F << 3,
	// which is 0xF8.
	sim->parts[f].temp = 273.0f + 40.0f * 3; // band 3
	int p = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_PHOT);
	struct Case { int mode, before, after; };
	// Mode 0 replaces the colour, 1 keeps the bits shared with the band, 2 adds the band, 3
	// removes it and 7 changes nothing. For mode 3, 0xFF without 0xF8 leaves 0x7.
	const Case cases[] = {
		{ 0, 0x3FFFFFFF, 0x1F << 3 }, { 1, 0xFF, 0xF8 }, { 2, 0x1, 0x1 | (0x1F << 3) }, { 3, 0xFF, 0x7 }, { 7, 0x5, 0x5 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.mode);
		sim->parts[f].tmp = c.mode;
		sim->parts[p].ctype = c.before;
		EXPECT_EQ(sim->ResolveMove(p, 100, 100, 101, 100), 1);
		EXPECT_EQ(sim->parts[p].ctype, c.after);
	}
}

TEST_F(Movement, PickWavelengthBand)
{
	int mask = 0;
	EXPECT_EQ(sim->PickWavelengthBand(&mask), -1);
	mask = 0x1F << 10;
	// The result is the middle of the five-bit band: it starts at bit 10, so 12.
	EXPECT_EQ(sim->PickWavelengthBand(&mask), 12);
	EXPECT_EQ(mask, 0x1F << 10);
	SeedRand(5);
	// Replays the draw for a full mask, whose lowest bit is 0 and highest 29: the band starts
	// somewhere from 0 to 25, and the mask is then cut down to it.
	int c = 0 + Rand() % (29 - 0 - 3);
	SeedRand(5);
	mask = 0x3FFFFFFF;
	EXPECT_EQ(sim->PickWavelengthBand(&mask), c + 2);
	EXPECT_EQ(mask, 0x3FFFFFFF & (0x1F << c));
}

TEST_F(Movement, SurfaceNormalOfAFlatGlassFloor)
{
	for (int x = 80; x <= 120; x++)
		for (int y = 100; y <= 110; y++)
			sim->PartCreate(SLOT_FORCED, x, y, PT_GLAS);
	float nx = 0, ny = 0;
	ASSERT_EQ(sim->SurfaceNormal(-1, 100, 100, 0.0f, 1.0f, &nx, &ny), 1);
	EXPECT_NEAR(nx, 0.0f, 1e-6);
	// The sign is left open, so the normal may point up or down.
	EXPECT_NEAR(std::fabs(ny), 1.0f, 1e-6);
	EXPECT_EQ(sim->SurfaceNormal(-1, 100, 105, 0.0f, 1.0f, &nx, &ny), 0); // inside, not on the surface
	EXPECT_EQ(sim->SurfaceNormal(-1, 100, 100, 0.0f, 0.0f, &nx, &ny), 0);
	// The path starts ten rows above the floor and is 16 long, so it crosses the surface at y 100.
	EXPECT_EQ(sim->SurfaceNormalAlongPath(-1, 100.0f, 90.0f, 0.0f, 16.0f, &nx, &ny), 1);
}

TEST_F(Movement, EqualiseLiquidLiftsIntoAFreePixelHigherUp)
{
	// A U of liquid: a column at x 100 from y 50 to 80 joined at the bottom to a column at x 110.
	for (int y = 50; y <= 80; y++)
		sim->PartCreate(SLOT_FORCED, 100, y, PT_WATR);
	for (int x = 101; x <= 110; x++)
		sim->PartCreate(SLOT_FORCED, x, 80, PT_WATR);
	for (int y = 70; y < 80; y++)
		sim->PartCreate(SLOT_FORCED, 110, y, PT_WATR);
	int top = ID(sim->pmap[70][110]);
	// A return of 0 means that the particle was moved, 1 that it stayed.
	EXPECT_EQ(sim->EqualiseLiquid(110, 70, top, 70, 0), 0);
	// The walk goes down the column to the joining run, whose first free pixel above lies
	// more than one row below the start.
	EXPECT_EQ(sim->pmap[70][110], 0);
	EXPECT_EQ(sim->pmap[79][101], PMAP(top, PT_WATR));
	EXPECT_FLOAT_EQ(sim->parts[top].x, 101.0f);
	EXPECT_FLOAT_EQ(sim->parts[top].y, 79.0f);
	// Started one row above a free pixel, it never moves into the row just above its start.
	int lone = sim->PartCreate(SLOT_FORCED, 200, 200, PT_WATR);
	EXPECT_EQ(sim->EqualiseLiquid(200, 200, lone, 200, 0), 1);
	EXPECT_EQ(sim->pmap[200][200], PMAP(lone, PT_WATR));
}

TEST_F(Movement, SparkIfIdle)
{
	int p = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_PSCN);
	// Asking for another element than the one present must leave it unsparked.
	EXPECT_EQ(sim->SparkIfIdle(100, 100, PT_NSCN), 0);
	EXPECT_EQ(sim->SparkIfIdle(100, 100, PT_PSCN), 1);
	EXPECT_EQ(sim->parts[p].type, PT_SPRK);
	EXPECT_EQ(sim->parts[p].ctype, PT_PSCN);
	EXPECT_EQ(sim->parts[p].life, 4);
	EXPECT_EQ(sim->SparkIfIdle(-1, 100, PT_PSCN), 0);
}

// A script can give a particle any velocity. Its path and target then lie past the ends of
// int, where the pixel of a float and the pixels around a target must still be computed
// without overflow; whatever survives the frame stays inside the field.
TEST_F(Movement, VelocitiesOfAnySizeMoveWithinInt)
{
	const float huge = 1e30f, inf = INFINITY, nan = NAN;
	// The last pair lies just past the ends of int: 2147483648 is one above the maximum, and
	// -2147483904 is the next float below the minimum.
	const struct
	{
		float vx, vy;
	} velocities[] = {
		{ huge, 0.0f }, { 0.0f, huge }, { -huge, -huge }, { huge, -huge }, { inf, 0.0f },
		{ 0.0f, -inf }, { nan, 0.0f }, { 0.0f, nan }, { 2147483648.0f, -2147483904.0f },
	};
	const int types[] = { PT_DUST, PT_WATR, PT_GAS, PT_PHOT, PT_NEUT, PT_ELEC, PT_BRCK, PT_SPNG, PT_STKM };
	for (const auto& v : velocities)
		for (int t : types)
		{
			SCOPED_TRACE(testing::Message() << "element " << t << " at (" << v.vx << ", " << v.vy << ")");
			SeedRand(1);
			sim.reset(new Simulation());
			// A glass wall three pixels to the right gives fast paths in that direction something
			// to hit.
			for (int y = 185; y < 200; y++)
				ASSERT_GE(sim->PartCreate(-3, 303, y, PT_GLAS), 0);
			const int i = sim->PartCreate(-3, 300, 192, t);
			ASSERT_GE(i, 0);
			sim->parts[i].vx = v.vx;
			sim->parts[i].vy = v.vy;
			sim->Update();
			sim->Update();
			for (int k = 0; k <= sim->lastActiveIndex; k++)
				if (sim->parts[k].type)
				{
					// A NaN coordinate fails these comparisons too, so it is caught along with
					// positions outside the field.
					EXPECT_TRUE(sim->parts[k].x >= 0.0f && sim->parts[k].x < XRES) << k;
					EXPECT_TRUE(sim->parts[k].y >= 0.0f && sim->parts[k].y < YRES) << k;
				}
			EXPECT_EQ(sim->CheckMaps(true), "");
		}
}
