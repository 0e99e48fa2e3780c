// Shields growing around sparks and climbing levels, the bizarre elements painting their
// decoration and turning photons into electrons, and anti-air dust meeting cold flame.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/elements/ElementClasses.h"
#include "RuleTest.h"

namespace
{
	// Scenes here centre on one pixel and call a single particle's rule directly, so neighbours
	// stay where they were put. Chance is tested by replaying the generator from a known seed
	// instead of by counting frequencies.
	class ShieldsRules : public RuleTest
	{
	protected:
		static constexpr int X = 50, Y = 50;

		// A particle at (X, Y) with every neighbour diamond but the one at (X + 1, Y), which
		// is left empty for the test to fill.
		int Enclosed(int t)
		{
			// Seven of the eight neighbours become diamond, so (X + 1, Y) is the one place left
			// where the rule can meet a partner or put something new. An empty neighbour left
			// elsewhere could use up draws or be filled, and would upset the predictions.
			for (int rx = -1; rx <= 1; rx++)
				for (int ry = -1; ry <= 1; ry++)
					if ((rx || ry) && !(rx == 1 && ry == 0))
						Make(X + rx, Y + ry, PT_DMND);
			return Make(X, Y, t);
		}

		// Runs particle i's rule once with the generator at seed, and first reports the draws
		// that run will make.
		void RunSeeded(int i, uint32_t seed, const std::function<void()>& predict)
		{
			// The same seed is set twice so that predict() and the rule see an identical sequence.
			// predict() must therefore take its draws in the rule's own order, starting from the
			// first; whatever it draws beyond that is harmless, as the second seeding rewinds the
			// generator.
			SeedRand(seed);
			predict();
			SeedRand(seed);
			Run(i);
		}
	};

	// The case tables and DrawBizarre fill this by position, so the order of the fields matters:
	// mode, colour, fire alpha, fire colour, then the function's return value.
	struct Drawn
	{
		int mode, r, g, b, firea, firer, fireg, fireb, ret;
	};

	// Takes a copy of the particle and passes no simulation, so the look can depend on the
	// particle alone. The returned look leaves out the pixel alpha, which goes in as 255.
	Drawn DrawBizarre(Particle p)
	{
		Drawn d = { PMODE_FLAT, 0, 0, 0, 0, 0, 0, 0, 0 };
		int a = 255;
		d.ret = Element_BIZR::graphics(nullptr, &p, 0, 0, &d.mode, &a, &d.r, &d.g, &d.b, &d.firea, &d.firer,
		                               &d.fireg, &d.fireb);
		return d;
	}
}

TEST_F(ShieldsRules, SparkAtAReadyShieldFillsTheSparksNeighbourhoodWithNewShield)
{
	struct Case
	{
		// The shield's life before the run; 0 means ready, and a shield still counting down does
		// not answer the spark.
		int level, life;
		bool grows;
		int newLife; // life of the new SHLD1
	};
	// New shield starts at life 0 when a level 1 shield grows it and at 7 when a higher level
	// does.
	const Case cases[] = {
		{ PT_SHLD1, 0, true, 0 },
		{ PT_SHLD1, 3, false, 0 },
		{ PT_SHLD2, 0, true, 7 },
		{ PT_SHLD3, 0, true, 7 },
		{ PT_SHLD3, 1, false, 0 },
		{ PT_SHLD4, 0, true, 7 },
		{ PT_SHLD4, 2, false, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(sim->elements[c.level].Name) + " life " + std::to_string(c.life));
		Reset();
		const int shield = Make(X, Y, c.level);
		sim->parts[shield].life = c.life;
		MakeSpark(X + 1, Y, PT_METL);
		Run(shield);
		// The same run may also raise the shield a level by chance, and the draw is not predicted
		// here, so the check accepts all four levels.
		EXPECT_TRUE(sim->parts[shield].type >= PT_SHLD1 && sim->parts[shield].type <= PT_SHLD4);
		// The area checked is centred on the spark, not on the shield: x from 50 to 52 and y from
		// 49 to 51. Leaving out the two occupied pixels, seven must be filled or all seven empty.
		for (int nx = X; nx <= X + 2; nx++)
			for (int ny = Y - 1; ny <= Y + 1; ny++)
			{
				if (ny == Y && nx <= X + 1)
					continue; // the shield and the spark
				const int r = sim->pmap[ny][nx];
				// A shield of level 2 with life left fills its own empty neighbours too.
				const bool filled = c.grows || (c.level == PT_SHLD2 && c.life > 0 && nx <= X + 1);
				ASSERT_EQ(TYP(r), filled ? PT_SHLD1 : 0) << nx << "," << ny;
				if (filled)
				{
					EXPECT_EQ(sim->parts[ID(r)].life, c.newLife) << nx << "," << ny;
				}
			}
	}
}

