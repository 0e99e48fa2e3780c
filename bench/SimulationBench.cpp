// Fixed, seeded scenes for the hot paths of the simulation, timed per frame.
#include <benchmark/benchmark.h>
#include <memory>
#include "simulation/Air.h"
#include "simulation/Gravity.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	// Solid edges keep the scenes full: nothing falls out of the field while it is timed.
	std::unique_ptr<Simulation> NewSim()
	{
		SeedRand(42);
		std::unique_ptr<Simulation> sim(new Simulation());
		sim->SetEdgeMode(1);
		return sim;
	}

	// Every pixel of the live area, top half sand and bottom half water.
	void FillSandWater(Simulation& sim)
	{
		for (int y = CELL; y < YRES - CELL; y++)
			for (int x = CELL; x < XRES - CELL; x++)
				sim.PartCreate(-3, x, y, y < YRES / 2 ? PT_SAND : PT_WATR);
	}

	// A fixed mix of powders, liquids, gases, solids, hot and cold, filling the live area.
	void FillMixed(Simulation& sim)
	{
		const int mix[] = { PT_SAND, PT_WATR, PT_GAS, PT_DMND, PT_OIL, PT_STNE, PT_SALT, PT_ICEI, PT_LAVA,
			PT_DUST, PT_METL, PT_WTRV, PT_GLAS, PT_CNCT, PT_SLTW, PT_BRCK };
		for (int y = CELL; y < YRES - CELL; y++)
			for (int x = CELL; x < XRES - CELL; x++)
			{
				int i = sim.PartCreate(-3, x, y, mix[((x / 8) * 7 + (y / 8) * 13) % 16]);
				if (i >= 0 && (x / 32 + y / 32) % 5 == 0)
					sim.parts[i].temp += 400.0f;
			}
		sim.aheat_enable = 1;
	}

	void Report(benchmark::State& state, const Simulation& sim)
	{
		state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
		state.counters["particles"] = sim.NUM_PARTS;
		// Inverted rate of (frames x particles) / 1e9: nanoseconds per live particle per frame.
		if (sim.NUM_PARTS)
			state.counters["ns_per_particle"] = benchmark::Counter(
				(double)state.iterations() * sim.NUM_PARTS * 1e-9,
				benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
	}
}

static void BM_FillAndClear(benchmark::State& state)
{
	auto sim = NewSim();
	for (auto _ : state)
	{
		FillSandWater(*sim);
		sim->ClearSim();
	}
	state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillAndClear)->Unit(benchmark::kMillisecond);

static void BM_AirStep(benchmark::State& state)
{
	auto sim = NewSim();
	for (int cy = 10; cy < 80; cy += 7)
		for (int cx = 10; cx < 140; cx += 9)
			sim->pv[cy][cx] = 100.0f;
	for (auto _ : state)
		sim->air->Update();
}
BENCHMARK(BM_AirStep)->Unit(benchmark::kMicrosecond);

static void BM_GravityRoundTrip(benchmark::State& state)
{
	auto sim = NewSim();
	sim->grav->Start();
	for (auto _ : state)
	{
		sim->gravmap[50 * XCELLS + 50] = 1.0f + (float)(state.iterations() % 7);
		sim->grav->ExchangeResults();
		sim->grav->WaitForResult(1000);
		sim->grav->ExchangeResults();
		sim->RefreshGravityViews();
	}
	sim->grav->Stop();
}
BENCHMARK(BM_GravityRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_StepEmpty(benchmark::State& state)
{
	auto sim = NewSim();
	for (auto _ : state)
		sim->Update();
	Report(state, *sim);
}
BENCHMARK(BM_StepEmpty)->Unit(benchmark::kMillisecond);

static void BM_StepSandWater(benchmark::State& state)
{
	auto sim = NewSim();
	FillSandWater(*sim);
	sim->Update();
	for (auto _ : state)
		sim->Update();
	Report(state, *sim);
}
BENCHMARK(BM_StepSandWater)->Unit(benchmark::kMillisecond);

static void BM_StepMixed(benchmark::State& state)
{
	auto sim = NewSim();
	FillMixed(*sim);
	sim->Update();
	for (auto _ : state)
		sim->Update();
	Report(state, *sim);
}
BENCHMARK(BM_StepMixed)->Unit(benchmark::kMillisecond);

static void BM_StepMixedGravity(benchmark::State& state)
{
	auto sim = NewSim();
	FillMixed(*sim);
	sim->grav->Start();
	sim->Update();
	for (auto _ : state)
		sim->Update();
	Report(state, *sim);
	sim->grav->Stop();
}
BENCHMARK(BM_StepMixedGravity)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
