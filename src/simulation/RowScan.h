// Scans of the particle map that the liquid search and the neighbourhood count run for nearly
// every particle of a frame. Four pixels at a time where the processor allows: a group of four
// pixels starting at a multiple of CELL lies in exactly one wall cell.
#pragma once
#include "simulation/SimulationConfig.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace row_scan
{
	// Starting at `j` and stepping by `r` (+1 or -1) inside [lo, hi], the first pixel where rows
	// `a` and `b` (which may be one row) do not both hold element `t` in a cell without a wall
	// (`ca`, `cb`: the cell rows). Past the range, lo - 1 or hi + 1.
	inline int SkipSameRun(const int* a, const int* b, const unsigned char* ca, const unsigned char* cb, int t,
		int j, int r, int lo, int hi)
	{
		if (j < lo || j > hi)
			return j;
		auto same = [&](int k) { return TYP(a[k]) == t && TYP(b[k]) == t && !ca[k / CELL] && !cb[k / CELL]; };
#if defined(__SSE2__)
		static_assert(CELL == 4, "one group of four pixels is one cell");
		const __m128i low = _mm_set1_epi32(PMAP_TYPE_MASK), want = _mm_set1_epi32(t);
		auto groupMask = [&](int base) {
			__m128i va = _mm_and_si128(_mm_loadu_si128((const __m128i*)(a + base)), low);
			__m128i vb = _mm_and_si128(_mm_loadu_si128((const __m128i*)(b + base)), low);
			__m128i eq = _mm_and_si128(_mm_cmpeq_epi32(va, want), _mm_cmpeq_epi32(vb, want));
			return _mm_movemask_ps(_mm_castsi128_ps(eq));
		};
		if (r > 0)
		{
			for (; j <= hi && (j & 3); j++)
				if (!same(j))
					return j;
			for (; j + 3 <= hi; j += 4)
			{
				if (ca[j / CELL] || cb[j / CELL])
					return j;
				int m = groupMask(j);
				if (m != 0xF)
					return j + __builtin_ctz(~m & 0xF);
			}
			for (; j <= hi; j++)
				if (!same(j))
					return j;
			return hi + 1;
		}
		for (; j >= lo && (j & 3) != 3; j--)
			if (!same(j))
				return j;
		for (; j - 3 >= lo; j -= 4)
		{
			const int base = j - 3;
			if (ca[base / CELL] || cb[base / CELL])
				return j;
			int m = groupMask(base);
			if (m != 0xF)
				return base + 31 - __builtin_clz(~m & 0xF);
		}
		for (; j >= lo; j--)
			if (!same(j))
				return j;
		return lo - 1;
#else
		for (; j >= lo && j <= hi; j += r)
			if (!same(j))
				return j;
		return j;
#endif
	}

	// Among the eight pixels around row[0]: how many are empty, and how many do not hold element
	// `t`. Reads above[2] and below[2] too, so the pixel must lie at least three from the right.
	inline void CountAround(const int* above, const int* row, const int* below, int t, int* empty, int* other)
	{
		int e = !row[-1] + !row[1];
		int o = (TYP(row[-1]) != t) + (TYP(row[1]) != t);
#if defined(__SSE2__)
		static constexpr unsigned char bits[64] = { 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 1, 2, 2, 3, 2, 3,
			3, 4, 2, 3, 3, 4, 3, 4, 4, 5, 1, 2, 2, 3, 2, 3, 3, 4, 2, 3, 3, 4, 3, 4, 4, 5, 2, 3, 3, 4, 3, 4, 4, 5, 3,
			4, 4, 5, 4, 5, 5, 6 };
		const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi32(PMAP_TYPE_MASK), want = _mm_set1_epi32(t);
		const __m128i va = _mm_loadu_si128((const __m128i*)(above - 1));
		const __m128i vb = _mm_loadu_si128((const __m128i*)(below - 1));
		auto mask = [](__m128i v) { return _mm_movemask_ps(_mm_castsi128_ps(v)) & 7; };
		e += bits[mask(_mm_cmpeq_epi32(va, zero)) | mask(_mm_cmpeq_epi32(vb, zero)) << 3];
		o += 6 - bits[mask(_mm_cmpeq_epi32(_mm_and_si128(va, low), want)) |
			mask(_mm_cmpeq_epi32(_mm_and_si128(vb, low), want)) << 3];
#else
		for (int k = -1; k <= 1; k++)
		{
			e += !above[k] + !below[k];
			o += (TYP(above[k]) != t) + (TYP(below[k]) != t);
		}
#endif
		*empty = e;
		*other = o;
	}
}
