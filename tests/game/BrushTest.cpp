// Brush masks and outlines per shape and radius, painting through the editing calls, and the
// cursors drawn from them.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "game/BitmapBrush.h"
#include "game/EllipseBrush.h"
#include "game/TriangleBrush.h"
#include "graphics/Surface.h"
#include "simulation/Brush.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	using Rows = std::vector<std::string>; // '#' set, '.' empty, one string a row

	// Bytes are stored row by row, so pixel (x, y) is at y * w + x. Any nonzero byte counts as
	// set.
	Rows Draw(const unsigned char* bytes, int w, int h)
	{
		Rows rows;
		for (int y = 0; y < h; y++)
		{
			std::string row;
			for (int x = 0; x < w; x++)
				row += bytes[y * w + x] ? '#' : '.';
			rows.push_back(row);
		}
		return rows;
	}

	// The three getters run in no fixed order, so the size has to be right whether or not the
	// bitmap has been built yet.
	Rows Mask(Brush& brush) { return Draw(brush.GetBitmap(), brush.GetWidth(), brush.GetHeight()); }
	Rows Outline(Brush& brush) { return Draw(brush.GetOutline(), brush.GetWidth(), brush.GetHeight()); }

	// Bytes of a picture: '#' as 255, '+' as 128, anything else 0.
	std::vector<unsigned char> Bytes(const Rows& rows)
	{
		std::vector<unsigned char> bytes;
		for (const std::string& row : rows)
			for (char c : row)
				bytes.push_back(c == '#' ? 255 : c == '+' ? 128 : 0);
		return bytes;
	}

	// The first row gives the width, so the picture needs at least one row and all its rows must
	// be equally long.
	std::unique_ptr<Brush> FromPicture(const Rows& rows)
	{
		return std::make_unique<BitmapBrush>(Bytes(rows), (int)rows[0].size(), (int)rows.size());
	}

	// Radius 4 gives 2 * 4 + 1 = 9 pixels a side. The four tips are single pixels.
	const Rows kEllipse44 = {
		"....#....",
		"..#####..",
		".#######.",
		".#######.",
		"#########",
		".#######.",
		".#######.",
		"..#####..",
		"....#....",
	};
}

//-----------------------------------------------------------------------------
// Masks
//-----------------------------------------------------------------------------

TEST(BrushMask, ShapesPerRadius)
{
	struct Case { const char* name; std::unique_ptr<Brush> brush; Rows mask; };
	// Radii (rx, ry) give a mask of 2 * rx + 1 by 2 * ry + 1, so (4, 2) is 9 x 5. In the
	// triangles, row y reaches y * rx / (2 * ry) pixels, rounded down, to each side of the middle:
	// for (3, 2) that is 0, 0, 1, 2, 3, hence rows of 1, 1, 3, 5 and 7 pixels.
	Case cases[] = {
		{ "ellipse 0", std::make_unique<EllipseBrush>(0, 0), { "#" } },
		{ "ellipse 1", std::make_unique<EllipseBrush>(1, 1), { ".#.", "###", ".#." } },
		{ "ellipse 4", std::make_unique<EllipseBrush>(4, 4), kEllipse44 },
		{ "ellipse (4, 2)", std::make_unique<EllipseBrush>(4, 2),
		  { "....#....", ".#######.", "#########", ".#######.", "....#...." } },
		{ "ellipse (0, 3) is one column", std::make_unique<EllipseBrush>(0, 3), { "#", "#", "#", "#", "#", "#", "#" } },
		{ "ellipse (3, 0) is one row", std::make_unique<EllipseBrush>(3, 0), { "#######" } },
		{ "square (2, 1)", std::make_unique<Brush>(2, 1), { "#####", "#####", "#####" } },
		{ "triangle 0", std::make_unique<TriangleBrush>(0, 0), { "#" } },
		{ "triangle 1", std::make_unique<TriangleBrush>(1, 1), { ".#.", ".#.", "###" } },
		{ "triangle 4", std::make_unique<TriangleBrush>(4, 4),
		  { "....#....", "....#....", "...###...", "...###...", "..#####..", "..#####..", ".#######.",
		    ".#######.", "#########" } },
		{ "triangle (3, 2)", std::make_unique<TriangleBrush>(3, 2),
		  { "...#...", "...#...", "..###..", ".#####.", "#######" } },
	};
	for (Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(c.brush->GetWidth(), (int)c.mask[0].size());
		EXPECT_EQ(c.brush->GetHeight(), (int)c.mask.size());
		EXPECT_EQ(Mask(*c.brush), c.mask);
	}
}

