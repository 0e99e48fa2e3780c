// Program entry: start-up, the frame loop, shutdown.
#include <memory>
#include "app/CommandLine.h"
#include "app/DesktopClipboard.h"
#include "app/FrameLoop.h"
#include "app/OpenArguments.h"
#include "app/PictureSource.h"
#include "app/Signals.h"
#include "app/Startup.h"
#include "app/Video.h"
#include "app/WindowPlacement.h"
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameView.h"
#include "graphics/Graphics.h"
#include "screens/ScreenOpener.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/VTLScriptInterface.h"
#include "ui/ModalLoop.h"
#include "ui/PictureRequests.h"
#include "ui/WindowManager.h"

int main(int argc, char** argv)
{
	// Command line, data folder, preferences, the client.
	CommandLineOptions options = ParseCommandLine(argc, argv);
	options["open"] = FromStartFolder(options["open"]); // "ddir" must not change what it names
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

	// The game screen is the first window; a save file and then a save link named on the
	// command line open into it. Anything thrown from here on ends in the crash screen.
	ui::WindowManager& manager = ui::WindowManager::Ref();
	ScreenOpener screens; // outlives the game controller, which opens its screens through it
	PictureSource pictures; // thumbnails and avatars of the buttons and dialogs
	ui::SetPictureRequests(&pictures);
	std::unique_ptr<GameController> game;
	try
	{
		game.reset(new GameController(raster.get(), [](GameController* controller, GameModel* model) {
			ScriptContext().modifierState = &GetModifierState;
			LuaScriptInterface* scripts =
				new LuaScriptInterface(controller, model, new VTLScriptInterface(controller, model));
			scripts->SetWindow(controller->GetView());
			return scripts;
		}));
		game->SetSecondaryScreens(&screens);
		manager.PushWindow(game->GetView());
		// The link's fetch blocks: the box says why nothing moves yet.
		OpenCommandLineSaves(*game, options, [&raster] {
			DrawLoadingBox(*raster);
			PresentRaster(raster->pixels);
		});
		RunFrameLoop();
		RememberWindowPosition();
	}
	catch (...)
	{
		ShowCrashScreen("Unhandled exception");
	}

	// Shutdown: the top window, the game screen (its model writes the settings into the
	// preferences), the raster, then the client writes the preferences file.
	manager.PopWindow();
	game.reset();
	RemoveDesktopClipboard();
	ui::SetModalLoop(nullptr);
	ui::SetPictureRequests(nullptr);
	manager.SetGraphics(nullptr);
	raster.reset();
	Client::Ref().Shutdown();
	return 0;
}
