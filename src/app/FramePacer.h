// The frame loop's timing arithmetic, apart from the clock so a table can pin it down.
//
// Per pass, with t the pass's time in ms and cap the window manager's frame-rate cap:
//   average  a = 0.2 t + 0.8 a
//   sleep      (int)(1000 / cap - a + 0.5) ms when cap > 2 and 1000 / cap - a > 0, else none
//   smoothed s = 0.05 t' + 0.95 s, t' the pass's time after the sleep
//   rate       1000 / s frames per second (the window manager derives dt = 60 / rate from it)
#pragma once

class FramePacer
{
public:
	// Folds the pass's time into the average and returns how long to sleep, in ms.
	unsigned SleepFor(float frameTime, float cap);
	// Folds the pass's time after the sleep into the smoothed time and returns the rate.
	float Rate(float frameTime);

	float Average() const { return average; }

private:
	float average = 0;  // ms per pass, quick to follow
	float smoothed = 0; // ms per pass, slow to follow, for the reported rate
};
