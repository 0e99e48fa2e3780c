// Small inline helpers that the core and the element rules share: field bounds, the pixel of a
// float position, the temperature clamp and the figure test. Header only, no state.
#pragma once
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementClasses.h"

// Whether a pixel lies on the field (0 <= x < XRES, 0 <= y < YRES). Particles themselves live
// only 4 pixels inside it; this is the test for reading and writing the maps.
constexpr bool InField(int x, int y)
{
	return x >= 0 && y >= 0 && x < XRES && y < YRES;
}

// Pixel of a float coordinate: add a half, then truncate towards zero (not floor), so every v
// in (-1.5, 0.5) lands on pixel 0. Callers keep v within int range; positions of particles
// always are.
constexpr int PixelOf(float v)
{
	return (int)(v + 0.5f);
}

// A temperature kept within MIN_TEMP..MAX_TEMP. NaN passes through unchanged.
constexpr float ClampTemp(float t)
{
	return t < MIN_TEMP ? MIN_TEMP : (t > MAX_TEMP ? MAX_TEMP : t);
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
constexpr float ClampPressure(float p)
{
	return p < -256.0f ? -256.0f : (p > 256.0f ? 256.0f : p);
}
