/*
 * The tests drive Air directly, without a Simulation, through a World that owns the cell maps the
 * air reads. A test writes single cells of the maps, runs one step (Update for pressure and
 * velocity, UpdateAmbientHeat for temperature) and compares a few cells with values worked out by
 * hand. Maps are indexed [y][x]. Where walls should block, UpdateBlockingMaps has to run between
 * the wall edit and the step, and heat tests call ResetAmbientHeat first because hv starts at 0.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include "simulation/Air.h"

namespace
{
	// Absolute, not relative: near 100 a float's spacing is below 1e-5, so this leaves room for a
	// handful of roundings.
	constexpr float TOL = 1e-4f;

	// The cell maps a Simulation would lend its Air, zeroed, with the air already made.
	struct World
	{
		unsigned char wallMap[YCELLS][XCELLS] = {};
		unsigned char electricityMap[YCELLS][XCELLS] = {};
		float fanVelocityX[YCELLS][XCELLS] = {};
		float fanVelocityY[YCELLS][XCELLS] = {};
		int gravityMode = 0;
		// Has to stay the last member, since members are built in declaration order and the air is
		// handed the addresses of those above. It keeps these addresses, which is why tests can
		// edit the maps later, and why a World must not be moved or copied.
		Air air{ wallMap, electricityMap, fanVelocityX, fanVelocityY, &gravityMode };
	};

	std::unique_ptr<World> MakeWorld()
	{
		return std::make_unique<World>();
	}

	// Walls the 8 neighbours of (x, y) and refreshes the blocking maps.
	void WallAround(World& w, int x, int y, int wall)
	{
		// The indices are not checked, so (x, y) must lie at least one cell inside the grid. The
		// middle cell keeps whatever wall it had.
		for (int j = -1; j <= 1; j++)
			for (int i = -1; i <= 1; i++)
				if (i || j)
					w.wallMap[y + j][x + i] = (unsigned char)wall;
		w.air.UpdateBlockingMaps();
	}
}

TEST(AirTest, NewAirIsStillWithNormalisedKernel)
{
	auto w = MakeWorld();
	EXPECT_EQ(w->air.airMode, 0);
	EXPECT_FLOAT_EQ(w->air.ambientAirTemp, 295.15f);
	// The nine weights sum to one: 0.619347 + 4 x 0.083820 + 4 x 0.011344 is 1 within rounding, so
	// smoothing spreads pressure without adding any.
	EXPECT_NEAR(w->air.kernel[1][1], 0.619347f, 1e-6f);
	EXPECT_NEAR(w->air.kernel[0][1], 0.083820f, 1e-6f);
	EXPECT_NEAR(w->air.kernel[1][2], 0.083820f, 1e-6f);
	EXPECT_NEAR(w->air.kernel[0][0], 0.011344f, 1e-6f);
	EXPECT_NEAR(w->air.kernel[2][2], 0.011344f, 1e-6f);
	EXPECT_EQ(w->air.hv[50][70], 0.0f);
	w->air.ResetAmbientHeat();
	EXPECT_FLOAT_EQ(w->air.hv[0][0], 295.15f);
	EXPECT_FLOAT_EQ(w->air.hv[YCELLS - 1][XCELLS - 1], 295.15f);
}

TEST(AirTest, ClearZeroesOnlyTheCurrentMaps)
{
	auto w = MakeWorld();
	w->air.pv[50][70] = 100.0f;
	w->air.Update(); // leaves the step's result in the next buffers too
	w->air.Clear();
	EXPECT_EQ(w->air.pv[50][70], 0.0f);
	// This cell had a negative velocity after the step, so the zero comes from Clear and not from
	// a cell that was never touched.
	EXPECT_EQ(w->air.vx[50][69], 0.0f);
	// 100 x 0.9999 x 0.619347 = 61.93, still there after Clear.
	EXPECT_NEAR(w->air.nextPv[50][70], 61.93f, 0.01f);
}

TEST(AirTest, SinglePressureCellSpreadsByTheKernel)
{
	// Divergence decay first (100 x 0.9999), then the 3 x 3 smoothing; velocity does not
	// advect pressure, so the expected values are the kernel weights times 99.99: about 61.9
	// in the cell and 8.4 at each side.
	auto w = MakeWorld();
	w->air.pv[50][70] = 100.0f;
	w->air.Update();
	struct Case { const char* name; int x, y; float expected; };
	const Case cases[] = {
		{ "centre", 70, 50, 0.619347f * 99.99f },
		{ "left", 69, 50, 0.083820f * 99.99f },
		{ "right", 71, 50, 0.083820f * 99.99f },
		{ "above", 70, 49, 0.083820f * 99.99f },
		{ "below", 70, 51, 0.083820f * 99.99f },
		{ "corner", 71, 51, 0.011344f * 99.99f },
		{ "two away", 72, 50, 0.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_NEAR(w->air.pv[c.y][c.x], c.expected, TOL);
	}
	// The gradient pushes air outwards from the peak.
	EXPECT_GT(w->air.vx[50][70], 0.0f);
	// With the peak in column 70, flow to the right in column 70 and to the left in column 69 mean
	// that vx[y][x] belongs to the gap between cells x and x + 1.
	EXPECT_LT(w->air.vx[50][69], 0.0f);
}

TEST(AirTest, AirModesSwitchOffTheirParts)
{
	struct Case { const char* name; int mode; bool pressureKept, velocityKept; };
	const Case cases[] = {
		{ "on", 0, true, true },
		{ "pressure off", 1, false, true },
		{ "velocity off", 2, true, false },
		{ "all off", 3, false, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		auto w = MakeWorld();
		w->air.airMode = c.mode;
		// The peak makes velocity of its own through its gradient, so "velocity off" has to remove
		// that flow as well as the 5.0 set here.
		w->air.pv[50][70] = 100.0f;
		w->air.vx[30][40] = 5.0f;
		w->air.Update();
		bool anyPressure = false, anyVelocity = false;
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
			{
				anyPressure |= w->air.pv[y][x] != 0.0f;
				anyVelocity |= w->air.vx[y][x] != 0.0f || w->air.vy[y][x] != 0.0f;
			}
		EXPECT_EQ(anyPressure, c.pressureKept);
		EXPECT_EQ(anyVelocity, c.velocityKept);
	}
}

TEST(AirTest, ModeFourLeavesEverythingExactlyAsSet)
{
	auto w = MakeWorld();
	w->air.airMode = 4;
	w->air.pv[0][0] = 3.0f;      // border damping would change this
	w->air.pv[50][70] = 100.0f;
	w->air.vx[50][70] = 7.0f;
	w->air.vy[20][20] = -2.0f;
	w->wallMap[50][71] = WL_FAN;
	w->fanVelocityX[50][71] = 1.0f;
	// Serves only as storage for the copies and is never stepped. The comparison below is
	// bytewise, so not even a rounding difference passes.
	auto before = MakeWorld();
	std::memcpy(before->air.pv, w->air.pv, sizeof(w->air.pv));
	std::memcpy(before->air.vx, w->air.vx, sizeof(w->air.vx));
	std::memcpy(before->air.vy, w->air.vy, sizeof(w->air.vy));
	w->air.Update();
	EXPECT_EQ(std::memcmp(before->air.pv, w->air.pv, sizeof(w->air.pv)), 0);
	EXPECT_EQ(std::memcmp(before->air.vx, w->air.vx, sizeof(w->air.vx)), 0);
	EXPECT_EQ(std::memcmp(before->air.vy, w->air.vy, sizeof(w->air.vy)), 0);
}

TEST(AirTest, FanCellAddsItsVelocityEachStep)
{
	// Same moving air twice, once with the fan pushing: the difference is exactly the push.
	auto still = MakeWorld();
	auto fanned = MakeWorld();
	// Pressure and wind near the fan are the same in both worlds, so everything but the push
	// cancels out in the subtraction.
	for (World* w : { still.get(), fanned.get() })
	{
		w->wallMap[50][70] = WL_FAN;
		w->air.pv[50][68] = 20.0f;
		w->air.vx[49][70] = 1.5f;
		w->air.UpdateBlockingMaps();
	}
	fanned->fanVelocityX[50][70] = 1.0f;
	fanned->fanVelocityY[50][70] = -0.5f;
	still->air.Update();
	fanned->air.Update();
	// The difference is the whole 1.0 and not 0.62 of it, so the push is not smoothed by the
	// kernel within the step that adds it.
	EXPECT_NEAR(fanned->air.vx[50][70] - still->air.vx[50][70], 1.0f, TOL);
	EXPECT_NEAR(fanned->air.vy[50][70] - still->air.vy[50][70], -0.5f, TOL);

	// Fan velocity on a cell that is not a FAN wall pushes nothing.
	auto noWall = MakeWorld();
	noWall->fanVelocityX[50][70] = 1.0f;
	noWall->air.Update();
	EXPECT_EQ(noWall->air.vx[50][70], 0.0f);
}

TEST(AirTest, StepClampsToPlusMinus256)
{
	struct Case { const char* name; float pressure, velocity; };
	const Case cases[] = {
		{ "high", 1000.0f, 1000.0f },
		{ "low", -1000.0f, -1000.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		auto w = MakeWorld();
		w->air.pv[50][70] = c.pressure;
		w->air.vx[20][30] = c.velocity;
		w->air.Update();
		float limit = c.pressure > 0 ? 256.0f : -256.0f;
		// The limit applies to the step's result: 1000 x 0.9999 x 0.619347 is about 619 and is cut
		// to 256. Clamping only before the smoothing would leave about 159 here.
		EXPECT_EQ(w->air.pv[50][70], limit);
		EXPECT_EQ(w->air.vx[20][30], limit);
		for (int y = 0; y < YCELLS; y++)
			for (int x = 0; x < XCELLS; x++)
			{
				// ASSERT ends the test at the first bad cell instead of reporting thousands.
				ASSERT_LE(std::fabs(w->air.pv[y][x]), 256.0f);
				ASSERT_LE(std::fabs(w->air.vx[y][x]), 256.0f);
				ASSERT_LE(std::fabs(w->air.vy[y][x]), 256.0f);
			}
	}
}

TEST(AirTest, EnclosedCellKeepsItsPressure)
{
	auto w = MakeWorld();
	WallAround(*w, 70, 50, WL_WALL);
	w->air.pv[50][70] = 100.0f;
	w->air.Update();
	// Only the decay is left, 100 x 0.9999, then 99.99 x 0.9999 = 99.98. Blocked neighbours count
	// as if they had the cell's own pressure; otherwise smoothing would drop it to about 62.
	EXPECT_NEAR(w->air.pv[50][70], 99.99f, TOL);
	w->air.Update();
	EXPECT_NEAR(w->air.pv[50][70], 99.98f, TOL);
}

TEST(AirTest, BlockingMapsFollowWallsAndPower)
{
	struct Case { const char* name; int wall, power; bool air, heat; };
	const Case cases[] = {
		{ "empty", 0, 0, false, false },
		{ "WALL", WL_WALL, 0, true, true },
		{ "conductive wall", WL_WALLELEC, 0, true, true },
		{ "unpowered EWALL", WL_EWALL, 0, true, true },
		{ "powered EWALL", WL_EWALL, 1, false, false },
		{ "gravity wall", WL_GRAV, 0, false, true },
		{ "fan", WL_FAN, 0, false, false },
		{ "air-only wall", WL_ALLOWAIR, 0, false, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		auto w = MakeWorld();
		w->wallMap[10][20] = (unsigned char)c.wall;
		w->electricityMap[10][20] = (unsigned char)c.power;
		w->air.UpdateBlockingMaps();
		EXPECT_EQ(w->air.blockAir[10][20], c.air ? 1 : 0);
		EXPECT_EQ(w->air.blockHeat[10][20], c.heat ? 1 : 0);
		// The neighbour stays open, so a wall blocks its own cell only.
		EXPECT_EQ(w->air.blockAir[10][21], 0);
	}
}

TEST(AirTest, WarmerAirAboveLiftsTheCell)
{
	struct Case { const char* name; float aboveDelta; int gravityMode; int aboveWall; float expectedVy; };
	// Rows grow downwards, so a negative vy points up; 10 K gives 0.002, or 0.0002 per kelvin.
	// WL_GRAV blocks heat but not air, so the walled case shows that the lift depends on
	// blockHeat.
	const Case cases[] = {
		{ "10 K warmer above", 10.0f, 0, 0, -0.002f },
		{ "cooler above", -10.0f, 0, 0, 0.0f },
		{ "warmer above but walled", 10.0f, 0, WL_GRAV, 0.0f },
		{ "radial gravity", 10.0f, 2, 0, 0.0f },
		{ "gravity off", 10.0f, 1, 0, 0.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		auto w = MakeWorld();
		w->gravityMode = c.gravityMode;
		w->air.ResetAmbientHeat();
		w->air.hv[49][70] += c.aboveDelta;
		w->wallMap[49][70] = (unsigned char)c.aboveWall;
		w->air.UpdateBlockingMaps();
		w->air.UpdateAmbientHeat();
		EXPECT_NEAR(w->air.vy[50][70], c.expectedVy, 1e-6f);
	}
}

TEST(AirTest, AmbientHeatSmoothsAndHoldsTheBorder)
{
	auto w = MakeWorld();
	w->air.ResetAmbientHeat();
	w->air.hv[50][70] = 395.15f;
	w->air.hv[0][0] = 1000.0f;
	w->air.hv[50][151] = 1000.0f;
	w->air.airMode = 4; // the heat step runs whatever the air mode
	w->air.UpdateAmbientHeat();
	EXPECT_FLOAT_EQ(w->air.hv[0][0], 295.15f);
	EXPECT_FLOAT_EQ(w->air.hv[50][151], 295.15f);
	// Still air advects from the cell itself: 0.7 x smoothed + 0.3 x the cell's own value.
	EXPECT_NEAR(w->air.hv[50][70], 295.15f + 100.0f * (0.7f * 0.619347f + 0.3f), 1e-3f);
	// The neighbour's own value is plain ambient, so only the smoothed 0.7 part brings heat: 100 x
	// 0.7 x 0.083820 = 5.87 K. The centre above keeps 73.35 K of its 100.
	EXPECT_NEAR(w->air.hv[50][71], 295.15f + 100.0f * 0.7f * 0.083820f, 1e-3f);
}
