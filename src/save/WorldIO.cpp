// Moving world content between a Simulation and a GameSave: placing a save at a pixel offset
// (opening, pasting, thumbnails) and copying a rectangle of the world into a new save.
//
// A save comes from outside: nothing in it indexes the world before it has been checked.
// Element numbers travel through the save's palette; soap links, which name particles by
// their position in the save's array, are turned into world slots on the way in and back
// into save positions on the way out.
#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>
#include "save/GameSave.h"
#include "save/WorldIO.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	// The pixel of a float coordinate when it lies in 0..limit-1; false otherwise, NaN included,
	// so that no float outside int's range is ever converted.
	bool PixelInside(float v, int limit, int& out)
	{
		float r = v + 0.5f;
		if (!(r > -1.0f && r < (float)limit))
			return false;
		out = (int)r;
		return true;
	}

	// Soap links: bit value 2 has the forward link in tmp, 4 the backward link in tmp2. A link
	// survives only when it names a particle that arrived as soap; mapped gives the new index of
	// an old one (-1 for none).
	template <typename Lookup>
	void RelinkSoap(Particle& part, Lookup mapped)
	{
		auto relink = [&](int bit, int& link) {
			if (!(part.ctype & bit))
				return;
			const int to = mapped(link);
			if (to >= 0)
				link = to;
			else
				part.ctype &= ~bit;
		};
		relink(2, part.tmp);
		relink(4, part.tmp2);
	}
}

int Load(Simulation& sim, GameSave* save)
{
	return LoadAt(sim, 0, 0, save);
}

GameSave* Save(Simulation& sim)
{
	return SaveArea(sim, 0, 0, XRES - 1, YRES - 1);
}

