/*
 * Reads milliseconds from the installed source, or GetTicks without one.
 */
#include "ui/Clock.h"
#include "base/Clock.h"

namespace
{
	ui::ClockSource source = nullptr;
}

uint64_t ui::Now()
{
	return source ? source() : GetTicks();
}

void ui::SetClockSource(ClockSource newSource)
{
	source = newSource;
}
