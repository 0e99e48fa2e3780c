// The particle pass allocates nothing once the world is made: every operator new of the
// program is counted, and stepping a busy scene must not add to the count. A program of its
// own, since it replaces the global operator new.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	std::atomic<long> allocations{ 0 };
}

void* operator new(std::size_t size)
{
	allocations++;
	if (void* p = std::malloc(size ? size : 1))
		return p;
	throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
	return operator new(size);
}

void operator delete(void* p) noexcept
{
	std::free(p);
}

void operator delete[](void* p) noexcept
{
	std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
	std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
	std::free(p);
}

TEST(PassAllocation, SteppingABusySceneAllocatesNothing)
{
	SeedRand(5);
	std::unique_ptr<Simulation> sim(new Simulation());
	sim->waterEqualisation = 1; // the liquid walk runs inside the pass
	const int mix[] = { PT_SAND, PT_WATR, PT_GAS, PT_DMND, PT_OIL, PT_FIRE, PT_SALT, PT_ICEI, PT_LAVA, PT_PHOT };
	for (int y = 60; y < 320; y++)
		for (int x = 60; x < 550; x++)
			sim->PartCreate(SLOT_NORMAL, x, y, mix[(x * 7 + y * 13) % 10]);
	// Powered pipes get their signal through a flood inside the pass.
	for (int x = 20; x < 40; x++)
		sim->PartCreate(SLOT_NORMAL, x, 30, PT_PPIP);
	sim->PartCreate(SLOT_NORMAL, 19, 30, PT_PSCN);
	sim->PartCreate(SLOT_USER_TOOL, 19, 30, PT_SPRK);
	for (int f = 0; f < 5; f++)
		sim->Update();
	const long before = allocations.load();
	for (int f = 0; f < 30; f++)
		sim->Update();
	EXPECT_EQ(allocations.load() - before, 0);
}