TEST(BrushMask, SetRadiusRebuildsTheShape)
{
	EllipseBrush brush(1, 1);
	// Builds the mask for radius 1 first, so that a mask kept over the change of radius would show
	// up below.
	Mask(brush);
	brush.SetRadius(4, 4);
	EXPECT_EQ(brush.GetWidth(), 9);
	EXPECT_EQ(brush.GetHeight(), 9);
	EXPECT_EQ(Mask(brush), kEllipse44);
	brush.SetRadius(0, 0);
	EXPECT_EQ(Mask(brush), Rows{ "#" });
	EXPECT_EQ(Outline(brush), Rows{ "#" });
}

//-----------------------------------------------------------------------------
// Outlines
//-----------------------------------------------------------------------------

TEST(BrushOutline, BorderPixelsOfTheMask)
{
	// An outline pixel is a set pixel with an empty pixel, or the end of the mask, directly above,
	// below, left or right of it. Diagonals do not count: in the picture with a hole, (1, 1)
	// touches the hole only at a corner and stays out of the outline, while (2, 1) lies right
	// above it and is in.
	struct Case { const char* name; std::unique_ptr<Brush> brush; Rows outline; };
	Case cases[] = {
		{ "one pixel", std::make_unique<Brush>(0, 0), { "#" } },
		{ "square 2: its 16 border pixels", std::make_unique<Brush>(2, 2),
		  { "#####", "#...#", "#...#", "#...#", "#####" } },
		{ "ellipse 4", std::make_unique<EllipseBrush>(4, 4),
		  { "....#....", "..##.##..", ".#.....#.", ".#.....#.", "#.......#", ".#.....#.", ".#.....#.",
		    "..##.##..", "....#...." } },
		{ "triangle 4", std::make_unique<TriangleBrush>(4, 4),
		  { "....#....", "....#....", "...#.#...", "...#.#...", "..#...#..", "..#...#..", ".#.....#.",
		    ".#.....#.", "#########" } },
		{ "a hole inside has an edge", FromPicture({ "#####", "#####", "##.##", "#####", "#####" }),
		  { "#####", "#.#.#", "##.##", "#.#.#", "#####" } },
	};
	for (Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Outline(*c.brush), c.outline);
	}
}

//-----------------------------------------------------------------------------
// Bitmap brushes
//-----------------------------------------------------------------------------

TEST(BitmapBrush, OwnSizeCopiesTheSetBytes)
{
	const Rows picture = { "#...#", ".+.+.", "..#..", ".#.#.", "#...#" };
	// Five pixels a side give radius 5 / 2 = 2, and 2 * 2 + 1 = 5 again, so the picture is used
	// without scaling.
	auto brush = FromPicture(picture);
	EXPECT_EQ(brush->GetRadiusX(), 2);
	EXPECT_EQ(brush->GetRadiusY(), 2);
	// 128 counts as set at the picture's own size; 127 would not.
	EXPECT_EQ(Mask(*brush), Rows({ "#...#", ".#.#.", "..#..", ".#.#.", "#...#" }));

	std::vector<unsigned char> justBelow(9, 127);
	BitmapBrush faint(justBelow, 3, 3);
	EXPECT_EQ(Mask(faint), Rows({ "...", "...", "..." }));
}

TEST(BitmapBrush, EvenSidesGetAnEmptyLastRowAndColumn)
{
	// A mask side is odd, so 4 pixels become radius 4 / 2 = 2 and 5 pixels. The picture stays at
	// the top left and the added row and column are empty.
	BitmapBrush square(std::vector<unsigned char>(16, 255), 4, 4);
	EXPECT_EQ(square.GetRadiusX(), 2);
	EXPECT_EQ(square.GetRadiusY(), 2);
	EXPECT_EQ(Mask(square), Rows({ "####.", "####.", "####.", "####.", "....." }));

	// Each side is treated on its own: the width of 3 already fits radius 1, while the height of 2
	// gets one empty row.
	BitmapBrush wide(std::vector<unsigned char>(6, 255), 3, 2);
	EXPECT_EQ(wide.GetRadiusX(), 1);
	EXPECT_EQ(wide.GetRadiusY(), 1);
	EXPECT_EQ(Mask(wide), Rows({ "###", "###", "..." }));
}

