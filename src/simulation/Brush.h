// A brush shape: a mask of (2 rx + 1) x (2 ry + 1) bytes, row by row, non-zero where it
// paints. The mask is made on first use by the shape's generator.
#pragma once
#include <memory>

class Brush
{
public:
	Brush(int radiusX, int radiusY) :
		radiusX(radiusX), radiusY(radiusY), width(2 * radiusX + 1), height(2 * radiusY + 1)
	{
	}
	virtual ~Brush() = default;

	int GetRadiusX() const { return radiusX; }
	int GetRadiusY() const { return radiusY; }
	int GetWidth() const { return width; }
	int GetHeight() const { return height; }

	// The mask, made now if it does not exist yet; null for a brush without area.
	const unsigned char* GetBitmap()
	{
		if (width <= 0 || height <= 0)
			return nullptr;
		if (!bitmap)
		{
			bitmap = std::make_unique<unsigned char[]>((size_t)width * height);
			GenerateBitmap(bitmap.get());
		}
		return bitmap.get();
	}

protected:
	// Fills width x height bytes; the plain brush paints every position.
	virtual void GenerateBitmap(unsigned char* mask)
	{
		for (int k = 0; k < width * height; k++)
			mask[k] = 255;
	}

	int radiusX, radiusY;
	int width, height;
	std::unique_ptr<unsigned char[]> bitmap;
};
