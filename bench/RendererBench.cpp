// The renderer over a full field, timed per frame: the default modes, the fire preset and the
// heat display. The field is the simulation benchmark's fixed mix, stepped once.
#include <benchmark/benchmark.h>
#include <memory>
#include "graphics/Graphics.h"
#include "renderer/Renderer.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "BenchScenes.h"

namespace
{
	using bench_scenes::FillMixed;
	using bench_scenes::FillSandWater;

	struct Scene
	{
		std::unique_ptr<Simulation> sim;
		std::unique_ptr<Graphics> g;
		std::unique_ptr<Renderer> ren;

		// preset < 0 keeps the renderer's own start-up modes.
		explicit Scene(int preset)
		{
			SeedRand(42);
			sim.reset(new Simulation());
			FillMixed(*sim);
			sim->Update();
			g.reset(new Graphics());
			ren.reset(new Renderer(g.get(), sim.get()));
			if (preset >= 0)
			{
				const RenderPreset& p = ren->renderModePresets[preset];
				ren->SetRenderModes(p.RenderModes);
				ren->SetDisplayModes(p.DisplayModes);
				ren->SetColourMode(p.ColourMode);
			}
		}
	};

	void RenderFrames(benchmark::State& state, int preset)
	{
		Scene scene(preset);
		for (auto _ : state)
		{
			scene.g->Clear();
			scene.ren->RenderBegin();
			scene.ren->RenderEnd();
			benchmark::DoNotOptimize(scene.g->pixels[200 * WINDOWW + 300]);
		}
		state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
		state.counters["particles"] = scene.sim->NUM_PARTS;
	}
}

static void BM_RenderMixedDefault(benchmark::State& state)
{
	RenderFrames(state, -1);
}
BENCHMARK(BM_RenderMixedDefault)->Unit(benchmark::kMillisecond);

static void BM_RenderMixedFirePreset(benchmark::State& state)
{
	RenderFrames(state, 4); // "Fire Display"
}
BENCHMARK(BM_RenderMixedFirePreset)->Unit(benchmark::kMillisecond);

static void BM_RenderMixedHeatDisplay(benchmark::State& state)
{
	RenderFrames(state, 6); // "Heat Display"
}
BENCHMARK(BM_RenderMixedHeatDisplay)->Unit(benchmark::kMillisecond);
