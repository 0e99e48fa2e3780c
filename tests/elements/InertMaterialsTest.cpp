// Materials without update rules: their transitions come from their records alone; smoke,
// brick and the velocity-coloured dust draw by rules of their own.
#include <gtest/gtest.h>
#include <cmath>
#include "graphics/RenderConstants.h"
#include "simulation/Air.h"
#include "simulation/DrawingContext.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "WorldTest.h"

namespace
{
	class InertMaterials : public WorldTest
	{
	};

	// What a drawing rule leaves behind: the mode, pixel colour and fire values it writes through
	// its pointers, with its return value in result. The pixel alpha is not kept.
	struct Look
	{
		int mode, colr, colg, colb, firea, firer, fireg, fireb, result;
	};

	// Calls a drawing rule directly, with no frame or renderer involved. The rule works on a copy,
	// so the caller's particle stays as it was. The outputs start as a flat pixel in the given
	// colour with no fire, so a value the rule leaves alone reads back as that default: 0x808080
	// gives 128 in each channel.
	Look Draw(GraphicsFunc rule, DrawingContext& ctx, const Particle& part, int colour)
	{
		Particle p = part;
		int cola = 255;
		Look l{ PMODE_FLAT, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 0, 0, 0, 0, 0 };
		l.result = rule(&ctx, &p, 10, 10, &l.mode, &cola, &l.colr, &l.colg, &l.colb, &l.firea, &l.firer, &l.fireg, &l.fireb);
		return l;
	}
}

TEST_F(InertMaterials, ChangeByTemperatureAndPressureAlone)
{
	struct Case
	{
		const char* what;
		int element;
		float temp, pressure;
		// PT_NONE here means the particle is gone afterwards.
		int becomes;
	};
	const Case cases[] = {
		{ "liquid nitrogen boils away", PT_LNTG, 78.0f, 0.0f, PT_NONE },
		{ "liquid nitrogen freezes", PT_LNTG, 62.0f, 0.0f, PT_NICE },
		{ "nitrogen ice melts", PT_NICE, 64.0f, 0.0f, PT_LNTG },
		{ "gas liquefies under pressure", PT_GAS, 297.15f, 7.0f, PT_OIL },
		{ "gas catches fire when hot", PT_GAS, 580.0f, 0.0f, PT_FIRE },
		{ "oil boils into gas", PT_OIL, 340.0f, 0.0f, PT_GAS },
		{ "paste sets under pressure", PT_PSTE, 293.15f, 1.0f, PT_PSTS },
		{ "paste bakes into brick", PT_PSTE, 750.0f, 0.0f, PT_BRCK },
		{ "brick crumbles under pressure", PT_BRCK, 295.15f, 9.0f, PT_STNE },
		{ "brick melts", PT_BRCK, 1230.0f, 0.0f, PT_LAVA },
		{ "wax melts", PT_WAX, 320.0f, 0.0f, PT_MWAX },
		{ "molten wax sets", PT_MWAX, 317.0f, 0.0f, PT_WAX },
		{ "liquid oxygen boils", PT_LO2, 91.0f, 0.0f, PT_O2 },
		{ "diesel explodes under pressure", PT_DESL, 295.15f, 6.0f, PT_FIRE },
		{ "dry ice sublimes", PT_DRIC, 200.0f, 0.0f, PT_CO2 },
		{ "dead yeast dries to dust", PT_DYST, 480.0f, 0.0f, PT_DUST },
		{ "hot smoke flares up", PT_SMKE, 630.0f, 0.0f, PT_FIRE },
		{ "stone melts", PT_STNE, 990.0f, 0.0f, PT_LAVA },
		{ "salt melts", PT_SALT, 1180.0f, 0.0f, PT_LAVA },
		{ "dust stays dust", PT_DUST, 9000.0f, 100.0f, PT_DUST },
		{ "spawn point stays", PT_SPAWN, 9000.0f, 100.0f, PT_SPAWN },
		{ "gravity dust stays", PT_GRAV, 9000.0f, 100.0f, PT_GRAV },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		Reset();
		sim->air->airMode = 4; // the air holds the pressure it is given
		const int x = 202, y = 202;
		const int i = sim->PartCreate(SLOT_FORCED, x, y, c.element);
		ASSERT_GE(i, 0);
		// Stops at the first change of type, so a product that could itself change again is not
		// stepped further. A row that expects no change runs all four frames.
		for (int f = 0; f < 4 && sim->parts[i].type == c.element; f++)
		{
			// Set again before each frame, because a step may move the particle or alter its heat.
			// The pressure goes into the cell of the particle's present pixel: adding 0.5 before
			// truncating rounds to the nearest one, so 202.6 counts as 203.
			sim->parts[i].temp = c.temp;
			sim->pv[(int)(sim->parts[i].y + 0.5f) / CELL][(int)(sim->parts[i].x + 0.5f) / CELL] = c.pressure;
			Step();
		}
		EXPECT_EQ(sim->parts[i].type, c.becomes);
	}
}

