// Raster primitives of Graphics. Text and icons are in GraphicsText.cpp, the whole-image
// resizers in GraphicsResize.cpp.
//
// Sections: 1. lifetime and pixels, 2. rectangles and pictures, 3. lines, 4. ellipses,
// 5. frame copy and gradients.
#include "graphics/Graphics.h"
#include "graphics/LineStep.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "graphics/PixelBuffer.h"
#include "graphics/PixelOps.h"

namespace
{
	inline bool InRaster(int x, int y)
	{
		return x >= 0 && x < WINDOWW && y >= 0 && y < WINDOWH;
	}

	inline bool InsideEllipse(int dx, int dy, int rx, int ry)
	{
		double rx2 = (double)rx * rx, ry2 = (double)ry * ry;
		return (double)dy * dy * rx2 + (double)dx * dx * ry2 <= rx2 * ry2;
	}
}

// 1. Lifetime and pixels ---------------------------------------------------------------------

Graphics::Graphics() :
	// Cleared, so a raster shown before its first full paint is black rather than garbage.
	pixels((unsigned int*)calloc((size_t)WINDOWW * WINDOWH, sizeof(unsigned int))),
	scale(1)
{
}

Graphics::~Graphics()
{
	free(pixels);
}

void Graphics::Clear()
{
	memset(pixels, 0, (size_t)WINDOWW * WINDOWH * sizeof(unsigned int));
}

void Graphics::AddPixel(int x, int y, int r, int g, int b, int a)
{
	if (!InRaster(x, y))
		return;
	unsigned int& p = pixels[y * WINDOWW + x];
	p = pixel::Add(p, r, g, b, a);
}

void Graphics::BlendPixel(int x, int y, int r, int g, int b, int a)
{
	if (!InRaster(x, y))
		return;
	unsigned int& p = pixels[y * WINDOWW + x];
	p = pixel::Blend(p, r, g, b, a);
}

// 2. Rectangles and pictures -----------------------------------------------------------------

void Graphics::ClearRect(int x, int y, int w, int h)
{
	// Positions come from saves and scripts, so the interior is clipped like everything else.
	int left = std::max(x + 1, 0), right = std::min(x + w, WINDOWW);
	int top = std::max(y + 1, 0), bottom = std::min(y + h, WINDOWH);
	if (left >= right)
		return;
	for (int row = top; row < bottom; row++)
		memset(pixels + row * WINDOWW + left, 0, (size_t)(right - left) * sizeof(unsigned int));
}

void Graphics::DrawImage(const PixelBuffer* image, int x, int y, int alpha)
{
	if (!image)
		return;
	DrawPixels(image->pixels, x, y, image->width, image->height, alpha);
}

void Graphics::DrawPixels(const unsigned int* data, int x, int y, int w, int h, int alpha)
{
	if (!data || w <= 0)
		return;
	if (y + h > WINDOWH)
		h = WINDOWH - y;
	if (y < 0 && -y < h)
	{
		data += (size_t)(-y) * w;
		h += y;
		y = 0;
	}
	if (h <= 0 || y < 0)
		return;
	if (alpha < 255)
	{
		for (int row = 0; row < h; row++)
			for (int column = 0; column < w; column++)
			{
				unsigned int p = data[row * w + column];
				BlendPixel(x + column, y + row, pixel::Red(p), pixel::Green(p), pixel::Blue(p), alpha);
			}
		return;
	}
	// Full alpha copies the visible part of each row in one block move.
	int first = std::max(0, -x);
	int last = std::min(w, WINDOWW - x);
	if (first >= last)
		return;
	for (int row = 0; row < h; row++)
		memcpy(pixels + (y + row) * WINDOWW + x + first, data + (size_t)row * w + first,
		       (size_t)(last - first) * sizeof(unsigned int));
}

