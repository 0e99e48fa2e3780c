/*
 * Pixel-exact tests of the Graphics raster and its gradient tables. The shape tests draw in white
 * at full alpha on a cleared raster, gather the non-zero pixels as a set of coordinates, and
 * compare it with an expected set. That set is written by hand, or derived by drawing the shape
 * elsewhere, moving the points and dropping those off the raster. The arithmetic tests compare
 * single pixel words instead. No raster is shared between tests, so they can run in any order.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"

namespace
{
	using Points = std::set<std::pair<int, int>>;

	// A black raster, so that every drawn pixel (at full alpha) is non-zero.
	struct Raster
	{
		Graphics g;
		Raster() { g.Clear(); }
		// Row-major access without a bounds check: x and y must lie on the raster. It returns a
		// reference, so a test can also plant a colour before drawing over it.
		unsigned int& At(int x, int y) { return g.pixels[y * WINDOWW + x]; }
		// Scans the whole raster, which also catches stray pixels far from the shape. A pixel
		// drawn in black, or blended down to 0, does not count as lit.
		Points Lit()
		{
			Points lit;
			for (int y = 0; y < WINDOWH; y++)
				for (int x = 0; x < WINDOWW; x++)
					if (At(x, y))
						lit.insert({ x, y });
			return lit;
		}
	};

	Points Shift(const Points& points, int dx, int dy)
	{
		Points shifted;
		for (auto p : points)
			shifted.insert({ p.first + dx, p.second + dy });
		return shifted;
	}

	// Applies the expected clipping to the points themselves, independently of the drawing code.
	Points InsideRaster(const Points& points)
	{
		Points inside;
		for (auto p : points)
			if (p.first >= 0 && p.first < WINDOWW && p.second >= 0 && p.second < WINDOWH)
				inside.insert(p);
		return inside;
	}
}

// The blends fit (a * new + (255 - a) * old) >> 8 per channel, except that alpha 255 stores the
// colour exactly. Dividing by 256 explains the odd results: 255 at alpha 128 over black is 32640
// >> 8 = 127, and alpha 0 turns 0x10 into 0x0F but leaves 0 alone.
TEST(Raster, BlendAndAddArithmetic)
{
	struct Case
	{
		const char* name;
		bool add;
		unsigned int old;
		int r, g, b, a;
		unsigned int expected;
	};
	// The adds fit min(255, (a * new + 255 * old) >> 8). With old 0x10, new 100 and alpha 255 that
	// is (25500 + 4080) >> 8 = 115, or 0x73. White onto black reaches only 65025 >> 8 = 254.
	const Case cases[] = {
		{ "blend alpha 255 writes the colour", false, 0x123456, 0xAB, 0xCD, 0xEF, 255, 0xABCDEF },
		{ "blend alpha 0 drops each channel by one", false, 0x10FF01, 200, 200, 200, 0, 0x0FFE00 },
		{ "blend alpha 0 keeps zero channels", false, 0x000000, 255, 255, 255, 0, 0x000000 },
		{ "blend alpha 128", false, 0x000000, 255, 100, 0, 128, 0x7F3200 },
		{ "blend alpha 128 over white", false, 0xFFFFFF, 0, 0, 0, 128, 0x7E7E7E },
		{ "add white at 255 onto grey", true, 0x808080, 255, 255, 255, 255, 0xFFFFFF },
		{ "add white at 128 onto black", true, 0x000000, 255, 255, 255, 128, 0x7F7F7F },
		{ "add white at 255 onto black stops at 254", true, 0x000000, 255, 255, 255, 255, 0xFEFEFE },
		{ "add at alpha 0 drops by one", true, 0x102030, 255, 255, 255, 0, 0x0F1F2F },
		{ "add saturates per channel", true, 0xF01000, 100, 100, 0, 255, 0xFF7300 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Raster raster;
		raster.At(3, 4) = c.old;
		if (c.add)
			raster.g.AddPixel(3, 4, c.r, c.g, c.b, c.a);
		else
			raster.g.BlendPixel(3, 4, c.r, c.g, c.b, c.a);
		EXPECT_EQ(raster.At(3, 4), c.expected);
	}
}

TEST(Raster, PointsOutsideAreIgnored)
{
	Raster raster;
	// One step past each edge, and one far away. Without a check on x, (WINDOWW, 0) would land on
	// the first pixel of row 1, and (-1, 0) would write before the buffer.
	const int points[][2] = { { -1, 0 }, { 0, -1 }, { WINDOWW, 0 }, { 0, WINDOWH }, { -100000, 5 } };
	for (auto& p : points)
	{
		raster.g.BlendPixel(p[0], p[1], 255, 255, 255, 255);
		raster.g.AddPixel(p[0], p[1], 255, 255, 255, 255);
	}
	EXPECT_TRUE(raster.Lit().empty());
}

TEST(Raster, ClearRectClearsOnlyTheInterior)
{
	Raster raster;
	raster.g.FillRect(0, 0, 30, 30, 255, 255, 255, 255);
	raster.g.ClearRect(10, 10, 5, 5);
	for (int y = 0; y < 30; y++)
		for (int x = 0; x < 30; x++)
		{
			// The left column and top row of the rectangle are kept: x = 10 with w = 5 clears
			// columns 11 to 14, so 5 x 5 clears 4 x 4 pixels.
			bool cleared = x >= 11 && x <= 14 && y >= 11 && y <= 14;
			EXPECT_EQ(raster.At(x, y), cleared ? 0u : 0xFFFFFFu) << x << "," << y;
		}
}

TEST(Raster, ClearRectClipsToTheRaster)
{
	struct Case
	{
		const char* name;
		int x, y, w, h;
	};
	const Case cases[] = {
		{ "past the left and top", -20, -20, 30, 30 },
		{ "past the right and bottom", WINDOWW - 10, WINDOWH - 10, 50, 50 },
		{ "larger than the raster", -5, -5, WINDOWW + 10, WINDOWH + 10 },
		{ "entirely outside", WINDOWW + 5, 10, 10, 10 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Raster raster;
		raster.g.FillRect(0, 0, WINDOWW, WINDOWH, 255, 255, 255, 255);
		raster.g.ClearRect(c.x, c.y, c.w, c.h);
		long cleared = 0;
		for (int y = 0; y < WINDOWH; y++)
			for (int x = 0; x < WINDOWW; x++)
			{
				// The same open interval as in the test above. For x = -20 and w = 30 it leaves
				// columns 0 to 9 to be cleared.
				bool inside = x > c.x && x < c.x + c.w && y > c.y && y < c.y + c.h;
				// ASSERT stops at the first wrong pixel, where EXPECT could report nearly every
				// pixel of the raster.
				ASSERT_EQ(raster.At(x, y), inside ? 0u : 0xFFFFFFu) << x << "," << y;
				cleared += inside;
			}
		// Makes sure the case did clear something. Only the case that starts right of the raster
		// may clear nothing.
		if (c.x < WINDOWW)
		{
			EXPECT_GT(cleared, 0);
		}
	}
}

TEST(Raster, LinesLightExactlyTheSteppedPixels)
{
	struct Case
	{
		const char* name;
		int x1, y1, x2, y2;
		Points expected;
	};
	// One pixel per step along the longer axis, both ends included. Exact halves go towards the
	// end with the larger x: from (0, 0) to (4, 2), column 1 lies at y = 0.5 and takes row 1. The
	// line drawn backwards therefore lights the same pixels.
	const Case cases[] = {
		{ "shallow", 0, 0, 4, 2, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 }, { 4, 2 } } },
		{ "shallow, drawn backwards", 4, 2, 0, 0, { { 0, 0 }, { 1, 1 }, { 2, 1 }, { 3, 2 }, { 4, 2 } } },
		{ "steep", 0, 0, 2, 4, { { 0, 0 }, { 1, 1 }, { 1, 2 }, { 2, 3 }, { 2, 4 } } },
		{ "rising", 0, 2, 4, 0, { { 0, 2 }, { 1, 1 }, { 2, 1 }, { 3, 0 }, { 4, 0 } } },
		{ "one point", 5, 5, 5, 5, { { 5, 5 } } },
		{ "horizontal", 2, 3, 5, 3, { { 2, 3 }, { 3, 3 }, { 4, 3 }, { 5, 3 } } },
		{ "vertical", 7, 1, 7, 3, { { 7, 1 }, { 7, 2 }, { 7, 3 } } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Raster raster;
		raster.g.DrawLine(c.x1 + 10, c.y1 + 10, c.x2 + 10, c.y2 + 10, 255, 255, 255, 255);
		EXPECT_EQ(raster.Lit(), Shift(c.expected, 10, 10));
	}
}

TEST(Raster, LinesClipAtEveryEdge)
{
	struct Case
	{
		const char* name;
		int x1, y1, x2, y2;
	};
	const Case cases[] = {
		{ "left", -10, 50, 10, 60 },
		{ "right", WINDOWW - 10, 50, WINDOWW + 10, 60 },
		{ "top", 50, -10, 60, 10 },
		{ "bottom", 50, WINDOWH - 10, 60, WINDOWH + 10 },
		{ "corner to corner and beyond", -20, -20, WINDOWW + 20, WINDOWH + 20 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The whole line, gathered from shifted copies that each show a part of it; clipping
		// must keep exactly the part that lies on the raster.
		Points whole;
		// The offsets move a raster-sized window over the line from -600 to 600. Steps of 300 are
		// shorter than either side of the raster, so neighbouring windows overlap and leave no
		// gap.
		for (int ox = -2; ox <= 2; ox++)
			for (int oy = -2; oy <= 2; oy++)
			{
				Raster part;
				part.g.DrawLine(c.x1 - ox * 300, c.y1 - oy * 300, c.x2 - ox * 300, c.y2 - oy * 300, 255, 255, 255, 255);
				for (auto p : part.Lit())
					whole.insert({ p.first + ox * 300, p.second + oy * 300 });
			}
		Raster raster;
		raster.g.DrawLine(c.x1, c.y1, c.x2, c.y2, 255, 255, 255, 255);
		EXPECT_EQ(raster.Lit(), InsideRaster(whole));
		// Two empty sets would be equal as well, so the line must show something.
		EXPECT_FALSE(raster.Lit().empty());
	}
}

TEST(Raster, XorLineStaysInsideTheSimulationArea)
{
	Raster raster;
	// The area ends at column 611 and row 383, well inside the raster, so this line loses columns
	// 612 to 620.
	raster.g.XorLine(600, 10, 620, 10);
	Points expected;
	for (int x = 600; x <= 611; x++)
		expected.insert({ x, 10 });
	EXPECT_EQ(raster.Lit(), expected);
	EXPECT_EQ(raster.At(605, 10), 0xC0C0C0u); // over black: light grey

	raster.At(300, 390) = 0;
	raster.g.XorLine(300, 380, 300, 400);
	EXPECT_EQ(raster.At(300, 383), 0xC0C0C0u);
	EXPECT_EQ(raster.At(300, 384), 0u);

	raster.At(20, 20) = 0xFFFFFF;
	raster.g.XorLine(20, 20, 20, 20);
	EXPECT_EQ(raster.At(20, 20), 0x404040u); // over light: dark grey
}

TEST(Raster, RectanglesOutlineAndFill)
{
	Raster raster;
	raster.g.DrawRect(10, 10, 4, 3, 255, 255, 255, 255);
	EXPECT_EQ(raster.Lit(), Points({ { 10, 10 }, { 11, 10 }, { 12, 10 }, { 13, 10 }, { 10, 11 }, { 13, 11 },
	                                 { 10, 12 }, { 11, 12 }, { 12, 12 }, { 13, 12 } }));

	// A one-row rectangle blends its row twice.
	Raster twice;
	for (int x = 0; x < 5; x++)
		twice.At(x, 0) = 0xFFFFFF;
	// The top and bottom edges are the same row here. Black at alpha 128 leaves (127 * old) >> 8
	// each time: 32385 >> 8 = 126, then 16002 >> 8 = 62.
	twice.g.DrawRect(0, 0, 5, 1, 0, 0, 0, 128);
	EXPECT_EQ(twice.At(2, 0), 0x3E3E3Eu); // 255 -> 126 -> 62

	Raster fill;
	// The first box keeps 3 x 2 pixels in the far corner. The second spans x from -5 to 1 and y
	// from -5 to 0, so two pixels remain. The third has no width and draws nothing.
	fill.g.FillRect(WINDOWW - 3, WINDOWH - 2, 10, 10, 255, 255, 255, 255);
	fill.g.FillRect(-5, -5, 7, 6, 255, 255, 255, 255);
	fill.g.FillRect(50, 50, 0, 10, 255, 255, 255, 255);
	Points expected;
	for (int x = WINDOWW - 3; x < WINDOWW; x++)
		for (int y = WINDOWH - 2; y < WINDOWH; y++)
			expected.insert({ x, y });
	for (int x = 0; x < 2; x++)
		expected.insert({ x, 0 });
	EXPECT_EQ(fill.Lit(), expected);
}

TEST(Raster, EllipsesLightExactlyTheirPixels)
{
	struct Case
	{
		const char* name;
		bool filled;
		int rx, ry;
		Points expected; // offsets from the centre
	};
	// Each outline column starts at the height where the one before it ended, which keeps the edge
	// closed. With radius 1 the middle column starts at height 0 and lights the centre; with 2 x 2
	// it starts at height 1, so the centre stays dark.
	const Case cases[] = {
		{ "outline radius 1", false, 1, 1, { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 }, { 0, 0 } } },
		{ "filled radius 1", true, 1, 1, { { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 }, { 0, 0 } } },
		{ "outline 2 x 1", false, 2, 1, { { -2, 0 }, { 2, 0 }, { -1, 0 }, { 1, 0 }, { 0, 0 }, { 0, -1 }, { 0, 1 } } },
		{ "filled 2 x 2", true, 2, 2, { { -2, 0 }, { 2, 0 }, { -1, -1 }, { -1, 0 }, { -1, 1 }, { 1, -1 }, { 1, 0 }, { 1, 1 }, { 0, -2 }, { 0, -1 }, { 0, 0 }, { 0, 1 }, { 0, 2 } } },
		{ "outline 2 x 2", false, 2, 2, { { -2, 0 }, { 2, 0 }, { -1, -1 }, { -1, 0 }, { -1, 1 }, { 1, -1 }, { 1, 0 }, { 1, 1 }, { 0, -2 }, { 0, -1 }, { 0, 1 }, { 0, 2 } } },
		{ "filled zero width is a column", true, 0, 3, { { 0, -3 }, { 0, -2 }, { 0, -1 }, { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 } } },
		{ "outline zero width is a column", false, 0, 1, { { 0, -1 }, { 0, 0 }, { 0, 1 } } },
		{ "negative width draws nothing", true, -1, 3, {} },
		{ "negative width outline draws nothing", false, -2, 2, {} },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Raster raster;
		if (c.filled)
			raster.g.FillCircle(50, 60, c.rx, c.ry, 255, 255, 255, 255);
		else
			raster.g.DrawCircle(50, 60, c.rx, c.ry, 255, 255, 255, 255);
		EXPECT_EQ(raster.Lit(), Shift(c.expected, 50, 60));
	}
}

TEST(Raster, EllipsesClipAtEveryEdge)
{
	struct Case
	{
		const char* name;
		int cx, cy;
	};
	const Case cases[] = {
		{ "left", 1, 100 }, { "right", WINDOWW - 2, 100 }, { "top", 100, 1 }, { "bottom", 100, WINDOWH - 2 },
		{ "corner", 0, 0 }, { "far corner", WINDOWW - 1, WINDOWH - 1 },
	};
	for (bool filled : { false, true })
	{
		Raster unclipped;
		if (filled)
			unclipped.g.FillCircle(200, 200, 6, 4, 255, 255, 255, 255);
		else
			unclipped.g.DrawCircle(200, 200, 6, 4, 255, 255, 255, 255);
		// The shape around (0, 0), taken where radii 6 and 4 fit entirely on the raster, so that
		// moving it gives the unclipped answer for each case.
		Points shape = Shift(unclipped.Lit(), -200, -200);
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::string(c.name) + (filled ? " filled" : " outline"));
			Raster raster;
			if (filled)
				raster.g.FillCircle(c.cx, c.cy, 6, 4, 255, 255, 255, 255);
			else
				raster.g.DrawCircle(c.cx, c.cy, 6, 4, 255, 255, 255, 255);
			EXPECT_EQ(raster.Lit(), InsideRaster(Shift(shape, c.cx, c.cy)));
		}
	}
}

TEST(Raster, PicturesClipRowsAndColumns)
{
	// Each source pixel holds its own row and column, so the drawn rows show which were kept.
	PixelBuffer picture(4, 10);
	// The row goes into the red channel and the column into the blue, both counted from 1 so that
	// no pixel is 0. Row 0, column 2 is 0x140000 + 3 * 0x14 = 0x14003C.
	for (int y = 0; y < 10; y++)
		for (int x = 0; x < 4; x++)
			picture.pixels[y * 4 + x] = 0x140000u * (unsigned)(y + 1) + 0x14u * (unsigned)(x + 1);

	struct Case
	{
		const char* name;
		int x, y, alpha;
		int firstRow, lastRow; // source rows expected on screen
	};
	const Case cases[] = {
		{ "above the top starts with the sixth row", 10, -5, 255, 5, 9 },
		{ "near the bottom draws the first four rows", 10, 420, 255, 0, 3 },
		{ "blended above the top", 10, -5, 254, 5, 9 },
		{ "blended near the bottom", 10, 420, 254, 0, 3 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Raster raster;
		raster.g.DrawImage(&picture, c.x, c.y, c.alpha);
		for (int row = 0; row < 10; row++)
		{
			int sy = c.y + row;
			bool shown = row >= c.firstRow && row <= c.lastRow;
			// At does not check its coordinates, so rows off the raster must be skipped before
			// reading.
			if (sy < 0 || sy >= WINDOWH)
				continue;
			unsigned int p = raster.At(c.x + 1, sy);
			EXPECT_EQ(p != 0, shown) << "row " << row;
		}
		// The loop samples a single column, so the total checks the rest: 4 x 5 = 20 pixels above
		// the top and 4 x 4 = 16 near the bottom.
		EXPECT_EQ(raster.Lit().size(), (size_t)(4 * (c.lastRow - c.firstRow + 1)));
	}

	Raster sides;
	sides.g.DrawImage(&picture, -2, 0, 255);
	sides.g.DrawImage(&picture, WINDOWW - 1, 20, 255);
	EXPECT_EQ(sides.At(0, 0), 0x14003Cu); // column 2 of the picture
	EXPECT_EQ(sides.At(1, 0), 0x140050u);
	EXPECT_EQ(sides.At(WINDOWW - 1, 20), 0x140014u);
	EXPECT_EQ(sides.Lit().size(), (size_t)(2 * 10 + 1 * 10));

	Raster none;
	none.g.DrawImage(nullptr, 0, 0, 255);
	none.g.DrawPixels(nullptr, 0, 0, 5, 5, 255);
	EXPECT_TRUE(none.Lit().empty());
}

TEST(Raster, RawImageIsAddedWithScaledAlpha)
{
	// Width 2 and height 1, then four bytes per pixel: opaque white, and red at alpha 128.
	const unsigned char image[] = { 2, 1, 255, 255, 255, 255, 255, 0, 0, 128 };
	Raster raster;
	raster.g.DrawRawImage(image, WINDOWW - 1, 5, 1.0f);
	EXPECT_EQ(raster.At(WINDOWW - 1, 5), 0xFEFEFEu);
	raster.g.DrawRawImage(image, 10, 5, 0.5f);
	EXPECT_EQ(raster.At(10, 5), 0x7E7E7Eu);  // alpha int(255 * 0.5) = 127
	EXPECT_EQ(raster.At(11, 5), 0x3F0000u);  // alpha 64
}

TEST(Raster, DumpFrameCopiesTheRaster)
{
	Raster raster;
	raster.At(628, 423) = 0x123456;
	// The caller owns the returned buffer. Changing the raster afterwards tells a real copy from a
	// shared pointer.
	std::unique_ptr<PixelBuffer> frame(raster.g.DumpFrame());
	ASSERT_EQ(frame->width, WINDOWW);
	ASSERT_EQ(frame->height, WINDOWH);
	EXPECT_EQ(frame->pixels[423 * WINDOWW + 628], 0x123456u);
	raster.At(628, 423) = 0;
	EXPECT_EQ(frame->pixels[423 * WINDOWW + 628], 0x123456u);
}

TEST(Raster, GradientInterpolatesBetweenSortedStops)
{
	{
		const unsigned int colours[] = { 0xFFFFFF, 0x000000 };
		const float positions[] = { 1.0f, 0.0f }; // out of order on purpose
		unsigned char* table = Graphics::GenerateGradient(colours, positions, 2, 4);
		ASSERT_NE(table, nullptr);
		// Entry i samples t = i / 4, not i / 3, so the table stops short of the last stop: 255 * 3
		// / 4 = 191.25 is cut to 191.
		const int expected[] = { 0, 63, 127, 191 };
		for (int i = 0; i < 4; i++)
			for (int c = 0; c < 3; c++)
				EXPECT_EQ(table[i * 3 + c], expected[i]) << i;
		// The table belongs to the caller and is released with free, not delete[].
		free(table);
	}
	{
		// Three stops: the segment moves on once t passes the middle stop.
		const unsigned int colours[] = { 0x000000, 0xFF0000, 0xFF00FF };
		const float positions[] = { 0.0f, 0.5f, 1.0f };
		unsigned char* table = Graphics::GenerateGradient(colours, positions, 3, 4);
		ASSERT_NE(table, nullptr);
		// t = 0.25 is halfway through the first segment, where 127.5 is cut to 127. t = 0.75 is
		// halfway through the second, where only blue still rises.
		const int red[] = { 0, 127, 255, 255 };
		const int blue[] = { 0, 0, 0, 127 };
		for (int i = 0; i < 4; i++)
		{
			EXPECT_EQ(table[i * 3 + 0], red[i]) << i;
			EXPECT_EQ(table[i * 3 + 1], 0) << i;
			EXPECT_EQ(table[i * 3 + 2], blue[i]) << i;
		}
		free(table);
	}
}
