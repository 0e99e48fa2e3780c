// Acting at a distance: ray emitters and their points, particle rays, detectors and the
// temperature and pressure sensors, wireless transmitters, the electromagnetic pulse and the
// solid that turns invisible under pressure.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/Air.h"
#include "simulation/DrawingContext.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "RuleTest.h"

namespace
{
	constexpr int WHITE_LIGHT = 0x3FFFFFFF;

	class Rays : public RuleTest
	{
	protected:
		// A spark of element ct with the given life: made as a conductor, then turned.
		int MakeSpark(int x, int y, int ct, int life)
		{
			const int i = Make(x, y, ct);
			sim->parts[i].ctype = ct;
			sim->parts[i].life = life;
			sim->PartChangeType(i, x, y, PT_SPRK);
			return i;
		}

		int TypeAt(int x, int y) const { return sim->pmap[y][x] ? TYP(sim->pmap[y][x]) : 0; }
		Particle& At(int x, int y) { return sim->parts[ID(sim->pmap[y][x])]; }

	};
}

//-----------------------------------------------------------------------------
// Ray emitter
//-----------------------------------------------------------------------------

// A spark beside the emitter fires once, in the frame after it was made: a line of ray points
// runs away from the spark to the edge of the area particles may live in, and lives 30 frames.
TEST_F(Rays, SparkedEmitterDrawsALineOfPointsToTheEdge)
{
	Make(100, 100, PT_ARAY);
	const int metal = Make(99, 100, PT_METL);
	ASSERT_EQ(sim->PartCreate(SLOT_NORMAL, 99, 100, PT_SPRK), metal);
	Step();
	for (int x = 101; x <= 607; x++)
	{
		ASSERT_EQ(TypeAt(x, 100), PT_BRAY) << x;
		EXPECT_EQ(At(x, 100).tmp, 0);
	}
	EXPECT_EQ(TypeAt(98, 100), 0) << "the ray runs away from the spark only";
	EXPECT_EQ(Count(PT_BRAY), 607 - 101 + 1);
	Step();
	EXPECT_EQ(Count(PT_BRAY), 607 - 101 + 1) << "one spark fires once";
	EXPECT_EQ(At(101, 100).life, 29);
	Step(28);
	EXPECT_EQ(Count(PT_BRAY), 607 - 101 + 1);
	Step();
	EXPECT_EQ(Count(PT_BRAY), 0);
}

