// Each region fill over a fixed, irregular scene, pinned by a hash of what it changed. The fills
// whose order decides results (random draws per creation, the first free pixel found, cells a
// streamline refuses) would move these pins if they visited in another order.
#include <gtest/gtest.h>
#include <cstddef>
#include <cstdint>
#include <memory>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	uint64_t Fnv(uint64_t h, const void* data, size_t n)
	{
		const unsigned char* p = static_cast<const unsigned char*>(data);
		for (size_t k = 0; k < n; k++)
			h = (h ^ p[k]) * 1099511628211ull;
		return h;
	}

	uint64_t WorldHash(const Simulation& sim)
	{
		uint64_t h = 1469598103934665603ull;
		h = Fnv(h, sim.parts, sizeof(Particle) * (sim.lastActiveIndex + 1));
		h = Fnv(h, sim.pmap, sizeof(sim.pmap));
		h = Fnv(h, sim.photons, sizeof(sim.photons));
		h = Fnv(h, sim.wallMap, sizeof(sim.wallMap));
		return h;
	}

	// A maze of diamond posts with pockets: runs split and join again in every row.
	bool Post(int x, int y)
	{
		return ((x * 3 + y * 5) % 23 == 0) || ((x / 9 + y / 7) % 5 == 0 && (x + y) % 3 == 0);
	}

	class FloodOrder : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			SeedRand(7);
			sim.reset(new Simulation());
		}

		void Posts(int x0, int y0, int x1, int y1, int t)
		{
			for (int y = y0; y <= y1; y++)
				for (int x = x0; x <= x1; x++)
					if (Post(x, y))
						sim->PartCreate(SLOT_NORMAL, x, y, t);
		}

		std::unique_ptr<Simulation> sim;
	};
}

// Pretty powders draw four random numbers per creation, in the order the fill reaches pixels.
TEST_F(FloodOrder, CreatingAndDeletingParticleFloods)
{
	sim->prettyPowders = 1;
	Posts(40, 40, 300, 250, PT_DMND);
	ASSERT_EQ(sim->pmap[121][121], 0);
	EXPECT_EQ(sim->FloodParts(121, 121, PT_SAND), 1);
	const uint64_t created = WorldHash(*sim);
	EXPECT_GT(sim->elementCount[PT_SAND], 20000);
	EXPECT_EQ(sim->FloodParts(121, 121, PT_NONE), 1);
	EXPECT_EQ(sim->elementCount[PT_SAND], 0);
	EXPECT_EQ(created, 0x12ca830edc14e45bull) << std::hex << created;
	EXPECT_EQ(WorldHash(*sim), 0x916d7cd6dc7059aeull) << std::hex << WorldHash(*sim);
}

// Streamlines refuse cells next to one another, so the order of the wall fill decides which
// cells get them.
TEST_F(FloodOrder, StreamlineWallFlood)
{
	for (int cy = 5; cy < 80; cy++)
		for (int cx = 5; cx < 140; cx++)
			if (Post(cx * 2, cy * 3))
				sim->wallMap[cy][cx] = WL_WALL;
	sim->FloodWalls(200, 200, WL_STREAM);
	EXPECT_EQ(WorldHash(*sim), 0xb18d5d5807e5b6b6ull) << std::hex << WorldHash(*sim);
}

// Sparks over an INST grid with one-pixel crossings, and a powered-pipe signal over a blob.
TEST_F(FloodOrder, SparkAndPipeSignalFloods)
{
	for (int y = 60; y < 200; y++)
		for (int x = 60; x < 300; x++)
			if (x % 11 == 0 || y % 13 == 0 || Post(x, y))
				sim->PartCreate(SLOT_NORMAL, x, y, PT_INST);
	for (int y = 220; y < 300; y++)
		for (int x = 60; x < 300; x++)
			if (!Post(x, y) && (x + y) % 17)
				sim->PartCreate(SLOT_NORMAL, x, y, PT_PPIP);
	EXPECT_EQ(sim->FloodSparkRegion(66, 65, PT_SPRK, PT_INST), 1);
	Element_PPIP::SignalConnected(sim.get(), 100, 250, PT_PSCN);
	EXPECT_EQ(WorldHash(*sim), 0x1a0acb7909e2225full) << std::hex << WorldHash(*sim);
}

// Equalisation moves a particle to the first free pixel its walk finds.
TEST_F(FloodOrder, WaterEqualisationScene)
{
	sim->waterEqualisation = 1;
	for (int y = 100; y < 330; y++)
		for (int x = 50; x < 560; x++)
		{
			const bool wall = (x < 54 || x > 555 || y > 325) || (x > 200 && x < 206 && y < 300) ||
				(x > 380 && x < 384 && y > 140);
			if (wall)
				sim->PartCreate(SLOT_NORMAL, x, y, PT_GLAS);
			else if (x < 200 && y > 130 && !Post(x, y))
				sim->PartCreate(SLOT_NORMAL, x, y, (x + y) % 7 ? PT_WATR : PT_OIL);
		}
	for (int f = 0; f < 150; f++)
		sim->Update();
	EXPECT_EQ(WorldHash(*sim), 0xf9357109edd12638ull) << std::hex << WorldHash(*sim);
}

TEST_F(FloodOrder, PropertyFlood)
{
	Posts(20, 20, 400, 300, PT_METL);
	for (int y = 100; y < 200; y++)
		for (int x = 100; x < 250; x++)
			if (!Post(x, y))
				sim->PartCreate(SLOT_NORMAL, x, y, PT_METL);
	const float hot = 900.0f;
	EXPECT_EQ(sim->FloodProperty(150, 150, (int)offsetof(Particle, temp), &hot, StructProperty_Float), 0);
	EXPECT_EQ(WorldHash(*sim), 0xa19dc6588f2b97adull) << std::hex << WorldHash(*sim);
}
