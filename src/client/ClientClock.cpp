/*
 * Holds one process-wide clock pointer, which starts at the system clock and is swapped by
 * Install.
 */
#include "client/ClientClock.h"

#include "base/Clock.h"

#include <atomic>
#include <ctime>

namespace
{

class SystemClock : public ClientClock
{
public:
	uint32_t WallSeconds() const override { return uint32_t(time(nullptr)); }
	uint64_t Ticks() const override { return GetTicks(); }
};

const SystemClock systemClock;
std::atomic<const ClientClock*> installed{&systemClock};

} // namespace

const ClientClock& ClientClock::Get()
{
	// Acquire pairs with the release in Install: a thread that sees a new clock also sees it fully
	// constructed.
	return *installed.load(std::memory_order_acquire);
}

void ClientClock::Install(const ClientClock* clock)
{
	installed.store(clock ? clock : &systemClock, std::memory_order_release);
}
