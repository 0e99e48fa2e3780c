// The keys that steer the two player figures.
#include <gtest/gtest.h>
#include "game/FigureKeys.h"

// Runs one sequence of key events over two figures that keep their state between steps, and
// compares both command fields of both after every step.
TEST(FigureKeys, PressAndReleaseSetTheCommandBits)
{
	Stickman p1{}, p2{};
	struct Step { bool press; int key; int comm1, pcomm1, comm2, pcomm2; };
	// Right is bit 2 and up is bit 4. Releasing right stores the old 6 in pcomm; releasing up
	// leaves pcomm alone.
	const Step steps[] = {
		{ true, figure_keys::KeyRight, 2, 0, 0, 0 },
		{ true, figure_keys::KeyUp, 6, 0, 0, 0 },
		{ false, figure_keys::KeyRight, 4, 6, 0, 0 },
		{ false, figure_keys::KeyUp, 0, 6, 0, 0 },
		{ true, 'a', 0, 6, 1, 0 },
		{ true, 's', 0, 6, 9, 0 },
		{ false, 'a', 0, 6, 8, 9 },
		{ false, 's', 0, 6, 0, 9 },
		{ true, 'x', 0, 6, 0, 9 },
	};
	for (const Step& s : steps)
	{
		SCOPED_TRACE(s.key);
		if (s.press)
			FigureKeyPress(p1, p2, s.key);
		else
			FigureKeyRelease(p1, p2, s.key);
		EXPECT_EQ(p1.comm, s.comm1);
		EXPECT_EQ(p1.pcomm, s.pcomm1);
		EXPECT_EQ(p2.comm, s.comm2);
		EXPECT_EQ(p2.pcomm, s.pcomm2);
	}
}
