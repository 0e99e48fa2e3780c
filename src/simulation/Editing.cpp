// Painting the world from the pointer and from scripts: particles, walls, decoration colour
// and tools at one pixel, over a brush, along a line, over a box or by flood fill; the sample
// under the pointer; element lookup by name.
//
// Coordinates and sizes come from users and scripts and may be anything: every operation
// clips to the field (or the cell grid) before it touches a map, and every flood fill ends.
//
// [SECTION] Shared walks (clipping, brush masks, lines)
// [SECTION] Particles
// [SECTION] Particle flood fill
// [SECTION] Walls
// [SECTION] Decoration
// [SECTION] Tools
// [SECTION] Queries
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>
#include <cstring>
#include "simulation/Brush.h"
#include "simulation/CellSample.h"
#include "simulation/Gravity.h"
#include "simulation/RuleHelpers.h"
#include "simulation/ScanFill.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

//-----------------------------------------------------------------------------
// [SECTION] Shared walks
//-----------------------------------------------------------------------------

namespace
{
	inline long long Clamp(long long v, long long low, long long high)
	{
		return v < low ? low : (v > high ? high : v);
	}

	// Cell of a pixel coordinate, rounding down so that pixels left of or above the field
	// fall outside the grid instead of onto its first cell.
	inline long long CellOf(long long pixel)
	{
		return pixel >= 0 ? pixel / CELL : -((-pixel + CELL - 1) / CELL);
	}

	// Rectangle of pixels between two corners in either order, clipped to the field.
	struct PixelBox
	{
		int x0, y0, x1, y1;
		bool Empty() const { return x0 > x1 || y0 > y1; }
	};

	PixelBox ClipBox(long long x1, long long y1, long long x2, long long y2)
	{
		if (x1 > x2)
			std::swap(x1, x2);
		if (y1 > y2)
			std::swap(y1, y2);
		return { (int)Clamp(x1, 0, XRES), (int)Clamp(y1, 0, YRES), (int)Clamp(x2, -1, XRES - 1),
			(int)Clamp(y2, -1, YRES - 1) };
	}

	// Calls apply(px, py) for every painted mask cell of the brush centred on (x, y) whose pixel
	// lies in the field, row by row. Mask cell (c, r) covers pixel (x - rx + c, y - ry + r).
	template <class Apply>
	void ForEachBrushPixel(Brush& brush, int x, int y, Apply apply)
	{
		const int rx = brush.GetRadiusX(), ry = brush.GetRadiusY();
		const int w = brush.GetWidth(), h = brush.GetHeight();
		if (w <= 0 || h <= 0)
			return;
		const long long left = (long long)x - rx, top = (long long)y - ry;
		const long long c0 = Clamp(-left, 0, w), c1 = Clamp(XRES - 1 - left, -1, w - 1);
		const long long r0 = Clamp(-top, 0, h), r1 = Clamp(YRES - 1 - top, -1, h - 1);
		if (c0 > c1 || r0 > r1)
			return;
		const unsigned char* mask = brush.GetBitmap();
		for (long long r = r0; r <= r1; r++)
			for (long long c = c0; c <= c1; c++)
				if (mask[r * w + c])
					apply((int)(left + c), (int)(top + r));
	}

	// How far from its centre one brush position can paint, in pixels: the radii, plus a cell
	// for the wall rectangles, which round to whole cells.
	long long BrushReach(int rx, int ry)
	{
		return std::max(std::llabs(rx), std::llabs(ry)) + CELL;
	}

