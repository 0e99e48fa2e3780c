// Small queries and fills that element rules use: nearest particle, midpoints, byte packing,
// wall tests, the gravity force at a pixel, property floods, wall power and spark floods.
#include <cmath>
#include <cstdint>
#include <cstring>
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/ScanFill.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// The wall kinds that carry current. IsWireAt builds on this list, so a kind added here also
	// changes which wall lines count as crossings.
	inline bool IsConductiveWall(int wall)
	{
		return wall == WL_WALLELEC || wall == WL_EWALL || wall == WL_DETECT || wall == WL_ALLOWLIQUID ||
			wall == WL_ALLOWALLELEC || wall == WL_EHOLE;
	}
}

// Scans all slots up to lastActiveIndex and returns the index of the closest particle, or -1 if
// none qualifies. Distance is the horizontal plus the vertical offset. With t at -1 any type
// counts; particles with a non-zero life are passed over.
int Simulation::NearestParticleOfType(int i, int t, int limit)
{
	if (limit == -1)
		limit = (int)std::sqrt((double)(XRES * XRES + YRES * YRES));
	if (i < 0 || i >= NPART)
		return -1;
	int best = -1;
	int bestDistance = limit;
	float xi = std::trunc(parts[i].x), yi = std::trunc(parts[i].y);
	for (int k = 0; k <= lastActiveIndex; k++)
	{
		const Particle& p = parts[k];
		if (k == i || p.life != 0 || !p.type || (t != -1 && p.type != t))
			continue;
		// Only the start position is cut to whole pixels beforehand. From (10.7, 5.2) to (13.6,
		// 7.5) the sum is 3.6 + 2.5 = 6.1, which counts as 6.
		int d = TruncateToInt(std::fabs(xi - p.x) + std::fabs(yi - p.y));
		// The strict comparison leaves out a particle at exactly the limit and keeps the lowest
		// index among equals.
		if (d < bestDistance)
		{
			bestDistance = d;
			best = k;
		}
	}
	return best;
}

// For PT_INSL the result is whatever type lies halfway between the two particles; for another t it
// is t if that type lies there, else 0. Bad indices, a midpoint off the field and an empty
// midpoint also give 0.
int Simulation::MidpointType(int i, int j, int t)
{
	if (i < 0 || i >= NPART || j < 0 || j >= NPART)
		return 0;
	int x, y;
	if (t == PT_INSL)
	{
		// The sum is taken in 64 bits so that two large coordinates can't overflow. Pixels 10 and
		// 13 meet at 11 here, while positions 10.0 and 13.0 meet at 12 in the other branch.
		x = (int)(((long long)PixelOf(parts[i].x) + PixelOf(parts[j].x)) / 2);
		y = (int)(((long long)PixelOf(parts[i].y) + PixelOf(parts[j].y)) / 2);
	}
	else
	{
		x = TruncateToInt((parts[i].x + parts[j].x + 1.0f) * 0.5f);
		y = TruncateToInt((parts[i].y + parts[j].y + 1.0f) * 0.5f);
	}
	if (!InField(x, y) || !pmap[y][x])
		return 0;
	int type = parts[ID(pmap[y][x])].type;
	if (t == PT_INSL)
		return type;
	return type == t ? t : 0;
}

// Splits each integer into four values of 0 to 255, lowest byte first: 0x04030201 becomes 1, 2, 3,
// 4. Both output arrays need room for four entries. The unsigned casts keep a negative input from
// smearing its sign bit.
void Simulation::UnpackByteQuads(int a, int b, int* outA, int* outB)
{
	for (int k = 0; k < 4; k++)
	{
		outA[k] = (int)(((uint32_t)a >> (8 * k)) & 0xFF);
		outB[k] = (int)(((uint32_t)b >> (8 * k)) & 0xFF);
	}
}

// Reverses UnpackByteQuads. Larger inputs lose their upper bits, so 256 packs as 0; the fourth
// needs no mask because the shift by 24 drops them.
void Simulation::PackByteQuads(int* a, int* b, const int* inA, const int* inB)
{
	*a = (int)((uint32_t)(inA[0] & 0xFF) | (uint32_t)(inA[1] & 0xFF) << 8 | (uint32_t)(inA[2] & 0xFF) << 16 | (uint32_t)inA[3] << 24);
	*b = (int)((uint32_t)(inB[0] & 0xFF) | (uint32_t)(inB[1] & 0xFF) << 8 | (uint32_t)(inB[2] & 0xFF) << 16 | (uint32_t)inB[3] << 24);
}

