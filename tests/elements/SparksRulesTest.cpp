// Sparks and conductors: which conductor a spark reaches, how a spark ends, batteries feeding a
// wire, switches, the wire automaton, coil lightning, tungsten, mercury's volume, and the
// drawing rules of sparks, switches, wire and tungsten.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/Air.h"
#include "simulation/DrawingContext.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "simulation/elements/Sparks.h"
#include "RuleTest.h"

namespace
{
	// Offsets in the tests below run as far as 30 pixels from this point, as with the far
	// electrode and the drawn tungsten, so moving it must leave that much room inside the field.
	constexpr int X = 100, Y = 100; // where the spark or the element under test sits

	// Run applies the rule of one particle and hands back the rule's return value, so most tests
	// here check a single update in isolation. The tests that need ageing, particle order or
	// movement call Step for whole frames instead.
	class Sparks : public RuleTest // Run, Make and MakeSpark
	{
	protected:
		struct Look
		{
			// The order matters: Draw fills this by position in its return statement, so a field
			// moved here silently takes another field's value.
			int mode, a, r, g, b, fa, fr, fg, fb, ret;
		};

		// The element's drawing rule on particle i, starting from the element's colour.
		Look Draw(int i)
		{
			Particle& p = sim->parts[i];
			const Element& e = sim->elements[p.type];
			EXPECT_NE(e.Graphics, nullptr);
			DrawingContext context{ sim.get(), {} };
			int mode = PMODE_FLAT, a = 255;
			// The packed colour has red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. A
			// rule that leaves a channel alone therefore reports the element's own byte, which the
			// unlit switch and the cool tungsten checks depend on.
			int r = (e.Colour >> 16) & 0xFF, g = (e.Colour >> 8) & 0xFF, b = e.Colour & 0xFF;
			int fa = 0, fr = 0, fg = 0, fb = 0;
			// The rule edits the locals through the pointers, so whatever it does not touch keeps
			// the defaults set above: flat mode, full alpha and no fire.
			const int ret = e.Graphics(&context, &p, PixelOf(p.x), PixelOf(p.y), &mode, &a, &r, &g, &b, &fa, &fr, &fg, &fb);
			return { mode, a, r, g, b, fa, fr, fg, fb, ret };
		}
	};
}

//-----------------------------------------------------------------------------
// Timing windows
//-----------------------------------------------------------------------------

TEST(SparkWindows, EachWindowHoldsTheLivesItNames)
{
	using sparks::Window;
	struct Case
	{
		Window window;
		// The life is the index into the string: "011100" puts lives 1, 2 and 3 inside and 0, 4
		// and 5 outside. Every string needs six characters, because the loop below reads index 0
		// to 5.
		const char* lives; // '1' where life 0..5 is in the window
	};
	const Case cases[] = {
		{ Window::Exactly3, "000100" },
		{ Window::OneTo3, "011100" },
		{ Window::Below3, "111000" },
		{ Window::Below4, "111100" },
		{ Window::Live, "011111" },
		{ Window::Any, "111111" },
	};
	for (const Case& c : cases)
		for (int life = 0; life <= 5; life++)
			EXPECT_EQ(sparks::InWindow(life, c.window), c.lives[life] == '1') << c.lives << " life " << life;
}

//-----------------------------------------------------------------------------
// Conduction
//-----------------------------------------------------------------------------

