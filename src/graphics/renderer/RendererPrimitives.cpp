// The renderer's own copies of the raster primitives: the same rules as Graphics, written to the
// renderer's target (the raster, or the warp buffer during a warped frame). Every loop is
// clipped to the target before it runs, since sizes and positions reach here from saves and
// scripts.
//
// Sections: 1. rectangles and pictures, 2. lines and halos, 3. text, 4. brightness-inverting.
#include <algorithm>
#include <cstring>
#include "graphics/Font.h"
#include "graphics/PixelBuffer.h"
#include "graphics/renderer/Renderer.h"
#include "graphics/renderer/RendererInternal.h"

namespace
{
	// The brightness-inverting functions stop at XRES x YRES while the other primitives reach
	// WINDOWW x WINDOWH, yet both index the same target, so the row stride is WINDOWW in either
	// case.
	inline bool InSimulationArea(int x, int y)
	{
		return x >= 0 && x < XRES && y >= 0 && y < YRES;
	}
}

// 1. Rectangles and pictures -----------------------------------------------------------------

void Renderer::ClearRect(int x, int y, int w, int h)
{
	// Only the interior is cleared: x = 10, w = 5 gives columns 11 to 14, and w = 1 gives none.
	long long left = std::max(x + 1LL, 0LL), right = std::min((long long)x + w, (long long)WINDOWW);
	long long top = std::max(y + 1LL, 0LL), bottom = std::min((long long)y + h, (long long)WINDOWH);
	// Must come before the memset, where a negative width cast to size_t would become a huge byte
	// count.
	if (left >= right)
		return;
	for (long long row = top; row < bottom; row++)
		memset(target + row * WINDOWW + left, 0, (size_t)(right - left) * sizeof(unsigned int));
}

void Renderer::DrawImage(const PixelBuffer* image, int x, int y, int alpha)
{
	if (image)
		DrawPixels(image->pixels, x, y, image->width, image->height, alpha);
}

void Renderer::DrawPixels(const unsigned int* data, int x, int y, int w, int h, int alpha)
{
	if (!data || w <= 0)
		return;
	// The bottom is cut while y still has its original value; a block starting below the target
	// gets h <= 0 here and is dropped further down.
	if ((long long)y + h > WINDOWH)
		h = WINDOWH - y;
	// Skips the rows above the target: y = -3, h = 10 advances data by 3 rows, leaves h = 7 and
	// only then resets y, which both earlier steps read. A block wholly above fails this test and
	// keeps its negative y, which the next check rejects.
	if (y < 0 && -(long long)y < h)
	{
		data += (size_t)(-(long long)y) * w;
		h += y;
		y = 0;
	}
	if (h <= 0 || y < 0)
		return;
	// The visible range in source columns, not target ones: x = -4, w = 10 gives 4 to 10. Source
	// and target rows are then indexed by the same column.
	int first = (int)std::max(0LL, -(long long)x);
	int last = (int)std::min((long long)w, (long long)WINDOWW - x);
	if (first >= last)
		return;
	for (int row = 0; row < h; row++)
	{
		const unsigned int* source = data + (size_t)row * w;
		unsigned int* out = target + (y + row) * WINDOWW + x;
		if (alpha >= 255)
			memcpy(out + first, source + first, (size_t)(last - first) * sizeof(unsigned int));
		else
			for (int column = first; column < last; column++)
			{
				unsigned int p = source[column];
				out[column] = pixel::Blend(out[column], pixel::Red(p), pixel::Green(p), pixel::Blue(p), alpha);
			}
	}
}

void Renderer::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	// The raster's order: top and bottom rows, then the side columns between them; a rectangle
	// one pixel high or wide blends its single row or column twice.
	long long x0 = std::max((long long)x, 0LL), x1 = std::min((long long)x + w, (long long)WINDOWW);
	for (long long i = x0; i < x1; i++)
	{
		BlendPixel((int)i, y, r, g, b, a);
		// The far row is computed in 64 bits and held just outside the target, at -1 or WINDOWH,
		// so narrowing it to int cannot wrap it onto a visible row.
		BlendPixel((int)i, (int)std::clamp((long long)y + h - 1, -1LL, (long long)WINDOWH), r, g, b, a);
	}
	// Leaves out the first and last rows, so corners are not blended again by the columns; empty
	// when h <= 2.
	long long y0 = std::max(y + 1LL, 0LL), y1 = std::min((long long)y + h - 1, (long long)WINDOWH);
	for (long long j = y0; j < y1; j++)
	{
		BlendPixel(x, (int)j, r, g, b, a);
		BlendPixel((int)std::clamp((long long)x + w - 1, -1LL, (long long)WINDOWW), (int)j, r, g, b, a);
	}
}

void Renderer::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	long long left = std::max((long long)x, 0LL), right = std::min((long long)x + w, (long long)WINDOWW);
	long long top = std::max((long long)y, 0LL), bottom = std::min((long long)y + h, (long long)WINDOWH);
	// An inverted range needs no early return here, because the signed loops simply do not run.
	for (long long j = top; j < bottom; j++)
	{
		unsigned int* row = target + j * WINDOWW;
		for (long long i = left; i < right; i++)
			row[i] = pixel::Blend(row[i], r, g, b, a);
	}
}

// 2. Lines and halos -------------------------------------------------------------------------

void Renderer::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	render::StepLine(x1, y1, x2, y2, WINDOWW, WINDOWH, [&](int x, int y) { BlendPixel(x, y, r, g, b, a); });
}

