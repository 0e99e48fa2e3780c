// Transitions the element decides for itself (ice and snow melting into what they froze from,
// salt water, broken metal, steam, lava solidifying, metal breaking under pressure or gravity)
// and the boiling points that move with pressure: one frame of a lone particle, checked field
// by field.
#include <gtest/gtest.h>
#include <string>
#include "simulation/Air.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	class SpecialTransitions : public WorldTest
	{
	protected:
		struct Start
		{
			int element;
			int ctype;
			int tmp;
			float temp;
			float pressure;
			float gravity = 0.0f; // downward pull of the Newtonian field in the particle's cell
		};

		// One frame of a lone particle at (200, 200) in a still cell at the given pressure. Its
		// element conducts in every frame (HeatConduct 255 beats every draw of the conduction
		// test), so the thresholds are tested exactly once.
		int OneFrame(const Start& s, unsigned seed = 1)
		{
			SeedRand(seed);
			sim.reset(new Simulation());
			sim->air->airMode = 4; // the air holds the pressure it is given
			sim->elements[s.element].HeatConduct = 255;
			const int i = sim->PartCreate(-1, 200, 200, s.element);
			if (i < 0)
				return i;
			sim->parts[i].ctype = s.ctype;
			sim->parts[i].tmp = s.tmp;
			sim->parts[i].temp = s.temp;
			sim->pv[200 / CELL][200 / CELL] = s.pressure;
			sim->gravy[(200 / CELL) * XCELLS + 200 / CELL] = s.gravity;
			Step();
			return i;
		}
	};
}

