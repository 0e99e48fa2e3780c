// Helpers shared by the Renderer*.cpp files only: float-to-int conversions that survive the
// values saves and scripts can put into particle fields.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include "graphics/LineStep.h"
#include "simulation/RuleHelpers.h"

namespace render
{
	using raster::CoordinateLimit;

	// (int)v, except that NaN gives 0 and values beyond +-limit give +-limit (a plain cast of
	// such values is undefined).
	inline int Truncate(float v, int limit = CoordinateLimit)
	{
		const int t = TruncateToInt(v);
		return t < -limit ? -limit : (t > limit ? limit : t);
	}

	// The pixel of a float position, truncated; NaN is nowhere (far off the raster).
	inline int TruncatePosition(float v)
	{
		return v == v ? Truncate(v) : -CoordinateLimit;
	}

	// The rounded pixel of a float position, int(v + 0.5), bounded as above.
	inline int RoundPosition(float v)
	{
		return TruncatePosition(v + 0.5f);
	}

	// An alpha for the add rule from a float: beyond 2^23 every non-zero channel saturates
	// already, and the bound keeps channel x alpha inside an int.
	inline int AddAlpha(float f)
	{
		return Truncate(f, 1 << 23);
	}

	inline int ClampByte(int v)
	{
		return v < 0 ? 0 : (v > 255 ? 255 : v);
	}

	inline long long FloorDiv(long long a, long long b)
	{
		long long q = a / b;
		return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
	}
}
