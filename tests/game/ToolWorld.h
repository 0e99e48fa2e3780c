// A fresh seeded world and the counts the tool tests compare.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include "simulation/Random.h"
#include "simulation/Simulation.h"

class ToolWorld : public ::testing::Test
{
protected:
	void SetUp() override
	{
		SeedRand(1);
		sim.reset(new Simulation());
	}

	void TearDown() override
	{
		EXPECT_EQ(sim->CheckMaps(), "");
	}

	// Live particles of element t, figures included (they enter the maps only later).
	int Particles(int t) const
	{
		int n = 0;
		for (int i = 0; i < NPART; i++)
			n += sim->parts[i].type == t;
		return n;
	}

	int LiveParticles() const
	{
		int n = 0;
		for (int i = 0; i < NPART; i++)
			n += sim->parts[i].type != 0;
		return n;
	}

	// Cells holding a wall (wall < 0: any wall).
	int WallCells(int wall = -1) const
	{
		int n = 0;
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
				n += wall < 0 ? sim->wallMap[y][x] != 0 : sim->wallMap[y][x] == wall;
		return n;
	}

	// Cells whose pressure is not 0.
	int PressureCells() const
	{
		int n = 0;
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
				n += sim->pv[y][x] != 0.0f;
		return n;
	}

	std::unique_ptr<Simulation> sim;
};
