// UpdateCleanup.h: removal of the program file a previous self-update moved aside.
#pragma once

#include <functional>
#include <string>

// The moved-aside name of a program path: a final ".exe" (any letter case) becomes
// "_update.exe", any other path gets "_update.exe" appended.
std::string UpdateLeftoverPath(const std::string& programPath);

// Deletes the leftover of the running program. A deletion that fails for any reason but a
// missing file is retried after 500 ms, up to 60 attempts. 0 when the file is gone (or never
// existed), 1 after 60 failed attempts.
int UpdateCleanup();
// The same, waiting through sleepMilliseconds instead of the real clock.
int UpdateCleanup(const std::function<void(int)>& sleepMilliseconds);
