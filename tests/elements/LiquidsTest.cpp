// Liquids, water and ice: a column levels out on a floor, and water's forms turn into one
// another at their temperatures.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	class Liquids : public WorldTest
	{
	};

	using Rows = std::vector<std::string>;
}

TEST_F(Liquids, ColumnLevelsOutOnAFlatFloor)
{
	const Legend legend = { { 'D', PT_DMND }, { 'w', PT_WATR } };
	const Rows before = {
		"D...w...D",
		"D...w...D",
		"D...w...D",
		"D...w...D",
		"D...w...D",
		"D...w...D",
		"D...w...D",
		"DDDDDDDDD",
	};
	Paint(100, 100, before, legend);
	Step(300);
	const Rows after = {
		"D.......D",
		"D.......D",
		"D.......D",
		"D.......D",
		"D.......D",
		"D.......D",
		"DwwwwwwwD",
		"DDDDDDDDD",
	};
	EXPECT_EQ(Picture(100, 100, 9, 8, legend), after);
}

// A lone particle held at a temperature turns into the form that temperature asks for. Ice
// melts into what it froze from, which a new ice particle says is water.
TEST_F(Liquids, FormsOfWaterChangeAtTheirTemperatures)
{
	struct Case
	{
		const char* name;
		int element;
		float temp;
		int becomes;
	};
	const Case cases[] = {
		{ "ice melts into water", PT_ICEI, 300.0f, PT_WATR },
		{ "water boils", PT_WATR, 400.0f, PT_WTRV },
		{ "water freezes", PT_WATR, 250.0f, PT_ICEI },
		{ "steam condenses into distilled water", PT_WTRV, 300.0f, PT_DSTW },
		{ "steam below freezing turns to rime", PT_WTRV, 200.0f, PT_RIME },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int i = sim->PartCreate(-1, 200, 200, c.element);
		ASSERT_GE(i, 0);
		EXPECT_EQ(StepHeldAt(i, c.temp, 100), c.becomes);
	}
}
