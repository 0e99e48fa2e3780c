#include "base/Clock.h"
#include <chrono>

namespace
{
	using Clock = std::chrono::steady_clock;

	// A function-local static, so a caller during static initialisation still gets a valid start.
	Clock::time_point StartTime()
	{
		static const Clock::time_point start = Clock::now();
		return start;
	}

	// Fixes the start at program start rather than at the first call.
	const Clock::time_point programStart = StartTime();
}

uint64_t GetTicks()
{
	return (uint64_t)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - StartTime()).count();
}
