// The one line stepping of every drawing target: steep lines step along y, the end with the
// smaller major coordinate comes first, and a float error term decides the minor step.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace raster
{
	// Coordinates are kept within this bound so that differences and sums never overflow an
	// int; everything that far out is off the raster anyway.
	constexpr int CoordinateLimit = 1 << 20;

	// Visits only the major coordinates inside the clip rectangle left..right-1 x top..bottom-1
	// (plot still checks the minor one). A line that starts far outside jumps to the edge
	// instead of stepping there, so a far-off end point costs nothing.
	template <typename Plot>
	void StepLine(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom, Plot&& plot)
	{
		x1 = std::clamp(x1, -CoordinateLimit, CoordinateLimit);
		y1 = std::clamp(y1, -CoordinateLimit, CoordinateLimit);
		x2 = std::clamp(x2, -CoordinateLimit, CoordinateLimit);
		y2 = std::clamp(y2, -CoordinateLimit, CoordinateLimit);
		bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
		if (steep)
		{
			std::swap(x1, y1);
			std::swap(x2, y2);
		}
		if (x1 > x2)
		{
			std::swap(x1, x2);
			std::swap(y1, y2);
		}
		int first = std::max(x1, steep ? top : left), last = std::min(x2, (steep ? bottom : right) - 1);
		if (first > last)
			return;
		int dx = x2 - x1;
		int dy = std::abs(y2 - y1);
		float slope = dx ? (float)dy / (float)dx : 0.0f;
		float error = 0.0f;
		int ystep = y1 < y2 ? 1 : -1;
		int y = y1;
		int x = x1;
		// Short approaches are stepped exactly, so lines near the raster match it pixel for pixel.
		constexpr int ExactApproach = 4096;
		if (first - x1 > ExactApproach)
		{
			double total = (double)(first - x1) * slope;
			double steps = std::floor(total + 0.5);
			y += ystep * (int)steps;
			error = (float)(total - steps);
			x = first;
		}
		for (; x <= last; x++)
		{
			if (x >= first)
			{
				if (steep)
					plot(y, x);
				else
					plot(x, y);
			}
			error += slope;
			if (error >= 0.5f)
			{
				y += ystep;
				error -= 1.0f;
			}
		}
	}
}
