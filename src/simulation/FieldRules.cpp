// Rules of the particle pass that look at the whole field: the stacking check, the LOVE and
// LOLZ patterns, the WIRE and PPIP hand-overs, the life automaton and the wireless hand-over.
#include <climits>
#include <cstring>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// 9 x 9 patterns, row by row from the top, '#' for a particle.
	const char* const lovePattern[9] = {
		"..##.##..", ".#..#..#.", "#.......#", "#.......#", ".#.....#.",
		".#.....#.", "..#...#..", "...#.#...", "....#....",
	};
	const char* const lolzPattern[9] = {
		".........", "#.....#..", "#.....#..", "#..##..#.", "#.#..#.#.",
		"#.#..#.#.", ".#.##..#.", ".#.....#.", ".#.....#.",
	};

	constexpr int LIFE_X0 = 4, LIFE_Y0 = 4, LIFE_W = 604, LIFE_H = 376;

	// Adding 600, which is LIFE_W - 4, keeps the operand positive: x = 3 gives 603 + 4 = 607, and
	// x = 608 gives 0 + 4 = 4.
	inline int WrapX(int x) { return ((x + 600) % LIFE_W) + LIFE_X0; }
	inline int WrapY(int y) { return ((y + 372) % LIFE_H) + LIFE_Y0; }
}

void Simulation::RunFieldRules()
{
	RunStackingCheck();
	RunPatterns();

	// The scan goes through pmap, so a pixel updates only the one particle its entry names. The
	// count test saves the full scan when there is no wire.
	if (elementCount[PT_WIRE] > 0)
		for (int x = 0; x < XRES; x++)
			for (int y = 0; y < YRES; y++)
			{
				int r = pmap[y][x];
				if (TYP(r) == PT_WIRE)
					parts[ID(r)].tmp = parts[ID(r)].ctype;
			}

	if (poweredPipesChanged)
	{
		for (int i = 0; i <= lastActiveIndex; i++)
			if (parts[i].type == PT_PPIP)
			{
				// Bits 29 to 31 are ORed into bits 26 to 28 and then cleared, so 0x20000000
				// becomes 0x04000000. Unsigned arithmetic keeps the shift from dragging the sign
				// bit along.
				unsigned tmp = (unsigned)parts[i].tmp;
				parts[i].tmp = (int)((tmp & 0x1FFFFFFFu) | ((tmp >> 3) & 0x1C000000u));
			}
		poweredPipesChanged = 0;
	}

	RunLife();

	if (wirelessCountdown > 0)
	{
		for (int ch = 0; ch < CHANNELS; ch++)
		{
			// Column 1 collects, column 0 is what was collected before. Once nothing new is
			// written, two rounds empty both.
			wireless[ch][0] = wireless[ch][1];
			wireless[ch][1] = 0;
		}
		wirelessCountdown--;
	}
}

// Heavily overfilled pixels collapse into a black hole holding their count.
void Simulation::RunStackingCheck()
{
	// A pending check always runs and draws no random number; otherwise about one pass in ten goes
	// on.
	if (!stackingCheckPending && Rand() % 10)
		return;
	stackingCheckPending = 0;
	bool marked = false;
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			int c = pmap_count[y][x];
			if (c <= 5)
				continue;
			bool mark;
			// On WL_EHOLE only counts above 1500 are marked. Elsewhere the chance grows with the
			// count: 6 passes for draws 0 to 106 of 1600, and 1499 or more is certain.
			if (wallMap[y / CELL][x / CELL] == WL_EHOLE)
				mark = c > 1500;
			else
				mark = c > 1500 || Rand() % 1600 <= c + 100;
			if (mark)
			{
				// Adding NPART flags the pixel and still keeps its count for the second loop.
				pmap_count[y][x] += NPART;
				marked = true;
			}
		}
	if (!marked)
		return;
	for (int i = 0; i <= lastActiveIndex; i++)
	{
		int t = parts[i].type;
		if (!t || t < 0 || t >= PT_NUM || (elements[t].Properties & TYPE_ENERGY))
			continue;
		int x = PixelOf(parts[i].x), y = PixelOf(parts[i].y);
		if (x < 0 || y < 0 || x >= XRES || y >= YRES)
			continue;
		int c = pmap_count[y][x];
		// The first particle found on a marked pixel becomes the hole: NPART + 2000 gives tmp
		// 2000. Lowering the count to exactly NPART then makes the later ones on that pixel die.
		if (c > NPART)
		{
			if (PartCreate(i, x, y, PT_NBHL) == i)
			{
				parts[i].temp = MAX_TEMP;
				int held = c - NPART;
				parts[i].tmp = held > 51200 ? 51200 : held;
			}
			pmap_count[y][x] = NPART;
		}
		else if (c == NPART)
			PartKill(i);
	}
}