// One update of a fresh spark beside one idle particle: whether that particle becomes a spark.
TEST_F(Sparks, ASparkReachesOnlyTheConductorsItMay)
{
	struct Case
	{
		const char* name;
		// ct is the element the spark runs in, t the element of the idle particle, and rx, ry the
		// offset between them. Distance is the sum of both offsets: (2, 1) counts 3 and is
		// reached, (2, 2) counts 4 and is reached from a switch but not from p-silicon.
		int ct, t, rx, ry;
		float targetTemp;
		// Both flags suit rows with an offset of 2. Halving is integer division, so (2, 0) gives
		// the pixel (1, 0) between the two, while (1, 0) would give (0, 0), the spark's own pixel.
		bool insulatorAtMidpoint, insulatorBesideMidpoint;
		bool sparked;
	};
	const Case cases[] = {
		{ "p-silicon into n-silicon", PT_PSCN, PT_NSCN, 1, 0, 295.15f, false, false, true },
		{ "n-silicon never into p-silicon", PT_NSCN, PT_PSCN, 1, 0, 295.15f, false, false, false },
		{ "p-silicon into cold NTC", PT_PSCN, PT_NTCT, 1, 0, 300.0f, false, false, false },
		{ "p-silicon into hot NTC", PT_PSCN, PT_NTCT, 1, 0, 400.0f, false, false, true },
		{ "p-silicon into cold PTC", PT_PSCN, PT_PTCT, 1, 0, 300.0f, false, false, true },
		{ "p-silicon into hot PTC", PT_PSCN, PT_PTCT, 1, 0, 400.0f, false, false, false },
		{ "insulated wire never into metal", PT_INWR, PT_METL, 1, 0, 295.15f, false, false, false },
		{ "insulated wire into silicon", PT_INWR, PT_NSCN, 1, 0, 295.15f, false, false, true },
		{ "metal never into insulated wire", PT_METL, PT_INWR, 1, 0, 295.15f, false, false, false },
		{ "across a gap, distance 3", PT_PSCN, PT_PSCN, 2, 1, 295.15f, false, false, true },
		{ "not at distance 4", PT_PSCN, PT_PSCN, 2, 2, 295.15f, false, false, false },
		{ "a switch's spark at distance 4", PT_SWCH, PT_METL, 2, 2, 295.15f, false, false, true },
		{ "insulator at the midpoint", PT_PSCN, PT_PSCN, 2, 0, 295.15f, true, false, false },
		{ "insulator beside the midpoint", PT_PSCN, PT_PSCN, 2, 0, 295.15f, false, true, true },
		{ "electrode into metal", PT_ETRD, PT_METL, 1, 0, 295.15f, false, false, true },
		{ "electrode not into tungsten", PT_ETRD, PT_TUNG, 1, 0, 295.15f, false, false, false },
		{ "instant conductor into n-silicon", PT_INST, PT_NSCN, 1, 0, 295.15f, false, false, true },
		{ "instant conductor not into metal", PT_INST, PT_METL, 1, 0, 295.15f, false, false, false },
		{ "metal into warm quartz", PT_METL, PT_QRTZ, 1, 0, 295.15f, false, false, false },
		{ "metal into cold quartz", PT_METL, PT_QRTZ, 1, 0, 100.0f, false, false, true },
		{ "a switch's spark not into silicon", PT_SWCH, PT_PSCN, 1, 0, 295.15f, false, false, false },
		{ "into glass never", PT_METL, PT_GLAS, 1, 0, 295.15f, false, false, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int spark = MakeSpark(X, Y, c.ct);
		const int n = Make(X + c.rx, Y + c.ry, c.t);
		// Set after creation, because the NTC, PTC and quartz rows turn on the temperature of the
		// target: quartz conducts at 100 K but not at 295.15 K.
		sim->parts[n].temp = c.targetTemp;
		if (c.insulatorAtMidpoint)
			Make(X + c.rx / 2, Y + c.ry / 2, PT_INSL);
		if (c.insulatorBesideMidpoint)
			Make(X + c.rx / 2, Y + c.ry / 2 + 1, PT_INSL);
		Run(spark);
		EXPECT_EQ(sim->parts[n].type == PT_SPRK, c.sparked);
		if (c.sparked)
		{
			// The new spark keeps its conductor in ctype, which is what it turns back into at its
			// end, and starts at life 4.
			EXPECT_EQ(sim->parts[n].ctype, c.t);
			EXPECT_EQ(sim->parts[n].life, 4);
		}
		EXPECT_EQ(sim->CheckMaps(true), "");
	}
}

TEST_F(Sparks, AConductorAtRestAndALateSparkPassNothing)
{
	const int spark = MakeSpark(X, Y, PT_METL);
	const int resting = Make(X + 1, Y, PT_METL);
	// A conductor with life left is still resting and must refuse the spark, although metal beside
	// metal would otherwise take it.
	sim->parts[resting].life = 2;
	const int water = Make(X - 1, Y, PT_WATR);
	Run(spark); // life 3: too early for water
	EXPECT_EQ(sim->parts[resting].type, PT_METL);
	EXPECT_EQ(sim->parts[water].type, PT_WATR);
	// The later stage is set by hand instead of waiting for frames. Water refuses at life 3 and
	// accepts at 2, and then holds its spark for 6 instead of the 4 of the conduction table.
	sim->parts[spark].life = 2;
	Run(spark);
	EXPECT_EQ(sim->parts[water].type, PT_SPRK);
	EXPECT_EQ(sim->parts[water].life, 6);
}

// A spark at its end becomes its element again, resting as long as that element does.
TEST_F(Sparks, ASparkEndsIntoItsElement)
{
	struct Case
	{
		// ct is the spark's ctype, type and life are what the particle has afterwards. The life is
		// the rest period, from 4 for metal to 64 for water. The last two rows, ctype 0 and the
		// out-of-range 300, fall back to metal.
		int ct, type, life;
		float temp; // afterwards; the spark is at 400 K before
	};
	const Case cases[] = {
		{ PT_METL, PT_METL, 4, 400.0f },
		{ PT_PSCN, PT_PSCN, 4, 295.15f },
		{ PT_WATR, PT_WATR, 64, 295.15f },
		{ PT_SLTW, PT_SLTW, 54, 295.15f },
		{ PT_SWCH, PT_SWCH, 14, 400.0f },
		{ 0, PT_METL, 4, 400.0f },
		{ 300, PT_METL, 4, 400.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.ct);
		Reset();
		// Life 0 is the end of the spark, so a single update is enough to turn it back.
		const int spark = MakeSpark(X, Y, c.ct, 0);
		sim->parts[spark].temp = 400.0f;
		// Turning back returns 0 because the particle lives on; the spark that vanishes in the
		// next test returns 1.
		EXPECT_EQ(Run(spark), 0);
		EXPECT_EQ(sim->parts[spark].type, c.type);
		EXPECT_EQ(sim->parts[spark].ctype, 0);
		EXPECT_EQ(sim->parts[spark].life, c.life);
		EXPECT_FLOAT_EQ(sim->parts[spark].temp, c.temp);
	}
}

TEST_F(Sparks, ASparkOfASparkVanishes)
{
	// The ctype names a spark, so there is no conductor to go back to. The particle is removed in
	// its first update, without waiting for its life to run out, and its pixel in pmap is cleared
	// as well.
	const int spark = MakeSpark(X, Y, PT_SPRK);
	EXPECT_EQ(Run(spark), 1);
	EXPECT_EQ(sim->parts[spark].type, 0);
	EXPECT_EQ(sim->pmap[Y][X], 0);
}

// A battery at the right end of a 50-pixel wire painted left to right: each spark is made
// after the pass has gone by its slot, so the front moves its two-pixel reach once a frame.
// No pixel sparks again before it has been a spark and rested (8 frames), and the battery
// keeps the wire busy.
TEST_F(Sparks, ABatteryPowersAWireEndToEnd)
{
	// The wire covers pixels 50 to 99 and the battery sits at 100. The wire has to be made first
	// so that its particles come before the battery in the pass.
	constexpr int length = 50, x0 = 50;
	for (int x = x0; x < x0 + length; x++)
		Make(x, Y, PT_METL);
	Make(x0 + length, Y, PT_BTRY);
	// -1 means that the pixel has not sparked yet. The final checks fail on it, so a pixel that is
	// never reached cannot pass unnoticed.
	std::vector<int> first(length, -1), last(length, -1);
	for (int frame = 1; frame <= 80; frame++)
	{
		Step();
		for (int k = 0; k < length; k++)
		{
			const int r = sim->pmap[Y][x0 + k];
			// Life 4 marks a spark made in this frame, after the pass had gone by its slot. Older
			// sparks have counted down, so one spark is recorded once and not in every frame it
			// lives.
			if (TYP(r) != PT_SPRK || sim->parts[ID(r)].life != 4)
				continue;
			if (first[k] < 0)
				first[k] = frame;
			else
				EXPECT_GE(frame - last[k], 8) << "pixel " << k;
			last[k] = frame;
		}
	}
	for (int k = 0; k < length; k++)
	{
		// Two pixels are gained per frame from the battery's end: k = 49 and k = 48 both give 1,
		// and k = 0 gives 51 / 2 = 25.
		EXPECT_EQ(first[k], (length - k + 1) / 2) << "pixel " << k;
		// With 80 frames run, this demands that the pixel sparked again within the last 20, long
		// after the first front went by.
		EXPECT_GT(last[k], 60) << "pixel " << k;
	}
}

TEST_F(Sparks, ABatteryLeavesWaterSemiconductorsAndInsulatedWireAlone)
{
	const int battery = Make(X, Y, PT_BTRY);
	const int others[] = { Make(X - 1, Y, PT_WATR), Make(X + 1, Y, PT_NTCT), Make(X, Y - 1, PT_PTCT),
		Make(X, Y + 1, PT_INWR) };
	// This metal at distance 3 is the control: its spark shows that the battery did act, so the
	// four untouched neighbours were refused and not merely skipped.
	const int metal = Make(X + 2, Y + 1, PT_METL);
	const int far = Make(X + 2, Y + 2, PT_METL); // distance 4
	Run(battery);
	for (int n : others)
		EXPECT_NE(sim->parts[n].type, PT_SPRK) << n;
	EXPECT_EQ(sim->parts[metal].type, PT_SPRK);
	EXPECT_EQ(sim->parts[far].type, PT_METL);
}

//-----------------------------------------------------------------------------
// Switches
//-----------------------------------------------------------------------------

// Battery, metal, a switch of three pixels, metal: the far metal sparks only while the switch
// is on; a p-silicon spark turns it on, an n-silicon spark turns it off.
TEST_F(Sparks, ASwitchGatesTheCurrent)
{
	struct Case
	{
		const char* name;
		// 10 is fully on and 0 is off. A value between them is a switch on its way down, which has
		// to block just as an off one does.
		int switchLife;
		bool farSparks;
	};
	const Case cases[] = { { "off", 0, false }, { "on", 10, true }, { "turning off", 5, false } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		Make(X, Y, PT_BTRY);
		Make(X + 1, Y, PT_METL);
		// The switch fills X + 2 to X + 4, so the metal on either side lies four pixels apart.
		// That is beyond the reach of a metal spark, and the current has to pass through the
		// switch.
		for (int k = 2; k <= 4; k++)
			sim->parts[Make(X + k, Y, PT_SWCH)].life = c.switchLife;
		const int far = Make(X + 7, Y, PT_METL);
		Make(X + 5, Y, PT_METL);
		Make(X + 6, Y, PT_METL);
		bool sparked = false;
		// Thirty frames are ample for seven pixels, and the loop stops at the first spark because
		// the far metal would turn back to metal a few frames later.
		for (int frame = 0; frame < 30 && !sparked; frame++)
		{
			Step();
			sparked = sim->parts[far].type == PT_SPRK;
		}
		EXPECT_EQ(sparked, c.farSparks);
	}
}

TEST_F(Sparks, SiliconSparksSwitchASwitchOnAndOff)
{
	const int sw = Make(X + 1, Y, PT_SWCH);
	const int on = MakeSpark(X, Y, PT_PSCN);
	Run(on);
	EXPECT_EQ(sim->parts[sw].life, 10);
	// Removing the first spark frees the pixel for the second one and leaves the n-silicon spark
	// as the sole influence on the switch.
	sim->PartKill(on);
	const int off = MakeSpark(X, Y, PT_NSCN);
	Run(off);
	// Switching off does not clear the life at once: it drops from 10 to 9, and from there nine
	// updates of the switch's own rule bring it down to 0.
	EXPECT_EQ(sim->parts[sw].life, 9);
	for (int frame = 0; frame < 9; frame++)
		Run(sw);
	EXPECT_EQ(sim->parts[sw].life, 0);
}

TEST_F(Sparks, SwitchingSpreadsThroughTouchingSwitches)
{
	const int a = Make(X, Y, PT_SWCH), b = Make(X + 1, Y, PT_SWCH);
	sim->parts[b].life = 10;
	Run(a);
	EXPECT_EQ(sim->parts[a].life, 10);
	// The neighbour is now on its way down, and a fully lit switch follows it by starting its own
	// countdown, from 10 to 9.
	sim->parts[b].life = 5;
	Run(a);
	EXPECT_EQ(sim->parts[a].life, 9);
}

//-----------------------------------------------------------------------------
// Wire automaton
//-----------------------------------------------------------------------------

TEST_F(Sparks, AWireCellFollowsItsHeadNeighbours)
{
	struct Case
	{
		// tmp is the state of the cell, where 1 is a head, 2 a tail and 0 neither; heads counts
		// the neighbours in state 1. A resting cell lights up beside one or two heads but not
		// three, a head becomes a tail, and a tail goes back to rest.
		int tmp, heads, next;
	};
	const Case cases[] = {
		{ 0, 0, 0 }, { 0, 1, 1 }, { 0, 2, 1 }, { 0, 3, 0 }, { 1, 1, 2 }, { 2, 1, 0 },
	};
	// One diagonal and two straight neighbours, so the count is shown to include corners.
	const int offsets[3][2] = { { -1, -1 }, { 1, 0 }, { 0, 1 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "tmp " << c.tmp << ", heads " << c.heads);
		Reset();
		const int wire = Make(X, Y, PT_WIRE);
		sim->parts[wire].tmp = c.tmp;
		for (int k = 0; k < c.heads; k++)
			sim->parts[Make(X + offsets[k][0], Y + offsets[k][1], PT_WIRE)].tmp = 1;
		Run(wire);
		// The rule reads tmp but leaves the new state in ctype, so cells updated later in the same
		// pass still count the heads of the old state.
		EXPECT_EQ(sim->parts[wire].ctype, c.next);
	}
}

TEST_F(Sparks, APSiliconSparkStartsAnElectronThatSparksNSilicon)
{
	const int wire = Make(X, Y, PT_WIRE);
	MakeSpark(X - 1, Y, PT_PSCN);
	Run(wire);
	EXPECT_EQ(sim->parts[wire].ctype, 1);
	sim->PartKill(ID(sim->pmap[Y][X - 1]));
	const int n = Make(X + 1, Y, PT_NSCN);
	// The head state is put into tmp by hand, since Run alone is not relied on to carry ctype
	// over. As a head the wire sparks the n-silicon and moves on to tail in the same update.
	sim->parts[wire].tmp = 1;
	Run(wire);
	EXPECT_EQ(sim->parts[n].type, PT_SPRK);
	EXPECT_EQ(sim->parts[wire].ctype, 2);
}

//-----------------------------------------------------------------------------
// Coils, electrodes, tungsten
//-----------------------------------------------------------------------------

// A coil spark with one empty neighbour pixel throws its bolt from two pixels out. The bolt's
// direction is twice the angle of the offset (intended, see the rule); this table pins it.
TEST_F(Sparks, ACoilThrowsLightningAtItsFixedAngles)
{
	struct Case
	{
		// rx, ry is the one neighbour left empty. The y axis points down, so (1, -1) lies at 45
		// degrees; doubled that is 90, and the pinned whole number is 89.
		int rx, ry, angle;
	};
	const Case cases[] = {
		{ 1, 0, 0 }, { 1, -1, 89 }, { 0, -1, 179 }, { -1, -1, 269 },
		{ -1, 0, 359 }, { -1, 1, -269 }, { 0, 1, -179 }, { 1, 1, -89 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.rx << "," << c.ry);
		Reset();
		const int spark = MakeSpark(X, Y, PT_TESC);
		// Diamond fills the other seven neighbours, so the bolt has a single way out and its place
		// and angle are determined.
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
				if ((rx || ry) && !(rx == c.rx && ry == c.ry))
					Make(X + rx, Y + ry, PT_DMND);
		int bolt = -1;
		// The throw is a random draw. At 1 in 11 per try, 200 misses in a row come up about five
		// times in a billion.
		for (int attempt = 0; attempt < 200 && bolt < 0; attempt++)
		{
			sim->parts[spark].tmp = 10; // 1 in 11
			sim->parts[spark].life = 3;
			// All three fields are restored before every try, so the cooling checked below is
			// counted from 1000 K for the throwing update alone, leaving 780 K.
			sim->parts[spark].temp = 1000.0f;
			Run(spark);
			bolt = Find(PT_LIGH, 0, 0, XRES, YRES);
		}
		ASSERT_GE(bolt, 0);
		EXPECT_EQ(PixelOf(sim->parts[bolt].x), X + 2 * c.rx);
		EXPECT_EQ(PixelOf(sim->parts[bolt].y), Y + 2 * c.ry);
		EXPECT_EQ(sim->parts[bolt].tmp, c.angle);
		EXPECT_EQ(sim->parts[bolt].tmp2, 1);
		EXPECT_FLOAT_EQ(sim->parts[spark].temp, 1000.0f - (20.0f + 200.0f));
	}
}

TEST_F(Sparks, AWeakCoilNeverThrowsLightning)
{
	const int spark = MakeSpark(X, Y, PT_TESC);
	for (int attempt = 0; attempt < 500; attempt++)
	{
		// Too low a charge for a bolt, while the coil test above throws at 10. Life is restored
		// along with it so that the spark does not run out during the 500 tries.
		sim->parts[spark].tmp = 4;
		sim->parts[spark].life = 3;
		Run(spark);
	}
	EXPECT_EQ(Count(PT_LIGH), 0);
}

TEST_F(Sparks, AnElectrodeArcsToTheNearestIdleElectrode)
{
	const int spark = MakeSpark(X, Y, PT_ETRD, 1);
	const int partner = Make(X + 10, Y, PT_ETRD);
	// The second electrode gives the rule a choice; it lies three times as far away and must not
	// be the one picked.
	Make(X + 30, Y, PT_ETRD);
	Run(spark);
	EXPECT_EQ(sim->parts[spark].type, PT_ETRD);
	// After an arc the electrode rests for 20 and its partner sparks for 9, both longer than the 4
	// an ordinary metal gets.
	EXPECT_EQ(sim->parts[spark].life, 20);
	EXPECT_EQ(sim->parts[partner].type, PT_SPRK);
	EXPECT_EQ(sim->parts[partner].life, 9);
	EXPECT_EQ(sim->parts[partner].ctype, PT_ETRD);
	// Plasma fills the nine pixels strictly between the electrodes; the two ends stay electrode
	// particles.
	for (int x = X + 1; x < X + 10; x++)
		EXPECT_EQ(TYP(sim->pmap[Y][x]), PT_PLSM) << x;
}

TEST_F(Sparks, AnInsulatorMidwayStopsTheArc)
{
	const int spark = MakeSpark(X, Y, PT_ETRD, 1);
	const int partner = Make(X + 10, Y, PT_ETRD);
	// With the electrodes 10 apart the midpoint is exactly X + 5. The arc is refused as a whole:
	// neither the partner nor any pixel on the way changes.
	Make(X + 5, Y, PT_INSL);
	Run(spark);
	EXPECT_EQ(sim->parts[partner].type, PT_ETRD);
	EXPECT_EQ(Count(PT_PLSM), 0);
}

TEST_F(Sparks, TungstenShattersOnAPressureShock)
{
	struct Case
	{
		float pressure;
		int type;
	};
	const Case cases[] = { { 0.4f, PT_TUNG }, { -0.4f, PT_TUNG }, { 0.6f, PT_BRMT }, { -0.6f, PT_BRMT } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.pressure);
		Reset();
		sim->air->airMode = 4; // the air keeps what the test writes
		// Tungsten remembers the pressure it was made at, so it has to exist before the pressure
		// is written. Made afterwards, it would start out already used to the new value.
		const int w = Make(X, Y, PT_TUNG);
		sim->pv[Y / CELL][X / CELL] = c.pressure;
		Run(w);
		EXPECT_EQ(sim->parts[w].type, c.type);
		if (c.type == PT_BRMT)
		{
			// The broken metal keeps tungsten in its ctype, which decides the temperature at which
			// it melts later.
			EXPECT_EQ(sim->parts[w].ctype, PT_TUNG);
		}
	}
}

