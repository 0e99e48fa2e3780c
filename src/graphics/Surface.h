// A view of pixel words to draw into: the raster, the renderer's warp buffer, a picture. It
// owns nothing; whoever made the pixels outlives the view. Primitives are in SurfaceDraw.h.
//
// Invariant: 0 <= clipLeft <= clipRight <= width and 0 <= clipTop <= clipBottom <= height, so
// any point inside the clip rectangle addresses a real pixel. Primitives write only there.
#pragma once
#include <algorithm>
#include <cstddef>

struct Surface
{
	unsigned int* pixels; // row-major, stride words a row
	int width;
	int height;
	int stride;
	int clipLeft, clipTop, clipRight, clipBottom; // right and bottom exclusive

	unsigned int* Row(int y) const { return pixels + (std::ptrdiff_t)y * stride; }
	bool InClip(int x, int y) const { return x >= clipLeft && x < clipRight && y >= clipTop && y < clipBottom; }
};

// The whole of a width x height block (stride = width); a size <= 0 gives an empty clip.
inline Surface MakeSurface(unsigned int* pixels, int width, int height)
{
	width = std::max(width, 0);
	height = std::max(height, 0);
	return { pixels, width, height, width, 0, 0, width, height };
}

// The same pixels with the clip narrowed to its overlap with x, y, w, h (an empty overlap
// gives an empty clip). Computed in 64 bits, so any int rectangle is fine.
inline Surface ClipSurface(Surface s, int x, int y, int w, int h)
{
	const long long right = (long long)x + std::max(w, 0), bottom = (long long)y + std::max(h, 0);
	s.clipLeft = (int)std::clamp((long long)x, (long long)s.clipLeft, (long long)s.clipRight);
	s.clipTop = (int)std::clamp((long long)y, (long long)s.clipTop, (long long)s.clipBottom);
	s.clipRight = (int)std::clamp(right, (long long)s.clipLeft, (long long)s.clipRight);
	s.clipBottom = (int)std::clamp(bottom, (long long)s.clipTop, (long long)s.clipBottom);
	return s;
}