	// The line walk shared by particles, walls, decoration and tools. The longer axis is the
	// major one, walked from its lower to its higher end; the error grows by |minor| / |major|
	// per point and at 0.5 the minor coordinate steps towards the end. A one-pixel brush gets the
	// new point painted as well, so its line is 4-connected.
	//
	// Positions whose brush cannot reach the field along the major axis are skipped: the walk
	// jumps to the first useful position with the closed form of the error (after k points the
	// minor coordinate has stepped floor(k * slope + 0.5) times), so far-away ends cost nothing.
	template <class Apply>
	void WalkLine(int ax1, int ay1, int ax2, int ay2, bool onePixel, long long reach, Apply apply)
	{
		long long x1 = ax1, y1 = ay1, x2 = ax2, y2 = ay2;
		const bool steep = std::llabs(y2 - y1) > std::llabs(x2 - x1);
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
		const long long dx = x2 - x1, dy = std::llabs(y2 - y1);
		const float de = dx ? (float)dy / (float)dx : 0.0f;
		const long long sy = y1 < y2 ? 1 : -1;
		const long long majorSize = steep ? YRES : XRES;

		long long first = x1, last = std::min(x2, majorSize - 1 + reach);
		long long y = y1;
		float e = 0.0f;
		if (first < -reach)
		{
			const long long skipped = -reach - first;
			const double error = (double)skipped * de;
			const long long steps = (long long)std::floor(error + 0.5);
			y += sy * steps;
			e = (float)(error - (double)steps);
			first += skipped;
		}
		for (long long x = first; x <= last; x++)
		{
			if (steep)
				apply((int)y, (int)x);
			else
				apply((int)x, (int)y);
			e += de;
			if (e >= 0.5f)
			{
				y += sy;
				if (onePixel && (sy > 0 ? y <= y2 : y >= y2))
				{
					if (steep)
						apply((int)y, (int)x);
					else
						apply((int)x, (int)y);
				}
				e -= 1.0f;
			}
		}
	}

