#include "game/EllipseBrush.h"

// Columns from the left edge to the middle, each mirrored to the right. A column dx off the
// centre holds the rows |dy| < t, where t is the first height outside the ellipse
// (t^2 rx^2 + dx^2 ry^2 > rx^2 ry^2). t only grows, so every column is at least as tall as the
// one further out, and the outermost columns hold just the centre pixel.
void EllipseBrush::GenerateBitmap(unsigned char* mask)
{
	const int rx = radiusX, ry = radiusY, w = width;
	if (rx == 0)
	{
		for (int j = 0; j < height; j++)
			mask[j] = 255;
		return;
	}
	const double a = (double)rx * rx, b = (double)ry * ry, ab = a * b;
	long long t = 1;
	for (int i = 0; i <= rx; i++)
	{
		const double dx = i - rx;
		while ((double)t * t * a + dx * dx * b <= ab)
			t++;
		for (int j = 0; j <= 2 * ry; j++)
		{
			const unsigned char v = (j - ry < t && ry - j < t) ? 255 : 0;
			mask[(size_t)j * w + i] = v;
			mask[(size_t)j * w + (2 * rx - i)] = v;
		}
	}
}
