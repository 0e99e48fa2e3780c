// The grouped map scans must answer exactly as the pixel-by-pixel loops they replace.
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "simulation/Random.h"
#include "simulation/RowScan.h"

namespace
{
	// This is the plain reference the grouped scan is held to. It returns the first pixel that
	// breaks the run, or the first position outside lo..hi: hi + 1 going right, lo - 1 going left.
	// A start already outside the range comes back unchanged.
	int SkipSameRunByPixel(const int* a, const int* b, const unsigned char* ca, const unsigned char* cb, int t,
		int j, int r, int lo, int hi)
	{
		// The range is tested before the rows are read, so a start of -1 or XRES never indexes
		// them.
		for (; j >= lo && j <= hi; j += r)
			if (!(TYP(a[j]) == t && TYP(b[j]) == t && !ca[j / CELL] && !cb[j / CELL]))
				return j;
		return j;
	}

	// One entry per pixel in a and b, one byte per cell in ca and cb.
	struct Rows
	{
		std::vector<int> a, b;
		std::vector<unsigned char> ca, cb;
	};

	// Long runs of one element with a few other elements, empty pixels and walls among them,
	// so that runs end inside groups of four, at their edges and at the range bounds.
	Rows RandomRows(int t, int otherOdds, int wallOdds)
	{
		Rows rows{ std::vector<int>(XRES), std::vector<int>(XRES), std::vector<unsigned char>(XCELLS),
			std::vector<unsigned char>(XCELLS) };
		for (int x = 0; x < XRES; x++)
		{
			// The redraw covers types 1 to 3, so it can give t again. Row b's other entries always
			// differ from t, being either empty or of type t + 1.
			rows.a[x] = Rand() % otherOdds ? PMAP(Rand() % 5000, t) : PMAP(Rand() % 5000, Rand() % 3 + 1);
			rows.b[x] = Rand() % otherOdds ? PMAP(Rand() % 5000, t) : (Rand() % 2 ? 0 : PMAP(7, t + 1));
		}
		for (int c = 0; c < XCELLS; c++)
		{
			// The two rows use different non-zero values, as any non-zero byte must end a run.
			rows.ca[c] = Rand() % wallOdds == 0 ? 1 : 0;
			rows.cb[c] = Rand() % wallOdds == 0 ? 4 : 0;
		}
		return rows;
	}
}

TEST(RowScan, SkipSameRunMatchesThePixelLoop)
{
	SeedRand(7);
	const int t = 2;
	for (int trial = 0; trial < 400; trial++)
	{
		Rows rows = RandomRows(t, trial % 2 ? 40 : 6, trial % 3 ? 60 : 8);
		// Every fourth trial passes the same row as both a and b.
		const bool oneRow = trial % 4 == 0;
		const int* b = oneRow ? rows.a.data() : rows.b.data();
		const unsigned char* cb = oneRow ? rows.ca.data() : rows.cb.data();
		for (int probe = 0; probe < 20; probe++)
		{
			// Reach runs from -3 to 36. At 0 or below, lo exceeds hi and the start itself must
			// come back.
			const int centre = Rand() % XRES, reach = Rand() % 40 - 3;
			const int lo = std::max(0, centre - reach), hi = std::min(XRES - 1, centre + reach - 1);
			for (int r : { 1, -1 })
			{
				const int start = centre + r;
				EXPECT_EQ(row_scan::SkipSameRun(rows.a.data(), b, rows.ca.data(), cb, t, start, r, lo, hi),
					SkipSameRunByPixel(rows.a.data(), b, rows.ca.data(), cb, t, start, r, lo, hi))
					<< "trial " << trial << " centre " << centre << " reach " << reach << " r " << r;
			}
		}
	}
}

TEST(RowScan, SkipSameRunAcrossAWholeRowOfOneElement)
{
	std::vector<int> row(XRES, PMAP(3, 9));
	std::vector<unsigned char> cells(XCELLS, 0);
	// With nothing to stop it, the scan ends one step past the bound: XRES here, -1 on the way
	// back.
	EXPECT_EQ(row_scan::SkipSameRun(row.data(), row.data(), cells.data(), cells.data(), 9, 1, 1, 0, XRES - 1), XRES);
	EXPECT_EQ(row_scan::SkipSameRun(row.data(), row.data(), cells.data(), cells.data(), 9, XRES - 2, -1, 0, XRES - 1), -1);
	// A wall cell ends the run at its first pixel in the direction of the scan.
	cells[50] = 1;
	// Cell 50 covers pixels 200 to 203, so the scan from the left stops at 200 and the one from
	// the right at 203.
	EXPECT_EQ(row_scan::SkipSameRun(row.data(), row.data(), cells.data(), cells.data(), 9, 1, 1, 0, XRES - 1), 200);
	EXPECT_EQ(row_scan::SkipSameRun(row.data(), row.data(), cells.data(), cells.data(), 9, XRES - 2, -1, 0, XRES - 1), 203);
}

TEST(RowScan, CountAroundMatchesTheEightNeighbours)
{
	SeedRand(11);
	std::vector<int> map(3 * XRES);
	for (int trial = 0; trial < 2000; trial++)
	{
		const int t = Rand() % 3 + 1;
		for (int& v : map)
			v = Rand() % 3 == 0 ? 0 : PMAP(Rand() % 1000, Rand() % 3 + 1);
		// x lies in 1 to 608, so both side neighbours, and two more pixels to the right, stay
		// within the row.
		const int x = 1 + Rand() % (XRES - 4);
		const int* above = &map[x];
		const int* row = &map[XRES + x];
		const int* below = &map[2 * XRES + x];
		int empty = 0, other = 0;
		for (int n : { above[-1], above[0], above[1], row[-1], row[1], below[-1], below[0], below[1] })
		{
			empty += !n;
			// An empty pixel has type 0 and t is at least 1, so it counts as other as well as
			// empty.
			other += TYP(n) != t;
		}
		// No count can be -1, so an output left unwritten fails the comparison.
		int gotEmpty = -1, gotOther = -1;
		row_scan::CountAround(above, row, below, t, &gotEmpty, &gotOther);
		EXPECT_EQ(gotEmpty, empty) << trial;
		EXPECT_EQ(gotOther, other) << trial;
	}
}
