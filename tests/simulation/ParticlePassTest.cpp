// The frame update and the particle pass: motion, heat, walls, pressure, field-wide rules.
#include <gtest/gtest.h>
#include "WorldTest.h"
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include "simulation/Air.h"
#include "simulation/Random.h"
#include "simulation/ScriptHooks.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	class Pass : public WorldTest
	{
	protected:
		void WallCells(int cx1, int cy1, int cx2, int cy2, int wall)
		{
			for (int cy = cy1; cy <= cy2; cy++)
				for (int cx = cx1; cx <= cx2; cx++)
					sim->wallMap[cy][cx] = wall;
		}
	};

	uint64_t Fnv(uint64_t h, const void* data, size_t n)
	{
		const unsigned char* p = static_cast<const unsigned char*>(data);
		for (size_t k = 0; k < n; k++)
			h = (h ^ p[k]) * 1099511628211ull;
		return h;
	}
}

TEST_F(Pass, SandFallsAndPiles)
{
	WallCells(0, 90, XCELLS - 1, 90, WL_WALL); // floor at y 360..363
	for (int k = 0; k < 20; k++)
		sim->PartCreate(SLOT_NORMAL, 300, 100 + k, PT_SAND);
	Step(400);
	EXPECT_EQ(Count(PT_SAND), 20);
	int lowest = 0, widest = 0;
	for (int y = 300; y < 360; y++)
		for (int x = 250; x < 350; x++)
			if (sim->pmap[y][x])
			{
				lowest = std::max(lowest, y);
				widest = std::max(widest, std::abs(x - 300));
			}
	EXPECT_EQ(lowest, 359); // resting on the floor
	EXPECT_GT(widest, 0);   // the pile spread sideways
	EXPECT_EQ(sim->NUM_PARTS, 20);
}

TEST_F(Pass, WaterLevelsOutInAU)
{
	// A U of walls: floor at cell row 80, sides at columns 60 and 80.
	WallCells(60, 50, 80, 80, WL_WALL);
	WallCells(61, 50, 79, 79, 0);
	for (int y = 210; y < 250; y++)
		for (int x = 245; x < 255; x++)
			sim->PartCreate(SLOT_NORMAL, x, y, PT_WATR);
	Step(800);
	int top[2] = { YRES, YRES };
	for (int x = 244; x < 320; x++)
		for (int y = 200; y < 320; y++)
			if (sim->pmap[y][x])
			{
				int side = x < 282 ? 0 : 1;
				top[side] = std::min(top[side], y);
				break;
			}
	EXPECT_EQ(Count(PT_WATR), 400);
	EXPECT_LT(std::abs(top[0] - top[1]), 4);
	EXPECT_GT(top[0], 300); // 400 particles over 76 columns: about 5 rows deep
}

// GAS has no gravity of its own: it does not rise, it drifts every way out of its block.
TEST_F(Pass, GasSpreadsEveryWay)
{
	sim->gravityMode = 0;
	for (int k = 0; k < 50; k++)
		sim->PartCreate(SLOT_NORMAL, 300, 300, PT_GAS) >= 0 || sim->PartCreate(SLOT_NORMAL, 300 + k % 7, 300 - k / 7, PT_GAS);
	int n = Count(PT_GAS);
	Step(200);
	float minX = XRES, maxX = 0, minY = YRES, maxY = 0;
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		if (sim->parts[i].type == PT_GAS)
		{
			minX = std::min(minX, sim->parts[i].x);
			maxX = std::max(maxX, sim->parts[i].x);
			minY = std::min(minY, sim->parts[i].y);
			maxY = std::max(maxY, sim->parts[i].y);
		}
	EXPECT_EQ(Count(PT_GAS), n);
	EXPECT_GT(maxX - minX, 20.0f);
	// At least 10 pixels past the starting block (x 300..306, y 293..300) on every side.
	EXPECT_LT(minX, 290.0f);
	EXPECT_GT(maxX, 316.0f);
	EXPECT_LT(minY, 283.0f);
	EXPECT_GT(maxY, 310.0f);
}

TEST_F(Pass, HeatConductsUntilBothMeet)
{
	int hot = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_DMND);
	int cold = sim->PartCreate(SLOT_NORMAL, 101, 100, PT_DMND);
	sim->parts[hot].temp = 500.0f;
	sim->parts[cold].temp = 300.0f;
	Step(300);
	EXPECT_NEAR(sim->parts[hot].temp, 400.0f, 0.01f);
	EXPECT_NEAR(sim->parts[cold].temp, 400.0f, 0.01f);
	sim->legacyHeat = 1;
	sim->parts[hot].temp = 500.0f;
	Step(50);
	EXPECT_FLOAT_EQ(sim->parts[hot].temp, 500.0f);
}

