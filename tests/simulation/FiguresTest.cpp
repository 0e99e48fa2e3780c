// Stick figures and fighters: walking under the command bits, dying, picking elements up,
// and the fighter's steering and its record.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// Runs stick figures through simulation frames and checks where they go, what they hold and
	// when they die. The figure is a particle, while its commands, held element and legs live in a
	// separate record: player, player2, or the entry of fighters that the particle's tmp selects.
	// Tests write the players' command bits themselves, but read a fighter's bits as the result of
	// its steering. Tests with a case table call SetUp for each row, so indices and references
	// from one row do not carry over to the next.
	constexpr int FLOOR_Y = 200;
	constexpr int STAND_Y = 187; // a figure here has its feet just above the floor

	class Figures : public ::testing::Test
	{
	protected:
		// Reseeding along with the rebuild gives every row of a case table the same random
		// sequence, whatever ran before it.
		void SetUp() override
		{
			SeedRand(1);
			sim.reset(new Simulation());
		}

		// Ten rows deep: a fighter reads a thin floor as a drop ahead.
		void Floor(int x0, int x1)
		{
			for (int y = FLOOR_Y; y < FLOOR_Y + 10; y++)
				for (int x = x0; x <= x1; x++)
					sim->PartCreate(SLOT_NORMAL, x, y, PT_DMND);
		}

		// CheckMaps answers with an empty string when it finds nothing wrong. It is asked once,
		// after the last frame, so every test that steps also checks the maps.
		void Step(int frames)
		{
			for (int f = 0; f < frames; f++)
				sim->Update();
			EXPECT_EQ(sim->CheckMaps(true), "") << "after a step";
		}

		// Scans the particle list up to and including lastActiveIndex, not the pixel map. Bounds
		// are inclusive and compared with unrounded positions, so with x1 at 203 a particle at
		// 203.4 is left out.
		int CountOf(int type, int x0, int y0, int x1, int y1)
		{
			int n = 0;
			for (int i = 0; i <= sim->lastActiveIndex; i++)
			{
				const Particle& p = sim->parts[i];
				if (p.type == type && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)
					n++;
			}
			return n;
		}

		std::unique_ptr<Simulation> sim;
	};
}

