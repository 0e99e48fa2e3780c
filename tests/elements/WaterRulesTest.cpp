// The rules of water, steam, ice and their kin: what they do to the neighbour that triggers them,
// what they turn into, and the fizz of carbonated water.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/DrawingContext.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	constexpr int X = 100, Y = 100;

	class WaterRules : public WorldTest
	{
	protected:
		// A particle made as a rule's trigger or subject, with the fields a case asks for. A spark
		// is made as metal first: creating one sparks what is there.
		int Make(int x, int y, int type, float temp, int life = 0, int ctype = 0)
		{
			const int i = sim->PartCreate(-3, x, y, type == PT_SPRK ? PT_METL : type);
			if (i >= 0 && type == PT_SPRK)
				sim->PartChangeType(i, x, y, PT_SPRK);
			EXPECT_GE(i, 0) << "could not make element " << type;
			if (i < 0)
				return i;
			sim->parts[i].temp = temp;
			sim->parts[i].life = life;
			sim->parts[i].ctype = ctype;
			return i;
		}

		// Runs the update rule of particle i's element, as the pass would, on its own.
		int CallRule(int i, int element)
		{
			const Particle& p = sim->parts[i];
			return sim->elements[element].Update(sim.get(), i, PixelOf(p.x), PixelOf(p.y), 0, 0, sim->parts,
				sim->pmap);
		}

		// Calls the rule of particle i's element until the particle or neighbour j changes
		// (element, or killed), at most maxCalls times; the number of calls made. Every call that
		// removed the particle must say so, and no other.
		int CallUntilChange(int i, int j, int maxCalls)
		{
			const int element = sim->parts[i].type, other = sim->parts[j].type;
			for (int call = 1; call <= maxCalls; call++)
			{
				const int result = CallRule(i, element);
				EXPECT_EQ(result != 0, sim->parts[i].type == 0) << "the result says whether the particle went";
				if (sim->parts[i].type != element || sim->parts[j].type != other)
					return call;
			}
			return maxCalls;
		}
	};

	constexpr int ANY = -1; // an outcome the case leaves open
}

