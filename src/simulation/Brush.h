// A brush shape: a mask of (2 rx + 1) x (2 ry + 1) bytes, row by row, non-zero where it
// paints, and its outline (255 on the mask's border pixels) for the cursor. The plain brush is
// the full square; shapes replace GenerateBitmap. Both arrays are made on first use and again
// after each SetRadius, never while painting reads them.
#pragma once
#include <memory>

struct Surface;

class Brush
{
public:
	Brush(int radiusX, int radiusY) :
		radiusX(radiusX), radiusY(radiusY), width(2 * radiusX + 1), height(2 * radiusY + 1)
	{
	}
	virtual ~Brush() = default;

	// New radii (each 0 or more; the caller keeps them in range): size 2 r + 1, mask and
	// outline rebuilt. Pointers from GetBitmap and GetOutline are stale afterwards.
	virtual void SetRadius(int rx, int ry);

	// Cursors, inverting the pixels of area (the simulation area of the raster):
	// the frame of the rectangle between two corners, no pixel twice;
	virtual void RenderRect(const Surface& area, int x1, int y1, int x2, int y2);
	// one line;
	virtual void RenderLine(const Surface& area, int x1, int y1, int x2, int y2);
	// the outline centred on (x, y);
	virtual void RenderPoint(const Surface& area, int x, int y);
	// the fill tool's cross, arms 1 to 5 pixels out, centre left alone.
	virtual void RenderFill(const Surface& area, int x, int y);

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

	// The outline, made now (with the mask) if it does not exist yet; null without a mask.
	const unsigned char* GetOutline()
	{
		if (!outline)
			GenerateOutline();
		return outline.get();
	}

	// Rebuilds the outline from the mask: a set pixel is on it when it lies on the box's edge
	// or one of its four direct neighbours is empty.
	void GenerateOutline();

protected:
	// Fills width x height bytes, zeroed beforehand; the plain brush paints every position.
	virtual void GenerateBitmap(unsigned char* mask)
	{
		for (int k = 0; k < width * height; k++)
			mask[k] = 255;
	}

	int radiusX, radiusY;
	int width, height;
	std::unique_ptr<unsigned char[]> bitmap;
	std::unique_ptr<unsigned char[]> outline;
};
