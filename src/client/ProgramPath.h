// ProgramPath.h: the full path of the running program file.
#pragma once

#include <string>

// Read from /proc/self/exe; empty when the system cannot tell.
std::string ProgramPath();