// One particle, one neighbour to its left, the rule called until one of them changes: what each
// has become. Thresholds of temperature and the legacy flag decide whether anything happens.
TEST_F(WaterRules, EachRuleActsOnTheNeighbourThatTriggersIt)
{
	struct Case
	{
		const char* name;
		int element;
		float temp;
		int neighbour;
		int neighbourLife;
		int neighbourCtype;
		int legacy;
		int maxCalls;
		int becomes;          // this particle's element afterwards (0 removed, ANY not checked)
		int neighbourBecomes; // the neighbour's (0 removed)
	};
	const Case cases[] = {
		{ "water dissolves salt", PT_WATR, 293.15f, PT_SALT, 0, 0, 0, 2000, PT_SLTW, ANY },
		{ "water turns salty by salt water", PT_WATR, 293.15f, PT_SLTW, 0, 0, 0, 40000, PT_SLTW, PT_SLTW },
		{ "water puts out fire", PT_WATR, 293.15f, PT_FIRE, 100, 0, 0, 1, ANY, 0 },
		{ "water leaves water's own fire alone", PT_WATR, 293.15f, PT_FIRE, 100, PT_WATR, 0, 3000, PT_WATR, PT_FIRE },
		{ "warm water flares up by rubidium", PT_WATR, 290.0f, PT_RBDM, 0, 0, 0, 3000, PT_FIRE, PT_RBDM },
		{ "cool water does not", PT_WATR, 280.0f, PT_LRBD, 0, 0, 0, 3000, PT_WATR, PT_LRBD },
		{ "with heat off cool water does", PT_WATR, 280.0f, PT_LRBD, 0, 0, 1, 3000, PT_FIRE, PT_LRBD },
		{ "distilled water puts out water's own fire", PT_DSTW, 293.15f, PT_FIRE, 100, PT_WATR, 0, 1, ANY, 0 },
		{ "distilled water dissolves salt", PT_DSTW, 293.15f, PT_SALT, 0, 0, 0, 2000, PT_SLTW, ANY },
		{ "distilled water turns into water", PT_DSTW, 293.15f, PT_WATR, 0, 0, 0, 2000, PT_WATR, PT_WATR },
		{ "distilled water mixes with salt water", PT_DSTW, 293.15f, PT_SLTW, 0, 0, 0, 2000, ANY, PT_SLTW },
		{ "distilled water at 20 K flares up", PT_DSTW, 20.0f, PT_RBDM, 0, 0, 0, 3000, PT_FIRE, PT_RBDM },
		{ "distilled water at 10 K does not", PT_DSTW, 10.0f, PT_RBDM, 0, 0, 0, 3000, PT_DSTW, PT_RBDM },
		{ "salt water puts out fire", PT_SLTW, 295.15f, PT_FIRE, 100, 0, 0, 1, ANY, 0 },
		{ "salt water leaves water's own fire alone", PT_SLTW, 295.15f, PT_FIRE, 100, PT_WATR, 0, 3000, PT_SLTW, PT_FIRE },
		{ "salt water kills plants", PT_SLTW, 295.15f, PT_PLNT, 0, 0, 0, 1000, PT_SLTW, 0 },
		{ "salt water dissolves salt", PT_SLTW, 295.15f, PT_SALT, 0, 0, 0, 40000, PT_SLTW, PT_SLTW },
		{ "salt water flares up by rubidium", PT_SLTW, 295.15f, PT_RBDM, 0, 0, 0, 3000, PT_FIRE, PT_RBDM },
		{ "carbonated water puts out fire", PT_CBNW, 293.15f, PT_FIRE, 100, 0, 0, 1, ANY, 0 },
		{ "carbonated water leaves water's own fire alone", PT_CBNW, 293.15f, PT_FIRE, 100, PT_WATR, 0, 3000, ANY, PT_FIRE },
		{ "steam flares up by rubidium", PT_WTRV, 400.0f, PT_RBDM, 0, 0, 0, 3000, PT_FIRE, PT_RBDM },
		{ "steam does not with heat off", PT_WTRV, 400.0f, PT_RBDM, 0, 0, 1, 10000, PT_WTRV, PT_RBDM },
		{ "salt melts ice warmer than salt water freezes", PT_ICEI, 260.0f, PT_SALT, 0, 0, 0, 5000, PT_SLTW, PT_SLTW },
		{ "salt water melts it too", PT_ICEI, 260.0f, PT_SLTW, 0, 0, 0, 5000, PT_SLTW, PT_SLTW },
		{ "colder ice stays", PT_ICEI, 250.0f, PT_SALT, 0, 0, 0, 5000, PT_ICEI, PT_SALT },
		{ "freeze powder turns into ice by ice", PT_ICEI, 250.0f, PT_FRZZ, 0, 0, 0, 5000, PT_ICEI, PT_ICEI },
		{ "salt melts snow however cold", PT_SNOW, 100.0f, PT_SALT, 0, 0, 0, 8000, PT_SLTW, PT_SLTW },
		{ "freeze powder spends itself on water", PT_FRZZ, 250.0f, PT_WATR, 0, 0, 0, 1000, 0, PT_FRZW },
		{ "freeze powder leaves distilled water alone", PT_FRZZ, 250.0f, PT_DSTW, 0, 0, 0, 3000, PT_FRZZ, PT_DSTW },
		{ "freeze water spreads into water", PT_FRZW, 40.0f, PT_WATR, 0, 0, 0, 1000, ANY, PT_FRZW },
		{ "a spark turns rime into fog", PT_RIME, 243.15f, PT_SPRK, 4, PT_METL, 0, 1, PT_FOG, PT_SPRK },
		{ "fog with life turns rime into fog", PT_RIME, 243.15f, PT_FOG, 30, 0, 0, 1, PT_FOG, PT_FOG },
		{ "spent fog does not", PT_RIME, 243.15f, PT_FOG, 0, 0, 0, 3000, PT_RIME, PT_FOG },
		{ "spent fog freezes onto a solid", PT_FOG, 243.15f, PT_METL, 0, 0, 0, 1000, PT_RIME, PT_METL },
		{ "onto liquid nitrogen too, a solid by its state", PT_FOG, 243.15f, PT_LNTG, 0, 0, 0, 1000, PT_RIME, PT_LNTG },
		{ "not onto a cloner", PT_FOG, 243.15f, PT_CLNE, 0, 0, 0, 3000, PT_FOG, PT_CLNE },
		{ "nor onto a powered cloner", PT_FOG, 243.15f, PT_PCLN, 0, 0, 0, 3000, PT_FOG, PT_PCLN },
		{ "nor onto a liquid", PT_FOG, 243.15f, PT_WATR, 0, 0, 0, 3000, PT_FOG, PT_WATR },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		sim->legacyHeat = c.legacy;
		const int i = Make(X, Y, c.element, c.temp);
		const int j = Make(X - 1, Y, c.neighbour, 293.15f, c.neighbourLife, c.neighbourCtype);
		ASSERT_GE(i, 0);
		ASSERT_GE(j, 0);
		CallUntilChange(i, j, c.maxCalls);
		if (c.becomes != ANY)
		{
			EXPECT_EQ(sim->parts[i].type, c.becomes);
		}
		if (c.neighbourBecomes != ANY)
		{
			EXPECT_EQ(sim->parts[j].type, c.neighbourBecomes);
		}
	}
}

