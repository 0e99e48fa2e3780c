// Painting particles, walls, decoration and tools; flood fills; samples and name lookup.
#include <gtest/gtest.h>
#include <climits>
#include <memory>
#include <string>
#include <vector>
#include "simulation/Brush.h"
#include "simulation/CellSample.h"
#include "simulation/Gravity.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	// The world and its pictures come from WorldTest; these helpers are the editing tests' own.
	class Editing : public WorldTest
	{
	protected:
		// Wall numbers of a block of cells as hex digits, '.' for none.
		std::vector<std::string> Walls(int cx0, int cy0, int w, int h) const
		{
			std::vector<std::string> rows;
			for (int cy = cy0; cy < cy0 + h; cy++)
			{
				// The low four bits pick the digit, so walls 16 apart look the same and wall 16
				// itself would print as '0', not '.'. The block must lie inside the grid, as
				// nothing clips it.
				std::string row;
				for (int cx = cx0; cx < cx0 + w; cx++)
					row += sim->wallMap[cy][cx] ? "0123456789abcdef"[sim->wallMap[cy][cx] & 15] : '.';
				rows.push_back(row);
			}
			return rows;
		}

		// Counts used slots of parts, not pixels of pmap, so photons and particles that share a
		// pixel are counted one by one.
		int CountParticles() const
		{
			int n = 0;
			for (int i = 0; i < NPART; i++)
				n += sim->parts[i].type ? 1 : 0;
			return n;
		}

		// CountWalls(0) gives the number of empty cells, which is how a test shows that the grid
		// was left untouched.
		int CountWalls(int wall) const
		{
			int n = 0;
			for (int cy = 0; cy < YCELLS; cy++)
				for (int cx = 0; cx < XCELLS; cx++)
					n += sim->wallMap[cy][cx] == wall ? 1 : 0;
			return n;
		}

		// Outline of element t around the pixel rectangle (x1, y1)-(x2, y2).
		void Ring(int x1, int y1, int x2, int y2, int t)
		{
			// The sides overlap at the corners, where the second creation finds the pixel occupied
			// and adds nothing, so each corner holds one particle. Flags are passed as 0 so that a
			// stored replace mode has no say.
			sim->CreateBox(x1, y1, x2, y1, t, 0);
			sim->CreateBox(x1, y2, x2, y2, t, 0);
			sim->CreateBox(x1, y1, x1, y2, t, 0);
			sim->CreateBox(x2, y1, x2, y2, t, 0);
		}

		// A pmap entry packs the type together with the index into parts, and TYP takes out the
		// type. Photons are kept in the separate photons map and do not show here. (x, y) must be
		// inside the field.
		int TypeAt(int x, int y) const { return TYP(sim->pmap[y][x]); }
	};

	// Paints only the middle row and column of its box.
	class CrossBrush : public Brush
	{
	public:
		using Brush::Brush;
	protected:
		// The mask is row by row, width * height bytes, and a nonzero byte means the pixel is
		// painted. Every byte is written, so nothing depends on what the buffer held before.
		void GenerateBitmap(unsigned char* mask) override
		{
			for (int r = 0; r < height; r++)
				for (int c = 0; c < width; c++)
					mask[r * width + c] = (r == radiusY || c == radiusX) ? 255 : 0;
		}
	};

	// Paints only its centre, whatever its radii.
	class CentreBrush : public Brush
	{
	public:
		using Brush::Brush;
	protected:
		// Gives a brush that is 3 x 3 by its radii yet leaves a single pixel per stamp, so a line
		// shows exactly where the brush was put down.
		void GenerateBitmap(unsigned char* mask) override
		{
			for (int k = 0; k < width * height; k++)
				mask[k] = 0;
			mask[radiusY * width + radiusX] = 255;
		}
	};
}

//-----------------------------------------------------------------------------
// Particles: brush, line, box, rectangle
//-----------------------------------------------------------------------------

TEST_F(Editing, PlainBrushPaintsExactlyItsBlock)
{
	// Radii 2 and 1 give 2 x 2 + 1 = 5 columns and 2 x 1 + 1 = 3 rows, hence the 15 particles
	// below. The picture is wider than the block so that overspill would show.
	Brush brush(2, 1);
	EXPECT_EQ(sim->CreateParts(20, 20, PT_DUST, &brush), 0);
	const std::vector<std::string> expected = {
		".........",
		"..#####..",
		"..#####..",
		"..#####..",
		".........",
	};
	EXPECT_EQ(Picture(16, 18, 9, 5), expected);
	EXPECT_EQ(sim->elementCount[PT_DUST], 15);
}

TEST_F(Editing, BrushPaintsOnlyItsMask)
{
	CrossBrush brush(1, 1);
	sim->CreateParts(20, 20, PT_DUST, &brush);
	const std::vector<std::string> expected = { ".#.", "###", ".#." };
	EXPECT_EQ(Picture(19, 19, 3, 3), expected);
}