TEST_F(ShieldsRules, LevelsClimbByTheirOwnChanceFromTheFirstDraw)
{
	struct Case
	{
		int level, neighbour, next;
		// Receives the raw draw and repeats the rule's own arithmetic. For example, r % 40 < 11 is
		// 11 in 40 beside a spark, while r % 500 < 3 is 3 in 500, or about 18 climbs in 3000
		// seeds.
		std::function<bool(int)> upgrades; // of the first draw
	};
	const Case cases[] = {
		{ PT_SHLD1, PT_SPRK, PT_SHLD2, [](int r) { return r % 40 < 11; } },
		{ PT_SHLD1, PT_SHLD3, PT_SHLD2, [](int r) { return r % 5 < 2; } },
		{ PT_SHLD2, PT_SPRK, PT_SHLD3, [](int r) { return r % 8 == 0; } },
		{ PT_SHLD2, PT_SHLD4, PT_SHLD3, [](int r) { return r % 5 < 2; } },
		{ PT_SHLD3, PT_SPRK, PT_SHLD4, [](int r) { return r % 500 < 3; } },
		{ PT_SHLD4, PT_SPRK, PT_SHLD4, [](int) { return false; } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(sim->elements[c.level].Name) + " by " + sim->elements[c.neighbour].Name);
		Reset();
		const int shield = Enclosed(c.level);
		if (c.neighbour == PT_SPRK)
			MakeSpark(X + 1, Y, PT_METL);
		else
			Make(X + 1, Y, c.neighbour);
		int climbed = 0, stayed = 0;
		for (uint32_t seed = 1; seed <= 3000; seed++)
		{
			// A climb leaves the next level with life 7, so both type and life go back to the
			// start before each seed. Otherwise later seeds would test another level, or a shield
			// that is not ready.
			sim->PartChangeType(shield, X, Y, c.level);
			sim->parts[shield].life = 0;
			bool expected = false;
			RunSeeded(shield, seed, [&] { expected = c.upgrades(Rand()); });
			ASSERT_EQ(sim->parts[shield].type, expected ? c.next : c.level) << "seed " << seed;
			// Level 4 has nowhere to climb, so its row names itself as the next level and each
			// seed counts as stayed.
			if (expected && c.next != c.level)
			{
				EXPECT_EQ(sim->parts[shield].life, 7);
				climbed++;
			}
			else
				stayed++;
		}
		// Both outcomes must have occurred, or the loop would have compared only one side of the
		// chance.
		EXPECT_GT(stayed, 0);
		if (c.next != c.level)
		{
			EXPECT_GT(climbed, 0);
		}
	}
}

TEST_F(ShieldsRules, HigherLevelsRaiseLowerNeighboursOnlyWhileCoolingDown)
{
	struct Case
	{
		int level, life, neighbour, raisedTo;
	};
	// The rows pin the limit between life 3 and life 4. The last row shows that level 4 does not
	// lift level 1 even at life 7: a neighbour is raised by the level directly above its next one.
	const Case cases[] = {
		{ PT_SHLD3, 4, PT_SHLD1, PT_SHLD2 },
		{ PT_SHLD3, 3, PT_SHLD1, PT_SHLD1 },
		{ PT_SHLD4, 4, PT_SHLD2, PT_SHLD3 },
		{ PT_SHLD4, 3, PT_SHLD2, PT_SHLD2 },
		{ PT_SHLD4, 7, PT_SHLD1, PT_SHLD1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(sim->elements[c.level].Name) + " life " + std::to_string(c.life) + " by " +
		             sim->elements[c.neighbour].Name);
		Reset();
		const int shield = Enclosed(c.level);
		sim->parts[shield].life = c.life;
		const int n = Make(X + 1, Y, c.neighbour);
		Run(shield);
		EXPECT_EQ(sim->parts[shield].type, c.level);
		EXPECT_EQ(sim->parts[n].type, c.raisedTo);
		// A raised neighbour starts a countdown of 7, as a shield that climbs by itself does; one
		// left alone keeps the 0 it was made with.
		EXPECT_EQ(sim->parts[n].life, c.raisedTo != c.neighbour ? 7 : 0);
	}
}

