// WaitFor.h: waiting in a test for what another thread (the broker's worker, a peer) must bring
// about.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// True once done() is; the bound only keeps a broken client from hanging the run.
inline bool WaitFor(const std::function<bool()>& done)
{
	for (int i = 0; i < 20000; i++)
	{
		if (done())
			return true;
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return done();
}
