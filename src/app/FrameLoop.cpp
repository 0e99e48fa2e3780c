#include "app/FrameLoop.h"
#include <SDL.h>
#include <algorithm>
#include <vector>
#include "app/DesktopClipboard.h"
#include "app/FramePacer.h"
#include "app/Signals.h"
#include "app/Video.h"
#include "client/Client.h"
#include "graphics/Graphics.h"
#include "base/Clock.h"
#include "ui/Input.h"
#include "ui/WindowManager.h"

namespace
{
	// One running call of RunFrameLoop; the calls form a stack, innermost last.
	struct LoopLevel
	{
		ui::Window* own;   // the top window when the call started
		bool ownClosed;    // a quit request took it off the stack
	};
	std::vector<LoopLevel*> levels;

	uint64_t lastClientTick = 0; // shared by every level, so nesting never doubles the ticks

	class LevelScope
	{
	public:
		explicit LevelScope(LoopLevel& level) { levels.push_back(&level); }
		~LevelScope() { levels.pop_back(); }
	};

	int RasterCoordinate(int windowCoordinate)
	{
		return (int)(windowCoordinate * Video().pointerFactor);
	}

	// A quit request: with fast quit everything ends; otherwise only the top window closes, and
	// the program ends when it was the last. The window is not deleted: its owner may keep it
	// (a component owns its context menu), and a blocking form learns through its loop's end.
	void QuitRequest(ui::WindowManager& manager)
	{
		if (manager.GetFastQuit())
		{
			manager.Quit();
			return;
		}
		ui::Window* top = manager.GetWindow();
		if (manager.PopWindow())
		{
			manager.Quit();
			return;
		}
		for (LoopLevel* level : levels)
			if (level->own == top)
				level->ownClosed = true;
	}

	void Dispatch(const SDL_Event& event, ui::WindowManager& manager)
	{
		switch (event.type)
		{
		case SDL_KEYDOWN:
			manager.KeyPressed(event.key.keysym.sym, event.key.keysym.unicode, event.key.keysym.mod);
			break;
		case SDL_KEYUP:
			manager.KeyReleased(event.key.keysym.sym, event.key.keysym.unicode, event.key.keysym.mod);
			break;
		case SDL_MOUSEMOTION:
			manager.MouseMoved(RasterCoordinate(event.motion.x), RasterCoordinate(event.motion.y));
			break;
		case SDL_MOUSEBUTTONDOWN:
		{
			int x = RasterCoordinate(event.button.x), y = RasterCoordinate(event.button.y);
			if (event.button.button == SDL_BUTTON_WHEELUP)
				manager.MouseWheel(x, y, 1);
			else if (event.button.button == SDL_BUTTON_WHEELDOWN)
				manager.MouseWheel(x, y, -1);
			else
				manager.MouseButtonDown(x, y, event.button.button);
			break;
		}
		case SDL_MOUSEBUTTONUP:
			if (event.button.button != SDL_BUTTON_WHEELUP && event.button.button != SDL_BUTTON_WHEELDOWN)
				manager.MouseButtonUp(RasterCoordinate(event.button.x), RasterCoordinate(event.button.y),
				                      event.button.button);
			break;
		case SDL_QUIT:
			QuitRequest(manager);
			break;
		case SDL_SYSWMEVENT:
			// Other programs asking for our clipboard text arrive as native events.
			HandleDesktopClipboardEvent(*event.syswm.msg);
			break;
		default:
			break; // every other event is dropped
		}
	}

	void FollowVideoMode(const ui::WindowManager& manager)
	{
		const VideoState& video = Video();
		if (manager.GetScale() != video.scale || manager.IsFullscreen() != video.fullscreen)
			SetVideoMode(manager.GetScale(), manager.IsFullscreen());
	}

	// One call of the loop; stop may be null.
	FrameLoopEnd RunPasses(const std::function<bool()>* stop)
	{
		ui::WindowManager& manager = ui::WindowManager::Ref();
		LoopLevel level = { manager.GetWindow(), false };
		LevelScope scope(level);
		FramePacer pacer;
		uint64_t frameStart = GetTicks();
		auto stopped = [stop] { return stop && (*stop)(); };
		// The caller's stop, or an answer to this level (which it takes).
		auto interrupted = [&] {
			if (stopped())
				return true;
			if (!manager.IsInterrupted())
				return false;
			manager.ClearInterrupt();
			return true;
		};

		while (manager.IsRunning())
		{
			if (interrupted())
				return FrameLoopEnd::Interrupted;

			// Input, and the signals that arrived since the last pass. Once this level is
			// answered (or its window closed) the rest of the events are left for the outer
			// levels: a second answer in the same batch would otherwise merge with the first
			// into one interrupt, and the outer level would wait for ever.
			SDL_Event event;
			while (!manager.IsInterrupted() && !level.ownClosed && !stopped() && SDL_PollEvent(&event))
				Dispatch(event, manager);
			if (const char* fault = FaultOnAnotherThread())
				ShowCrashScreen(fault);
			if (StopRequested())
				manager.Quit();
			if (level.ownClosed)
				return FrameLoopEnd::WindowClosed;
			if (interrupted())
				return FrameLoopEnd::Interrupted;

			// The top window ticks and draws into the raster; the window shows it.
			manager.Tick();
			manager.Draw();
			FollowVideoMode(manager);
			if (Graphics* raster = manager.GetGraphics())
				PresentRaster(raster->pixels);

			// Hold the rate to the cap and measure it.
			unsigned sleep = pacer.SleepFor((float)(GetTicks() - frameStart), manager.GetFrameRateCap());
			if (sleep)
				SDL_Delay(sleep);
			manager.SetFrameRate(pacer.Rate((float)(GetTicks() - frameStart)));
			frameStart = GetTicks();

			// Finished background work reaches its listeners here, on the main thread.
			if (frameStart - lastClientTick > 250)
			{
				lastClientTick = frameStart;
				Client::Ref().Tick();
			}
		}
		return FrameLoopEnd::Stopped;
	}
}

FrameLoopEnd RunFrameLoop()
{
	return RunPasses(nullptr);
}

void RunModalFrameLoop(const std::function<bool()>& stop)
{
	RunPasses(&stop);
}
