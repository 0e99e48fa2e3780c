// Saves named on the command line, opened once the game screen exists.
#pragma once
#include <string>

class GameController;

// Opens the local save file "open" names into the game screen. A missing, empty or damaged
// file is shown to the user in an error dialogue; the program goes on either way. Nothing
// happens for an empty path.
void OpenFileArgument(GameController& controller, const std::string& path);
