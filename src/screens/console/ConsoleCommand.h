// One line of the console's history: what was typed and what the command interface answered.
#pragma once
#include <string>

struct ConsoleCommand
{
	std::string Command;     // the line as typed
	int ReturnStatus = 0;    // what the interface's Command gave (0 for lines loaded from the preferences)
	std::string ReturnValue; // the interface's answer after it (empty for loaded lines)

	operator std::string() const { return Command; }
};
