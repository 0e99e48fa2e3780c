// Fixed, seeded scenes for the hot paths of the simulation, timed per frame.
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include "simulation/Air.h"
#include "simulation/Gravity.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "BenchScenes.h"

namespace
{
	using bench_scenes::AgeSlots;
	using bench_scenes::FillCircuits;
	using bench_scenes::FillMatter;
	using bench_scenes::FillMixed;
	using bench_scenes::FillSandWater;
	using bench_scenes::FillVolatile;
	using bench_scenes::FillSandWaterAged;
	using bench_scenes::FillSandWaterShare;

	// Solid edges keep the scenes full: nothing falls out of the field while it is timed.
	std::unique_ptr<Simulation> NewSim()
	{
		SeedRand(42);
		std::unique_ptr<Simulation> sim(new Simulation());
		sim->SetEdgeMode(1);
		return sim;
	}

	// A scene made by fill (gravity running when asked) with its maps built by its first frame.
	template <typename FillFn>
	std::unique_ptr<Simulation> Built(FillFn fill, bool gravity)
	{
		auto sim = NewSim();
		fill(*sim);
		if (gravity)
			sim->grav->Start();
		sim->Update();
		return sim;
	}

	// Times the window of frames of a field made by fill, built afresh for every iteration. A
	// field whose maps do not hold is an error, not a figure.
	template <typename FillFn>
	void StepFilled(benchmark::State& state, FillFn fill, bool gravity = false)
	{
		std::unique_ptr<Simulation> sim = NewSim();
		fill(*sim);
		const std::string fault = sim->CheckMaps();
		if (!fault.empty())
		{
			state.SkipWithError(("scene out of step with its maps: " + fault).c_str());
			return;
		}
		auto finish = [&] {
			if (gravity)
				sim->grav->Stop();
			sim.reset();
		};
		bench_scenes::TimeWindow(
			state,
			[&] {
				finish(); // the last window's world goes outside the timed part too
				sim = Built(fill, gravity);
				return (double)sim->NUM_PARTS;
			},
			[&] { sim->Update(); });
		finish();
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
	StepFilled(state, [](Simulation&) {});
}
BENCHMARK(BM_StepEmpty)->Unit(benchmark::kMillisecond);

static void BM_StepSandWater(benchmark::State& state)
{
	StepFilled(state, FillSandWater);
}
BENCHMARK(BM_StepSandWater)->Unit(benchmark::kMillisecond);

// The same field with its slots shuffled, as after long play: the pass's reads of neighbours
// land far apart in the particle array.
static void BM_StepSandWaterAged(benchmark::State& state)
{
	StepFilled(state, FillSandWaterAged);
}
BENCHMARK(BM_StepSandWaterAged)->Unit(benchmark::kMillisecond);

// Sand-water over the bottom 25 % and 50 % of the field, fresh and aged, beside the full field
// above: how the cost grows with the particle count, and how much faster once disordered.
static void BM_StepSandWaterFill(benchmark::State& state)
{
	StepFilled(state, [&state](Simulation& sim) { FillSandWaterShare(sim, (int)state.range(0)); });
}
BENCHMARK(BM_StepSandWaterFill)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

static void BM_StepSandWaterAgedFill(benchmark::State& state)
{
	StepFilled(state, [&state](Simulation& sim) {
		FillSandWaterShare(sim, (int)state.range(0));
		AgeSlots(sim);
	});
}
BENCHMARK(BM_StepSandWaterAgedFill)->Arg(25)->Arg(50)->Unit(benchmark::kMillisecond);

static void BM_StepMixed(benchmark::State& state)
{
	StepFilled(state, FillMixed);
}
BENCHMARK(BM_StepMixed)->Unit(benchmark::kMillisecond);

static void BM_StepMatter(benchmark::State& state)
{
	StepFilled(state, FillMatter);
}
BENCHMARK(BM_StepMatter)->Unit(benchmark::kMillisecond);

static void BM_StepCircuits(benchmark::State& state)
{
	StepFilled(state, FillCircuits);
}
BENCHMARK(BM_StepCircuits)->Unit(benchmark::kMillisecond);

static void BM_StepVolatile(benchmark::State& state)
{
	StepFilled(state, FillVolatile);
}
BENCHMARK(BM_StepVolatile)->Unit(benchmark::kMillisecond);

static void BM_StepMixedGravity(benchmark::State& state)
{
	StepFilled(state, FillMixed, true);
}
BENCHMARK(BM_StepMixedGravity)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
