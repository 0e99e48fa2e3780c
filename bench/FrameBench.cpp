// One frame of the game screen as a player has it, over the fixed "mixed" full field: the
// whole frame (the window manager's tick and draw: painting, the world step, the render, the
// interface and HUD), and its parts on their own, so the frame's time can be split into the
// step, the render and the rest (the interface).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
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
#include "graphics/renderer/Renderer.h"
#include "scripting/CommandInterface.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "ui/Input.h"
#include "ui/WindowManager.h"
#include "BenchScenes.h"

namespace
{
	// The game screen in a private working folder, its view the top window, the field full.
	// Solid edges keep it full while it is timed.
	struct GameScreen
	{
		std::string folder;
		std::unique_ptr<Graphics> raster;
		std::unique_ptr<GameController> controller;

		GameScreen()
		{
			char pattern[] = "/tmp/vantorel-frame-XXXXXX";
			if (!mkdtemp(pattern))
				throw std::runtime_error("no scratch folder for the game screen");
			folder = pattern;
			ClientConfig config;
			config.workingFolder = folder;
			Client::Reset(config);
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
			bench_scenes::FillMixed(*controller->GetModel()->GetSimulation());
			Frame(); // the first frame builds the maps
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
	for (auto _ : state)
		GameScreen::Frame();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond);

// The world step alone, as the controller's update runs it.
static void BM_GameFrameStep(benchmark::State& state)
{
	GameScreen screen;
	Simulation* sim = screen.controller->GetModel()->GetSimulation();
	for (auto _ : state)
		sim->Update();
}
BENCHMARK(BM_GameFrameStep)->Unit(benchmark::kMillisecond);

// The render alone, with the game screen's renderer and modes.
static void BM_GameFrameRender(benchmark::State& state)
{
	GameScreen screen;
	Renderer* renderer = screen.controller->GetModel()->GetRenderer();
	for (auto _ : state)
	{
		renderer->RenderBegin();
		renderer->RenderEnd();
	}
}
BENCHMARK(BM_GameFrameRender)->Unit(benchmark::kMillisecond);

// The draw alone (the render, the interface and the HUD), the world standing still.
static void BM_GameFrameDraw(benchmark::State& state)
{
	GameScreen screen;
	for (auto _ : state)
		ui::WindowManager::Ref().Draw();
}
BENCHMARK(BM_GameFrameDraw)->Unit(benchmark::kMillisecond);
