#include "game/TriangleBrush.h"
#include <cstdlib>

// One test in integers per pixel, so the edges never depend on rounding: the bottom row is
// full and the top row holds only its centre pixel.
void TriangleBrush::GenerateBitmap(unsigned char* mask)
{
	const long long rx = radiusX, ry = radiusY;
	for (long long y = -ry; y <= ry; y++)
		for (long long x = -rx; x <= rx; x++)
		{
			const long long sum = std::llabs(rx * y - 2 * ry * x + rx * ry) + std::llabs(2 * rx * (y - ry)) +
				std::llabs(rx * y + 2 * ry * x + rx * ry);
			mask[(size_t)(y + ry) * width + (size_t)(x + rx)] = sum <= 4 * rx * ry ? 255 : 0;
		}
}
