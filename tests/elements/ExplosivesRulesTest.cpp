// The explosives' rules: TNT's fuse and body-wide blast, the contact bombs, cold explosive,
// destroyer, gravity bomb, both fireworks and the thunder particle, their drawing rules, and the
// explosives without rules of their own going off through their record values.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>
#include "graphics/RenderConstants.h"
#include "simulation/FireworkHueTable.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "RuleTest.h"

namespace
{
	constexpr int X = 100, Y = 100; // the explosive under test; air cells are 4 pixels wide

	class ExplosivesRules : public RuleTest
	{
	protected:
		void SetUp() override
		{
			RuleTest::SetUp();
			FreezeAir();
		}

		// Makes a fresh world for the next case of a table, with the air held still.
		void Fresh()
		{
			Reset();
			FreezeAir();
		}

		// Ends every particle except the one kept.
		void ClearAllBut(int keep)
		{
			for (int k = 0; k <= sim->lastActiveIndex; k++)
				if (k != keep && sim->parts[k].type)
					sim->PartKill(k);
		}

		// Particle keep alone at (X, Y), in a full 5 x 5 square of element t.
		void Surround(int keep, int t)
		{
			ClearAllBut(keep);
			for (int rx = -2; rx <= 2; rx++)
				for (int ry = -2; ry <= 2; ry++)
					if (rx || ry)
						Make(X + rx, Y + ry, t);
		}

		// Embers within the box, by slot.
		std::vector<int> EmbersIn(int x0, int y0, int x1, int y1)
		{
			std::vector<int> found;
			for (int k = 0; k <= sim->lastActiveIndex; k++)
			{
				const Particle& p = sim->parts[k];
				if (p.type == PT_EMBR && p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)
					found.push_back(k);
			}
			return found;
		}
	};
}

//-------------------------------------------------------------------------
// TNT
//-------------------------------------------------------------------------

