// Small queries and fills that element rules use: nearest particle, midpoints, byte packing,
// wall tests, the gravity force at a pixel, property floods, wall power and spark floods.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	inline bool IsConductiveWall(int wall)
	{
		return wall == WL_WALLELEC || wall == WL_EWALL || wall == WL_DETECT || wall == WL_ALLOWLIQUID ||
			wall == WL_ALLOWALLELEC || wall == WL_EHOLE;
	}
}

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
		int d = (int)(std::fabs(xi - p.x) + std::fabs(yi - p.y));
		if (d < bestDistance)
		{
			bestDistance = d;
			best = k;
		}
	}
	return best;
}

int Simulation::MidpointType(int i, int j, int t)
{
	if (i < 0 || i >= NPART || j < 0 || j >= NPART)
		return 0;
	int x, y;
	if (t == PT_INSL)
	{
		x = (PixelOf(parts[i].x) + PixelOf(parts[j].x)) / 2;
		y = (PixelOf(parts[i].y) + PixelOf(parts[j].y)) / 2;
	}
	else
	{
		x = (int)((parts[i].x + parts[j].x + 1.0f) * 0.5f);
		y = (int)((parts[i].y + parts[j].y + 1.0f) * 0.5f);
	}
	if (!InField(x, y) || !pmap[y][x])
		return 0;
	int type = parts[ID(pmap[y][x])].type;
	if (t == PT_INSL)
		return type;
	return type == t ? t : 0;
}

void Simulation::UnpackByteQuads(int a, int b, int* outA, int* outB)
{
	for (int k = 0; k < 4; k++)
	{
		outA[k] = (int)(((uint32_t)a >> (8 * k)) & 0xFF);
		outB[k] = (int)(((uint32_t)b >> (8 * k)) & 0xFF);
	}
}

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
		if (x == cxp && y == cyp)
			break;
		float dx = (float)(x - cxp), dy = (float)(y - cyp);
		float d = std::sqrt(dx * dx + dy * dy);
		*gx -= dx * strength / d;
		*gy -= dy * strength / d;
		break;
	}
	default:
		break;
	}
}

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

// One run of the property flood and its rows above and below. Recursion goes one level per
// run, not per pixel.
int Simulation::FloodPropertyRun(int x, int y, int element, int fieldOffset, const void* value, int propertyType, unsigned char* visited)
{
	auto unvisited = [&](int ax, int ay) { return !visited[ay * XRES + ax]; };
	int x1 = x, x2 = x;
	while (x1 > 3 && MatchesFloodType(x1 - 1, y, element) && unvisited(x1 - 1, y))
		x1--;
	while (x2 < XRES - 4 && MatchesFloodType(x2 + 1, y, element) && unvisited(x2 + 1, y))
		x2++;
	for (int j = x1; j <= x2; j++)
	{
		int r = pmap[y][j] ? pmap[y][j] : photons[y][j];
		if (r && (propertyType == StructProperty_ParticleType || propertyType == StructProperty_Integer ||
				propertyType == StructProperty_UInteger || propertyType == StructProperty_Float))
			std::memcpy(reinterpret_cast<char*>(&parts[ID(r)]) + fieldOffset, value, 4);
		visited[y * XRES + j] = 1;
	}
	if (y > 4)
		for (int j = x1; j <= x2; j++)
			if (MatchesFloodType(j, y - 1, element) && unvisited(j, y - 1))
				if (!FloodPropertyRun(j, y - 1, element, fieldOffset, value, propertyType, visited))
					return 0;
	if (y < YRES - 5)
		for (int j = x1; j <= x2; j++)
			if (MatchesFloodType(j, y + 1, element) && unvisited(j, y + 1))
				if (!FloodPropertyRun(j, y + 1, element, fieldOffset, value, propertyType, visited))
					return 0;
	return 1;
}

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
	std::unique_ptr<unsigned char[]> visited(new unsigned char[XRES * YRES]());
	FloodPropertyRun(x, y, element, fieldOffset, value, propertyType, visited.get());
	return 0;
}

