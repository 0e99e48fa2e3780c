// The one random generator of the simulation: a C-library style linear congruential
// generator with results 0..32767, state per thread. Rules count on one call per mention,
// so tests that seed it can pin whole scenes.
#pragma once
#include <cstdint>

constexpr int RAND_LIMIT = 32767; // largest result of Rand()

namespace random_detail
{
	extern thread_local uint32_t state;
}

// Next value, 0..32767.
inline int Rand()
{
	random_detail::state = random_detail::state * 214013u + 2531011u;
	return (int)((random_detail::state >> 16) & 0x7FFF);
}

// Restarts this thread's sequence (the C library starts as if seeded with 1).
void SeedRand(uint32_t seed);
