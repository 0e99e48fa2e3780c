// The program's one millisecond clock: monotonic, counted from program start. Everything that
// times by milliseconds (frame pacing, client ticks, worker idle time) reads it.
#pragma once
#include <cstdint>

// Milliseconds since program start; never goes backwards.
uint64_t GetTicks();
