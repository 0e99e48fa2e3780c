#include "game/BitmapBrush.h"
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace
{
	int OddUp(int side) { return side % 2 == 0 ? side + 1 : side; }
}

BitmapBrush::BitmapBrush(const std::vector<unsigned char>& data, int w, int h) :
	Brush((OddUp(w) - 1) / 2, (OddUp(h) - 1) / 2), sourceWidth(OddUp(w)), sourceHeight(OddUp(h))
{
	assert(w >= 0 && h >= 0 && data.size() >= (size_t)w * h);
	source = std::make_unique<unsigned char[]>((size_t)sourceWidth * sourceHeight);
	for (int y = 0; y < h; y++)
		for (int x = 0; x < w; x++)
		{
			const unsigned char b = data[(size_t)y * w + x];
			if (b >= 128)
				source[(size_t)y * sourceWidth + x] = b;
		}
}

// At the source's own size the mask is the source. Otherwise each mask pixel samples the
// source at (x, y) times the size ratio, bilinearly between its four nearest pixels, in single
// precision; it paints when the sample exceeds 128, so a lone 128 only counts unscaled.
void BitmapBrush::GenerateBitmap(unsigned char* mask)
{
	if (!source)
		return;
	const int sx = width, sy = height, srcW = sourceWidth, srcH = sourceHeight;
	if (sx == srcW && sy == srcH)
	{
		std::memcpy(mask, source.get(), (size_t)srcW * srcH);
		return;
	}
	const float fx = (float)srcW / sx, fy = (float)srcH / sy;
	// Along x within one source row; x0 <= x1 are neighbouring columns or the same one.
	auto rowValue = [&](int row, int x0, int x1, float gx) {
		const unsigned char* s = source.get() + (size_t)row * srcW;
		if (x0 == x1)
			return (float)s[x0];
		return (float)(s[x1] - s[x0]) / (float)(x1 - x0) * (gx - (float)x0) + (float)s[x0];
	};
	for (int y = 0; y < sy; y++)
	{
		const float gy = (float)y * fy;
		// The clamps to the last row and column only matter if rounding carried gy past it.
		const int y0 = std::min((int)std::floor(gy), srcH - 1);
		const int y1 = std::min((int)std::floor(gy + 1), srcH - 1);
		for (int x = 0; x < sx; x++)
		{
			const float gx = (float)x * fx;
			const int x0 = std::min((int)std::floor(gx), srcW - 1);
			const int x1 = std::min((int)std::floor(gx + 1), srcW - 1);
			const float top = rowValue(y0, x0, x1, gx);
			const float bottom = rowValue(y1, x0, x1, gx);
			float v = top;
			if (y0 != y1)
				v = (bottom - top) / (float)(y1 - y0) * (gy - (float)y0) + top;
			mask[(size_t)y * sx + x] = v > 128 ? 255 : 0;
		}
	}
}
