// Small inline helpers that the core and the element rules share: field bounds, the checked
// float-to-int conversion and the pixel of a float position, the temperature and pressure
// clamps, the figure test, and arithmetic on fields that may hold any value. Header only.
#pragma once
#include <climits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementClasses.h"

// Whether a pixel lies on the field (0 <= x < XRES, 0 <= y < YRES). Particles themselves live
// only 4 pixels inside it; this is the test for reading and writing the maps.
constexpr bool InField(int x, int y)
{
	return x >= 0 && y >= 0 && x < XRES && y < YRES;
}

namespace rule_helpers_detail
{
	// (int)v where int holds it, INT_MIN for NaN and for everything else: what the processor's
	// own truncating conversion answers on SSE2, where it costs nothing more than the cast.
	template <typename F>
	constexpr int ConvertOrIntMin(F v)
	{
#if defined(__SSE2__) && defined(__GNUC__)
		if (!__builtin_is_constant_evaluated())
		{
			if constexpr (sizeof(F) == sizeof(float))
				return _mm_cvtt_ss2si(_mm_set_ss((float)v));
			else
				return _mm_cvttsd_si32(_mm_set_sd((double)v));
		}
#endif
		return v >= F(-2147483648.0) && v < F(2147483648.0) ? (int)v : INT_MIN;
	}

	// The ends of int for values beyond them, 0 for NaN; out of line, as it is rarely reached.
	template <typename F>
	__attribute__((cold, noinline)) constexpr int Saturated(F v)
	{
		return v > F(0) ? INT_MAX : (v < F(0) ? INT_MIN : 0);
	}
}

// A float or double truncated towards zero, as (int)v does for every v int can hold. Saves and
// scripts can store NaN, infinities or 1e30 in any float, and casting those is undefined: big
// values give the nearest end of int and NaN gives 0. One compare on the common path.
template <typename F>
constexpr int TruncateToInt(F v)
{
	const int r = rule_helpers_detail::ConvertOrIntMin(v);
	if (__builtin_expect(r != INT_MIN, 1))
		return r;
	return rule_helpers_detail::Saturated(v);
}

// Pixel of a float coordinate: add a half, then truncate towards zero (not floor), so every v
// in (-1.5, 0.5) lands on pixel 0. Every move asks it for several pixels, so it takes the bare
// conversion: a position int cannot hold, or NaN, gives INT_MIN, off the field (callers that
// look around a pixel off the field check its range before they add to it).
constexpr int PixelOf(float v)
{
	return rule_helpers_detail::ConvertOrIntMin(v + 0.5f);
}

// v kept within low..high, with NaN, which a save or a script can store and which would spread
// to every neighbour, sent to low (std::clamp keeps NaN).
constexpr float ClampOrLow(float v, float low, float high)
{
	return !(v >= low) ? low : (v > high ? high : v);
}

// A temperature kept within MIN_TEMP..MAX_TEMP; NaN becomes MIN_TEMP.
constexpr float ClampTemp(float t)
{
	return ClampOrLow(t, MIN_TEMP, MAX_TEMP);
}

// The walking figures: two players and the fighters. The map rebuild enters them like other
// particles; PartCreate does not.
constexpr bool IsFigure(int t)
{
	return t == PT_STKM || t == PT_STKM2 || t == PT_FIGH;
}

// A counter field plus a step, wrapping at the ends of int as the hardware does: saves and
// scripts can put any value in a field, and an overflowing signed add would be undefined.
constexpr int WrappingAdd(int value, int step)
{
	return (int)((unsigned)value + (unsigned)step);
}

// Evens out a counter between a particle holding more (from) and one holding less (to): half
// the difference moves across, or one unit when they differ by one. Wide arithmetic, as the
// fields may hold anything; both results lie between the two values, so they fit an int.
constexpr void ShareCount(int& from, int& to)
{
	const long long d = (long long)from - to;
	const long long moved = d == 1 ? 1 : d / 2;
	from = (int)(from - moved);
	to = (int)(to + moved);
}

// A pressure within the range the air step keeps (-256..256): for rules that add amounts read
// from edited fields, so the rules after them in the same pass never see a wild pressure.
// NaN becomes -256, like a script's NaN written into the cell maps.
constexpr float ClampPressure(float p)
{
	return ClampOrLow(p, -256.0f, 256.0f);
}

// value + by, worked out wide and held to the ends of int: for sums of fields that saves and
// scripts fill freely (a colour channel's shift, the renderer holds it to a byte later; an area's
// far corner).
constexpr int SaturatingAdd(int value, long long by)
{
	const long long c = value + by;
	return c < INT_MIN ? INT_MIN : (c > INT_MAX ? INT_MAX : (int)c);
}
