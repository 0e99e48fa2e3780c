#include "graphics/PixelBuffer.h"
#include <algorithm>
#include <cstring>
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/PixelOps.h"

PixelBuffer::PixelBuffer(int width, int height) :
	pixels(new unsigned int[(size_t)width * height]()),
	width(width),
	height(height)
{
}

PixelBuffer::PixelBuffer(const unsigned int* source, int width, int height) :
	pixels(new unsigned int[(size_t)width * height]),
	width(width),
	height(height)
{
	std::copy(source, source + (size_t)width * height, pixels);
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) :
	PixelBuffer(other.pixels, other.width, other.height)
{
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other)
{
	if (this != &other)
	{
		unsigned int* copy = new unsigned int[(size_t)other.width * other.height];
		std::copy(other.pixels, other.pixels + (size_t)other.width * other.height, copy);
		delete[] pixels;
		pixels = copy;
		width = other.width;
		height = other.height;
	}
	return *this;
}

PixelBuffer::~PixelBuffer()
{
	delete[] pixels;
}

void PixelBuffer::SetPixel(int x, int y, int r, int g, int b, int a)
{
	if (x < 0 || x >= width || y < 0 || y >= height)
		return;
	pixels[y * width + x] = pixel::Rgb((r * a) >> 8, (g * a) >> 8, (b * a) >> 8);
}

int PixelBuffer::BlendChar(int x, int y, int c, int r, int g, int b, int a)
{
	return x + font::ForEachPixel(c, [&](int column, int row, int coverage) {
		int px = x + column, py = y + row;
		if (px >= 0 && px < width && py >= 0 && py < height)
		{
			unsigned int& p = pixels[py * width + px];
			p = pixel::Blend(p, r, g, b, a * coverage / 3);
		}
	});
}

int PixelBuffer::AddChar(int x, int y, int c, int r, int g, int b, int a)
{
	return x + font::ForEachPixel(c, [&](int column, int row, int coverage) {
		int px = x + column, py = y + row;
		if (px >= 0 && px < width && py >= 0 && py < height)
		{
			unsigned int& p = pixels[py * width + px];
			p = pixel::Add(p, r, g, b, a * coverage / 3);
		}
	});
}

int PixelBuffer::SetChar(int x, int y, int c, int r, int g, int b, int a)
{
	return x + font::ForEachPixel(c, [&](int column, int row, int coverage) {
		SetPixel(x + column, y + row, r, g, b, a * coverage / 3);
	});
}

void PixelBuffer::Resize(int newWidth, int newHeight, bool resample, bool keepRatio)
{
	// An empty picture has no proportions to keep and nothing to scale.
	if (width <= 0 || height <= 0)
		return;
	if (newHeight == -1)
	{
		if (newWidth == -1)
			return;
		newHeight = (int)((float)newWidth / (float)width * (float)height);
	}
	else if (newWidth == -1)
	{
		newWidth = (int)((float)newHeight / (float)height * (float)width);
	}
	else if (keepRatio)
	{
		// Fit inside the box asked for: the tighter of the two ratios decides, so a picture too
		// tall as well as too wide still ends up inside it.
		float factor = std::min((float)newWidth / (float)width, (float)newHeight / (float)height);
		if (factor > 1.0f)
			factor = 1.0f;
		newWidth = (int)((float)width * factor);
		newHeight = (int)((float)height * factor);
	}

	unsigned int* resized = resample
		? Graphics::ResampleImage(pixels, width, height, newWidth, newHeight)
		: Graphics::ResizeNearest(pixels, width, height, newWidth, newHeight);
	if (!resized)
		return;
	delete[] pixels;
	pixels = resized;
	width = newWidth;
	height = newHeight;
}