	// The map entry at a pixel of the field, particle map first.
	inline int EntryAt(const Simulation& sim, int x, int y)
	{
		return sim.pmap[y][x] ? sim.pmap[y][x] : sim.photons[y][x];
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Particles
//-----------------------------------------------------------------------------

int Simulation::CreatePartFlags(int x, int y, int t, int flags)
{
	if (flags == -1)
		flags = replaceModeFlags;
	const int d = replaceModeSelected;
	if (!(flags & 1))
	{
		if (t == 0)
		{
			DeletePartAt(x, y);
			return 0;
		}
		if (flags & 2)
		{
			if (InField(x, y) && (d == 0 || d == TYP(pmap[y][x]) || d == TYP(photons[y][x])))
				DeletePartAt(x, y);
			return 0;
		}
		return PartCreate(SLOT_USER_TOOL, x, y, t) == -1 ? 1 : 0;
	}

	// Replace mode: only occupied pixels, and only the chosen element when there is one.
	if (!InField(x, y) || !pmap[y][x])
		return 0;
	if (d && d != TYP(pmap[y][x]) && d != TYP(photons[y][x]))
		return 0;
	DeletePartAt(x, y);
	if (t)
		PartCreate(SLOT_USER_TOOL, x, y, t);
	return 0;
}

int Simulation::CreatePartsRect(int x, int y, int rx, int ry, int t, int flags)
{
	if (flags == -1)
		flags = replaceModeFlags;
	if (ry < 0 || rx < 0)
		return 1;
	const long long left = (long long)x - rx, right = (long long)x + rx;
	const long long top = (long long)y - ry, bottom = (long long)y + ry;
	int result = 1;
	// An ordinary creation at a pixel outside the field fails; the clipped loop never reaches
	// those pixels, so count them here.
	const bool creating = t != 0 && !(flags & 3);
	if (creating && (left < 0 || top < 0 || right >= XRES || bottom >= YRES))
		result = 0;
	const PixelBox box = ClipBox(left, top, right, bottom);
	for (int py = box.y0; py <= box.y1; py++)
		for (int px = box.x0; px <= box.x1; px++)
			if (CreatePartFlags(px, py, t, flags))
				result = 0;
	return result;
}

int Simulation::CreateParts(int x, int y, int t, Brush* brush, int flags)
{
	if (flags == -1)
		flags = replaceModeFlags;
	if (!brush)
		return 0;
	ForEachBrushPixel(*brush, x, y, [&](int px, int py) { CreatePartFlags(px, py, t, flags); });
	return 0;
}

void Simulation::CreateLine(int x1, int y1, int x2, int y2, int t, Brush* brush, int flags)
{
	if (!brush)
		return;
	if (flags == -1)
		flags = replaceModeFlags;
	const int rx = brush->GetRadiusX(), ry = brush->GetRadiusY();
	WalkLine(x1, y1, x2, y2, rx + ry == 0, BrushReach(rx, ry),
		[&](int px, int py) { CreateParts(px, py, t, brush, flags); });
}

// A one-pixel line of particles. Every point between the ends is visited, those off the field
// too (PartCreate refuses them), which is what the clipped walk of the brushes is checked against.
void Simulation::CreatePartLine(int x1, int y1, int x2, int y2, int t)
{
	constexpr long long everyPoint = 1LL << 40;
	WalkLine(x1, y1, x2, y2, true, everyPoint, [&](int px, int py) { PartCreate(SLOT_USER_TOOL, px, py, t); });
}

void Simulation::CreateBox(int x1, int y1, int x2, int y2, int t, int flags)
{
	if (flags == -1)
		flags = replaceModeFlags;
	const PixelBox box = ClipBox(x1, y1, x2, y2);
	for (int py = box.y0; py <= box.y1; py++)
		for (int px = box.x0; px <= box.x1; px++)
			CreatePartFlags(px, py, t, flags);
}

//-----------------------------------------------------------------------------
// [SECTION] Particle flood fill
//-----------------------------------------------------------------------------

// Scan-line fill over the pixels that match the region. A creating fill keeps 4 pixels from
// the border and never enters a pixel whose wall blocks the element; a deleting one reaches
// the edge.
//
// A pixel that the operation leaves unchanged and matching (replace mode over empty space, a
// creation that fails, a figure that is not entered in the maps) is marked and never tried
// again: without the mark such a fill would push its pixels back and forth for ever.
int Simulation::FloodParts(int x, int y, int t, int region, int flags)
{
	const int e = t & 0xFF;
	const bool deleting = e == 0;
	if (region == -1)
	{
		if (!InField(x, y))
			return 1;
		if (!deleting && (x < 4 || y < 4 || x >= XRES - 4 || y >= YRES - 4))
			return 1;
		if (deleting)
		{
			region = TYP(pmap[y][x]);
			if (!region)
				region = TYP(photons[y][x]);
			if (!region)
			{
				// Nothing to delete here: erase the connected walls instead.
				if (wallMap[y / CELL][x / CELL])
					return FloodWalls(x, y, WL_ERASE, -1);
				return -1;
			}
		}
		else
		{
			region = 0;
			if (IsWallBlocking(x, y, e))
				return 1;
		}
	}
	else if (!deleting && IsWallBlocking(x, y, e))
		return 1;
	if (!MatchesFloodType(x, y, region))
		return 1;
	// Filling a region with its own element changes nothing.
	if (region == e)
		return 1;

	struct Rule
	{
		Simulation& sim;
		unsigned char* stuck;
		int e, t, region, flags, top, bottom;
		bool deleting;
		int left, right;
		size_t seedLimit;
		int result;

		bool Starts(int px, int py) { return Extends(px, py); }
		bool Extends(int px, int py)
		{
			return !stuck[py * XRES + px] && sim.MatchesFloodType(px, py, region) &&
				(deleting || !sim.IsWallBlocking(px, py, e));
		}
		bool Visit(int x1, int x2, int py)
		{
			for (int j = x1; j <= x2; j++)
			{
				const int before = sim.pmap[py][j], beforeEnergy = sim.photons[py][j];
				if (sim.CreatePartsRect(j, py, 0, 0, t, flags) == 1)
					result = 1;
				// A pixel that changed but still matches (a photon removed from above a particle
				// of the region) is left open for another visit.
				if (sim.pmap[py][j] == before && sim.photons[py][j] == beforeEnergy && sim.MatchesFloodType(j, py, region))
					stuck[py * XRES + j] = 1;
			}
			return true;
		}
		bool Seed(int x1, int x2, int py, FloodSeeds& seeds)
		{
			return SeedRowsInOrder(x1, x2, py, 1, py - 1 >= top, py + 1 <= bottom, seeds,
				[&](int px, int qy) { return Extends(px, qy); });
		}
	};
	FloodLevel level(*floodScratch);
	std::memset(level->marks.get(), 0, (size_t)XRES * YRES);
	Rule rule{ *this, level->marks.get(), e, t, region, flags, deleting ? 0 : 4, deleting ? YRES - 1 : YRES - 5,
		deleting, deleting ? 0 : 4, deleting ? XRES - 1 : XRES - 5, (size_t)NPART, 0 };
	if (ScanFill(*level, x, y, rule) == FillEnd::Overflow)
		return -1;
	return rule.result;
}

//-----------------------------------------------------------------------------
// [SECTION] Walls
//-----------------------------------------------------------------------------

namespace
{
	inline bool ValidWall(int wall)
	{
		return wall >= 0 && wall < UI_WALLCOUNT;
	}

	inline bool InGrid(long long cx, long long cy)
	{
		return cx >= 0 && cy >= 0 && cx < XCELLS && cy < YCELLS;
	}

	// One cell of a wall edit. Fans start still; a gravity wall drawn or overwritten changes the
	// gravity mask.
	void SetWallCell(Simulation& sim, int cx, int cy, int wall)
	{
		unsigned char& cell = sim.wallMap[cy][cx];
		if (wall == WL_FAN)
		{
			sim.fanVelocityX[cy][cx] = 0.0f;
			sim.fanVelocityY[cy][cx] = 0.0f;
		}
		if (wall == WL_GRAV || cell == WL_GRAV)
			sim.gravWallChanged = 1;
		cell = (unsigned char)wall;
	}

	// Streamlines are kept at least two cells apart.
	bool StreamlineNear(const Simulation& sim, int cx, int cy)
	{
		for (int ny = cy - 1; ny <= cy + 1; ny++)
			for (int nx = cx - 1; nx <= cx + 1; nx++)
				if (InGrid(nx, ny) && sim.wallMap[ny][nx] == WL_STREAM)
					return true;
		return false;
	}
}

int Simulation::CreateWalls(int x, int y, int rx, int ry, int wall, Brush* brush)
{
	if (brush)
	{
		rx = brush->GetRadiusX();
		ry = brush->GetRadiusY();
	}
	if (!ValidWall(wall))
		return 1;
	const long long cx = CellOf(x), cy = CellOf(y);
	if (wall == WL_STREAM)
	{
		// At most the centre cell, and only away from other streamlines.
		if (InGrid(cx, cy) && !StreamlineNear(*this, (int)cx, (int)cy))
			SetWallCell(*this, (int)cx, (int)cy, WL_STREAM);
		return 1;
	}
	const long long cx0 = std::max(0LL, cx - rx / CELL), cx1 = std::min((long long)XCELLS - 1, cx + rx / CELL);
	const long long cy0 = std::max(0LL, cy - ry / CELL), cy1 = std::min((long long)YCELLS - 1, cy + ry / CELL);
	for (long long wy = cy0; wy <= cy1; wy++)
		for (long long wx = cx0; wx <= cx1; wx++)
			SetWallCell(*this, (int)wx, (int)wy, wall);
	return 1;
}

void Simulation::CreateWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wall, Brush* brush)
{
	if (!ValidWall(wall))
		return;
	// The walk's one-pixel test uses the given radii; the reach must cover what CreateWalls paints.
	const long long reach = brush ? BrushReach(brush->GetRadiusX(), brush->GetRadiusY()) : BrushReach(rx, ry);
	WalkLine(x1, y1, x2, y2, (long long)rx + ry == 0, reach,
		[&](int px, int py) { CreateWalls(px, py, rx, ry, wall, brush); });
}

void Simulation::CreateWallBox(int x1, int y1, int x2, int y2, int wall)
{
	if (!ValidWall(wall))
		return;
	const PixelBox box = ClipBox(x1, y1, x2, y2);
	if (box.Empty())
		return;
	// Visiting each covered cell once in row order does what visiting every pixel does: the
	// repeat visits of a cell find it already set (or, for streamlines, next to itself).
	for (int cy = box.y0 / CELL; cy <= box.y1 / CELL; cy++)
		for (int cx = box.x0 / CELL; cx <= box.x1 / CELL; cx++)
		{
			if (wall == WL_STREAM && StreamlineNear(*this, cx, cy))
				continue;
			SetWallCell(*this, cx, cy, wall);
		}
}

// Scan-line fill on the cell grid, stepping in pixels along a row and a cell between rows. The
// rows above and below each run are visited in the order a recursive fill would take. Cells are marked once filled so that a wall which may leave a cell
// unchanged (streamlines refuse cells next to each other) cannot send the fill round for ever.
int Simulation::FloodWalls(int x, int y, int wall, int region)
{
	if (!InField(x, y) || !ValidWall(wall))
		return 0;
	if (region == -1)
	{
		if (wall == WL_ERASE)
		{
			region = wallMap[y / CELL][x / CELL];
			if (!region)
				return 0;
		}
		else
			region = 0;
	}
	if (wallMap[y / CELL][x / CELL] != region)
		return 1;
	// Filling a region with its own wall changes nothing.
	if (wall == region)
		return 1;

	struct Rule
	{
		Simulation& sim;
		unsigned char* filled; // [YCELLS * XCELLS]
		int wall, region;
		int left, right;
		size_t seedLimit;

		bool Holds(int px, int py) const { return sim.wallMap[py / CELL][px / CELL] == region; }
		bool Starts(int px, int py) const { return Holds(px, py) && !filled[(py / CELL) * XCELLS + px / CELL]; }
		bool Extends(int px, int py) const { return Holds(px, py); }
		bool Visit(int x1, int x2, int py)
		{
			for (int j = x1; j <= x2; j++)
				if (!sim.CreateWalls(j, py, 0, 0, wall, nullptr))
					return false;
			for (int j = x1; j <= x2; j++)
				filled[(py / CELL) * XCELLS + j / CELL] = 1;
			return true;
		}
		bool Seed(int x1, int x2, int py, FloodSeeds& seeds)
		{
			return SeedRowsAsRecursion(x1, x2, py, CELL, py > 3, py < YRES - 4, seeds,
				[&](int px, int qy) { return Starts(px, qy); });
		}
	};
	FloodLevel level(*floodScratch);
	std::memset(level->marks.get(), 0, (size_t)XCELLS * YCELLS);
	Rule rule{ *this, level->marks.get(), wall, region, 3, XRES - 4, FloodScratch::SeedCapacity };
	return ScanFill(*level, x, y, rule) == FillEnd::Stopped ? 0 : 1;
}

//-----------------------------------------------------------------------------
// [SECTION] Decoration
//-----------------------------------------------------------------------------

namespace
{
	inline unsigned ChannelByte(float value)
	{
		int v = (int)(value * 255.0f + 0.5f);
		return (unsigned)(v < 0 ? 0 : (v > 255 ? 255 : v));
	}