// What lights it: heat of 673 K or a burning, sparking or lightning neighbour.
TEST_F(ExplosivesRules, TntLightsByHeatOrAFlameNeighbour)
{
	struct Case
	{
		const char* what;
		float temp;
		int neighbour; // 0: none
		int tmp;       // afterwards
	};
	const Case cases[] = {
		{ "cool, alone", 295.15f, 0, 0 },  { "at 673 K", 673.0f, 0, 1 },    { "just below", 672.9f, 0, 0 },
		{ "fire", 295.15f, PT_FIRE, 1 },    { "plasma", 295.15f, PT_PLSM, 1 }, { "spark", 295.15f, PT_SPRK, 1 },
		{ "lightning", 295.15f, PT_LIGH, 1 }, { "sand", 295.15f, PT_SAND, 0 }, { "lava", 295.15f, PT_LAVA, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Fresh();
		const int i = Make(X, Y, PT_BANG);
		sim->parts[i].temp = c.temp;
		if (c.neighbour == PT_SPRK)
			MakeSpark(X + 1, Y + 1, PT_METL);
		else if (c.neighbour)
			Make(X + 1, Y + 1, c.neighbour);
		EXPECT_EQ(Run(i), 0);
		EXPECT_EQ(sim->parts[i].type, PT_BANG);
		EXPECT_EQ(sim->parts[i].tmp, c.tmp);
	}
}

// One lit pixel marks its whole body at once; the body counts down one stage more and goes off
// in one frame, while a body one empty pixel away does not.
TEST_F(ExplosivesRules, TntBodyGoesOffTogether)
{
	const int w = 40, h = 25; // 1000 pixels
	for (int x = 0; x < w; x++)
		for (int y = 0; y < h; y++)
			Make(200 + x, 200 + y, PT_BANG);
	for (int x = 0; x < 10; x++)
		for (int y = 0; y < h; y++)
			Make(200 + w + 1 + x, 200 + y, PT_BANG);
	// The body's last slot lit, so that the whole body is marked before any is visited again.
	const int lit = Find(PT_BANG, 200 + w - 1, 200 + h - 1, 200 + w - 1, 200 + h - 1);
	ASSERT_GE(lit, 0);
	sim->parts[lit].tmp = 1;

	auto stagesOfBody = [&](int x0, int x1) {
		std::set<int> stages;
		for (int k = 0; k <= sim->lastActiveIndex; k++)
		{
			const Particle& p = sim->parts[k];
			if (p.type == PT_BANG && p.x >= x0 && p.x <= x1)
				stages.insert(p.tmp);
		}
		return stages;
	};
	Step();
	EXPECT_EQ(stagesOfBody(200, 200 + w - 1), std::set<int>{ 2 });
	Step();
	EXPECT_EQ(stagesOfBody(200, 200 + w - 1), std::set<int>{ 3 });
	EXPECT_EQ(Count(PT_BANG), 1250);
	Step();
	EXPECT_EQ(Count(PT_BANG), 250);
	EXPECT_EQ(stagesOfBody(200 + w + 1, 200 + w + 10), std::set<int>{ 0 });
	EXPECT_GT(Count(PT_FIRE) + Count(PT_SMKE), 250);
	EXPECT_GT(Count(PT_EMBR), 10);
}

// The blast of one pixel: a third becomes fire or smoke at its Celsius temperature + 2499, one
// in fifteen of the rest a flying ember at + 3333, the rest vanish; each adds 0.5 to the air.
TEST_F(ExplosivesRules, TntBlastMakesFireSmokeAndEmbers)
{
	const int trials = 3000;
	int fire = 0, smoke = 0, embers = 0, gone = 0;
	for (int k = 0; k < trials; k++)
	{
		const int i = Make(X, Y, PT_BANG);
		sim->parts[i].tmp = 3;
		sim->parts[i].temp = 500.0f;
		Pressure(X, Y) = 0.0f;
		ASSERT_EQ(Run(i), 1);
		EXPECT_FLOAT_EQ(Pressure(X, Y), 0.5f);
		const Particle& p = sim->parts[i];
		switch (p.type)
		{
		case PT_FIRE:
			fire++;
			EXPECT_FLOAT_EQ(p.temp, 226.0f + 2499.0f);
			break;
		case PT_SMKE:
			smoke++;
			EXPECT_FLOAT_EQ(p.temp, 226.0f + 2499.0f);
			EXPECT_GE(p.life, 500);
			EXPECT_LE(p.life, 549);
			break;
		case PT_EMBR:
			embers++;
			EXPECT_FLOAT_EQ(p.temp, 226.0f + 3333.0f);
			EXPECT_EQ(p.life, 50);
			EXPECT_EQ(p.tmp, 0);
			EXPECT_TRUE(p.vx >= -10.0f && p.vx <= 9.0f && p.vx == std::floor(p.vx)) << p.vx;
			EXPECT_TRUE(p.vy >= -10.0f && p.vy <= 9.0f && p.vy == std::floor(p.vy)) << p.vy;
			break;
		case 0:
			gone++;
			break;
		default:
			ADD_FAILURE() << "became " << p.type;
		}
		if (sim->parts[i].type)
			sim->PartKill(i);
	}
	EXPECT_NEAR(fire, trials / 6, 90);
	EXPECT_NEAR(smoke, trials / 6, 90);
	EXPECT_NEAR(embers, trials * 2 / 3 / 15, 40);
	EXPECT_EQ(fire + smoke + embers + gone, trials);

	// Whatever remains of a blast at the top of the scale stays within it.
	int products = 0;
	for (int k = 0; k < 100; k++)
	{
		const int i = Make(X, Y, PT_BANG);
		sim->parts[i].tmp = 3;
		sim->parts[i].temp = MAX_TEMP;
		Run(i);
		if (!sim->parts[i].type)
			continue;
		products++;
		EXPECT_FLOAT_EQ(sim->parts[i].temp, MAX_TEMP);
		sim->PartKill(i);
	}
	EXPECT_GT(products, 10);
}

//-------------------------------------------------------------------------
// Contact bombs
//-------------------------------------------------------------------------

TEST_F(ExplosivesRules, BombGoesOffAtAnythingButItsOwnKindDiamondAndCloners)
{
	struct Case
	{
		int neighbour;
		bool explodes;
	};
	const Case cases[] = {
		{ PT_BOMB, false }, { PT_EMBR, false }, { PT_DMND, false }, { PT_CLNE, false }, { PT_PCLN, false },
		{ PT_BCLN, false }, { PT_VIBR, false }, { PT_SAND, true },  { PT_WATR, true },  { PT_GBMB, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.neighbour);
		Fresh();
		const int i = Make(X, Y, PT_BOMB);
		Make(X - 1, Y + 1, c.neighbour);
		EXPECT_EQ(Run(i), c.explodes ? 1 : 0);
		EXPECT_EQ(sim->parts[i].type, c.explodes ? 0 : PT_BOMB);
	}
}

// On sand: the disc of radius 8 is emptied except diamond and cloners, each pixel taking a
// short-lived ember, and the empty pixels out to radius 9 get flying embers.
TEST_F(ExplosivesRules, BombClearsADiscAndScattersEmbers)
{
	for (int x = X - 12; x <= X + 12; x++)
		for (int y = Y + 1; y <= Y + 12; y++)
			Make(x, y, PT_SAND);
	const int diamond = Find(PT_SAND, X + 5, Y + 5, X + 5, Y + 5);
	sim->PartChangeType(diamond, X + 5, Y + 5, PT_DMND);
	const int cloner = Find(PT_SAND, X - 2, Y + 5, X - 2, Y + 5);
	sim->PartChangeType(cloner, X - 2, Y + 5, PT_CLNE);
	const int bomb = Make(X, Y, PT_BOMB);
	ASSERT_EQ(Run(bomb), 1);

	for (int ry = -10; ry <= 10; ry++)
		for (int rx = -10; rx <= 10; rx++)
		{
			SCOPED_TRACE(testing::Message() << rx << "," << ry);
			const int d2 = rx * rx + ry * ry;
			const int r = sim->pmap[Y + ry][X + rx];
			const Particle& p = sim->parts[ID(r)];
			if (rx == 5 && ry == 5)
				EXPECT_EQ(TYP(r), PT_DMND);
			else if (rx == -2 && ry == 5)
				EXPECT_EQ(TYP(r), PT_CLNE);
			else if (d2 <= 64)
			{
				ASSERT_EQ(TYP(r), PT_EMBR);
				EXPECT_EQ(p.tmp, 2);
				EXPECT_EQ(p.life, 2);
				EXPECT_FLOAT_EQ(p.temp, MAX_TEMP);
			}
			else if (d2 <= 81 && ry <= 0)
			{
				// open air: a flying ember
				ASSERT_EQ(TYP(r), PT_EMBR);
				EXPECT_EQ(p.tmp, 0);
				EXPECT_EQ(p.life, 50);
				EXPECT_TRUE(p.vx >= -20.0f && p.vx < 20.0f);
				EXPECT_TRUE(p.vy >= -20.0f && p.vy < 20.0f);
			}
			else if (ry > 0)
				EXPECT_EQ(TYP(r), PT_SAND); // untouched beyond the disc
			else
				EXPECT_EQ(r, 0);
		}
	EXPECT_EQ(Count(PT_BOMB), 0);
	// Each emptied pixel adds 0.1 to its cell; the bomb's own cell holds 16 of them.
	EXPECT_NEAR(Pressure(X, Y), 1.6f, 1e-4f);
}

//-------------------------------------------------------------------------
// Cold explosive
//-------------------------------------------------------------------------

// Below 100 K, heat-holding neighbours (a heat switch only when on) or cold flame set it off
// with one chance in six each; it becomes cold flame, takes both temperatures to 0 K, adds 1.5.
TEST_F(ExplosivesRules, ColdExplosiveGoesOffAtCold)
{
	struct Case
	{
		const char* what;
		int neighbour;
		float temp;
		int life;
		bool triggers;
	};
	const Case cases[] = {
		{ "liquid nitrogen at 70 K", PT_LNTG, 70.0f, 0, true },
		{ "ice at 99 K", PT_ICEI, 99.0f, 0, true },
		{ "ice at 100 K", PT_ICEI, 100.0f, 0, false },
		{ "a heat switch that is off", PT_HSWC, 20.0f, 0, false },
		{ "a heat switch that is on", PT_HSWC, 20.0f, 10, true },
		{ "cold flame at any temperature", PT_HFLM, 500.0f, 0, true },
		{ "cold explosive", PT_C5, 20.0f, 0, false },
		{ "a heat insulator", PT_INSL, 20.0f, 0, false },
	};
	const int trials = 1200;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Fresh();
		int fired = 0;
		for (int k = 0; k < trials; k++)
		{
			ClearAllBut(-1);
			const int i = Make(X, Y, PT_C5);
			const int n = Make(X + 2, Y - 1, c.neighbour);
			sim->parts[n].temp = c.temp;
			sim->parts[n].life = c.life;
			Pressure(X, Y) = 0.0f;
			EXPECT_EQ(Run(i), 0);
			if (sim->parts[i].type != PT_HFLM)
			{
				EXPECT_EQ(sim->parts[i].type, PT_C5);
				continue;
			}
			fired++;
			EXPECT_FLOAT_EQ(sim->parts[i].temp, 0.0f);
			EXPECT_FLOAT_EQ(sim->parts[n].temp, 0.0f);
			EXPECT_GE(sim->parts[i].life, 50);
			EXPECT_LE(sim->parts[i].life, 199);
			EXPECT_FLOAT_EQ(Pressure(X, Y), 1.5f);
		}
		if (c.triggers)
			EXPECT_NEAR(fired, trials / 6, 50);
		else
			EXPECT_EQ(fired, 0);
	}
}

