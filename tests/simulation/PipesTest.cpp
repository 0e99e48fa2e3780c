// Pipes: building the brick casing, the phases spreading from the exits, carrying a particle
// from one end to the other with its fields intact, and the powered pipe's requests.
#include <gtest/gtest.h>
#include "WorldTest.h"
#include <memory>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	constexpr int PIPE_Y = 100, PIPE_X0 = 100, PIPE_X1 = 110;
	constexpr float COLD = 100.0f; // a pipe this cold needs no casing
	constexpr int READY = 55;      // frames until a new pipe's life has run down far enough

	class Pipes : public WorldTest
	{
	protected:
		int Load(int pipe) { return sim->parts[pipe].tmp & 0xFF; }
	};
}

TEST_F(Pipes, CarriesAParticleFromTheLateEndToTheFirstExit)
{
	for (int x = PIPE_X0; x <= PIPE_X1; x++)
		ASSERT_GE(sim->PartCreate(SLOT_NORMAL, x, PIPE_Y, PT_PIPE), 0);
	Step(61);
	// 15 x 5 pixels around the line, less the pipe itself.
	EXPECT_EQ(sim->elementCount[PT_BRCK], 15 * 5 - 11);

	// The first exit: the phases spread from it along the whole pipe.
	sim->DeletePartAt(PIPE_X1 + 1, PIPE_Y);
	Step(100);
	for (int x = PIPE_X0; x <= PIPE_X1; x++)
	{
		SCOPED_TRACE(x);
		const int ctype = sim->parts[ID(sim->pmap[PIPE_Y][x])].ctype;
		EXPECT_GE(ctype, 2);
		EXPECT_LE(ctype, 4);
	}

	// Open the other end and put a particle there; its integers must survive the trip.
	sim->DeletePartAt(PIPE_X0 - 1, PIPE_Y);
	const int dust = sim->PartCreate(SLOT_NORMAL, PIPE_X0 - 1, PIPE_Y, PT_DUST);
	ASSERT_GE(dust, 0);
	sim->parts[dust].tmp = (1 << 24) + 1; // not exact as a float
	sim->parts[dust].ctype = -5;

	int out = -1;
	for (int f = 0; f < 60 && out < 0; f++)
	{
		Step(1);
		out = Find(PT_DUST, PIPE_X1 + 1, PIPE_Y - 2, PIPE_X1 + 3, PIPE_Y + 2);
	}
	ASSERT_GE(out, 0);
	EXPECT_EQ(sim->parts[out].tmp, (1 << 24) + 1);
	EXPECT_EQ(sim->parts[out].ctype, -5);
	EXPECT_EQ(sim->elementCount[PT_DUST], 1);
}

