#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include "simulation/Gravity.h"

namespace
{
	// 0.6673 per unit of mass at unit distance; at 10 cells, /100.
	constexpr float FORCE_AT_10 = -0.6673f / 100.0f;
	constexpr float TOL = 1e-5f;
	constexpr unsigned WAIT_MS = 20000;

	struct World
	{
		unsigned char wallMap[YCELLS][XCELLS] = {};
		Gravity grav{ wallMap };
		World() { grav.Clear(); }
	};

	int Cell(int x, int y) { return y * XCELLS + x; }

	// One frame's hand-over, once the worker has finished with what it was given.
	void ExchangeWhenReady(Gravity& g)
	{
		ASSERT_TRUE(g.WaitForResult(WAIT_MS));
		g.ExchangeResults();
	}

	// Frames N, N + 1, N + 2 with the same masses: afterwards frame N's forces are back.
	void RunUntilForces(Gravity& g, const std::function<void()>& addMass)
	{
		ASSERT_TRUE(g.WaitForResult(WAIT_MS));
		addMass();
		g.ExchangeResults();
		addMass();
		ExchangeWhenReady(g);
	}

	void BoxOfGravityWall(World& w, int x0, int y0, int x1, int y1)
	{
		for (int x = x0; x <= x1; x++)
			w.wallMap[y0][x] = w.wallMap[y1][x] = WL_GRAV;
		for (int y = y0; y <= y1; y++)
			w.wallMap[y][x0] = w.wallMap[y][x1] = WL_GRAV;
	}

	bool AllZero(const float* map)
	{
		for (int i = 0; i < XCELLS * YCELLS; i++)
			if (map[i] != 0.0f)
				return false;
		return true;
	}
}

