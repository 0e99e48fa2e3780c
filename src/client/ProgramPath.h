// ProgramPath.h: the full path of the running program file.
#pragma once

#include <string>

// GetExecutablePath as a string; empty when the system cannot tell.
std::string ProgramPath();
