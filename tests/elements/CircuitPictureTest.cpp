// A picture for a person to look at: small working circuits, one to a row, each fed by a
// battery at its left end, after some frames, drawn by the renderer with every stretch of
// element labelled above it. Written to circuit.png in the build folder; the test checks that
// the circuits carried current where they should and that the picture was written.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "graphics/Graphics.h"
#include "renderer/Renderer.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "PictureFile.h"

namespace
{
	// A stretch of one element along a circuit, `length` pixels long and 3 thick.
	struct Stretch
	{
		int element, length;
		int life = 0;       // set on every particle (a switch's state)
		float temp = 0.0f;  // 0: the element's own
		bool thin = false;  // one pixel thick, in the middle
		int ctype = 0;      // set on every particle (an emitter's element)
	};

	struct Circuit
	{
		const char* what;
		std::vector<Stretch> stretches;
	};

	// Rows of circuits; a stretch of element 0 is a gap.
	const std::vector<Circuit> circuits = {
		{ "switch on", { { PT_BTRY, 4 }, { PT_METL, 40 }, { PT_SWCH, 30, 10 }, { PT_METL, 40 } } },
		{ "switch off", { { PT_BTRY, 4 }, { PT_METL, 40 }, { PT_SWCH, 30 }, { PT_METL, 40 } } },
		{ "silicon", { { PT_BTRY, 4 }, { PT_PSCN, 40 }, { PT_NSCN, 40 }, { PT_METL, 40 } } },
		{ "n-silicon never feeds p-silicon", { { PT_BTRY, 4 }, { PT_NSCN, 40 }, { PT_PSCN, 40 } } },
		{ "insulated wire feeds only silicon", { { PT_BTRY, 4 }, { PT_PSCN, 30 }, { PT_INWR, 40 }, { PT_METL, 40 } } },
		{ "thermistors at room temperature", { { PT_BTRY, 4 }, { PT_PSCN, 30 }, { PT_PTCT, 30 }, { PT_PSCN, 30 },
			{ PT_NTCT, 30 }, { PT_PSCN, 30 } } },
		{ "instant conductor", { { PT_BTRY, 4 }, { PT_PSCN, 30 }, { PT_INST, 80 }, { PT_NSCN, 30 } } },
		{ "wire automaton", { { PT_BTRY, 4 }, { PT_PSCN, 6 }, { PT_WIRE, 30, 0, 0.0f, true }, { PT_NSCN, 6 } } },
		{ "electrodes", { { PT_BTRY, 4 }, { PT_METL, 30 }, { PT_ETRD, 4 }, { 0, 40 }, { PT_ETRD, 4 },
			{ PT_METL, 30 } } },
		{ "coil", { { PT_BTRY, 4 }, { PT_METL, 30 }, { PT_TESC, 30 } } },
		{ "hot tungsten", { { PT_BTRY, 4 }, { PT_METL, 30 }, { PT_TUNG, 30, 0, 3000.0f }, { PT_METL, 30 } } },
		// Emitters are fed by one pixel of metal, so that only the ray along the row fires.
		{ "ray emitter", { { PT_BTRY, 4 }, { PT_METL, 20 }, { PT_METL, 6, 0, 0.0f, true },
			{ PT_ARAY, 24, 0, 0.0f, true } } },
		{ "particle ray of diamond", { { PT_BTRY, 4 }, { PT_METL, 20 }, { PT_METL, 6, 0, 0.0f, true },
			{ PT_CRAY, 24, 0, 0.0f, true, PT_DMND } } },
		{ "wireless link", { { PT_BTRY, 4 }, { PT_PSCN, 24 }, { PT_WIFI, 6 }, { 0, 60 }, { PT_WIFI, 6 }, { PT_NSCN, 24 },
			{ PT_METL, 30 } } },
		{ "temperature sensor by hot glass", { { PT_GLAS, 24, 0, 700.0f }, { PT_TSNS, 2 }, { PT_METL, 40 } } },
		{ "delay line at 283 K", { { PT_BTRY, 4 }, { PT_PSCN, 30 }, { PT_DLAY, 30, 0, 283.15f }, { PT_NSCN, 30 },
			{ PT_METL, 30 } } },
		{ "liquid crystal", { { PT_BTRY, 4 }, { PT_PSCN, 30 }, { PT_LCRY, 40 } } },
		{ "heat switch", { { PT_BTRY, 4 }, { PT_PSCN, 30 }, { PT_HSWC, 40 } } },
		{ "pump at 373 K", { { PT_BTRY, 4 }, { PT_PSCN, 30 }, { PT_PUMP, 40, 0, 373.15f } } },
		{ "piston pushing bricks", { { PT_BTRY, 4 }, { PT_PSCN, 30 }, { PT_PSTN, 4, 0, 0.0f, true }, { 0, 6 },
			{ PT_BRCK, 24, 0, 0.0f, true } } },
	};
	constexpr int RAY_ROW = 11, PARTICLE_RAY_ROW = 12, WIRELESS_ROW = 13, SENSOR_ROW = 14, DELAY_ROW = 15;

