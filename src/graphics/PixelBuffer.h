// An owned picture in the raster's pixel format (0x00RRGGBB words, row-major): icons,
// thumbnails, avatars, decoded server images and frame dumps. Whoever receives one owns it.
// A copy copies the pixels; a move takes them over and leaves an empty 0 x 0 picture.
#pragma once
#include <vector>
#include "graphics/Surface.h"

class PixelBuffer
{
public:
	unsigned int* pixels; // width * height words, owned (they live in storage); null when empty
	int width;
	int height;

	PixelBuffer(int width, int height);                             // all black
	PixelBuffer(const unsigned int* source, int width, int height); // copies the words
	PixelBuffer(const PixelBuffer& other);
	PixelBuffer(PixelBuffer&& other) noexcept;
	PixelBuffer& operator=(const PixelBuffer& other);
	PixelBuffer& operator=(PixelBuffer&& other) noexcept;
	~PixelBuffer() = default;

	// The whole picture, to draw into with graphics/SurfaceDraw.h.
	Surface View() { return MakeSurface(pixels, width, height); }

	// Overwrites one pixel with colour * a >> 8 per channel (no blending); outside: ignored.
	void SetPixel(int x, int y, int r, int g, int b, int a);

	// Glyphs of the built-in font, clipped to the picture; each returns x plus the glyph width.
	int BlendChar(int x, int y, int c, int r, int g, int b, int a);
	int AddChar(int x, int y, int c, int r, int g, int b, int a);
	int SetChar(int x, int y, int c, int r, int g, int b, int a); // black where coverage is 0

	// In place. -1 for one side keeps the proportions from the other (both -1: no change).
	// With keepRatio the picture is shrunk to fit inside newWidth x newHeight, never enlarged.
	// A failed resample leaves the picture as it was.
	void Resize(int newWidth, int newHeight, bool resample, bool keepRatio);

private:
	void Adopt(std::vector<unsigned int>&& words, int newWidth, int newHeight);

	std::vector<unsigned int> storage;
};
