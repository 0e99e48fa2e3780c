// A position or a size in raster pixels, passed by value everywhere in the interface.
#pragma once

namespace ui
{
	struct Point
	{
		int x;
		int y;

		constexpr Point() : x(0), y(0) {}
		constexpr Point(int x, int y) : x(x), y(y) {}

		constexpr Point operator+(Point other) const { return Point(x + other.x, y + other.y); }
		constexpr Point operator-(Point other) const { return Point(x - other.x, y - other.y); }
		Point& operator+=(Point other) { x += other.x; y += other.y; return *this; }
		Point& operator-=(Point other) { x -= other.x; y -= other.y; return *this; }
		constexpr bool operator==(Point other) const { return x == other.x && y == other.y; }
		constexpr bool operator!=(Point other) const { return !(*this == other); }
	};

	// As a window position: centre the window on the screen when it is pushed.
	constexpr Point Centred(-1, -1);
}