// What an ordinary ray (fired by a metal spark) and an erasing ray (a silicon spark) do with
// the one particle in their path, three pixels out (or right beside the emitter).
TEST_F(Rays, RayMeetsAParticle)
{
	struct Case
	{
		const char* name;
		int ct;          // element of the firing spark
		int element;     // what stands in the path
		int tmp, life;   // its fields
		int distance;    // 1: the ray's first pixel
		bool goesOn;     // points beyond it
		int typeAfter, tmpAfter, lifeAfter;
	};
	const Case cases[] = {
		{ "ray point becomes a crossing", PT_METL, PT_BRAY, 0, 30, 3, false, PT_BRAY, 1, 1020 },
		{ "ray point beside the emitter is left", PT_METL, PT_BRAY, 0, 30, 1, false, PT_BRAY, 0, 30 },
		{ "crossing point is refreshed", PT_METL, PT_BRAY, 1, 5, 3, true, PT_BRAY, 1, 1020 },
		{ "erasing point stops it", PT_METL, PT_BRAY, 2, 2, 3, false, PT_BRAY, 2, 2 },
		{ "insulated wire", PT_METL, PT_INWR, 0, 0, 3, true, PT_INWR, 0, 0 },
		{ "another emitter", PT_METL, PT_ARAY, 0, 0, 3, true, PT_ARAY, 0, 0 },
		{ "transmitter", PT_METL, PT_WIFI, 0, 0, 3, true, PT_WIFI, -1, 0 },
		{ "switch that is on", PT_METL, PT_SWCH, 0, 10, 3, true, PT_SWCH, 0, 10 },
		{ "switch that is off", PT_METL, PT_SWCH, 0, 0, 3, false, PT_SWCH, 0, 0 },
		{ "metal is sparked", PT_METL, PT_METL, 0, 0, 3, false, PT_SPRK, 0, 4 },
		{ "metal beside the emitter is not", PT_METL, PT_METL, 0, 0, 1, false, PT_METL, 0, 0 },
		{ "instant ray runs through the metal it sparks", PT_INST, PT_METL, 0, 0, 3, true, PT_SPRK, 0, 4 },
		{ "instant ray stops at what does not conduct", PT_INST, PT_DMND, 0, 0, 3, false, PT_DMND, 0, 0 },
		{ "diamond", PT_METL, PT_DMND, 0, 0, 3, false, PT_DMND, 0, 0 },
		{ "erasing a ray point", PT_PSCN, PT_BRAY, 0, 30, 3, true, PT_BRAY, 0, 1 },
		{ "erasing a crossing point", PT_PSCN, PT_BRAY, 1, 900, 3, true, PT_BRAY, 1, 1 },
		{ "erasing ray empties a store", PT_PSCN, PT_STOR, PT_WATR, 0, 3, true, PT_STOR, 0, 0 },
		{ "erasing ray through a filter", PT_PSCN, PT_FILT, 0, 0, 3, true, PT_FILT, 0, 0 },
		{ "erasing ray stops at metal", PT_PSCN, PT_METL, 0, 0, 3, false, PT_METL, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int emitter = Make(100, 100, PT_ARAY);
		MakeSpark(99, 100, c.ct, 3);
		const int n = Make(100 + c.distance, 100, c.element);
		sim->parts[n].tmp = c.tmp;
		sim->parts[n].life = c.life;
		EXPECT_EQ(Run(emitter), 0);
		const int beyond = 100 + c.distance + 1;
		EXPECT_EQ(TypeAt(beyond, 100) == PT_BRAY, c.goesOn);
		EXPECT_EQ(sim->parts[n].type, c.typeAfter);
		if (c.tmpAfter >= 0)
		{
			EXPECT_EQ(sim->parts[n].tmp, c.tmpAfter);
		}
		EXPECT_EQ(sim->parts[n].life, c.lifeAfter);
		for (int x = 101; x < 100 + c.distance; x++)
		{
			ASSERT_EQ(TypeAt(x, 100), PT_BRAY) << x;
			const int wantTmp = c.ct == PT_PSCN ? 2 : 0, wantLife = c.ct == PT_PSCN ? 2 : 30;
			EXPECT_EQ(At(x, 100).tmp, wantTmp);
			EXPECT_EQ(At(x, 100).life, wantLife);
		}
	}
}

// A filter gives the ray its colour: points beyond it carry the filter's wavelengths, and so
// does a ray point it crosses that had none.
TEST_F(Rays, FilterColoursTheRay)
{
	const int emitter = Make(100, 100, PT_ARAY);
	sim->parts[emitter].temp = 400.0f;
	MakeSpark(99, 100, PT_METL, 3);
	const int filter = Make(103, 100, PT_FILT);
	sim->parts[filter].ctype = 0x1F00;
	const int point = Make(110, 100, PT_BRAY);
	EXPECT_EQ(Run(emitter), 0);
	EXPECT_EQ(At(102, 100).ctype, 0);
	EXPECT_EQ(At(104, 100).ctype, 0x1F00);
	EXPECT_FLOAT_EQ(At(104, 100).temp, 400.0f);
	EXPECT_EQ(sim->parts[point].ctype, 0x1F00);
	EXPECT_EQ(sim->parts[point].tmp, 1);
	EXPECT_EQ(TypeAt(111, 100), 0);
}

// An ordinary ray empties a store into the first free pixel below, level or above it (in
// the columns under it, right, then left), with the stored fields, and goes on.
TEST_F(Rays, RayReleasesAStore)
{
	struct Case
	{
		const char* name;
		std::vector<std::pair<int, int>> taken; // offsets from the store that are occupied
		int dx, dy;                             // where the water comes out
	};
	const Case cases[] = {
		{ "below", {}, 0, 1 },
		{ "below right", { { 0, 1 } }, 1, 1 },
		{ "below left", { { 0, 1 }, { 1, 1 } }, -1, 1 },
		// Level: the store itself, then the ray's next pixel, then its last point.
		{ "above", { { 0, 1 }, { 1, 1 }, { -1, 1 }, { 1, 0 } }, 0, -1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int emitter = Make(100, 100, PT_ARAY);
		MakeSpark(99, 100, PT_METL, 3);
		const int store = Make(104, 100, PT_STOR);
		for (auto [ox, oy] : c.taken)
			Make(104 + ox, 100 + oy, PT_DMND);
		Particle& s = sim->parts[store];
		s.tmp = PT_WATR;
		s.tmp2 = 7;
		s.temp = 350.0f;
		s.pavg[0] = 3.0f;
		s.pavg[1] = 5.0f;
		EXPECT_EQ(Run(emitter), 0);
		ASSERT_EQ(TypeAt(104 + c.dx, 100 + c.dy), PT_WATR);
		const Particle& w = At(104 + c.dx, 100 + c.dy);
		EXPECT_FLOAT_EQ(w.temp, 350.0f);
		EXPECT_EQ(w.life, 7);
		EXPECT_EQ(w.tmp, 3);
		EXPECT_EQ(w.ctype, 5);
		EXPECT_EQ(s.tmp, 0);
		EXPECT_EQ(s.life, 10);
		EXPECT_EQ(Count(PT_WATR), 1);
		if (TypeAt(105, 100) != PT_DMND)
		{
			EXPECT_EQ(TypeAt(105, 100), PT_BRAY) << "the ray goes on";
		}
	}
}

TEST_F(Rays, EmptyStoreOnlyWaits)
{
	const int emitter = Make(100, 100, PT_ARAY);
	MakeSpark(99, 100, PT_METL, 3);
	const int store = Make(104, 100, PT_STOR);
	EXPECT_EQ(Run(emitter), 0);
	EXPECT_EQ(sim->parts[store].life, 10);
	EXPECT_EQ(TypeAt(105, 100), PT_BRAY);
}

// Only a spark of life 3 fires, and only while the emitter itself is idle.
TEST_F(Rays, EmitterFiresOnlyAtTheSparksSecondFrame)
{
	const int lives[] = { 4, 2, 1 };
	for (int life : lives)
	{
		SCOPED_TRACE(life);
		Reset();
		const int emitter = Make(100, 100, PT_ARAY);
		MakeSpark(100, 99, PT_METL, life);
		EXPECT_EQ(Run(emitter), 0);
		EXPECT_EQ(Count(PT_BRAY), 0);
	}
	Reset();
	const int emitter = Make(100, 100, PT_ARAY);
	MakeSpark(100, 99, PT_METL, 3);
	sim->parts[emitter].life = 1;
	EXPECT_EQ(Run(emitter), 0);
	EXPECT_EQ(Count(PT_BRAY), 0);
}

//-----------------------------------------------------------------------------
// Ray points: drawing
//-----------------------------------------------------------------------------

TEST_F(Rays, RayPointLooks)
{
	struct Case
	{
		int tmp, life, ctype;
		int a, r, g, b;
	};
	const Case cases[] = {
		{ 0, 10, 0, 70, 255, 255, 255 },         { 0, 30, 0, 210, 255, 255, 255 },
		{ 0, 40, 0, 255, 255, 255, 255 },        { 1, 1020, 0, 255, 255, 255, 255 },
		{ 1, 400, 0, 100, 255, 255, 255 },       { 2, 1, 0, 100, 255, 150, 50 },
		{ 2, 2, 0x1F, 200, 255, 150, 50 },       { 7, 0, 0, 255, 255, 255, 255 },
		// White light: the scale 624 / 37 is truncated before it multiplies, giving 192.
		{ 0, 30, WHITE_LIGHT, 210, 192, 192, 192 }, { 1, 1020, 0x3F, 255, 0, 0, 624 / 7 * 6 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "tmp " << c.tmp << " life " << c.life << " ctype " << c.ctype);
		Reset();
		Particle& p = sim->parts[Make(50, 50, PT_BRAY)];
		p.tmp = c.tmp;
		p.life = c.life;
		p.ctype = c.ctype;
		const Look look = Draw(p);
		EXPECT_EQ(look.a, c.a);
		EXPECT_EQ(look.r, c.r);
		EXPECT_EQ(look.g, c.g);
		EXPECT_EQ(look.b, c.b);
		EXPECT_EQ(look.mode, (int)(PMODE_GLOW | PMODE_BLEND | FIRE_ADD));
		EXPECT_EQ(look.ret, 0);
	}
}

//-----------------------------------------------------------------------------
// Particle ray
//-----------------------------------------------------------------------------

// One shot of a particle ray along a row: what each pixel holds before (a legend character
// per pixel right of the emitter) and after.
TEST_F(Rays, ParticleRayShoots)
{
	struct Case
	{
		const char* name;
		int ct;     // element of the firing spark
		int budget; // the emitter's tmp
		const char* before;
		const char* after;
	};
	const Case cases[] = {
		{ "three dust into empty space", PT_METL, 3, "......", "ddd..." },
		{ "stops at an obstacle", PT_METL, 5, "..s...", "dds..." },
		{ "passes another particle ray", PT_METL, 3, ".c....", "dcdd.." },
		{ "instant ray passes anything", PT_INST, 4, ".s.D..", "dsdDdd" },
		{ "silicon ray kills what is not diamond", PT_PSCN, 3, "s.D...", ".dD..." },
		{ "insulated-wire ray fills only what it may", PT_INWR, 2, "s.....", "sdd..." },
	};
	const Legend legend = { { 'd', PT_DUST }, { 's', PT_SAND }, { 'c', PT_CRAY }, { 'D', PT_DMND } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int emitter = Make(100, 100, PT_CRAY);
		sim->parts[emitter].ctype = PT_DUST;
		sim->parts[emitter].tmp = c.budget;
		sim->parts[emitter].temp = 500.0f;
		Paint(101, 100, { c.before }, legend);
		if (sim->pmap[100][102] && TYP(sim->pmap[100][102]) == PT_CRAY)
			At(102, 100).ctype = PT_DUST; // a valid element, so that it stays as it is
		MakeSpark(99, 100, c.ct, 3);
		EXPECT_EQ(Run(emitter), 0);
		EXPECT_EQ(Picture(101, 100, 6, 1, legend), std::vector<std::string>{ c.after });
		const int dust = Find(PT_DUST, 101, 100, 106, 100);
		if (dust >= 0)
		{
			EXPECT_FLOAT_EQ(sim->parts[dust].temp, 500.0f);
		}
	}
}

// Fewer particles when the edge of the field comes first; the ones beyond the living area go
// in the next pass.
TEST_F(Rays, ParticleRayEndsAtTheFieldEdge)
{
	const int emitter = Make(607, 100, PT_CRAY);
	sim->parts[emitter].ctype = PT_DUST;
	sim->parts[emitter].tmp = 10;
	MakeSpark(606, 100, PT_METL, 3);
	EXPECT_EQ(Run(emitter), 0);
	EXPECT_EQ(Count(PT_DUST), 4);
	Step();
	EXPECT_EQ(Count(PT_DUST), 0);
}

TEST_F(Rays, ParticleRayBudgetZeroMeans255)
{
	const int emitter = Make(10, 100, PT_CRAY);
	sim->parts[emitter].ctype = PT_DMND;
	MakeSpark(9, 100, PT_METL, 3);
	EXPECT_EQ(Run(emitter), 0);
	EXPECT_EQ(Count(PT_DMND), 255);
	EXPECT_EQ(TypeAt(11 + 254, 100), PT_DMND);
	EXPECT_EQ(TypeAt(11 + 255, 100), 0);
}

// A filter tints what comes after it; walls stop the beam.
TEST_F(Rays, ParticleRayThroughFilterAndWall)
{
	const int emitter = Make(100, 100, PT_CRAY);
	sim->parts[emitter].ctype = PT_DUST;
	sim->parts[emitter].tmp = 20;
	MakeSpark(99, 100, PT_METL, 3);
	const int filter = Make(102, 100, PT_FILT);
	sim->parts[filter].ctype = WHITE_LIGHT;
	sim->wallMap[100 / CELL][108 / CELL] = WL_WALL; // pixels 108-111
	EXPECT_EQ(Run(emitter), 0);
	EXPECT_EQ(At(101, 100).dcolour, 0u);
	ASSERT_EQ(TypeAt(103, 100), PT_DUST);
	EXPECT_EQ(At(103, 100).dcolour, 0xFFC0C0C0u);
	EXPECT_EQ(TypeAt(107, 100), PT_DUST);
	EXPECT_EQ(Count(PT_DUST), 6) << "nothing at or behind the wall";
}

TEST_F(Rays, ParticleRayCarriesTheLifeVariant)
{
	const int emitter = Make(100, 100, PT_CRAY);
	sim->parts[emitter].ctype = PT_LIFE;
	sim->parts[emitter].tmp = 1;
	sim->parts[emitter].tmp2 = 5;
	MakeSpark(99, 100, PT_METL, 3);
	EXPECT_EQ(Run(emitter), 0);
	ASSERT_EQ(TypeAt(101, 100), PT_LIFE);
	EXPECT_EQ(At(101, 100).ctype, 5);
}

// Without an element it takes the last suitable one around it (or under it), with its
// temperature, and fires nothing; wiring never counts.
TEST_F(Rays, ParticleRayLearnsItsElement)
{
	const int emitter = Make(100, 100, PT_CRAY);
	Make(99, 100, PT_WATR);
	const int sand = Make(101, 101, PT_SAND);
	sim->parts[sand].temp = 310.0f;
	Make(101, 100, PT_METL);
	Make(101, 99, PT_PSCN);
	EXPECT_EQ(Run(emitter), 0);
	EXPECT_EQ(sim->parts[emitter].ctype, PT_SAND);
	EXPECT_FLOAT_EQ(sim->parts[emitter].temp, 310.0f);

	Reset();
	const int lone = Make(100, 100, PT_CRAY);
	sim->parts[lone].ctype = 300; // not an element
	Make(99, 100, PT_METL);
	MakeSpark(101, 100, PT_METL, 3);
	EXPECT_EQ(Run(lone), 0);
	EXPECT_EQ(sim->parts[lone].ctype, 300);
	EXPECT_EQ(Count(PT_METL), 1);
}

TEST_F(Rays, SpectrumColourOfTheBeam)
{
	EXPECT_EQ(Element_CRAY::spectrumColour(0), 0xFF000000u);
	EXPECT_EQ(Element_CRAY::spectrumColour(WHITE_LIGHT), 0xFFC0C0C0u);
	EXPECT_EQ(Element_CRAY::spectrumColour(0x3FE00000), 0xFFFF0000u) << "red alone is clamped";
	EXPECT_EQ(Element_CRAY::spectrumColour(0xFFF), 0xFF0075FFu) << "green 3 x 39, blue clamped";
}

//-----------------------------------------------------------------------------
// Detectors and sensors
//-----------------------------------------------------------------------------

// Which neighbours a sensor sparks: idle conductors within two pixels, not water, the
// semiconductors or insulated wire, and not across an insulator at the midpoint.
TEST_F(Rays, SensorSparkReachesIdleConductors)
{
	struct Case
	{
		const char* name;
		int element, dx, dy, life;
		bool insulatorBetween;
		bool sparked;
	};
	const Case cases[] = {
		{ "metal beside", PT_METL, 1, 0, 0, false, true },
		{ "metal at the corner", PT_METL, -2, 2, 0, false, true },
		{ "silicon", PT_PSCN, 0, -2, 0, false, true },
		{ "busy metal", PT_METL, 1, 0, 4, false, false },
		{ "water", PT_WATR, 1, 0, 0, false, false },
		{ "salt water", PT_SLTW, 1, 0, 0, false, false },
		{ "semiconductor", PT_NTCT, 1, 0, 0, false, false },
		{ "insulated wire", PT_INWR, 1, 0, 0, false, false },
		{ "diamond", PT_DMND, 1, 0, 0, false, false },
		{ "metal behind an insulator", PT_METL, 2, 0, 0, true, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int sensor = Make(100, 100, PT_PSNS);
		const int n = Make(100 + c.dx, 100 + c.dy, c.element);
		sim->parts[n].life = c.life;
		if (c.insulatorBetween)
			Make(100 + c.dx / 2, 100 + c.dy / 2, PT_INSL);
		Element_DTEC::sensorSpark(sim.get(), sensor, 100, 100);
		EXPECT_EQ(sim->parts[n].type == PT_SPRK, c.sparked);
		if (c.sparked)
		{
			EXPECT_EQ(sim->parts[n].ctype, c.element);
			EXPECT_EQ(sim->parts[n].life, 4);
		}
	}
}

// The detector sees its element, the temperature sensor anything strictly hotter than itself
// but metal and other temperature sensors, within their range (2 unless set, capped at 25) in
// one update; they spark in the next.
TEST_F(Rays, RangeSensorSparksTheFrameAfterItSees)
{
	struct Case
	{
		const char* name;
		int sensor, wanted; // the sensor, and the detector's element
		int element;        // what stands there, with its temperature
		float temp;
		int dx, dy, range;  // range 0: the sensor's own
		bool seen;
	};
	const Case cases[] = {
		{ "its element at two pixels", PT_DTEC, PT_DMND, PT_DMND, 295.15f, 2, 2, 0, true },
		{ "its element at three pixels", PT_DTEC, PT_DMND, PT_DMND, 295.15f, 3, 0, 0, false },
		{ "another element", PT_DTEC, PT_DMND, PT_GLAS, 295.15f, 1, 0, 0, false },
		{ "range capped at 25, at 25", PT_DTEC, PT_DMND, PT_DMND, 295.15f, 25, 0, 40, true },
		{ "range capped at 25, at 26", PT_DTEC, PT_DMND, PT_DMND, 295.15f, 26, 0, 40, false },
		{ "energy particle", PT_DTEC, PT_PHOT, PT_PHOT, 295.15f, 2, 0, 0, true },
		{ "hotter stone", PT_TSNS, 0, PT_STNE, 300.0f, 2, 2, 0, true },
		{ "as warm stone", PT_TSNS, 0, PT_STNE, 295.15f, 2, 2, 0, false },
		{ "colder stone", PT_TSNS, 0, PT_STNE, 290.0f, 2, 2, 0, false },
		{ "hotter metal", PT_TSNS, 0, PT_METL, 400.0f, 2, 2, 0, false },
		{ "hotter sensor", PT_TSNS, 0, PT_TSNS, 400.0f, 2, 2, 0, false },
		{ "hotter stone at three pixels", PT_TSNS, 0, PT_STNE, 400.0f, 0, 3, 0, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int sensor = Make(100, 100, c.sensor);
		EXPECT_EQ(sim->parts[sensor].tmp2, 2) << "default range";
		sim->parts[sensor].ctype = c.wanted;
		if (c.range)
			sim->parts[sensor].tmp2 = c.range;
		const int metal = Make(99, 100, PT_METL);
		const int n = Make(100 + c.dx, 100 + c.dy, c.element);
		sim->parts[n].temp = c.temp;
		EXPECT_EQ(Run(sensor), 0);
		EXPECT_EQ(sim->parts[sensor].tmp2, c.range > 25 ? 25 : (c.range ? c.range : 2));
		EXPECT_EQ(sim->parts[sensor].life, c.seen ? 1 : 0);
		EXPECT_EQ(sim->parts[metal].type, PT_METL) << "not yet";
		EXPECT_EQ(Run(sensor), 0);
		EXPECT_EQ(sim->parts[metal].type, c.seen ? PT_SPRK : PT_METL);
	}
}

TEST_F(Rays, DetectorOfLifeWantsItsVariant)
{
	const struct
	{
		int wanted, variant;
		bool seen;
	} cases[] = { { 0, 3, true }, { 3, 3, true }, { 4, 3, false } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.wanted);
		Reset();
		const int detector = Make(100, 100, PT_DTEC);
		sim->parts[detector].ctype = PT_LIFE;
		sim->parts[detector].tmp = c.wanted;
		const int life = Make(101, 101, PT_LIFE);
		sim->parts[life].ctype = c.variant;
		EXPECT_EQ(Run(detector), 0);
		EXPECT_EQ(sim->parts[detector].life, c.seen ? 1 : 0);
	}
}

// The pressure sensor sparks in the same update while its cell's pressure is above its
// temperature less 273.15: at its own 277.15 K, above 4.
TEST_F(Rays, PressureSensorSparksAtOnce)
{
	struct Case
	{
		float temp, pressure;
		bool sparks;
	};
	const Case cases[] = {
		{ 277.15f, 4.5f, true },  { 277.15f, 4.0f, false }, { 277.15f, 3.5f, false },
		{ 283.15f, 9.0f, false }, { 283.15f, 10.5f, true }, { 263.15f, -9.0f, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.temp << " K at " << c.pressure);
		Reset();
		FreezeAir();
		const int sensor = Make(100, 100, PT_PSNS);
		EXPECT_FLOAT_EQ(sim->parts[sensor].temp, 277.15f) << "its own temperature";
		sim->parts[sensor].temp = c.temp;
		sim->parts[sensor].life = 3;
		const int metal = Make(101, 100, PT_METL);
		Pressure(100, 100) = c.pressure;
		EXPECT_EQ(Run(sensor), 0);
		EXPECT_EQ(sim->parts[metal].type, c.sparks ? PT_SPRK : PT_METL);
		EXPECT_EQ(sim->parts[sensor].life, c.sparks ? 0 : 3);
	}
}

//-----------------------------------------------------------------------------
// Wireless
//-----------------------------------------------------------------------------

TEST_F(Rays, TransmitterChannelByTemperature)
{
	const struct
	{
		float temp;
		int channel;
	} cases[] = { { 73.15f, 1 }, { 73.0f, 0 }, { 0.0f, 0 }, { 9999.0f, 100 }, { 295.15f, 3 },
		          { 173.1f, 1 }, { 173.2f, 2 } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.temp);
		Reset();
		const int wifi = Make(100, 100, PT_WIFI);
		sim->parts[wifi].temp = c.temp;
		EXPECT_EQ(Run(wifi), 0);
		EXPECT_EQ(sim->parts[wifi].tmp, c.channel);
	}
}

// Sending needs a spark of life 3 or more that is not of n-silicon, while the channel is idle;
// receiving sparks idle silicon and insulated wire while the channel is current.
TEST_F(Rays, TransmitterSendsAndReceives)
{
	struct Case
	{
		const char* name;
		bool current;  // the channel's current value
		int element;   // the neighbour (as a spark, for sending)
		int life;
		bool sends;
		bool sparked;
	};
	const Case cases[] = {
		{ "silicon spark sends", false, PT_PSCN, 3, true, false },
		{ "fresh metal spark sends", false, PT_METL, 4, true, false },
		{ "old spark does not", false, PT_PSCN, 2, false, false },
		{ "n-silicon spark does not", false, PT_NSCN, 4, false, false },
		{ "n-silicon receives", true, PT_NSCN, 0, false, true },
		{ "p-silicon receives", true, PT_PSCN, 0, false, true },
		{ "insulated wire receives", true, PT_INWR, 0, false, true },
		{ "busy silicon does not", true, PT_NSCN, 2, false, false },
		{ "metal does not", true, PT_METL, 0, false, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int wifi = Make(100, 100, PT_WIFI);
		const int channel = 3; // 295.15 K
		sim->wireless[channel][0] = c.current ? 1 : 0;
		int n;
		if (c.current)
		{
			n = Make(101, 101, c.element);
			sim->parts[n].life = c.life;
		}
		else
			n = MakeSpark(101, 101, c.element, c.life);
		EXPECT_EQ(Run(wifi), 0);
		EXPECT_EQ(sim->wireless[channel][1], c.sends ? 1 : 0);
		EXPECT_EQ(sim->wirelessCountdown, c.sends ? 2 : 0);
		if (c.current)
		{
			EXPECT_EQ(sim->parts[n].type == PT_SPRK, c.sparked);
			if (c.sparked)
			{
				EXPECT_EQ(sim->parts[n].ctype, c.element);
				EXPECT_EQ(sim->parts[n].life, 4);
			}
		}
	}
}

// Two transmitters far apart: a spark beside one reaches the n-silicon beside the other when
// they share a channel, and never when they do not.
TEST_F(Rays, TransmittersLinkFarPlaces)
{
	const float otherTemps[] = { 295.15f, 395.15f };
	for (float other : otherTemps)
	{
		SCOPED_TRACE(other);
		Reset();
		Make(100, 100, PT_WIFI);
		const int far = Make(500, 100, PT_WIFI);
		sim->parts[far].temp = other;
		const int receiver = Make(501, 100, PT_NSCN);
		const int source = Make(99, 100, PT_PSCN);
		ASSERT_EQ(sim->PartCreate(SLOT_NORMAL, 99, 100, PT_SPRK), source);
		Step(3);
		EXPECT_EQ(sim->parts[receiver].type == PT_SPRK, other == 295.15f);
	}
}

TEST_F(Rays, TransmitterLooks)
{
	Particle& p = sim->parts[Make(50, 50, PT_WIFI)];
	p.temp = 0.0f; // channel 0: sin 0, sin 2, sin 4
	Look look = Draw(p);
	EXPECT_EQ(look.r, 128);
	EXPECT_EQ(look.g, 243);
	EXPECT_EQ(look.b, 31);
	EXPECT_EQ(look.a, 255);
	EXPECT_EQ(look.mode, (int)(PMODE_FLAT | FIRE_ADD | EFFECT_DBGLINES));
	EXPECT_EQ(look.ret, 0);
	p.temp = 9999.0f; // channel 100: q = 6.28
	look = Draw(p);
	EXPECT_EQ(look.r, 127);
	EXPECT_EQ(look.g, 243);
	EXPECT_EQ(look.b, 32);
}

//-----------------------------------------------------------------------------
// Electromagnetic pulse
//-----------------------------------------------------------------------------

// A spark of life 1-3 within two pixels fires it: it waits 220 frames and the flash grows by 3,
// up to 40. A fired pulse does nothing until its wait is over.
TEST_F(Rays, PulseFiresOnARecentSpark)
{
	struct Case
	{
		const char* name;
		int sparkLife, dx, dy, emplife, flashBefore;
		bool fires;
		int flashAfter;
	};
	const Case cases[] = {
		{ "spark of life 3", 3, 1, 0, 0, 0, true, 3 },
		{ "spark of life 1 two pixels away", 1, -2, 2, 0, 0, true, 3 },
		{ "fresh spark", 4, 1, 0, 0, 0, false, 0 },
		{ "spent spark", 0, 1, 0, 0, 0, false, 0 },
		{ "too far", 3, 3, 0, 0, 0, false, 0 },
		{ "still waiting", 3, 1, 0, 5, 0, false, 0 },
		{ "flash capped", 2, 1, 0, 0, 39, true, 40 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int emp = Make(100, 100, PT_EMP);
		sim->parts[emp].life = c.emplife;
		sim->flashCountdown = c.flashBefore;
		MakeSpark(100 + c.dx, 100 + c.dy, PT_METL, c.sparkLife);
		EXPECT_EQ(Run(emp), 0);
		EXPECT_EQ(sim->parts[emp].life, c.fires ? 220 : c.emplife);
		EXPECT_EQ(sim->flashCountdown, c.flashAfter);
	}
}

// How often the pulse breaks things, over many firings: active electronics anywhere in the
// world, and what stands within two pixels of an active particle. Each case sets up one active
// particle far from the pulse and, optionally, one neighbour beside it.
TEST_F(Rays, PulseBreaksActiveElectronics)
{
	struct Case
	{
		const char* name;
		int active;     // the active particle: a spark of this element, or a switch / wire
		int neighbour;  // 0: none
		int watch;      // whose change is counted: 0 the active one, 1 the neighbour
		int becomes;    // counted change of element (0: a temperature rise of at least 900 K)
		int oneIn;      // expected rate; 0 never
	};
	const Case cases[] = {
		{ "electronic spark breaks", PT_PSCN, 0, 0, PT_BREC, 80 },
		{ "electronic spark heats", PT_PSCN, 0, 0, 0, 100 },
		{ "electronic spark turns semiconductor", PT_NSCN, 0, 0, PT_NTCT, 121 },
		{ "metal spark is not electronic", PT_METL, 0, 0, PT_BREC, 0 },
		{ "active switch breaks", PT_SWCH, 0, 0, PT_BREC, 80 },
		{ "wire carrying a signal", PT_WIRE, 0, 0, PT_BREC, 80 },
		{ "metal beside electronics", PT_PSCN, PT_METL, 1, PT_BMTL, 300 },
		{ "metal beside a metal spark", PT_METL, PT_METL, 1, PT_BMTL, 0 },
		{ "broken metal crumbles", PT_PSCN, PT_BMTL, 1, PT_BRMT, 160 },
		{ "transmitter breaks", PT_PSCN, PT_WIFI, 1, PT_BREC, 16 },
		{ "switch beside any spark", PT_METL, PT_SWCH, 1, PT_BREC, 100 },
		{ "ray emitter beside any spark", PT_METL, PT_ARAY, 1, PT_BREC, 60 },
		{ "switch that is on is not active", PT_SWCH, 0, 0, PT_BREC, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int emp = Make(100, 100, PT_EMP);
		MakeSpark(101, 100, PT_METL, 2);
		const bool plain = c.active == PT_SWCH || c.active == PT_WIRE; // not a spark
		const int active = plain ? Make(300, 200, c.active) : MakeSpark(300, 200, c.active, 2);
		const int n = c.neighbour ? Make(301, 201, c.neighbour) : -1;
		const int watched = c.watch ? n : active;
		// Broken particles are made again in their slots, as the pulse itself replaces them.
		auto rebuild = [&](int slot, int type, bool asSpark) {
			const int x = PixelOf(sim->parts[slot].x), y = PixelOf(sim->parts[slot].y);
			ASSERT_EQ(sim->PartCreate(slot, x, y, type), slot);
			if (asSpark)
			{
				sim->parts[slot].ctype = type;
				sim->PartChangeType(slot, x, y, PT_SPRK);
			}
		};
		const int trials = c.oneIn ? 40 * c.oneIn : 8000;
		int hits = 0;
		for (int k = 0; k < trials; k++)
		{
			sim->parts[emp].life = 0;
			if (c.active == PT_SWCH)
				sim->parts[active].life = c.oneIn ? 12 : 10;
			else if (c.active == PT_WIRE)
				sim->parts[active].ctype = 1;
			else
				sim->parts[active].life = 2;
			sim->parts[watched].temp = 295.15f;
			EXPECT_EQ(Run(emp), 0);
			const Particle& w = sim->parts[watched];
			hits += (c.becomes ? w.type == c.becomes : w.temp >= 1195.0f) ? 1 : 0;
			if (sim->parts[active].type != (plain ? c.active : PT_SPRK))
				rebuild(active, c.active, !plain);
			if (n >= 0 && sim->parts[n].type != c.neighbour)
				rebuild(n, c.neighbour, false);
		}
		if (c.oneIn == 0)
			EXPECT_EQ(hits, 0);
		else
		{
			EXPECT_GT(hits, 20);
			EXPECT_LT(hits, 65);
		}
	}
}

// The pulse finds the neighbourhood of an active particle from its truncated position, and
// leaves out only that one pixel.
TEST_F(Rays, PulseNeighbourhoodFromTheTruncatedPosition)
{
	const int emp = Make(100, 100, PT_EMP);
	MakeSpark(101, 100, PT_METL, 2);
	const int spark = MakeSpark(300, 200, PT_METL, 2);
	const int left = Make(298, 200, PT_ARAY);  // two from 300
	const int right = Make(303, 200, PT_ARAY); // three from 300, two from 301
	// Moved right by 0.6: its pixel is 301, its truncated position 300.
	sim->pmap[200][300] = 0;
	sim->parts[spark].x = 300.6f;
	sim->pmap[200][301] = PMAP(spark, PT_SPRK);
	int leftHits = 0, rightHits = 0;
	for (int k = 0; k < 3000; k++)
	{
		sim->parts[emp].life = 0;
		EXPECT_EQ(Run(emp), 0);
		for (auto [a, hits] : { std::pair<int, int*>{ left, &leftHits }, std::pair<int, int*>{ right, &rightHits } })
			if (sim->parts[a].type == PT_BREC)
			{
				(*hits)++;
				ASSERT_EQ(sim->PartCreate(a, PixelOf(sim->parts[a].x), 200, PT_ARAY), a);
			}
	}
	EXPECT_GT(leftHits, 25);
	EXPECT_EQ(rightHits, 0);
	// Put the spark back on its pixel for the closing map check.
	sim->pmap[200][301] = 0;
	sim->parts[spark].x = 300.0f;
	sim->pmap[200][300] = PMAP(spark, PT_SPRK);
}

TEST_F(Rays, PulseLooks)
{
	const struct
	{
		int life, r, g, b;
	} cases[] = { { 100, 150, 150, 100 }, { 220, 255, 255, 0 }, { 1, 1, 1, 199 } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.life);
		Particle& p = sim->parts[Make(50, 50, PT_EMP)];
		p.life = c.life;
		const Look look = Draw(p);
		EXPECT_EQ(look.r, c.r);
		EXPECT_EQ(look.g, c.g);
		EXPECT_EQ(look.b, c.b);
		EXPECT_EQ(look.ret, 0);
		sim->PartKill(ID(sim->pmap[50][50]));
	}
	Particle& idle = sim->parts[Make(50, 50, PT_EMP)];
	const Look look = Draw(idle);
	EXPECT_EQ(look.r, 0x66);
	EXPECT_EQ(look.b, 0xFF);
}

//-----------------------------------------------------------------------------
// Pressure-invisible solid
//-----------------------------------------------------------------------------

TEST_F(Rays, InvisibleSolidMarksPressureAndDrawsFaint)
{
	const struct
	{
		float pressure;
		int tmp;
	} cases[] = { { 4.5f, 1 }, { -4.5f, 1 }, { 4.0f, 0 }, { -4.0f, 0 }, { 0.0f, 0 } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pressure);
		Reset();
		FreezeAir();
		Particle& p = sim->parts[Make(100, 100, PT_INVIS)];
		Pressure(100, 100) = c.pressure;
		p.tmp = 1 - c.tmp;
		EXPECT_EQ(Run(ID(sim->pmap[100][100])), 0);
		EXPECT_EQ(p.tmp, c.tmp);
		const Look look = Draw(p);
		if (c.tmp)
		{
			EXPECT_EQ(look.mode, (int)PMODE_BLEND) << "effect bits go too";
			EXPECT_EQ(look.a, 100);
			EXPECT_EQ(look.r, 15);
			EXPECT_EQ(look.g, 0);
			EXPECT_EQ(look.b, 150);
		}
		else
		{
			EXPECT_EQ(look.mode, (int)(PMODE_FLAT | FIRE_ADD));
			EXPECT_EQ(look.a, 255);
			EXPECT_EQ(look.g, 0xCC);
		}
		EXPECT_EQ(look.ret, 0);
	}
}
