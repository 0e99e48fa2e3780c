// The renderer over a full field, timed per frame: the default modes, the fire preset and the
// heat display. The field is the simulation benchmark's fixed mix, stepped once.
#include <benchmark/benchmark.h>
#include <memory>
#include "graphics/Graphics.h"
#include "graphics/Renderer.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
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
