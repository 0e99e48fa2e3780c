/*
 * Tests drawing on a Surface, a view of pixel words with a clip rectangle, and the ownership rules
 * of the buffers behind it. One table wraps each drawing call so that a plain box can drive it;
 * the tests run that table over ordinary and extreme boxes and compare whole canvases word by
 * word. Ellipses are also checked against simple reference walks kept here. The last tests cover
 * lending a picture to the raster, and copying and moving pictures.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/SurfaceDraw.h"

namespace
{
	constexpr int W = 64, H = 48;
	// The clip of the clipped canvas: columns 16..47, rows 12..35.
	constexpr int CL = 16, CT = 12, CW = 32, CH = 24, CR = CL + CW, CB = CT + CH;

	// A canvas of distinct, mid-grey-ish words, so every blend, add or xor shows.
	struct Canvas
	{
		std::vector<unsigned int> words;
		// The words depend only on the index, so any two new canvases are equal and can be
		// compared after drawing. The product wraps in unsigned arithmetic, and the remainder
		// keeps the largest possible word at 0xBF9F8E, within 24 bits.
		Canvas() : words((size_t)W * H)
		{
			for (int i = 0; i < W * H; i++)
				words[i] = 0x402010u + (unsigned)(i * 2654435761u % 0x7F7F7F);
		}
		// The surface points into words, so it must not outlive the canvas.
		Surface Whole() { return MakeSurface(words.data(), W, H); }
		Surface Clipped() { return ClipSurface(Whole(), CL, CT, CW, CH); }
	};

	using Draw = std::function<void(const Surface&, int x, int y, int w, int h)>;

	// Shape boxes against the clip: inside, across each edge and corner, outside on each side,
	// over all of it, and empty or negative sizes.
	struct Box
	{
		const char* name;
		int x, y, w, h;
	};
	const Box kBoxes[] = {
		{ "inside", 20, 16, 10, 8 },
		{ "across left", 10, 16, 12, 8 },
		{ "across right", 40, 16, 12, 8 },
		{ "across top", 20, 8, 10, 9 },
		{ "across bottom", 20, 30, 10, 9 },
		{ "across top left", 10, 6, 12, 10 },
		{ "across top right", 42, 6, 12, 10 },
		{ "across bottom left", 10, 32, 12, 10 },
		{ "across bottom right", 42, 32, 12, 10 },
		{ "outside left", 2, 16, 10, 8 },
		{ "outside right", 50, 16, 10, 8 },
		{ "outside above", 20, 0, 10, 8 },
		{ "outside below", 20, 38, 10, 8 },
		{ "over all", 4, 4, 56, 40 },
		{ "one pixel", 30, 20, 1, 1 },
		{ "one row", 10, 20, 50, 1 },
		{ "one column", 30, 2, 1, 44 },
		{ "zero width", 30, 20, 0, 5 },
		{ "zero height", 30, 20, 5, 0 },
		{ "negative width", 30, 20, -4, 6 },
		{ "negative height", 30, 20, 6, -4 },
	};

	// Coordinates that overflowed an int in x + w, x + 1 or y + h before.
	const Box kHugeBoxes[] = {
		{ "near INT_MAX", INT_MAX - 3, INT_MAX - 3, 10, 10 },
		{ "at INT_MAX", INT_MAX, INT_MAX, INT_MAX, INT_MAX },
		{ "near INT_MIN", INT_MIN, INT_MIN, 10, 10 },
		{ "from INT_MIN, INT_MAX wide", INT_MIN, INT_MIN, INT_MAX, INT_MAX },
		{ "inside, INT_MAX wide", 20, 16, INT_MAX, INT_MAX },
		{ "inside, INT_MIN wide", 20, 16, INT_MIN, INT_MIN },
		{ "left of it, INT_MAX wide", -10, -10, INT_MAX, INT_MAX },
		{ "x at INT_MAX only", INT_MAX, 20, 5, 5 },
		{ "y at INT_MIN only", 20, INT_MIN, 5, 5 },
	};

	// As large as the biggest bitmap the tests ask for: the XorBitmap entry caps its box at 12 x
	// 10.
	const unsigned char kMask[12 * 10] = {
		1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0,
		0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0,
		1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1, 0,
		0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0,
	};

	std::vector<unsigned int> Picture(int w, int h)
	{
		// A negative size gives an empty picture. Callers cap both sides at 64 first, as a buffer
		// for an INT_MAX box could not be allocated.
		std::vector<unsigned int> words((size_t)std::max(w, 0) * std::max(h, 0));
		for (size_t i = 0; i < words.size(); i++)
			words[i] = 0x102030u * (unsigned)(i % 7 + 1);
		return words;
	}

	// An RGBA byte image of at most 12 x 10 pixels.
	std::vector<unsigned char> RawImage(int w, int h)
	{
		// Each side must fit the one-byte header field, and a negative size becomes 0, which
		// leaves an image of just the two header bytes.
		w = std::clamp(w, 0, 12);
		h = std::clamp(h, 0, 10);
		std::vector<unsigned char> bytes = { (unsigned char)w, (unsigned char)h };
		for (int i = 0; i < w * h; i++)
			bytes.insert(bytes.end(), { (unsigned char)(i * 20), 90, (unsigned char)(255 - i), (unsigned char)(i * 7) });
		return bytes;
	}

	struct Primitive
	{
		const char* name;
		Draw draw;
	};

	// Every primitive, driven by a box. Shapes given by a centre use the box's middle.
	std::vector<Primitive> Primitives()
	{
		// Adds in 64 bits, because v + size / 2 can pass INT_MAX for the huge boxes. The cast back
		// may wrap, but both canvases of a comparison then get the same centre.
		auto mid = [](int v, int size) { return (int)((long long)v + size / 2); };
		return {
			{ "SetRect", [](const Surface& s, int x, int y, int w, int h) { surface::SetRect(s, x, y, w, h, 0xABCDEF); } },
			{ "ClearRect", [](const Surface& s, int x, int y, int w, int h) { surface::ClearRect(s, x, y, w, h); } },
			{ "FillRect", [](const Surface& s, int x, int y, int w, int h) { surface::FillRect(s, x, y, w, h, 200, 10, 90, 100); } },
			{ "DrawRect", [](const Surface& s, int x, int y, int w, int h) { surface::DrawRect(s, x, y, w, h, 30, 250, 60, 128); } },
			{ "DrawPixels copy", [](const Surface& s, int x, int y, int w, int h) {
				 // Only the size is capped. The position stays extreme, and a negative size still
				 // reaches DrawPixels, with an empty buffer behind it.
				 std::vector<unsigned int> p = Picture(std::min(w, 64), std::min(h, 64));
				 surface::DrawPixels(s, p.data(), x, y, std::min(w, 64), std::min(h, 64), 255);
			 } },
			{ "DrawPixels blend", [](const Surface& s, int x, int y, int w, int h) {
				 std::vector<unsigned int> p = Picture(std::min(w, 64), std::min(h, 64));
				 surface::DrawPixels(s, p.data(), x, y, std::min(w, 64), std::min(h, 64), 77);
			 } },
			{ "DrawRawImage", [](const Surface& s, int x, int y, int w, int h) {
				 std::vector<unsigned char> raw = RawImage(w, h);
				 surface::DrawRawImage(s, raw.data(), x, y, 0.8f);
			 } },
			{ "DrawLine down", [](const Surface& s, int x, int y, int w, int h) {
				 // Line ends are inclusive, so width 10 at x = 20 ends at 29. Width 0 ends at x -
				 // 1, so an empty box still gives a line. The sums use 64 bits so that the test
				 // itself does not overflow an int.
				 surface::DrawLine(s, x, y, (int)((long long)x + w - 1), (int)((long long)y + h - 1), 255, 255, 0, 140);
			 } },
			{ "DrawLine up", [](const Surface& s, int x, int y, int w, int h) {
				 surface::DrawLine(s, (int)((long long)x + w - 1), y, x, (int)((long long)y + h - 1), 0, 255, 255, 255);
			 } },
			{ "XorLine", [](const Surface& s, int x, int y, int w, int h) {
				 surface::XorLine(s, x, (int)((long long)y + h - 1), (int)((long long)x + w - 1), y);
			 } },
			{ "DrawCircle", [mid](const Surface& s, int x, int y, int w, int h) {
				 surface::DrawCircle(s, mid(x, w), mid(y, h), w / 2, h / 2, 250, 0, 250, 128);
			 } },
			{ "FillCircle", [mid](const Surface& s, int x, int y, int w, int h) {
				 surface::FillCircle(s, mid(x, w), mid(y, h), w / 2, h / 2, 0, 0, 250, 100);
			 } },
			{ "BlendChar", [](const Surface& s, int x, int y, int, int) { surface::BlendChar(s, x, y, 'W', 255, 128, 0, 200); } },
			{ "AddChar", [](const Surface& s, int x, int y, int, int) { surface::AddChar(s, x, y, '@', 255, 128, 0, 200); } },
			{ "SetChar", [](const Surface& s, int x, int y, int, int) { surface::SetChar(s, x, y, '#', 255, 128, 0, 200); } },
			{ "XorBitmap", [](const Surface& s, int x, int y, int w, int h) {
				 // The caps keep the bitmap within kMask; zero and negative sizes pass through
				 // unchanged.
				 surface::XorBitmap(s, kMask, x, y, std::min(w, 12), std::min(h, 10));
			 } },
			{ "XorDottedRect", [](const Surface& s, int x, int y, int w, int h) { surface::XorDottedRect(s, x, y, w, h); } },
		};
	}

	// Drawing into the clipped canvas must give the unclipped drawing inside the clip and
	// leave every pixel outside it as it was.
	void ExpectClippedMatchesWhole(const Draw& draw, const Box& box)
	{
		// Three equal canvases: one drawn without the clip, one drawn with it, and one left alone
		// as the record of what the pixels outside the clip held.
		Canvas whole, clipped, untouched;
		draw(whole.Whole(), box.x, box.y, box.w, box.h);
		draw(clipped.Clipped(), box.x, box.y, box.w, box.h);
		// Counting first gives one message per case instead of one per wrong pixel.
		int wrong = 0, outside = 0;
		for (int y = 0; y < H; y++)
			for (int x = 0; x < W; x++)
			{
				const size_t i = (size_t)y * W + x;
				if (x >= CL && x < CR && y >= CT && y < CB)
					wrong += clipped.words[i] != whole.words[i];
				else
					outside += clipped.words[i] != untouched.words[i];
			}
		EXPECT_EQ(wrong, 0) << "pixels inside the clip that differ from the unclipped drawing";
		EXPECT_EQ(outside, 0) << "pixels written outside the clip";
	}
}

TEST(Surface, EveryPrimitiveClipsLikeTheUnclippedDrawing)
{
	for (const Primitive& p : Primitives())
		for (const Box& box : kBoxes)
		{
			SCOPED_TRACE(std::string(p.name) + ", " + box.name);
			ExpectClippedMatchesWhole(p.draw, box);
		}
}

// This compares clipped with unclipped drawing at the same extreme box, so a result that is wrong
// in the same way on both would pass. The next test checks the drawing itself against ordinary
// sizes.
TEST(Surface, HugeCoordinatesNeitherOverflowNorWriteOutside)
{
	for (const Primitive& p : Primitives())
		for (const Box& box : kHugeBoxes)
		{
			SCOPED_TRACE(std::string(p.name) + ", " + box.name);
			ExpectClippedMatchesWhole(p.draw, box);
		}
}

// Where a huge size reaches past the surface, the drawing equals one with a size that just does.
TEST(Surface, HugeSizesDrawLikeSizesThatJustReachTheEdge)
{
	struct Case
	{
		const char* primitive;
		// Both boxes go to the same primitive and must leave equal canvases. The small one still
		// has to pass the 64 x 48 surface: x = 20 with w = 100 ends at 119.
		Box huge, small;
	};
	const Box nothing = { "", -100, -100, 0, 0 }; // draws nothing on the canvas
	// The huge line runs from -1073741824 to 1073741822 on both axes and its small twin from -1000
	// to 998, so both cover the diagonal x = y. The FillCircle centre, INT_MAX - 2 + 5, wraps to
	// INT_MIN + 2, which is off the canvas as well.
	const Case cases[] = {
		{ "SetRect", { "", 20, 16, INT_MAX, INT_MAX }, { "", 20, 16, 100, 100 } },
		{ "FillRect", { "", -10, 30, INT_MAX, INT_MAX }, { "", -10, 30, 100, 100 } },
		{ "FillRect", { "", INT_MIN, INT_MIN, INT_MAX, INT_MAX }, nothing },
		{ "ClearRect", { "", INT_MAX, 10, 5, 5 }, nothing },
		{ "ClearRect", { "", 5, 10, INT_MAX, INT_MAX }, { "", 5, 10, 100, 100 } },
		{ "DrawRect", { "", 20, 16, INT_MAX, INT_MAX }, { "", 20, 16, 100, 100 } },
		{ "DrawRect", { "", INT_MIN, INT_MIN, INT_MAX, INT_MAX }, nothing },
		{ "DrawPixels copy", { "", INT_MAX - 3, 10, 10, 10 }, nothing },
		{ "DrawPixels blend", { "", 10, INT_MAX - 3, 10, 10 }, nothing },
		{ "DrawPixels copy", { "", -5, INT_MIN, 10, 10 }, nothing },
		// Ends beyond the coordinate bound are held at it; a slope of 1 stays exact.
		{ "DrawLine down", { "", -(1 << 30), -(1 << 30), INT_MAX, INT_MAX }, { "", -1000, -1000, 1999, 1999 } },
		{ "XorDottedRect", { "", 20, 16, INT_MAX, INT_MAX }, { "", 20, 16, 101, 101 } },
		{ "XorDottedRect", { "", INT_MAX, INT_MAX, 5, 5 }, nothing },
		{ "FillCircle", { "", INT_MAX - 2, 20, 10, 10 }, nothing },
		{ "DrawCircle", { "", INT_MIN, 20, 10, 10 }, nothing },
		{ "BlendChar", { "", INT_MAX - 3, 20, 0, 0 }, nothing },
		{ "SetChar", { "", 20, INT_MIN, 0, 0 }, nothing },
	};
	// Kept in a local because draw points into it below; a temporary would be gone by the time
	// draw is called.
	const std::vector<Primitive> primitives = Primitives();
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.primitive) + " " + std::to_string(c.huge.x) + "," + std::to_string(c.huge.y));
		const Draw* draw = nullptr;
		for (const Primitive& p : primitives)
			if (c.primitive == std::string(p.name))
				draw = &p.draw;
		// The lookup goes by name, so renaming an entry in Primitives without changing the cases
		// ends the test here.
		ASSERT_NE(draw, nullptr);
		Canvas huge, small;
		(*draw)(huge.Whole(), c.huge.x, c.huge.y, c.huge.w, c.huge.h);
		(*draw)(small.Whole(), c.small.x, c.small.y, c.small.w, c.small.h);
		EXPECT_EQ(huge.words, small.words);
	}
}

namespace
{
	// The ellipse walks as the raster always stepped them, one column after another over the
	// whole ellipse with every pixel checked on its own: the clipped walks must agree.
	bool Inside(int dx, int dy, int rx, int ry)
	{
		// Doubles, because the products pass the int range: 500 * 500 * 400 * 400 is 40000000000.
		// Points exactly on the edge count as inside. With rx = 0 every dy would pass and the
		// walks below would not end, so the cases use radii of at least 2 there.
		double rx2 = (double)rx * rx, ry2 = (double)ry * ry;
		return (double)dy * dy * rx2 + (double)dx * dx * ry2 <= rx2 * ry2;
	}

	// Walks the left half column by column and mirrors each pixel to the other three quarters. k -
	// ry is the height above the centre line, starting at 0. For 2 x 2 the columns -2, -1 and 0
	// plot heights 0, then 0 to 1, then 1 to 2.
	void SteppedOutline(const Surface& s, int cx, int cy, int rx, int ry)
	{
		auto plot = [&](int x, int y) { surface::BlendPixel(s, x, y, 250, 0, 250, 128); };
		int j = ry;
		for (int dx = -rx; dx <= 0; dx++)
		{
			// Starting at j means that each column plots at least one pixel, even where the edge
			// does not rise.
			int last = j;
			for (int k = j; Inside(dx, k - ry, rx, ry); k++)
				last = k;
			for (int k = j; k <= last; k++)
			{
				int dy = k - ry;
				plot(cx + dx, cy + dy);
				// On an axis the mirrored pixel is the same one. At alpha 128 a second blend would
				// change its colour, so it must be skipped.
				if (dx)
					plot(cx - dx, cy + dy);
				if (dy)
				{
					plot(cx + dx, cy - dy);
					if (dx)
						plot(cx - dx, cy - dy);
				}
			}
			j = last;
		}
	}

	// For 2 x 2 the columns -2, -1 and 0 get half heights 0, 1 and 2, which makes them 1, 3 and 5
	// pixels tall. Every pixel is blended exactly once.
	void SteppedFill(const Surface& s, int cx, int cy, int rx, int ry)
	{
		int j = ry + 1;
		for (int dx = -rx; dx <= 0; dx++)
		{
			// j is never reset, since the ellipse only gets taller towards the middle. It stops at
			// the first height outside, hence the - 1 in half.
			while (Inside(dx, j - ry, rx, ry))
				j++;
			int half = j - 1 - ry;
			for (int dy = -half; dy <= half; dy++)
			{
				surface::BlendPixel(s, cx + dx, cy + dy, 250, 0, 250, 128);
				if (dx)
					surface::BlendPixel(s, cx - dx, cy + dy, 250, 0, 250, 128);
			}
		}
	}
}

TEST(Surface, EllipsesSkippingHiddenColumnsMatchTheFullWalk)
{
	struct Case
	{
		const char* name;
		int cx, cy, rx, ry;
	};
	// Only the square of ry enters the inside check, so a radius of -6 draws like 6. In the very
	// tall outline the middle column starts at height 2598, so column 30 of the canvas stays
	// untouched. The two cases showing one half cover columns -25 to 15 and 50 to 90; with the
	// clip on they must change nothing.
	const Case cases[] = {
		{ "round, inside", 32, 24, 8, 8 },
		{ "wide, across both sides", 32, 24, 60, 5 },
		{ "tall, across top and bottom", 32, 24, 5, 70 },
		{ "very tall and narrow", 30, 20, 2, 3000 },
		{ "centre far left", -40, 24, 60, 30 },
		{ "centre far right", 100, 24, 60, 30 },
		{ "centre above, wide", 32, -20, 100, 25 },
		{ "only the mirror half shows", -5, 24, 20, 10 },
		{ "only the left half shows", 70, 24, 20, 10 },
		{ "negative vertical radius", 32, 24, 10, -6 },
		{ "flat", 32, 24, 20, 0 },
		{ "beyond every side", 32, 24, 500, 400 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Each case runs with both clips, because skipping columns depends on where the clip
		// begins and ends.
		for (bool clipped : { false, true })
		{
			Canvas stepped, ours;
			Surface a = clipped ? stepped.Clipped() : stepped.Whole(), b = clipped ? ours.Clipped() : ours.Whole();
			SteppedOutline(a, c.cx, c.cy, c.rx, c.ry);
			surface::DrawCircle(b, c.cx, c.cy, c.rx, c.ry, 250, 0, 250, 128);
			EXPECT_EQ(ours.words, stepped.words) << "outline, clipped " << clipped;

			Canvas steppedFill, ourFill;
			a = clipped ? steppedFill.Clipped() : steppedFill.Whole();
			b = clipped ? ourFill.Clipped() : ourFill.Whole();
			SteppedFill(a, c.cx, c.cy, c.rx, c.ry);
			surface::FillCircle(b, c.cx, c.cy, c.rx, c.ry, 250, 0, 250, 128);
			EXPECT_EQ(ourFill.words, steppedFill.words) << "fill, clipped " << clipped;
		}
	}
}

// The character calls return the pen position for the next glyph, x plus the glyph's width, even
// if nothing was visible. Near INT_MAX the sum is held at INT_MAX instead of wrapping to a
// negative position.
TEST(Surface, GlyphPenStaysInTheIntRange)
{
	Canvas canvas;
	const int width = font::Width('W');
	EXPECT_EQ(surface::BlendChar(canvas.Whole(), 3, 3, 'W', 255, 255, 255, 255), 3 + width);
	EXPECT_EQ(surface::BlendChar(canvas.Whole(), INT_MAX - 1, 3, 'W', 255, 255, 255, 255), INT_MAX);
	EXPECT_EQ(surface::AddChar(canvas.Whole(), INT_MIN, INT_MIN, 'W', 255, 255, 255, 255), INT_MIN + width);
}

TEST(Surface, ClipSurfaceNarrowsAndNeverWidens)
{
	Canvas canvas;
	struct Case
	{
		const char* name;
		int x, y, w, h;
		// The expected clip, with right and bottom exclusive: an offset of 2 and a width of 4 give
		// 16 + 2 = 18 and 18 + 4 = 22.
		int left, top, right, bottom;
	};
	// A box that misses the clip leaves an empty one on the nearest edge, not an inverted one: to
	// the right, both sides end at CR. In the huge case the box ends at INT_MIN + INT_MAX = -1,
	// left of the clip, so both sides end at CL.
	const Case cases[] = {
		{ "inside", 2, 3, 4, 5, 18, 15, 22, 20 },
		{ "larger than the clip", -100, -100, 1000, 1000, CL, CT, CR, CB },
		{ "outside", 200, 200, 4, 4, CR, CB, CR, CB },
		{ "negative size", 2, 3, -4, -5, 18, 15, 18, 15 },
		{ "huge", INT_MIN, INT_MIN, INT_MAX, INT_MAX, CL, CT, CL, CT },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Relative to the clipped canvas' clip corner, so the cases read as offsets.
		Surface s = ClipSurface(canvas.Clipped(), c.x == INT_MIN ? c.x : CL + c.x, c.y == INT_MIN ? c.y : CT + c.y, c.w, c.h);
		EXPECT_EQ(s.clipLeft, c.left);
		EXPECT_EQ(s.clipTop, c.top);
		EXPECT_EQ(s.clipRight, c.right);
		EXPECT_EQ(s.clipBottom, c.bottom);
		EXPECT_LE(s.clipLeft, s.clipRight);
		EXPECT_LE(s.clipTop, s.clipBottom);
	}
	// A negative width counts as 0, so the clip is empty and the null pointer is not written
	// through.
	Surface empty = MakeSurface(nullptr, -3, 5);
	EXPECT_EQ(empty.clipRight, 0);
	surface::FillRect(empty, 0, 0, 10, 10, 1, 2, 3, 255); // nothing to write, nothing written
}

// The raster owns its pixels; a DrawInto scope lends it a picture and gives its own back.
TEST(Surface, RasterDrawsIntoALentPictureOnlyWhileTheScopeLives)
{
	// There is no Clear here: the check of own further down relies on a new raster starting at
	// zero.
	auto raster = std::make_unique<Graphics>();
	unsigned int* own = raster->pixels;
	PixelBuffer outer(WINDOWW, WINDOWH), inner(WINDOWW, WINDOWH);
	{
		Graphics::DrawInto intoOuter(*raster, outer);
		EXPECT_EQ(raster->pixels, outer.pixels);
		raster->FillRect(0, 0, 2, 2, 10, 20, 30, 255);
		{
			// This scope takes a bare pointer, which carries no size, so the memory must hold
			// WINDOWW * WINDOWH words.
			Graphics::DrawInto intoInner(*raster, inner.pixels);
			raster->FillRect(0, 0, 1, 1, 40, 50, 60, 255);
		}
		EXPECT_EQ(raster->pixels, outer.pixels); // nested scopes restore the one before
		// Drawn after the inner scope has ended, so this pixel must land in outer again.
		raster->BlendPixel(5, 5, 70, 80, 90, 255);
	}
	EXPECT_EQ(raster->pixels, own);
	EXPECT_EQ(outer.pixels[0], 0x0A141Eu);
	EXPECT_EQ(outer.pixels[5 * WINDOWW + 5], 0x46505Au);
	EXPECT_EQ(inner.pixels[0], 0x28323Cu);
	EXPECT_EQ(inner.pixels[1], 0u);
	// Catches any drawing above that missed the lent pictures.
	for (int i = 0; i < WINDOWW * WINDOWH; i++)
		ASSERT_EQ(own[i], 0u) << i; // the raster's own pixels were never drawn on

	// Destroyed while a picture is lent: the raster frees only its own pixels.
	// The scope is built in place and never destroyed, so it never restores a dead raster.
	PixelBuffer lent(WINDOWW, WINDOWH);
	// Raw storage with the right size and alignment: no destructor runs for an object built in it
	// by placement new.
	alignas(Graphics::DrawInto) unsigned char scope[sizeof(Graphics::DrawInto)];
	new (scope) Graphics::DrawInto(*raster, lent);
	raster->Clear();
	// At this moment the raster's pixel pointer still refers to lent. Freeing through it would
	// make the write below touch freed memory, and lent's own destructor would free it again.
	raster.reset();
	lent.pixels[0] = 0x123456; // still ours and alive
	EXPECT_EQ(lent.pixels[0], 0x123456u);
}

TEST(Surface, PicturesCopyDeepAndMoveCheaply)
{
	PixelBuffer source(3, 2);
	source.pixels[4] = 0xABCDEF;
	PixelBuffer copy(source);
	copy.pixels[4] = 1;
	EXPECT_EQ(source.pixels[4], 0xABCDEFu);

	// Remembers the address, so that the checks below can tell taking over the buffer from copying
	// equal contents.
	const unsigned int* words = source.pixels;
	PixelBuffer moved(std::move(source));
	EXPECT_EQ(moved.pixels, words); // the same words, not a copy
	EXPECT_EQ(moved.width, 3);
	EXPECT_EQ(moved.height, 2);
	// The source must give up its pointer, or two pictures would own the same words. Its width
	// goes to 0 with it, so its size does not promise pixels it no longer has.
	EXPECT_EQ(source.width, 0);
	EXPECT_EQ(source.pixels, nullptr);

	PixelBuffer assigned(1, 1);
	// The target already holds a 1 x 1 picture, so this covers assigning over existing pixels.
	assigned = std::move(moved);
	EXPECT_EQ(assigned.pixels, words);
	EXPECT_EQ(assigned.pixels[4], 0xABCDEFu);
	assigned = copy;
	// Copy assignment must give separate memory; the value check after it shows that the contents
	// came along.
	EXPECT_NE(assigned.pixels, copy.pixels);
	EXPECT_EQ(assigned.pixels[4], 1u);
	// Drawing on a moved-from picture is harmless.
	EXPECT_EQ(source.BlendChar(0, 0, 'A', 1, 2, 3, 255), font::Width('A'));
}