TEST_F(ShieldsRules, TopLevelsBudIntoEmptySpaceAndDropToTheSecondLevel)
{
	// The second number is the odds, one bud in that many runs. Over 30000 seeds that is about 12
	// buds for level 3 and about 5 for level 4, so the search has ample room to find one.
	for (const auto& [level, chance] : { std::pair<int, int>{ PT_SHLD3, 2500 }, { PT_SHLD4, 5500 } })
	{
		SCOPED_TRACE(std::string(sim->elements[level].Name));
		Reset();
		const int shield = Enclosed(level);
		int buds = 0;
		// The search ends at the first bud, because by then the only gap is filled and the shield
		// has dropped to level 2, so the scene no longer fits the prediction.
		for (uint32_t seed = 1; seed <= 30000 && !buds; seed++)
		{
			bool expected = false;
			const int odds = chance; // a copy: lambdas may not capture a structured binding before C++20
			RunSeeded(shield, seed, [&] { expected = Rand() % odds == 0; });
			const int r = sim->pmap[Y][X + 1];
			// Checked for misses too: a seed that predicts no bud must leave the gap empty.
			ASSERT_EQ(r != 0, expected) << "seed " << seed;
			if (!expected)
				continue;
			buds++;
			EXPECT_EQ(TYP(r), PT_SHLD1);
			EXPECT_EQ(sim->parts[ID(r)].life, 7);
			EXPECT_EQ(sim->parts[shield].type, PT_SHLD2);
		}
		EXPECT_EQ(buds, 1);
	}
}

TEST_F(ShieldsRules, SecondLevelWithLifeLeftFillsEveryEmptyNeighbour)
{
	for (const int life : { 0, 1, 7 })
	{
		SCOPED_TRACE(life);
		Reset();
		const int shield = Make(X, Y, PT_SHLD2);
		sim->parts[shield].life = life;
		// One corner is taken by diamond, which must survive, so eight neighbours leave seven to
		// fill. The count below also visits the centre, but that holds level 2 and adds nothing.
		Make(X - 1, Y - 1, PT_DMND);
		Run(shield);
		EXPECT_EQ(TYP(sim->pmap[Y - 1][X - 1]), PT_DMND);
		int filled = 0;
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
				filled += TYP(sim->pmap[Y + ry][X + rx]) == PT_SHLD1 ? 1 : 0;
		EXPECT_EQ(filled, life > 0 ? 7 : 0);
	}
}

TEST_F(ShieldsRules, EachLevelStandsItsOwnPressure)
{
	struct Case
	{
		int level;
		float pressure;
		bool survives;
	};
	// Each pair of rows brackets one level's limit, for instance between 6.5 and 7.5 for level 1.
	// The limits rise with the level.
	const Case cases[] = {
		{ PT_SHLD1, 6.5f, true }, { PT_SHLD1, 7.5f, false }, { PT_SHLD2, 14.5f, true },
		{ PT_SHLD2, 15.5f, false }, { PT_SHLD3, 24.5f, true }, { PT_SHLD3, 25.5f, false },
		{ PT_SHLD4, 39.0f, true }, { PT_SHLD4, 41.0f, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(sim->elements[c.level].Name) + " at " + std::to_string(c.pressure));
		Reset();
		// The air is frozen before the pressure is written, so that the frame judges the shield by
		// exactly that value. A whole frame is stepped here rather than the rule alone.
		FreezeAir();
		const int shield = Make(X, Y, c.level);
		Pressure(X, Y) = c.pressure;
		Step();
		EXPECT_EQ(sim->parts[shield].type, c.survives ? c.level : 0);
	}
}

TEST_F(ShieldsRules, BizarreElementsReverseThePhaseChanges)
{
	struct Case
	{
		int element;
		float temp;
		int becomes;
	};
	// Cold turns the liquid into gas and heat turns it solid, the reverse of ordinary matter. The
	// way back needs the opposite change: gas still stays gas at 50 K but is liquid again at 150
	// K, and solid melts on cooling to 350 K.
	const Case cases[] = {
		{ PT_BIZR, 50.0f, PT_BIZRG }, { PT_BIZR, 450.0f, PT_BIZRS }, { PT_BIZR, 295.15f, PT_BIZR },
		{ PT_BIZRG, 150.0f, PT_BIZR }, { PT_BIZRG, 50.0f, PT_BIZRG },
		{ PT_BIZRS, 350.0f, PT_BIZR }, { PT_BIZRS, 450.0f, PT_BIZRS },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(sim->elements[c.element].Name) + " at " + std::to_string(c.temp));
		Reset();
		EXPECT_EQ(StepHeldAt(Make(X, Y, c.element), c.temp, 5), c.becomes);
	}
}

