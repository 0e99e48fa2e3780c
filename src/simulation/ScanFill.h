// The one scan-line flood of the world and the scratch it runs in. Every region fill (particle
// and wall floods of the editor, the property flood, the spark flood, liquid equalisation and
// the powered-pipe signal) is ScanFill with a rule of its own. The scratch belongs to the
// Simulation and is allocated once, when the world is made (about 4 MB): no fill allocates.
//
// How a fill runs: a stack of seed pixels starts with the given pixel. Each popped seed that
// the rule lets start (the first one always does) is widened into a run along its row while
// the rule lets the run extend, within the rule's column limits; the rule visits the run, then
// pushes the seeds of the rows next to it. A fill ends when the stack is empty, when a visit
// says stop, or when a push finds the rule's seed limit reached (overflow).
//
// Two orders come out of the one loop, chosen by how a rule pushes its seeds:
// - SeedRowsInOrder pushes the row above, then the row below, left to right, so the last seed
//   of the row below is taken next: the order of a plain seed stack.
// - SeedRowsAsRecursion pushes them backwards, so the seeds come off the stack row above first,
//   left to right, each one's whole fill done before the next: the order of a recursive fill
//   that tests each neighbour when it gets there. The two agree whenever a pixel that fails
//   the rule's start test never passes it later in the same fill (marks only get set, regions
//   only shrink), which holds for every rule that uses it; and each run is then visited once,
//   so at most two seeds per pixel are ever pushed and the stack cannot overflow.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include "simulation/SimulationConfig.h"

struct FloodPoint
{
	uint16_t x, y;
};

class FloodScratch
{
public:
	// A brush flood of sparks over INST (FloodParts) starts the spark flood inside its visit;
	// nothing nests deeper.
	static constexpr int Levels = 2;
	static constexpr size_t SeedCapacity = 2 * (size_t)NPART + 1; // see the header comment

	struct Level
	{
		std::unique_ptr<FloodPoint[]> seeds; // [SeedCapacity]
		std::unique_ptr<unsigned char[]> marks; // [XRES * YRES], a fill clears what it uses
	};

	FloodScratch()
	{
		for (Level& level : levels)
		{
			level.seeds.reset(new FloodPoint[SeedCapacity]);
			level.marks.reset(new unsigned char[(size_t)XRES * YRES]);
		}
	}

	Level levels[Levels];
	int depth = 0; // levels in use
};

// Holds the next free level of the scratch for one fill.
class FloodLevel
{
public:
	explicit FloodLevel(FloodScratch& scratch) : scratch_(scratch)
	{
		assert(scratch.depth < FloodScratch::Levels && "floods nest deeper than the scratch has levels");
		level_ = &scratch.levels[scratch.depth++];
	}
	~FloodLevel() { scratch_.depth--; }
	FloodLevel(const FloodLevel&) = delete;
	FloodLevel& operator=(const FloodLevel&) = delete;

	FloodScratch::Level& operator*() const { return *level_; }
	FloodScratch::Level* operator->() const { return level_; }

private:
	FloodScratch& scratch_;
	FloodScratch::Level* level_;
};

// The seed stack as a rule sees it while pushing.
class FloodSeeds
{
public:
	FloodSeeds(FloodPoint* seeds, size_t& count, size_t limit) : seeds_(seeds), count_(count), limit_(limit) {}

	// False when the limit is reached: the fill then ends as an overflow.
	bool Push(int x, int y)
	{
		if (count_ >= limit_)
			return false;
		seeds_[count_++] = { (uint16_t)x, (uint16_t)y };
		return true;
	}

	size_t Count() const { return count_; }

private:
	FloodPoint* seeds_;
	size_t& count_;
	size_t limit_;
};

enum class FillEnd
{
	Done,     // every seed taken
	Stopped,  // a visit said stop
	Overflow, // a push met the seed limit
};

// A rule is any type with these members (all inlined, nothing virtual):
//   int left, right;                    run limits: a run grows while x1 > left, x2 < right
//   size_t seedLimit;                   at most this many seeds at once (<= SeedCapacity)
//   bool Starts(int x, int y);          whether a popped seed starts a run
//   bool Extends(int x, int y);         whether a run may grow onto the pixel
//   bool Visit(int x1, int x2, int y);  acts on a run; false stops the fill
//   bool Seed(int x1, int x2, int y, FloodSeeds& seeds);  pushes the next seeds; false on overflow
template <class Rule>
FillEnd ScanFill(FloodScratch::Level& level, int x, int y, Rule& rule)
{
	assert(rule.seedLimit <= FloodScratch::SeedCapacity);
	size_t count = 0;
	FloodSeeds seeds(level.seeds.get(), count, rule.seedLimit);
	FloodPoint* stack = level.seeds.get();
	stack[count++] = { (uint16_t)x, (uint16_t)y };
	bool first = true;
	while (count)
	{
		const FloodPoint seed = stack[--count];
		const int sy = seed.y;
		if (!first && !rule.Starts(seed.x, sy))
			continue;
		first = false;
		int x1 = seed.x, x2 = seed.x;
		while (x1 > rule.left && rule.Extends(x1 - 1, sy))
			x1--;
		while (x2 < rule.right && rule.Extends(x2 + 1, sy))
			x2++;
		if (!rule.Visit(x1, x2, sy))
			return FillEnd::Stopped;
		if (!rule.Seed(x1, x2, sy, seeds))
			return FillEnd::Overflow;
	}
	return FillEnd::Done;
}

// Seeds every pixel of the rows ny = y - step (when above is set) and y + step (when below is
// set) under the run that the test accepts, row above first, each left to right.
template <class Test>
bool SeedRowsInOrder(int x1, int x2, int y, int step, bool above, bool below, FloodSeeds& seeds, Test test)
{
	if (above)
		for (int j = x1; j <= x2; j++)
			if (test(j, y - step) && !seeds.Push(j, y - step))
				return false;
	if (below)
		for (int j = x1; j <= x2; j++)
			if (test(j, y + step) && !seeds.Push(j, y + step))
				return false;
	return true;
}

// The same seeds pushed backwards, so that they are taken in the order of a recursive fill.
template <class Test>
bool SeedRowsAsRecursion(int x1, int x2, int y, int step, bool above, bool below, FloodSeeds& seeds, Test test)
{
	if (below)
		for (int j = x2; j >= x1; j--)
			if (test(j, y + step) && !seeds.Push(j, y + step))
				return false;
	if (above)
		for (int j = x2; j >= x1; j--)
			if (test(j, y - step) && !seeds.Push(j, y - step))
				return false;
	return true;
}
