/*
 * Defines the per-thread state that Rand() advances; unseeded threads start from 1.
 */
#include "simulation/Random.h"

namespace random_detail
{
	thread_local uint32_t state = 1;
}

void SeedRand(uint32_t seed)
{
	random_detail::state = seed;
}
