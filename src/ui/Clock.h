// The toolkit's millisecond clock: the program's monotonic clock (GetTicks) by default, or a
// source a test installs. Everything in the toolkit that times by milliseconds reads Now().
#pragma once
#include <cstdint>

namespace ui
{
	using ClockSource = uint64_t (*)();

	// Milliseconds from the installed source.
	uint64_t Now();

	// Installs a clock; null restores the program's clock.
	void SetClockSource(ClockSource source);
}