//-------------------------------------------------------------------------
// Destroyer
//-------------------------------------------------------------------------

// It strikes one random pixel within 2 each frame. Surrounded by one element, every frame that
// does not pick its own pixel shows that element's fate.
TEST_F(ExplosivesRules, DestroyerStrikesByTarget)
{
	struct Case
	{
		const char* what;
		int target;
		int killed, heated, changedTo, lifeSpent; // per mille of strikes
		float pressurePerStrike;                  // low end
	};
	const Case cases[] = {
		{ "sand", PT_SAND, 333, 667, 0, 4, 80.0f },
		{ "brick", PT_BRCK, 333, 667, 0, 12, 80.0f },
		{ "insulator", PT_INSL, 0, 0, PT_PLSM, 0, 80.0f },
		{ "plutonium", PT_PLUT, 0, 0, PT_NEUT, 4, 100.0f },
		{ "diamond", PT_DMND, 0, 0, 0, 0, 0.0f },
	};
	const int trials = 1500;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Fresh();
		const int d = Make(X, Y, PT_DEST);
		int strikes = 0, killed = 0, heated = 0, changed = 0;
		for (int k = 0; k < trials; k++)
		{
			Surround(d, c.target);
			sim->parts[d].life = 35;
			Pressure(X, Y) = 0.0f;
			EXPECT_EQ(Run(d), 0);
			const int lifeSpent = 35 - sim->parts[d].life;
			if (Pressure(X, Y) == 0.0f)
			{
				EXPECT_EQ(lifeSpent, 0);
				continue;
			}
			strikes++;
			EXPECT_FLOAT_EQ(sim->parts[d].temp, MAX_TEMP);
			int k2 = 0, hot = 0, other = 0;
			for (int rx = -2; rx <= 2; rx++)
				for (int ry = -2; ry <= 2; ry++)
				{
					const int r = sim->pmap[Y + ry][X + rx] ? sim->pmap[Y + ry][X + rx] : sim->photons[Y + ry][X + rx];
					if (!rx && !ry)
						continue;
					if (!r)
						k2++;
					else if (TYP(r) != c.target)
					{
						other++;
						EXPECT_EQ(TYP(r), c.changedTo);
						if (c.changedTo == PT_NEUT)
						{
							EXPECT_FLOAT_EQ(sim->parts[ID(r)].temp, MAX_TEMP);
						}
					}
					else if (sim->parts[ID(r)].temp == MAX_TEMP)
						hot++;
				}
			killed += k2;
			heated += hot;
			changed += other;
			EXPECT_EQ(k2 + hot + other <= 1, true);
			if (k2)
				EXPECT_EQ(lifeSpent, c.lifeSpent);
			else if (other && c.changedTo == PT_NEUT)
			{
				EXPECT_EQ(lifeSpent, 4);
				EXPECT_FLOAT_EQ(Pressure(X, Y), 110.0f);
			}
			else
				EXPECT_EQ(lifeSpent, 0);
			EXPECT_GE(Pressure(X, Y), c.pressurePerStrike);
		}
		if (c.target == PT_DMND)
		{
			EXPECT_EQ(strikes, 0);
			continue;
		}
		EXPECT_NEAR(strikes, trials * 24 / 25, 30);
		EXPECT_NEAR(killed * 1000 / std::max(strikes, 1), c.killed, 40);
		EXPECT_NEAR(heated * 1000 / std::max(strikes, 1), c.heated, 40);
		if (c.changedTo == PT_PLSM)
		{
			EXPECT_EQ(changed, strikes);
		}
		else if (c.changedTo == PT_NEUT)
		{
			EXPECT_NEAR(changed * 1000 / std::max(strikes, 1), 500, 50);
		}
	}
}

