// ClientClock.h: the two clocks the online client reads. Wall seconds name stamps; monotonic
// milliseconds time HTTP stalls and the request broker's idle worker. The system clock answers
// with time() and GetTicks(); a test installs a fake so that ids and time-outs stop racing the
// wall clock.
//
// Read from the main thread, the broker's worker and HTTP callers alike: installing is atomic,
// and an installed clock must answer from any thread.
#pragma once

#include <cstdint>

class ClientClock
{
public:
	virtual ~ClientClock() = default;
	// Seconds since 1970, low 32 bits.
	virtual uint32_t WallSeconds() const = 0;
	// Milliseconds from an arbitrary start; never goes backwards.
	virtual uint64_t Ticks() const = 0;

	// The clock in use: the system clock unless a test installed another.
	static const ClientClock& Get();
	// Installs clock, or the system clock again for null. The caller keeps an installed clock
	// alive until it is replaced.
	static void Install(const ClientClock* clock);
};
