// Life: the automaton's patterns behave as their rules say.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	class Life : public WorldTest
	{
	};

	using Rows = std::vector<std::string>;
}

// Under the plain game of life (type 0) a blinker turns a quarter each generation and a
// block stays as it is.
TEST_F(Life, BlinkerTurnsAndBlockStays)
{
	const Legend legend = { { 'L', PT_LIFE } };
	Paint(100, 100, { ".....", ".....", ".LLL.", ".....", "....." }, legend);
	Paint(120, 100, { "LL", "LL" }, legend);
	const Rows upright = { ".....", "..L..", "..L..", "..L..", "....." };
	const Rows lying = { ".....", ".....", ".LLL.", ".....", "....." };
	for (int generation = 1; generation <= 4; generation++)
	{
		SCOPED_TRACE(generation);
		Step();
		EXPECT_EQ(Picture(100, 100, 5, 5, legend), generation % 2 ? upright : lying);
		EXPECT_EQ(Picture(120, 100, 2, 2, legend), Rows({ "LL", "LL" }));
	}
}