TEST_F(Sparks, HotTungstenBesideOxygenBurnsAtOnce)
{
	const int w = Make(X, Y, PT_TUNG);
	sim->parts[w].temp = 2500.0f;
	Make(X + 1, Y + 1, PT_O2);
	// The outcome is random but the return value is 1 in every case. A particle that is still
	// tungsten must have been heated to at least 3895 K, 200 above the 3695 K where tungsten
	// melts.
	EXPECT_EQ(Run(w), 1);
	// It either bursts (and heats up) or melts or burns.
	EXPECT_TRUE(sim->parts[w].type != PT_TUNG || sim->parts[w].temp >= 3895.0f);
}

//-----------------------------------------------------------------------------
// Mercury
//-----------------------------------------------------------------------------

// Mercury holding more than its capacity spills into the empty pixels around it; the volume,
// particles plus tmp, stays the same.
TEST_F(Sparks, MercurySpillsWhatItsCapacityCannotHold)
{
	struct Case
	{
		float temp;
		// The number of drops is the excess over the capacity: 40 - 33 = 7 or 40 - 32 = 8. With
		// capacity 0 all 5 units leave, and near absolute zero nothing does.
		int tmp, minDrops, maxDrops;
	};
	const Case cases[] = {
		{ 9999.0f, 5, 5, 5 },    // capacity 0
		{ 295.15f, 40, 7, 8 },   // capacity 32 or 33
		{ 0.0f, 40, 0, 0 },      // capacity 9999
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.temp);
		Reset();
		const int m = Make(X, Y, PT_MERC);
		sim->parts[m].temp = c.temp;
		sim->parts[m].tmp = c.tmp;
		Run(m);
		const int drops = Count(PT_MERC) - 1;
		EXPECT_GE(drops, c.minDrops);
		EXPECT_LE(drops, c.maxDrops);
		int volume = 0;
		// lastActiveIndex is itself a valid slot, hence the inclusive bound. With 8 drops the sum
		// is 1 + 32 for the source plus 8, which is the 41 it began with.
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			if (sim->parts[i].type == PT_MERC)
				volume += 1 + sim->parts[i].tmp;
		EXPECT_EQ(volume, 1 + c.tmp);
	}
}