	inline float Channel(unsigned colour, int shift)
	{
		return (float)((colour >> shift) & 0xFF) / 255.0f;
	}
}

void Simulation::ApplyDecoration(int x, int y, int r, int g, int b, int a, int mode)
{
	if (!InField(x, y))
		return;
	const int entry = EntryAt(*this, x, y);
	if (!entry)
		return;
	Particle& part = parts[ID(entry)];

	// Everything as fractions of 255.
	float A = Channel(part.dcolour, 24), R = Channel(part.dcolour, 16);
	float G = Channel(part.dcolour, 8), B = Channel(part.dcolour, 0);
	const float tr = (float)r / 255.0f, tg = (float)g / 255.0f, tb = (float)b / 255.0f;
	const float ta = (float)a / 255.0f;
	const float k = ta * 0.01f;
	switch (mode)
	{
	case DECO_DRAW:
		R = tr;
		G = tg;
		B = tb;
		A = ta;
		break;
	case DECO_ADD:
		R += tr * k;
		G += tg * k;
		B += tb * k;
		break;
	case DECO_SUBTRACT:
		R -= tr * k;
		G -= tg * k;
		B -= tb * k;
		break;
	case DECO_MULTIPLY:
		R *= tr * k + 1.0f;
		G *= tg * k + 1.0f;
		B *= tb * k + 1.0f;
		break;
	case DECO_DIVIDE:
		R /= tr * k + 1.0f;
		G /= tg * k + 1.0f;
		B /= tb * k + 1.0f;
		break;
	case DECO_SMUDGE:
	{
		// The ring of the 5 x 5 square outside the diamond |dx| + |dy| <= 2: 12 pixels.
		float sa = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
		int n = 0;
		for (int dx = -2; dx <= 2; dx++)
			for (int dy = -2; dy <= 2; dy++)
			{
				if (std::abs(dx) + std::abs(dy) <= 2 || !InField(x + dx, y + dy))
					continue;
				const int ring = pmap[y + dy][x + dx];
				if (!ring || !parts[ID(ring)].dcolour)
					continue;
				const unsigned c = parts[ID(ring)].dcolour;
				sa += Channel(c, 24);
				sr += Channel(c, 16);
				sg += Channel(c, 8);
				sb += Channel(c, 0);
				n++;
			}
		if (!n)
			return;
		A = sa / n;
		R = sr / n;
		G = sg / n;
		B = sb / n;
		if (!part.dcolour)
			A -= 3.0f / 255.0f;
		break;
	}
	case DECO_CLEAR:
		A = R = G = B = 0.0f;
		break;
	default:
		return;
	}
	part.dcolour = ChannelByte(A) << 24 | ChannelByte(R) << 16 | ChannelByte(G) << 8 | ChannelByte(B);
}

void Simulation::DecoBrush(int x, int y, int r, int g, int b, int a, int mode, Brush* brush)
{
	if (!brush)
		return;
	ForEachBrushPixel(*brush, x, y, [&](int px, int py) { ApplyDecoration(px, py, r, g, b, a, mode); });
}

void Simulation::DecoLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode, Brush* brush)
{
	if (!brush)
		return;
	const int rx = brush->GetRadiusX(), ry = brush->GetRadiusY();
	WalkLine(x1, y1, x2, y2, rx + ry == 0, BrushReach(rx, ry),
		[&](int px, int py) { DecoBrush(px, py, r, g, b, a, mode, brush); });
}

