/*
 * Keeps a picture's words in a vector and mirrors their address and size in public fields for
 * drawing code. Assignment and resizing both end in Adopt, which replaces words, pointer and sides
 * together, so the fields keep matching the storage. Pixel and glyph calls pass a view of the
 * picture to the surface functions, while scaling is left to Graphics.
 */
#include "graphics/PixelBuffer.h"
#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include "graphics/Graphics.h"
#include "graphics/PixelOps.h"
#include "graphics/SurfaceDraw.h"

namespace
{
	// A negative side cannot be allocated, as with new[] of the wrapped size.
	size_t WordCount(int width, int height)
	{
		if (width < 0 || height < 0)
			throw std::bad_array_new_length();
		// Widening before multiplying keeps large sides from overflowing an int.
		return (size_t)width * (size_t)height;
	}
}

PixelBuffer::PixelBuffer(int width, int height) :
	pixels(nullptr),
	width(width),
	height(height),
	storage(WordCount(width, height))
{
	pixels = storage.empty() ? nullptr : storage.data();
}

PixelBuffer::PixelBuffer(const unsigned int* source, int width, int height) :
	pixels(nullptr),
	width(width),
	height(height),
	storage(source, source + WordCount(width, height))
{
	pixels = storage.empty() ? nullptr : storage.data();
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) :
	PixelBuffer(other.pixels, other.width, other.height)
{
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept :
	pixels(nullptr),
	width(0),
	height(0)
{
	*this = std::move(other);
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other)
{
	// The copy is built before Adopt changes anything, so a failed allocation leaves this picture
	// as it was.
	if (this != &other)
		Adopt(std::vector<unsigned int>(other.storage), other.width, other.height);
	return *this;
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept
{
	if (this != &other)
	{
		Adopt(std::move(other.storage), other.width, other.height);
		// The source's pointer still aims at words that now belong here, so it is reset along with
		// its sides.
		other.Adopt({}, 0, 0);
	}
	return *this;
}

void PixelBuffer::Adopt(std::vector<unsigned int>&& words, int newWidth, int newHeight)
{
	storage = std::move(words);
	pixels = storage.empty() ? nullptr : storage.data();
	width = newWidth;
	height = newHeight;
}

void PixelBuffer::SetPixel(int x, int y, int r, int g, int b, int a)
{
	// The shift divides by 256, not 255, so alpha 255 stores a channel of 255 as 254.
	surface::SetPixel(View(), x, y, pixel::Rgb((r * a) >> 8, (g * a) >> 8, (b * a) >> 8));
}

int PixelBuffer::BlendChar(int x, int y, int c, int r, int g, int b, int a)
{
	return surface::BlendChar(View(), x, y, c, r, g, b, a);
}

int PixelBuffer::AddChar(int x, int y, int c, int r, int g, int b, int a)
{
	return surface::AddChar(View(), x, y, c, r, g, b, a);
}

int PixelBuffer::SetChar(int x, int y, int c, int r, int g, int b, int a)
{
	return surface::SetChar(View(), x, y, c, r, g, b, a);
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
		// A 64 x 32 picture asked for width 32 gets height 32 / 64 * 32 = 16.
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
		// A 100 x 50 picture in a 50 x 50 box gets min(0.5, 1.0) = 0.5 and becomes 50 x 25.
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
	// Takes ownership before the vector is allocated, so the array is released even if that
	// throws.
	const std::unique_ptr<unsigned int[]> owned(resized);
	Adopt(std::vector<unsigned int>(resized, resized + WordCount(newWidth, newHeight)), newWidth, newHeight);
}