TEST_F(Sparks, CoolingMercuryTakesInItsNeighbours)
{
	Make(X, Y, PT_MERC);
	for (int x = X + 1; x < X + 9; x++)
		sim->parts[Make(x, Y, PT_MERC)].tmp = 0;
	// The first particle's index was not kept, so it is found through pmap. With tmp 0 everywhere,
	// the nine particles have room to take each other in once they are cold.
	sim->parts[ID(sim->pmap[Y][X])].tmp = 0;
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		if (sim->parts[i].type == PT_MERC)
			sim->parts[i].temp = 10.0f;
	const int before = Count(PT_MERC);
	for (int frame = 0; frame < 20; frame++)
		Step();
	// Merging depends on chance and movement, so the test asks for fewer particles and not for an
	// exact number.
	EXPECT_LT(Count(PT_MERC), before);
}

//-----------------------------------------------------------------------------
// Drawing
//-----------------------------------------------------------------------------

TEST_F(Sparks, DrawingRules)
{
	const int spark = MakeSpark(X, Y, PT_METL);
	Look look = Draw(spark);
	EXPECT_EQ(look.ret, 1);
	EXPECT_TRUE(look.mode & FIRE_ADD);
	EXPECT_EQ(look.fa, 80);
	EXPECT_EQ(look.fr, 170);
	EXPECT_EQ(look.fg, 200);
	EXPECT_EQ(look.fb, 220);

	const int sw = Make(X + 10, Y, PT_SWCH);
	look = Draw(sw);
	EXPECT_FALSE(look.mode & PMODE_GLOW);
	EXPECT_EQ(look.g, 0x3B);
	sim->parts[sw].life = 10;
	look = Draw(sw);
	EXPECT_TRUE(look.mode & PMODE_GLOW);
	EXPECT_EQ(look.r, 17);
	EXPECT_EQ(look.g, 217);
	EXPECT_EQ(look.b, 24);
	EXPECT_EQ(look.ret, 0);

	const int wire = Make(X + 20, Y, PT_WIRE);
	const int colours[3][3] = { { 255, 204, 0 }, { 50, 100, 255 }, { 255, 100, 50 } };
	for (int state = 0; state < 3; state++)
	{
		// The colour follows ctype, the newly computed state, and not tmp, so changing ctype alone
		// is enough to step through all three colours.
		sim->parts[wire].ctype = state;
		look = Draw(wire);
		EXPECT_EQ(look.r, colours[state][0]);
		EXPECT_EQ(look.g, colours[state][1]);
		EXPECT_EQ(look.b, colours[state][2]);
	}

	const int w = Make(X + 30, Y, PT_TUNG);
	sim->parts[w].temp = 2000.0f;
	look = Draw(w);
	EXPECT_FALSE(look.mode & FIRE_ADD);
	EXPECT_EQ(look.r, 0x50);
	sim->parts[w].temp = 4000.0f; // past the top: full glow, s = 2
	look = Draw(w);
	EXPECT_TRUE(look.mode & FIRE_ADD);
	EXPECT_EQ(look.fa, 30);
	EXPECT_EQ(look.fr, 516);
	EXPECT_EQ(look.fg, 312);
	EXPECT_EQ(look.fb, 224);
	// The glow is added to the element's red without a clamp: 80 + 516 = 596, well past 255, so
	// limiting the channel is left to whoever uses the result.
	EXPECT_EQ(look.r, 0x50 + 516);
}