TEST(BitmapBrush, ScaledFromTheKeptSource)
{
	// Each mask pixel blends the four source pixels around its sample point, here at index * old
	// side / new side, and is set above 128. The lone pixel gives 255 * 0.8 * 0.8 = 163 at (1.2,
	// 1.2), but 255 * 0.6 * 0.8 = 122 at (0.6, 1.2). Shrinking 5 to 3 samples at 0, 1.67 and 3.33,
	// so the corner gets 255 * 0.67 * 0.67 = 113 and is empty. The full square's samples at 2.4
	// lie past its last pixel and must not blend in zeros, or its edge would fade.
	struct Case { const char* name; Rows source; int rx, ry; Rows mask; };
	const Case cases[] = {
		{ "full square grows full", { "###", "###", "###" }, 2, 2,
		  { "#####", "#####", "#####", "#####", "#####" } },
		// Samples fall at 0, 0.6, 1.2, 1.8, 2.4: only (1.2, 1.2) is close enough to the middle.
		{ "a lone middle pixel stays one pixel", { "...", ".#.", "..." }, 2, 2,
		  { ".....", ".....", "..#..", ".....", "....." } },
		// The padded picture of a 4 x 4 square, shrunk to 3 x 3: the corner sample weighs in
		// the empty last row and column twice.
		{ "padded square shrinks", { "####.", "####.", "####.", "####.", "....." }, 1, 1,
		  { "###", "###", "##." } },
		// Every sample of an all-128 picture is exactly 128, which does not paint.
		{ "128 is empty once scaled", { "+++", "+++", "+++" }, 2, 2,
		  { ".....", ".....", ".....", ".....", "....." } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		auto brush = FromPicture(c.source);
		brush->SetRadius(c.rx, c.ry);
		EXPECT_EQ(Mask(*brush), c.mask);
	}
}

TEST(BitmapBrush, ResizingBackGivesThePictureAgain)
{
	const Rows picture = { "#.#.#", ".###.", "##.##", ".###.", "#.#.#" };
	auto brush = FromPicture(picture);
	// One pixel cannot hold the picture, so the later sizes can only come from the source kept by
	// the brush. Scaling each mask from the one before would lose it here.
	brush->SetRadius(0, 0);
	brush->SetRadius(7, 3);
	brush->SetRadius(2, 2);
	EXPECT_EQ(Mask(*brush), picture);
}

//-----------------------------------------------------------------------------
// Painting: CreateParts with a brush fills exactly its mask
//-----------------------------------------------------------------------------

class BrushPainting : public WorldTest
{
};

TEST_F(BrushPainting, CreatePartsPaintsExactlyTheMask)
{
	// The triangle and the bitmap differ between top and bottom, so a mask painted upside down
	// would not match.
	struct Case { const char* name; std::unique_ptr<Brush> brush; };
	Case cases[] = {
		{ "ellipse 4", std::make_unique<EllipseBrush>(4, 4) },
		{ "ellipse (4, 2)", std::make_unique<EllipseBrush>(4, 2) },
		{ "triangle 4", std::make_unique<TriangleBrush>(4, 4) },
		{ "bitmap", FromPicture({ "#...#", ".#.#.", "..#..", ".#.#.", "#.#.#" }) },
	};
	// Far enough from the field's edges that the brush and the ring read around it stay inside.
	const int cx = 100, cy = 80;
	for (Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Dust left by the case before would be counted as painted by this one.
		sim->ClearSim();
		sim->CreateParts(cx, cy, PT_DUST, c.brush.get());
		const int rx = c.brush->GetRadiusX(), ry = c.brush->GetRadiusY();
		Rows painted;
		// Reads one pixel further than the mask on every side, so that paint spilling over its
		// edge is seen.
		for (int y = cy - ry - 1; y <= cy + ry + 1; y++)
		{
			std::string row;
			for (int x = cx - rx - 1; x <= cx + rx + 1; x++)
				row += TYP(sim->pmap[y][x]) == PT_DUST ? '#' : '.';
			painted.push_back(row);
		}
		// The mask with a ring of empty pixels around it.
		Rows expected(1, std::string(c.brush->GetWidth() + 2, '.'));
		for (const std::string& row : Mask(*c.brush))
			expected.push_back("." + row + ".");
		// Passing push_back an element of the same vector is allowed, even when the vector has to
		// grow.
		expected.push_back(expected[0]);
		EXPECT_EQ(painted, expected);
	}
}

//-----------------------------------------------------------------------------
// Cursors
//-----------------------------------------------------------------------------

namespace
{
	// A black field-sized picture. One inversion turns a pixel light grey, a second dark grey,
	// so a pixel drawn twice shows.
	class Canvas
	{
	public:
		Canvas() : pixels(XRES * YRES, 0) {}
		// The surface draws straight into pixels, which is how Block and Touched see the result.
		// It must not be used after the canvas is gone.
		Surface Area() { return MakeSurface(pixels.data(), XRES, YRES); }

		// The w x h block at (x, y): '#' inverted once, '2' more than once, '.' untouched.
		Rows Block(int x, int y, int w, int h) const
		{
			// Nothing is clipped here: the block must lie within the field, as a column past the
			// right edge would read from the next row.
			Rows rows;
			for (int py = y; py < y + h; py++)
			{
				std::string row;
				for (int px = x; px < x + w; px++)
				{
					const unsigned int p = pixels[py * XRES + px];
					// Black is untouched and 0xC0C0C0 is the light grey of a single inversion. Any
					// other value means the pixel was drawn again.
					row += p == 0 ? '.' : p == 0xC0C0C0u ? '#' : '2';
				}
				rows.push_back(row);
			}
			return rows;
		}

		// Counts over the whole field, so together with a block it shows that nothing was drawn
		// elsewhere.
		int Touched() const
		{
			int n = 0;
			for (unsigned int p : pixels)
				n += p != 0;
			return n;
		}

	private:
		std::vector<unsigned int> pixels;
	};
}

TEST(BrushCursor, RectangleFrameDrawsEachPixelOnce)
{
	// The corners may come in any order. The frame from 10 to 13 has 12 pixels: two full lines of
	// 4 and two sides of 2, because the sides leave out the corners. Drawing a corner twice would
	// show as '2'. The spare row and column in each block catch a frame that is one pixel too
	// large.
	struct Case { const char* name; int x1, y1, x2, y2; Rows block; };
	// Blocks start at (10, 10), one pixel wider and taller than the frame.
	const Case cases[] = {
		{ "equal corners: one point", 10, 10, 10, 10, { "#.", ".." } },
		{ "height 0: one line", 10, 10, 13, 10, { "####.", "....." } },
		{ "height 1: two lines, no sides", 13, 11, 10, 10, { "####.", "####.", "....." } },
		{ "width 0: one column", 10, 10, 10, 13, { "#.", "#.", "#.", "#.", ".." } },
		{ "frame", 13, 13, 10, 10, { "####.", "#..#.", "#..#.", "####.", "....." } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Canvas canvas;
		Brush brush(1, 1);
		brush.RenderRect(canvas.Area(), c.x1, c.y1, c.x2, c.y2);
		EXPECT_EQ(canvas.Block(10, 10, (int)c.block[0].size(), (int)c.block.size()), c.block);
	}
}

TEST(BrushCursor, FillCrossLeavesItsCentre)
{
	// The block starts 5 pixels before the centre and ends 5 after it, which is as far as the arms
	// reach.
	Canvas canvas;
	Brush brush(3, 3);
	brush.RenderFill(canvas.Area(), 20, 20);
	EXPECT_EQ(canvas.Block(15, 15, 11, 11),
	          Rows({ ".....#.....", ".....#.....", ".....#.....", ".....#.....", ".....#.....",
	                    "#####.#####", ".....#.....", ".....#.....", ".....#.....", ".....#.....",
	                    ".....#....." }));
	// Four arms of 5 pixels, as many as the block shows, so nothing lies outside it.
	EXPECT_EQ(canvas.Touched(), 20);
}

TEST(BrushCursor, PointDrawsTheOutlineCentred)
{
	Canvas canvas;
	EllipseBrush brush(4, 4);
	brush.RenderPoint(canvas.Area(), 30, 40);
	// The top left corner is the centre less the radius: 30 - 4 = 26 and 40 - 4 = 36. A pixel
	// inverted twice would read '2' and differ from the outline's '#'.
	EXPECT_EQ(canvas.Block(26, 36, 9, 9), Outline(brush));
	EXPECT_EQ(canvas.Touched(), 20);
}

TEST(BrushCursor, StaysInsideTheField)
{
	Canvas canvas;
	EllipseBrush brush(4, 4);
	// At (0, YRES - 1) the radius of 4 reaches past the left and bottom edges, and the cross at
	// (XRES - 1, 0) past the right and top ones. The frame and the line then start and end outside
	// the field.
	brush.RenderPoint(canvas.Area(), 0, YRES - 1);
	brush.RenderFill(canvas.Area(), XRES - 1, 0);
	brush.RenderRect(canvas.Area(), -5, -5, XRES + 5, YRES + 5);
	brush.RenderLine(canvas.Area(), -100, 10, XRES + 100, 10);
	// Shows only that clipping leaves something visible, not which pixels. The drawing calls have
	// to stay within the canvas's buffer by themselves.
	EXPECT_GT(canvas.Touched(), 0);
}