bool Simulation::IsWallBlocking(int x, int y, int t)
{
	if (!InField(x, y) || t < 0 || t >= PT_NUM)
		return false;
	int cx = x / CELL, cy = y / CELL;
	const Element& e = elements[t];
	switch (wallMap[cy][cx])
	{
	case WL_WALL:
	case WL_ALLOWAIR:
	case WL_WALLELEC:
		return true;
	case WL_EWALL:
		// Blocks only while the cell carries no charge.
		return !electricityMap[cy][cx];
	case WL_ALLOWLIQUID:
		return e.Falldown != 2;
	case WL_ALLOWPOWDER:
		return e.Falldown != 1;
	case WL_ALLOWGAS:
		return !(e.Properties & TYPE_GAS);
	case WL_ALLOWENERGY:
		return !(e.Properties & TYPE_ENERGY);
	default:
		return false;
	}
}

// Overwrites both outputs with the Newtonian field of the pixel's cell, then adds the ordinary
// gravity of the current mode. Modes other than 0 and 2 add nothing. A position off the field
// reads cell 0.
void Simulation::GetGravityField(int x, int y, float strength, float newtonianStrength, float* gx, float* gy)
{
	int cell = 0;
	if (InField(x, y))
		cell = (y / CELL) * XCELLS + x / CELL;
	*gx = gravx[cell] * newtonianStrength;
	*gy = gravy[cell] * newtonianStrength;
	switch (gravityMode)
	{
	case 0:
		*gy += strength;
		break;
	case 2:
	{
		const int cxp = XRES / 2, cyp = YRES / 2;
		// The centre has no direction to pull in, and the division below would be by zero.
		if (x == cxp && y == cyp)
			break;
		float dx = (float)(x - cxp), dy = (float)(y - cyp);
		// Dividing by the distance leaves a pull of constant size towards the centre: 30 right of
		// it and 40 below, strength 1 adds (-0.6, -0.8).
		float d = std::sqrt(dx * dx + dy * dy);
		*gx -= dx * strength / d;
		*gy -= dy * strength / d;
		break;
	}
	default:
		break;
	}
}

// Type 0 matches only where both maps are empty; energy types are looked up in the photon map and
// the others in pmap.
bool Simulation::MatchesFloodType(int x, int y, int t)
{
	if (!InField(x, y))
		return false;
	if (t == 0)
		return !pmap[y][x] && !photons[y][x];
	if (t > 0 && t < PT_NUM && (elements[t].Properties & TYPE_ENERGY))
		return TYP(photons[y][x]) == t;
	return TYP(pmap[y][x]) == t;
}

// Returns 1 if the request is rejected or the start pixel is empty in both maps, and 0 once the
// flood has run.
int Simulation::FloodProperty(int x, int y, int fieldOffset, const void* value, int propertyType)
{
	// Only offsets of whole 4-byte fields inside a particle may be written.
	if (!InField(x, y) || fieldOffset < 0 || fieldOffset > (int)sizeof(Particle) - 4 || (fieldOffset & 3))
		return 1;
	int element = TYP(pmap[y][x]);
	if (!element)
		element = TYP(photons[y][x]);
	if (!element)
		return 1;

	// Every pixel is written once whatever the order: the visit changes no map entry.
	struct Rule
	{
		Simulation& sim;
		unsigned char* visited;
		int element, fieldOffset;
		const void* value;
		bool writes;
		int left, right;
		size_t seedLimit;

		// The flood leaves the maps unchanged, so a written pixel still matches its type; the
		// marks are what keep it from being entered again.
		bool Starts(int px, int py) const { return sim.MatchesFloodType(px, py, element) && !visited[py * XRES + px]; }
		bool Extends(int px, int py) const { return Starts(px, py); }
		bool Visit(int x1, int x2, int py)
		{
			for (int j = x1; j <= x2; j++)
			{
				int r = sim.pmap[py][j] ? sim.pmap[py][j] : sim.photons[py][j];
				if (r && writes)
					std::memcpy(reinterpret_cast<char*>(&sim.parts[ID(r)]) + fieldOffset, value, 4);
				visited[py * XRES + j] = 1;
			}
			return true;
		}
		bool Seed(int x1, int x2, int py, FloodSeeds& seeds)
		{
			return SeedRowsAsRecursion(x1, x2, py, 1, py > 4, py < YRES - 5, seeds,
				[&](int px, int qy) { return Starts(px, qy); });
		}
	};
	// Other property types still run the flood but write nothing, since the copy is always 4
	// bytes.
	const bool writes = propertyType == StructProperty_ParticleType || propertyType == StructProperty_Integer ||
		propertyType == StructProperty_UInteger || propertyType == StructProperty_Float;
	FloodLevel level(*floodScratch);
	// The marks live in reused scratch memory and must start at zero.
	std::memset(level->marks.get(), 0, (size_t)XRES * YRES);
	Rule rule{ *this, level->marks.get(), element, fieldOffset, value, writes, 3, XRES - 4, FloodScratch::SeedCapacity };
	ScanFill(*level, x, y, rule);
	return 0;
}