TEST_F(Editing, BrushIsClippedToTheField)
{
	struct Case { const char* name; int rx, ry, x, y, count; };
	// In the corner case the brush spans -2..4 both ways, of which 0..4 is in the field: 5 x 5 =
	// 25. INT_MAX plus a radius would overflow int. Two radii of -1 give sides of -1 by the 2r + 1
	// rule, whose product is a harmless-looking 1, so the sign has to be judged per side.
	const Case cases[] = {
		{ "corner", 3, 3, 1, 1, 25 },
		{ "bottom right pixel", 0, 0, XRES - 1, YRES - 1, 1 },
		{ "wholly outside", 3, 3, -10, -10, 0 },
		{ "far outside", 2, 2, INT_MAX, INT_MIN, 0 },
		{ "negative radii", -1, -1, 20, 20, 0 },
		{ "negative width", -2, 0, 20, 20, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		Brush brush(c.rx, c.ry);
		sim->CreateParts(c.x, c.y, PT_DUST, &brush);
		EXPECT_EQ(CountParticles(), c.count);
	}
	// The last case left the field empty, so the count after this call shows that a null brush
	// paints nothing.
	EXPECT_EQ(sim->CreateParts(20, 20, PT_DUST, nullptr), 0);
	EXPECT_EQ(CountParticles(), 0);
}

TEST_F(Editing, LinesWalkTheMajorAxis)
{
	struct Case { const char* name; int x1, y1, x2, y2; bool centreOnly; int x0, y0, w, h; std::vector<std::string> expected; };
	// From (10, 10) to (15, 12) y rises 0.4 per column and is rounded: rows 10, 10, 11, 11, 12,
	// 12. A one-pixel brush also paints (11, 11) and (13, 12), the old column on the new row, so
	// that the pixels meet side to side. Walking from the other end would put these extras
	// elsewhere, so both directions have to be walked the same way.
	const Case cases[] = {
		{ "one-pixel line is 4-connected", 10, 10, 15, 12, false, 10, 10, 6, 3, { "##....", ".###..", "...###" } },
		{ "reversed ends give the same line", 15, 12, 10, 10, false, 10, 10, 6, 3, { "##....", ".###..", "...###" } },
		{ "steep line", 10, 10, 12, 15, false, 10, 10, 3, 6, { "#..", "##.", ".#.", ".##", "..#", "..#" } },
		{ "larger brush gets no extra points", 10, 10, 15, 12, true, 10, 10, 6, 3, { "##....", "..##..", "....##" } },
		{ "single point", 20, 20, 20, 20, false, 19, 19, 3, 3, { "...", ".#.", "..." } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		std::unique_ptr<Brush> brush;
		// The extra points depend on the brush's radii, not on how many pixels its mask paints:
		// this one paints one pixel and still gets none.
		if (c.centreOnly)
			brush.reset(new CentreBrush(1, 1));
		else
			brush.reset(new Brush(0, 0));
		sim->CreateLine(c.x1, c.y1, c.x2, c.y2, PT_DUST, brush.get());
		EXPECT_EQ(Picture(c.x0, c.y0, c.w, c.h), c.expected);
	}
}

TEST_F(Editing, LineWithFarEndsPaintsOnlyTheField)
{
	Brush brush(0, 0);
	// The ends are 2^32 - 1 apart, which does not fit an int, and walking every point would take
	// billions of steps. The line has to be cut to the field first and still cover all of the row.
	sim->CreateLine(INT_MIN, 50, INT_MAX, 50, PT_DUST, &brush);
	EXPECT_EQ(CountParticles(), XRES);
	for (int x = 0; x < XRES; x++)
		ASSERT_EQ(TypeAt(x, 50), PT_DUST) << x;

	sim->ClearSim();
	sim->CreateLine(30, INT_MAX, 30, INT_MIN, PT_DUST, &brush);
	EXPECT_EQ(CountParticles(), YRES);
}

TEST_F(Editing, LineStartingOutsideMatchesTheFullWalk)
{
	// The slope 3/8 is exact in binary, so skipping the far part must land on the same pixels
	// as walking every point.
	std::unique_ptr<Simulation> reference(new Simulation());
	// 300 / 800 is the slope 3/8, so the line comes in at x = 0 on row 200 x 3/8 = 75.
	reference->CreatePartLine(-200, 0, 600, 300, PT_DUST);
	Brush brush(0, 0);
	sim->CreateLine(-200, 0, 600, 300, PT_DUST, &brush);
	int painted = 0;
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			ASSERT_EQ(sim->pmap[y][x] != 0, reference->pmap[y][x] != 0) << x << "," << y;
			painted += sim->pmap[y][x] ? 1 : 0;
		}
	// Two empty fields would also agree pixel by pixel; this makes sure there was a line to
	// compare.
	EXPECT_GT(painted, 400);
}

TEST_F(Editing, BoxFillsBetweenCornersInEitherOrder)
{
	// The corners come in as bottom right, then top left, and still give columns 2..5 and rows
	// 3..7. The picture starts one pixel outside.
	sim->CreateBox(5, 7, 2, 3, PT_DUST);
	const std::vector<std::string> expected = {
		"......", ".####.", ".####.", ".####.", ".####.", ".####.", "......",
	};
	EXPECT_EQ(Picture(1, 2, 6, 7), expected);

	sim->ClearSim();
	sim->CreateBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, PT_DUST);
	EXPECT_EQ(CountParticles(), NPART);
	// The fill took every slot of parts, so the free list is at its end mark, -1.
	EXPECT_EQ(sim->freeListHead, -1);
}

