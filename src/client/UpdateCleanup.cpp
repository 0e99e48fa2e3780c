/*
 * Removes the old program file left under the name UpdateStart gave it, by building that name
 * again from the running program's path. The waiting is passed in as a function, so the retry loop
 * itself does not depend on the real clock.
 */
#include "client/UpdateCleanup.h"

#include "client/ProgramPath.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

namespace
{

constexpr int kAttempts = 60;
constexpr int kRetryDelayMs = 500;

char LowerCase(char c)
{
	return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

std::string UpdateLeftoverPath(const std::string& programPath)
{
	size_t size = programPath.size();
	// The size test comes first, so the subtractions cannot wrap round on a path shorter than four
	// characters. "game.EXE" and "game" both end up as "game_update.exe".
	bool endsInExe = size >= 4 && programPath[size - 4] == '.' && LowerCase(programPath[size - 3]) == 'e' &&
	                 LowerCase(programPath[size - 2]) == 'x' && LowerCase(programPath[size - 1]) == 'e';
	return (endsInExe ? programPath.substr(0, size - 4) : programPath) + "_update.exe";
}

int UpdateCleanup()
{
	return UpdateCleanup([](int milliseconds) {
		std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
	});
}

int UpdateCleanup(const std::function<void(int)>& sleepMilliseconds)
{
	std::string program = ProgramPath();
	if (program.empty())
		return 1;
	std::string leftover = UpdateLeftoverPath(program);
	for (int attempt = 0; attempt < kAttempts; attempt++)
	{
		if (remove(leftover.c_str()) == 0 || errno == ENOENT)
			return 0;
		// The old program may still be closing and hold its file for a moment.
		sleepMilliseconds(kRetryDelayMs);
	}
	// The last failed attempt is followed by a wait too: 60 x 500 ms, about 30 seconds on the
	// calling thread.
	return 1;
}