TEST_F(Figures, PlayerWalksUnderItsCommandBits)
{
	struct Case { const char* name; unsigned char comm; int direction; };
	const Case cases[] = {
		{ "no command stands", 0, 0 },
		{ "left", 1, -1 },
		{ "right", 2, 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		Floor(20, 400);
		const int s = sim->PartCreate(SLOT_NORMAL, 200, STAND_Y, PT_STKM);
		ASSERT_GE(s, 0);
		sim->player.comm = c.comm;
		Step(30);
		ASSERT_EQ(sim->parts[s].type, PT_STKM);
		// Multiplying by the direction lets one check serve both ways: a left walk ending at 175
		// gives -25 * -1 = 25, which passes the 20 pixel mark.
		const float dx = sim->parts[s].x - 200.0f;
		if (c.direction == 0)
			EXPECT_LT(std::fabs(dx), 1.0f);
		else
			EXPECT_GT(dx * (float)c.direction, 20.0f);
		// On its feet: the body stays above the floor, the feet on it.
		EXPECT_LT(sim->parts[s].y, (float)FLOOR_Y - 8.0f);
		EXPECT_TRUE(sim->player.spwn);
	}
}

TEST_F(Figures, SecondPlayerFollowsItsOwnRecord)
{
	Floor(20, 400);
	const int s = sim->PartCreate(SLOT_NORMAL, 200, STAND_Y, PT_STKM2);
	ASSERT_GE(s, 0);
	sim->player.comm = 1; // player 1's keys do not move player 2
	// The two records ask for opposite directions, so a figure reading the wrong one would end
	// left of 200 instead of beyond 220.
	sim->player2.comm = 2;
	Step(30);
	EXPECT_GT(sim->parts[s].x, 220.0f);
}

TEST_F(Figures, DeathLeavesARingOfTheHeldElement)
{
	struct Case { const char* name; int held; float pressure; int life; bool dies; };
	// Dust dies at pressure 10 but not at 4, while holding 256, which stands for air, survives the
	// same 10. The last row has no pressure at all, so its death comes from life alone.
	const Case cases[] = {
		{ "high pressure", PT_DUST, 10.0f, 100, true },
		{ "pressure just below the limit", PT_DUST, 4.0f, 100, false },
		{ "air held survives pressure", 256, 10.0f, 100, false },
		{ "no life left", PT_WATR, 0.0f, 0, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		const int s = sim->PartCreate(SLOT_NORMAL, 200, 100, PT_STKM);
		ASSERT_GE(s, 0);
		sim->parts[s].ctype = c.held; // what the game screen does to choose the held element
		sim->parts[s].life = c.life;
		// The whole map gets one value, so the figure is under that pressure wherever it reads it,
		// with no difference between cells to push it.
		for (int cy = 0; cy < YCELLS; cy++)
			for (int cx = 0; cx < XCELLS; cx++)
				sim->pv[cy][cx] = c.pressure;
		Step(1);
		if (c.dies)
		{
			EXPECT_EQ(sim->parts[s].type, 0);
			EXPECT_FALSE(sim->player.spwn);
			// 16 pixels around the body, which may have fallen a pixel since.
			EXPECT_EQ(CountOf(c.held, 197, 97, 203, 104), 16);
		}
		else
		{
			EXPECT_EQ(sim->parts[s].type, PT_STKM);
			EXPECT_EQ(sim->parts[s].ctype, c.held);
		}
	}
}

TEST_F(Figures, TouchingAnElementMakesItTheHeldOne)
{
	struct Case { const char* name; int touched; int expected; };
	const Case cases[] = {
		{ "liquid", PT_WATR, PT_WATR },
		{ "powder", PT_DUST, PT_DUST },
		{ "photon", PT_PHOT, PT_PHOT },
		{ "solid is not taken", PT_METL, PT_SAND },
		{ "lightning source", PT_TESC, PT_LIGH },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		const int s = sim->PartCreate(SLOT_NORMAL, 200, 100, PT_STKM);
		ASSERT_GE(s, 0);
		// Sand is none of the touched elements, so finding it afterwards means that nothing was
		// picked up.
		sim->player.elem = PT_SAND;
		// Pixel (201, 99) touches the body diagonally, close enough for the single frame below.
		ASSERT_GE(sim->PartCreate(SLOT_NORMAL, 201, 99, c.touched), 0);
		Step(1);
		EXPECT_EQ(sim->player.elem, c.expected);
		// The held element is kept twice, in the record and in the particle's ctype, and both must
		// agree after the step.
		EXPECT_EQ(sim->parts[s].ctype, c.expected);
	}
}

TEST_F(Figures, BodyTemperature)
{
	struct Case { const char* name; float temp; float expectedTemp; int expectedLife; };
	// One frame warms a body at 250 by one degree at no cost. At 240 it no longer warms and loses
	// one life instead, and at 309.75 neither happens.
	const Case cases[] = {
		{ "cool body warms", 250.0f, 251.0f, 100 },
		{ "cold body hurts", 240.0f, 240.0f, 99 },
		{ "body heat stays", 309.75f, 309.75f, 100 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		const int s = sim->PartCreate(SLOT_NORMAL, 200, 100, PT_STKM);
		sim->parts[s].temp = c.temp;
		Step(1);
		EXPECT_FLOAT_EQ(sim->parts[s].temp, c.expectedTemp);
		EXPECT_EQ(sim->parts[s].life, c.expectedLife);
	}
}

TEST_F(Figures, JetsThrustUpAndEmitTheThrustElement)
{
	// There is no floor here, so an upward speed, which is negative because y grows downwards,
	// must come from the boots and not from a jump.
	const int s = sim->PartCreate(SLOT_NORMAL, 200, 200, PT_STKM);
	sim->player.rocketBoots = 1;
	sim->player.comm = 4;
	Step(1);
	EXPECT_LT(sim->parts[s].vy, 0.0f);
	EXPECT_EQ(sim->elementCount[PT_PLSM], 2); // one from each foot
}

TEST_F(Figures, FighterSteersTowardsThePlayerAndFiresOnlyWhenCloseAndArmed)
{
	// Bits: 1 left, 2 right, 4 up (jump or thrust), 8 fire.
	struct Case
	{
		const char* name;
		int playerX, playerY, held;
		int floorFrom, floorTo; // the fighter stands at x 200
		int wallX;              // a wall four pixels thick from here ahead of it, or 0
		bool boots;
		unsigned char expectedComm;
	};
	// The layouts are nearly mirror images around x 200: the floor ends 6 pixels away on either
	// side, and the near wall faces are 5 away, at 205 and at 192 + 3 = 195.
	const Case cases[] = {
		{ "far to the right", 300, STAND_Y, PT_DUST, 20, 400, 0, false, 2 },
		{ "far to the left", 60, STAND_Y, PT_DUST, 20, 400, 0, false, 1 },
		{ "close and holding acid", 210, STAND_Y, PT_ACID, 20, 400, 0, false, 8 },
		{ "close and holding dust", 210, STAND_Y, PT_DUST, 20, 400, 0, false, 0 },
		{ "a drop ahead on the right: turn back", 300, STAND_Y, PT_DUST, 20, 206, 0, false, 1 },
		{ "a drop ahead on the left: turn back", 60, STAND_Y, PT_DUST, 194, 400, 0, false, 2 },
		{ "a wall ahead on the right: jump", 300, STAND_Y, PT_DUST, 20, 400, 205, false, 2 | 4 },
		{ "a wall ahead on the left: jump", 60, STAND_Y, PT_DUST, 20, 400, 192, false, 1 | 4 },
		{ "boots, player above to the right", 300, 100, PT_DUST, 20, 400, 0, true, 2 | 4 },
		{ "boots, player below to the left", 60, 195, PT_DUST, 20, 400, 0, true, 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		Floor(c.floorFrom, c.floorTo);
		// A wallX of 0 ends the loop at once, so no wall is built. Otherwise the wall fills rows
		// 150 to 199 and rests on the floor.
		for (int y = 150; c.wallX && y < FLOOR_Y; y++)
			for (int x = c.wallX; x < c.wallX + 4; x++)
				sim->PartCreate(SLOT_NORMAL, x, y, PT_DMND);
		ASSERT_GE(sim->PartCreate(SLOT_NORMAL, c.playerX, c.playerY, PT_STKM), 0);
		const int f = sim->PartCreate(SLOT_NORMAL, 200, STAND_Y, PT_FIGH);
		ASSERT_GE(f, 0);
		// Creating the fighter stored its record number in tmp. The reference stays good for this
		// row only, as the next SetUp replaces the simulation.
		Stickman& fighter = sim->fighters[sim->parts[f].tmp];
		fighter.elem = c.held;
		fighter.rocketBoots = c.boots;
		// A single frame is enough, because the bits show the decision itself and not the movement
		// that follows.
		Step(1);
		EXPECT_EQ(fighter.comm, c.expectedComm);
		EXPECT_EQ(sim->parts[f].tmp2, 1); // has a target
	}
}

TEST_F(Figures, FighterWithoutAPlayerHasNoTarget)
{
	const int f = sim->PartCreate(SLOT_NORMAL, 200, 100, PT_FIGH);
	Step(1);
	EXPECT_EQ(sim->parts[f].tmp2, 0);
	// Without a target no bit may be set, so the fighter neither walks nor fires.
	EXPECT_EQ(sim->fighters[sim->parts[f].tmp].comm, 0);
}

TEST_F(Figures, FighterWithADamagedRecordNumberDoesNoHarm)
{
	struct Case { const char* name; int tmp; };
	// The first three numbers lie outside the table. 57 lies inside it, so a range check alone
	// would accept it; what rules it out is that no fighter holds that record.
	const Case cases[] = {
		{ "negative", -1 },
		{ "one past the table", 256 },
		{ "far out", 1 << 24 },
		{ "a record nobody uses", 57 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		Floor(20, 400);
		ASSERT_GE(sim->PartCreate(SLOT_NORMAL, 300, STAND_Y, PT_STKM), 0);
		const int good = sim->PartCreate(SLOT_NORMAL, 100, STAND_Y, PT_FIGH);
		const int bad = sim->PartCreate(SLOT_NORMAL, 200, STAND_Y, PT_FIGH);
		// Records are handed out in order, which makes fighters[1] the record that bad held before
		// its number is overwritten.
		ASSERT_EQ(sim->parts[good].tmp, 0);
		ASSERT_EQ(sim->parts[bad].tmp, 1);
		sim->parts[bad].tmp = c.tmp;
		// A copy, not a reference, so that the legs can be compared with their state before the
		// frames.
		const Stickman before = sim->fighters[1];

		Step(5);
		EXPECT_EQ(sim->parts[bad].type, PT_FIGH);
		// Exact equality is meant: in five frames the body may not shift by any fraction of a
		// pixel.
		EXPECT_EQ(sim->parts[bad].x, 200.0f); // it stands still
		EXPECT_EQ(sim->fighterCount, 2);
		EXPECT_TRUE(sim->fighters[0].spwn);
		EXPECT_EQ(sim->fighters[1].legs[0], before.legs[0]); // its old record is not driven

		// Removing it frees no record it does not hold.
		sim->PartKill(bad);
		// The count follows records in use, not living bodies. With its number damaged, bad
		// releases nothing, so record 1 stays taken and the count stays 2.
		EXPECT_EQ(sim->fighterCount, 2);
		EXPECT_TRUE(sim->fighters[0].spwn);
		EXPECT_TRUE(sim->fighters[1].spwn);
	}
}
