// Raster primitives of Graphics, each a call into the surface primitives on the raster's view.
// Text and icons are in GraphicsText.cpp, the whole-image resizers in GraphicsResize.cpp.
//
// [SECTION] Lifetime and pixels
// [SECTION] Rectangles and pictures
// [SECTION] Lines
// [SECTION] Ellipses
// [SECTION] Frame copy and gradients
#include "graphics/Graphics.h"
#include <cassert>
#include <cstdlib>
#include <utility>
#include <vector>
#include "graphics/PixelBuffer.h"
#include "graphics/PixelOps.h"
#include "graphics/SurfaceDraw.h"

//-----------------------------------------------------------------------------
// [SECTION] Lifetime and pixels
//-----------------------------------------------------------------------------

Graphics::Graphics() :
	pixels(nullptr),
	scale(1),
	// Cleared, so a raster shown before its first full paint is black rather than garbage.
	ownPixels(new unsigned int[(size_t)WINDOWW * WINDOWH]())
{
	pixels = ownPixels.get();
}

Graphics::~Graphics() = default;

Graphics::DrawInto::DrawInto(Graphics& raster, unsigned int* picture) : raster(raster), previous(raster.pixels)
{
	assert(picture);
	raster.pixels = picture;
}

Graphics::DrawInto::DrawInto(Graphics& raster, PixelBuffer& picture) : DrawInto(raster, picture.pixels)
{
	assert(picture.width == WINDOWW && picture.height == WINDOWH);
}

Graphics::DrawInto::~DrawInto()
{
	raster.pixels = previous;
}

void Graphics::Clear()
{
	surface::Fill(View(), 0);
}

void Graphics::AddPixel(int x, int y, int r, int g, int b, int a)
{
	surface::AddPixel(View(), x, y, r, g, b, a);
}

void Graphics::BlendPixel(int x, int y, int r, int g, int b, int a)
{
	surface::BlendPixel(View(), x, y, r, g, b, a);
}

//-----------------------------------------------------------------------------
// [SECTION] Rectangles and pictures
//-----------------------------------------------------------------------------

void Graphics::ClearRect(int x, int y, int w, int h)
{
	surface::ClearRect(View(), x, y, w, h);
}

void Graphics::DrawImage(const PixelBuffer* image, int x, int y, int alpha)
{
	if (!image)
		return;
	DrawPixels(image->pixels, x, y, image->width, image->height, alpha);
}

void Graphics::DrawPixels(const unsigned int* data, int x, int y, int w, int h, int alpha)
{
	surface::DrawPixels(View(), data, x, y, w, h, alpha);
}

void Graphics::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	surface::DrawRect(View(), x, y, w, h, r, g, b, a);
}

void Graphics::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	surface::FillRect(View(), x, y, w, h, r, g, b, a);
}

void Graphics::DrawRawImage(const unsigned char* data, int x, int y, float alpha)
{
	surface::DrawRawImage(View(), data, x, y, alpha);
}

//-----------------------------------------------------------------------------
// [SECTION] Lines
//-----------------------------------------------------------------------------

void Graphics::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	surface::DrawLine(View(), x1, y1, x2, y2, r, g, b, a);
}

void Graphics::XorLine(int x1, int y1, int x2, int y2)
{
	surface::XorLine(ClipSurface(View(), 0, 0, FIELDW, FIELDH), x1, y1, x2, y2);
}

//-----------------------------------------------------------------------------
// [SECTION] Ellipses
//-----------------------------------------------------------------------------

void Graphics::DrawCircle(int cx, int cy, int rx, int ry, int r, int g, int b, int a)
{
	surface::DrawCircle(View(), cx, cy, rx, ry, r, g, b, a);
}

void Graphics::FillCircle(int cx, int cy, int rx, int ry, int r, int g, int b, int a)
{
	surface::FillCircle(View(), cx, cy, rx, ry, r, g, b, a);
}

//-----------------------------------------------------------------------------
// [SECTION] Frame copy and gradients
//-----------------------------------------------------------------------------

PixelBuffer* Graphics::DumpFrame()
{
	return new PixelBuffer(pixels, WINDOWW, WINDOWH);
}

unsigned char* Graphics::GenerateGradient(const unsigned int* colours, const float* positions, int stops, int n)
{
	if (n <= 0)
		return nullptr;
	unsigned char* table = (unsigned char*)calloc((size_t)n * 3, 1);
	if (!table || stops <= 0)
		return table;

	// Sort copies of the stops by position; a bubble sort keeps equal positions in order.
	std::vector<unsigned int> colour(colours, colours + stops);
	std::vector<float> position(positions, positions + stops);
	for (int pass = 0; pass < stops - 1; pass++)
		for (int i = 0; i < stops - 1 - pass; i++)
			if (position[i] > position[i + 1])
			{
				std::swap(position[i], position[i + 1]);
				std::swap(colour[i], colour[i + 1]);
			}

	int start = 0, end = stops > 1 ? 1 : 0, next = 2;
	float step = 1.0f / (float)n;
	for (int i = 0; i < n; i++)
	{
		float t = (float)i * step;
		if (t > position[end] && next < stops)
		{
			start = end;
			end = next;
			next++;
		}
		float span = position[end] - position[start];
		// Coinciding stops would divide by zero; past the start such a segment shows its end.
		float f = span != 0.0f ? (t - position[start]) / span : 1.0f;
		if (f > 1.0f)
			f = 1.0f;
		unsigned int c1 = colour[start], c2 = colour[end];
		table[i * 3 + 0] = (unsigned char)(int)(pixel::Red(c2) * f + pixel::Red(c1) * (1.0f - f));
		table[i * 3 + 1] = (unsigned char)(int)(pixel::Green(c2) * f + pixel::Green(c1) * (1.0f - f));
		table[i * 3 + 2] = (unsigned char)(int)(pixel::Blue(c2) * f + pixel::Blue(c1) * (1.0f - f));
	}
	return table;
}
