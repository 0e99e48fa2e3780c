// The wind tool pushes the air along a line, per brush pixel.
#include "ToolWorld.h"
#include "game/WindTool.h"
#include "simulation/Brush.h"

// Drives strokes through DrawLine and compares the air velocity left in single cells with the
// product of brush pixels in the cell, drag distance, strength and a factor that depends on the
// dragging flag. The brush straddles a cell corner, so one stroke gives four cells three different
// shares. The other tests cover strokes with no length, other operations, a brush hanging over the
// corner and a null brush.
class WindToolTest : public ToolWorld
{
protected:
	WindTool wind{ 0, "WIND", "Creates air movement.", 64, 64, 64, "DEFAULT_UI_WIND" };
	Brush brush{ 1, 1 }; // pixels 99-101 around (100, 100): 1, 2 and 4 of them in cells 24, 25
};

TEST_F(WindToolTest, PushesAirAlongTheLine)
{
	struct Case { bool dragging; float strength; float k; };
	const Case cases[] = { { true, 1.0f, 0.01f }, { false, 1.0f, 0.002f }, { true, 10.0f, 0.01f } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.dragging) + " " + std::to_string(c.strength));
		// A fresh world per case, because velocities would otherwise add up from one stroke to the
		// next.
		SetUp();
		wind.strength = c.strength;
		wind.DrawLine(sim.get(), &brush, { 100, 100 }, { 110, 95 }, c.dragging);
		// First case: m is 0.01, so cell (25, 25) gets 4 * 10 * 0.01 = 0.4 across and 4 * -5 *
		// 0.01 = -0.2 down.
		const float m = c.strength * c.k;
		struct Cell { int cx, cy, pixels; };
		for (Cell cell : { Cell{ 25, 25, 4 }, Cell{ 24, 25, 2 }, Cell{ 25, 24, 2 }, Cell{ 24, 24, 1 } })
		{
			EXPECT_FLOAT_EQ(sim->vx[cell.cy][cell.cx], cell.pixels * 10 * m);
			EXPECT_FLOAT_EQ(sim->vy[cell.cy][cell.cx], cell.pixels * -5 * m);
		}
		EXPECT_EQ(sim->vx[25][26], 0.0f) << "only the start's brush blows";
	}
}

TEST_F(WindToolTest, ClickWithoutMotionDoesNothing)
{
	wind.Click(sim.get(), &brush, { 100, 100 });
	wind.Draw(sim.get(), &brush, { 100, 100 });
	wind.DrawRect(sim.get(), &brush, { 100, 100 }, { 140, 140 });
	wind.DrawLine(sim.get(), &brush, { 100, 100 }, { 100, 100 }, true);
	EXPECT_EQ(sim->vx[25][25], 0.0f);
	EXPECT_EQ(sim->vy[25][25], 0.0f);
	EXPECT_EQ(sim->pv[25][25], 0.0f);
}

TEST_F(WindToolTest, BrushOverTheEdgeBlowsOnlyInside)
{
	wind.DrawLine(sim.get(), &brush, { -1, -1 }, { 9, -1 }, true);
	EXPECT_FLOAT_EQ(sim->vx[0][0], 0.1f); // only pixel (0, 0) is on the field
	wind.DrawLine(sim.get(), nullptr, { 100, 100 }, { 110, 100 }, true);
	EXPECT_EQ(sim->vx[25][25], 0.0f);
}
