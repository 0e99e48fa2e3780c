// Saves and scripts can store any value in a particle's fields and in the element records:
// NaN, infinities and 1e30 in the floats, the ends of int in the ints. Every drawing and
// update rule must take them without undefined behaviour (the sanitizer build aborts on it),
// and the few rules that turn them into something visible answer as pinned below.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <vector>
#include "RuleTest.h"

namespace
{
	// One particle's fields as a save or a script may leave them.
	struct Fields
	{
		int life, ctype, tmp, tmp2;
		float temp, vx, vy;
	};

	class HostileFields : public RuleTest
	{
	protected:
		static void Store(Particle& p, const Fields& f)
		{
			p.life = f.life;
			p.ctype = f.ctype;
			p.tmp = f.tmp;
			p.tmp2 = f.tmp2;
			p.temp = f.temp;
			p.vx = f.vx;
			p.vy = f.vy;
			p.pavg[0] = f.vx;
			p.pavg[1] = f.vy;
			p.dcolour = 0xFF808080u;
		}
	};

	const float kNaN = NAN, kInf = INFINITY;
	const Fields hostile[] = {
		{ INT_MAX, INT_MAX, INT_MAX, INT_MAX, kNaN, kNaN, kNaN },
		{ INT_MIN, INT_MIN, INT_MIN, INT_MIN, kInf, kInf, -kInf },
		{ INT_MAX, INT_MIN, INT_MAX, 0, -kInf, 1e30f, -1e30f },
		{ INT_MIN, INT_MAX, INT_MIN, INT_MAX, 1e30f, -1e30f, 1e30f },
		{ 0, 0, 0, INT_MIN, -1e30f, kNaN, kInf },
	};
}

// Every element's drawing rule, on a particle of the element holding each hostile set.
TEST_F(HostileFields, EveryDrawingRuleTakesAnyStoredValue)
{
	const int i = Make(100, 100, PT_DUST);
	for (int t = 1; t < PT_NUM; t++)
	{
		if (!sim->elements[t].Enabled || !sim->elements[t].Graphics)
			continue;
		for (const Fields& f : hostile)
		{
			SCOPED_TRACE(testing::Message() << sim->elements[t].Name << " with life " << f.life << ", temp " << f.temp);
			Particle& p = sim->parts[i];
			p.type = t;
			Store(p, f);
			Draw(p);
		}
	}
	sim->parts[i].type = PT_DUST;
	sim->parts[i].vx = sim->parts[i].vy = 0.0f;
}

// Every element's update rule, once, on lone particles holding each hostile set, with the air
// of their cells as wild as the rules can make it. Lone, so only the rule's own arithmetic
// on its own fields is exercised; the neighbours' values are in the tests below.
TEST_F(HostileFields, EveryUpdateRuleTakesAnyStoredValue)
{
	for (const Fields& f : hostile)
	{
		Reset();
		FreezeAir();
		int x = 8, y = 8;
		std::vector<int> made;
		for (int t = 1; t < PT_NUM; t++)
		{
			if (!sim->elements[t].Enabled || !sim->elements[t].Update || IsFigure(t))
				continue;
			const int i = sim->PartCreate(-3, x, y, t); // a spark needs a conductor: none here
			if (i >= 0)
			{
				Store(sim->parts[i], f);
				Pressure(x, y) = f.vx;
				made.push_back(i);
			}
			x += 12;
			if (x >= XRES - 8)
				x = 8, y += 12;
		}
		for (int i : made)
		{
			const Particle& p = sim->parts[i];
			if (!p.type || !sim->elements[p.type].Update)
				continue;
			SCOPED_TRACE(testing::Message() << sim->elements[p.type].Name << " with life " << f.life << ", temp "
											<< f.temp);
			Run(i, 0, 8);
		}
		// And one whole frame over what the rules left, air step and heat included.
		sim->air->airMode = 0;
		sim->aheat_enable = 1;
		Step();
	}
}

