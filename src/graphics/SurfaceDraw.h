// The drawing primitives of every target: the raster, the renderer's warp buffer and pictures
// all draw through these. Each clips to the surface's clip rectangle once, in 64 bits, and then
// runs over the visible pixels only, so any int position or size is safe. The colour rules are
// those of graphics/PixelOps.h. Nothing here allocates.
#pragma once
#include "graphics/PixelOps.h"
#include "graphics/Surface.h"

namespace surface
{
	// One pixel; ignored outside the clip.
	inline void BlendPixel(const Surface& s, int x, int y, int r, int g, int b, int a)
	{
		if (s.InClip(x, y))
		{
			unsigned int& p = s.Row(y)[x];
			p = pixel::Blend(p, r, g, b, a);
		}
	}

	inline void AddPixel(const Surface& s, int x, int y, int r, int g, int b, int a)
	{
		if (s.InClip(x, y))
		{
			unsigned int& p = s.Row(y)[x];
			p = pixel::Add(p, r, g, b, a);
		}
	}

	inline void XorPixel(const Surface& s, int x, int y)
	{
		if (s.InClip(x, y))
		{
			unsigned int& p = s.Row(y)[x];
			p = pixel::Xor(p);
		}
	}

	inline void SetPixel(const Surface& s, int x, int y, unsigned int word)
	{
		if (s.InClip(x, y))
			s.Row(y)[x] = word;
	}

	// Rectangles. SetRect stores one word in every pixel; ClearRect blackens the interior
	// (x + 1, y + 1) to (x + w - 1, y + h - 1); FillRect blends x..x+w-1 x y..y+h-1.
	void Fill(const Surface& s, unsigned int word); // the whole clip rectangle
	void SetRect(const Surface& s, int x, int y, int w, int h, unsigned int word);
	void ClearRect(const Surface& s, int x, int y, int w, int h);
	void FillRect(const Surface& s, int x, int y, int w, int h, int r, int g, int b, int a);
	// Top and bottom rows x..x+w-1 (drawn for any h, so h = 1 blends its row twice), then the
	// columns x and x+w-1 for rows y+1..y+h-2.
	void DrawRect(const Surface& s, int x, int y, int w, int h, int r, int g, int b, int a);

	// w x h words at (x, y), w words a row: copied when alpha >= 255, else blended at alpha.
	void DrawPixels(const Surface& s, const unsigned int* data, int x, int y, int w, int h, int alpha);
	// width byte, height byte, then RGBA bytes; each pixel added at int(A * alpha).
	void DrawRawImage(const Surface& s, const unsigned char* data, int x, int y, float alpha);

	// The line stepping of graphics/LineStep.h, both ends included.
	void DrawLine(const Surface& s, int x1, int y1, int x2, int y2, int r, int g, int b, int a);
	void XorLine(const Surface& s, int x1, int y1, int x2, int y2);

	// Ellipses of radii rx, ry around (cx, cy); rx < 0 draws nothing, rx = 0 the column
	// cy - ry..cy + ry. Only the columns that can reach the clip are walked.
	void DrawCircle(const Surface& s, int cx, int cy, int rx, int ry, int r, int g, int b, int a);
	void FillCircle(const Surface& s, int cx, int cy, int rx, int ry, int r, int g, int b, int a);

	// Glyphs of the built-in font with alpha * coverage / 3 per pixel, coverage 0 included.
	// Each returns x plus the glyph width (held at the int range).
	int BlendChar(const Surface& s, int x, int y, int c, int r, int g, int b, int a);
	int AddChar(const Surface& s, int x, int y, int c, int r, int g, int b, int a);
	int SetChar(const Surface& s, int x, int y, int c, int r, int g, int b, int a); // colour * alpha' >> 8

	// Brightness-inverting: every pixel whose mask byte is non-zero (width bytes a row), and
	// a dotted outline (every second pixel; the start of each side is given in the .cpp).
	void XorBitmap(const Surface& s, const unsigned char* mask, int x, int y, int width, int height);
	void XorDottedRect(const Surface& s, int x, int y, int w, int h);
}