	// Circuits go down the field in two columns.
	constexpr int LEFT = 12, TOP = 24, COLUMN_WIDTH = 300, ROW_HEIGHT = 36, ROWS = 10, THICKNESS = 3;

	int OriginX(int k) { return LEFT + (k / ROWS) * COLUMN_WIDTH; }
	int OriginY(int k) { return TOP + (k % ROWS) * ROW_HEIGHT; }

	// The last pixel column of circuit k.
	int LastX(int k)
	{
		int x = OriginX(k);
		for (const Stretch& s : circuits[k].stretches)
			x += s.length;
		return x - 1;
	}
}

TEST(CircuitPicture, SmallCircuitsAfterSomeFrames)
{
	ASSERT_LE((int)circuits.size(), 2 * ROWS);
	SeedRand(11);
	std::unique_ptr<Simulation> sim(new Simulation());
	std::unique_ptr<Graphics> g(new Graphics());
	std::unique_ptr<Renderer> ren(new Renderer(g.get(), sim.get()));

	for (int row = 0; row < (int)circuits.size(); row++)
	{
		int x = OriginX(row);
		const int y0 = OriginY(row);
		for (const Stretch& s : circuits[row].stretches)
		{
			for (int dx = 0; dx < s.length && s.element; dx++)
				for (int dy = 0; dy < THICKNESS; dy++)
				{
					if (s.thin && dy != THICKNESS / 2)
						continue;
					const int i = sim->PartCreate(SLOT_FORCED, x + dx, y0 + dy, s.element);
					ASSERT_GE(i, 0);
					sim->parts[i].life = s.life;
					sim->parts[i].ctype = s.ctype;
					if (s.temp > 0.0f)
						sim->parts[i].temp = s.temp;
				}
			x += s.length;
		}
	}

	// Frames rendered as the game does; whether the far end of each circuit was ever a spark.
	std::vector<bool> farEndSparked(circuits.size(), false);
	for (int frame = 0; frame < 80; frame++)
	{
		sim->Update();
		for (int row = 0; row < (int)circuits.size(); row++)
		{
			const int r = sim->pmap[OriginY(row) + THICKNESS / 2][LastX(row)];
			if (TYP(r) == PT_SPRK)
				farEndSparked[row] = true;
		}
		g->Clear();
		ren->RenderBegin();
		ren->RenderEnd();
	}
	EXPECT_EQ(sim->CheckMaps(true), "");
	EXPECT_TRUE(farEndSparked[0]) << "through a switch that is on";
	EXPECT_FALSE(farEndSparked[1]) << "through a switch that is off";
	EXPECT_TRUE(farEndSparked[2]) << "silicon";
	EXPECT_FALSE(farEndSparked[3]) << "from n-silicon into p-silicon";
	EXPECT_FALSE(farEndSparked[4]) << "from insulated wire into metal";
	EXPECT_TRUE(farEndSparked[6]) << "instant conductor";
	EXPECT_TRUE(farEndSparked[7]) << "wire automaton";
	EXPECT_TRUE(farEndSparked[WIRELESS_ROW]) << "over the air";
	EXPECT_TRUE(farEndSparked[SENSOR_ROW]) << "from a temperature sensor";
	auto countInRow = [&](int row, int element) {
		int n = 0;
		for (int x = LastX(row) + 1; x < XRES; x++)
			n += TYP(sim->pmap[OriginY(row) + THICKNESS / 2][x]) == element ? 1 : 0;
		return n;
	};
	EXPECT_GT(countInRow(RAY_ROW, PT_BRAY), 100) << "the ray runs on to the edge";
	EXPECT_GT(countInRow(PARTICLE_RAY_ROW, PT_DMND), 200) << "a beam of diamond";
	EXPECT_TRUE(farEndSparked[DELAY_ROW]) << "through a delay line";
	const int piston = (int)circuits.size() - 1;
	// The bricks moved on along the row, all of them, with the piston's arm behind them.
	const int pistonY = OriginY(piston) + THICKNESS / 2, bricksStart = LastX(piston) - 24 + 1;
	int bricks = 0, firstBrick = -1;
	for (int x = OriginX(piston); x < XRES; x++)
		if (TYP(sim->pmap[pistonY][x]) == PT_BRCK)
		{
			bricks++;
			if (firstBrick < 0)
				firstBrick = x;
		}
	EXPECT_GT(firstBrick, bricksStart) << "bricks pushed on";
	EXPECT_EQ(bricks, 24);
	EXPECT_EQ(TYP(sim->pmap[pistonY][bricksStart]), PT_PSTN) << "the arm behind them";

	for (int row = 0; row < (int)circuits.size(); row++)
	{
		int x = OriginX(row);
		const int y = OriginY(row);
		g->DrawTextOutlined(x, y - 12, circuits[row].what, 200, 200, 200, 255);
		for (const Stretch& s : circuits[row].stretches)
		{
			if (s.element && s.length >= 24)
			{
				const std::string name = sim->elements[s.element].Name;
				g->DrawTextOutlined(x + (s.length - Graphics::TextWidth(name)) / 2, y + THICKNESS + 4, name, 255, 255,
					255, 255);
			}
			x += s.length;
		}
	}

	WritePictureFile(*ren, "circuit.png");
}