// Cells outside the map count as no wire, so the crossing tests may look past the edges.
bool Simulation::IsWireAt(int cx, int cy)
{
	if (cx < 0 || cy < 0 || cx >= XCELLS || cy >= YCELLS)
		return false;
	return IsConductiveWall(wallMap[cy][cx]);
}

// A charge of 8 or more makes a cell refuse new power. Cells just set to 16 therefore stop the
// flood from coming back.
bool Simulation::IsConductiveCell(int cx, int cy)
{
	return IsWireAt(cx, cy) && electricityMap[cy][cx] < 8;
}

// Charges the horizontal run through the cell, then spreads to the rows above and below by calling
// itself. Wires that cross without joining stay separate: a lone cell jumps over the line it
// meets, and a run skips a line passing through it.
void Simulation::PowerConductiveWalls(int cx, int cy)
{
	while (true)
	{
		if (!IsConductiveCell(cx, cy))
			return;
		int x1 = cx, x2 = cx;
		while (x1 > 0 && IsConductiveCell(x1 - 1, cy))
			x1--;
		while (x2 < XCELLS - 1 && IsConductiveCell(x2 + 1, cy))
			x2++;
		// The whole run is charged before any call below, otherwise neighbouring rows would
		// recurse into it without end.
		for (int j = x1; j <= x2; j++)
			electricityMap[cy][j] = 16;

		// Upward. A single-cell run meeting a horizontal line that crosses it jumps over it.
		if (cy >= 2 && x1 == x2 && IsWireAt(cx - 1, cy - 1) && IsWireAt(cx, cy - 1) && IsWireAt(cx + 1, cy - 1) &&
			IsWireAt(cx, cy - 2) && !IsWireAt(cx - 1, cy - 2) && !IsWireAt(cx + 1, cy - 2))
			PowerConductiveWalls(cx, cy - 2);
		else if (cy > 0)
			for (int j = x1; j <= x2; j++)
			{
				if (!IsConductiveCell(j, cy - 1))
					continue;
				// With a run over columns 3 to 7 of row 5 and lone wires at (5, 4) and (5, 6),
				// column 5 is a crossing and is skipped. At columns 3 or 7, the ends of the run,
				// the same wire would join.
				if (j != x1 && j != x2 && cy <= YCELLS - 2 && !IsWireAt(j - 1, cy - 1) && !IsWireAt(j + 1, cy - 1) &&
					IsWireAt(j, cy + 1) && !IsWireAt(j - 1, cy + 1) && !IsWireAt(j + 1, cy + 1))
					continue;
				PowerConductiveWalls(j, cy - 1);
			}

		// Downward, symmetrically; the jump continues in this loop.
		if (cy <= YCELLS - 3 && x1 == x2 && IsWireAt(cx - 1, cy + 1) && IsWireAt(cx, cy + 1) && IsWireAt(cx + 1, cy + 1) &&
			IsWireAt(cx, cy + 2) && !IsWireAt(cx - 1, cy + 2) && !IsWireAt(cx + 1, cy + 2))
		{
			// Moving on in place of a call saves stack depth on a line with many crossings.
			cy += 2;
			continue;
		}
		if (cy < YCELLS - 1)
			for (int j = x1; j <= x2; j++)
			{
				if (!IsConductiveCell(j, cy + 1))
					continue;
				if (j != x1 && j != x2 && !IsWireAt(j - 1, cy + 1) && !IsWireAt(j + 1, cy + 1) &&
					IsWireAt(j, cy - 1) && !IsWireAt(j - 1, cy - 1) && !IsWireAt(j + 1, cy - 1))
					continue;
				PowerConductiveWalls(j, cy + 1);
			}
		return;
	}
}

