// Solids: the glassy ones remember the pressure they were made at, and solids melt into lava
// that remembers what it was.
#include <gtest/gtest.h>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	class Solids : public WorldTest
	{
	};
}

TEST_F(Solids, GlassyElementsRememberTheirCreationPressure)
{
	struct Case
	{
		int element;
		bool remembers;
	};
	const Case cases[] = {
		{ PT_GLAS, true }, { PT_QRTZ, true }, { PT_TUNG, true }, { PT_PQRT, false }, { PT_METL, false }, { PT_DMND, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.element);
		const int x = 20 + 8 * c.element % 580, y = 40;
		sim->pv[y / CELL][x / CELL] = 3.5f;
		const int i = sim->PartCreate(-1, x, y, c.element);
		ASSERT_GE(i, 0);
		EXPECT_EQ(sim->parts[i].pavg[1], c.remembers ? 3.5f : 0.0f);
	}
	// Quartz of both kinds starts with a random crystal tmp of 0..10.
	for (int k = 0; k < 50; k++)
		for (int t : { PT_QRTZ, PT_PQRT })
		{
			const int i = sim->PartCreate(-1, 20 + k, t == PT_QRTZ ? 100 : 110, t);
			EXPECT_GE(sim->parts[i].tmp, 0);
			EXPECT_LE(sim->parts[i].tmp, 10);
		}
}

TEST_F(Solids, MeltIntoLavaThatRemembersThem)
{
	struct Case
	{
		const char* name;
		int element;
		float temp;
		int remembered;
	};
	const Case cases[] = {
		{ "metal", PT_METL, 1500.0f, PT_METL },
		{ "sand melts into glass-to-be", PT_SAND, 2500.0f, PT_GLAS },
		{ "powdered quartz melts into quartz-to-be", PT_PQRT, 3000.0f, PT_QRTZ },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		sim->CreateBox(190, 201, 210, 203, PT_INSL, 0); // a floor that takes no heat
		const int i = sim->PartCreate(-1, 200, 200, c.element);
		ASSERT_GE(i, 0);
		EXPECT_EQ(StepHeldAt(i, c.temp, 100), PT_LAVA);
		EXPECT_EQ(sim->parts[i].ctype, c.remembered);
	}
}
