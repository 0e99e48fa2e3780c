// Portals: PRTI takes particles into the store of its temperature channel, PRTO of the same
// channel lets them out on the opposite side.
#include <gtest/gtest.h>
#include "WorldTest.h"
#include <cmath>
#include <memory>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// The portals stand 200 pixels apart, so a particle found beside OUT_X within a few frames has
	// come through the store and not by moving there.
	constexpr int IN_X = 100, OUT_X = 300, PORTAL_Y = 100;
	constexpr int ROOM_CHANNEL = 3; // a portal at 295.15 K
	constexpr int TOP = 1;          // the direction of the pixel above a portal

	class Portals : public WorldTest
	{
	protected:
		// Reads the store directly: a slot whose type is 0 is empty, so the result runs from 0 to
		// PORTAL_SLOTS.
		int StoredIn(int channel, int direction)
		{
			int n = 0;
			for (int s = 0; s < PORTAL_SLOTS; s++)
				if (sim->portalStore[channel][direction][s].type)
					n++;
			return n;
		}
	};
}

TEST_F(Portals, SameChannelCarriesAParticleToTheOppositeSide)
{
	struct Case { const char* name; float outTemp; bool arrives; };
	const Case cases[] = {
		{ "same temperature", 295.15f, true },
		{ "100 K warmer is another channel", 395.15f, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// gtest runs SetUp once per test, not once per table row, so each case calls it again for
		// itself.
		SetUp();
		const int in = sim->PartCreate(SLOT_NORMAL, IN_X, PORTAL_Y, PT_PRTI);
		const int out = sim->PartCreate(SLOT_NORMAL, OUT_X, PORTAL_Y, PT_PRTO);
		// The channel follows the temperature and shows in the portal's tmp: 295.15 K gives 3,
		// 395.15 K gives 4.
		sim->parts[out].temp = c.outTemp;
		const int dust = sim->PartCreate(SLOT_NORMAL, IN_X, PORTAL_Y - 1, PT_DUST);
		sim->parts[dust].tmp = 1234567;

		Step(1);
		EXPECT_EQ(sim->parts[in].tmp, ROOM_CHANNEL);
		// The box reaches below the portal too, so dust that had merely slipped past it would
		// still be found.
		EXPECT_EQ(Find(PT_DUST, IN_X - 2, PORTAL_Y - 3, IN_X + 2, PORTAL_Y + 3), -1);

		Step(5);
		// Dust taken in from above leaves below. The box runs 30 rows down because the dust may
		// keep falling for the rest of the five frames.
		const int arrived = Find(PT_DUST, OUT_X - 1, PORTAL_Y + 1, OUT_X + 1, PORTAL_Y + 30);
		if (c.arrives)
		{
			ASSERT_GE(arrived, 0);
			EXPECT_EQ(sim->parts[arrived].tmp, 1234567); // the particle itself, not a new one
			EXPECT_EQ(StoredIn(ROOM_CHANNEL, TOP), 0);
		}
		else
		{
			EXPECT_EQ(arrived, -1);
			EXPECT_EQ(sim->parts[out].tmp, ROOM_CHANNEL + 1);
			EXPECT_EQ(StoredIn(ROOM_CHANNEL, TOP), 1); // waits for a PRTO of its channel
		}
	}
}

TEST_F(Portals, FullDirectionLeavesParticlesBeside)
{
	sim->PartCreate(SLOT_NORMAL, IN_X, PORTAL_Y, PT_PRTI);
	// A type alone marks a slot as occupied. The other directions stay empty, so the test also
	// shows that the dust is not diverted into one of them.
	for (int s = 0; s < PORTAL_SLOTS; s++)
		sim->portalStore[ROOM_CHANNEL][TOP][s].type = PT_SAND;
	const int dust = sim->PartCreate(SLOT_NORMAL, IN_X, PORTAL_Y - 1, PT_DUST);
	Step(1);
	EXPECT_EQ(sim->parts[dust].type, PT_DUST);
}

TEST_F(Portals, StoredVelocityIsKeptAndRestGetsTheStartVelocity)
{
	struct Case { const char* name; float vx, vy; bool startVelocity; };
	const Case cases[] = {
		{ "moving photon keeps its velocity", 2.0f, 0.0f, false },
		{ "photon at rest starts like a new one", 0.0f, 0.0f, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		sim->PartCreate(SLOT_NORMAL, OUT_X, PORTAL_Y, PT_PRTO);
		// Filling the slot by hand needs no PRTI and fixes the exact velocity that PRTO finds.
		Particle& stored = sim->portalStore[ROOM_CHANNEL][TOP][0];
		stored.type = PT_PHOT;
		stored.life = 680;
		stored.ctype = 0x3FFFFFFF;
		stored.temp = 300.0f;
		stored.vx = c.vx;
		stored.vy = c.vy;
		Step(1);
		// Searches the whole field, since the photon may leave in a direction the test does not
		// fix.
		const int p = Find(PT_PHOT, 0, 0, XRES, YRES);
		ASSERT_GE(p, 0);
		// Only the speed is compared, 3 pixels a frame, because the start direction is left open.
		if (c.startVelocity)
			EXPECT_NEAR(std::hypot(sim->parts[p].vx, sim->parts[p].vy), 3.0f, 1e-4f);
		else
		{
			EXPECT_FLOAT_EQ(sim->parts[p].vx, c.vx);
			EXPECT_FLOAT_EQ(sim->parts[p].vy, c.vy);
		}
		EXPECT_EQ(StoredIn(ROOM_CHANNEL, TOP), 0);
	}
}

TEST_F(Portals, OnlyTheSparkTravels)
{
	const int inMetal = sim->PartCreate(SLOT_NORMAL, IN_X - 1, PORTAL_Y, PT_METL);
	sim->PartCreate(SLOT_NORMAL, IN_X, PORTAL_Y, PT_PRTI);
	sim->PartCreate(SLOT_NORMAL, OUT_X, PORTAL_Y, PT_PRTO);
	const int outMetal = sim->PartCreate(SLOT_NORMAL, OUT_X + 1, PORTAL_Y, PT_METL);
	// A spark is not a new particle: creating SPRK on metal changes the metal in place and returns
	// its index.
	ASSERT_EQ(sim->PartCreate(SLOT_NORMAL, IN_X - 1, PORTAL_Y, PT_SPRK), inMetal);

	bool sparked = false;
	// Stops at the first sparked frame, because a spark turns back into its conductor and a single
	// look after 40 frames could miss it.
	for (int f = 0; f < 40 && !sparked; f++)
	{
		Step(1);
		sparked = sim->parts[outMetal].type == PT_SPRK;
	}
	EXPECT_TRUE(sparked);
	EXPECT_EQ(sim->parts[inMetal].type, PT_METL); // the conductor stays where it was
	for (int d = 0; d < PORTAL_DIRECTIONS; d++)
		EXPECT_EQ(StoredIn(ROOM_CHANNEL, d), 0);
}

TEST_F(Portals, FigureTravelsKeepingItsRecord)
{
	const int s = sim->PartCreate(SLOT_NORMAL, IN_X - 1, PORTAL_Y - 1, PT_STKM);
	// The figure starts at (99, 99), two pixels from the portal on both axes, yet one frame must
	// be enough to store it.
	sim->PartCreate(SLOT_NORMAL, IN_X + 1, PORTAL_Y + 1, PT_PRTI);
	Step(1);
	EXPECT_EQ(sim->parts[s].type, 0);
	EXPECT_TRUE(sim->player.spwn); // so the spawn point does not bring it back
	EXPECT_EQ(StoredIn(ROOM_CHANNEL, TOP), 1);
	Step(1);
	EXPECT_EQ(sim->elementCount[PT_STKM], 0);

	// PRTO is added only now, so that the stored state could be checked first.
	sim->PartCreate(SLOT_NORMAL, OUT_X, PORTAL_Y, PT_PRTO);
	Step(2);
	EXPECT_GE(Find(PT_STKM, OUT_X - 3, PORTAL_Y - 3, OUT_X + 3, PORTAL_Y + 10), 0);
	EXPECT_TRUE(sim->player.spwn);
	EXPECT_EQ(StoredIn(ROOM_CHANNEL, TOP), 0);
}

TEST_F(Portals, FighterComesOutWithItsOwnRecord)
{
	// Without this fighter the traveller would hold record 0, and a kept record could not be told
	// from a newly assigned one.
	const int keep = sim->PartCreate(SLOT_NORMAL, 50, 50, PT_FIGH);   // record 0 stays in use
	const int f = sim->PartCreate(SLOT_NORMAL, IN_X - 1, PORTAL_Y - 1, PT_FIGH); // record 1
	ASSERT_EQ(sim->parts[f].tmp, 1);
	sim->PartCreate(SLOT_NORMAL, IN_X + 1, PORTAL_Y + 1, PT_PRTI);
	Step(1);
	ASSERT_EQ(StoredIn(ROOM_CHANNEL, TOP), 1);
	// A stored fighter still holds its record and still counts.
	EXPECT_EQ(sim->fighterCount, 2);
	EXPECT_TRUE(sim->fighters[1].spwn);

	sim->PartKill(keep); // frees record 0, the one a new fighter would be given
	sim->PartCreate(SLOT_NORMAL, OUT_X, PORTAL_Y, PT_PRTO);
	Step(2);
	const int out = Find(PT_FIGH, OUT_X - 3, PORTAL_Y - 3, OUT_X + 3, PORTAL_Y + 10);
	ASSERT_GE(out, 0);
	EXPECT_EQ(sim->parts[out].tmp, 1);
	EXPECT_TRUE(sim->fighters[1].spwn);
	EXPECT_FALSE(sim->fighters[0].spwn);
	// The drop from 2 to 1 comes from the kill alone; the passage itself leaves the count
	// unchanged.
	EXPECT_EQ(sim->fighterCount, 1);
}