// Creates c on the connected idle pixels of one type. Returns 1 if something was created or the
// start pixel isn't idle or of the region's type, 0 if nothing was created or there is no valid
// start, and -1 if the seeds overflowed.
int Simulation::FloodSparkRegion(int x, int y, int c, int region)
{
	if (!InField(x, y))
		return 0;
	if (region == -1)
	{
		// The low byte of c is the element number. If it is 0, the region takes the type at the
		// start pixel; otherwise the flood covers empty pixels.
		if ((c & 0xFF) == 0)
		{
			region = TYP(pmap[y][x]);
			if (!region)
				return 0;
		}
		else
			region = 0;
	}
	if (TYP(pmap[y][x]) != region || parts[ID(pmap[y][x])].life != 0)
		return 1;

	// Seeds are taken as they come, with no test: a sparked pixel popped again is tried once
	// more and makes nothing.
	struct Rule
	{
		Simulation& sim;
		int c, region;
		int left, right;
		size_t seedLimit;
		int result;

		// Does no bounds check, so the caller must pass a pixel inside the field.
		bool IdleRegion(int ax, int ay) const
		{
			int r = sim.pmap[ay][ax];
			return TYP(r) == region && sim.parts[ID(r)].life == 0;
		}
		bool Matches(int ax, int ay) const
		{
			if (ax < 0 || ax >= XRES || ay < 0 || ay >= YRES)
				return false;
			int r = sim.pmap[ay][ax];
			// Sparked pixels that will return to the region's type still count as wire, so a
			// crossing keeps its shape while the flood sparks it.
			return TYP(r) == region || (TYP(r) == PT_SPRK && sim.parts[ID(r)].ctype == region);
		}
		bool Starts(int, int) const { return true; }
		bool Extends(int ax, int ay) const { return IdleRegion(ax, ay); }
		bool Visit(int x1, int x2, int py)
		{
			for (int j = x1; j <= x2; j++)
				if (sim.PartCreate(SLOT_NORMAL, j, py, c) >= 0)
					result = 1;
			return true;
		}
		bool Seed(int x1, int x2, int py, FloodSeeds& seeds)
		{
			for (int side = -1; side <= 1; side += 2)
			{
				int ny = py + side;
				// Row 5 may still seed row 4, and row YRES - 6 may seed YRES - 5, so seeding stays
				// within those rows.
				if ((side < 0 && py <= 4) || (side > 0 && py >= YRES - 5))
					continue;
				// A one-pixel run at (10, 20) below a line over columns 9 to 11 of row 19 seeds
				// (10, 18) if the wire goes on there alone, and leaves row 19 untouched.
				if (x1 == x2 && Matches(x1 - 1, ny) && Matches(x1, ny) && Matches(x1 + 1, ny) &&
					Matches(x1, ny + side) && !Matches(x1 - 1, ny + side) && !Matches(x1 + 1, ny + side))
				{
					int jy = ny + side;
					if (jy >= 0 && jy < YRES && IdleRegion(x1, jy) && !seeds.Push(x1, jy))
						return false;
					continue;
				}
				int other = py - side; // the row on the other side of the run
				for (int j = x1; j <= x2; j++)
				{
					if (!IdleRegion(j, ny))
						continue;
					// Where a one-pixel line crosses this run, the pixel beyond it belongs to that line.
					if (j != x1 && j != x2 && (side > 0 || py < YRES - 5) && Matches(j, other) &&
						!Matches(j - 1, other) && !Matches(j + 1, other))
						continue;
					if (!seeds.Push(j, ny))
						return false;
				}
			}
			return true;
		}
	};
	FloodLevel level(*floodScratch);
	Rule rule{ *this, c, region, 3, XRES - 4, (size_t)NPART - 1, 0 };
	// Pixels filled before the seeds ran out stay filled.
	if (ScanFill(*level, x, y, rule) == FillEnd::Overflow)
		return -1;
	return rule.result;
}
