// Powders: grains fall and stack, sink through lighter liquids, and never enter gel.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	class Powders : public WorldTest
	{
	};

	using Rows = std::vector<std::string>;
}

// In a shaft one pixel wide of diamond, so that nothing can slide aside.
TEST_F(Powders, GrainsInAShaftEndAsTheDensityOrderSays)
{
	struct Case
	{
		const char* name;
		int powder, other;
		Rows before, after;
	};
	const Case cases[] = {
		{ "grains fall and stack", PT_SAND, PT_NONE,
			{ "DsD", "D.D", "DsD", "D.D", "D.D", "DDD" },
			{ "D.D", "D.D", "D.D", "DsD", "DsD", "DDD" } },
		{ "sand sinks through water", PT_SAND, PT_WATR,
			{ "DsD", "DoD", "DoD", "DDD" },
			{ "DoD", "DoD", "DsD", "DDD" } },
		{ "dust sinks through oil", PT_DUST, PT_OIL,
			{ "DsD", "DoD", "DDD" },
			{ "DoD", "DsD", "DDD" } },
		{ "nothing enters gel", PT_SAND, PT_GEL,
			{ "DsD", "DoD", "DDD" },
			{ "DsD", "DoD", "DDD" } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		Legend legend = { { 'D', PT_DMND }, { 's', c.powder } };
		if (c.other)
			legend['o'] = c.other;
		Paint(100, 100, c.before, legend);
		Step(30);
		EXPECT_EQ(Picture(100, 100, 3, (int)c.before.size(), legend), c.after);
	}
}

// A pile on an open floor: every grain ends resting on the floor or on another grain.
TEST_F(Powders, PileRestsOnTheFloor)
{
	const Legend legend = { { 'D', PT_DMND }, { 's', PT_SAND } };
	Paint(100, 90, { "sssss", "sssss" }, legend);
	// Three pixels thick: a fast grain sliding along its fall line can skip a thinner one.
	sim->CreateBox(80, 110, 130, 112, PT_DMND, 0);
	Step(120);
	EXPECT_EQ(Count(PT_SAND), 10);
	for (int i = 0; i <= sim->lastActiveIndex; i++)
	{
		const Particle& p = sim->parts[i];
		if (p.type != PT_SAND)
			continue;
		const int x = PixelOf(p.x), y = PixelOf(p.y);
		EXPECT_LT(y, 110);
		EXPECT_NE(sim->pmap[y + 1][x], 0) << "grain at " << x << "," << y << " hangs in the air";
	}
}