// What the new particle carries: the flare-up's short life and mark, the freeze water's life,
// the fog's life.
TEST_F(WaterRules, TransformedParticlesCarryTheirFields)
{
	struct Case
	{
		const char* name;
		int element;
		float temp;
		int ctype;
		int neighbour;
		int neighbourLife;
		bool checkSelf; // the fields checked are this particle's, else the neighbour's
		int life;
		int lifeMax;
		int ctypeAfter;
	};
	const Case cases[] = {
		{ "water's flare-up", PT_WATR, 300.0f, 0, PT_RBDM, 0, true, 4, 4, PT_WATR },
		{ "salt water's flare-up", PT_SLTW, 300.0f, 0, PT_LRBD, 0, true, 4, 4, PT_WATR },
		{ "carbonated water's flare-up", PT_CBNW, 300.0f, 0, PT_RBDM, 0, true, 4, 4, PT_WATR },
		{ "steam's flare-up", PT_WTRV, 400.0f, 0, PT_LRBD, 0, true, 4, 4, PT_WATR },
		{ "distilled water's flare-up keeps its ctype", PT_DSTW, 300.0f, PT_GOLD, PT_RBDM, 0, true, 4, 4, PT_GOLD },
		{ "freeze water made by the powder", PT_FRZZ, 250.0f, 0, PT_WATR, 0, false, 100, 100, 0 },
		{ "fog made by a spark", PT_RIME, 243.15f, 0, PT_SPRK, 4, true, 60, 109, 0 },
		{ "fog made by fog", PT_RIME, 243.15f, 0, PT_FOG, 37, true, 37, 37, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int i = Make(X, Y, c.element, c.temp, 0, c.ctype);
		const int j = Make(X + 1, Y, c.neighbour, 293.15f, c.neighbourLife, 0);
		ASSERT_GE(i, 0);
		ASSERT_GE(j, 0);
		// Held high, carbonated water does not fizz away first.
		sim->pv[Y / CELL][X / CELL] = 3.5f;
		CallUntilChange(i, j, 5000);
		const Particle& p = c.checkSelf ? sim->parts[i] : sim->parts[j];
		EXPECT_GE(p.life, c.life);
		EXPECT_LE(p.life, c.lifeMax);
		EXPECT_EQ(p.ctype, c.ctypeAfter);
	}
}

// Ice returns as soon as salt has melted it: of two salt neighbours only the first in the scan
// (the left column) turns.
TEST_F(WaterRules, IceMeltsByOneSaltAndStops)
{
	const int i = Make(X, Y, PT_ICEI, 260.0f);
	const int left = Make(X - 1, Y, PT_SALT, 260.0f);
	const int right = Make(X + 1, Y, PT_SALT, 260.0f);
	CallUntilChange(i, left, 5000);
	EXPECT_EQ(sim->parts[i].type, PT_SLTW);
	EXPECT_EQ(sim->parts[left].type, PT_SLTW);
	EXPECT_EQ(sim->parts[right].type, PT_SALT);
}

// Ice touched by freeze powder becomes freezing ice at once, and freezing ice and snow cool by
// 1 K a frame in the world down to 0 K.
TEST_F(WaterRules, FreezingIceAndSnowCoolToNothing)
{
	const int ice = Make(X, Y, PT_ICEI, 250.0f);
	const int powder = Make(X + 1, Y, PT_FRZZ, 250.0f);
	EXPECT_EQ(CallRule(ice, PT_ICEI), 0);
	EXPECT_EQ(sim->parts[ice].ctype, PT_FRZW);
	sim->PartKill(powder);

	Reset();
	const int frozen = Make(X, Y, PT_ICEI, 10.0f, 0, PT_FRZW);
	const int snow = Make(X + 20, Y, PT_SNOW, 5.5f, 0, PT_FRZW);
	const int plain = Make(X + 40, Y, PT_ICEI, 10.0f, 0, PT_WATR);
	Step(4);
	EXPECT_FLOAT_EQ(sim->parts[frozen].temp, 6.0f);
	EXPECT_FLOAT_EQ(sim->parts[snow].temp, 1.5f);
	Step(8);
	EXPECT_EQ(sim->parts[frozen].temp, 0.0f);
	EXPECT_EQ(sim->parts[snow].temp, 0.0f);
	EXPECT_EQ(sim->parts[frozen].type, PT_ICEI);
	EXPECT_FLOAT_EQ(sim->parts[plain].temp, 10.0f);
}

// Freeze water freezes into freezing ice 200 K colder: never while its life is 100 (as the powder
// makes it), sometimes with life 0, at once with a life far below 0.
TEST_F(WaterRules, FreezeWaterFreezesByItsLife)
{
	struct Case
	{
		const char* name;
		int life;
		float temp;
		int maxCalls;
		bool freezes;
		float tempAfter;
	};
	const Case cases[] = {
		{ "fresh from the powder", 100, 250.0f, 5000, false, 250.0f },
		{ "spent", 0, 250.0f, 3000, true, 50.0f },
		{ "spent and cold, clamped at 0 K", 0, 120.0f, 3000, true, 0.0f },
		{ "a life from a save far below 0", INT_MIN, 250.0f, 1, true, 50.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int i = Make(X, Y, PT_FRZW, c.temp, c.life);
		CallUntilChange(i, i, c.maxCalls);
		EXPECT_EQ(sim->parts[i].type, c.freezes ? PT_ICEI : PT_FRZW);
		EXPECT_EQ(sim->parts[i].ctype, c.freezes ? PT_FRZW : 0);
		EXPECT_FLOAT_EQ(sim->parts[i].temp, c.tempAfter);
	}
}

// Sparks keep fog alive: a spark neighbour adds up to 19 to its life each time, and fog with life
// never freezes onto the spark, a solid.
TEST_F(WaterRules, SparksKeepFogAlive)
{
	const int fog = Make(X, Y, PT_FOG, 243.15f, 1);
	Make(X - 1, Y, PT_SPRK, 293.15f, 4, PT_METL);
	int before = sim->parts[fog].life;
	bool grew = false;
	for (int call = 0; call < 50; call++)
	{
		CallRule(fog, PT_FOG);
		ASSERT_EQ(sim->parts[fog].type, PT_FOG);
		EXPECT_GE(sim->parts[fog].life, before);
		EXPECT_LE(sim->parts[fog].life, before + 19);
		grew = grew || sim->parts[fog].life > before;
		before = sim->parts[fog].life;
	}
	EXPECT_TRUE(grew);
}

// Steam from fire above 1273 K loses a thousandth of its temperature a frame; other steam keeps it.
TEST_F(WaterRules, HotSteamFromFireCools)
{
	struct Case
	{
		float temp;
		int ctype;
		float after;
	};
	const Case cases[] = {
		{ 2000.0f, PT_FIRE, 2000.0f - 2000.0f * 0.001f },
		{ 2000.0f, 0, 2000.0f },
		{ 1273.0f, PT_FIRE, 1273.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		Reset();
		const int i = Make(X, Y, PT_WTRV, c.temp, 0, c.ctype);
		EXPECT_EQ(CallRule(i, PT_WTRV), 0);
		EXPECT_FLOAT_EQ(sim->parts[i].temp, c.after);
	}
}

// In the world: a liquid quenches the fire beside it in its first frame, except water's own fire,
// which only distilled water puts out.
TEST_F(WaterRules, LiquidsQuenchFireInTheirFirstFrame)
{
	struct Case
	{
		int liquid;
		int fireCtype;
		bool fireLasts;
	};
	const Case cases[] = {
		{ PT_WATR, 0, false },
		{ PT_WATR, PT_WATR, true },
		{ PT_DSTW, PT_WATR, false },
		{ PT_SLTW, PT_WATR, true },
		{ PT_CBNW, 0, false },
		{ PT_CBNW, PT_WATR, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(sim->elements[c.liquid].Name) + " by fire of ctype " + std::to_string(c.fireCtype));
		Reset();
		// Held high, carbonated water does not fizz away.
		sim->pv[Y / CELL][X / CELL] = 3.5f;
		Make(X, Y, c.liquid, 293.15f);
		Make(X, Y - 1, PT_FIRE, 293.15f, 100, c.fireCtype);
		Step();
		EXPECT_EQ(Count(PT_FIRE), c.fireLasts ? 1 : 0);
	}
}

//-------------------------------------------------------------------------
// Carbonated water
//-------------------------------------------------------------------------

// At low pressure carbonated water fizzes into CO2 that carries its water, on its first update,
// pushing the pressure up by 0.5; at 3.5 it never does by itself.
TEST_F(WaterRules, CarbonatedWaterFizzesAtLowPressure)
{
	sim->pv[Y / CELL][X / CELL] = -1.0f;
	const int i = Make(X, Y, PT_CBNW, 293.15f);
	EXPECT_EQ(CallRule(i, PT_CBNW), 0);
	EXPECT_EQ(sim->parts[i].type, PT_CO2);
	EXPECT_EQ(sim->parts[i].ctype, 5);
	EXPECT_FLOAT_EQ(sim->pv[Y / CELL][X / CELL], -0.5f);

	Reset();
	sim->pv[Y / CELL][X / CELL] = 3.5f;
	const int held = Make(X, Y, PT_CBNW, 293.15f);
	EXPECT_EQ(CallUntilChange(held, held, 20000), 20000);
	EXPECT_EQ(sim->parts[held].type, PT_CBNW);

	// In the world, over a field of low pressure.
	Reset();
	for (int cy = Y / CELL - 3; cy <= Y / CELL + 3; cy++)
		for (int cx = X / CELL - 3; cx <= X / CELL + 3; cx++)
			sim->pv[cy][cx] = -1.0f;
	const int world = Make(X, Y, PT_CBNW, 293.15f);
	Step();
	EXPECT_EQ(sim->parts[world].type, PT_CO2);
	EXPECT_EQ(sim->parts[world].ctype, 5);
}

// The fizz timer in tmp: counted down every frame, at 1 it lets go as CO2 three times in four;
// a powder neighbour starts it; carbonated neighbours share it, one off by whether the other has
// yet to count down this frame.
TEST_F(WaterRules, FizzTimerRunsAndSpreads)
{
	int fizzed = 0;
	const int trials = 400;
	for (int n = 0; n < trials; n++)
	{
		Reset();
		SeedRand(n + 1);
		sim->pv[Y / CELL][X / CELL] = 3.5f;
		const int i = Make(X, Y, PT_CBNW, 293.15f);
		sim->parts[i].tmp = 1;
		CallRule(i, PT_CBNW);
		EXPECT_EQ(sim->parts[i].tmp, 0);
		if (sim->parts[i].type == PT_CO2)
		{
			fizzed++;
			EXPECT_EQ(sim->parts[i].ctype, 5);
			EXPECT_FLOAT_EQ(sim->pv[Y / CELL][X / CELL], 3.7f);
		}
	}
	EXPECT_NEAR(fizzed, trials * 3 / 4, trials / 10);

	// A powder neighbour starts the timer; once it runs out the water fizzes.
	Reset();
	sim->pv[Y / CELL][X / CELL] = 3.5f;
	const int i = Make(X, Y, PT_CBNW, 293.15f);
	const int sand = Make(X + 1, Y, PT_SAND, 293.15f);
	EXPECT_LT(CallUntilChange(i, sand, 20000), 20000);
	EXPECT_EQ(sim->parts[i].type, PT_CO2);

	struct Case
	{
		const char* name;
		bool neighbourLater; // the neighbour's slot is after this particle's
		int tmp;
		int neighbourTmp;
		int tmpAfter;
		int neighbourTmpAfter;
	};
	const Case cases[] = {
		{ "takes a later neighbour's timer, less its coming count", true, 0, 10, 9, 10 },
		{ "takes an earlier neighbour's timer as it is", false, 0, 10, 10, 10 },
		{ "gives a later neighbour its timer, plus its coming count", true, 10, 0, 9, 10 },
		{ "gives an earlier neighbour its timer as it is", false, 10, 0, 9, 9 },
		{ "two running timers stay apart", true, 10, 5, 9, 5 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		sim->pv[Y / CELL][X / CELL] = 3.5f;
		int self, other;
		if (c.neighbourLater)
		{
			self = Make(X, Y, PT_CBNW, 293.15f);
			other = Make(X + 1, Y, PT_CBNW, 293.15f);
		}
		else
		{
			other = Make(X + 1, Y, PT_CBNW, 293.15f);
			self = Make(X, Y, PT_CBNW, 293.15f);
		}
		ASSERT_EQ(self < other, c.neighbourLater);
		sim->parts[self].tmp = c.tmp;
		sim->parts[other].tmp = c.neighbourTmp;
		CallRule(self, PT_CBNW);
		EXPECT_EQ(sim->parts[self].tmp, c.tmpAfter);
		EXPECT_EQ(sim->parts[other].tmp, c.neighbourTmpAfter);
	}
}

// Rough solids make it fizz, sooner than on its own; diamond and glass do not.
TEST_F(WaterRules, RoughSolidsMakeItFizz)
{
	struct Case
	{
		int solid;
		int fizzedAtLeast;
		int fizzedAtMost;
	};
	// 8 neighbours at pressure -0.49: 3 in 6667 each a call, against 1 in 4000 alone.
	const Case cases[] = {
		{ PT_METL, 30, 40 },
		{ PT_DMND, 0, 12 },
		{ PT_GLAS, 0, 12 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.solid);
		int fizzed = 0;
		for (int n = 0; n < 40; n++)
		{
			Reset();
			SeedRand(n + 1);
			sim->pv[Y / CELL][X / CELL] = -0.49f;
			const int i = Make(X, Y, PT_CBNW, 293.15f);
			for (int rx = -1; rx <= 1; rx++)
				for (int ry = -1; ry <= 1; ry++)
					if (rx || ry)
						Make(X + rx, Y + ry, c.solid, 293.15f);
			CallUntilChange(i, i, 500);
			fizzed += sim->parts[i].type == PT_CO2 ? 1 : 0;
		}
		EXPECT_GE(fizzed, c.fizzedAtLeast);
		EXPECT_LE(fizzed, c.fizzedAtMost);
	}
}

// The wobble in tmp2 drifts back to 20 a step a frame; at 20 it sometimes jumps.
TEST_F(WaterRules, BubbleWobbleDriftsToTwenty)
{
	struct Case
	{
		int tmp2;
		int after;
	};
	const Case cases[] = { { 25, 24 }, { 0, 1 }, { -5, -4 }, { 39, 38 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.tmp2);
		Reset();
		sim->pv[Y / CELL][X / CELL] = 3.5f;
		const int i = Make(X, Y, PT_CBNW, 293.15f);
		sim->parts[i].tmp2 = c.tmp2;
		CallRule(i, PT_CBNW);
		EXPECT_EQ(sim->parts[i].tmp2, c.after);
	}

	Reset();
	sim->pv[Y / CELL][X / CELL] = 3.5f;
	const int i = Make(X, Y, PT_CBNW, 293.15f);
	sim->parts[i].tmp2 = 20;
	bool jumped = false;
	for (int call = 0; call < 2000 && !jumped; call++)
	{
		CallRule(i, PT_CBNW);
		EXPECT_GE(sim->parts[i].tmp2, 0);
		EXPECT_LT(sim->parts[i].tmp2, 40);
		jumped = sim->parts[i].tmp2 != 20;
	}
	EXPECT_TRUE(jumped);
}

// The drawing rule tints by the wobble, unclamped, and leaves the modes as they were.
TEST_F(WaterRules, CarbonatedWaterTintsByItsWobble)
{
	struct Case
	{
		int tmp2;
		int r, g, b;
	};
	const Case cases[] = {
		{ 20, 0x20, 0x30, 0xD0 },
		{ 25, 0x20 + 5, 0x30 + 10, 0xD0 + 40 },
		{ 0, 0x20 - 20, 0x30 - 40, 0xD0 - 160 },
		{ 39, 0x20 + 19, 0x30 + 38, 0xD0 + 152 },
	};
	DrawingContext context{ sim.get(), {} };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.tmp2);
		Particle part{};
		part.type = PT_CBNW;
		part.tmp2 = c.tmp2;
		int mode = (int)PMODE_FLAT, a = 255, r = 0x20, g = 0x30, b = 0xD0, fa = 0, fr = 0, fg = 0, fb = 0;
		EXPECT_EQ(Element_CBNW::graphics(&context, &part, X, Y, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb), 0);
		EXPECT_EQ(mode, (int)PMODE_FLAT);
		EXPECT_EQ(a, 255);
		EXPECT_EQ(r, c.r);
		EXPECT_EQ(g, c.g);
		EXPECT_EQ(b, c.b);
		EXPECT_EQ(fa, 0);
	}
	EXPECT_EQ(sim->elements[PT_CBNW].Graphics, &Element_CBNW::graphics);
}

// In the world: freeze powder dropped on a pool spends itself on the water; the freeze water it
// makes is warmer than its own melting point, so it freezes at once into freezing ice, which
// keeps cooling and freezes the pool around it.
TEST_F(WaterRules, FreezePowderFreezesAPool)
{
	const Legend legend = { { 'D', PT_DMND }, { 'w', PT_WATR }, { 'f', PT_FRZZ } };
	const std::vector<std::string> scene = {
		"D...fff...D",
		"D.........D",
		"DwwwwwwwwwD",
		"DwwwwwwwwwD",
		"DwwwwwwwwwD",
		"DDDDDDDDDDD",
	};
	Paint(X, Y, scene, legend);
	Step(300);
	EXPECT_EQ(Count(PT_FRZZ), 0);
	int freezing = 0;
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		if (sim->parts[i].type == PT_ICEI && sim->parts[i].ctype == PT_FRZW)
		{
			freezing++;
			EXPECT_LT(sim->parts[i].temp, 273.15f);
		}
	EXPECT_GE(freezing, 3);
	EXPECT_EQ(Count(PT_WATR), 0) << "the whole pool froze";
}

// How many random numbers one call of a rule draws: a test that is skipped draws none, and a
// chance is drawn only once the tests before it have passed. An extra or missing draw shifts
// every later result of a scene.
TEST_F(WaterRules, RulesDrawOnlyWhatTheirTestsReach)
{
	struct Case
	{
		const char* name;
		int element;
		float temp;
		int life;
		int tmp2;
		float pressure;
		int neighbour; // 0: none
		int neighbourCtype;
		int legacy;
		int draws;
	};
	const Case cases[] = {
		{ "water beside diamond", PT_WATR, 293.15f, 0, 0, 0.0f, PT_DMND, 0, 0, 0 },
		{ "water beside its own fire", PT_WATR, 293.15f, 0, 0, 0.0f, PT_FIRE, PT_WATR, 0, 0 },
		{ "cool water beside rubidium", PT_WATR, 280.0f, 0, 0, 0.0f, PT_RBDM, 0, 0, 0 },
		{ "warm water beside rubidium", PT_WATR, 290.0f, 0, 0, 0.0f, PT_RBDM, 0, 0, 1 },
		{ "distilled water beside salt water, both chances", PT_DSTW, 293.15f, 0, 0, 0.0f, PT_SLTW, 0, 0, 2 },
		{ "steam beside rubidium with heat off", PT_WTRV, 400.0f, 0, 0, 0.0f, PT_RBDM, 0, 1, 0 },
		{ "cold ice beside salt", PT_ICEI, 250.0f, 0, 0, 0.0f, PT_SALT, 0, 0, 0 },
		{ "warm ice beside salt", PT_ICEI, 260.0f, 0, 0, 0.0f, PT_SALT, 0, 0, 1 },
		{ "snow beside salt", PT_SNOW, 100.0f, 0, 0, 0.0f, PT_SALT, 0, 0, 1 },
		{ "fresh freeze water", PT_FRZW, 40.0f, 100, 0, 0.0f, 0, 0, 0, 1 },
		{ "spent freeze water", PT_FRZW, 40.0f, 0, 0, 0.0f, 0, 0, 0, 2 },
		{ "fog with life beside a solid", PT_FOG, 243.15f, 5, 0, 0.0f, PT_METL, 0, 0, 1 },
		{ "fog beside a liquid", PT_FOG, 243.15f, 0, 0, 0.0f, PT_WATR, 0, 0, 0 },
		{ "fog with life beside a spark", PT_FOG, 243.15f, 5, 0, 0.0f, PT_SPRK, PT_METL, 0, 2 },
		{ "carbonated water held high", PT_CBNW, 293.15f, 0, 0, 3.5f, 0, 0, 0, 0 },
		{ "carbonated water at rest", PT_CBNW, 293.15f, 0, 0, 1.0f, 0, 0, 0, 1 },
		{ "carbonated water at low pressure", PT_CBNW, 293.15f, 0, 0, -1.0f, 0, 0, 0, 0 },
		{ "carbonated water held high, wobble at rest", PT_CBNW, 293.15f, 0, 20, 3.5f, 0, 0, 0, 1 },
		{ "carbonated water held high beside glass", PT_CBNW, 293.15f, 0, 0, 3.5f, PT_GLAS, 0, 0, 0 },
		{ "carbonated water held high beside metal", PT_CBNW, 293.15f, 0, 0, 3.5f, PT_METL, 0, 0, 1 },
		{ "carbonated water held high beside sand", PT_CBNW, 293.15f, 0, 0, 3.5f, PT_SAND, 0, 0, 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		sim->legacyHeat = c.legacy;
		sim->pv[Y / CELL][X / CELL] = c.pressure;
		const int i = Make(X, Y, c.element, c.temp, c.life);
		sim->parts[i].tmp2 = c.tmp2;
		if (c.neighbour)
			Make(X - 1, Y, c.neighbour, 293.15f, 4, c.neighbourCtype);
		SeedRand(7);
		CallRule(i, c.element);
		const uint32_t after = random_detail::state;
		SeedRand(7);
		int draws = 0;
		while (random_detail::state != after && draws < 100)
		{
			Rand();
			draws++;
		}
		EXPECT_EQ(draws, c.draws);
	}
}