// A life outside 1..37 is drawn again from 30..49, with 60 more for the air, whenever it
// strikes; a strike that kills never takes it below 1.
TEST_F(ExplosivesRules, DestroyerLifeIsRedrawnOutsideItsRange)
{
	struct Case
	{
		int life;
		bool redrawn;
	};
	const Case cases[] = { { 0, true }, { -5, true }, { 38, true }, { 1000, true }, { 37, false }, { 1, false } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.life);
		Fresh();
		const int d = Make(X, Y, PT_DEST);
		std::set<int> lives;
		for (int k = 0; k < 400; k++)
		{
			Surround(d, PT_BRCK);
			sim->parts[d].life = c.life;
			Pressure(X, Y) = 0.0f;
			Run(d);
			if (Pressure(X, Y) == 0.0f)
				continue; // its own pixel: nothing happened
			const float expected = c.redrawn ? 140.0f : 80.0f;
			EXPECT_FLOAT_EQ(Pressure(X, Y), expected);
			if (sim->parts[d].life == c.life)
				continue;
			lives.insert(sim->parts[d].life);
		}
		for (int life : lives)
		{
			if (c.redrawn)
			{
				EXPECT_GE(life, 30 - 12);
				EXPECT_LE(life, 49);
			}
			else
				EXPECT_EQ(life, std::max(1, c.life - 12));
		}
		if (c.redrawn)
		{
			ASSERT_FALSE(lives.empty());
			EXPECT_GT(*lives.rbegin(), 37);
		}
	}
}

