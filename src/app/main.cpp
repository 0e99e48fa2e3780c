// Program entry: start-up, the frame loop, shutdown.
#include <memory>
#include "app/CommandLine.h"
#include "app/DesktopClipboard.h"
#include "app/FrameLoop.h"
#include "app/Signals.h"
#include "app/StandInWindow.h"
#include "app/Startup.h"
#include "app/Video.h"
#include "app/WindowPlacement.h"
#include "client/Client.h"
#include "graphics/Graphics.h"
#include "ui/ModalLoop.h"
#include "ui/WindowManager.h"

int main(int argc, char** argv)
{
	// Command line, data folder, preferences, the client.
	CommandLineOptions options = ParseCommandLine(argc, argv);
	if (!EnterDataDirectory(options["ddir"]))
		return 1;
	StartupSettings settings = ReadStartupSettings(options);
	Client::Ref().Initialise(settings.proxy);

	// The window: video system, place, mode, clipboard; the raster and the window manager.
	// A program nobody can see is no use: without a video system it stops (the dummy driver
	// starts, so headless runs go on).
	if (StartVideo() != 0)
	{
		Client::Ref().Shutdown();
		return 1;
	}
	RestoreWindowPosition(settings.scale);
	SetVideoMode(settings.scale, settings.fullscreen);
	ForgetWindowPositionRequest();
	InstallDesktopClipboard();
	std::unique_ptr<Graphics> raster = StartWindowManager(settings);
	ui::SetModalLoop(&RunModalFrameLoop); // blocking dialogues run the frame loop nested
	InstallSignalHandlers();

	// The first window and the frame loop. Anything thrown from here on ends in the crash
	// screen. The stand-in is the first window until the game screen exists.
	ui::WindowManager& manager = ui::WindowManager::Ref();
	std::unique_ptr<StandInWindow> first;
	try
	{
		first.reset(new StandInWindow());
		manager.PushWindow(first.get());
		RunFrameLoop();
		RememberWindowPosition();
	}
	catch (...)
	{
		ShowCrashScreen("Unhandled exception");
	}

	// Shutdown: the top window, the first window, the raster, then the client writes the
	// preferences.
	manager.PopWindow();
	if (manager.GetWindow())
		first.release(); // still covered: the window manager deletes what is open at exit
	first.reset();
	RemoveDesktopClipboard();
	ui::SetModalLoop(nullptr);
	manager.SetGraphics(nullptr);
	raster.reset();
	Client::Ref().Shutdown();
	return 0;
}