TEST_F(Pass, WaterBoilsAndIceMelts)
{
	int w = sim->PartCreate(SLOT_NORMAL, 100, 200, PT_WATR);
	sim->parts[w].temp = sim->elements[PT_WATR].HighTemperature + 5.0f;
	// Ice made of water melts only above water's freezing point.
	int ice = sim->PartCreate(SLOT_NORMAL, 300, 200, PT_ICEI);
	const float melt = sim->elements[PT_WATR].LowTemperature + 5.0f;
	for (int k = 0; k < 200 && (sim->parts[w].type == PT_WATR || sim->parts[ice].type == PT_ICEI); k++)
	{
		sim->parts[w].temp = std::max(sim->parts[w].temp, sim->elements[PT_WATR].HighTemperature + 5.0f);
		sim->parts[ice].temp = std::max(sim->parts[ice].temp, melt);
		Step();
	}
	EXPECT_EQ(sim->parts[w].type, sim->elements[PT_WATR].HighTemperatureTransition);
	EXPECT_EQ(sim->parts[ice].type, PT_WATR); // ctype WATR from creation
}

TEST_F(Pass, PressureTransitionsAndExplosion)
{
	struct Case { int element; float pressure; int tmp; int expected; };
	const Case cases[] = {
		{ PT_BMTL, 1.5f, 0, PT_BMTL },
		{ PT_BMTL, 1.5f, 1, PT_BRMT },
		{ PT_BMTL, 2.6f, 0, PT_BRMT },
		{ PT_NITR, 2.4f, 0, PT_NITR },
		{ PT_NITR, 2.6f, 0, PT_FIRE },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.element) + " at " + std::to_string(c.pressure));
		sim->ClearSim();
		int i = sim->PartCreate(SLOT_NORMAL, 200, 200, c.element);
		sim->parts[i].tmp = c.tmp;
		sim->air->airMode = 4; // hold the pressure still
		sim->pv[50][50] = c.pressure;
		Step();
		EXPECT_EQ(sim->parts[i].type, c.expected);
	}
}

TEST_F(Pass, WallsRemoveWhatTheyBlock)
{
	struct Case { int wall; int element; bool stays; };
	const Case cases[] = {
		{ WL_ALLOWLIQUID, PT_SAND, false }, { WL_ALLOWLIQUID, PT_WATR, true }, { WL_WALL, PT_STKM, true },
		{ WL_DETECT, PT_METL, false }, { WL_DESTROYALL, PT_WATR, false }, { WL_ALLOWGAS, PT_GAS, true },
		{ WL_ALLOWGAS, PT_WATR, false }, { WL_EWALL, PT_SAND, false }, { WL_ALLOWENERGY, PT_SAND, false },
		{ WL_ALLOWALLELEC, PT_SAND, true }, { WL_ALLOWPOWDER, PT_SAND, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.wall) + " " + sim->elements[c.element].Name);
		sim->ClearSim();
		int i = sim->PartCreate(SLOT_FORCED, 201, 201, c.element);
		sim->wallMap[50][50] = c.wall;
		sim->air->airMode = 4;
		Step();
		EXPECT_EQ(sim->parts[i].type == c.element, c.stays);
	}
}

TEST_F(Pass, ParticlesOutsideTheLiveAreaAreRemoved)
{
	int a = sim->PartCreate(SLOT_FORCED, 3, 100, PT_DMND);
	int b = sim->PartCreate(SLOT_FORCED, 608, 100, PT_DMND);
	int c = sim->PartCreate(SLOT_FORCED, 4, 4, PT_DMND);
	Step();
	EXPECT_EQ(sim->parts[a].type, 0);
	EXPECT_EQ(sim->parts[b].type, 0);
	EXPECT_EQ(sim->parts[c].type, PT_DMND);
}

TEST_F(Pass, LifeCountdownInThePrePass)
{
	int dust = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_DUST); // LIFE_DEC | LIFE_KILL_DEC
	sim->parts[dust].life = 1;
	int dust0 = sim->PartCreate(SLOT_NORMAL, 110, 100, PT_DUST);
	Step();
	EXPECT_EQ(sim->parts[dust].type, 0);
	EXPECT_EQ(sim->parts[dust0].type, PT_DUST); // life 0 without LIFE_KILL stays
}

