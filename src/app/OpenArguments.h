// Saves named on the command line, opened once the game screen exists.
#pragma once
#include <functional>
#include <string>
#include "app/CommandLine.h"

class GameController;
class Graphics;

// Opens the local save file "open" names into the game screen. A missing, empty or damaged
// file is shown to the user in an error dialogue that names it; the program goes on either
// way. Nothing happens for an empty path. On success the save button shows the file's name.
void OpenFileArgument(GameController& controller, const std::string& path);

// Opens the online save a link "vtsave:ID[#anything]" names: its description and data are
// fetched from the service (blocking) and loaded into the game screen. showLoading runs first,
// before anything blocks, for every non-empty link. A link of another scheme is ignored; a
// link without a usable id, or a save the service cannot give, shows "Invalid save link".
// Nothing happens for an empty link.
void OpenSaveLink(GameController& controller, const std::string& link, const std::function<void()>& showLoading);

// "open", then "vtsave": both run when both are given.
void OpenCommandLineSaves(GameController& controller, const CommandLineOptions& options,
                          const std::function<void()>& showLoading);

// The "Loading save..." box over the middle of the raster.
void DrawLoadingBox(Graphics& raster);
