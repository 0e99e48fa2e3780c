// Clipped primitives on a Surface. Each one intersects what it would draw with the clip
// rectangle first, in 64 bits (an int position plus an int size always fits), and then walks
// only the visible pixels with no further bounds checks, except where a line's minor step or
// a glyph's coverage stream makes the visible set irregular.
//
// [SECTION] Rectangles and pictures
// [SECTION] Lines
// [SECTION] Ellipses
// [SECTION] Glyphs
// [SECTION] Brightness-inverting
#include "graphics/SurfaceDraw.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include "graphics/Font.h"
#include "graphics/LineStep.h"

namespace
{
	// Half-open pixel ranges [x0, x1) x [y0, y1), inside the clip.
	struct Span
	{
		long long x0, y0, x1, y1;
		bool Empty() const { return x0 >= x1 || y0 >= y1; }
	};

	// The visible part of the w x h block at (x, y); w or h <= 0 is empty.
	inline Span Visible(const Surface& s, long long x, long long y, long long w, long long h)
	{
		return { std::max(x, (long long)s.clipLeft), std::max(y, (long long)s.clipTop),
		         std::min(x + w, (long long)s.clipRight), std::min(y + h, (long long)s.clipBottom) };
	}

	template <typename Op>
	inline void ForEachInSpan(const Surface& s, const Span& span, Op&& op)
	{
		if (span.Empty())
			return;
		for (long long y = span.y0; y < span.y1; y++)
		{
			unsigned int* row = s.Row((int)y);
			for (long long x = span.x0; x < span.x1; x++)
				op(row[x]);
		}
	}

	// Rows y0..y1 (inclusive) of column x, blended.
	inline void BlendColumn(const Surface& s, long long x, long long y0, long long y1, int r, int g, int b, int a)
	{
		ForEachInSpan(s, Visible(s, x, y0, 1, y1 - y0 + 1), [&](unsigned int& p) { p = pixel::Blend(p, r, g, b, a); });
	}