bool Simulation::IsWireAt(int cx, int cy)
{
	if (cx < 0 || cy < 0 || cx >= XCELLS || cy >= YCELLS)
		return false;
	return IsConductiveWall(wallMap[cy][cx]);
}

bool Simulation::IsConductiveCell(int cx, int cy)
{
	return IsWireAt(cx, cy) && electricityMap[cy][cx] < 8;
}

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
				if (j != x1 && j != x2 && cy <= YCELLS - 2 && !IsWireAt(j - 1, cy - 1) && !IsWireAt(j + 1, cy - 1) &&
					IsWireAt(j, cy + 1) && !IsWireAt(j - 1, cy + 1) && !IsWireAt(j + 1, cy + 1))
					continue;
				PowerConductiveWalls(j, cy - 1);
			}

		// Downward, symmetrically; the jump continues in this loop.
		if (cy <= YCELLS - 3 && x1 == x2 && IsWireAt(cx - 1, cy + 1) && IsWireAt(cx, cy + 1) && IsWireAt(cx + 1, cy + 1) &&
			IsWireAt(cx, cy + 2) && !IsWireAt(cx - 1, cy + 2) && !IsWireAt(cx + 1, cy + 2))
		{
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

int Simulation::FloodSparkRegion(int x, int y, int c, int region)
{
	if (!InField(x, y))
		return 0;
	if (region == -1)
	{
		if ((c & 0xFF) == 0)
		{
			region = TYP(pmap[y][x]);
			if (!region)
				return 0;
		}
		else
			region = 0;
	}
	auto idleRegion = [&](int ax, int ay) {
		int r = pmap[ay][ax];
		return TYP(r) == region && parts[ID(r)].life == 0;
	};
	auto matches = [&](int ax, int ay) {
		if (ax < 0 || ax >= XRES || ay < 0 || ay >= YRES)
			return false;
		int r = pmap[ay][ax];
		return TYP(r) == region || (TYP(r) == PT_SPRK && parts[ID(r)].ctype == region);
	};
	if (TYP(pmap[y][x]) != region || parts[ID(pmap[y][x])].life != 0)
		return 1;

	struct Point { uint16_t x, y; };
	std::vector<Point> stack;
	stack.reserve(1024);
	stack.push_back({ (uint16_t)x, (uint16_t)y });
	int result = 0;
	while (!stack.empty())
	{
		Point pt = stack.back();
		stack.pop_back();
		int py = pt.y;
		int x1 = pt.x, x2 = pt.x;
		while (x1 > 3 && idleRegion(x1 - 1, py))
			x1--;
		while (x2 < XRES - 4 && idleRegion(x2 + 1, py))
			x2++;
		for (int j = x1; j <= x2; j++)
			if (PartCreate(SLOT_NORMAL, j, py, c) >= 0)
				result = 1;

		for (int side = -1; side <= 1; side += 2)
		{
			int ny = py + side;
			if ((side < 0 && py <= 4) || (side > 0 && py >= YRES - 5))
				continue;
			if (x1 == x2 && matches(x1 - 1, ny) && matches(x1, ny) && matches(x1 + 1, ny) &&
				matches(x1, ny + side) && !matches(x1 - 1, ny + side) && !matches(x1 + 1, ny + side))
			{
				int jy = ny + side;
				if (jy >= 0 && jy < YRES && idleRegion(x1, jy))
				{
					if (stack.size() >= (size_t)NPART - 1)
						return -1;
					stack.push_back({ (uint16_t)x1, (uint16_t)jy });
				}
				continue;
			}
			int other = py - side; // the row on the other side of the run
			for (int j = x1; j <= x2; j++)
			{
				if (!idleRegion(j, ny))
					continue;
				// Where a one-pixel line crosses this run, the pixel beyond it belongs to that line.
				if (j != x1 && j != x2 && (side > 0 || py < YRES - 5) && matches(j, other) &&
					!matches(j - 1, other) && !matches(j + 1, other))
					continue;
				if (stack.size() >= (size_t)NPART - 1)
					return -1;
				stack.push_back({ (uint16_t)j, (uint16_t)ny });
			}
		}
	}
	return result;
}