int LoadAt(Simulation& sim, int x, int y, GameSave* save)
{
	if (!save)
		return 1;
	// A save that cannot be decoded (or whose tables cannot be had) changes nothing.
	std::vector<int> slotOf;
	try
	{
		save->Expand();
		slotOf.assign((size_t)std::min(std::max(save->particleCount, 0), NPART), -1);
	}
	catch (const ParseException&)
	{
		return 1;
	}
	catch (const std::bad_alloc&)
	{
		return 1;
	}
	if (!save->particleSlots)
		slotOf.clear();

	const int bx = x / CELL, by = y / CELL;
	const float dx = (float)(bx * CELL), dy = (float)(by * CELL);

	// Element numbers from scripts' elements are matched by identifier; built-in ones are trusted.
	int typeMap[PT_NUM];
	for (int n = 0; n < PT_NUM; n++)
		typeMap[n] = n;
	for (const auto& entry : save->palette)
	{
		int n = entry.second;
		if (n < sim.elementsDefined || n >= PT_NUM)
			continue;
		typeMap[n] = 0;
		for (int t = 0; t < PT_NUM; t++)
			if (sim.elements[t].Enabled && sim.elements[t].Identifier && entry.first == sim.elements[t].Identifier)
				typeMap[n] = t;
	}

	// Particles, in the save's order.
	const int count = (int)slotOf.size();
	for (int k = 0; k < count; k++)
	{
		Particle part = save->particleSlots[k];
		if (part.type <= 0 || part.type >= PT_NUM)
			continue;
		part.type = typeMap[part.type];
		part.x += dx;
		part.y += dy;
		const int t = part.type;
		if (!t || !sim.elements[t].Enabled)
			continue;
		if ((t == PT_STKM && sim.player.spwn) || (t == PT_STKM2 && sim.player2.spwn))
			continue;
		int px, py;
		if (!PixelInside(part.x, XRES, px) || !PixelInside(part.y, YRES, py))
			continue;
		// A fighter without a free record is not placed: its tmp would name a record unchecked.
		int fighter = -1;
		if (t == PT_FIGH)
		{
			for (int f = 0; f < MAX_FIGHTERS && fighter < 0; f++)
				if (!sim.fighters[f].spwn)
					fighter = f;
			if (fighter < 0)
				continue;
		}

		// The occupant of the pixel gives up its slot; a free slot the map still names does not.
		int i = -1;
		int entry = sim.pmap[py][px];
		if (entry)
		{
			int r = ID(entry);
			sim.pmap[py][px] = 0;
			if (r >= 0 && r < NPART && sim.parts[r].type)
			{
				int old = sim.parts[r].type;
				if (old > 0 && old < PT_NUM && sim.elementCount[old] > 0)
					sim.elementCount[old]--;
				sim.ReleaseFigure(r, old);
				i = r;
			}
		}
		if (i < 0)
		{
			i = sim.TakeFreeSlot();
			if (i < 0)
				break;
		}
		if (i > sim.lastActiveIndex)
			sim.lastActiveIndex = i;
		sim.parts[i] = part;
		slotOf[k] = i;
		sim.elementCount[t]++;

		if (t == PT_STKM || t == PT_STKM2)
		{
			Stickman& figure = t == PT_STKM ? sim.player : sim.player2;
			Element_STKM::InitLegs(&sim, &figure, i);
			figure.spwn = 1;
			figure.elem = PT_DUST;
			figure.rocketBoots = 0;
		}
		else if (t == PT_FIGH)
		{
			sim.fighterCount++;
			sim.parts[i].tmp = fighter;
			Element_STKM::InitLegs(&sim, &sim.fighters[fighter], i);
			sim.fighters[fighter].spwn = 1;
			sim.fighters[fighter].elem = PT_DUST;
		}
		if (sim.parts[i].pavg[0] != 0.0f || sim.parts[i].pavg[1] != 0.0f)
			sim.parts[i].pavg[0] = sim.parts[i].pavg[1] = 0.0f;
	}

	// Soap links name positions in the save; they join only soap that was placed.
	for (int k = 0; k < count; k++)
	{
		if (slotOf[k] < 0 || sim.parts[slotOf[k]].type != PT_SOAP)
			continue;
		RelinkSoap(sim.parts[slotOf[k]], [&](int position) {
			if (position < 0 || position >= count)
				return -1;
			int to = slotOf[position];
			return to >= 0 && sim.parts[to].type == PT_SOAP ? to : -1;
		});
	}

	// Map entries are not written: the next frame rebuilds the maps and the free list.
	sim.lastActiveIndex = NPART - 1;
	sim.stackingCheckPending = 1;
	sim.poweredPipesChanged = 1;

	for (const Sign& sign : save->signs)
	{
		if ((int)sim.signs.size() >= MAX_SIGNS)
			break;
		if (sign.text.empty())
			continue;
		// The reader takes any 32-bit position. A sign may sit outside the field (its box can
		// still hang into it); one whose moved position int cannot hold is dropped.
		const long long sx = (long long)sign.x + bx * CELL, sy = (long long)sign.y + by * CELL;
		if (sx < INT_MIN || sx > INT_MAX || sy < INT_MIN || sy > INT_MAX)
			continue;
		sim.signs.push_back(Sign(sign.text, (int)sx, (int)sy, sign.ju));
	}

	// Walls: only cells inside the grid, only walls the catalogue knows.
	const int cellsWide = std::min(save->cellsWide, save->wallGrid.Width());
	const int cellsHigh = std::min(save->cellsHigh, save->wallGrid.Height());
	const bool fans = save->fanVelocityX.Width() >= cellsWide && save->fanVelocityX.Height() >= cellsHigh &&
	                  save->fanVelocityY.Width() >= cellsWide && save->fanVelocityY.Height() >= cellsHigh;
	for (int r = 0; r < cellsHigh; r++)
		for (int c = 0; c < cellsWide; c++)
		{
			int wall = save->wallGrid[r][c];
			int cx = bx + c, cy = by + r;
			if (!wall || wall >= UI_WALLCOUNT || cx < 0 || cx >= XCELLS || cy < 0 || cy >= YCELLS)
				continue;
			sim.wallMap[cy][cx] = (unsigned char)wall;
			sim.fanVelocityX[cy][cx] = fans ? save->fanVelocityX[r][c] : 0.0f;
			sim.fanVelocityY[cy][cx] = fans ? save->fanVelocityY[r][c] : 0.0f;
		}

	sim.gravWallChanged = 1;
	return 0;
}