// Blends the eight neighbours of (x, y), with one alpha for the four sides and another for the
// diagonals; the centre pixel is left alone.
void Renderer::BlendRing(int x, int y, int r, int g, int b, int sideAlpha, int cornerAlpha)
{
	BlendPixel(x + 1, y, r, g, b, sideAlpha);
	BlendPixel(x - 1, y, r, g, b, sideAlpha);
	BlendPixel(x, y + 1, r, g, b, sideAlpha);
	BlendPixel(x, y - 1, r, g, b, sideAlpha);
	BlendPixel(x + 1, y - 1, r, g, b, cornerAlpha);
	BlendPixel(x - 1, y - 1, r, g, b, cornerAlpha);
	BlendPixel(x + 1, y + 1, r, g, b, cornerAlpha);
	BlendPixel(x - 1, y + 1, r, g, b, cornerAlpha);
}

void Renderer::DrawBlob(int x, int y, int r, int g, int b)
{
	BlendRing(x, y, r, g, b, 112, 64);
}

// 3. Text ------------------------------------------------------------------------------------

int Renderer::DrawChar(int x, int y, int c, int r, int g, int b, int a)
{
	// Multiplying before dividing keeps the intermediate levels: a = 200 gives 66, 133 and 200 for
	// coverage 1, 2 and 3.
	return x + font::ForEachPixel(c, [&](int column, int row, int coverage) {
		BlendPixel(x + column, y + row, r, g, b, a * coverage / 3);
	});
}

int Renderer::DrawText(int x, int y, const char* text, int r, int g, int b, int a)
{
	// Position and colour come back from font::DrawText for each character, while alpha is fixed
	// for the whole text.
	return font::DrawText(x, y, text, r, g, b, [&](int cx, int cy, int c, int cr, int cg, int cb) {
		return DrawChar(cx, cy, c, cr, cg, cb, a);
	});
}

int Renderer::DrawText(int x, int y, const std::string& text, int r, int g, int b, int a)
{
	return DrawText(x, y, text.c_str(), r, g, b, a);
}

// 4. Brightness-inverting --------------------------------------------------------------------

void Renderer::XorLine(int x1, int y1, int x2, int y2)
{
	render::StepLine(x1, y1, x2, y2, XRES, YRES, [&](int x, int y) {
		// This writes to target directly instead of through BlendPixel, so it tests the bounds
		// itself.
		if (InSimulationArea(x, y))
		{
			unsigned int& p = target[y * WINDOWW + x];
			p = pixel::Xor(p);
		}
	});
}

void Renderer::XorBitmap(const unsigned char* mask, int x, int y, int width, int height)
{
	if (!mask || width <= 0 || height <= 0)
		return;
	// Visible ranges in mask coordinates: x = -3, width = 8 gives columns 3 to 7. A mask wholly
	// outside yields an empty range, so the loops need no further check.
	int i0 = (int)std::max(0LL, -(long long)x), i1 = (int)std::min((long long)width, (long long)XRES - x);
	int j0 = (int)std::max(0LL, -(long long)y), j1 = (int)std::min((long long)height, (long long)YRES - y);
	for (int j = j0; j < j1; j++)
		for (int i = i0; i < i1; i++)
			if (mask[(size_t)j * width + i])
			{
				unsigned int& p = target[(y + j) * WINDOWW + x + i];
				p = pixel::Xor(p);
			}
}

void Renderer::XorDottedRect(int x, int y, int w, int h)
{
	auto xorAt = [&](long long px, long long py) {
		if (px >= 0 && px < XRES && py >= 0 && py < YRES)
		{
			unsigned int& p = target[py * WINDOWW + px];
			p = pixel::Xor(p);
		}
	};
	// Steps of two along a row or column, started on the first visible position of the same parity.
	auto firstFrom = [](long long start, long long limit) {
		// Rounds the distance up to an even number: from -5 with limit 0 it adds 6 and starts at
		// 1, from -4 it adds 4 and starts at 0.
		return start >= limit ? start : start + ((limit - start + 1) & ~1LL);
	};
	// For positive sizes, every inverted pixel has the same parity of column plus row as (x, y),
	// and the sides are arranged so that no corner is visited twice. A 5 x 4 outline at (0, 0)
	// inverts columns 0, 2, 4 of row 0, columns 1, 3 of row 3, then row 2 of columns 0 and 4.
	const long long right = (long long)x + w, bottom = (long long)y + h;
	const long long xEnd = std::min(right, (long long)XRES), yEnd = std::min(bottom, (long long)YRES);

	for (long long i = firstFrom(x, 0); i < xEnd; i += 2)
		xorAt(i, y);
	// With h = 1 the bottom row is the top row, and a second pass would revisit it. For odd h the
	// start at x + 2 leaves the bottom left corner to the left column.
	if (h != 1)
		for (long long i = firstFrom(x + ((h & 1) ? 2 : 1), 0); i < xEnd; i += 2)
			xorAt(i, bottom - 1);
	if (h > 2)
		for (long long j = firstFrom(y + 2LL, 0); j <= std::min(bottom - 1, yEnd - 1); j += 2)
			xorAt(x, j);
	// With w = 1 this would be the left column again. It ends at bottom - 2 because the bottom row
	// has already handled the corner.
	if (w != 1)
		for (long long j = firstFrom(y + ((w & 1) ? 2 : 1), 0); j <= std::min(bottom - 2, yEnd - 1); j += 2)
			xorAt(right - 1, j);
}