TEST_F(SpecialTransitions, SpecialCasesTableOfOneFrame)
{
	struct Case
	{
		const char* name;
		Start start;
		int type, ctype, life, tmp;
	};
	const Case cases[] = {
		// Ice and snow melt into their ctype, repaired to water first; water's own freezing point holds ice.
		{ "ice, ctype 0, below melting", { PT_ICEI, 0, 0, 252.0f, 0.0f }, PT_ICEI, PT_WATR, 0, 0 },
		{ "ice, ctype 0, above, held by water", { PT_ICEI, 0, 0, 253.0f, 0.0f }, PT_ICEI, PT_WATR, 0, 0 },
		{ "ice, ctype 0, above water's freezing", { PT_ICEI, 0, 0, 274.0f, 0.0f }, PT_WATR, 0, 0, 0 },
		{ "ice, ctype WATR, just above water's freezing", { PT_ICEI, PT_WATR, 0, 273.2f, 0.0f }, PT_WATR, 0, 0, 0 },
		{ "ice, ctype WATR, at water's freezing", { PT_ICEI, PT_WATR, 0, 273.15f, 0.0f }, PT_ICEI, PT_WATR, 0, 0 },
		{ "ice, ctype ICEI, repaired then melts", { PT_ICEI, PT_ICEI, 0, 280.0f, 0.0f }, PT_WATR, 0, 0, 0 },
		{ "ice, ctype 300, repaired", { PT_ICEI, 300, 0, 250.0f, 0.0f }, PT_ICEI, PT_WATR, 0, 0 },
		{ "ice of salt water, below", { PT_ICEI, PT_SLTW, 0, 252.0f, 0.0f }, PT_ICEI, PT_SLTW, 0, 0 },
		{ "ice of salt water, above", { PT_ICEI, PT_SLTW, 0, 252.1f, 0.0f }, PT_SLTW, 0, 0, 0 },
		{ "ice of sand melts at once", { PT_ICEI, PT_SAND, 0, 253.0f, 0.0f }, PT_SAND, 0, 0, 0 },
		{ "snow, ctype 0, below", { PT_SNOW, 0, 0, 272.9f, 0.0f }, PT_SNOW, PT_WATR, 0, 0 },
		{ "snow, ctype SNOW, above", { PT_SNOW, PT_SNOW, 0, 273.1f, 0.0f }, PT_WATR, 0, 0, 0 },
		// Broken metal melts into lava of metal; of tungsten only above tungsten's point.
		{ "broken metal, below", { PT_BRMT, 0, 0, 1272.0f, 0.0f }, PT_BRMT, 0, 0, 0 },
		{ "broken metal, above", { PT_BRMT, 0, 0, 1274.0f, 0.0f }, PT_LAVA, PT_BMTL, 82, 0 },
		{ "broken tungsten, at 3695", { PT_BRMT, PT_TUNG, 0, 3695.0f, 0.0f }, PT_BRMT, PT_TUNG, 0, 0 },
		{ "broken tungsten, above", { PT_BRMT, PT_TUNG, 0, 3696.0f, 0.0f }, PT_LAVA, PT_TUNG, 400, 0 },
		// Lava solidifies into its ctype, each at its own point.
		{ "lava, ctype 0, below stone's", { PT_LAVA, 0, 0, 972.0f, 0.0f }, PT_STNE, 0, 0, 0 },
		{ "lava, ctype 0, at stone's", { PT_LAVA, 0, 0, 973.0f, 0.0f }, PT_LAVA, 0, 39, 0 },
		{ "lava, ctype LAVA, below", { PT_LAVA, PT_LAVA, 0, 972.0f, 0.0f }, PT_STNE, PT_LAVA, 0, 0 },
		{ "lava of thermite, hot, burning", { PT_LAVA, PT_THRM, 3, 2000.0f, 0.0f }, PT_LAVA, PT_THRM, 185, 2 },
		{ "lava of thermite, below metal's melting", { PT_LAVA, PT_THRM, 3, 1200.0f, 0.0f }, PT_LAVA, PT_THRM, 71, 2 },
		{ "lava of thermite, cold", { PT_LAVA, PT_THRM, 3, 972.0f, 0.0f }, PT_BMTL, 0, 0, 0 },
		{ "lava of vibranium, above freezing", { PT_LAVA, PT_VIBR, 0, 273.15f, 0.0f }, PT_LAVA, PT_VIBR, 0, 0 },
		{ "lava of vibranium, below freezing", { PT_LAVA, PT_VIBR, 0, 273.0f, 0.0f }, PT_VIBR, 0, 0, 0 },
		{ "lava of tungsten, below", { PT_LAVA, PT_TUNG, 0, 3694.9f, 0.0f }, PT_TUNG, 0, 0, 0 },
		{ "lava of tungsten, at", { PT_LAVA, PT_TUNG, 0, 3695.0f, 0.0f }, PT_LAVA, PT_TUNG, 400, 0 },
		{ "lava of plutonium, below", { PT_LAVA, PT_PLUT, 2, 972.0f, 0.0f }, PT_LAVA, PT_LAVA, 38, 0 },
		{ "lava of plutonium, above, burning", { PT_LAVA, PT_PLUT, 2, 973.0f, 0.0f }, PT_LAVA, PT_PLUT, 39, 1 },
		{ "lava of sand, below sand's", { PT_LAVA, PT_SAND, 0, 1972.0f, 0.0f }, PT_SAND, 0, 0, 0 },
		{ "lava of sand, at sand's", { PT_LAVA, PT_SAND, 0, 1973.0f, 0.0f }, PT_LAVA, PT_SAND, 181, 0 },
		{ "sand melts into lava of glass", { PT_SAND, 0, 0, 1974.0f, 0.0f }, PT_LAVA, PT_GLAS, 182, 0 },
		// Steam condenses into distilled water or rime; its point moves with pressure.
		{ "steam, above", { PT_WTRV, 0, 0, 371.5f, 0.0f }, PT_WTRV, 0, 0, 0 },
		{ "steam, below", { PT_WTRV, 0, 0, 370.0f, 0.0f }, PT_DSTW, 0, 0, 0 },
		{ "steam, at 273", { PT_WTRV, 0, 0, 273.0f, 0.0f }, PT_DSTW, 0, 0, 0 },
		{ "steam, below 273", { PT_WTRV, 0, 0, 272.9f, 0.0f }, PT_RIME, 0, 0, 0 },
		{ "steam, above, under pressure", { PT_WTRV, 0, 0, 373.0f, 2.0f }, PT_DSTW, 0, 0, 0 },
		{ "steam, below, in low pressure", { PT_WTRV, 0, 0, 370.0f, -2.0f }, PT_WTRV, 0, 0, 0 },
		// Boiling points that move with pressure.
		{ "salt water, below", { PT_SLTW, 0, 0, 382.0f, 0.0f }, PT_SLTW, 0, 0, 0 },
		{ "salt water, above, under pressure", { PT_SLTW, 0, 0, 385.0f, 2.0f }, PT_SLTW, 0, 0, 0 },
		{ "liquid nitrogen, above", { PT_LNTG, 0, 0, 78.0f, 0.0f }, PT_NONE, 0, 0, 0 },
		{ "liquid nitrogen, above, under pressure", { PT_LNTG, 0, 0, 78.0f, 1.0f }, PT_LNTG, 0, 0, 0 },
		{ "water, above, under pressure", { PT_WATR, 0, 0, 375.0f, 2.0f }, PT_WATR, 0, 0, 0 },
		{ "water, above", { PT_WATR, 0, 0, 375.0f, 0.0f }, PT_WTRV, 0, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const int i = OneFrame(c.start);
		ASSERT_GE(i, 0);
		const Particle& p = sim->parts[i];
		EXPECT_EQ(p.type, c.type);
		if (c.type == PT_NONE)
			continue;
		EXPECT_EQ(p.ctype, c.ctype);
		EXPECT_EQ(p.life, c.life);
		EXPECT_EQ(p.tmp, c.tmp);
	}
}

// Burning lava is held at its fuel's temperature while the fuel lasts.
TEST_F(SpecialTransitions, BurningLavaHeldAtItsFuelsTemperature)
{
	struct Case
	{
		Start start;
		float temp;
	};
	const Case cases[] = {
		{ { PT_LAVA, PT_THRM, 3, 2000.0f, 0.0f }, 3500.0f },
		{ { PT_LAVA, PT_PLUT, 2, 973.0f, 0.0f }, 9999.0f },
		{ { PT_LAVA, PT_PLUT, 0, 973.0f, 0.0f }, 973.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.start.ctype) + " tmp " + std::to_string(c.start.tmp));
		const int i = OneFrame(c.start);
		ASSERT_GE(i, 0);
		EXPECT_EQ(sim->parts[i].temp, c.temp);
	}
}

