#include "app/FramePacer.h"

unsigned FramePacer::SleepFor(float frameTime, float cap)
{
	average = 0.2f * frameTime + 0.8f * average;
	// A cap of 2 or less means no cap.
	if (cap > 2 && 1000.0f / cap - average > 0)
		return (unsigned)(1000.0f / cap - average + 0.5f);
	return 0;
}

float FramePacer::Rate(float frameTime)
{
	smoothed = 0.05f * frameTime + 0.95f * smoothed;
	return 1000.0f / smoothed;
}