TEST_F(ShieldsRules, BizarrePaintBlendsNeighboursWithinTwoPixelsTowardsItsDecoration)
{
	struct Case
	{
		const char* what;
		unsigned paint;
		int neighbour, dx, dy;
		unsigned before, after;
	};
	// Each byte, alpha included, keeps 95 % and gains 5 % of the paint, then is truncated. White
	// on 0x80404040 gives 128 x 0.95 + 12.75 = 134 (0x86) and 64 x 0.95 + 12.75 = 73 (0x49). Paint
	// of 0 is skipped, not blended in; otherwise 0x80 would fade to 121.
	const Case cases[] = {
		{ "opaque red-blue on bare dust", 0xFF0000FF, PT_DUST, 1, 0, 0x00000000, 0x0C00000C },
		{ "white on grey dust", 0xFFFFFFFF, PT_DUST, -2, 2, 0x80404040, 0x86494949 },
		{ "no paint", 0x00000000, PT_DUST, 1, 1, 0x80404040, 0x80404040 },
		{ "out of reach", 0xFFFFFFFF, PT_DUST, 3, 0, 0x00000000, 0x00000000 },
		{ "never another bizarre liquid", 0xFFFFFFFF, PT_BIZR, 1, 0, 0x00000000, 0x00000000 },
		{ "never bizarre gas", 0xFFFFFFFF, PT_BIZRG, 0, 2, 0x00000000, 0x00000000 },
		{ "never bizarre solid", 0xFFFFFFFF, PT_BIZRS, -1, -1, 0x00000000, 0x00000000 },
		{ "walls and all", 0xFFFFFFFF, PT_DMND, 2, -2, 0x00000000, 0x0C0C0C0C },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		const int bizarre = Make(X, Y, PT_BIZR);
		sim->parts[bizarre].dcolour = c.paint;
		const int n = Make(X + c.dx, Y + c.dy, c.neighbour);
		sim->parts[n].dcolour = c.before;
		Run(bizarre);
		EXPECT_EQ(sim->parts[n].dcolour, c.after);
		EXPECT_EQ(sim->parts[bizarre].dcolour, c.paint);
	}
}

TEST_F(ShieldsRules, TwoBizarrePaintersBlendOneAfterTheOther)
{
	const int dust = Make(X, Y, PT_DUST);
	// Both painters are within two pixels of the dust but three from each other. The second run
	// works on the colour the first one left.
	for (const int x : { X - 1, X + 2 })
	{
		const int bizarre = Make(x, Y, PT_BIZR);
		sim->parts[bizarre].dcolour = 0xFFFFFFFF;
		Run(bizarre);
	}
	// 0 -> 12 -> trunc(12 x 0.95 + 12.75) = 24 in every byte.
	EXPECT_EQ(sim->parts[dust].dcolour, 0x18181818u);
}

TEST_F(ShieldsRules, PhotonOnABizarrePixelBecomesAnElectron)
{
	struct Case
	{
		int bizarre, energy, becomes, ctype;
	};
	const Case cases[] = {
		{ PT_BIZR, PT_PHOT, PT_ELEC, 0 },
		{ PT_BIZRG, PT_PHOT, PT_ELEC, 0 },
		{ PT_BIZRS, PT_PHOT, PT_ELEC, 0 },
		{ PT_BIZR, PT_NEUT, PT_NEUT, 0x1234 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(sim->elements[c.bizarre].Name) + " under " + sim->elements[c.energy].Name);
		Reset();
		const int bizarre = Make(X, Y, c.bizarre);
		// The pixel can hold both because energy particles are kept in the photons map, apart from
		// the pmap that holds the bizarre element.
		const int e = Make(X, Y, c.energy);
		const int beside = Make(X + 1, Y, PT_PHOT);
		// A nonzero mark, so that clearing it on conversion shows; the neutron must keep it.
		sim->parts[e].ctype = 0x1234;
		Run(bizarre);
		EXPECT_EQ(sim->parts[e].type, c.becomes);
		EXPECT_EQ(sim->parts[e].ctype, c.ctype);
		// The map entry has to carry the new type as well, or lookups by pixel would still find a
		// photon.
		EXPECT_EQ(TYP(sim->photons[Y][X]), c.becomes);
		EXPECT_EQ(sim->parts[beside].type, PT_PHOT) << "a photon beside it is left alone";
	}
}