TEST_F(Pipes, ColdPipeTakesItsPhaseFromTheTemperature)
{
	struct Case { const char* name; float temp; int ctype; int bricks; };
	const Case cases[] = {
		{ "drawn at its default builds a casing", 273.15f, 1, 24 },
		{ "200 K", 200.0f, 2, 0 },
		{ "100 K", 100.0f, 3, 0 },
		{ "50 K", 50.0f, 4, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		const int p = sim->PartCreate(SLOT_NORMAL, 200, 200, PT_PIPE);
		sim->parts[p].temp = c.temp;
		Step(60);
		EXPECT_EQ(sim->parts[p].ctype, c.ctype);
		EXPECT_EQ(sim->elementCount[PT_BRCK], c.bricks);
	}
}

TEST_F(Pipes, TakesInPowdersLiquidsAndGasesButNeverSolids)
{
	struct Case { const char* name; int element; bool taken; };
	const Case cases[] = {
		{ "powder", PT_DUST, true },
		{ "liquid", PT_WATR, true },
		{ "gas", PT_GAS, true },
		{ "solid", PT_METL, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		const int p = sim->PartCreate(SLOT_NORMAL, 200, 200, PT_PIPE);
		sim->parts[p].temp = COLD;
		// The pipe and the pixel above it walled in: the neighbour stays put.
		for (int x = 199; x <= 201; x++)
			for (int y = 198; y <= 201; y++)
				if (x != 200 || (y != 199 && y != 200))
					sim->PartCreate(SLOT_NORMAL, x, y, PT_DMND);
		Step(READY);
		const int n = sim->PartCreate(SLOT_NORMAL, 200, 199, c.element);
		bool taken = false;
		for (int f = 0; f < 60 && !taken; f++)
		{
			Step(1);
			taken = Load(p) == c.element;
		}
		EXPECT_EQ(taken, c.taken);
		if (!c.taken)
		{
			EXPECT_EQ(sim->parts[n].type, c.element);
		}
	}
}

TEST_F(Pipes, PhotonKeepsItsColourThroughThePipe)
{
	sim->gravityMode = 1;
	const int p = sim->PartCreate(SLOT_NORMAL, 200, 200, PT_PIPE);
	sim->parts[p].temp = COLD;
	Step(READY);
	const int phot = sim->PartCreate(SLOT_NORMAL, 195, 200, PT_PHOT);
	sim->parts[phot].vx = 3.0f;
	sim->parts[phot].vy = 0.0f;
	sim->parts[phot].ctype = 0x2AAAAAAB; // loses bits as a float

	bool carried = false;
	int out = -1;
	for (int f = 0; f < 80 && out < 0; f++)
	{
		Step(1);
		carried = carried || Load(p) == PT_PHOT;
		if (carried && !Load(p))
			out = Find(PT_PHOT, 0, 0, XRES, YRES);
	}
	ASSERT_TRUE(carried);
	ASSERT_GE(out, 0);
	EXPECT_EQ(sim->parts[out].ctype, 0x2AAAAAAB);
}

TEST_F(Pipes, HandsItsLoadToAPortalByPassDepth)
{
	sim->PartCreate(SLOT_NORMAL, 201, 200, PT_PRTI);
	const int p = sim->PartCreate(SLOT_NORMAL, 200, 200, PT_PIPE);
	sim->parts[p].temp = COLD;
	// Walled in, so the load cannot be let out anywhere but into the portal.
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
			if ((dx || dy) && !(dx == 1 && dy == 0))
				sim->PartCreate(SLOT_NORMAL, 200 + dx, 200 + dy, PT_DMND);
	Step(READY);
	ASSERT_EQ(sim->parts[p].ctype, 3);
	sim->parts[p].tmp = (sim->parts[p].tmp & ~0xFF) | PT_DUST;
	Element_PIPE::StoreLoadInt(sim->parts[p].pavg[0], 0x7FFFFFFF);
	for (int f = 0; f < 40 && Load(p); f++)
		Step(1);
	ASSERT_EQ(Load(p), 0);
	const Particle& stored = sim->portalStore[3][0][0];
	EXPECT_EQ(stored.type, PT_DUST);
	EXPECT_EQ(stored.tmp, 0x7FFFFFFF);
}

TEST_F(Pipes, PoweredPipeFollowsSparkRequests)
{
	struct Case { const char* name; int source; bool stopped; bool reversed; int brickTmp; };
	const Case cases[] = {
		{ "NSCN switches off", PT_NSCN, true, false, 0 },
		{ "PSCN on a running pipe changes nothing", PT_PSCN, false, false, 1 },
		{ "INST reverses", PT_INST, false, true, 1 },
		{ "other sources do nothing", PT_METL, false, false, 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SetUp();
		int line[5];
		for (int k = 0; k < 5; k++)
		{
			line[k] = sim->PartCreate(SLOT_NORMAL, 100 + k, 100 + (k == 4), PT_PPIP); // last one diagonal
			sim->parts[line[k]].temp = 200.0f; // phase 2, no casing
		}
		const int apart = sim->PartCreate(SLOT_NORMAL, 120, 100, PT_PPIP);
		sim->parts[apart].temp = 200.0f;
		const int brick = sim->PartCreate(SLOT_NORMAL, 100, 102, PT_BRCK);
		sim->parts[brick].tmp = 1;
		Step(60);
		ASSERT_EQ(sim->parts[line[0]].ctype, 2);

		Element_PPIP::SignalConnected(sim.get(), 102, 100, c.source);
		EXPECT_EQ(sim->poweredPipesChanged, c.source != PT_METL);
		Step(2);
		for (int k = 0; k < 5; k++)
		{
			SCOPED_TRACE(k);
			const Particle& p = sim->parts[line[k]];
			EXPECT_EQ((p.tmp & 0x2000000) != 0, c.stopped);
			EXPECT_EQ((p.tmp & 0x1000000) != 0, c.reversed);
			EXPECT_EQ(p.ctype, c.reversed ? 4 : 2);
			EXPECT_EQ((unsigned)p.tmp >> 26, 0u); // requests are used up
		}
		EXPECT_EQ(sim->parts[apart].tmp, 0);
		EXPECT_EQ(sim->parts[brick].tmp, c.brickTmp);
	}
}

TEST_F(Pipes, StoppedPoweredPipeTakesNothingIn)
{
	sim->gravityMode = 1;
	const int p = sim->PartCreate(SLOT_NORMAL, 200, 200, PT_PPIP);
	sim->parts[p].temp = COLD;
	Step(READY);
	Element_PPIP::SignalConnected(sim.get(), 200, 200, PT_NSCN);
	Step(2);
	ASSERT_TRUE(sim->parts[p].tmp & 0x2000000);
	sim->PartCreate(SLOT_NORMAL, 200, 199, PT_DUST);
	for (int f = 0; f < 60; f++)
	{
		Step(1);
		ASSERT_EQ(Load(p), 0);
	}

	// Switched on again it runs.
	Element_PPIP::SignalConnected(sim.get(), 200, 200, PT_PSCN);
	bool taken = false;
	for (int f = 0; f < 60 && !taken; f++)
	{
		Step(1);
		taken = Load(p) == PT_DUST;
	}
	EXPECT_TRUE(taken);
}
