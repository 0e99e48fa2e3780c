// Powered materials: the delay line, the pressure and gravity pumps, the heat switch, liquid
// crystal, the powered cloners, the powered void and the store, switched by sparks; and their
// drawing rules.
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/Air.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "RuleTest.h"

namespace
{
	constexpr int X = 100, Y = 100; // where the element under test sits

	class Powered : public RuleTest
	{
	protected:
		// Air that holds whatever the test writes into the pressure map.
		void FreezeAir() { sim->air->airMode = 4; }
		float& Pressure(int cx, int cy) { return sim->pv[cy][cx]; }

		// The first frame (1-based) within maxFrames at which the pixel holds a spark; 0 if none.
		int FramesUntilSpark(int x, int y, int maxFrames)
		{
			for (int f = 1; f <= maxFrames; f++)
			{
				Step();
				if (TYP(sim->pmap[y][x]) == PT_SPRK)
					return f;
			}
			return 0;
		}
	};
}

//-----------------------------------------------------------------------------
// Delay line
//-----------------------------------------------------------------------------

// A fresh silicon spark starts an idle delay at its temperature above freezing, in whole
// kelvin of the stored float; 274.15 K and below is raised to 274.15 K and starts nothing.
TEST_F(Powered, ASiliconSparkStartsTheDelayAtItsTemperature)
{
	struct Case
	{
		const char* name;
		float temp;
		int sparkCt, sparkLife, life;
		int lifeAfter;
		float tempAfter;
	};
	const Case cases[] = {
		{ "275.15 K", 275.15f, PT_PSCN, 3, 0, 1, 275.15f },
		{ "283.15 K", 283.15f, PT_PSCN, 3, 0, 9, 283.15f },
		// 373.15 as a float is a little below, so the double difference truncates to 99.
		{ "373.15 K", 373.15f, PT_PSCN, 1, 0, 99, 373.15f },
		{ "274.15 K", 274.15f, PT_PSCN, 3, 0, 0, 274.15f },
		{ "below, raised", 200.0f, PT_PSCN, 3, 0, 0, 274.15f },
		{ "spark too fresh", 283.15f, PT_PSCN, 4, 0, 0, 283.15f },
		{ "spark spent", 283.15f, PT_PSCN, 0, 0, 0, 283.15f },
		{ "n-silicon spark", 283.15f, PT_NSCN, 3, 0, 0, 283.15f },
		{ "metal spark", 283.15f, PT_METL, 3, 0, 0, 283.15f },
		{ "already counting", 283.15f, PT_PSCN, 3, 5, 4, 283.15f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int d = Make(X, Y, PT_DLAY);
		sim->parts[d].temp = c.temp;
		sim->parts[d].life = c.life;
		MakeSpark(X - 2, Y + 1, c.sparkCt, c.sparkLife);
		EXPECT_EQ(Run(d), 0);
		EXPECT_EQ(sim->parts[d].life, c.lifeAfter);
		EXPECT_FLOAT_EQ(sim->parts[d].temp, c.tempAfter);
	}
}

// Neighbouring delays copy a count, one less or one more by slot order, since a particle in a
// higher slot counts down later in the same frame; insulator midway cuts them off.
TEST_F(Powered, DelaysShareTheirCountBySlotOrder)
{
	struct Case
	{
		const char* name;
		bool testedFirst; // the delay under test is in the lower slot
		int life, otherLife;
		bool insulated;
		int lifeAfter, otherAfter;
	};
	const Case cases[] = {
		{ "takes, lower slot", true, 0, 6, false, 5, 6 },
		{ "takes, higher slot", false, 0, 6, false, 6, 6 },
		{ "gives, lower slot", true, 6, 0, false, 5, 6 },
		{ "gives, higher slot", false, 6, 0, false, 5, 5 },
		{ "both counting", true, 6, 3, false, 5, 3 },
		{ "insulator midway", true, 0, 6, true, 0, 6 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		int d, other;
		if (c.testedFirst)
		{
			d = Make(X, Y, PT_DLAY);
			other = Make(X + 2, Y, PT_DLAY);
		}
		else
		{
			other = Make(X + 2, Y, PT_DLAY);
			d = Make(X, Y, PT_DLAY);
		}
		if (c.insulated)
			Make(X + 1, Y, PT_INSL);
		sim->parts[d].life = c.life;
		sim->parts[other].life = c.otherLife;
		Run(d);
		EXPECT_EQ(sim->parts[d].life, c.lifeAfter);
		EXPECT_EQ(sim->parts[other].life, c.otherAfter);
	}
}

// The delay sparks its n-silicon neighbours in the update whose count passes 1, not before,
// and not across insulator.
TEST_F(Powered, ADelaySparksNSiliconWhenItsCountRunsOut)
{
	struct Case
	{
		const char* name;
		int life;
		bool insulated;
		bool sparked;
	};
	const Case cases[] = {
		{ "count 1", 1, false, true },
		{ "count 2", 2, false, false },
		{ "idle", 0, false, false },
		{ "insulator midway", 1, true, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int d = Make(X, Y, PT_DLAY);
		sim->parts[d].life = c.life;
		const int n = Make(X, Y + 2, PT_NSCN);
		if (c.insulated)
			Make(X, Y + 1, PT_INSL);
		Run(d);
		EXPECT_EQ(sim->parts[n].type == PT_SPRK, c.sparked);
		EXPECT_EQ(sim->parts[d].life, c.life > 0 ? c.life - 1 : 0);
	}
}

// A line of delays between a silicon spark and n-silicon passes the signal on as many frames
// later as its temperature says (one frame of spark travel on top), and a line at 274.15 K
// passes nothing.
TEST_F(Powered, ADelayLinePassesTheSignalLaterByItsTemperature)
{
	struct Case
	{
		float temp;
		int frames; // 0: never within 40 frames
	};
	const Case cases[] = { { 275.15f, 2 }, { 278.15f, 5 }, { 283.15f, 10 }, { 293.15f, 20 }, { 274.15f, 0 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		Reset();
		// p-silicon, four delays, n-silicon: too far apart for the spark to jump across itself.
		const int source = Make(X, Y, PT_PSCN);
		for (int k = 1; k <= 4; k++)
			sim->parts[Make(X + k, Y, PT_DLAY)].temp = c.temp;
		Make(X + 5, Y, PT_NSCN);
		sim->parts[source].life = 4;
		sim->parts[source].ctype = PT_PSCN;
		sim->PartChangeType(source, X, Y, PT_SPRK);
		EXPECT_EQ(FramesUntilSpark(X + 5, Y, 40), c.frames);
	}
}

//-----------------------------------------------------------------------------
// Pumps
//-----------------------------------------------------------------------------

// An on pump moves the pressure of its cell and the four beside it a tenth of the way to its
// temperature above freezing each frame, and leaves the diagonal cells alone; off, nothing.
TEST_F(Powered, APumpDrivesThePressureOfAPlusOfCells)
{
	struct Case
	{
		const char* name;
		float temp;
		int life;
		float target; // NAN: unchanged
	};
	const Case cases[] = {
		{ "hot", 373.15f, 10, 100.0f },
		{ "freezing point", 273.15f, 10, 0.0f },
		{ "cold", 173.15f, 10, -100.0f },
		{ "off", 373.15f, 0, NAN },
		{ "switching off", 373.15f, 5, NAN },
	};
	const int cx = X / CELL, cy = Y / CELL;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		FreezeAir();
		for (int dx = -1; dx <= 1; dx++)
			for (int dy = -1; dy <= 1; dy++)
				Pressure(cx + dx, cy + dy) = 20.0f;
		const int p = Make(X, Y, PT_PUMP);
		sim->parts[p].temp = c.temp;
		sim->parts[p].life = c.life;
		Run(p);
		const float once = std::isnan(c.target) ? 20.0f : 20.0f + (c.target - 20.0f) * 0.1f;
		for (auto [dx, dy] : { std::pair{ 0, 0 }, { -1, 0 }, { 1, 0 }, { 0, -1 }, { 0, 1 } })
			EXPECT_FLOAT_EQ(Pressure(cx + dx, cy + dy), once) << dx << "," << dy;
		EXPECT_FLOAT_EQ(Pressure(cx + 1, cy + 1), 20.0f);
		for (int f = 0; f < 200; f++)
			Run(p);
		EXPECT_NEAR(Pressure(cx, cy), std::isnan(c.target) ? 20.0f : c.target, 0.01f);
	}
}

// The pump's edge test adds the cell offset to the pixel: at x = 4 the cell to the left is
// left alone, at x = 5 it is pumped; at y = 5 the cell above is left alone, at y = 6 pumped.
TEST_F(Powered, APumpNearTheEdgeSkipsCellsByItsPixel)
{
	struct Case
	{
		int x, y, dx, dy;
		bool pumped;
	};
	const Case cases[] = {
		{ 4, 100, -1, 0, false }, { 5, 100, -1, 0, true },   { 100, 5, 0, -1, false },
		{ 100, 6, 0, -1, true },  { 607, 100, 1, 0, false }, { 606, 100, 1, 0, true },
		{ 100, 379, 0, 1, false }, { 100, 378, 0, 1, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
		Reset();
		FreezeAir();
		const int p = Make(c.x, c.y, PT_PUMP);
		sim->parts[p].temp = 373.15f;
		Run(p);
		EXPECT_EQ(Pressure(c.x / CELL + c.dx, c.y / CELL + c.dy) != 0.0f, c.pumped);
		EXPECT_NE(Pressure(c.x / CELL, c.y / CELL), 0.0f);
	}
}

// Both pumps hold their temperature within 17.15-529.15 K while on; the gravity pump sets the
// mass of its cell to a fifth of its temperature above freezing.
TEST_F(Powered, PumpsClampTheirTemperatureWhileOn)
{
	struct Case
	{
		int element;
		float temp;
		int life;
		float tempAfter, mass;
	};
	const Case cases[] = {
		{ PT_GPMP, 600.0f, 10, 529.15f, 51.2f }, { PT_GPMP, 10.0f, 10, 17.15f, -51.2f },
		{ PT_GPMP, 373.15f, 10, 373.15f, 20.0f }, { PT_GPMP, 600.0f, 0, 600.0f, 0.0f },
		{ PT_PUMP, 600.0f, 10, 529.15f, 0.0f },   { PT_PUMP, 10.0f, 10, 17.15f, 0.0f },
		{ PT_PUMP, 600.0f, 3, 600.0f, 0.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(sim->elements[c.element].Name) + " " + std::to_string(c.temp) + " life " + std::to_string(c.life));
		Reset();
		FreezeAir();
		const int p = Make(X, Y, c.element);
		sim->parts[p].temp = c.temp;
		sim->parts[p].life = c.life;
		Run(p);
		EXPECT_FLOAT_EQ(sim->parts[p].temp, c.tempAfter);
		EXPECT_NEAR(sim->gravmap[(Y / CELL) * XCELLS + X / CELL], c.mass, 1e-4f);
	}
}

//-----------------------------------------------------------------------------
// Switching
//-----------------------------------------------------------------------------

// The pushing form: a connected line switches on in the frame one of it is switched on, and
// switches off as a wave once one of it is on its way off; a silicon spark switches on, an
// n-silicon spark off.
TEST_F(Powered, HeatSwitchesSwitchOnTogetherAndOffAsAWave)
{
	for (int k = 0; k < 8; k++)
		Make(X + k, Y, PT_HSWC);
	auto lives = [&] {
		std::string s;
		for (int k = 0; k < 8; k++)
			s += std::to_string(sim->parts[ID(sim->pmap[Y][X + k])].life) + " ";
		return s;
	};
	// The spark, in a higher slot, switches the two within its reach after their updates; in
	// the next frame the first of them switches the rest on, down the line in slot order.
	const int spark = MakeSpark(X - 1, Y, PT_PSCN, 4);
	Step();
	EXPECT_EQ(lives(), "10 10 0 0 0 0 0 0 ");
	Step();
	EXPECT_EQ(lives(), "10 10 10 10 10 10 10 10 ");
	sim->PartKill(spark);

	MakeSpark(X + 8, Y, PT_NSCN, 4);
	Step();
	EXPECT_EQ(lives(), "10 10 10 10 10 10 9 9 ");
	Step();
	// Those on beside the ones at 8 follow them down.
	EXPECT_EQ(lives(), "10 10 10 10 9 9 8 8 ");
	Step(12);
	EXPECT_EQ(lives(), "0 0 0 0 0 0 0 0 ");
}

// Heat passes through a heat switch only while it is on.
TEST_F(Powered, AHeatSwitchConductsOnlyWhileOn)
{
	for (int life : { 0, 10 })
	{
		SCOPED_TRACE(life);
		Reset();
		const int hot = Make(X, Y, PT_HSWC), cold = Make(X + 1, Y, PT_HSWC);
		sim->parts[hot].temp = 1000.0f;
		sim->parts[cold].temp = 300.0f;
		sim->parts[hot].life = sim->parts[cold].life = life;
		Step(30);
		if (life == 10)
		{
			EXPECT_NEAR(sim->parts[hot].temp, sim->parts[cold].temp, 50.0f);
		}
		else
		{
			EXPECT_FLOAT_EQ(sim->parts[hot].temp, 1000.0f);
			EXPECT_FLOAT_EQ(sim->parts[cold].temp, 300.0f);
		}
	}
}

// The pulling form (powered void, powered cloner), one update: count down, then sparks within
// 1-3 of their life switch it, and neighbours of its own element pass their state on.
TEST_F(Powered, PullingElementsTakeTheirStateFromSparksAndNeighbours)
{
	struct Case
	{
		const char* name;
		int life;
		int neighbour, neighbourCt, neighbourLife; // neighbour 0: the same element
		int lifeAfter;
	};
	const Case cases[] = {
		{ "silicon spark", 0, PT_SPRK, PT_PSCN, 2, 10 },
		{ "n-silicon spark", 10, PT_SPRK, PT_NSCN, 1, 9 },
		{ "fresh spark", 0, PT_SPRK, PT_PSCN, 4, 0 },
		{ "metal spark", 0, PT_SPRK, PT_METL, 3, 0 },
		{ "on beside switching off", 10, 0, 0, 5, 9 },
		{ "idle beside on", 0, 0, 0, 10, 10 },
		{ "idle beside switching off", 0, 0, 0, 5, 0 },
		{ "counting down", 6, 0, 0, 0, 5 },
		{ "counting down beside on", 6, 0, 0, 10, 5 },
	};
	for (int element : { PT_PVOD, PT_PCLN })
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::string(sim->elements[element].Name) + " " + c.name);
			Reset();
			const int p = Make(X, Y, element);
			sim->parts[p].life = c.life;
			if (c.neighbour == PT_SPRK)
				MakeSpark(X + 2, Y - 2, c.neighbourCt, c.neighbourLife);
			else
				sim->parts[Make(X + 2, Y - 2, element)].life = c.neighbourLife;
			Run(p);
			EXPECT_EQ(sim->parts[p].life, c.lifeAfter);
		}
}

// An on powered void swallows what falls into it; off, the sand rests on it.
TEST_F(Powered, APoweredVoidDestroysWhatEntersItWhileOn)
{
	for (int life : { 10, 0 })
	{
		SCOPED_TRACE(life);
		Reset();
		for (int k = -3; k <= 3; k++)
			sim->parts[Make(X + k, Y, PT_PVOD)].life = life;
		Make(X, Y - 6, PT_SAND);
		Step(20);
		EXPECT_EQ(Count(PT_SAND), life == 10 ? 0 : 1);
		EXPECT_EQ(Count(PT_PVOD), 7);
	}
}

//-----------------------------------------------------------------------------
// Liquid crystal
//-----------------------------------------------------------------------------

// Charging brightens by 2 an update to 10, then the crystal is on; discharging darkens by 2
// to 0, then it is off. A charging crystal already passes the charging to its idle
// neighbours, and a discharging one the discharging to its on neighbours.
TEST_F(Powered, LiquidCrystalChargesAndDischargesByTwo)
{
	struct Case
	{
		const char* name;
		int state, life;
		int neighbourState;
		int stateAfter, lifeAfter, neighbourAfter;
	};
	const Case cases[] = {
		{ "charging", 2, 0, 0, 2, 2, 2 },          { "charging to 10", 2, 9, 0, 2, 10, 2 },
		{ "charged", 2, 10, 0, 3, 10, 2 },         { "on", 3, 10, 0, 3, 10, 2 },
		{ "on beside on", 3, 10, 3, 3, 10, 3 },    { "discharging", 1, 10, 3, 1, 8, 1 },
		{ "discharging to 0", 1, 1, 3, 1, 0, 1 },  { "discharged", 1, 0, 3, 0, 0, 1 },
		{ "off", 0, 0, 3, 0, 0, 1 },               { "off beside charging", 0, 0, 2, 0, 0, 2 },
		{ "other state", 7, 4, 3, 7, 4, 3 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int l = Make(X, Y, PT_LCRY), n = Make(X + 1, Y + 1, PT_LCRY);
		const int far = Make(X + 2, Y, PT_LCRY); // beyond the 8 neighbours
		sim->parts[l].tmp = c.state;
		sim->parts[l].life = c.life;
		sim->parts[l].tmp2 = c.life;
		sim->parts[n].tmp = c.neighbourState;
		sim->parts[far].tmp = c.neighbourState;
		Run(l);
		EXPECT_EQ(sim->parts[l].tmp, c.stateAfter);
		EXPECT_EQ(sim->parts[l].life, c.lifeAfter);
		EXPECT_EQ(sim->parts[l].tmp2, c.lifeAfter);
		EXPECT_EQ(sim->parts[n].tmp, c.neighbourAfter);
		EXPECT_EQ(sim->parts[far].tmp, c.neighbourState);
	}
}

// A silicon spark charges a block of crystal to full brightness, and an n-silicon spark then
// discharges it all.
TEST_F(Powered, ASparkChargesABlockOfLiquidCrystal)
{
	for (int k = 0; k < 6; k++)
		for (int j = 0; j < 3; j++)
			Make(X + k, Y + j, PT_LCRY);
	const int spark = MakeSpark(X - 1, Y + 1, PT_PSCN, 4);
	Step(20);
	sim->PartKill(spark);
	for (int k = 0; k < 6; k++)
		for (int j = 0; j < 3; j++)
		{
			const Particle& p = sim->parts[ID(sim->pmap[Y + j][X + k])];
			EXPECT_EQ(p.tmp, 3) << k << "," << j;
			EXPECT_EQ(p.tmp2, 10) << k << "," << j;
		}
	MakeSpark(X - 1, Y + 1, PT_NSCN, 4);
	Step(20);
	for (int k = 0; k < 6; k++)
		for (int j = 0; j < 3; j++)
		{
			const Particle& p = sim->parts[ID(sim->pmap[Y + j][X + k])];
			EXPECT_EQ(p.tmp, 0) << k << "," << j;
			EXPECT_EQ(p.tmp2, 0) << k << "," << j;
		}
}

//-----------------------------------------------------------------------------
// Powered cloners
//-----------------------------------------------------------------------------

// Without an element to emit, a cloner takes the last one in its 3 x 3 block, the energy
// particle of a pixel before its matter, never a cloner, spark or silicon; for life and lava
// it remembers that particle's ctype.
TEST_F(Powered, APoweredClonerPicksWhatItEmits)
{
	struct Neighbour
	{
		int dx, dy, element, ctype;
	};
	struct Case
	{
		const char* name;
		int ctype, tmp;
		std::vector<Neighbour> neighbours;
		int ctypeAfter, tmpAfter;
	};
	const Case cases[] = {
		{ "sand", 0, 0, { { 1, 0, PT_SAND, 0 } }, PT_SAND, 0 },
		{ "last in scan order", 0, 0, { { 1, -1, PT_WATR, 0 }, { -1, 1, PT_SAND, 0 } }, PT_WATR, 0 },
		{ "lower row of a column later", 0, 0, { { 0, 1, PT_WATR, 0 }, { 0, -1, PT_SAND, 0 } }, PT_WATR, 0 },
		{ "photon over glass", 0, 0, { { 1, 0, PT_GLAS, 0 }, { 1, 0, PT_PHOT, 0 } }, PT_PHOT, 0 },
		{ "photon on its own pixel", 0, 0, { { 0, 0, PT_PHOT, 0 } }, PT_PHOT, 0 },
		{ "not to be cloned", 0, 0,
			{ { -1, -1, PT_CLNE, 0 }, { -1, 0, PT_PSCN, 0 }, { -1, 1, PT_NSCN, 0 }, { 1, 1, PT_BCLN, 0 },
				{ 1, 0, PT_PBCN, 0 }, { 0, 1, PT_PCLN, 0 } },
			0, 0 },
		{ "life", 0, 0, { { 1, 0, PT_LIFE, 5 } }, PT_LIFE, 5 },
		{ "lava", 0, 0, { { 1, 0, PT_LAVA, PT_IRON } }, PT_LAVA, PT_IRON },
		{ "set already", PT_WATR, 7, { { 1, 0, PT_SAND, 0 } }, PT_WATR, 7 },
		{ "invalid ctype", 300, 7, { { 1, 0, PT_SAND, 0 } }, PT_SAND, 7 },
		{ "life with a bad variant", PT_LIFE, 40, { { 1, 0, PT_SAND, 0 } }, PT_SAND, 40 },
		{ "beyond the block", 0, 0, { { 2, 0, PT_SAND, 0 } }, 0, 0 },
	};
	for (int element : { PT_PCLN, PT_PBCN })
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::string(sim->elements[element].Name) + " " + c.name);
			Reset();
			const int p = Make(X, Y, element);
			sim->parts[p].ctype = c.ctype;
			sim->parts[p].tmp = c.tmp;
			for (const Neighbour& n : c.neighbours)
				sim->parts[Make(X + n.dx, Y + n.dy, n.element)].ctype = n.ctype;
			Run(p);
			EXPECT_EQ(sim->parts[p].ctype, c.ctypeAfter);
			EXPECT_EQ(sim->parts[p].tmp, c.tmpAfter);
		}
}

// An on cloner of photons sends eight, one to each neighbour at speed 3 (diagonals 3 in each
// axis); those in slots the pass has still to visit wait a frame before they move.
TEST_F(Powered, APhotonClonerEmitsEightPhotons)
{
	const int low = Make(X + 10, Y, PT_SAND); // slot 0, freed for the first photon
	const int p = Make(X, Y, PT_PCLN);
	sim->PartKill(low);
	sim->parts[p].ctype = PT_PHOT;
	sim->parts[p].life = 10;
	Run(p);
	EXPECT_EQ(Count(PT_PHOT), 8);
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
		{
			if (!dx && !dy)
				continue;
			const int r = sim->photons[Y + dy][X + dx];
			ASSERT_EQ(TYP(r), PT_PHOT) << dx << "," << dy;
			const Particle& ph = sim->parts[ID(r)];
			EXPECT_FLOAT_EQ(ph.vx, 3.0f * dx);
			EXPECT_FLOAT_EQ(ph.vy, 3.0f * dy);
			EXPECT_EQ((ph.flags & FLAG_SKIPMOVE) != 0, ID(r) > p) << dx << "," << dy;
		}
}

// Any other element: one particle at a neighbour picked by two draws, the row first; a cloner
// of lightning does so 1 time in 30; a cloner of life fills its 3 x 3 block with that variant.
TEST_F(Powered, APoweredClonerEmitsOneParticleAtARandomNeighbour)
{
	for (int seed = 1; seed <= 20; seed++)
	{
		SCOPED_TRACE(seed);
		Reset();
		const int p = Make(X, Y, PT_PCLN);
		sim->parts[p].ctype = PT_WATR;
		sim->parts[p].life = 10;
		SeedRand(seed);
		const int dy = Rand() % 3 - 1;
		const int dx = Rand() % 3 - 1;
		SeedRand(seed);
		Run(p);
		EXPECT_EQ(Count(PT_WATR), dx || dy ? 1 : 0);
		if (dx || dy)
		{
			EXPECT_EQ(TYP(sim->pmap[Y + dy][X + dx]), PT_WATR);
		}
	}

	Reset();
	const int light = Make(X, Y, PT_PCLN);
	sim->parts[light].ctype = PT_LIGH;
	sim->parts[light].life = 10;
	int created = 0;
	const int trials = 3000;
	for (int k = 0; k < trials; k++)
	{
		Run(light);
		for (int j = 0; j <= sim->lastActiveIndex; j++)
		{
			if (sim->parts[j].type == PT_LIGH)
			{
				sim->PartKill(j);
				created++;
			}
		}
	}
	EXPECT_GT(created, 60); // about 100 less the draws that land on the cloner itself
	EXPECT_LT(created, 130);

	Reset();
	const int life = Make(X, Y, PT_PCLN);
	sim->parts[life].ctype = PT_LIFE;
	sim->parts[life].tmp = 3;
	sim->parts[life].life = 10;
	Run(life);
	EXPECT_EQ(Count(PT_LIFE), 8);
	for (int j = 0; j <= sim->lastActiveIndex; j++)
	{
		if (sim->parts[j].type == PT_LIFE)
		{
			EXPECT_EQ(sim->parts[j].ctype, 3);
		}
	}
}

// Lava from a cloner remembers the element in tmp only when that element melts into lava.
TEST_F(Powered, ClonedLavaRemembersWhatMeltedIntoIt)
{
	struct Case
	{
		int tmp, ctypeAfter;
	};
	const Case cases[] = { { PT_IRON, PT_IRON }, { PT_DMND, 0 }, { 0, 0 }, { 300, 0 }, { -5, 0 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.tmp);
		Reset();
		const int p = Make(X, Y, PT_PCLN);
		sim->parts[p].ctype = PT_LAVA;
		sim->parts[p].tmp = c.tmp;
		sim->parts[p].life = 10;
		for (int k = 0; k < 30 && !Count(PT_LAVA); k++)
			Run(p);
		const int lava = Find(PT_LAVA, X - 1, Y - 1, X + 1, Y + 1);
		ASSERT_GE(lava, 0);
		EXPECT_EQ(sim->parts[lava].ctype, c.ctypeAfter);
	}
}

// A powered cloner starts on a silicon spark and stops on an n-silicon one.
TEST_F(Powered, APoweredClonerStartsAndStopsBySparks)
{
	const int p = Make(X, Y, PT_PCLN);
	sim->parts[p].ctype = PT_SAND;
	for (int k = -2; k <= 2; k++)
		Make(X + k, Y + 3, PT_GLAS); // a floor below, so the sand stays near
	Step(5);
	EXPECT_EQ(Count(PT_SAND), 0) << "off";
	// The spark sits two above the cloner, where the sand never piles.
	const int on = MakeSpark(X, Y - 2, PT_PSCN, 4);
	Step(5);
	sim->PartKill(on);
	EXPECT_GE(Count(PT_SAND), 2);
	ASSERT_EQ(sim->pmap[Y - 2][X], 0);
	MakeSpark(X, Y - 2, PT_NSCN, 4);
	// Seen at life 3 in the second frame: the cloner turns to 9 before it would emit.
	Step(2);
	const int atStop = Count(PT_SAND);
	Step(20);
	EXPECT_EQ(Count(PT_SAND), atStop) << "stopped";
	EXPECT_EQ(sim->parts[p].life, 0);
}

// A breakable cloner breaks above pressure 4, drifts with the air for 80-119 frames and is
// gone; intact, it counts down from any life but 10 and emits and spreads while on.
TEST_F(Powered, ABreakableClonerBreaksUnderPressure)
{
	FreezeAir();
	const int cx = X / CELL, cy = Y / CELL;
	const int p = Make(X, Y, PT_PBCN);
	Pressure(cx, cy) = 4.0f;
	Run(p);
	EXPECT_EQ(sim->parts[p].tmp2, 0) << "at 4";
	Pressure(cx, cy) = 4.5f;
	sim->vx[cy][cx] = 2.0f;
	sim->vy[cy][cx] = -1.0f;
	Run(p);
	const int frames = sim->parts[p].tmp2 + 1;
	EXPECT_GE(frames, 80);
	EXPECT_LE(frames, 119);
	EXPECT_FLOAT_EQ(sim->parts[p].vx, 0.2f);
	EXPECT_FLOAT_EQ(sim->parts[p].vy, -0.1f);
	int gone = 1;
	while (sim->parts[p].type == PT_PBCN && gone < 200)
	{
		gone++;
		const int ret = Run(p);
		EXPECT_EQ(ret, sim->parts[p].type == PT_PBCN ? 0 : 1);
	}
	EXPECT_EQ(gone, frames);

	Reset();
	const int q = Make(X, Y, PT_PBCN), other = Make(X + 2, Y, PT_PBCN);
	sim->parts[q].ctype = PT_WATR;
	sim->parts[q].life = 12;
	Run(q);
	EXPECT_EQ(sim->parts[q].life, 11) << "counts down from above 10";
	EXPECT_EQ(Count(PT_WATR), 0);
	sim->parts[q].life = 10;
	int runs = 0;
	while (!Count(PT_WATR) && runs++ < 20)
		Run(q);
	EXPECT_EQ(Count(PT_WATR), 1);
	EXPECT_EQ(sim->parts[other].life, 10) << "switched on by its neighbour";
}

//-----------------------------------------------------------------------------
// Store
//-----------------------------------------------------------------------------

// An empty, ready store takes in one particle that is not solid and not a store, of its
// ctype when it has one, and keeps its temperature, life, tmp and ctype.
TEST_F(Powered, AStoreCapturesOneParticleItAccepts)
{
	struct Case
	{
		const char* name;
		int ctype, life;
		std::vector<int> neighbours; // at (x + 1, y - 1), (x + 2, y), ...
		int stored;
	};
	const Case cases[] = {
		{ "water", 0, 0, { PT_WATR }, PT_WATR },
		{ "only water", PT_WATR, 0, { PT_SAND, PT_WATR }, PT_WATR },
		{ "no water", PT_WATR, 0, { PT_SAND }, 0 },
		{ "not solids", 0, 0, { PT_METL }, 0 },
		{ "not stores", 0, 0, { PT_STOR }, 0 },
		{ "first in scan order", 0, 0, { PT_OIL, PT_WATR }, PT_OIL },
		{ "not while waiting", 0, 3, { PT_WATR }, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int s = Make(X, Y, PT_STOR);
		sim->parts[s].ctype = c.ctype;
		sim->parts[s].life = c.life;
		std::vector<int> made;
		for (int k = 0; k < (int)c.neighbours.size(); k++)
		{
			const int n = Make(X + 1 + k, Y - 1 + k, c.neighbours[k]);
			sim->parts[n].temp = 350.0f + k;
			sim->parts[n].life = 77 + k;
			sim->parts[n].tmp = 123456789 + k;
			sim->parts[n].ctype = -7 - k;
			made.push_back(n);
		}
		Run(s);
		EXPECT_EQ(sim->parts[s].tmp, c.stored);
		const int before = (int)c.neighbours.size() + 1;
		EXPECT_EQ(Count(PT_WATR) + Count(PT_SAND) + Count(PT_METL) + Count(PT_OIL) + Count(PT_STOR),
			before - (c.stored ? 1 : 0));
		EXPECT_EQ(sim->parts[s].life, c.life > 0 ? c.life - 1 : 0);
		if (!c.stored)
			continue;
		int k = 0;
		while (c.neighbours[k] != c.stored)
			k++;
		EXPECT_EQ(sim->parts[made[k]].type, 0);
		EXPECT_FLOAT_EQ(sim->parts[s].temp, 350.0f + k);
		EXPECT_EQ(sim->parts[s].tmp2, 77 + k);
	}
}

// A fresh silicon spark lets the stored particle out below the store first (then to the right
// and to the left, then level, then above), with all it had; the store then waits 10 frames.
// With every place taken it keeps the particle.
TEST_F(Powered, AStoreGivesOutOnASiliconSpark)
{
	struct Case
	{
		const char* name;
		std::vector<std::pair<int, int>> taken;
		int sparkCt, sparkLife;
		int outX, outY; // 0, 0: kept
	};
	const std::vector<std::pair<int, int>> belowRow = { { 0, 1 }, { 1, 1 }, { -1, 1 } };
	std::vector<std::pair<int, int>> all = { { 0, 1 }, { 1, 1 }, { -1, 1 }, { 1, 0 }, { -1, 0 }, { 0, -1 }, { 1, -1 }, { -1, -1 } };
	const Case cases[] = {
		{ "below", {}, PT_PSCN, 3, 0, 1 },
		{ "below right", { { 0, 1 } }, PT_PSCN, 1, 1, 1 },
		{ "below left", { { 0, 1 }, { 1, 1 } }, PT_PSCN, 2, -1, 1 },
		{ "right", belowRow, PT_PSCN, 3, 1, 0 },
		{ "above", { { 0, 1 }, { 1, 1 }, { -1, 1 }, { 1, 0 }, { -1, 0 } }, PT_PSCN, 3, 0, -1 },
		{ "nowhere", all, PT_PSCN, 3, 0, 0 },
		{ "n-silicon spark", {}, PT_NSCN, 3, 0, 0 },
		{ "fresh spark", {}, PT_PSCN, 4, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int s = Make(X, Y, PT_STOR);
		for (auto [dx, dy] : c.taken)
			Make(X + dx, Y + dy, PT_GLAS);
		const int w = Make(X + 2, Y - 2, PT_WATR);
		sim->parts[w].temp = 333.0f;
		sim->parts[w].life = 55;
		sim->parts[w].tmp = 0x7654321; // beyond what a float holds whole
		sim->parts[w].ctype = PT_SALT;
		Run(s);
		ASSERT_EQ(sim->parts[s].tmp, PT_WATR);
		MakeSpark(X - 2, Y + 2, c.sparkCt, c.sparkLife);
		Run(s);
		if (!c.outX && !c.outY)
		{
			EXPECT_EQ(Count(PT_WATR), 0);
			EXPECT_EQ(sim->parts[s].tmp, PT_WATR);
			continue;
		}
		const int r = sim->pmap[Y + c.outY][X + c.outX];
		ASSERT_EQ(TYP(r), PT_WATR);
		const Particle& out = sim->parts[ID(r)];
		EXPECT_FLOAT_EQ(out.temp, 333.0f);
		EXPECT_EQ(out.life, 55);
		EXPECT_EQ(out.tmp, 0x7654321);
		EXPECT_EQ(out.ctype, PT_SALT);
		EXPECT_EQ(Count(PT_WATR), 1);
		EXPECT_EQ(sim->parts[s].tmp, 0);
		EXPECT_EQ(sim->parts[s].life, 10);
	}
}

// A store whose tmp names no element, or an element since disabled, keeps it and creates
// nothing on a spark.
TEST_F(Powered, AStoreKeepsWhatItCannotGiveOut)
{
	for (int stored : { 300, -4, (int)PT_WATR })
	{
		SCOPED_TRACE(stored);
		Reset();
		if (stored == PT_WATR)
			sim->elements[PT_WATR].Enabled = 0;
		const int s = Make(X, Y, PT_STOR);
		sim->parts[s].tmp = stored;
		MakeSpark(X - 2, Y, PT_PSCN, 3);
		Run(s);
		EXPECT_EQ(sim->parts[s].tmp, stored);
		EXPECT_EQ(Count(PT_WATR), 0);
		EXPECT_EQ(sim->lastActiveIndex, 1);
	}
}

//-----------------------------------------------------------------------------
// Drawing
//-----------------------------------------------------------------------------

// The switched elements brighten channels of their colour by min(life, 10) steps; very low
// edited lives stay within int.
TEST_F(Powered, SwitchedElementsBrightenWithTheirState)
{
	struct Case
	{
		int element;
		int stepR, stepG, stepB; // per unit of life; PBCN's green is half its red, rounded down
	};
	const Case cases[] = {
		{ PT_HSWC, 19, 0, 0 }, { PT_PUMP, 0, 0, 19 }, { PT_GPMP, 0, 19, 19 },
		{ PT_PVOD, 16, 0, 0 }, { PT_PCLN, 10, 10, 0 }, { PT_PBCN, 10, 5, 0 },
	};
	for (const Case& c : cases)
		for (int life : { 0, 3, 10, 25, -7, INT_MIN })
		{
			SCOPED_TRACE(std::string(sim->elements[c.element].Name) + " life " + std::to_string(life));
			Reset();
			const int p = Make(X, Y, c.element);
			sim->parts[p].life = life;
			const int colour = sim->elements[c.element].Colour;
			const Look look = Draw(p);
			EXPECT_EQ(look.ret, 0);
			EXPECT_EQ(look.mode, (int)(PMODE_FLAT | FIRE_ADD)); // left as it was
			if (life == INT_MIN)
			{
				EXPECT_LE(look.r, (colour >> 16) & 0xFF);
				continue;
			}
			const int steps = std::min(life, 10);
			const int g = c.element == PT_PBCN ? steps * 10 / 2 : steps * c.stepG;
			EXPECT_EQ(look.r, ((colour >> 16) & 0xFF) + steps * c.stepR);
			EXPECT_EQ(look.g, ((colour >> 8) & 0xFF) + g);
			EXPECT_EQ(look.b, (colour & 0xFF) + steps * c.stepB);
		}
}

// The delay brightens by the share of its delay still to run; with no delay at all (273.15 K,
// before an update has raised it) it adds nothing instead of dividing by zero, and next to no
// delay the sum stays within int.
TEST_F(Powered, ADelayIsDrawnByTheShareOfItsCountLeft)
{
	struct Case
	{
		float temp;
		int life;
		int q; // INT_MIN: only bounded
	};
	const Case cases[] = {
		{ 283.15f, 5, 50 },  { 283.15f, 0, 0 },   { 293.15f, 5, 25 },  { 276.15f, 1, 33 },
		{ 263.15f, 5, -50 }, { 273.15f, 0, 0 },   { 273.15f, 5, 0 },   { 273.15f, INT_MAX, 0 },
		{ std::nextafter(273.15f, 300.0f), INT_MAX, INT_MIN },
		{ std::nextafter(273.15f, 0.0f), 7, INT_MIN },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.temp) + " life " + std::to_string(c.life));
		Reset();
		const int d = Make(X, Y, PT_DLAY);
		sim->parts[d].temp = c.temp;
		sim->parts[d].life = c.life;
		const Look look = Draw(d);
		EXPECT_EQ(look.ret, 0);
		const int colour = sim->elements[PT_DLAY].Colour;
		const int dr = look.r - ((colour >> 16) & 0xFF), dg = look.g - ((colour >> 8) & 0xFF), db = look.b - (colour & 0xFF);
		EXPECT_EQ(dr, dg);
		EXPECT_EQ(dr, db);
		if (c.q == INT_MIN)
		{
			EXPECT_LE(std::abs(dr), 1000000);
			EXPECT_NE(dr, 0);
		}
		else
			EXPECT_EQ(dr, c.q);
	}
}

// Liquid crystal is grey by its brightness, or its decoration dimmed by it while decorations
// are shown; either way the decoration is not blended over it again.
TEST_F(Powered, LiquidCrystalIsDrawnByItsBrightness)
{
	struct Case
	{
		const char* name;
		int tmp2;
		unsigned int dcolour;
		int decorations;
		int r, g, b;
	};
	const Case cases[] = {
		{ "dark", 0, 0, 1, 80, 80, 80 },
		{ "half", 5, 0, 1, 130, 130, 130 },
		{ "bright", 10, 0, 1, 180, 180, 180 },
		{ "past bright", 14, 0, 1, 180, 180, 180 },
		{ "decorated, dark", 0, 0xFF64C8FA, 1, 10, 20, 25 },
		{ "decorated, half", 5, 0xFF64C8FA, 1, 20, 40, 50 },
		{ "decorated, bright", 10, 0xFF64C8FA, 1, 100, 200, 250 },
		{ "decorated, below zero", -90, 0xFF64C8FA, 1, 1, 2, 2 },
		{ "decorations hidden", 5, 0xFF64C8FA, 0, 130, 130, 130 },
		{ "transparent decoration", 5, 0x0064C8FA, 1, 130, 130, 130 },
		{ "edited far below zero", INT_MIN, 0xFF64C8FA, 1, 0, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int l = Make(X, Y, PT_LCRY);
		sim->parts[l].tmp2 = c.tmp2;
		sim->parts[l].dcolour = c.dcolour;
		const Look look = Draw(l, c.decorations);
		EXPECT_EQ(look.ret, 0);
		EXPECT_TRUE(look.mode & NO_DECO);
		EXPECT_EQ(look.r, c.r);
		EXPECT_EQ(look.g, c.g);
		EXPECT_EQ(look.b, c.b);
	}

	Reset();
	const int undecorated = Make(X, Y, PT_LCRY);
	sim->parts[undecorated].tmp2 = INT_MIN;
	EXPECT_LT(Draw(undecorated).r, 0) << "grey far below black, without overflow";
}

// The store glows in its light colour while it holds a particle.
TEST_F(Powered, AStoreGlowsWhileFull)
{
	const int s = Make(X, Y, PT_STOR);
	Look look = Draw(s);
	EXPECT_EQ(look.ret, 0);
	EXPECT_EQ(look.mode, (int)(PMODE_FLAT | FIRE_ADD));
	EXPECT_EQ((look.r << 16) | (look.g << 8) | look.b, 0x20AFAF);
	sim->parts[s].tmp = PT_WATR;
	look = Draw(s);
	EXPECT_EQ(look.mode, (int)(PMODE_FLAT | FIRE_ADD | PMODE_GLOW));
	EXPECT_EQ((look.r << 16) | (look.g << 8) | look.b, 0x50DFDF);
}