void Simulation::RunPatterns()
{
	if (elementCount[PT_LOVE] <= 0 && elementCount[PT_LOLZ] <= 0)
		return;
	for (int y = 0; y < YRES - CELL; y++)
		for (int x = 0; x < XRES - CELL; x++)
		{
			int r = pmap[y][x];
			int t = TYP(r);
			if (t != PT_LOVE && t != PT_LOLZ)
				continue;
			if (x < 9 || x > 602 || y < 9 || y > 377)
				PartKill(ID(r));
			else if (t == PT_LOVE)
				loveMarks[x / 9][y / 9] = 1;
			else
				lolzMarks[x / 9][y / 9] = 1;
		}
	auto apply = [&](int x0, int y0, int element, const char* const* pattern) {
		for (int dx = 0; dx < 9; dx++)
			for (int dy = 0; dy < 9; dy++)
			{
				int x = x0 + dx, y = y0 + dy;
				if (y < 1 || y > YRES - 1 || x > XRES - 1)
					continue;
				bool bit = pattern[dy][dx] == '#';
				// Pixels held by another element stay as they are, whether the pattern sets them
				// or not.
				int r = pmap[y][x];
				if (!r && bit)
					PartCreate(SLOT_NORMAL, x, y, element);
				else if (r && TYP(r) == element && !bit)
					PartKill(ID(r));
			}
	};
	// The first pixel visited in a marked 9 x 9 block is its top left corner. Clearing the mark at
	// once keeps the block's other pixels from stamping shifted copies.
	for (int x = 9; x <= 594; x++)
		for (int y = 9; y <= 377; y++)
		{
			if (loveMarks[x / 9][y / 9])
			{
				apply(x, y, PT_LOVE, lovePattern);
				loveMarks[x / 9][y / 9] = 0;
			}
			if (lolzMarks[x / 9][y / 9])
			{
				apply(x, y, PT_LOLZ, lolzPattern);
				lolzMarks[x / 9][y / 9] = 0;
			}
		}
}

// One generation of the life automaton on the wrapped rectangle 4..607 x 4..379.
void Simulation::RunLife()
{
	if (elementCount[PT_LIFE] <= 0)
		return;
	for (int y = LIFE_Y0; y < LIFE_Y0 + LIFE_H; y++)
		for (int x = LIFE_X0; x < LIFE_X0 + LIFE_W; x++)
		{
			int r = pmap[y][x];
			if (!r)
			{
				lifeTypeMap[y][x] = 0;
				continue;
			}
			if (TYP(r) != PT_LIFE)
				continue;
			Particle& part = parts[ID(r)];
			if (part.ctype < 0 || part.ctype >= GOL_TYPES)
			{
				PartKill(ID(r));
				continue;
			}
			// Shifted by one because 0 in lifeTypeMap means empty.
			const int g = part.ctype + 1;
			lifeTypeMap[y][x] = (unsigned char)g;
			const int states = lifeRules[g][GOL_RULE_COLUMNS - 1];
			// Only cells in the top state count as neighbours; the others just fade by one.
			if (part.tmp == states - 1)
			{
				// The cell counts itself too, which the second pass takes off again.
				for (int dx = -1; dx <= 1; dx++)
					for (int dy = -1; dy <= 1; dy++)
					{
						int ax = WrapX(x + dx), ay = WrapY(y + dy);
						int ra = pmap[ay][ax];
						if (ra && TYP(ra) != PT_LIFE)
							continue;
						unsigned short* cell = lifeNeighbours[ay][ax];
						cell[0]++;
						for (int k = 1; k < 9; k++)
						{
							if (!cell[k])
							{
								// Slots 1 to 8 pack the type above a 4-bit count: type 3 starts at
								// 49, and a second neighbour makes it 50.
								cell[k] = (unsigned short)(g * 16 + 1);
								break;
							}
							if ((cell[k] >> 4) == g)
							{
								cell[k]++;
								break;
							}
						}
					}
			}
			else if (part.tmp > INT_MIN) // a dying state; saves and scripts can set any tmp
				part.tmp--;
		}

	for (int y = LIFE_Y0; y < LIFE_Y0 + LIFE_H; y++)
		for (int x = LIFE_X0; x < LIFE_X0 + LIFE_W; x++)
		{
			int r = pmap[y][x];
			if (r && TYP(r) != PT_LIFE)
				continue;
			unsigned short* cell = lifeNeighbours[y][x];
			int n = cell[0];
			if (n > 0)
			{
				if (!r)
				{
					int best = 0;
					for (int k = 1; k < 9 && cell[k]; k++)
					{
						int type = cell[k] >> 4, count = cell[k] & 15;
						if (type < 1 || type >= GOL_RULES || n > 8)
							continue;
						int code = lifeRules[type][n];
						// Birth needs at least half of the neighbours, rounded up (2 of 3), and
						// the lowest type wins a tie.
						if ((code == 2 || code == 3) && count >= n / 2 + n % 2 && (!best || type < best))
							best = type;
					}
					if (best)
						PartCreate(SLOT_NORMAL, x, y, PT_LIFE | ((best - 1) << 8));
				}
				else
				{
					int g = lifeTypeMap[y][x];
					Particle& part = parts[ID(r)];
					// n - 1 removes the cell itself, so a lone cell reads column 0.
					int code = lifeRules[g][n - 1 > 8 ? 8 : n - 1];
					// With two states, tmp drops from 1 to 0 here and the cell dies below in the
					// same generation.
					if ((code == 0 || code == 2) && part.tmp == lifeRules[g][GOL_RULE_COLUMNS - 1] - 1)
						part.tmp--;
				}
				// The counts must be zero again before the next generation adds to them.
				std::memset(cell, 0, 9 * sizeof(unsigned short));
			}
			if (r && parts[ID(r)].tmp <= 0)
				PartKill(ID(r));
		}
}
