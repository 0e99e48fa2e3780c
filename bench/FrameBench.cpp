// Frames of the game screen as a player has them, over the fixed "mixed" full field: the
// whole frame (the window manager's tick and draw: painting, the world step, the render, the
// interface and HUD), and its parts on their own, so the frame's time can be split into the
// step, the render and the rest (the interface). Then the whole frame over the other full
// scenes, fresh and aged, and the memory the process holds with a full field and its undo
// snapshot.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include "client/Client.h"
#include "client/ClientConfig.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "graphics/Graphics.h"
#include "renderer/Renderer.h"
#include "game/CommandInterface.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/Snapshot.h"
#include "ui/Input.h"
#include "ui/WindowManager.h"
#include "BenchScenes.h"

namespace
{
	using FillFn = void (*)(Simulation&);

	// The game screen in a private working folder, its view the top window, the field full.
	// Solid edges keep it full while it is timed; Restore puts the field back as it was built.
	struct GameScreen
	{
		std::string folder;
		std::unique_ptr<Graphics> raster;
		std::unique_ptr<GameController> controller;
		std::unique_ptr<Snapshot> built; // the field after its first frame

		explicit GameScreen(FillFn fill = bench_scenes::FillMixed)
		{
			char pattern[] = "/tmp/vantorel-frame-XXXXXX";
			if (!mkdtemp(pattern))
				throw std::runtime_error("no scratch folder for the game screen");
			folder = pattern;
			ClientConfig config;
			config.workingFolder = folder;
			// As if installed: the first start's prompt would cover the screen being measured.
			Client::Reset(config).SetPrefBool("InstallCheck", true);
			SeedRand(42);
			raster.reset(new Graphics());
			ui::WindowManager& manager = ui::WindowManager::Ref();
			manager.SetGraphics(raster.get());
			manager.Start(GameView::Width, GameView::Height);
			controller.reset(new GameController(raster.get(), [](GameController* c, GameModel* m) {
				return new CommandInterface(c, m);
			}));
			manager.PushWindow(controller->GetView());
			manager.SetMousePosition(ui::Point(300, 200));
			manager.KeyPressed(ui::KeyF1, 0, false, false, false); // no intro: measure the screen
			controller->GetModel()->SetEdgeMode(1);
			fill(*controller->GetModel()->GetSimulation());
			Frame(); // the first frame builds the maps
			built.reset(World()->CreateSnapshot());
		}

		~GameScreen()
		{
			ui::WindowManager& manager = ui::WindowManager::Ref();
			manager.PopWindow();
			controller.reset();
			manager.SetGraphics(nullptr);
			std::error_code ignored;
			std::filesystem::remove_all(folder, ignored);
		}

		Simulation* World() const
		{
			return controller->GetModel()->GetSimulation();
		}

		// The field and the generator as built; returns the particle count.
		double Restore()
		{
			World()->RestoreSnapshot(*built);
			SeedRand(42);
			return World()->NUM_PARTS;
		}

		// Times the window of frames of body() from the field as built.
		template <typename Body>
		void TimeWindow(benchmark::State& state, Body body)
		{
			bench_scenes::TimeWindow(state, [this] { return Restore(); }, body);
		}

		static void Frame()
		{
			ui::WindowManager& manager = ui::WindowManager::Ref();
			manager.Tick();
			manager.Draw();
		}
	};
}

static void BM_GameFrame(benchmark::State& state)
{
	GameScreen screen;
	screen.TimeWindow(state, GameScreen::Frame);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);

// The world step alone, as the controller's update runs it.
static void BM_GameFrameStep(benchmark::State& state)
{
	GameScreen screen;
	Simulation* sim = screen.World();
	screen.TimeWindow(state, [sim] { sim->Update(); });
}
BENCHMARK(BM_GameFrameStep)->Unit(benchmark::kMillisecond);

// The render alone, with the game screen's renderer and modes.
static void BM_GameFrameRender(benchmark::State& state)
{
	GameScreen screen;
	Renderer* renderer = screen.controller->GetModel()->GetRenderer();
	screen.TimeWindow(state, [renderer] {
		renderer->RenderBegin();
		renderer->RenderEnd();
	});
}
BENCHMARK(BM_GameFrameRender)->Unit(benchmark::kMillisecond);

// The draw alone (the render, the interface and the HUD), the world standing still.
static void BM_GameFrameDraw(benchmark::State& state)
{
	GameScreen screen;
	screen.TimeWindow(state, [] { ui::WindowManager::Ref().Draw(); });
}
BENCHMARK(BM_GameFrameDraw)->Unit(benchmark::kMillisecond);

// The whole frame over each full scene; the mixed one is BM_GameFrame above.
static void BM_GameFrameScene(benchmark::State& state, FillFn fill)
{
	GameScreen screen(fill);
	screen.TimeWindow(state, GameScreen::Frame);
}
BENCHMARK_CAPTURE(BM_GameFrameScene, MixedAged, bench_scenes::Aged<bench_scenes::FillMixed>)
	->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameScene, SandWater, bench_scenes::FillSandWater)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameScene, SandWaterAged, bench_scenes::FillSandWaterAged)
	->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameScene, Matter, bench_scenes::FillMatter)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameScene, Circuits, bench_scenes::FillCircuits)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrameScene, Volatile, bench_scenes::FillVolatile)->Unit(benchmark::kMillisecond);

namespace
{
	// A figure in kB from /proc/self/status ("VmRSS", "VmHWM"), or -1 where there is none.
	double StatusKilobytes(const std::string& key)
	{
		std::ifstream status("/proc/self/status");
		std::string line;
		while (std::getline(status, line))
			if (line.compare(0, key.size() + 1, key + ":") == 0)
				return std::stod(line.substr(key.size() + 1));
		return -1;
	}
}

// What the process holds resident with the game screen, a full mixed field and its undo
// snapshot, after some frames: rss_mb now, peak_mb the most it ever held. Both cover the
// whole process, so they mean this alone only when the benchmark runs alone
// (--benchmark_filter=BM_GameFrameMemory).
static void BM_GameFrameMemory(benchmark::State& state)
{
	GameScreen screen;
	screen.controller->PushUndoState();
	screen.TimeWindow(state, GameScreen::Frame);
	state.counters["undo_snapshots"] = (double)screen.controller->GetModel()->GetUndoHistorySize();
	state.counters["rss_mb"] = StatusKilobytes("VmRSS") / 1024.0;
	state.counters["peak_mb"] = StatusKilobytes("VmHWM") / 1024.0;
}
BENCHMARK(BM_GameFrameMemory)->Unit(benchmark::kMillisecond);