//-------------------------------------------------------------------------
// Gravity bomb
//-------------------------------------------------------------------------

// Resting on brick it starts its countdown: 40 frames of pull, 20 of strong push, then it is gone.
TEST_F(ExplosivesRules, GravityBombPullsThenPushesThenVanishes)
{
	for (int x = X - 2; x <= X + 2; x++)
		Make(x, Y + 1, PT_BRCK);
	const int g = Make(X, Y, PT_GBMB);
	const float& mass = sim->gravmap[(Y / CELL) * XCELLS + X / CELL];
	for (int f = 0; f < 40; f++)
	{
		Step();
		ASSERT_EQ(sim->parts[g].type, PT_GBMB) << "frame " << f;
		EXPECT_FLOAT_EQ(mass, 20.0f) << "frame " << f;
	}
	for (int f = 40; f < 60; f++)
	{
		Step();
		ASSERT_EQ(sim->parts[g].type, PT_GBMB) << "frame " << f;
		EXPECT_FLOAT_EQ(mass, -80.0f) << "frame " << f;
	}
	Step();
	EXPECT_EQ(Count(PT_GBMB), 0);
}

TEST_F(ExplosivesRules, GravityBombStartsOnlyAtOtherMatter)
{
	struct Case
	{
		int neighbour; // 0: none
		bool starts;
	};
	const Case cases[] = { { 0, false },        { PT_BOMB, false }, { PT_GBMB, false }, { PT_CLNE, false },
		                   { PT_PCLN, false }, { PT_DMND, false }, { PT_SAND, true },  { PT_BCLN, true } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.neighbour);
		Fresh();
		const int g = Make(X, Y, PT_GBMB);
		if (c.neighbour)
			Make(X + 1, Y - 1, c.neighbour);
		EXPECT_EQ(Run(g), 0);
		EXPECT_EQ(sim->parts[g].life, c.starts ? 60 : 0);
		EXPECT_FLOAT_EQ(sim->gravmap[(Y / CELL) * XCELLS + X / CELL], c.starts ? 20.0f : 0.0f);
	}
}

//-------------------------------------------------------------------------
// Fireworks
//-------------------------------------------------------------------------