	inline int ClampToInt(long long v)
	{
		return (int)std::clamp(v, (long long)INT_MIN, (long long)INT_MAX);
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Rectangles and pictures
//-----------------------------------------------------------------------------

namespace
{
	inline void SetSpan(const Surface& s, const Span& span, unsigned int word)
	{
		if (span.Empty())
			return;
		for (long long row = span.y0; row < span.y1; row++)
			std::fill(s.Row((int)row) + span.x0, s.Row((int)row) + span.x1, word);
	}
}

void surface::Fill(const Surface& s, unsigned int word)
{
	SetSpan(s, { s.clipLeft, s.clipTop, s.clipRight, s.clipBottom }, word);
}

void surface::SetRect(const Surface& s, int x, int y, int w, int h, unsigned int word)
{
	SetSpan(s, Visible(s, x, y, w, h), word);
}

void surface::ClearRect(const Surface& s, int x, int y, int w, int h)
{
	SetSpan(s, Visible(s, x + 1LL, y + 1LL, w - 1LL, h - 1LL), 0);
}

void surface::FillRect(const Surface& s, int x, int y, int w, int h, int r, int g, int b, int a)
{
	ForEachInSpan(s, Visible(s, x, y, w, h), [&](unsigned int& p) { p = pixel::Blend(p, r, g, b, a); });
}

void surface::DrawRect(const Surface& s, int x, int y, int w, int h, int r, int g, int b, int a)
{
	auto blend = [&](unsigned int& p) { p = pixel::Blend(p, r, g, b, a); };
	// The two rows, then the two columns between them; a pixel on both of a row pair (h = 1)
	// or a column pair (w = 1) is blended twice.
	ForEachInSpan(s, Visible(s, x, y, w, 1), blend);
	ForEachInSpan(s, Visible(s, x, (long long)y + h - 1, w, 1), blend);
	const long long rows = (long long)h - 2;
	ForEachInSpan(s, Visible(s, x, y + 1LL, 1, rows), blend);
	ForEachInSpan(s, Visible(s, (long long)x + w - 1, y + 1LL, 1, rows), blend);
}

void surface::DrawPixels(const Surface& s, const unsigned int* data, int x, int y, int w, int h, int alpha)
{
	if (!data || w <= 0)
		return;
	const Span span = Visible(s, x, y, w, h);
	if (span.Empty())
		return;
	const size_t columns = (size_t)(span.x1 - span.x0);
	for (long long row = span.y0; row < span.y1; row++)
	{
		const unsigned int* source = data + (size_t)(row - y) * (size_t)w + (size_t)(span.x0 - x);
		unsigned int* out = s.Row((int)row) + span.x0;
		if (alpha >= 255)
			std::memcpy(out, source, columns * sizeof(unsigned int));
		else
			for (size_t i = 0; i < columns; i++)
				out[i] = pixel::Blend(out[i], pixel::Red(source[i]), pixel::Green(source[i]), pixel::Blue(source[i]), alpha);
	}
}

void surface::DrawRawImage(const Surface& s, const unsigned char* data, int x, int y, float alpha)
{
	if (!data)
		return;
	const int w = data[0], h = data[1];
	const Span span = Visible(s, x, y, w, h);
	if (span.Empty())
		return;
	for (long long row = span.y0; row < span.y1; row++)
	{
		unsigned int* out = s.Row((int)row);
		const unsigned char* p = data + 2 + ((size_t)(row - y) * w + (size_t)(span.x0 - x)) * 4;
		for (long long column = span.x0; column < span.x1; column++, p += 4)
			out[column] = pixel::Add(out[column], p[0], p[1], p[2], (int)(p[3] * alpha));
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Lines
//-----------------------------------------------------------------------------

void surface::DrawLine(const Surface& s, int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	raster::StepLine(x1, y1, x2, y2, s.clipLeft, s.clipTop, s.clipRight, s.clipBottom,
	                 [&](int x, int y) { BlendPixel(s, x, y, r, g, b, a); });
}

void surface::XorLine(const Surface& s, int x1, int y1, int x2, int y2)
{
	raster::StepLine(x1, y1, x2, y2, s.clipLeft, s.clipTop, s.clipRight, s.clipBottom,
	                 [&](int x, int y) { XorPixel(s, x, y); });
}

//-----------------------------------------------------------------------------
// [SECTION] Ellipses
//-----------------------------------------------------------------------------
//
// A point (dx, dy) off the centre is inside when dy^2 rx^2 + dx^2 ry^2 <= rx^2 ry^2 in double
// precision. Every step of that sum rounds monotonically, so for a column dx the inside rows
// are exactly 0..D(dx) for some D(dx) >= 0, and D never shrinks as dx goes from -rx to 0. Both
// walks below are therefore fixed by D of the column (and of the one before it for the
// outline), which is what lets them skip the columns that cannot reach the clip.

namespace
{
	inline bool InsideEllipse(long long dx, long long dy, int rx, int ry)
	{
		double rx2 = (double)rx * rx, ry2 = (double)ry * ry;
		return (double)dy * (double)dy * rx2 + (double)dx * (double)dx * ry2 <= rx2 * ry2;
	}

	// D(dx) when from <= D(dx), else from - 1: one test for the usual step of a row or two,
	// doubling steps then halving for the steep ends of a tall ellipse.
	long long LastInside(long long dx, long long from, int rx, int ry)
	{
		if (!InsideEllipse(dx, from, rx, ry))
			return from - 1;
		long long inside = from, step = 1, outside;
		for (;;)
		{
			outside = inside + step;
			if (!InsideEllipse(dx, outside, rx, ry))
				break;
			inside = outside;
			step *= 2;
		}
		while (outside - inside > 1)
		{
			long long middle = inside + (outside - inside) / 2;
			if (InsideEllipse(dx, middle, rx, ry))
				inside = middle;
			else
				outside = middle;
		}
		return inside;
	}

	// rx < 0 draws nothing and rx = 0 the column cy - ry..cy + ry; true for those two.
	inline bool DegenerateEllipse(const Surface& s, int cx, int cy, int rx, int ry, int r, int g, int b, int a)
	{
		if (rx == 0)
			BlendColumn(s, cx, (long long)cy - ry, (long long)cy + ry, r, g, b, a);
		return rx <= 0;
	}

	// Calls column(dx) for every dx in -rx..0, in increasing order, whose column cx + dx or
	// mirror cx - dx lies inside the clip's x range.
	template <typename Column>
	void ForEachVisibleColumn(const Surface& s, long long cx, long long rx, Column&& column)
	{
		const long long left = s.clipLeft, right = s.clipRight - 1LL;
		long long a0 = std::max(-rx, left - cx), a1 = std::min(0LL, right - cx); // cx + dx visible
		long long b0 = std::max(-rx, cx - right), b1 = std::min(0LL, cx - left); // cx - dx visible
		if (b0 < a0)
		{
			std::swap(a0, b0);
			std::swap(a1, b1);
		}
		for (long long dx = a0; dx <= a1; dx++)
			column(dx);
		for (long long dx = std::max(b0, a1 + 1); dx <= b1; dx++)
			column(dx);
	}
}

void surface::DrawCircle(const Surface& s, int cx, int cy, int rx, int ry, int r, int g, int b, int a)
{
	if (DegenerateEllipse(s, cx, cy, rx, ry, r, g, b, a))
		return;
	// Column dx covers the rows from where the previous column ended (D(dx - 1), or 0 for the
	// first) to D(dx), so neighbouring columns share a row and the outline stays connected.
	long long start = 0, previous = -(long long)rx - 1;
	ForEachVisibleColumn(s, cx, rx, [&](long long dx) {
		if (dx != previous + 1)
			start = std::max(start, LastInside(dx - 1, start, rx, ry));
		const long long last = std::max(start, LastInside(dx, start, rx, ry));
		const long long top = std::max(start, 1LL); // row 0 is not mirrored
		BlendColumn(s, cx + dx, cy + start, cy + last, r, g, b, a);
		BlendColumn(s, cx + dx, cy - last, cy - top, r, g, b, a);
		if (dx)
		{
			BlendColumn(s, cx - dx, cy + start, cy + last, r, g, b, a);
			BlendColumn(s, cx - dx, cy - last, cy - top, r, g, b, a);
		}
		start = last;
		previous = dx;
	});
}

void surface::FillCircle(const Surface& s, int cx, int cy, int rx, int ry, int r, int g, int b, int a)
{
	if (DegenerateEllipse(s, cx, cy, rx, ry, r, g, b, a))
		return;
	// The half-height of column dx is D(dx): it only grows from the outermost column inwards.
	long long half = 0;
	ForEachVisibleColumn(s, cx, rx, [&](long long dx) {
		half = std::max(half, LastInside(dx, half + 1, rx, ry));
		BlendColumn(s, cx + dx, cy - half, cy + half, r, g, b, a);
		if (dx)
			BlendColumn(s, cx - dx, cy - half, cy + half, r, g, b, a);
	});
}

//-----------------------------------------------------------------------------
// [SECTION] Glyphs
//-----------------------------------------------------------------------------

namespace
{
	// Applies op(pixel, coverage) to the visible part of glyph c's box at (x, y); pixel i of
	// the box (row-major) has its 2-bit coverage at bit 2 * (i % 4) of data byte i / 4.
	template <typename Op>
	int DrawGlyph(const Surface& s, int x, int y, int c, Op&& op)
	{
		const unsigned char* record = font::Glyphs.data + font::Glyphs.offsets[c & 0xFF];
		const int width = (signed char)*record++;
		const Span span = Visible(s, x, y, width, font::GlyphHeight);
		if (!span.Empty())
			for (long long py = span.y0; py < span.y1; py++)
			{
				unsigned int* out = s.Row((int)py);
				const long long rowStart = (py - y) * width - x;
				for (long long px = span.x0; px < span.x1; px++)
				{
					const long long i = rowStart + px;
					op(out[px], (record[i >> 2] >> ((i & 3) * 2)) & 3);
				}
			}
		return ClampToInt((long long)x + width);
	}

	// alpha * coverage / 3 for the four coverage levels.
	struct CoverageAlpha
	{
		int a[4];
		explicit CoverageAlpha(int alpha)
		{
			for (int c = 0; c < 4; c++)
				a[c] = (int)((long long)alpha * c / 3);
		}
	};
}

int surface::BlendChar(const Surface& s, int x, int y, int c, int r, int g, int b, int a)
{
	const CoverageAlpha alpha(a);
	return DrawGlyph(s, x, y, c, [&](unsigned int& p, int coverage) { p = pixel::Blend(p, r, g, b, alpha.a[coverage]); });
}

int surface::AddChar(const Surface& s, int x, int y, int c, int r, int g, int b, int a)
{
	const CoverageAlpha alpha(a);
	return DrawGlyph(s, x, y, c, [&](unsigned int& p, int coverage) { p = pixel::Add(p, r, g, b, alpha.a[coverage]); });
}

int surface::SetChar(const Surface& s, int x, int y, int c, int r, int g, int b, int a)
{
	const CoverageAlpha alpha(a);
	return DrawGlyph(s, x, y, c, [&](unsigned int& p, int coverage) {
		const int k = alpha.a[coverage];
		p = pixel::Rgb((r * k) >> 8, (g * k) >> 8, (b * k) >> 8);
	});
}

//-----------------------------------------------------------------------------
// [SECTION] Brightness-inverting
//-----------------------------------------------------------------------------

void surface::XorBitmap(const Surface& s, const unsigned char* mask, int x, int y, int width, int height)
{
	if (!mask || width <= 0 || height <= 0)
		return;
	const Span span = Visible(s, x, y, width, height);
	if (span.Empty())
		return;
	for (long long py = span.y0; py < span.y1; py++)
	{
		unsigned int* out = s.Row((int)py);
		const unsigned char* bits = mask + (size_t)(py - y) * (size_t)width - x;
		for (long long px = span.x0; px < span.x1; px++)
			if (bits[px])
				out[px] = pixel::Xor(out[px]);
	}
}

void surface::XorDottedRect(const Surface& s, int x, int y, int w, int h)
{
	// Top row: x, x + 2, ... below x + w. Bottom row (h != 1): every second pixel from x + 2
	// when h is odd, x + 1 when even. Left column (h > 2): y + 2, y + 4, ... up to y + h - 1.
	// Right column (w != 1): every second row from y + 2 when w is odd, y + 1 when even, up to
	// y + h - 2. Each side starts at its first visible position of the same parity.
	auto firstFrom = [](long long start, long long limit) {
		return start >= limit ? start : start + ((limit - start + 1) & ~1LL);
	};
	auto row = [&](long long from, long long end, long long py) {
		if (py < s.clipTop || py >= s.clipBottom)
			return;
		unsigned int* out = s.Row((int)py);
		for (long long px = firstFrom(from, s.clipLeft); px < std::min(end, (long long)s.clipRight); px += 2)
			out[px] = pixel::Xor(out[px]);
	};
	auto column = [&](long long from, long long last, long long px) {
		if (px < s.clipLeft || px >= s.clipRight)
			return;
		for (long long py = firstFrom(from, s.clipTop); py <= std::min(last, s.clipBottom - 1LL); py += 2)
		{
			unsigned int& p = s.Row((int)py)[px];
			p = pixel::Xor(p);
		}
	};
	const long long right = (long long)x + w, bottom = (long long)y + h;
	row(x, right, y);
	if (h != 1)
		row(x + ((h & 1) ? 2LL : 1LL), right, bottom - 1);
	if (h > 2)
		column(y + 2LL, bottom - 1, x);
	if (w != 1)
		column(y + ((w & 1) ? 2LL : 1LL), bottom - 2, right - 1);
}