// Hot salt water boils off into steam, or leaves its salt one time in four; which one is a
// draw of the generator in the frame it crosses the point.
TEST_F(SpecialTransitions, HotSaltWaterSplitsBySeed)
{
	std::string got;
	for (unsigned seed = 1; seed <= 12; seed++)
	{
		const int i = OneFrame({ PT_SLTW, 0, 0, 384.0f, 0.0f }, seed);
		ASSERT_GE(i, 0);
		const int t = sim->parts[i].type;
		got += t == PT_SALT ? 'S' : (t == PT_WTRV ? 'V' : '?');
	}
	EXPECT_EQ(got, "VVVVVVVVVSSS");
}

// Metal breaks when the pressure or the pull of gravity is strong enough, sooner where it is
// already weakened (tmp 1).
TEST_F(SpecialTransitions, MetalBreaksUnderPressureOrGravity)
{
	struct Case
	{
		const char* name;
		Start start;
		int type;
	};
	const Case cases[] = {
		{ "pressure 1.5", { PT_BMTL, 0, 0, 295.15f, 1.5f }, PT_BMTL },
		{ "pressure 1.5, weakened", { PT_BMTL, 0, 1, 295.15f, 1.5f }, PT_BRMT },
		{ "pressure 2.6", { PT_BMTL, 0, 0, 295.15f, 2.6f }, PT_BRMT },
		{ "gravity 0.2, weakened", { PT_BMTL, 0, 1, 295.15f, 0.0f, 0.2f }, PT_BMTL },
		{ "gravity 0.5", { PT_BMTL, 0, 0, 295.15f, 0.0f, 0.5f }, PT_BMTL },
		{ "gravity 0.5, weakened", { PT_BMTL, 0, 1, 295.15f, 0.0f, 0.5f }, PT_BRMT },
		{ "gravity 0.7", { PT_BMTL, 0, 0, 295.15f, 0.0f, 0.7f }, PT_BRMT },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const int i = OneFrame(c.start);
		ASSERT_GE(i, 0);
		EXPECT_EQ(sim->parts[i].type, c.type);
	}
}
