// Fatal signals under SDL's dummy driver, each in a child process: the crash screen stays up
// until a quit request, then the process ends with status -1 (255).
#include <gtest/gtest.h>
#include <SDL.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include "app/FrameLoop.h"
#include "app/Signals.h"
#include "app/Video.h"
#include "graphics/Graphics.h"
#include "ui/WindowManager.h"
#include "ui/Window.h"

namespace
{
	Uint32 CloseTheWindow(Uint32, void*)
	{
		SDL_Event quit = {};
		quit.type = SDL_QUIT;
		SDL_PushEvent(&quit);
		return 100; // again, should the first one reach the frame loop
	}

	// A video system, a raster and a first window, then the handlers. With closeLater a timer
	// closes the window after a moment, which only the crash screen answers by ending the
	// process; without it an alarm ends a process that hangs.
	void StartWithCrashHandlers(Graphics& raster, ui::Window& first, bool closeLater = true)
	{
		alarm(10);
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		if (StartVideo() != 0 || SDL_InitSubSystem(SDL_INIT_TIMER) != 0)
			std::_Exit(3);
		SetVideoMode(1, false);
		ui::WindowManager& manager = ui::WindowManager::Ref();
		manager.SetGraphics(&raster);
		manager.SetFastQuit(false); // a quit request reaching the frame loop would pop, not end
		manager.Start(WINDOWW, WINDOWH);
		manager.PushWindow(&first);
		InstallSignalHandlers();
		if (closeLater)
			SDL_AddTimer(300, CloseTheWindow, nullptr);
	}
}

TEST(SignalsDeathTest, AFaultOnTheMainThreadShowsTheCrashScreenUntilClosed)
{
	EXPECT_EXIT({
		Graphics raster;
		ui::Window first(ui::Point(0, 0), ui::Point(WINDOWW, WINDOWH));
		StartWithCrashHandlers(raster, first);
		raise(SIGABRT);
		std::_Exit(4); // the crash screen never returns
	}, ::testing::ExitedWithCode(255), "");
}

TEST(SignalsDeathTest, AFaultOnAnotherThreadIsShownByTheMainThread)
{
	EXPECT_EXIT({
		Graphics raster;
		ui::Window first(ui::Point(0, 0), ui::Point(WINDOWW, WINDOWH));
		StartWithCrashHandlers(raster, first);
		std::thread worker([] { raise(SIGSEGV); });
		worker.detach();
		RunFrameLoop(); // shows the crash screen on the pass after the fault
		std::_Exit(5);
	}, ::testing::ExitedWithCode(255), "");
}

// Sent by another process, a fault signal does not interrupt the main thread wherever it is
// (inside SDL it could hang there): the frame loop shows the screen on its next pass.
TEST(SignalsDeathTest, AFaultSignalFromAnotherProcessWaitsForTheFrameLoop)
{
	EXPECT_EXIT({
		Graphics raster;
		ui::Window first(ui::Point(0, 0), ui::Point(WINDOWW, WINDOWH));
		StartWithCrashHandlers(raster, first);
		pid_t sender = fork();
		if (sender == 0)
		{
			kill(getppid(), SIGSEGV);
			_exit(0);
		}
		waitpid(sender, nullptr, 0);
		for (int i = 0; i < 500 && !FaultOnAnotherThread(); i++)
			usleep(10000);
		if (!FaultOnAnotherThread())
			std::_Exit(7);
		std::fprintf(stderr, "pending\n");
		RunFrameLoop(); // shows the crash screen on its first pass
		std::_Exit(5);
	}, ::testing::ExitedWithCode(255), "pending");
}

TEST(SignalsDeathTest, AStopRequestEndsTheFrameLoop)
{
	EXPECT_EXIT({
		Graphics raster;
		ui::Window first(ui::Point(0, 0), ui::Point(WINDOWW, WINDOWH));
		StartWithCrashHandlers(raster, first, false);
		raise(SIGTERM);
		std::_Exit(RunFrameLoop() == FrameLoopEnd::Stopped ? 0 : 6);
	}, ::testing::ExitedWithCode(0), "");
}
