// The plain brush: radius changes, the outline, and the cursors drawn from them.
#include "simulation/Brush.h"
#include <cstdlib>
#include <algorithm>
#include "graphics/Surface.h"
#include "graphics/SurfaceDraw.h"

void Brush::SetRadius(int rx, int ry)
{
	radiusX = rx;
	radiusY = ry;
	width = 2 * rx + 1;
	height = 2 * ry + 1;
	// GetBitmap and GetOutline build only when their pointer is null, so both arrays must go here,
	// or the old ones would be read with the new width and height.
	bitmap.reset();
	outline.reset();
	GenerateOutline(); // makes the mask first
}

void Brush::GenerateOutline()
{
	const unsigned char* mask = GetBitmap();
	if (!mask)
		return;
	const int w = width, h = height;
	outline = std::make_unique<unsigned char[]>((size_t)w * h);
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
		{
			const size_t k = (size_t)y * w + x;
			if (!mask[k])
				continue;
			// Tested first in the condition below, so the neighbour reads at k - 1, k + 1, k - w
			// and k + w never leave the mask.
			const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
			if (edge || !mask[k - 1] || !mask[k + 1] || !mask[k - w] || !mask[k + w])
				outline[k] = 255;
		}
}

void Brush::RenderRect(const Surface& area, int x1, int y1, int x2, int y2)
{
	// Inverting a pixel twice restores it, so the sides skip the corner rows. Corners (10, 8) and
	// (4, 5) give x 4, y 5, w 6, h 3: rows 5 and 8 in full, then columns 10 and 4 over rows 6 to
	// 7.
	const int x = std::min(x1, x2), y = std::min(y1, y2);
	const int w = std::abs(x2 - x1), h = std::abs(y2 - y1);
	surface::XorLine(area, x, y, x + w, y);
	if (h > 0)
		surface::XorLine(area, x, y + h, x + w, y + h);
	if (h > 1)
	{
		surface::XorLine(area, x + w, y + 1, x + w, y + h - 1);
		if (w > 0)
			surface::XorLine(area, x, y + 1, x, y + h - 1);
	}
}

void Brush::RenderLine(const Surface& area, int x1, int y1, int x2, int y2)
{
	surface::XorLine(area, x1, y1, x2, y2);
}

void Brush::RenderPoint(const Surface& area, int x, int y)
{
	const unsigned char* edge = GetOutline();
	surface::XorBitmap(area, edge, x - radiusX, y - radiusY, width, height);
}

void Brush::RenderFill(const Surface& area, int x, int y)
{
	surface::XorLine(area, x - 5, y, x - 1, y);
	surface::XorLine(area, x + 5, y, x + 1, y);
	surface::XorLine(area, x, y - 5, x, y - 1);
	surface::XorLine(area, x, y + 5, x, y + 1);
}
