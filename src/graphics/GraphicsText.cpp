// Text of the built-in font on the raster: glyph drawers, the colour-code interpreter,
// measuring and caret positions, and the numbered interface icons.
//
// [SECTION] Glyphs
// [SECTION] Text drawing
// [SECTION] Measuring
// [SECTION] Icons
#include <cstring>
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/SurfaceDraw.h"

// font::DrawText ignores the result and relies on an unknown letter leaving r, g and b as they
// were.
bool font::NamedColour(char letter, int& r, int& g, int& b)
{
	switch (letter)
	{
	case 'b': r = 0; g = 0; b = 255; return true;
	case 'g': r = 192; g = 192; b = 192; return true;
	case 'l': r = 255; g = 75; b = 75; return true;
	case 'o': r = 255; g = 216; b = 32; return true;
	case 'r': r = 255; g = 0; b = 0; return true;
	case 't': r = 32; g = 170; b = 255; return true;
	case 'w': r = 255; g = 255; b = 255; return true;
	default: return false;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Glyphs
//-----------------------------------------------------------------------------

int Graphics::DrawChar(int x, int y, int c, int r, int g, int b, int a)
{
	return surface::BlendChar(View(), x, y, c, r, g, b, a);
}

int Graphics::AddChar(int x, int y, int c, int r, int g, int b, int a)
{
	return surface::AddChar(View(), x, y, c, r, g, b, a);
}

int Graphics::CharWidth(int c)
{
	return font::Width(c & 0xFF);
}

//-----------------------------------------------------------------------------
// [SECTION] Text drawing
//-----------------------------------------------------------------------------

int Graphics::DrawText(int x, int y, const char* text, int r, int g, int b, int a)
{
	// The interpreter knows nothing of alpha, so the lambda carries it; the value DrawChar returns
	// becomes the pen's next x.
	return font::DrawText(x, y, text, r, g, b, [&](int cx, int cy, int c, int cr, int cg, int cb) {
		return DrawChar(cx, cy, c, cr, cg, cb, a);
	});
}

int Graphics::DrawText(int x, int y, const std::string& text, int r, int g, int b, int a)
{
	return DrawText(x, y, text.c_str(), r, g, b, a);
}

// The outline is the text drawn four times in black at alpha 120, one pixel off along each
// diagonal. The real text must come last so that it lies on top, and its start x is the result.
int Graphics::DrawTextOutlined(int x, int y, const std::string& text, int r, int g, int b, int a)
{
	DrawText(x - 1, y - 1, text, 0, 0, 0, 120);
	DrawText(x + 1, y + 1, text, 0, 0, 0, 120);
	DrawText(x - 1, y + 1, text, 0, 0, 0, 120);
	DrawText(x + 1, y - 1, text, 0, 0, 0, 120);
	return DrawText(x, y, text, r, g, b, a);
}

//-----------------------------------------------------------------------------
// [SECTION] Measuring
//-----------------------------------------------------------------------------

int Graphics::TextWidth(const std::string& text)
{
	// The sum of the glyph widths less one: glyphs 6 and 5 wide give 10, and an empty text gives
	// -1. Lines are not told apart here; TextSize does that.
	int width = 0;
	for (const char* p = text.c_str(); *p; p++)
	{
		int code = font::ColourCodeAt(p);
		// A code cut short ends the measuring just as it ends the drawing in font::DrawText, so
		// both cover the same glyphs.
		if (code < 0)
			break;
		if (code)
		{
			// Skips all but one byte of the code, because the loop's own p++ takes the last: a
			// 4-byte colour code moves 3 here and 1 there.
			p += code - 1;
			continue;
		}
		width += CharWidth((unsigned char)*p);
	}
	return width - 1;
}

// Gives the box around all lines: the widest line's full glyph sum, without the 1 TextWidth takes
// off, and 10 rows plus 12 for each newline. An empty text is 0 x 10, and a text with one newline
// is 22 high.
void Graphics::TextSize(const std::string& text, int& width, int& height)
{
	width = 0;
	height = font::GlyphHeight;
	int line = 0;
	for (const char* p = text.c_str(); *p; p++)
	{
		int code = font::ColourCodeAt(p);
		if (code < 0)
			break;
		if (code)
		{
			p += code - 1;
			continue;
		}
		if (*p == '\n')
		{
			// Only the running line restarts; width keeps the widest line seen so far.
			line = 0;
			height += font::LineHeight;
			continue;
		}
		line += CharWidth((unsigned char)*p);
		if (line > width)
			width = line;
	}
}

// Counts the glyphs that lie before x, switching to the next at a glyph's middle. With glyphs 6
// wide, x = 9 stops at the second (6 + 3 >= 9) and gives 1, while x = 10 passes it and gives 2.
// Colour codes are not counted, so the result is a glyph count, not a byte offset, once the text
// holds codes.
int Graphics::CharIndexAtX(const std::string& text, int x)
{
	int running = 0, count = 0;
	for (const char* p = text.c_str(); *p; p++)
	{
		int code = font::ColourCodeAt(p);
		if (code < 0)
			break;
		if (code)
		{
			p += code - 1;
			continue;
		}
		int w = CharWidth((unsigned char)*p);
		if (running + w / 2 >= x)
			break;
		running += w;
		count++;
	}
	return count;
}

// Unlike CharIndexAtX this returns a byte offset into the text: a colour code counts with its full
// length and a newline as one. PositionAtCharIndex counts the same way, so an index from here can
// be passed to it.
int Graphics::CharIndexAtPosition(const std::string& text, int x, int y)
{
	int running = 0, lineTop = 0, count = 0;
	for (const char* p = text.c_str(); *p; p++)
	{
		int code = font::ColourCodeAt(p);
		if (code < 0)
			break;
		if (code)
		{
			count += code;
			p += code - 1;
			continue;
		}
		if (*p == '\n')
		{
			running = 0;
			lineTop += font::LineHeight;
			count++;
			continue;
		}
		int w = CharWidth((unsigned char)*p);
		// Stops at a glyph whose middle is at or right of x on a line reaching down to y, or at
		// the first glyph of a line that starts below y. For y = 15 the first line is passed over
		// (0 + 10 < 15) and the second, from 12 to 22, is searched by x.
		if ((running + w / 2 >= x && lineTop + font::GlyphHeight >= y) || lineTop > y)
			break;
		running += w;
		count++;
	}
	return count;
}

int Graphics::PositionAtCharIndex(const std::string& text, int index, int& x, int& y)
{
	x = 0;
	y = 0;
	int lines = 1;
	// An index inside a colour code steps the countdown past 0, and the walk runs to the end.
	int left = index;
	for (const char* p = text.c_str(); *p && left != 0; p++)
	{
		int code = font::ColourCodeAt(p);
		if (code < 0)
			break;
		if (code)
		{
			// The code is spent whole: index 2 at the start of a 4-byte code leaves -2, which can
			// no longer reach 0.
			left -= code;
			p += code - 1;
			continue;
		}
		left--;
		if (*p == '\n')
		{
			x = 0;
			y += font::LineHeight;
			lines++;
			continue;
		}
		x += CharWidth((unsigned char)*p);
	}
	return lines;
}

//-----------------------------------------------------------------------------
// [SECTION] Icons
//-----------------------------------------------------------------------------

namespace
{
	// One layer of an icon: a font glyph with a colour for each of the two states.
	struct IconGlyph
	{
		int glyph;
		int r, g, b;    // normal colour
		int ir, ig, ib; // inverted colour
	};

	// An icon is up to three glyphs stacked on the same spot, not set side by side; they are drawn
	// in array order, so later ones cover earlier ones.
	struct Icon
	{
		int dx;      // x offset of the glyphs
		bool atY;    // drawn at y instead of y - 1
		// How many entries of glyphs are in use; the rest are zero and must not be drawn.
		int count;
		IconGlyph glyphs[3];
	};

	// White normally and black when inverted, for icons without colours of their own.
	constexpr IconGlyph Default(int glyph) { return { glyph, 255, 255, 255, 0, 0, 0 }; }
	// The same colour in both states, for layers that inversion must not change.
	constexpr IconGlyph Both(int glyph, int r, int g, int b) { return { glyph, r, g, b, r, g, b }; }

	// Icons 1-36 by number; icon 9's glyphs are added, not blended, unless inverted.
	constexpr Icon kIcons[37] = {
		{ 0, false, 1, { Default(116) } },                                                     // unused
		{ 0, false, 1, { Default(129) } },                                                     // 1 open
		{ 0, false, 1, { Default(145) } },                                                     // 2 reload
		{ 0, false, 1, { Default(130) } },                                                     // 3 save
		{ 0, true, 1, { { 203, 0, 187, 18, 0, 100, 0 } } },                                    // 4 vote up
		{ 0, false, 1, { { 202, 187, 40, 0, 100, 10, 0 } } },                                  // 5 vote down
		{ 0, false, 1, { Default(131) } },                                                     // 6 tags
		{ 0, false, 1, { Default(146) } },                                                     // 7 erase
		{ 0, true, 1, { Default(132) } },                                                      // 8 login
		{ 0, true, 3, { Both(216, 255, 0, 0), Both(217, 0, 255, 0), Both(218, 0, 0, 255) } },  // 9 render options
		{ 0, true, 1, { Default(207) } },                                                      // 10 simulation options
		{ 0, false, 1, { Default(144) } },                                                     // 11 pause
		{ 0, false, 3, { { 169, 144, 48, 32, 44, 48, 32 }, { 168, 32, 144, 32, 32, 44, 32 },
		                 { 167, 255, 255, 255, 128, 128, 128 } } },                            // 12 sort
		{ 0, false, 1, { { 166, 255, 255, 255, 32, 32, 32 } } },                               // 13 history
		{ 0, false, 2, { Both(148, 192, 160, 64), { 147, 255, 255, 255, 32, 32, 32 } } },      // 14 own saves
		{ 0, false, 1, { { 204, 192, 160, 64, 100, 80, 32 } } },                               // 15 favourite
		{ 0, false, 2, { Both(142, 30, 30, 180), Both(143, 255, 255, 255) } },                 // 16 search
		{ 0, false, 2, { Both(134, 159, 47, 31), Default(133) } },                             // 17 remove
		{ 0, false, 2, { Both(134, 32, 144, 32), Default(137) } },                             // 18 add
		{ 0, false, 1, { { 227, 255, 255, 0, 140, 140, 0 } } },                                // 19 report
		{ 0, false, 2, { Both(139, 32, 64, 128), Default(138) } },                             // 20 user name
		{ 0, false, 2, { Both(140, 160, 144, 32), Default(132) } },                            // 21 password
		{ 0, false, 1, { { 170, 230, 230, 230, 20, 20, 20 } } },                               // 22 close
		{ 1, false, 1, { Both(225, 255, 255, 160) } },                                         // 23 effects
		{ 1, true, 2, { Both(155, 255, 0, 0), Both(156, 255, 255, 64) } },                     // 24 fire
		{ 1, false, 1, { Both(223, 200, 255, 255) } },                                         // 25 glow
		{ 1, false, 1, { { 196, 100, 150, 255, 50, 70, 180 } } },                              // 26 blur
		{ 1, false, 1, { { 191, 55, 255, 55, 55, 180, 55 } } },                                // 27 blob
		{ 1, true, 1, { { 219, 255, 255, 200, 50, 50, 0 } } },                                 // 28 points
		{ 1, true, 2, { { 212, 255, 55, 55, 180, 55, 55 }, { 213, 55, 255, 55, 55, 180, 55 } } }, // 29 alt. air
		{ 1, true, 1, { { 153, 255, 212, 32, 180, 160, 16 } } },                               // 30 pressure
		{ 1, false, 1, { Both(152, 128, 160, 255) } },                                         // 31 velocity
		{ 1, false, 1, { Both(222, 255, 255, 255) } },                                         // 32 warp
		{ 1, true, 1, { { 154, 212, 212, 212, 20, 20, 20 } } },                                // 33 persistent
		{ 3, false, 2, { Both(190, 255, 0, 0), Default(189) } },                               // 34 heat
		{ 0, true, 1, { Default(224) } },                                                      // 35 life
		{ 1, true, 1, { { 211, 205, 50, 205, 255, 50, 255 } } },                               // 36 heat gradient
	};
}

// Draws the layers of one table entry and returns the x after the last one drawn, which is x0 plus
// that glyph's width, not the widest layer's.
int Graphics::DrawIcon(int x, int y, int icon, int alpha, bool inverted)
{
	// The icon number is the table index, so the rows must stay in numeric order. Entry 0 is the
	// fallback for numbers outside 1-36: 0, -1 and 37 all draw glyph 116.
	const Icon& spec = kIcons[icon >= 1 && icon <= 36 ? icon : 0];
	int x0 = x + spec.dx;
	int y0 = spec.atY ? y : y - 1;
	int result = 0;
	for (int i = 0; i < spec.count; i++)
	{
		const IconGlyph& glyph = spec.glyphs[i];
		// Inversion is tested first, so icon 9 is blended like the others when inverted. Otherwise
		// its red, green and blue layers are added, and mix where they overlap instead of hiding
		// one another.
		if (inverted)
			result = DrawChar(x0, y0, glyph.glyph, glyph.ir, glyph.ig, glyph.ib, alpha);
		else if (icon == 9)
			result = AddChar(x0, y0, glyph.glyph, glyph.r, glyph.g, glyph.b, alpha);
		else
			result = DrawChar(x0, y0, glyph.glyph, glyph.r, glyph.g, glyph.b, alpha);
	}
	return result;
}