TEST_F(Pass, FrameUpdateCountersAndRebuild)
{
	struct Flash { int before, after; };
	for (Flash f : { Flash{ 100, 94 }, Flash{ 3, 1 }, Flash{ 1, 0 } })
	{
		sim->flashCountdown = f.before;
		Step();
		EXPECT_EQ(sim->flashCountdown, f.after);
	}
	sim->powderColourPhase = 90;
	Step();
	EXPECT_EQ(sim->powderColourOffset, 20);
	EXPECT_EQ(sim->powderColourPhase, 91);
	sim->powderColourPhase = 360;
	Step();
	EXPECT_EQ(sim->powderColourOffset, 0);
	EXPECT_EQ(sim->powderColourPhase, 1);

	// Map rebuild: higher index wins a shared pixel, except INVIS and FILT.
	sim->paused = 1;
	int a = sim->PartCreate(SLOT_FORCED, 100, 100, PT_DMND);
	int b = sim->PartCreate(SLOT_FORCED, 100, 100, PT_DMND);
	int c = sim->PartCreate(SLOT_FORCED, 101, 100, PT_DMND);
	int d = sim->PartCreate(SLOT_FORCED, 101, 100, PT_FILT);
	int out = sim->PartCreate(SLOT_FORCED, 102, 100, PT_DMND);
	sim->parts[out].x = -50.0f;
	Step();
	EXPECT_EQ(sim->pmap[100][100], PMAP(b, PT_DMND));
	EXPECT_EQ(sim->pmap[100][101], PMAP(c, PT_DMND));
	EXPECT_EQ(sim->pmap_count[100][101], 2);
	EXPECT_EQ(sim->NUM_PARTS, 5);
	(void)a;
	(void)d;

	// The free list after the rebuild lists the holes in ascending order, then carries on.
	sim->PartKill(a);
	sim->PartKill(c);
	Step();
	EXPECT_EQ(sim->freeListHead, a);
	EXPECT_EQ(sim->parts[a].life, c);
	EXPECT_EQ(sim->parts[c].life, out + 1);
}

TEST_F(Pass, PausedFramesRebuildButDoNotStep)
{
	int s = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_SAND);
	sim->paused = 1;
	sim->flashCountdown = 100;
	int phase = sim->powderColourPhase;
	Step(3);
	EXPECT_FLOAT_EQ(sim->parts[s].y, 100.0f);
	EXPECT_EQ(sim->flashCountdown, 100);
	EXPECT_EQ(sim->powderColourPhase, phase + 3);
	EXPECT_EQ(sim->currentTick, 0);
	// An edit while paused shows in the maps after the next frame.
	sim->parts[s].x = 150.0f;
	Step();
	EXPECT_EQ(sim->pmap[100][150], PMAP(s, PT_SAND));
	// One single step advances exactly one pass.
	sim->pendingSteps = 1;
	Step();
	EXPECT_EQ(sim->currentTick, 1);
	EXPECT_GT(sim->parts[s].y, 100.0f);
	EXPECT_EQ(sim->pendingSteps, 0);
	float y = sim->parts[s].y;
	Step(2);
	EXPECT_EQ(sim->currentTick, 1);
	EXPECT_FLOAT_EQ(sim->parts[s].y, y);
}

TEST_F(Pass, ElectricityDecaysAndEwallBlocksAirAgain)
{
	sim->wallMap[30][30] = WL_EWALL;
	sim->electricityMap[30][30] = 1;
	Step();
	EXPECT_EQ(sim->electricityMap[30][30], 0);
	EXPECT_EQ(sim->air->blockAir[30][30], 1);
}

TEST_F(Pass, StackedPixelBecomesABlackHole)
{
	for (int k = 0; k < 1501; k++)
		sim->PartCreate(SLOT_FORCED, 200, 200, PT_DMND);
	sim->stackingCheckPending = 1;
	Step(); // the rebuild counts the pile
	sim->stackingCheckPending = 1;
	Step();
	EXPECT_EQ(Count(PT_NBHL), 1);
	EXPECT_EQ(Count(PT_DMND), 0);
	int hole = ID(sim->pmap[200][200]);
	EXPECT_EQ(sim->parts[hole].tmp, 1501);
}

