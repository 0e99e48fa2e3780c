/*
 * Checks, from one table, when ChooseWindowPlace keeps a stored window position and when it
 * centres the window on a monitor or on the desktop instead.
 */
#include <gtest/gtest.h>
#include <vector>
#include "app/WindowPlacement.h"

TEST(WindowPlacement, ChoosesTheRememberedPlaceOnlyWhenTheWindowFits)
{
	const std::vector<ScreenRect> none;
	const std::vector<ScreenRect> one = { { 0, 0, 1280, 1024 } };
	// Two monitors side by side, the right one lower and smaller.
	const std::vector<ScreenRect> two = { { 0, 0, 1920, 1080 }, { 1920, 100, 3200, 1124 } };
	struct Case
	{
		const char* name;
		bool stored;
		int x, y;
		// Only a reference is held, so the monitor lists above must outlive the table.
		const std::vector<ScreenRect>& monitors;
		WindowPlace expected;
	};
	// The window is 629 by 424, so centring on 1280 by 1024 gives (1280 - 629) / 2 = 325 and (1024
	// - 424) / 2 = 300. The lower right corner must lie strictly inside a monitor: x = 651 ends at
	// 1280 and is refused, x = 650 ends at 1279 and is kept. On the second monitor the centre is
	// offset by its own corner, 1920 and 100.
	const Case cases[] = {
		{ "nothing stored: centred on the desktop", false, 0, 0, one, { 325, 300, false } },
		{ "a place that fits", true, 100, 50, one, { 100, 50, true } },
		{ "the corner itself on the monitor's edge", true, 0, 0, one, { 0, 0, true } },
		{ "lower right corner exactly on the right edge", true, 1280 - 629, 50, one, { 325, 300, false } },
		{ "one pixel inside the right edge", true, 1280 - 630, 50, one, { 650, 50, true } },
		{ "lower right corner exactly on the bottom edge", true, 10, 1024 - 424, one, { 325, 300, false } },
		{ "a monitor that went away: the nearest one centres it", true, 2500, 400, one, { 325, 300, false } },
		{ "on the second monitor", true, 2000, 200, two, { 2000, 200, true } },
		{ "hanging off the second monitor", true, 3000, 200, two, { 1920 + (1280 - 629) / 2, 100 + (1024 - 424) / 2, false } },
		{ "left of everything: the first monitor", true, -900, 10, two, { (1920 - 629) / 2, (1080 - 424) / 2, false } },
		{ "no monitor known: the desktop centre", true, 100, 50, none, { 325, 300, false } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		WindowPlace place = ChooseWindowPlace(c.stored, c.x, c.y, 629, 424, 1280, 1024, c.monitors);
		EXPECT_EQ(place.x, c.expected.x);
		EXPECT_EQ(place.y, c.expected.y);
		EXPECT_EQ(place.remembered, c.expected.remembered);
	}
}
