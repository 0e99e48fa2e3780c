// UpdateStart.h: putting a new program file in place of the running one and starting it.
#pragma once

#include <cstddef>
#include <string>

// Moves the running program's file aside (UpdateLeftoverPath), writes count bytes of data
// under the program's own path, makes that file executable (0755) and starts it with an
// argument vector of its path alone, never through a shell. The new process is left running.
//
// 0 when the new program has started. 1 otherwise, and then the old program file is back
// under its own name: the new file is removed and the moved-aside file renamed back, so the
// old program is never lost before the new one has started. (Should even that rename fail,
// the moved-aside file is the only copy left and stays where it is.)
int UpdateStart(const char* data, size_t count);
// The same for the program file at programPath instead of the running one.
int UpdateStart(const std::string& programPath, const char* data, size_t count);