TEST_F(ShieldsRules, BizarreLooksAreItsSpectrumDividedLastGlowingOnlyWhenMoving)
{
	struct Case
	{
		const char* what;
		int ctype;
		float vx, vy;
		Drawn look;
	};
	// Dividing last matters: band 2 gives 2 x 624 / 25 = 49, whereas rounding 624 / 25 to 24 first
	// would give 48. Values over 255, such as 299, are expected unclamped. The glow depends on
	// movement, not on light, so a moving particle with no spectrum still gets fire alpha 255 with
	// black fire.
	const Case cases[] = {
		// Bands 2, 10 and 12 of 25: 1248 / 25, 6240 / 25, 7488 / 25.
		{ "made at rest", 0x47FFFF, 0.0f, 0.0f, { PMODE_FLAT | PMODE_BLUR, 49, 249, 299, 0, 0, 0, 0, 0 } },
		{ "white at rest", 0x3FFFFFFF, 0.0f, 0.0f, { PMODE_FLAT | PMODE_BLUR, 202, 202, 202, 0, 0, 0, 0, 0 } },
		// (1 + 0.5) x (202 / 5).
		{ "white moving", 0x3FFFFFFF, -1.0f, 0.5f,
			{ PMODE_FLAT | FIRE_ADD | PMODE_BLUR, 202, 202, 202, 255, 60, 60, 60, 0 } },
		{ "no light moving", 0, 0.0f, -2.0f, { PMODE_FLAT | FIRE_ADD | PMODE_BLUR, 0, 0, 0, 255, 0, 0, 0, 0 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Particle p = {};
		p.type = PT_BIZR;
		p.ctype = c.ctype;
		p.vx = c.vx;
		p.vy = c.vy;
		const Drawn d = DrawBizarre(p);
		EXPECT_EQ(std::vector<int>({ d.mode, d.r, d.g, d.b, d.firea, d.firer, d.fireg, d.fireb, d.ret }),
		          std::vector<int>({ c.look.mode, c.look.r, c.look.g, c.look.b, c.look.firea, c.look.firer,
		                             c.look.fireg, c.look.fireb, c.look.ret }));
	}
}

TEST_F(ShieldsRules, AntiAirNextToColdFlameBecomesColdFlameOneInFour)
{
	const int anar = Make(X, Y, PT_ANAR);
	const int flame = Make(X, Y + 1, PT_HFLM);
	FreezeAir();
	int turned = 0, kept = 0;
	for (uint32_t seed = 1; seed <= 200; seed++)
	{
		// A conversion changes the type, both temperatures and the pressure, so all of them are
		// put back before each seed.
		sim->PartChangeType(anar, X, Y, PT_ANAR);
		sim->parts[anar].temp = 295.15f;
		sim->parts[flame].temp = 200.0f;
		Pressure(X, Y) = 1.0f;
		bool expected = false;
		int life = 0;
		// The first draw decides the change and the second sets the new flame's life, from 50 to
		// 199. When the first draw fails, the second prediction goes unused.
		RunSeeded(anar, seed, [&] {
			expected = Rand() % 4 == 0;
			life = 50 + Rand() % 150;
		});
		const Particle& p = sim->parts[anar];
		ASSERT_EQ(p.type, expected ? PT_HFLM : PT_ANAR) << "seed " << seed;
		if (!expected)
		{
			EXPECT_EQ(Pressure(X, Y), 1.0f);
			kept++;
			continue;
		}
		turned++;
		// On conversion both particles drop to 0 K, and the cell's pressure is halved from 1 to
		// 0.5.
		EXPECT_EQ(p.temp, 0.0f);
		EXPECT_EQ(p.life, life);
		EXPECT_EQ(sim->parts[flame].temp, 0.0f);
		EXPECT_EQ(Pressure(X, Y), 0.5f);
	}
	// One in four of 200 seeds is about 50 turned and 150 kept; the bounds sit well below both.
	EXPECT_GT(turned, 20);
	EXPECT_GT(kept, 100);
}

TEST_F(ShieldsRules, AntiAirRisesAgainstGravityAndIgnoresOtherNeighbours)
{
	const int anar = Make(X, 200, PT_ANAR);
	// Ordinary fire starts right beside the dust, to show that it does not trigger the change cold
	// flame does.
	Make(X + 1, 200, PT_FIRE);
	Step(20);
	ASSERT_EQ(sim->parts[anar].type, PT_ANAR);
	// y grows downwards, so a smaller y means it rose, here by more than 5 pixels in 20 frames.
	EXPECT_LT(sim->parts[anar].y, 195.0f);
}