void Simulation::DecoBox(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode)
{
	const PixelBox box = ClipBox(x1, y1, x2, y2);
	for (int py = box.y0; py <= box.y1; py++)
		for (int px = box.x0; px <= box.x1; px++)
			ApplyDecoration(px, py, r, g, b, a, mode);
}

//-----------------------------------------------------------------------------
// [SECTION] Tools
//-----------------------------------------------------------------------------

int Simulation::ToolAt(int x, int y, int tool, float strength)
{
	if (tool < 0 || tool >= (int)tools.size() || !tools[tool] || !InField(x, y))
		return 0;
	const int entry = EntryAt(*this, x, y);
	Particle* particle = entry ? &parts[ID(entry)] : nullptr;
	return tools[tool]->Perform(this, particle, x, y, strength);
}

void Simulation::ToolBrush(int x, int y, int tool, Brush* brush, float strength)
{
	if (!brush || tool < 0 || tool >= (int)tools.size())
		return;
	ForEachBrushPixel(*brush, x, y, [&](int px, int py) { ToolAt(px, py, tool, strength); });
}

void Simulation::ToolLine(int x1, int y1, int x2, int y2, int tool, Brush* brush, float strength)
{
	if (!brush || tool < 0 || tool >= (int)tools.size())
		return;
	const int rx = brush->GetRadiusX(), ry = brush->GetRadiusY();
	WalkLine(x1, y1, x2, y2, rx + ry == 0, BrushReach(rx, ry),
		[&](int px, int py) { ToolBrush(px, py, tool, brush, strength); });
}

