// The start-up steps main runs before the first window, each a step of its own.
#pragma once
#include <memory>
#include <string>
#include "app/CommandLine.h"

class Graphics;

// What the command line and the preferences decide for this run.
struct StartupSettings
{
	int scale = 1;           // 1 or 2 for this run, whatever "Scale" holds
	bool fullscreen = false;
	std::string proxy;       // empty: none
};

// path made absolute against the folder the program was started in (the working folder now,
// before EnterDataDirectory moves away from it); an empty or absolute path stays as it is.
std::string FromStartFolder(const std::string& path);

// Moves into the "ddir" folder (nothing when it is empty). False, after a message on standard
// error, when it cannot: the preferences and saves would otherwise go to the wrong folder.
bool EnterDataDirectory(const std::string& folder);

// Reads "Scale", "Fullscreen" and "Proxy" through the client (its first use reads the
// preferences file) and stores back what the command line changed: "kiosk" stores full screen,
// "scale:" stores its number as given, "proxy:" stores its value ("false" stores an empty one).
StartupSettings ReadStartupSettings(const CommandLineOptions& options);

// Makes the raster and sets the window manager up for it: scale, full screen, the largest size
// (the desktop's), a 629 x 424 screen, fast quit from "FastQuit". The caller owns the raster.
std::unique_ptr<Graphics> StartWindowManager(const StartupSettings& settings);
