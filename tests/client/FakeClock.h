// FakeClock.h: a ClientClock that moves only when the test moves it, installed for the lifetime
// of the object (one at a time). Workers may read it while the test moves it.
#pragma once

#include "client/ClientClock.h"

#include <atomic>
#include <cstdint>

class FakeClock : public ClientClock
{
public:
	// A second well inside the 32-bit range, and ticks far beyond any the system clock has given
	// yet, so requests started on the system clock never look as if they went back in time.
	explicit FakeClock(uint32_t startSeconds = 0x6a0b1c2d, uint64_t startTicks = uint64_t(1) << 40)
		: seconds(startSeconds), ticks(startTicks)
	{
		Install(this);
	}
	~FakeClock() override { Install(nullptr); }
	FakeClock(const FakeClock&) = delete;
	FakeClock& operator=(const FakeClock&) = delete;

	uint32_t WallSeconds() const override { return seconds.load(); }
	uint64_t Ticks() const override { return ticks.load(); }

	void SetSeconds(uint32_t value) { seconds = value; }
	void AdvanceSeconds(uint32_t count) { seconds += count; }
	void AdvanceTicks(uint64_t milliseconds) { ticks += milliseconds; }

private:
	std::atomic<uint32_t> seconds;
	std::atomic<uint64_t> ticks;
};