TEST(GravityTest, UnitMassPullsEveryCellTowardsIt)
{
	auto w = std::make_unique<World>();
	w->grav.BuildMask();
	w->grav.Start();
	RunUntilForces(w->grav, [&] { w->grav.gravmap[Cell(50, 50)] = 1.0f; });

	struct Case { const char* name; int x, y; float fx, fy; };
	const Case cases[] = {
		{ "10 right", 60, 50, FORCE_AT_10, 0.0f },
		{ "10 left", 40, 50, -FORCE_AT_10, 0.0f },
		{ "10 below", 50, 60, 0.0f, FORCE_AT_10 },
		{ "10 above", 50, 40, 0.0f, -FORCE_AT_10 },
		{ "20 right", 70, 50, FORCE_AT_10 / 4.0f, 0.0f },
		{ "on the mass", 50, 50, 0.0f, 0.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_NEAR(w->grav.gravx[Cell(c.x, c.y)], c.fx, TOL);
		EXPECT_NEAR(w->grav.gravy[Cell(c.x, c.y)], c.fy, TOL);
		EXPECT_NEAR(w->grav.gravp[Cell(c.x, c.y)], std::hypot(c.fx, c.fy), TOL);
	}
	w->grav.Stop();
}

TEST(GravityTest, ForcesComeBackTwoExchangesAfterTheMasses)
{
	auto w = std::make_unique<World>();
	w->grav.BuildMask();
	const int probe = Cell(60, 50);
	auto addMass = [&] { w->grav.gravmap[Cell(50, 50)] += 1.0f; };
	for (int run = 0; run < 2; run++)
	{
		SCOPED_TRACE(run == 0 ? "first start" : "after stop and start");
		w->grav.Start();
		EXPECT_TRUE(w->grav.IsEnabled());
		EXPECT_TRUE(AllZero(w->grav.gravx));
		EXPECT_TRUE(AllZero(w->grav.gravmap));

		ASSERT_TRUE(w->grav.WaitForResult(WAIT_MS));
		addMass();                        // frame N
		w->grav.ExchangeResults();        // N + 1: the mass goes to the worker
		EXPECT_TRUE(AllZero(w->grav.gravmap)) << "the main mass map is emptied for the next frame";
		EXPECT_EQ(w->grav.gravx[probe], 0.0f);
		addMass();
		ExchangeWhenReady(w->grav);       // N + 2: frame N's forces
		EXPECT_NEAR(w->grav.gravx[probe], FORCE_AT_10, TOL);

		// The same masses again: the worker skips the FFT and the forces stay as they are.
		float before = w->grav.gravx[probe];
		addMass();
		ExchangeWhenReady(w->grav);
		EXPECT_EQ(w->grav.gravx[probe], before);

		w->grav.Stop();
		EXPECT_FALSE(w->grav.IsEnabled());
		EXPECT_TRUE(AllZero(w->grav.gravx));
		EXPECT_TRUE(AllZero(w->grav.gravy));
		EXPECT_TRUE(AllZero(w->grav.gravp));
		// Switched off, the hand-over does nothing.
		addMass();
		w->grav.ExchangeResults();
		EXPECT_TRUE(AllZero(w->grav.gravx));
		EXPECT_FALSE(w->grav.WaitForResult(10));
		w->grav.gravmap[Cell(50, 50)] = 0.0f;
	}
}

TEST(GravityTest, MaskShieldsOnlyRegionsThatDoNotReachTheBorder)
{
	struct Case
	{
		const char* name;
		std::function<void(World&)> walls;
		int x, y;
		bool open;
	};
	const Case cases[] = {
		{ "no walls", [](World&) {}, 76, 48, true },
		{ "inside a closed box", [](World& w) { BoxOfGravityWall(w, 60, 30, 90, 60); }, 75, 45, false },
		{ "outside a closed box", [](World& w) { BoxOfGravityWall(w, 60, 30, 90, 60); }, 20, 20, true },
		{ "the wall itself", [](World& w) { BoxOfGravityWall(w, 60, 30, 90, 60); }, 60, 45, false },
		{ "box with a gap",
		  [](World& w) {
			  BoxOfGravityWall(w, 60, 30, 90, 60);
			  w.wallMap[30][75] = 0;
		  },
		  75, 45, true },
		{ "missing corner leaves only a diagonal gap",
		  [](World& w) {
			  BoxOfGravityWall(w, 60, 30, 90, 60);
			  w.wallMap[30][60] = 0;
		  },
		  75, 45, false },
		{ "box against the left edge is still closed",
		  [](World& w) { BoxOfGravityWall(w, 0, 30, 20, 60); }, 10, 45, false },
		// The region's first cell is inside the field; only the run from it reaches x = 152.
		{ "corridor that reaches the edge by its run",
		  [](World& w) {
			  for (int y = 0; y < YCELLS; y++)
				  for (int x = 0; x < XCELLS; x++)
					  w.wallMap[y][x] = WL_GRAV;
			  for (int x = 1; x < XCELLS; x++)
				  w.wallMap[50][x] = 0;
		  },
		  76, 50, true },
		{ "pocket beside that corridor",
		  [](World& w) {
			  for (int y = 0; y < YCELLS; y++)
				  for (int x = 0; x < XCELLS; x++)
					  w.wallMap[y][x] = WL_GRAV;
			  for (int x = 1; x < XCELLS; x++)
				  w.wallMap[50][x] = 0;
			  w.wallMap[20][20] = 0;
		  },
		  20, 20, false },
		// A one-cell path winding through the whole grid, open at a single border cell.
		{ "serpentine reaching the border",
		  [](World& w) {
			  for (int y = 0; y < YCELLS; y++)
				  for (int x = 0; x < XCELLS; x++)
					  w.wallMap[y][x] = WL_GRAV;
			  for (int y = 1; y < YCELLS - 1; y += 2)
			  {
				  for (int x = 1; x < XCELLS - 1; x++)
					  w.wallMap[y][x] = 0;
				  if (y + 1 < YCELLS - 1)
					  w.wallMap[y + 1][(y / 2) % 2 ? 1 : XCELLS - 2] = 0;
			  }
			  w.wallMap[1][0] = 0; // the one opening
		  },
		  76, 93, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		auto w = std::make_unique<World>();
		c.walls(*w);
		w->grav.BuildMask();
		EXPECT_EQ(w->grav.gravmask[Cell(c.x, c.y)], c.open ? ~0u : 0u);
	}
}

TEST(GravityTest, ClosedBoxGetsNoForceAndABoxWithAGapDoes)
{
	struct Case { const char* name; bool gap; bool shielded; };
	const Case cases[] = {
		{ "closed", false, true },
		{ "gap", true, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		auto w = std::make_unique<World>();
		BoxOfGravityWall(*w, 60, 30, 90, 60);
		if (c.gap)
			w->wallMap[30][75] = 0;
		w->grav.BuildMask();
		w->grav.Start();
		RunUntilForces(w->grav, [&] { w->grav.gravmap[Cell(20, 45)] = 10.0f; });
		float inside = w->grav.gravx[Cell(75, 45)];
		if (c.shielded)
			EXPECT_EQ(inside, 0.0f);
		else
			EXPECT_LT(inside, -1e-4f);
		EXPECT_LT(w->grav.gravx[Cell(40, 45)], -1e-4f) << "outside the box the field is unchanged";
		w->grav.Stop();
	}
}

TEST(GravityTest, HundredStartStopCyclesOfTwoWorldsNeverDeadlock)
{
	// A hang fails fast instead of waiting for the test runner's timeout.
	std::atomic<bool> done{ false };
	std::thread watchdog([&] {
		for (int i = 0; i < 1200 && !done; i++)
			std::this_thread::sleep_for(std::chrono::milliseconds(100));
		if (!done)
		{
			std::fprintf(stderr, "gravity start/stop cycles deadlocked\n");
			std::abort();
		}
	});

	// Two worlds plan and run their FFTs at the same time, as the game and the thumbnail
	// renderer can.
	auto a = std::make_unique<World>();
	auto b = std::make_unique<World>();
	for (int cycle = 0; cycle < 100; cycle++)
	{
		for (World* w : { a.get(), b.get() })
		{
			w->grav.Start();
			if (cycle % 7 == 0)
				w->grav.Start(); // restart while running
		}
		for (int frame = 0; frame < 4; frame++)
			for (World* w : { a.get(), b.get() })
			{
				w->grav.gravmap[Cell((cycle * 13 + frame) % XCELLS, (cycle * 5) % YCELLS)] = 1.0f;
				if ((cycle + frame) % 3 == 0)
				{
					EXPECT_TRUE(w->grav.WaitForResult(WAIT_MS)) << "the worker stopped handing results over";
				}
				w->grav.ExchangeResults();
			}
		a->grav.Stop();
		if (cycle % 2)
			b->grav.Stop(); // b sometimes stays on into the next Start
	}
	b->grav.Stop();
	done = true;
	watchdog.join();
	EXPECT_FALSE(a->grav.IsEnabled());
	EXPECT_TRUE(AllZero(a->grav.gravx));
	EXPECT_TRUE(AllZero(b->grav.gravmap));
}
