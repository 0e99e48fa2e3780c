// A fresh world from a seeded generator, with the few helpers the stepping tests share.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include "simulation/Random.h"
#include "simulation/Simulation.h"

class WorldTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SeedRand(1);
		sim.reset(new Simulation());
	}

	// Every test ends with the maps matching the particles as they do after a pass.
	void TearDown() override
	{
		if (sim)
		{
			EXPECT_EQ(sim->CheckMaps(true), "");
		}
	}

	void Step(int frames = 1)
	{
		for (int f = 0; f < frames; f++)
			sim->Update();
		EXPECT_EQ(sim->CheckMaps(true), "") << "after a step";
	}

	// Index of a live particle of the element within the box (inclusive), or -1.
	int Find(int type, int x0, int y0, int x1, int y1)
	{
		for (int i = 0; i <= sim->lastActiveIndex; i++)
		{
			const Particle& p = sim->parts[i];
			if (p.type == type && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)
				return i;
		}
		return -1;
	}

	// Live particles of the element.
	int Count(int type)
	{
		int n = 0;
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			n += sim->parts[i].type == type ? 1 : 0;
		return n;
	}

	std::unique_ptr<Simulation> sim;
};
