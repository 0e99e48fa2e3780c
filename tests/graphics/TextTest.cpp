/*
 * Checks the font table, single-glyph drawing, and the text, measuring and icon functions built on
 * them. StoredCoverage decodes glyph records without help from the drawing code, so the Font tests
 * can hold DrawChar and the PixelBuffer writers against the raw table. The colour-code, outline
 * and icon tests paint an expected raster out of simpler drawing calls and compare the whole
 * window with SameRaster. Expected text measurements are built from W.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/PixelOps.h"

namespace
{
	int W(char c) { return Graphics::CharWidth((unsigned char)c); }

	bool SameRaster(const Graphics& a, const Graphics& b)
	{
		for (int i = 0; i < WINDOWW * WINDOWH; i++)
			if (a.pixels[i] != b.pixels[i])
				return false;
		return true;
	}

	// Coverage of glyph pixel (column, row) read straight from the record layout: after the
	// width byte, pixel n of the row-major stream sits in bits 2n..2n+1 counted from the
	// least significant bit of the first data byte.
	int StoredCoverage(int c, int column, int row)
	{
		const unsigned char* record = font::Glyphs.data + font::Glyphs.offsets[c];
		int n = row * record[0] + column;
		// For width 5, column 2, row 1: n is 7 and 2n is 14, so the value sits in record[2], bits
		// 6 and 7. A pixel starts on an even bit and so does not cross into the next byte.
		return (record[1 + (2 * n) / 8] >> ((2 * n) % 8)) & 3;
	}
}

TEST(Font, RecordLayoutAndWidths)
{
	// Running total of the record sizes; comparing it with each offset shows that the records
	// follow one another in code order without gaps.
	int position = 0;
	for (int c = 0; c < 256; c++)
	{
		SCOPED_TRACE(c);
		int width = Graphics::CharWidth(c);
		EXPECT_GE(width, 2);
		EXPECT_LE(width, 12);
		if (c < 32)
		{
			EXPECT_EQ(width, 5);
		}
		EXPECT_EQ(font::Glyphs.offsets[c], position);
		// Ten rows of two bits make 20 bits per column, rounded up to bytes after the width byte.
		// Width 12 gives 240 bits, 30 data bytes and a record of 31.
		position += 1 + (width * 20 + 7) / 8;
	}
	EXPECT_EQ(position, font::DataSize);
	EXPECT_EQ(font::DataSize, 4648);
	// A width-5 glyph takes 13 data bytes.
	EXPECT_EQ(font::Glyphs.offsets[1] - font::Glyphs.offsets[0], 14);
	// Widths are read as unsigned byte values.
	EXPECT_EQ(Graphics::CharWidth(-1), Graphics::CharWidth(255));
}

TEST(Font, PrintableCharactersHaveDistinctVisibleShapes)
{
	// insert reports false in second when an equal vector is already there, which is how two
	// characters with the same shape are caught.
	std::set<std::vector<int>> shapes;
	for (int c = 0x21; c < 0x7F; c++)
	{
		SCOPED_TRACE(std::string(1, (char)c));
		std::vector<int> shape;
		int ink = 0;
		font::ForEachPixel(c, [&](int, int, int coverage) {
			shape.push_back(coverage);
			ink += coverage;
		});
		EXPECT_GT(ink, 0);
		EXPECT_TRUE(shapes.insert(shape).second);
	}
}

TEST(Font, DrawCharFollowsTheStoredCoverage)
{
	// Grey underneath shows that coverage 0 pixels are blended too (each channel drops by one).
	for (int c = 0; c < 256; c++)
	{
		SCOPED_TRACE(c);
		Graphics g;
		for (int i = 0; i < WINDOWW * WINDOWH; i++)
			g.pixels[i] = 0x606060;
		int width = Graphics::CharWidth(c);
		ASSERT_EQ(g.DrawChar(20, 30, c, 255, 255, 255, 255), 20 + width);
		for (int row = 0; row < font::GlyphHeight; row++)
			for (int column = 0; column < width; column++)
			{
				// Multiplying first gives 0, 85, 170 and 255 for coverage 0 to 3; dividing the
				// coverage by 3 first would give 0 below 3.
				int alpha = 255 * StoredCoverage(c, column, row) / 3;
				ASSERT_EQ(g.pixels[(30 + row) * WINDOWW + 20 + column], pixel::Blend(0x606060, 255, 255, 255, alpha))
					<< column << "," << row;
			}
		EXPECT_EQ(g.pixels[29 * WINDOWW + 20], 0x606060u);
		EXPECT_EQ(g.pixels[30 * WINDOWW + 20 + width], 0x606060u);
		EXPECT_EQ(g.pixels[(30 + font::GlyphHeight) * WINDOWW + 20], 0x606060u);
	}
}

TEST(Font, GlyphsClipAtTheEdges)
{
	Graphics g;
	g.Clear();
	g.DrawChar(-3, -4, 'W', 255, 255, 255, 255);
	g.DrawChar(WINDOWW - 2, WINDOWH - 3, 'W', 255, 255, 255, 255);
	g.AddChar(-100, 5, 'W', 255, 255, 255, 255);

	// The picture is lower than a glyph: the first one covers rows -2 to 7, so top and bottom are
	// clipped in one call.
	PixelBuffer picture(4, 4);
	EXPECT_EQ(picture.SetChar(-2, -2, 'W', 255, 255, 255, 255), -2 + W('W'));
	picture.BlendChar(2, 2, 'W', 255, 255, 255, 255);
	picture.AddChar(3, -5, 'W', 255, 255, 255, 255);
	SUCCEED(); // the sanitizer run checks that nothing outside was touched
}

TEST(Font, PictureGlyphWritersMatchTheirRules)
{
	for (int c : { (int)'A', (int)'g', 0x8E })
	{
		SCOPED_TRACE(c);
		int width = Graphics::CharWidth(c);
		Graphics g;
		for (int i = 0; i < WINDOWW * WINDOWH; i++)
			g.pixels[i] = 0x808080;
		PixelBuffer blended(20, 12), added(20, 12), set(20, 12);
		for (int i = 0; i < 20 * 12; i++)
			blended.pixels[i] = added.pixels[i] = set.pixels[i] = 0x808080;

		g.DrawChar(1, 1, c, 200, 100, 50, 255);
		blended.BlendChar(1, 1, c, 200, 100, 50, 255);
		added.AddChar(1, 1, c, 200, 100, 50, 180);
		set.SetChar(1, 1, c, 200, 100, 50, 255);
		for (int row = 0; row < font::GlyphHeight; row++)
			for (int column = 0; column < width; column++)
			{
				int i = (1 + row) * 20 + 1 + column;
				int coverage = StoredCoverage(c, column, row);
				EXPECT_EQ(blended.pixels[i], g.pixels[(1 + row) * WINDOWW + 1 + column]);
				EXPECT_EQ(added.pixels[i], pixel::Add(0x808080, 200, 100, 50, 180 * coverage / 3));
				// SetChar replaces what was there: the grey does not enter the result, and
				// coverage 0 leaves black. At full coverage a channel of 200 becomes 200 * 255 >>
				// 8, which is 199.
				int a = 255 * coverage / 3;
				EXPECT_EQ(set.pixels[i], pixel::Rgb(200 * a >> 8, 100 * a >> 8, 50 * a >> 8));
			}
	}
}

namespace
{
	struct Stroke
	{
		int c;         // glyph, or '\n' to start a new line
		int r, g, b;
	};

	// Draws the strokes glyph by glyph the way a text should come out.
	void DrawStrokes(Graphics& g, int x, int y, const std::vector<Stroke>& strokes, int a)
	{
		int penX = x;
		for (const Stroke& s : strokes)
		{
			if (s.c == '\n')
			{
				// A newline returns to the x of the call, not to 0, and the colour in its stroke
				// is ignored.
				penX = x;
				y += font::LineHeight;
				continue;
			}
			penX = g.DrawChar(penX, y, s.c, s.r, s.g, s.b, a);
		}
	}
}

TEST(Text, ColourCodes)
{
	struct Case
	{
		const char* name;
		std::string text;
		std::vector<Stroke> strokes; // drawn from the colour (200, 100, 50)
	};
	// Literals are split where a hex digit follows a hex escape, which would otherwise absorb it.
	// The three bytes after 0x0F are the colour, so abc gives 97, 98, 99. Inverse takes each
	// channel from 255: 200, 100, 50 becomes 55, 155, 205. While it is on, a 0x08 code flips its
	// resulting colour: white becomes black, and an unknown letter turns 55, 155, 205 back into
	// the start colour.
	const Case cases[] = {
		{ "plain", "Ab", { { 'A', 200, 100, 50 }, { 'b', 200, 100, 50 } } },
		{ "set colour, then restore", "\x0F" "abcXY\x0EZ", { { 'X', 97, 98, 99 }, { 'Y', 97, 98, 99 }, { 'Z', 200, 100, 50 } } },
		{ "restore without a set keeps the start colour", "\x08rA\x0E" "B", { { 'A', 255, 0, 0 }, { 'B', 200, 100, 50 } } },
		{ "named colours", "\x08rA\x08tB\x08gC\x08lD\x08oE\x08wF\x08" "bG",
		  { { 'A', 255, 0, 0 }, { 'B', 32, 170, 255 }, { 'C', 192, 192, 192 }, { 'D', 255, 75, 75 },
		    { 'E', 255, 216, 32 }, { 'F', 255, 255, 255 }, { 'G', 0, 0, 255 } } },
		{ "unknown letter keeps the colour", "\x08zA", { { 'A', 200, 100, 50 } } },
		{ "inverse", "\x01" "A\x01" "B", { { 'A', 55, 155, 205 }, { 'B', 200, 100, 50 } } },
		{ "inverse then white draws black", "\x01\x08wA", { { 'A', 0, 0, 0 } } },
		{ "inverse flips an unknown letter's colour back", "\x01\x08zA", { { 'A', 200, 100, 50 } } },
		{ "newline returns to the start", "A\nB", { { 'A', 200, 100, 50 }, { '\n', 0, 0, 0 }, { 'B', 200, 100, 50 } } },
		{ "lone 0x08 ends the text", "AB\x08", { { 'A', 200, 100, 50 }, { 'B', 200, 100, 50 } } },
		{ "short 0x0F ends the text", "A\x0F\x10\x20", { { 'A', 200, 100, 50 } } },
		{ "high bytes are glyphs", "\x8E" "A", { { 0x8E, 200, 100, 50 }, { 'A', 200, 100, 50 } } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Graphics drawn, expected;
		drawn.Clear();
		expected.Clear();
		// DrawText gives back the x it was called with, not the pen position after the last glyph.
		EXPECT_EQ(drawn.DrawText(30, 40, c.text, 200, 100, 50, 255), 30);
		DrawStrokes(expected, 30, 40, c.strokes, 255);
		EXPECT_TRUE(SameRaster(drawn, expected));
	}
}

TEST(Text, EmptyTextDrawsNothing)
{
	Graphics g;
	g.Clear();
	// Empty text returns 0 rather than the starting x of 30; a null pointer counts as empty.
	EXPECT_EQ(g.DrawText(30, 40, "", 255, 255, 255, 255), 0);
	EXPECT_EQ(g.DrawText(30, 40, (const char*)nullptr, 255, 255, 255, 255), 0);
	for (int i = 0; i < WINDOWW * WINDOWH; i++)
		ASSERT_EQ(g.pixels[i], 0u);
}

TEST(Text, OutlinedTextDrawsFourBlackCopiesFirst)
{
	Graphics drawn, expected;
	drawn.Clear();
	expected.Clear();
	drawn.DrawTextOutlined(30, 40, "Hi", 255, 255, 0, 255);
	const int offsets[][2] = { { -1, -1 }, { 1, 1 }, { -1, 1 }, { 1, -1 } };
	for (auto& o : offsets)
		expected.DrawText(30 + o[0], 40 + o[1], "Hi", 0, 0, 0, 120);
	expected.DrawText(30, 40, "Hi", 255, 255, 0, 255);
	EXPECT_TRUE(SameRaster(drawn, expected));
}

TEST(Text, WidthSkipsColourCodes)
{
	struct Case
	{
		const char* name;
		std::string text;
		int expected;
	};
	// One is taken off the summed widths, hence -1 for empty text. Inverse, restore and newline
	// bytes measure 5 each here although drawing treats them as codes. The last case passes its
	// length, because a std::string built from the bare literal would stop at the NUL.
	const Case cases[] = {
		{ "empty", "", -1 },
		{ "one glyph", "A", W('A') - 1 },
		{ "named colour skipped", "\x08rA", W('A') - 1 },
		{ "set colour skipped", "\x0F\x01\x02\x03" "A", W('A') - 1 },
		{ "inverse and restore count as glyphs", "\x01" "A\x0E", 5 + W('A') + 5 - 1 },
		{ "newline counts as a glyph", "A\nB", W('A') + 5 + W('B') - 1 },
		{ "lone 0x08 ends the walk", "AB\x08", W('A') + W('B') - 1 },
		{ "short 0x0F ends the walk", "A\x0F\x01\x02", W('A') - 1 },
		{ "a NUL inside 0x0F ends the walk", std::string("A\x0F\x01\0\x02" "BB", 7), W('A') - 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Graphics::TextWidth(c.text), c.expected);
	}
}

TEST(Text, SizeOfLines)
{
	struct Case
	{
		const char* name;
		std::string text;
		int width, height;
	};
	// Unlike in TextWidth, nothing is taken off and a newline adds no width. The height is 10 plus
	// 12 per newline, a trailing one included.
	const Case cases[] = {
		{ "empty", "", 0, 10 },
		{ "one line", "AB", W('A') + W('B'), 10 },
		{ "widest line counts", "A\nBC", W('B') + W('C'), 22 },
		{ "trailing newline", "ABC\n", W('A') + W('B') + W('C'), 22 },
		{ "codes skipped, inverse counted", "\x08r\x0F\x01\x02\x03" "A\x01", W('A') + 5, 10 },
		{ "truncated code ends the walk", "A\n\nB\x08", W('B') > W('A') ? W('B') : W('A'), 34 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		int width = -7, height = -7;
		Graphics::TextSize(c.text, width, height);
		EXPECT_EQ(width, c.width);
		EXPECT_EQ(height, c.height);
	}
}

TEST(Text, CaretPositions)
{
	// A glyph six pixels wide, whatever the font's letters measure.
	char six = 0;
	// The fixed x values below hold for this width alone, so the test stops if no character has
	// it.
	for (int c = 0x21; c < 0x7F && !six; c++)
		if (Graphics::CharWidth(c) == 6)
			six = (char)c;
	ASSERT_NE(six, 0);
	std::string sixes(2, six);

	struct AtX
	{
		const char* name;
		std::string text;
		int x, expected;
	};
	// The two glyphs cover x 0 to 5 and 6 to 11, so x 3 stays before the first, x 4 is after it
	// and x 10 is after the second. The result counts glyphs, not bytes.
	const AtX atX[] = {
		{ "empty", "", 10, 0 },
		{ "before the first midpoint", sixes, 3, 0 },
		{ "past the first midpoint", sixes, 4, 1 },
		{ "past the second midpoint", sixes, 10, 2 },
		{ "codes are not counted", "\x08r" + sixes, 4, 1 },
		{ "far right", sixes, 1000, 2 },
	};
	for (const AtX& c : atX)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Graphics::CharIndexAtX(c.text, c.x), c.expected);
	}

	struct AtPosition
	{
		const char* name;
		std::string text;
		int x, y, expected;
	};
	// Here the result is a byte index: 0x08, r and A put the caret at 3. Right of the first line
	// the index is also 3, past the newline, the same as the start of the second line.
	const AtPosition atPosition[] = {
		{ "origin", "AB\nCD", 0, 0, 0 },
		{ "second glyph of the first line", "AB\nCD", W('A') / 2 + 1, 0, 1 },
		{ "right of the first line", "AB\nCD", 1000, 0, 3 },
		{ "start of the second line", "AB\nCD", 0, 12, 3 },
		{ "right of the last line", "AB\nCD", 1000, 12, 5 },
		{ "codes count their bytes", "\x08rAB", W('A') / 2 + 1, 0, 3 },
		{ "set colour counts four", "\x0F\x01\x02\x03" "AB", 0, 0, 4 },
	};
	for (const AtPosition& c : atPosition)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Graphics::CharIndexAtPosition(c.text, c.x, c.y), c.expected);
	}

	struct Position
	{
		const char* name;
		std::string text;
		int index, lines, x, y;
	};
	// The return value counts lines from 1. In the last case the walk steps over 0x08 and r
	// together, from 1 to 3, so it does not stop at index 2 and ends after C.
	const Position positions[] = {
		{ "empty", "", 0, 1, 0, 0 },
		{ "index 0", "AB\nCD", 0, 1, 0, 0 },
		{ "end of the first line", "AB\nCD", 2, 1, W('A') + W('B'), 0 },
		{ "start of the second line", "AB\nCD", 3, 2, 0, 12 },
		{ "inside the second line", "AB\nCD", 4, 2, W('C'), 12 },
		{ "after a code", "\x08rAB", 3, 1, W('A'), 0 },
		{ "inside a code runs to the end", "A\x08rBC", 2, 1, W('A') + W('B') + W('C'), 0 },
	};
	for (const Position& c : positions)
	{
		SCOPED_TRACE(c.name);
		int x = -1, y = -1;
		EXPECT_EQ(Graphics::PositionAtCharIndex(c.text, c.index, x, y), c.lines);
		EXPECT_EQ(x, c.x);
		EXPECT_EQ(y, c.y);
	}
}

TEST(Text, IconsDrawTheirGlyphs)
{
	struct Glyph
	{
		int c, r, g, b;
		bool add;
	};
	struct Case
	{
		const char* name;
		int icon;
		bool inverted;
		int x0, y0; // where the glyphs go for an icon drawn at (50, 60)
		std::vector<Glyph> glyphs;
	};
	// Inversion differs by icon: white turns black for open, vote up gets a darker green, render
	// options change from adding to blending, and search stays as it is. Numbers 99 and 0 both
	// give glyph 116.
	const Case cases[] = {
		{ "open", 1, false, 50, 59, { { 129, 255, 255, 255, false } } },
		{ "open inverted", 1, true, 50, 59, { { 129, 0, 0, 0, false } } },
		{ "vote up at y", 4, false, 50, 60, { { 203, 0, 187, 18, false } } },
		{ "vote up inverted", 4, true, 50, 60, { { 203, 0, 100, 0, false } } },
		{ "render options added", 9, false, 50, 60, { { 216, 255, 0, 0, true }, { 217, 0, 255, 0, true }, { 218, 0, 0, 255, true } } },
		{ "render options inverted blended", 9, true, 50, 60, { { 216, 255, 0, 0, false }, { 217, 0, 255, 0, false }, { 218, 0, 0, 255, false } } },
		{ "search keeps its colours inverted", 16, true, 50, 59, { { 142, 30, 30, 180, false }, { 143, 255, 255, 255, false } } },
		{ "remove", 17, true, 50, 59, { { 134, 159, 47, 31, false }, { 133, 0, 0, 0, false } } },
		{ "effects one to the right", 23, false, 51, 59, { { 225, 255, 255, 160, false } } },
		{ "fire one right, at y", 24, false, 51, 60, { { 155, 255, 0, 0, false }, { 156, 255, 255, 64, false } } },
		{ "heat three to the right", 34, false, 53, 59, { { 190, 255, 0, 0, false }, { 189, 255, 255, 255, false } } },
		{ "unknown number", 99, false, 50, 59, { { 116, 255, 255, 255, false } } },
		{ "zero", 0, true, 50, 59, { { 116, 0, 0, 0, false } } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Graphics drawn, expected;
		// On a black ground the glyphs drawn in black would leave no trace; grey makes them show.
		for (int i = 0; i < WINDOWW * WINDOWH; i++)
			drawn.pixels[i] = expected.pixels[i] = 0x404040;
		int result = drawn.DrawIcon(50, 60, c.icon, 200, c.inverted);
		// The glyphs of an icon share one x, so the result is the advance of the last one, not a
		// sum.
		int last = 0;
		for (const Glyph& glyph : c.glyphs)
			last = glyph.add ? expected.AddChar(c.x0, c.y0, glyph.c, glyph.r, glyph.g, glyph.b, 200)
			                 : expected.DrawChar(c.x0, c.y0, glyph.c, glyph.r, glyph.g, glyph.b, 200);
		EXPECT_EQ(result, last);
		EXPECT_TRUE(SameRaster(drawn, expected));
	}
}