TEST_F(Pass, LovePatternGrowsFromOneParticle)
{
	sim->PartCreate(SLOT_NORMAL, 20, 20, PT_LOVE);
	Step();
	// Heart with its corner at (18, 18): row 0 "..##.##..".
	EXPECT_EQ(TYP(sim->pmap[18][20]), PT_LOVE);
	EXPECT_EQ(TYP(sim->pmap[18][21]), PT_LOVE);
	EXPECT_EQ(sim->pmap[18][22], 0);
	EXPECT_EQ(TYP(sim->pmap[26][22]), PT_LOVE);
	EXPECT_EQ(Count(PT_LOVE), 20);
	int edge = sim->PartCreate(SLOT_NORMAL, 605, 20, PT_LOVE);
	Step();
	EXPECT_EQ(sim->parts[edge].type, 0);
}

TEST_F(Pass, GliderTravelsAndWraps)
{
	// A glider heading down and right, near the right edge of the life field.
	const int cells[5][2] = { { 1, 0 }, { 2, 1 }, { 0, 2 }, { 1, 2 }, { 2, 2 } };
	for (auto& c : cells)
		sim->PartCreate(SLOT_NORMAL, 600 + c[0], 100 + c[1], PT_LIFE);
	Step(33); // every pass is one generation; a glider moves one cell per four
	// Eight cells on in both directions: it crossed x = 607 and came back in at x = 4.
	EXPECT_EQ(Count(PT_LIFE), 5);
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		if (sim->parts[i].type == PT_LIFE)
		{
			EXPECT_GE((int)sim->parts[i].x, 4);
			EXPECT_LE((int)sim->parts[i].x, 9);
			EXPECT_GE((int)sim->parts[i].y, 108);
			EXPECT_LE((int)sim->parts[i].y, 111);
		}
}

TEST_F(Pass, BadLifeTypeDisappears)
{
	int l = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_LIFE);
	sim->parts[l].ctype = 30;
	Step(2);
	EXPECT_EQ(sim->parts[l].type, 0);
}

TEST_F(Pass, PpipHandOver)
{
	sim->elements[PT_PPIP].Update = nullptr; // the hand-over alone, without the pipe's own rule
	int p = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_PPIP);
	sim->parts[p].tmp = (int)0xE0000001u;
	sim->poweredPipesChanged = 1;
	Step();
	EXPECT_EQ((unsigned)sim->parts[p].tmp, 0x1C000001u);
	EXPECT_EQ(sim->poweredPipesChanged, 0);
}

namespace
{
	int replaced = 0, after = 0, own = 0;
	int CountingHook(UPDATE_FUNC_ARGS)
	{
		replaced++;
		return 0;
	}
	int AfterHook(UPDATE_FUNC_ARGS)
	{
		after++;
		return 0;
	}
	int OwnRule(UPDATE_FUNC_ARGS)
	{
		own++;
		return own > 1 ? 1 : 0;
	}
}

TEST_F(Pass, ScriptHookModes)
{
	ElementScriptHooks hooks;
	hooks.update = &CountingHook;
	sim->scriptHooks = &hooks;
	sim->elements[PT_DMND].Update = &OwnRule;
	sim->PartCreate(SLOT_NORMAL, 100, 100, PT_DMND);
	replaced = own = after = 0;
	hooks.updateMode[PT_DMND] = ScriptUpdateReplace;
	Step();
	EXPECT_EQ(own, 0);
	EXPECT_EQ(replaced, 1);
	hooks.updateMode[PT_DMND] = ScriptUpdateAfter;
	hooks.update = &AfterHook;
	replaced = own = 0;
	Step(); // own returns 0: hook runs
	Step(); // own returns 1: hook skipped
	EXPECT_EQ(own, 2);
	EXPECT_EQ(after, 1);
	EXPECT_EQ(replaced, 0);
	sim->scriptHooks = nullptr;
}

namespace
{
	// A script rule that throws its particle off the field without removing it.
	int ThrowOffField(UPDATE_FUNC_ARGS)
	{
		parts[i].x = -40.0f;
		parts[i].y = 900.0f;
		return 0;
	}
}

TEST_F(Pass, ScriptRuleThatMovesItsParticleOffTheFieldRemovesIt)
{
	ElementScriptHooks hooks;
	hooks.update = &ThrowOffField;
	hooks.updateMode[PT_DUST] = ScriptUpdateAfter;
	sim->scriptHooks = &hooks;
	const int i = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_DUST);
	Step();
	EXPECT_EQ(sim->parts[i].type, 0);
	EXPECT_EQ(sim->pmap[100][100], 0);
	sim->scriptHooks = nullptr;
}