// The burning rule's chance subtracts the pressure term from the neighbour's Flammable value,
// both of which reach the ends of int.
TEST_F(HostileFields, IgnitionTakesAnyFlammableValueAndPressure)
{
	struct Case
	{
		int flammable;
		float pressure;
		bool ignites; // within 200 tries
	};
	const Case cases[] = {
		{ INT_MIN, 0.0f, false },
		{ INT_MIN, -1e30f, false },
		{ INT_MAX, 0.0f, true },
		{ INT_MAX, 1e30f, true },
		{ INT_MAX, -1e30f, false },     // the vacuum's term, at INT_MAX, cancels it
		{ 500, kNaN, true },             // NaN pressure counts as none
		{ 1, -kInf, false },
		{ 1, kInf, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "Flammable " << c.flammable << ", pressure " << c.pressure);
		Reset();
		FreezeAir();
		sim->elements[PT_WOOD].Flammable = c.flammable;
		const int fire = Make(100, 100, PT_FIRE);
		const int wood = Make(101, 100, PT_WOOD);
		Pressure(101, 100) = c.pressure;
		bool lit = false;
		for (int k = 0; k < 200 && !lit; k++)
		{
			sim->parts[fire].life = 100;
			Run(fire, 0, 7);
			lit = sim->parts[wood].type == PT_FIRE;
		}
		EXPECT_EQ(lit, c.ignites);
	}
}

// GLOW records the air and its own motion in ctype and tmp and draws by them and its
// temperature; NaN draws as the floor of each channel, the ends of int saturate.
TEST_F(HostileFields, GlowRecordsAndDrawsWildAirAndMotion)
{
	struct Case
	{
		float pressure, air, own, temp;
		int ctype, tmp, r, g, b;
	};
	const Case cases[] = {
		{ 0.0f, 0.0f, 0.0f, 307.13f, 0, 0, 64, 64, 64 },
		{ kNaN, kNaN, kNaN, kNaN, 0, 0, 0, 64, 64 },
		{ 1e30f, 1e30f, 1e30f, 1e30f, INT_MAX, INT_MAX, 255, 255, 255 },
		{ -1e30f, -kInf, -1e30f, -kInf, INT_MIN, INT_MAX, 0, 0, 255 },
		{ 2.0f, 0.5f, -kInf, 400.0f, 32, INT_MAX, 156, 96, 255 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "pressure " << c.pressure << ", motion " << c.own);
		Reset();
		FreezeAir();
		const int i = Make(100, 100, PT_GLOW);
		Pressure(100, 100) = c.pressure;
		sim->vx[100 / CELL][100 / CELL] = c.air;
		sim->parts[i].vx = c.own;
		sim->parts[i].temp = c.temp;
		Run(i);
		EXPECT_EQ(sim->parts[i].ctype, c.ctype);
		EXPECT_EQ(sim->parts[i].tmp, c.tmp);
		const Look l = Draw(i);
		EXPECT_EQ(l.r, c.r);
		EXPECT_EQ(l.g, c.g);
		EXPECT_EQ(l.b, c.b);
	}
}

// Quartz, powdered quartz and clay dust shade by (tmp - 5) x 16, which needs more than an int.
TEST_F(HostileFields, CrystalsShadeByAnyTmp)
{
	struct Case
	{
		int tmp;
		int shade; // added to each channel of the element colour, held to int
	};
	const Case cases[] = {
		{ 5, 0 }, { 0, -80 }, { 10, 80 }, { INT_MAX, INT_MAX }, { INT_MIN, INT_MIN },
		{ 134217732, INT_MAX }, // (tmp - 5) x 16 just past INT_MAX
	};
	for (int t : { PT_QRTZ, PT_PQRT, PT_CLST })
		for (const Case& c : cases)
		{
			SCOPED_TRACE(testing::Message() << sim->elements[t].Name << " tmp " << c.tmp);
			Particle p{};
			p.type = t;
			p.x = p.y = 100.0f;
			p.tmp = c.tmp;
			const Look l = Draw(p);
			const int r = (sim->elements[t].Colour >> 16) & 0xFF;
			const long long expected = c.shade == INT_MAX || c.shade == INT_MIN ? c.shade : (long long)r + c.shade;
			EXPECT_EQ(l.r, expected);
		}
}