// Lit by fire, plasma or thunder it shoots against gravity, at (r + 40) x 0.2 pixels per frame
// for a rise of r + 20 frames; without gravity in a random direction at the same speed.
TEST_F(ExplosivesRules, FireworkLaunchesAgainstGravity)
{
	struct Case
	{
		const char* what;
		int trigger;
		int gravityMode;
		bool lit;
	};
	const Case cases[] = {
		{ "fire, gravity down", PT_FIRE, 0, true },   { "plasma", PT_PLSM, 0, true },
		{ "thunder", PT_THDR, 0, true },              { "fire, no gravity", PT_FIRE, 1, true },
		{ "fire, radial gravity", PT_FIRE, 2, true }, { "sand", PT_SAND, 0, false },
		{ "spark", PT_SPRK, 0, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Fresh();
		sim->gravityMode = c.gravityMode;
		const int i = Make(X, Y, PT_FIRW);
		if (c.trigger == PT_SPRK)
			MakeSpark(X - 1, Y, PT_METL);
		else
			Make(X - 1, Y, c.trigger);
		EXPECT_EQ(Run(i), 0);
		const Particle& p = sim->parts[i];
		if (!c.lit)
		{
			EXPECT_EQ(p.tmp, 0);
			continue;
		}
		EXPECT_EQ(p.tmp, 1);
		EXPECT_GE(p.life, 20);
		EXPECT_LE(p.life, 29);
		const float speed = (float)(p.life + 20) * 0.2f;
		EXPECT_NEAR(std::sqrt(p.vx * p.vx + p.vy * p.vy), speed, 1e-3f);
		if (c.gravityMode == 0)
		{
			EXPECT_FLOAT_EQ(p.vx, 0.0f);
			EXPECT_NEAR(p.vy, -speed, 1e-3f);
		}
		else if (c.gravityMode == 2)
		{
			// away from the centre of the field, which (X, Y) lies up and left of
			EXPECT_LT(p.vx, 0.0f);
			EXPECT_LT(p.vy, 0.0f);
		}
	}
}

// Rising while its life lasts (never left stagnant), then bursting into 40 embers of one table
// colour at its pixel, with its decoration, half its speed and 8 more for the air.
TEST_F(ExplosivesRules, FireworkRisesThenBursts)
{
	const int i = Make(X, Y, PT_FIRW);
	Particle& p = sim->parts[i];
	p.tmp = 1;
	p.life = 5;
	p.flags |= FLAG_STAGNANT;
	EXPECT_EQ(Run(i), 0);
	EXPECT_EQ(p.tmp, 1);
	EXPECT_EQ(p.flags & FLAG_STAGNANT, 0u);
	p.life = 0;
	EXPECT_EQ(Run(i), 0);
	EXPECT_EQ(p.tmp, 2);

	p.vx = 2.0f;
	p.vy = -4.0f;
	p.dcolour = 0x80112233;
	EXPECT_EQ(Run(i), 1);
	EXPECT_EQ(Count(PT_FIRW), 0);
	const std::vector<int> embers = EmbersIn(X, Y, X, Y);
	ASSERT_EQ(embers.size(), 40u);
	const int colour = sim->parts[embers[0]].ctype;
	EXPECT_NE(std::find(FireworkHueTable, FireworkHueTable + FIREWORK_HUES, (unsigned)colour), FireworkHueTable + FIREWORK_HUES);
	for (int e : embers)
	{
		const Particle& m = sim->parts[e];
		EXPECT_EQ(m.ctype, colour);
		EXPECT_EQ(m.tmp, 1);
		EXPECT_GE(m.life, 70);
		EXPECT_LE(m.life, 109);
		EXPECT_GE(m.temp, 5750.0f);
		EXPECT_LE(m.temp, 6249.0f);
		EXPECT_EQ(m.dcolour, 0x80112233u);
		const float speed = std::hypot(m.vx - 1.0f, m.vy + 2.0f);
		EXPECT_GE(speed, 2.0f - 1e-4f);
		EXPECT_LE(speed, 4.95f + 1e-4f);
	}
	EXPECT_FLOAT_EQ(Pressure(X, Y), 8.0f);
}

// Heat launches it only with room around it, at (temp x 0.025 + 9) in 32768 per frame: never
// at room temperature, about 259 in 32768 at 9999 K. Ctype 1 launches it at once.
TEST_F(ExplosivesRules, OldFireworkLaunchChance)
{
	struct Case
	{
		const char* what;
		float temp;
		int ctype, surroundSpace;
		int expected; // launches in the trials
		int tolerance;
	};
	const int trials = 40000;
	const Case cases[] = {
		{ "room temperature", 295.15f, 0, 8, 0, 0 },
		{ "9999 K", 9999.0f, 0, 8, trials * 259 / 32768, 60 },
		{ "9999 K, no room", 9999.0f, 0, 0, 0, 0 },
		{ "ctype 1", 295.15f, 1, 0, trials, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Fresh();
		const int i = Make(X, Y, PT_FWRK);
		int launches = 0;
		for (int k = 0; k < trials; k++)
		{
			Particle& p = sim->parts[i];
			p.life = 0;
			p.vx = p.vy = 0.0f;
			p.temp = c.temp;
			p.ctype = c.ctype;
			EXPECT_EQ(Run(i, 0, c.surroundSpace), 0);
			if (p.life == 0)
				continue;
			launches++;
			EXPECT_GE(p.life, 18);
			EXPECT_LE(p.life, 27);
			EXPECT_EQ(p.ctype, 0);
			// 15 / |g| x the turned and stretched pull, which keeps it 9..18 up
			EXPECT_LT(p.vy, -8.9f);
			EXPECT_GT(p.vy, -18.0f);
		}
		EXPECT_NEAR(launches, c.expected, c.tolerance);
	}
}

// It stays on the ground when the pixel above is taken; a leftover long life is reset.
TEST_F(ExplosivesRules, OldFireworkNeedsRoomAboveAndResetsLongLives)
{
	const int i = Make(X, Y, PT_FWRK);
	Make(X, Y - 1, PT_BRCK);
	sim->parts[i].ctype = 1;
	EXPECT_EQ(Run(i), 0);
	EXPECT_EQ(sim->parts[i].life, 0);
	EXPECT_EQ(sim->parts[i].ctype, 1);
	sim->parts[i].ctype = 0;
	sim->parts[i].life = 45;
	EXPECT_EQ(Run(i), 0);
	EXPECT_EQ(sim->parts[i].life, 0);
	sim->parts[i].life = 44;
	EXPECT_EQ(Run(i), 0);
	EXPECT_EQ(sim->parts[i].life, 44);
}

// Launched by ctype 1, it rises and bursts 16-25 frames later into 40 embers of one colour whose
// channels are each 11..255.
TEST_F(ExplosivesRules, OldFireworkRisesAndBurstsInOneColour)
{
	const int i = Make(300, 300, PT_FWRK);
	sim->parts[i].ctype = 1;
	Step();
	ASSERT_GE(sim->parts[i].life, 18);
	float lowest = sim->parts[i].y;
	int frames = 0;
	while (sim->parts[i].type == PT_FWRK && frames < 30)
	{
		lowest = std::min(lowest, sim->parts[i].y);
		Step();
		frames++;
	}
	EXPECT_GE(frames, 16);
	EXPECT_LE(frames, 25);
	EXPECT_LT(lowest, 300.0f - 50.0f);
	ASSERT_EQ(Count(PT_EMBR), 40);
	const std::vector<int> embers = EmbersIn(0, 0, XRES, YRES);
	const int colour = sim->parts[embers[0]].ctype;
	for (int shift : { 16, 8, 0 })
	{
		EXPECT_GE((colour >> shift) & 0xFF, 11);
		EXPECT_LE((colour >> shift) & 0xFF, 255);
	}
	for (int e : embers)
		EXPECT_EQ(sim->parts[e].ctype, colour);
}

//-------------------------------------------------------------------------
// Thunder
//-------------------------------------------------------------------------

// It sparks idle conductors within 2 (water excepted); anything else but cloners, sparks,
// diamond, fire and thunder takes 100 pressure from it; either spends it.
TEST_F(ExplosivesRules, ThunderSparksOrStrikes)
{
	struct Case
	{
		const char* what;
		int neighbour; // 0: none
		int life, ctype;
		int becomes;
		float pressure;
		bool spent;
	};
	const Case cases[] = {
		{ "idle metal", PT_METL, 0, 0, PT_SPRK, 0.0f, true },
		{ "metal cooling down", PT_METL, 1, 0, PT_METL, 100.0f, true },
		{ "metal that was a spark", PT_METL, 0, PT_SPRK, PT_METL, 100.0f, true },
		{ "water", PT_WATR, 0, 0, PT_WATR, 100.0f, true },
		{ "salt water", PT_SLTW, 0, 0, PT_SLTW, 100.0f, true },
		{ "sand", PT_SAND, 0, 0, PT_SAND, 100.0f, true },
		{ "diamond", PT_DMND, 0, 0, PT_DMND, 0.0f, false },
		{ "cloner", PT_CLNE, 0, 0, PT_CLNE, 0.0f, false },
		{ "fire", PT_FIRE, 0, 0, PT_FIRE, 0.0f, false },
		{ "thunder", PT_THDR, 0, 0, PT_THDR, 0.0f, false },
		{ "nothing", 0, 0, 0, 0, 0.0f, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Fresh();
		const int i = Make(X, Y, PT_THDR);
		int n = -1;
		if (c.neighbour)
		{
			n = Make(X + 2, Y - 2, c.neighbour);
			sim->parts[n].life = c.life;
			sim->parts[n].ctype = c.ctype;
		}
		EXPECT_EQ(Run(i), c.spent ? 1 : 0);
		EXPECT_EQ(sim->parts[i].type, c.spent ? 0 : PT_THDR);
		EXPECT_FLOAT_EQ(Pressure(X, Y), c.pressure);
		if (n < 0)
			continue;
		EXPECT_EQ(sim->parts[n].type, c.becomes);
		if (c.becomes == PT_SPRK)
		{
			EXPECT_EQ(sim->parts[n].ctype, PT_METL);
			EXPECT_EQ(sim->parts[n].life, 4);
		}
	}
}

// One bolt sparks every idle conductor in its square and strikes every other particle there.
TEST_F(ExplosivesRules, ThunderActsOnItsWholeSquare)
{
	const int i = Make(X, Y, PT_THDR);
	const int a = Make(X - 2, Y + 2, PT_METL);
	const int b = Make(X + 1, Y, PT_IRON);
	Make(X, Y - 1, PT_SAND);
	Make(X + 2, Y + 2, PT_WATR);
	EXPECT_EQ(Run(i), 1);
	EXPECT_EQ(sim->parts[a].type, PT_SPRK);
	EXPECT_EQ(sim->parts[b].type, PT_SPRK);
	EXPECT_EQ(sim->parts[b].ctype, PT_IRON);
	EXPECT_FLOAT_EQ(Pressure(X, Y), 200.0f);
}

// With heat off, a strike leaves the bolt as fire once in 200 times instead of spending it.
TEST_F(ExplosivesRules, ThunderWithHeatOffSometimesBecomesFire)
{
	sim->legacyHeat = 1;
	const int trials = 20000;
	int fires = 0;
	for (int k = 0; k < trials; k++)
	{
		ClearAllBut(-1);
		const int i = Make(X, Y, PT_THDR);
		Make(X + 1, Y + 1, PT_SAND);
		const int result = Run(i);
		if (sim->parts[i].type == PT_FIRE)
		{
			fires++;
			EXPECT_EQ(result, 0);
			EXPECT_GE(sim->parts[i].life, 120);
			EXPECT_LE(sim->parts[i].life, 169);
		}
		else
			EXPECT_EQ(result, 1);
	}
	EXPECT_NEAR(fires, trials / 200, 35);
}

//-------------------------------------------------------------------------
// Drawing rules
//-------------------------------------------------------------------------

TEST_F(ExplosivesRules, DrawingRules)
{
	struct Case
	{
		const char* what;
		int element;
		int life, tmp;
		int addedMode;
		int ret;
	};
	const Case cases[] = {
		{ "bomb", PT_BOMB, 0, 0, PMODE_FLARE, 1 },
		{ "destroyer, counting", PT_DEST, 30, 0, PMODE_LFLARE, 0 },
		{ "destroyer, fresh", PT_DEST, 0, 0, PMODE_SPARK, 0 },
		{ "gravity bomb, waiting", PT_GBMB, 0, 0, PMODE_FLARE, 0 },
		{ "gravity bomb, counting", PT_GBMB, 12, 0, PMODE_SPARK, 0 },
		{ "firework, waiting", PT_FIRW, 0, 0, 0, 0 },
		{ "firework, rising", PT_FIRW, 10, 1, PMODE_GLOW, 0 },
		{ "thunder", PT_THDR, 0, 0, FIRE_ADD, 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		const int i = Make(X, Y, c.element);
		sim->parts[i].life = c.life;
		sim->parts[i].tmp = c.tmp;
		const Look look = Draw(i);
		EXPECT_EQ(look.mode, PMODE_FLAT | FIRE_ADD | c.addedMode);
		EXPECT_EQ(look.ret, c.ret);
		const int colour = sim->elements[c.element].Colour;
		EXPECT_EQ((look.r << 16) | (look.g << 8) | look.b, colour);
		sim->PartKill(i);
	}

	// Thunder's glow colour.
	Particle bolt = sim->parts[Make(X, Y, PT_THDR)];
	DrawingContext context{ sim.get(), {} };
	int mode = 0, a = 255, r = 0, g = 0, b = 0, fa = 0, fr = 0, fg = 0, fb = 0;
	EXPECT_EQ(sim->elements[PT_THDR].Graphics(&context, &bolt, X, Y, &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb), 1);
	EXPECT_EQ(mode, FIRE_ADD);
	EXPECT_EQ(fa, 160);
	EXPECT_EQ(fr, 144);
	EXPECT_EQ(fg, 192);
	EXPECT_EQ(fb, 255);
}

//-------------------------------------------------------------------------
// Explosives that work through their records
//-------------------------------------------------------------------------

// Fire lights them even when nothing around them is empty, because they are explosive, and
// their burning adds to the air; heat sets them off or melts them at their thresholds.
TEST_F(ExplosivesRules, RecordOnlyExplosivesBurnEvenWhenEnclosed)
{
	for (int t : { PT_GUNP, PT_NITR, PT_PLEX, PT_RBDM, PT_LRBD })
	{
		SCOPED_TRACE(t);
		Fresh();
		// A block of the explosive with a flame in the middle: no pixel around the flame is empty.
		for (int x = X - 1; x <= X + 1; x++)
			for (int y = Y - 1; y <= Y + 1; y++)
				if (x != X || y != Y)
					Make(x, y, t);
		const int flame = Make(X, Y, PT_FIRE);
		sim->parts[flame].life = 100;
		int burning = 0;
		for (int k = 0; k < 200 && !burning; k++)
		{
			Element_FIRE::update(sim.get(), flame, X, Y, 0, 0, sim->parts, sim->pmap);
			burning = Count(PT_FIRE) - 1;
		}
		EXPECT_GT(burning, 0);
		EXPECT_GT(Pressure(X, Y), 0.0f);
	}
}

TEST_F(ExplosivesRules, RecordOnlyExplosivesChangeWithHeat)
{
	struct Case
	{
		int element;
		float temp;
		int becomes;
	};
	const Case cases[] = {
		{ PT_GUNP, 680.0f, PT_FIRE }, { PT_NITR, 680.0f, PT_FIRE }, { PT_PLEX, 680.0f, PT_FIRE },
		{ PT_GUNP, 660.0f, PT_GUNP }, { PT_RBDM, 320.0f, PT_LRBD }, { PT_RBDM, 305.0f, PT_RBDM },
		{ PT_LRBD, 300.0f, PT_RBDM }, { PT_LRBD, 970.0f, PT_FIRE }, { PT_LRBD, 500.0f, PT_LRBD },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.element << " at " << c.temp);
		Fresh();
		const int i = Make(X, Y, c.element);
		EXPECT_EQ(StepHeldAt(i, c.temp, 5), c.becomes);
	}
}
