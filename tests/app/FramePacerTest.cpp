#include <gtest/gtest.h>
#include "app/FramePacer.h"
#include "ui/WindowManager.h"

// Passes of a steady workload on a simulated clock: the pass takes `work` ms, then the pacer's
// sleep; after enough passes the sleep, the reported rate and the window manager's dt settle.
TEST(FramePacer, SteadyWorkloads)
{
	struct Case
	{
		const char* name;
		float cap, work;
		unsigned sleep; // per pass once settled
		float rate, dt;
	};
	const Case cases[] = {
		{ "cap 2 is no cap", 2, 1000.0f / 120, 0, 120, 1 },
		{ "cap 0 is no cap", 0, 50, 0, 20, 1 },
		{ "cap 60 at rate 30", 60, 1000.0f / 30, 0, 30, 2 },
		{ "cap 60 holds a rate of 120 down", 60, 1000.0f / 120, 8, 1000.0f / (1000.0f / 120 + 8), 60 / (1000.0f / (1000.0f / 120 + 8)) },
		{ "cap 60 with 10 ms frames sleeps 7", 60, 10, 7, 1000.0f / 17, 60 / (1000.0f / 17) },
	};
	ui::WindowManager& manager = ui::WindowManager::Ref();
	float savedCap = manager.GetFrameRateCap();
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		FramePacer pacer;
		unsigned sleep = 0;
		float rate = 0;
		for (int pass = 0; pass < 400; pass++)
		{
			sleep = pacer.SleepFor(c.work, c.cap);
			rate = pacer.Rate(c.work + sleep);
		}
		EXPECT_EQ(sleep, c.sleep);
		EXPECT_NEAR(rate, c.rate, 0.01f * c.rate);
		manager.SetFrameRateCap(c.cap);
		manager.SetFrameRate(rate);
		EXPECT_NEAR(manager.GetDt(), c.dt, 0.01f * c.dt);
	}
	manager.SetFrameRateCap(savedCap);
}

TEST(FramePacer, TheAverageStartsFromZero)
{
	// a = 0.2 * 10 = 2 on the first pass, so the first sleep is (int)(16.67 - 2 + 0.5) = 15;
	// the average then follows, and the sleep keeps the average it had before the sleep.
	FramePacer pacer;
	EXPECT_EQ(pacer.SleepFor(10, 60), 15u);
	EXPECT_FLOAT_EQ(pacer.Average(), 2);
	EXPECT_EQ(pacer.SleepFor(10, 60), 13u); // a = 3.6
	// A pass slower than the cap's period never sleeps.
	FramePacer slow;
	EXPECT_EQ(slow.SleepFor(100, 60), 0u); // a = 20 > 16.67
	// The rate follows slowly: one 20 ms pass from zero reports 1000 / 1.
	FramePacer rate;
	EXPECT_FLOAT_EQ(rate.Rate(20), 1000);
}
