// The consistency checks of the particle array against the pixel maps, the free list and the
// counters: the whole world (CheckMaps, for tests) and one slot with its pixel (CheckSlot, run
// after each lifecycle call in builds with VANTOREL_CHECK_MAPS).
#include <cstdio>
#include <cstdlib>
#include <string>
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"

namespace
{
	// What, the slot and its element, the pixel and the map entry there.
	std::string Describe(const char* what, int i, int type, int x, int y, int entry)
	{
		char text[192];
		std::snprintf(text, sizeof(text), "%s: slot %d (type %d), pixel (%d, %d), entry %d (slot %d, type %d)", what, i,
			type, x, y, entry, entry >> 8, entry & 0xFF);
		return text;
	}
}

// A map entry must name a live slot of its type whose position rounds to the entry's pixel,
// in the map its element belongs in.
std::string Simulation::CheckEntry(int x, int y, bool energyMap, bool afterPass) const
{
	const int entry = energyMap ? photons[y][x] : pmap[y][x];
	if (!entry)
		return std::string();
	const int i = ID(entry);
	if (i < 0 || i >= NPART)
		return Describe("map entry names no slot", i, 0, x, y, entry);
	const Particle& part = parts[i];
	if (!part.type)
	{
		if (afterPass)
			return std::string(); // freed by a rule's direct write, as the portal intake does
		return Describe("map entry names a free slot", i, part.type, x, y, entry);
	}
	// After a pass a conductor may be a spark whose map entry still names the conductor: gold
	// passes sparks on by writing the type alone, and the next rebuild enters it.
	const bool sparkedInPlace = afterPass && part.type == PT_SPRK && part.ctype == TYP(entry);
	if (part.type != TYP(entry) && !sparkedInPlace)
		return Describe("map entry has another type than its particle", i, part.type, x, y, entry);
	if (i > lastActiveIndex)
		return Describe("map entry names a slot above the highest used", i, part.type, x, y, entry);
	if (((elements[part.type].Properties & TYPE_ENERGY) != 0) != energyMap)
		return Describe(energyMap ? "energy map holds a particle that is not energy" : "particle map holds energy",
			i, part.type, x, y, entry);
	if (PixelOf(part.x) != x || PixelOf(part.y) != y)
		return Describe("map entry is not at its particle's pixel", i, part.type, x, y, entry);
	return std::string();
}

std::string Simulation::CheckSlot(int i) const
{
	if (i < 0 || i >= NPART)
		return Describe("slot out of range", i, 0, 0, 0, 0);
	const Particle& part = parts[i];
	const int x = PixelOf(part.x), y = PixelOf(part.y);
	if (!InField(x, y))
		return std::string();
	if (!part.type)
	{
		if (ID(pmap[y][x]) == i && pmap[y][x])
			return Describe("free slot still in the particle map", i, 0, x, y, pmap[y][x]);
		if (ID(photons[y][x]) == i && photons[y][x])
			return Describe("free slot still in the energy map", i, 0, x, y, photons[y][x]);
		return std::string();
	}
	if (i > lastActiveIndex)
		return Describe("live slot above the highest used", i, part.type, x, y, 0);
	if (IsFigure(part.type))
		return std::string(); // entered by the next rebuild
	const bool energy = (elements[part.type].Properties & TYPE_ENERGY) != 0;
	const int entry = energy ? photons[y][x] : pmap[y][x];
	if (entry != PMAP(i, part.type))
		return Describe(energy ? "particle not entered in the energy map" : "particle not entered in the particle map",
			i, part.type, x, y, entry);
	return std::string();
}

void Simulation::CheckTouched(int i, int x, int y) const
{
	std::string fault = CheckSlot(i);
	if (fault.empty() && InField(x, y))
	{
		fault = CheckEntry(x, y, false, true);
		if (fault.empty())
			fault = CheckEntry(x, y, true, true);
	}
	if (!fault.empty())
	{
		std::fprintf(stderr, "map check failed: %s\n", fault.c_str());
		std::abort();
	}
}

std::string Simulation::CheckMaps(bool afterPass) const
{
	if (lastActiveIndex < 0 || lastActiveIndex >= NPART)
		return Describe("highest used slot out of range", lastActiveIndex, 0, 0, 0, 0);
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			std::string fault = CheckEntry(x, y, false, afterPass);
			if (fault.empty())
				fault = CheckEntry(x, y, true, afterPass);
			if (!fault.empty())
				return fault;
		}

	// Live particles: each one's pixel holds an entry of its map (stacked particles share one).
	// After a pass a particle may be missing where another shared its pixel and moved on.
	int live = 0;
	for (int i = 0; i < NPART; i++)
	{
		const Particle& part = parts[i];
		if (!part.type)
			continue;
		live++;
		if (i > lastActiveIndex)
			return Describe("live slot above the highest used", i, part.type, 0, 0, 0);
		const int x = PixelOf(part.x), y = PixelOf(part.y);
		if (!InField(x, y) || afterPass)
			continue;
		const bool energy = (elements[part.type].Properties & TYPE_ENERGY) != 0;
		const int entry = energy ? photons[y][x] : pmap[y][x];
		if (!entry && !IsFigure(part.type))
			return Describe(energy ? "particle missing from the energy map" : "particle missing from the particle map", i,
				part.type, x, y, entry);
	}

	// The free list: free slots only, no slot twice (it would then loop), ending at -1.
	int listed = 0;
	for (int k = freeListHead; k != -1; k = parts[k].life)
	{
		if (k < 0 || k >= NPART)
			return Describe("free list leaves the slots", k, 0, 0, 0, 0);
		if (parts[k].type)
			return Describe("free list holds a live slot", k, parts[k].type, 0, 0, 0);
		if (++listed > NPART - live)
			return Describe("free list runs in a loop", k, 0, 0, 0, 0);
	}

	// Counters.
	int fightersInUse = 0;
	for (const Stickman& f : fighters)
		fightersInUse += f.spwn ? 1 : 0;
	if (fightersInUse != fighterCount)
		return Describe("fighter count differs from the records in use", -1, 0, fighterCount, fightersInUse, 0);
	for (int t = 0; t < PT_NUM; t++)
		if (elementCount[t] < 0)
			return Describe("negative element count", -1, t, elementCount[t], 0, 0);
	return std::string();
}