TEST_F(Editing, CreatePartsRectReportsFailedCreations)
{
	// The result is 1 unless some creation failed, whatever was painted. At the left edge x runs
	// over -1, 0 and 1: two particles are made, the one at -1 fails, and the result is 0. With ry
	// = -1 there are no rows, so nothing fails and the result is 1. Deleting outside the field is
	// not a failure either.
	struct Case { const char* name; int x, y, rx, ry, t; int result, count; };
	const Case cases[] = {
		{ "inside", 20, 20, 1, 1, PT_DUST, 1, 9 },
		{ "across the left edge", 0, 20, 1, 0, PT_DUST, 0, 2 },
		{ "huge radii", 300, 200, INT_MAX, INT_MAX, PT_DUST, 0, NPART },
		{ "negative ry", 20, 20, 1, -1, PT_DUST, 1, 0 },
		{ "deleting outside", -50, -50, 2, 2, 0, 1, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		EXPECT_EQ(sim->CreatePartsRect(c.x, c.y, c.rx, c.ry, c.t, 0), c.result);
		EXPECT_EQ(CountParticles(), c.count);
	}

	// Over an occupied pixel the user's creation adds nothing and counts as failed.
	sim->ClearSim();
	sim->PartCreate(SLOT_USER_TOOL, 20, 20, PT_DUST);
	EXPECT_EQ(sim->CreatePartsRect(20, 20, 0, 0, PT_DUST, 0), 0);
	// Deleting with huge radii clears everything.
	EXPECT_EQ(sim->CreatePartsRect(0, 0, INT_MAX, INT_MAX, 0, 0), 1);
	EXPECT_EQ(CountParticles(), 0);
}

TEST_F(Editing, ReplaceModeAndSpecificDelete)
{
	// Pixels (10, 10) DUST, (11, 10) WATR, (12, 10) empty; then a box over the three.
	struct Case { const char* name; int flags, selected, t; int dust, water, empty; };
	// The last three numbers are the types expected at the three pixels. Flag 1 changes occupied
	// pixels only, so the empty one stays empty. Flag 2 erases and ignores t, which is why SAND
	// never shows up in its rows. A selected element of 0 matches any particle.
	const Case cases[] = {
		{ "plain creation fills only the empty pixel", 0, 0, PT_SAND, PT_DUST, PT_WATR, PT_SAND },
		{ "erase removes everything", 0, 0, 0, 0, 0, 0 },
		{ "replace any", 1, 0, PT_SAND, PT_SAND, PT_SAND, 0 },
		{ "replace only the chosen element", 1, PT_DUST, PT_SAND, PT_SAND, PT_WATR, 0 },
		{ "replace with nothing erases the chosen", 1, PT_WATR, 0, PT_DUST, 0, 0 },
		{ "specific delete of the chosen", 2, PT_DUST, PT_SAND, 0, PT_WATR, 0 },
		{ "specific delete without a choice", 2, 0, PT_SAND, 0, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		sim->PartCreate(SLOT_USER_TOOL, 10, 10, PT_DUST);
		sim->PartCreate(SLOT_USER_TOOL, 11, 10, PT_WATR);
		sim->replaceModeSelected = c.selected;
		sim->replaceModeFlags = c.flags;
		sim->CreateBox(10, 10, 12, 10, c.t); // flags -1: the stored ones
		EXPECT_EQ(TypeAt(10, 10), c.dust);
		EXPECT_EQ(TypeAt(11, 10), c.water);
		EXPECT_EQ(TypeAt(12, 10), c.empty);
	}
}

TEST_F(Editing, CreatePartFlagsResult)
{
	// Here 0 is the good result and 1 a failed creation, the reverse of CreatePartsRect. The calls
	// build on each other: this one occupies the pixel that the next one fails on.
	EXPECT_EQ(sim->CreatePartFlags(20, 20, PT_DUST, 0), 0);
	EXPECT_EQ(sim->CreatePartFlags(20, 20, PT_DUST, 0), 1);   // occupied: creation failed
	EXPECT_EQ(sim->CreatePartFlags(-1, 20, PT_DUST, 0), 1);   // outside: creation failed
	EXPECT_EQ(sim->CreatePartFlags(-1, 20, PT_DUST, 1), 0);   // replace mode outside: nothing
	EXPECT_EQ(sim->CreatePartFlags(-1, 20, PT_DUST, 2), 0);
	EXPECT_EQ(sim->CreatePartFlags(20, 20, 0, 0), 0);
	EXPECT_EQ(TypeAt(20, 20), 0);
}

//-----------------------------------------------------------------------------
// Particle flood fill
//-----------------------------------------------------------------------------

TEST_F(Editing, CreatingFloodStopsFourPixelsFromTheBorder)
{
	EXPECT_EQ(sim->FloodParts(100, 100, PT_DUST), 1);
	// Four pixels stay free on each side, so columns 4..XRES - 5 are filled, which makes XRES - 8;
	// rows work the same way.
	EXPECT_EQ(sim->elementCount[PT_DUST], (XRES - 8) * (YRES - 8));
	EXPECT_EQ(TypeAt(4, 4), PT_DUST);
	EXPECT_EQ(TypeAt(XRES - 5, YRES - 5), PT_DUST);
	EXPECT_EQ(TypeAt(3, 100), 0);
	EXPECT_EQ(TypeAt(XRES - 4, 100), 0);
	EXPECT_EQ(TypeAt(100, 3), 0);
	EXPECT_EQ(TypeAt(100, YRES - 4), 0);
}

TEST_F(Editing, CreatingFloodStaysInsideItsRegion)
{
	// The outline takes columns 30 and 40 and rows 30 and 36, leaving 31..39 x 31..35 inside: 9 x
	// 5 pixels.
	Ring(30, 30, 40, 36, PT_DMND);
	EXPECT_EQ(sim->FloodParts(35, 33, PT_DUST), 1);
	EXPECT_EQ(sim->elementCount[PT_DUST], 9 * 5);
	EXPECT_EQ(TypeAt(31, 31), PT_DUST);
	EXPECT_EQ(TypeAt(39, 35), PT_DUST);
	EXPECT_EQ(TypeAt(29, 33), 0);
	EXPECT_EQ(TypeAt(35, 37), 0);
}

TEST_F(Editing, DeletingFloodReachesTheEdge)
{
	sim->CreateBox(0, 0, 20, 20, PT_DUST, 0);
	sim->PartCreate(SLOT_USER_TOOL, 21, 5, PT_WATR);  // touching, other element
	sim->PartCreate(SLOT_USER_TOOL, 30, 30, PT_DUST); // same element, not connected
	// With t = 0 the element under the start pixel becomes the region. The four-pixel band that
	// limits a creating fill does not apply, so (0, 0) is cleared too.
	EXPECT_EQ(sim->FloodParts(5, 5, 0), 1);
	EXPECT_EQ(sim->elementCount[PT_DUST], 1);
	EXPECT_EQ(TypeAt(0, 0), 0);
	EXPECT_EQ(TypeAt(20, 20), 0);
	EXPECT_EQ(TypeAt(21, 5), PT_WATR);
	EXPECT_EQ(TypeAt(30, 30), PT_DUST);
}

TEST_F(Editing, DeletingFloodRemovesParticlesUnderPhotons)
{
	sim->CreateBox(50, 50, 52, 51, PT_DUST, 0);
	// The forced slot puts the photon on a pixel that already holds dust, so that pixel has an
	// entry in both photons and pmap. A fill that removed just one particle per pixel would leave
	// the dust behind.
	sim->PartCreate(SLOT_FORCED, 51, 50, PT_PHOT);
	ASSERT_NE(sim->photons[50][51], 0);
	sim->FloodParts(50, 50, 0);
	EXPECT_EQ(sim->elementCount[PT_DUST], 0);
	EXPECT_EQ(sim->photons[50][51], 0);
}

TEST_F(Editing, DeletingFloodOnEmptyPixel)
{
	// Connected WALL cells 10..14 x 10..14, FAN cells beside them, a lone WALL cell apart.
	sim->CreateWallBox(40, 40, 59, 59, WL_WALL);
	sim->CreateWallBox(60, 40, 63, 59, WL_FAN);
	sim->CreateWalls(80, 80, 0, 0, WL_WALL, nullptr);
	// There is no particle at the start, so the deletion goes to the walls instead and takes the
	// WALL cells connected to cell (11, 11).
	EXPECT_EQ(sim->FloodParts(45, 45, 0), 1);
	// The picture starts at cell (9, 9), so the column of 5s is the FAN cells in column 15, rows
	// 10..14. They touch the erased block but are another wall.
	EXPECT_EQ(Walls(9, 9, 8, 7), (std::vector<std::string>{
		"........",
		"......5.",
		"......5.",
		"......5.",
		"......5.",
		"......5.",
		"........",
	}));
	EXPECT_EQ(sim->wallMap[20][20], WL_WALL);

	EXPECT_EQ(sim->FloodParts(200, 200, 0), -1); // no particle, no wall
}

TEST_F(Editing, FloodRefusals)
{
	// Pixel 100 is in cell 25, which covers pixels 100..103, so the start at (101, 101) is behind
	// the same wall.
	sim->CreateWalls(100, 100, 0, 0, WL_WALL, nullptr);
	sim->PartCreate(SLOT_USER_TOOL, 200, 200, PT_DUST);
	struct Case { const char* name; int x, y, t, region; };
	// A region of -1 means "take it from the start pixel". Filling DUST with DUST has to be
	// refused, because a filled pixel would go on matching the region.
	const Case cases[] = {
		{ "creating in the border band", 2, 100, PT_DUST, -1 },
		{ "outside the field", -1, 5, 0, -1 },
		{ "far outside", INT_MAX, INT_MIN, PT_DUST, -1 },
		{ "blocked by a wall", 100, 100, PT_DUST, -1 },
		{ "given region blocked by a wall", 101, 101, PT_DUST, 0 },
		{ "start does not match the region", 200, 200, PT_WATR, 0 },
		{ "region is the element itself", 200, 200, PT_DUST, PT_DUST },
		{ "region out of range", 50, 50, PT_DUST, 999 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The result is 1 for a refusal as well as for a completed fill, so the particle count is
		// what proves that nothing happened.
		EXPECT_EQ(sim->FloodParts(c.x, c.y, c.t, c.region), 1);
		EXPECT_EQ(CountParticles(), 1);
	}
}

TEST_F(Editing, FloodsThatCannotChangeTheirRegionEnd)
{
	struct Case { const char* name; int t, flags, selected; int fillWith; int expectedDust, expectedFigures; };
	// In each case the visited pixel still matches the region afterwards: nothing is created, the
	// figure does not show in pmap, or the dust is not the element chosen for deletion. A fill
	// that relied on pixels changing would pass between the two pocket pixels forever. One figure,
	// not two or more, may come out.
	const Case cases[] = {
		{ "replace mode over empty space", PT_DUST, 1, 0, 0, 0, 0 },
		{ "specific delete over empty space", PT_DUST, 2, 0, 0, 0, 0 },
		{ "figure that is not entered in the map", PT_STKM, 0, 0, 0, 0, 1 },
		{ "replace mode deleting another element", 0, 1, PT_WATR, PT_DUST, 2, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		// A 1 x 2 pocket inside diamond: the smallest region a fill can go round in.
		Ring(50, 50, 52, 53, PT_DMND);
		if (c.fillWith)
			sim->CreateBox(51, 51, 51, 52, c.fillWith, 0);
		sim->replaceModeSelected = c.selected;
		sim->FloodParts(51, 51, c.t, -1, c.flags);
		EXPECT_EQ(sim->elementCount[PT_DUST], c.expectedDust);
		EXPECT_EQ(sim->elementCount[PT_STKM], c.expectedFigures);
		// The 3 x 4 outline less its 1 x 2 pocket is 10, so the ring itself was not touched.
		EXPECT_EQ(sim->elementCount[PT_DMND], 10);
	}
}

//-----------------------------------------------------------------------------
// Walls
//-----------------------------------------------------------------------------

TEST_F(Editing, WallRectangleAroundTheCell)
{
	struct Case { const char* name; int x, y, rx, ry; int brushRx, brushRy; int cx0, cy0, cx1, cy1; };
	// Pixels and radii are divided by the cell size of 4. For x = 20 and rx = 4 that is cell 5
	// with one cell to each side, 4..6; for ry = 8 it is two cells, 3..7. Pixel 23 is still in
	// cell 5.
	const Case cases[] = {
		{ "radius in cells", 20, 20, 4, 8, -1, -1, 4, 3, 6, 7 },
		{ "brush radii replace the arguments", 20, 20, 4, 8, 8, 4, 3, 4, 7, 6 },
		{ "single cell", 23, 23, 0, 0, -1, -1, 5, 5, 5, 5 },
		{ "clipped at the corner", 0, 0, 8, 8, -1, -1, 0, 0, 2, 2 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		std::unique_ptr<Brush> brush;
		// A brushRx of -1 stands for a call without a brush, where the rx and ry arguments count.
		if (c.brushRx >= 0)
			brush.reset(new Brush(c.brushRx, c.brushRy));
		EXPECT_EQ(sim->CreateWalls(c.x, c.y, c.rx, c.ry, WL_WALL, brush.get()), 1);
		EXPECT_EQ(CountWalls(WL_WALL), (c.cx1 - c.cx0 + 1) * (c.cy1 - c.cy0 + 1));
		EXPECT_EQ(sim->wallMap[c.cy0][c.cx0], WL_WALL);
		EXPECT_EQ(sim->wallMap[c.cy1][c.cx1], WL_WALL);
	}
}

TEST_F(Editing, WallEditsNeverLeaveTheGrid)
{
	// Cell plus radius must not overflow int; the rectangle is cut to the grid and covers all of
	// it.
	EXPECT_EQ(sim->CreateWalls(0, 0, INT_MAX, INT_MAX, WL_WALL, nullptr), 1);
	EXPECT_EQ(CountWalls(WL_WALL), XCELLS * YCELLS);

	sim->ClearSim();
	sim->CreateWallBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, WL_ALLOWAIR);
	EXPECT_EQ(CountWalls(WL_ALLOWAIR), XCELLS * YCELLS);

	// Pixels left of the field belong to no cell.
	sim->ClearSim();
	// Integer division rounds towards zero, so -3 / 4 is 0. Without a check on the pixel itself
	// this call would wall column 0.
	sim->CreateWalls(-3, 10, 0, 0, WL_WALL, nullptr);
	sim->CreateWalls(INT_MIN, INT_MIN, 0, 0, WL_WALL, nullptr);
	EXPECT_EQ(CountWalls(WL_WALL), 0);

	// A line with far ends walls one whole row of cells.
	sim->CreateWallLine(INT_MIN, 41, INT_MAX, 41, 0, 0, WL_WALL, nullptr);
	EXPECT_EQ(CountWalls(WL_WALL), XCELLS);
	EXPECT_EQ(sim->wallMap[10][0], WL_WALL);
	EXPECT_EQ(sim->wallMap[10][XCELLS - 1], WL_WALL);
}

TEST_F(Editing, WallNumbersOutsideTheCatalogueAreRefused)
{
	// UI_WALLCOUNT is the first number past the catalogue. Stored in an unsigned char, 256 and
	// INT_MIN would become 0 and -1 would become 255, so the check has to come before any
	// narrowing.
	const int walls[] = { UI_WALLCOUNT, 255, 256, -1, INT_MIN };
	for (int wall : walls)
	{
		SCOPED_TRACE(wall);
		// CreateWalls answers 1 even when it refuses the wall, while FloodWalls answers 0, so the
		// grid is counted as well.
		EXPECT_EQ(sim->CreateWalls(40, 40, 4, 4, wall, nullptr), 1);
		sim->CreateWallBox(0, 0, 50, 50, wall);
		sim->CreateWallLine(0, 0, 50, 50, 0, 0, wall, nullptr);
		EXPECT_EQ(sim->FloodWalls(40, 40, wall), 0);
		EXPECT_EQ(CountWalls(0), XCELLS * YCELLS);
	}
}

TEST_F(Editing, FanWallsStartStillAndGravityWallsMarkTheMask)
{
	// Leftover velocity in a cell without a fan. Pixel 20 is in cell 5, so the fan placed next
	// lands on it and must not start with these values.
	sim->fanVelocityX[5][5] = 1.5f;
	sim->fanVelocityY[5][5] = -2.0f;
	sim->CreateWalls(20, 20, 0, 0, WL_FAN, nullptr);
	EXPECT_EQ(sim->wallMap[5][5], WL_FAN);
	EXPECT_EQ(sim->fanVelocityX[5][5], 0.0f);
	EXPECT_EQ(sim->fanVelocityY[5][5], 0.0f);

	// Cleared by hand before each step so that the flag shows the effect of one edit. An ordinary
	// wall leaves it alone, while placing a gravity wall and removing one both set it.
	sim->gravWallChanged = 0;
	sim->CreateWalls(40, 40, 0, 0, WL_WALL, nullptr);
	EXPECT_EQ(sim->gravWallChanged, 0);
	sim->CreateWalls(40, 40, 0, 0, WL_GRAV, nullptr);
	EXPECT_EQ(sim->gravWallChanged, 1);
	sim->gravWallChanged = 0;
	sim->CreateWalls(40, 40, 0, 0, WL_ERASE, nullptr);
	EXPECT_EQ(sim->gravWallChanged, 1);
	EXPECT_EQ(sim->wallMap[10][10], 0);
}

TEST_F(Editing, StreamlinesKeepTheirDistance)
{
	// A large brush places only the centre cell.
	EXPECT_EQ(sim->CreateWalls(42, 42, 8, 8, WL_STREAM, nullptr), 1);
	EXPECT_EQ(CountWalls(WL_STREAM), 1);
	EXPECT_EQ(sim->wallMap[10][10], WL_STREAM);
	sim->CreateWalls(46, 42, 0, 0, WL_STREAM, nullptr); // next cell: refused
	EXPECT_EQ(CountWalls(WL_STREAM), 1);
	sim->CreateWalls(50, 42, 0, 0, WL_STREAM, nullptr); // two cells away
	EXPECT_EQ(CountWalls(WL_STREAM), 2);

	sim->ClearSim();
	// Cells are taken in order and one is skipped if a neighbour, diagonals included, is already a
	// streamline. Columns 20, 22 and 24 are placed in row 20, none in row 21 because each cell
	// there touches one above, and the same three again in row 22.
	sim->CreateWallBox(80, 80, 99, 91, WL_STREAM); // cells 20..24 x 20..22
	EXPECT_EQ(Walls(19, 19, 7, 5), (std::vector<std::string>{
		".......",
		".4.4.4.",
		".......",
		".4.4.4.",
		".......",
	}));
}

TEST_F(Editing, WallLinesOfOnePixelAre4Connected)
{
	sim->CreateWallLine(0, 40, 40, 40, 0, 0, WL_WALL, nullptr);
	// Pixels 0..40 reach cells 0..10, which is 11 cells.
	EXPECT_EQ(CountWalls(WL_WALL), 11);
	EXPECT_EQ(sim->wallMap[10][0], WL_WALL);
	EXPECT_EQ(sim->wallMap[10][10], WL_WALL);

	sim->ClearSim();
	sim->CreateWallLine(40, 40, 60, 60, 0, 0, WL_WALL, nullptr);
	// Every step of the diagonal goes through a side-neighbouring cell.
	for (int c = 10; c < 15; c++)
	{
		SCOPED_TRACE(c);
		EXPECT_EQ(sim->wallMap[c][c], WL_WALL);
		// Either side neighbour will do; the test does not fix which way the line steps round the
		// corner. The loop stops at 14 because it looks one cell ahead.
		EXPECT_TRUE(sim->wallMap[c][c + 1] == WL_WALL || sim->wallMap[c + 1][c] == WL_WALL);
	}
}

TEST_F(Editing, WallFloodFillsTheEnclosedRegion)
{
	// A ring of WALL cells 20..26 x 20..24 around 15 empty cells.
	sim->CreateWallBox(80, 80, 107, 83, WL_WALL);
	sim->CreateWallBox(80, 96, 107, 99, WL_WALL);
	sim->CreateWallBox(80, 80, 83, 99, WL_WALL);
	sim->CreateWallBox(104, 80, 107, 99, WL_WALL);
	// Lies inside the ring, so the fill has to reset it when it turns the cell into a fan.
	sim->fanVelocityX[22][22] = 3.0f;
	EXPECT_EQ(sim->FloodWalls(90, 90, WL_FAN), 1);
	EXPECT_EQ(CountWalls(WL_FAN), 15);
	EXPECT_EQ(sim->fanVelocityX[22][22], 0.0f);
	EXPECT_EQ(sim->wallMap[19][19], 0);
	EXPECT_EQ(sim->wallMap[21][21], WL_FAN);

	// Same wall as the region: nothing to do, nothing touched.
	sim->fanVelocityX[22][22] = 3.0f;
	// The fourth argument names the region. The velocity put back just before survives, which
	// shows that the cells were not written again.
	EXPECT_EQ(sim->FloodWalls(90, 90, WL_FAN, WL_FAN), 1);
	EXPECT_EQ(sim->fanVelocityX[22][22], 3.0f);

	// Erasing takes the start cell's wall as the region.
	EXPECT_EQ(sim->FloodWalls(90, 90, WL_ERASE), 1);
	EXPECT_EQ(CountWalls(WL_FAN), 0);
	// The ring is 7 x 5 cells less the 15 inside, so 20 walls remain and the erasing fill stopped
	// at them.
	EXPECT_EQ(CountWalls(WL_WALL), 7 * 5 - 15);

	EXPECT_EQ(sim->FloodWalls(300, 300, WL_ERASE), 0); // empty start cell
	EXPECT_EQ(sim->FloodWalls(-1, 0, WL_WALL), 0);
	EXPECT_EQ(sim->FloodWalls(XRES, YRES, WL_WALL), 0);
}

TEST_F(Editing, StreamlineFloodEnds)
{
	sim->CreateWallBox(80, 80, 107, 83, WL_WALL);
	sim->CreateWallBox(80, 96, 107, 99, WL_WALL);
	sim->CreateWallBox(80, 80, 83, 99, WL_WALL);
	sim->CreateWallBox(104, 80, 107, 99, WL_WALL);
	// A cell next to a streamline refuses another, so cells of the region stay empty and go on
	// matching it. The fill has to end all the same.
	EXPECT_EQ(sim->FloodWalls(90, 90, WL_STREAM), 1);
	int placed = 0;
	for (int cy = 21; cy <= 23; cy++)
		for (int cx = 21; cx <= 25; cx++)
		{
			if (sim->wallMap[cy][cx] != WL_STREAM)
				continue;
			placed++;
			// Which cells get a streamline depends on the order of the fill, so only the rule is
			// checked: no two touch. The ring around the region keeps these indices inside the
			// grid.
			for (int ny = cy - 1; ny <= cy + 1; ny++)
				for (int nx = cx - 1; nx <= cx + 1; nx++)
				{
					if (nx != cx || ny != cy)
					{
						EXPECT_NE(sim->wallMap[ny][nx], WL_STREAM) << cx << "," << cy;
					}
				}
		}
	EXPECT_GE(placed, 1);
}

TEST_F(Editing, EdgeModeWallsTheBorder)
{
	// Pixel row 100 is cell row 25, so this fan sits on the border. Mode 0 clears border cells
	// whatever wall they hold, not just those that mode 1 placed.
	sim->CreateWalls(0, 100, 0, 0, WL_FAN, nullptr);
	sim->SetEdgeMode(0);
	EXPECT_EQ(sim->wallMap[25][0], 0);
	sim->SetEdgeMode(1);
	// The top and bottom rows include the corners, so each side column adds YCELLS - 2.
	EXPECT_EQ(CountWalls(WL_WALL), 2 * XCELLS + 2 * (YCELLS - 2));
	sim->SetEdgeMode(0);
	EXPECT_EQ(CountWalls(WL_WALL), 0);
}

//-----------------------------------------------------------------------------
// Decoration
//-----------------------------------------------------------------------------

TEST_F(Editing, DecorationModes)
{
	// Colours are 0xAARRGGBB: drawing with r 10, g 20, b 30 and a 40 stores 0x280A141E. At full
	// strength add and subtract move 100 (0x64) by 3, to 0x67 or 0x61, and multiply and divide by
	// 1, to 0x65 or 0x63. These four leave the particle's alpha as it was, and subtracting a zero
	// component, as for green, changes nothing.
	struct Case { const char* name; unsigned start; int r, g, b, a, mode; unsigned expected; };
	const Case cases[] = {
		{ "draw", 0xFF646464u, 10, 20, 30, 40, DECO_DRAW, 0x280A141Eu },
		{ "add", 0xFF646464u, 255, 255, 255, 255, DECO_ADD, 0xFF676767u },
		{ "add at alpha 0 changes nothing", 0xFF646464u, 255, 255, 255, 0, DECO_ADD, 0xFF646464u },
		{ "add saturates", 0xFFFFFFFFu, 255, 255, 255, 255, DECO_ADD, 0xFFFFFFFFu },
		{ "subtract", 0xFF646464u, 255, 0, 255, 255, DECO_SUBTRACT, 0xFF616461u },
		{ "subtract stops at 0", 0x80000000u, 255, 255, 255, 255, DECO_SUBTRACT, 0x80000000u },
		{ "multiply", 0xFF646464u, 255, 255, 255, 255, DECO_MULTIPLY, 0xFF656565u },
		{ "divide", 0xFF646464u, 255, 255, 255, 255, DECO_DIVIDE, 0xFF636363u },
		{ "clear", 0xFF646464u, 1, 2, 3, 4, DECO_CLEAR, 0u },
		{ "unknown mode", 0xFF646464u, 1, 2, 3, 4, 42, 0xFF646464u },
		{ "smudge with no decorated ring", 0xFF646464u, 0, 0, 0, 255, DECO_SMUDGE, 0xFF646464u },
	};
	int i = sim->PartCreate(SLOT_USER_TOOL, 50, 50, PT_DMND);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Set afresh each time because the cases share one particle.
		sim->parts[i].dcolour = c.start;
		sim->ApplyDecoration(50, 50, c.r, c.g, c.b, c.a, c.mode);
		EXPECT_EQ(sim->parts[i].dcolour, c.expected);
	}
}

TEST_F(Editing, SmudgeAveragesTheOuterRing)
{
	int target = sim->PartCreate(SLOT_USER_TOOL, 50, 50, PT_DMND);
	// Counting |dx| + |dy| from the target, this pixel is at 3 and the next at 4, both in the
	// ring; the inner one is at 1. Green is (0 + 255) / 2, rounded up to 0x80, and so is blue.
	int ring1 = sim->PartCreate(SLOT_USER_TOOL, 52, 51, PT_DMND);
	int ring2 = sim->PartCreate(SLOT_USER_TOOL, 48, 48, PT_DMND);
	int inner = sim->PartCreate(SLOT_USER_TOOL, 51, 50, PT_DMND);
	sim->PartCreate(SLOT_USER_TOOL, 51, 52, PT_DMND); // undecorated ring pixel: not counted
	sim->parts[ring1].dcolour = 0xFF0000FFu;
	sim->parts[ring2].dcolour = 0xFF00FF00u;
	sim->parts[inner].dcolour = 0xFFFFFFFFu; // inside the diamond: not counted
	sim->ApplyDecoration(50, 50, 0, 0, 0, 255, DECO_SMUDGE);
	// Averages 0x00 / 0x80 / 0x80 at full alpha; an undecorated target loses 3 of alpha.
	EXPECT_EQ(sim->parts[target].dcolour, 0xFC008080u);
	// The target now has a colour of its own, so the loss of 3 no longer applies and alpha comes
	// out full. The target is not part of its own average, so the colour stays the same.
	sim->ApplyDecoration(50, 50, 0, 0, 0, 255, DECO_SMUDGE);
	EXPECT_EQ(sim->parts[target].dcolour, 0xFF008080u);
}

TEST_F(Editing, DecorationFindsEnergyParticlesAndSkipsEmptyPixels)
{
	int photon = sim->PartCreate(SLOT_FORCED, 60, 60, PT_PHOT);
	sim->ApplyDecoration(60, 60, 255, 0, 0, 255, DECO_DRAW);
	EXPECT_EQ(sim->parts[photon].dcolour, 0xFFFF0000u);
	// These three calls pass by returning: an empty pixel has no particle to colour, and a
	// position off the field has no map entry to look up.
	sim->ApplyDecoration(61, 60, 255, 0, 0, 255, DECO_DRAW);
	sim->ApplyDecoration(-1, 60, 255, 0, 0, 255, DECO_DRAW);
	sim->ApplyDecoration(XRES, YRES, 255, 0, 0, 255, DECO_SMUDGE);
}

TEST_F(Editing, DecorationBrushLineAndBox)
{
	sim->CreateBox(10, 10, 30, 20, PT_DMND, 0);
	// Only for pixels that hold a particle, as an empty pmap entry would be read as an index too.
	// The box above covers every pixel asked for.
	auto colour = [&](int x, int y) { return sim->parts[ID(sim->pmap[y][x])].dcolour; };
	const unsigned red = 0xFFFF0000u;

	Brush brush(1, 0);
	sim->DecoBrush(12, 12, 255, 0, 0, 255, DECO_DRAW, &brush);
	EXPECT_EQ(colour(11, 12), red);
	EXPECT_EQ(colour(13, 12), red);
	EXPECT_EQ(colour(14, 12), 0u);
	EXPECT_EQ(colour(12, 13), 0u);

	Brush dot(0, 0);
	sim->DecoLine(10, 15, 20, 15, 255, 0, 0, 255, DECO_DRAW, &dot);
	EXPECT_EQ(colour(10, 15), red);
	EXPECT_EQ(colour(20, 15), red);
	EXPECT_EQ(colour(21, 15), 0u);

	// Cut to the field, the box recolours everything, including the pixels painted red above. The
	// null brush further down must leave that blue alone.
	sim->DecoBox(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 255, 255, DECO_DRAW);
	EXPECT_EQ(colour(10, 10), 0xFF0000FFu);
	EXPECT_EQ(colour(30, 20), 0xFF0000FFu);
	sim->DecoBrush(12, 12, 255, 0, 0, 255, DECO_DRAW, nullptr);
	EXPECT_EQ(colour(12, 12), 0xFF0000FFu);
}

//-----------------------------------------------------------------------------
// Tools
//-----------------------------------------------------------------------------

TEST_F(Editing, ToolsAtOnePixel)
{
	struct Case { const char* name; int element; float startTemp; int tool; float strength; float expectedTemp; int result; };
	// Heat and cool move most elements by 2 degrees per unit of strength but the two pump elements
	// by 0.1, so strength 2 takes the gas pump from 300 to 299.8. The result is kept within
	// 0..9999: 9998.5 + 2 stops at 9999, and 1 - 2 at 0. A tool number off the list returns 0 and
	// changes nothing.
	const Case cases[] = {
		{ "heat sand", PT_SAND, 300.0f, TOOL_HEAT, 1.0f, 302.0f, 1 },
		{ "heat pump", PT_PUMP, 300.0f, TOOL_HEAT, 1.0f, 300.1f, 1 },
		{ "heat stops at the maximum", PT_SAND, 9998.5f, TOOL_HEAT, 1.0f, 9999.0f, 1 },
		{ "cool to zero", PT_SAND, 1.0f, TOOL_COOL, 1.0f, 0.0f, 1 },
		{ "cool gas pump", PT_GPMP, 300.0f, TOOL_COOL, 2.0f, 299.8f, 1 },
		{ "tool below the list", PT_SAND, 300.0f, -1, 1.0f, 300.0f, 0 },
		{ "tool past the list", PT_SAND, 300.0f, SIM_TOOL_COUNT, 1.0f, 300.0f, 0 },
		{ "tool far past the list", PT_SAND, 300.0f, INT_MAX, 1.0f, 300.0f, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		int i = sim->PartCreate(SLOT_USER_TOOL, 40, 40, c.element);
		ASSERT_GE(i, 0);
		sim->parts[i].temp = c.startTemp;
		EXPECT_EQ(sim->ToolAt(40, 40, c.tool, c.strength), c.result);
		EXPECT_FLOAT_EQ(sim->parts[i].temp, c.expectedTemp);
	}
}

TEST_F(Editing, ToolsOnEmptyPixelsAndOutsideTheField)
{
	EXPECT_EQ(sim->ToolAt(40, 40, TOOL_HEAT, 1.0f), 0);
	EXPECT_EQ(sim->ToolAt(40, 40, TOOL_COOL, 1.0f), 0);

	// Air tools need no particle, since they work on the cell: pixel 40 is in cell 10. One unit
	// adds 0.05, so 255.99 would become 256.04 and is held at 256. Vacuum at strength 2 then takes
	// off 0.1.
	sim->pv[10][10] = 255.99f;
	EXPECT_EQ(sim->ToolAt(40, 40, TOOL_AIR, 1.0f), 1);
	EXPECT_EQ(sim->pv[10][10], 256.0f);
	EXPECT_EQ(sim->ToolAt(40, 40, TOOL_VAC, 2.0f), 1);
	EXPECT_FLOAT_EQ(sim->pv[10][10], 255.9f);
	EXPECT_EQ(sim->ToolAt(40, 40, TOOL_NGRV, 1.0f), 1);
	// gravmap is one flat array, row times XCELLS plus column, unlike the two-dimensional pv.
	EXPECT_EQ(sim->gravmap[10 * XCELLS + 10], -5.0f);

	const int outside[][2] = { { -1, 0 }, { 0, -1 }, { XRES, 0 }, { 0, YRES }, { INT_MIN, INT_MAX } };
	for (const auto& p : outside)
	{
		SCOPED_TRACE(p[0]);
		EXPECT_EQ(sim->ToolAt(p[0], p[1], TOOL_AIR, 1.0f), 0);
	}
}

TEST_F(Editing, ToolBrushLineAndBox)
{
	sim->CreateBox(10, 10, 30, 20, PT_SAND, 0);
	auto temp = [&](int x, int y) { return sim->parts[ID(sim->pmap[y][x])].temp; };
	const float start = temp(10, 10);

	Brush brush(1, 1);
	sim->ToolBrush(12, 12, TOOL_HEAT, &brush, 1.0f);
	EXPECT_FLOAT_EQ(temp(11, 11), start + 2.0f);
	EXPECT_FLOAT_EQ(temp(13, 13), start + 2.0f);
	EXPECT_FLOAT_EQ(temp(14, 12), start);

	Brush dot(0, 0);
	sim->ToolLine(10, 18, 20, 18, TOOL_COOL, &dot, 1.0f);
	EXPECT_FLOAT_EQ(temp(10, 18), start - 2.0f);
	EXPECT_FLOAT_EQ(temp(20, 18), start - 2.0f);
	EXPECT_FLOAT_EQ(temp(21, 18), start);

	// The box visits each pixel once: a cell's 16 pixels add 16 times.
	sim->ToolBox(INT_MAX, INT_MAX, INT_MIN, INT_MIN, TOOL_AIR, 1.0f);
	// 16 x 0.05 = 0.8. Checking the first and the last cell shows that the swapped, far-off
	// corners still cover the whole field.
	EXPECT_NEAR(sim->pv[0][0], 0.8f, 1e-5);
	EXPECT_NEAR(sim->pv[YCELLS - 1][XCELLS - 1], 0.8f, 1e-5);
	sim->ToolBox(0, 0, 10, 10, 99, 1.0f);
	sim->ToolBrush(12, 12, -3, &brush, 1.0f);
	sim->ToolLine(0, 0, 30, 30, SIM_TOOL_COUNT, &brush, 1.0f);
	EXPECT_FLOAT_EQ(temp(30, 20), start);
}

//-----------------------------------------------------------------------------
// Queries
//-----------------------------------------------------------------------------

TEST_F(Editing, SampleOfAPixel)
{
	int dust = sim->PartCreate(SLOT_USER_TOOL, 41, 42, PT_DUST);
	sim->parts[dust].tmp = 77;
	sim->CreateWalls(41, 42, 0, 0, WL_FAN, nullptr);
	sim->pv[10][10] = 1.5f;
	sim->hv[10][10] = 300.0f;
	sim->vx[10][10] = -0.25f;
	sim->vy[10][10] = 0.5f;
	// Set by hand to a number that does not match the single particle, to show that the sample
	// reports this stored count and does not count for itself.
	sim->NUM_PARTS = 12;

	CellSample s = sim->GetSample(41, 42);
	EXPECT_TRUE(s.isMouseInSim);
	EXPECT_EQ(s.PositionX, 41);
	EXPECT_EQ(s.PositionY, 42);
	EXPECT_EQ(s.ParticleID, dust);
	EXPECT_EQ(s.particle.type, PT_DUST);
	EXPECT_EQ(s.particle.tmp, 77);
	EXPECT_EQ(s.WallType, WL_FAN);
	EXPECT_EQ(s.AirPressure, 1.5f);
	EXPECT_EQ(s.AirTemperature, 300.0f);
	EXPECT_EQ(s.AirVelocityX, -0.25f);
	EXPECT_EQ(s.AirVelocityY, 0.5f);
	EXPECT_EQ(s.Gravity, 0.0f); // Newtonian gravity is off
	EXPECT_EQ(s.NumParts, 12);

	// The energy particle comes first.
	int photon = sim->PartCreate(SLOT_FORCED, 41, 42, PT_PHOT);
	// The dust is still at this pixel; the photon is reported because photons is looked at before
	// pmap.
	EXPECT_EQ(sim->GetSample(41, 42).ParticleID, photon);

	CellSample empty = sim->GetSample(100, 100);
	EXPECT_EQ(empty.particle.type, 0);
	EXPECT_EQ(empty.WallType, 0);

	// The position asked for is handed back as it is, while the field values read as zero.
	CellSample outside = sim->GetSample(-5, 700);
	EXPECT_FALSE(outside.isMouseInSim);
	EXPECT_EQ(outside.PositionX, -5);
	EXPECT_EQ(outside.PositionY, 700);
	EXPECT_EQ(outside.AirPressure, 0.0f);
	EXPECT_EQ(outside.NumParts, 12); // the HUD's count stays while the pointer is off the field
}

TEST_F(Editing, SampleShowsGravityWhileItIsOn)
{
	sim->grav->Start();
	// Comes after Start and before the writes, so that the values below land in the arrays
	// GetSample reads.
	sim->RefreshGravityViews();
	const int c = 10 * XCELLS + 10;
	sim->gravp[c] = 1.25f;
	sim->gravx[c] = -0.5f;
	sim->gravy[c] = 0.75f;
	CellSample s = sim->GetSample(40, 40);
	// The sample holds copies, so it can be checked after gravity stops. Stopping before GetSample
	// would give a Gravity of 0.
	sim->grav->Stop();
	EXPECT_EQ(s.Gravity, 1.25f);
	EXPECT_EQ(s.GravityVelocityX, -0.5f);
	EXPECT_EQ(s.GravityVelocityY, 0.75f);
}

TEST_F(Editing, FindElementByName)
{
	struct Case { const char* name; int expected; };
	// Case does not matter but the whole name must match: neither "DUS" nor "DUSTY" finds DUST.
	// "C4" is a second name for PLEX, while "C5" is an element of its own.
	const Case cases[] = {
		{ "C4", PT_PLEX }, { "c4", PT_PLEX }, { "C5", PT_C5 }, { "none", PT_NONE },
		{ "DUST", PT_DUST }, { "dust", PT_DUST }, { "Sand", PT_SAND },
		{ "", -1 }, { "DUS", -1 }, { "DUSTY", -1 }, { "no such", -1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(sim->FindElementByName(c.name), c.expected);
	}
	// A disabled element is not found by name. This comes last because it would make the DUST rows
	// above fail.
	sim->elements[PT_DUST].Enabled = 0;
	EXPECT_EQ(sim->FindElementByName("DUST"), -1);
}