void Graphics::DrawRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	for (int i = x; i < x + w; i++)
	{
		BlendPixel(i, y, r, g, b, a);
		BlendPixel(i, y + h - 1, r, g, b, a);
	}
	for (int j = y + 1; j < y + h - 1; j++)
	{
		BlendPixel(x, j, r, g, b, a);
		BlendPixel(x + w - 1, j, r, g, b, a);
	}
}

void Graphics::FillRect(int x, int y, int w, int h, int r, int g, int b, int a)
{
	int left = std::max(x, 0), right = std::min(x + w, WINDOWW);
	int top = std::max(y, 0), bottom = std::min(y + h, WINDOWH);
	for (int j = top; j < bottom; j++)
	{
		unsigned int* row = pixels + j * WINDOWW;
		for (int i = left; i < right; i++)
			row[i] = pixel::Blend(row[i], r, g, b, a);
	}
}

void Graphics::DrawRawImage(const unsigned char* data, int x, int y, float alpha)
{
	if (!data)
		return;
	int w = data[0], h = data[1];
	const unsigned char* p = data + 2;
	for (int j = 0; j < h; j++)
		for (int i = 0; i < w; i++, p += 4)
			AddPixel(x + i, y + j, p[0], p[1], p[2], (int)(p[3] * alpha));
}

// 3. Lines -----------------------------------------------------------------------------------

void Graphics::DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
	raster::StepLine(x1, y1, x2, y2, WINDOWW, WINDOWH, [&](int x, int y) { BlendPixel(x, y, r, g, b, a); });
}

void Graphics::XorLine(int x1, int y1, int x2, int y2)
{
	raster::StepLine(x1, y1, x2, y2, FIELDW, FIELDH, [&](int x, int y) {
		if (x >= 0 && x < FIELDW && y >= 0 && y < FIELDH)
		{
			unsigned int& p = pixels[y * WINDOWW + x];
			p = pixel::Xor(p);
		}
	});
}

// 4. Ellipses --------------------------------------------------------------------------------

void Graphics::DrawCircle(int cx, int cy, int rx, int ry, int r, int g, int b, int a)
{
	if (rx < 0)
		return;
	if (rx == 0)
	{
		for (int j = -ry; j <= ry; j++)
			BlendPixel(cx, cy + j, r, g, b, a);
		return;
	}
	// j counts rows from the top of the ellipse's box (dy = j - ry). Each column starts at the
	// row where the previous one ended, so neighbouring columns share a row and the outline
	// stays connected.
	int j = ry;
	for (int dx = -rx; dx <= 0; dx++)
	{
		int last = j;
		for (int k = j; InsideEllipse(dx, k - ry, rx, ry); k++)
			last = k;
		for (int k = j; k <= last; k++)
		{
			int dy = k - ry;
			BlendPixel(cx + dx, cy + dy, r, g, b, a);
			if (dx)
				BlendPixel(cx - dx, cy + dy, r, g, b, a);
			if (dy)
			{
				BlendPixel(cx + dx, cy - dy, r, g, b, a);
				if (dx)
					BlendPixel(cx - dx, cy - dy, r, g, b, a);
			}
		}
		j = last;
	}
}

void Graphics::FillCircle(int cx, int cy, int rx, int ry, int r, int g, int b, int a)
{
	if (rx < 0)
		return;
	if (rx == 0)
	{
		for (int j = -ry; j <= ry; j++)
			BlendPixel(cx, cy + j, r, g, b, a);
		return;
	}
	// The half-height only grows from the outermost column towards the centre.
	int j = ry + 1;
	for (int dx = -rx; dx <= 0; dx++)
	{
		while (InsideEllipse(dx, j - ry, rx, ry))
			j++;
		int half = j - 1 - ry;
		for (int dy = -half; dy <= half; dy++)
		{
			BlendPixel(cx + dx, cy + dy, r, g, b, a);
			if (dx)
				BlendPixel(cx - dx, cy + dy, r, g, b, a);
		}
	}
}

// 5. Frame copy and gradients ----------------------------------------------------------------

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