TEST_F(InertMaterials, SmokeIsAlwaysTheSameBlendedGlow)
{
	DrawingContext ctx{ sim.get(), {} };
	Particle p{};
	// Life, temperature and the colour passed in are all far from the expected look, so a rule
	// that used one of them would show up.
	p.life = 200;
	p.temp = 9000.0f;
	const Look l = Draw(&Element_SMKE::graphics, ctx, p, 0x222222);
	EXPECT_EQ(l.mode, FIRE_BLEND);
	EXPECT_EQ((l.colr << 16) | (l.colg << 8) | l.colb, 0x373737);
	EXPECT_EQ(l.firea, 75);
	EXPECT_EQ((l.firer << 16) | (l.fireg << 8) | l.fireb, 0x373737);
	EXPECT_EQ(l.result, 1);
}

TEST_F(InertMaterials, MarkedBrickGlowsBlue)
{
	DrawingContext ctx{ sim.get(), {} };
	// 2 and -1 are here to show that only tmp 1 marks a brick, not just any nonzero value.
	for (int tmp : { 0, 1, 2, -1 })
	{
		SCOPED_TRACE(tmp);
		Particle p{};
		p.tmp = tmp;
		const Look l = Draw(&Element_BRCK::graphics, ctx, p, 0x808080);
		const bool marked = tmp == 1;
		EXPECT_EQ(l.mode, marked ? PMODE_FLAT | FIRE_ADD : PMODE_FLAT);
		// A marked brick gains 100 in blue alone: 128 + 100 = 228, which is the E4 in the fire
		// colour below.
		EXPECT_EQ(l.colb, marked ? 228 : 128);
		EXPECT_EQ(l.firea, marked ? 40 : 0);
		EXPECT_EQ((l.firer << 16) | (l.fireg << 8) | l.fireb, marked ? 0x8080E4 : 0);
		EXPECT_EQ(l.result, 0);
	}
}

// The element colour passed in plays no part. Each channel starts at 20, and velocity adds to it
// by direction and frame: at tick 0 a vx of 1 adds 60 to red and blue, while at tick 30 a vx of
// 0.5 adds 15 to all three.
TEST_F(InertMaterials, GravityDustColourFollowsVelocityAndFrame)
{
	DrawingContext ctx{ sim.get(), {} };
	struct Case
	{
		int tick;
		float vx, vy;
		int colour;
	};
	const Case cases[] = {
		{ 0, 0.0f, 0.0f, 0x141414 },
		{ 77, 0.0f, 0.0f, 0x141414 },
		{ 0, 1.0f, 0.0f, 0x501450 },   // (80, 20, 80)
		{ 0, 0.0f, 1.0f, 0x145050 },   // (20, 80, 80)
		{ 0, -1.0f, 0.0f, 0x505014 },  // (80, 80, 20)
		{ 0, 0.0f, -1.0f, 0x321432 },  // (50, 20, 50)
		{ 0, 1.0f, 1.0f, 0x50508C },   // (80, 80, 140)
		{ 10, 0.5f, -0.5f, 0x371E37 }, // (55, 30, 55)
		{ 30, 0.5f, 0.0f, 0x232323 },  // (35, 35, 35)
		{ 0, 0.01f, 0.0f, 0x141414 },  // 0.6 added, truncated
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.tick);
		// Must be set before drawing, since the same velocity gives other colours at another tick.
		sim->currentTick = c.tick;
		Particle p{};
		p.vx = c.vx;
		p.vy = c.vy;
		const Look l = Draw(&Element_GRAV::graphics, ctx, p, 0xFFE0A0);
		EXPECT_EQ((l.colr << 16) | (l.colg << 8) | l.colb, c.colour);
		EXPECT_EQ(l.mode, PMODE_FLAT);
		EXPECT_EQ(l.result, 0);
	}

	// Velocities a script or the property editor can set saturate the channels.
	Particle p{};
	p.vx = 1e30f;
	p.vy = NAN;
	sim->currentTick = 0;
	const Look l = Draw(&Element_GRAV::graphics, ctx, p, 0xFFE0A0);
	// Red may pass 255 here: the rule keeps a huge sum within int but does not cut it to a byte.
	EXPECT_GT(l.colr, 255);
	// Neither the huge vx nor the NaN vy adds to green, so it keeps its base of 20.
	EXPECT_EQ(l.colg, 20); // wave 0 at this frame
}