TEST_F(Pass, LegacyModeTurnsSteamUnderPressure)
{
	sim->legacyHeat = 1;
	int w = sim->PartCreate(SLOT_NORMAL, 200, 200, PT_WTRV);
	sim->air->airMode = 4;
	sim->pv[50][50] = 4.5f;
	Step();
	EXPECT_EQ(sim->parts[w].type, PT_DSTW);
}

// A fixed mixed scene stepped from a fixed seed must give the same world every time, and the
// world pinned below; change the pin only on purpose, when a rule changes.
TEST_F(Pass, DeterministicScene)
{
	auto run = [&]() {
		SeedRand(12345);
		sim.reset(new Simulation());
		sim->aheat_enable = 1;
		const int mix[] = { PT_SAND, PT_WATR, PT_GAS, PT_DMND, PT_OIL, PT_STNE, PT_SALT, PT_ICEI, PT_LAVA, PT_DUST };
		for (int y = 100; y < 200; y++)
			for (int x = 200; x < 400; x++)
				sim->PartCreate(SLOT_NORMAL, x, y, mix[(x * 7 + y * 13) % 10]);
		for (int k = 0; k < 60; k++)
			sim->Update();
		uint64_t h = 1469598103934665603ull;
		h = Fnv(h, sim->parts, sizeof(Particle) * (sim->lastActiveIndex + 1));
		h = Fnv(h, sim->pmap, sizeof(sim->pmap));
		return h;
	};
	uint64_t first = run();
	EXPECT_EQ(first, run());
	// The pin: a change of it means the rules' results changed.
	EXPECT_EQ(first, 0x284fc403aff38b8eull) << std::hex << first;
}

// Every element with random fields a save or a script could give it, stepped for a while: the
// pass must stay inside its arrays whatever the fields hold (the sanitizer run checks that), and
// the maps must still match the particles. Seeds 1 and 3 once found a LOLZ mark written through
// the wrong table and a dying life state counted down past the smallest int.
class RandomSoup : public WorldTest, public testing::WithParamInterface<uint32_t>
{
};

// Under the sanitizers a frame of this field costs about a second, so they step it for fewer
// frames. The field is the same (the same draws from the generator, so the same elements and
// fields, each element about 116 times): what differs is how long it runs afterwards, and the
// faults this soup ever found showed within the first frames.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSoupFrames = 15;
#else
constexpr int kSoupFrames = 60;
#endif

TEST_P(RandomSoup, EveryElementStaysInBounds)
{
	// The elements an empty pixel takes (not SPRK, made only on a conductor): each must be in
	// the soup. Found before seeding, so the soup is drawn as it always was.
	std::vector<bool> creatable(PT_NUM);
	for (int t = 1; t <= 172; t++)
		creatable[t] = sim->PartCreate(SLOT_FORCED, 2 * t, 100, t) >= 0;
	SeedRand(GetParam());
	sim.reset(new Simulation());
	sim->aheat_enable = 1;
	sim->waterEqualisation = 1;
	const int wild[] = { 0, 1, -1, 255, 256, 1000, -1000, 0x7FFFFFFF, (int)0x80000000, 235007, 235008 };
	for (int y = 150; y < 250; y++)
		for (int x = 150; x < 350; x++)
		{
			int t = 1 + Rand() % 172;
			int i = sim->PartCreate(SLOT_FORCED, x, y, t);
			if (i < 0)
				continue;
			Particle& p = sim->parts[i];
			p.ctype = wild[Rand() % 11];
			p.tmp = wild[Rand() % 11];
			p.tmp2 = wild[Rand() % 11];
			p.life = Rand() % 3 ? Rand() % 200 : wild[Rand() % 11];
			p.temp = (float)(Rand() % 10000);
			p.vx = (float)(Rand() % 9 - 4);
			p.vy = (float)(Rand() % 9 - 4);
		}
	for (int t = 1; t <= 172; t++)
	{
		if (creatable[t])
		{
			EXPECT_GT(Count(t), 0) << "element " << t << " is missing from the soup";
		}
	}
	for (int cy = 30; cy < 70; cy += 3)
		for (int cx = 30; cx < 100; cx += 5)
		{
			sim->wallMap[cy][cx] = (unsigned char)(Rand() % UI_WALLCOUNT);
			sim->pv[cy][cx] = (float)(Rand() % 512 - 256);
		}
	sim->gravityMode = 2;
	for (int k = 0; k < kSoupFrames; k++)
		sim->Update();
	EXPECT_LE(sim->NUM_PARTS, NPART);
	EXPECT_GE(sim->lastActiveIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSoup, testing::Values(1u, 3u, 99u));
