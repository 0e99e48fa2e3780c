// Wall tools: fans aimed by a line, streamlines that cannot fill, and the cell resolution.
#include "ToolWorld.h"
#include "game/WallTool.h"
#include "simulation/Brush.h"

class WallToolTest : public ToolWorld
{
protected:
	WallTool fan{ WL_FAN, "", "", 0, 0, 0, "DEFAULT_WL_5" };
	Brush brush{ 0, 0 };
};

TEST_F(WallToolTest, WallsPaintWholeCells)
{
	EXPECT_EQ(fan.resolution, CELL);
	EXPECT_EQ(Tool(0, "", "", 0, 0, 0, "").resolution, 1);
}

TEST_F(WallToolTest, LineFromAFanAreaAimsEveryConnectedFan)
{
	fan.DrawRect(sim.get(), &brush, { 40, 40 }, { 59, 51 });     // cells 10-14 x 10-12
	fan.DrawRect(sim.get(), &brush, { 100, 40 }, { 103, 43 });   // a separate fan at cell (25, 10)
	const int walls = WallCells(WL_FAN);
	ASSERT_EQ(walls, 5 * 3 + 1);

	fan.strength = 2.0f;
	fan.DrawLine(sim.get(), &brush, { 41, 41 }, { 141, 21 }, false);
	EXPECT_EQ(WallCells(WL_FAN), walls) << "no wall is painted";
	EXPECT_EQ(WallCells(), walls);
	for (int cy = 10; cy <= 12; cy++)
		for (int cx = 10; cx <= 14; cx++)
		{
			EXPECT_FLOAT_EQ(sim->fanVelocityX[cy][cx], 100 * 0.005f * 2.0f);
			EXPECT_FLOAT_EQ(sim->fanVelocityY[cy][cx], -20 * 0.005f * 2.0f);
		}
	EXPECT_EQ(sim->fanVelocityX[10][25], 0.0f) << "a fan not connected keeps still";
}

TEST_F(WallToolTest, FanLineElsewhereOrDraggedPaintsFans)
{
	// Line mode from an empty cell paints fans along the line.
	fan.DrawLine(sim.get(), &brush, { 200, 200 }, { 219, 200 }, false);
	EXPECT_EQ(WallCells(WL_FAN), 5);

	// A freehand stroke from a fan paints too (and new fans start still).
	sim->fanVelocityX[50][50] = 1.0f;
	fan.DrawLine(sim.get(), &brush, { 200, 200 }, { 200, 211 }, true);
	EXPECT_EQ(WallCells(WL_FAN), 5 + 2);
	EXPECT_EQ(sim->fanVelocityX[50][50], 0.0f);

	// Other walls never aim: a line from their own area paints.
	WallTool wall(WL_WALL, "", "", 0, 0, 0, "DEFAULT_WL_8");
	wall.DrawLine(sim.get(), &brush, { 300, 300 }, { 300, 300 }, false);
	wall.DrawLine(sim.get(), &brush, { 300, 300 }, { 311, 300 }, false);
	EXPECT_EQ(WallCells(WL_WALL), 3);
}

TEST_F(WallToolTest, StreamlineFillDoesNothing)
{
	WallTool stream(WL_STREAM, "", "", 0, 0, 0, "DEFAULT_WL_4");
	stream.DrawFill(sim.get(), &brush, { 100, 100 });
	EXPECT_EQ(WallCells(), 0);
	stream.Draw(sim.get(), &brush, { 100, 100 });
	EXPECT_EQ(WallCells(WL_STREAM), 1);
}