GameSave* SaveArea(Simulation& sim, int x1, int y1, int x2, int y2)
{
	if (x1 > x2)
		std::swap(x1, x2);
	if (y1 > y2)
		std::swap(y1, y2);
	// The box is held to the field: beyond it there are no cells to read and no save to write.
	x1 = std::min(std::max(x1, 0), XRES - 1);
	x2 = std::min(std::max(x2, 0), XRES - 1);
	y1 = std::min(std::max(y1, 0), YRES - 1);
	y2 = std::min(std::max(y2, 0), YRES - 1);
	const int bx = x1 / CELL, by = y1 / CELL;
	const int cellsWide = (x2 + CELL) / CELL - bx, cellsHigh = (y2 + CELL) / CELL - by;
	const float dx = (float)(bx * CELL), dy = (float)(by * CELL);

	std::unique_ptr<GameSave> save(new GameSave(cellsWide, cellsHigh));
	std::vector<int> positionOf(NPART, -1); // save position of each saved slot, for soap links
	int saved[PT_NUM] = {};
	bool anySoap = false;

	for (int i = 0; i < NPART; i++)
	{
		const Particle& part = sim.parts[i];
		if (part.type <= 0 || part.type >= PT_NUM || !sim.elements[part.type].Enabled)
			continue;
		int px, py;
		if (!PixelInside(part.x, XRES, px) || !PixelInside(part.y, YRES, py) || px < x1 || px > x2 || py < y1 ||
		    py > y2)
			continue;
		Particle copy = part;
		copy.x -= dx;
		copy.y -= dy;
		positionOf[i] = save->particleCount;
		save->AddParticle(copy);
		saved[part.type]++;
		anySoap |= part.type == PT_SOAP;
	}

	// Soap links go out as positions in the save; a link to a particle left behind is dropped.
	if (anySoap)
		for (int k = 0; k < save->particleCount; k++)
		{
			Particle& part = save->particleSlots[k];
			if (part.type != PT_SOAP)
				continue;
			RelinkSoap(part, [&](int slot) {
				if (slot < 0 || slot >= NPART || positionOf[slot] < 0)
					return -1;
				return save->particleSlots[positionOf[slot]].type == PT_SOAP ? positionOf[slot] : -1;
			});
		}

	if (save->particleCount > 0)
		for (int t = std::max(sim.elementsDefined, 0); t < PT_NUM; t++)
			if (sim.elements[t].Enabled && saved[t] && sim.elements[t].Identifier)
				save->palette.push_back(std::make_pair(std::string(sim.elements[t].Identifier), t));

	for (int k = 0; k < (int)sim.signs.size() && k < MAX_SIGNS; k++)
	{
		const Sign& sign = sim.signs[k];
		if ((int)save->signs.size() >= MAX_SIGNS)
			break;
		if (sign.text.empty() || sign.x < x1 || sign.x > x2 || sign.y < y1 || sign.y > y2)
			continue;
		save->signs.push_back(Sign(sign.text, sign.x - bx * CELL, sign.y - by * CELL, sign.ju));
	}

	for (int r = 0; r < cellsHigh; r++)
		for (int c = 0; c < cellsWide; c++)
		{
			int cx = bx + c, cy = by + r;
			if (!sim.wallMap[cy][cx])
				continue;
			save->wallGrid[r][c] = sim.wallMap[cy][cx];
			save->fanVelocityX[r][c] = sim.fanVelocityX[cy][cx];
			save->fanVelocityY[r][c] = sim.fanVelocityY[cy][cx];
		}

	return save.release();
}
