// The movement rules look at pixels around a particle, and near the field's edge those can lie
// outside it. Under the sanitizer build these scenes catch any map read there.
#include <string>
#include "WorldTest.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	class FieldEdgeReads : public WorldTest
	{
	};
}

// A fast photon stopped by a wall cell next to the edge searches for the wall's surface along
// its path; the search steps over the wall and lands on the first pixel past the edge, which
// counts as a surface beside the free edge pixel. The photon finds no normal there and goes.
TEST_F(FieldEdgeReads, PhotonSearchingPastTheEdgeForASurface)
{
	struct Case
	{
		const char* name;
		int x, y;       // photon
		float vx, vy;
		int cx, cy;     // the wall cell between the photon and the edge
	};
	const Case cases[] = {
		{ "left edge", 8, 10, -80.0f, 0.0f, 1, 2 },
		{ "top edge", 10, 8, 0.0f, -80.0f, 2, 1 },
		{ "right edge", XRES - 9, 10, 72.0f, 0.0f, XCELLS - 2, 2 },
		{ "bottom edge", 10, YRES - 9, 0.0f, 72.0f, 2, YCELLS - 2 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SeedRand(1);
		sim->ClearSim();
		sim->wallMap[c.cy][c.cx] = WL_WALL;
		int p = sim->PartCreate(-1, c.x, c.y, PT_PHOT);
		ASSERT_GE(p, 0);
		sim->parts[p].vx = c.vx;
		sim->parts[p].vy = c.vy;
		Step();
		EXPECT_EQ(Count(PT_PHOT), 0);
	}
}