void Simulation::ToolBox(int x1, int y1, int x2, int y2, int tool, float strength)
{
	if (tool < 0 || tool >= (int)tools.size())
		return;
	const PixelBox box = ClipBox(x1, y1, x2, y2);
	for (int py = box.y0; py <= box.y1; py++)
		for (int px = box.x0; px <= box.x1; px++)
			ToolAt(px, py, tool, strength);
}

//-----------------------------------------------------------------------------
// [SECTION] Queries
//-----------------------------------------------------------------------------

CellSample Simulation::GetSample(int x, int y)
{
	CellSample sample;
	sample.PositionX = x;
	sample.PositionY = y;
	sample.NumParts = NUM_PARTS; // the count does not depend on the pixel
	if (!InField(x, y))
	{
		sample.isMouseInSim = false;
		return sample;
	}
	const int entry = photons[y][x] ? photons[y][x] : pmap[y][x];
	if (entry)
	{
		sample.particle = parts[ID(entry)];
		sample.ParticleID = ID(entry);
	}
	const int cx = x / CELL, cy = y / CELL;
	if (wallMap[cy][cx])
		sample.WallType = wallMap[cy][cx];
	sample.AirPressure = pv[cy][cx];
	sample.AirTemperature = hv[cy][cx];
	sample.AirVelocityX = vx[cy][cx];
	sample.AirVelocityY = vy[cy][cx];
	if (grav && grav->IsEnabled())
	{
		const int c = cy * XCELLS + cx;
		sample.Gravity = gravp[c];
		sample.GravityVelocityX = gravx[c];
		sample.GravityVelocityY = gravy[c];
	}
	return sample;
}

namespace
{
	bool EqualsIgnoringCase(const char* a, const std::string& b)
	{
		size_t k = 0;
		for (; a[k] && k < b.size(); k++)
			if (std::tolower((unsigned char)a[k]) != std::tolower((unsigned char)b[k]))
				return false;
		return !a[k] && k == b.size();
	}
}

int Simulation::FindElementByName(const std::string& name)
{
	// Short names that differ from the menu names.
	if (EqualsIgnoringCase("C4", name))
		return PT_PLEX;
	if (EqualsIgnoringCase("C5", name))
		return PT_C5;
	if (EqualsIgnoringCase("NONE", name))
		return PT_NONE;
	for (int t = 1; t < PT_NUM; t++)
	{
		const char* elementName = elements[t].Name;
		if (elementName && elementName[0] && elements[t].Enabled && EqualsIgnoringCase(elementName, name))
			return t;
	}
	return -1;
}
