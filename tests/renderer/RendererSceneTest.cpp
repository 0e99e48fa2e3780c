// Whole frames: a small scene written out as a PNG for a look by eye, the heat palette's
// anchors, and frames over fields full of values no rule would produce (run these under the
// sanitizer build).
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "graphics/ImageWriters.h"
#include "graphics/PixelBuffer.h"
#include "graphics/RenderConstants.h"
#include "renderer/RendererHeatPalette.h"
#include "simulation/ScriptHooks.h"
#include "simulation/elements/ElementNumbers.h"
#include "RendererTestSupport.h"

namespace
{
	void Box(Simulation& sim, int x0, int y0, int x1, int y1, int type)
	{
		for (int y = y0; y < y1; y++)
			for (int x = x0; x < x1; x++)
				sim.PartCreate(-3, x, y, type);
	}

	// Draws everything it can: every style bit and colours far outside 0-255.
	int WildGraphics(GRAPHICS_FUNC_ARGS)
	{
		*pixel_mode = (int)(0xFFFFFFFFu & ~(PMODE_LFLARE | PMODE_BLUR));
		*cola = 300 + cpart->life % 7;
		*colr = -40;
		*colg = 1000;
		*colb = nx + ny;
		*firea = 500;
		*firer = 300;
		*fireg = -20;
		*fireb = 128;
		return ren->sim->lastActiveIndex & 1;
	}

	int WildScriptHook(GRAPHICS_FUNC_ARGS, int i)
	{
		*pixel_mode = i * 7919;
		*cola = i;
		*colr = -i;
		*colg = i * 3;
		*colb = 77;
		*firea = i % 400;
		*firer = *fireg = *fireb = i;
		return 1;
	}
}

TEST(RendererScene, HeatPaletteAnchors)
{
	const unsigned int anchors[33] = {
		0x2B00FF, 0x0087FF, 0x00DEFB, 0x00FFD4, 0x00FF8C, 0x00FF4E, 0x00FF19, 0x1CFF06, 0x46FF01, 0x6AFF00, 0x8EFF00,
		0xB0FF00, 0xCCFB00, 0xE3F200, 0xF5E300, 0xFFCF00, 0xFFB600, 0xFF9800, 0xFF7B00, 0xFF5E00, 0xFF4100, 0xFF2500,
		0xFF0B00, 0xFF0004, 0xFF0017, 0xFF0030, 0xFF004C, 0xFF0066, 0xFF007E, 0xFF0098, 0xFF00B1, 0xFF00C6, 0xFF00D4,
	};
	auto entry = [](int k) { return pixel::Rgb(HeatPalette[3 * k], HeatPalette[3 * k + 1], HeatPalette[3 * k + 2]); };
	for (int a = 0; a < 33; a++)
	{
		const int k = a < 32 ? a * 32 : 1023;
		EXPECT_EQ(entry(k), anchors[a]) << "entry " << k;
	}
	// Between two anchors each channel stays within the anchors' values: a smooth run, no
	// overshoot.
	for (int a = 0; a < 32; a++)
	{
		const int from = a * 32, to = a < 31 ? from + 32 : 1023;
		for (int k = from; k <= to; k++)
			for (int shift : { 16, 8, 0 })
			{
				const int lo = std::min((anchors[a] >> shift) & 0xFF, (anchors[a + 1] >> shift) & 0xFF);
				const int hi = std::max((anchors[a] >> shift) & 0xFF, (anchors[a + 1] >> shift) & 0xFF);
				const int v = (int)((entry(k) >> shift) & 0xFF);
				ASSERT_TRUE(v >= lo && v <= hi) << "entry " << k << " channel " << shift;
			}
	}
	struct Case
	{
		float kelvin;
		int entry;
	};
	const Case offsets[] = { { 0.0f, 0 }, { -50.0f, 0 }, { 8.9f, 0 }, { 9.5f, 1 }, { 9200.0f, 1022 }, { 9999.0f, 1023 },
	                         { 1e30f, 1023 }, { std::numeric_limits<float>::infinity(), 1023 }, { NAN, 0 } };
	for (const Case& c : offsets)
		EXPECT_EQ(HeatPaletteOffset(c.kelvin), c.entry * 3) << c.kelvin;
}

TEST(RendererScene, SmallSceneAsPicture)
{
	RenderWorld w;
	Simulation& sim = *w.sim;
	// Walls: a basin of plain wall, a conductive strip, a fan row and a powered e-wall.
	for (int cx = 20; cx < 130; cx++)
		sim.wallMap[80][cx] = WL_WALL;
	for (int cy = 40; cy < 80; cy++)
	{
		sim.wallMap[cy][20] = WL_WALL;
		sim.wallMap[cy][129] = WL_WALL;
	}
	for (int cx = 30; cx < 60; cx++)
		sim.wallMap[20][cx] = WL_WALLELEC;
	for (int cx = 70; cx < 90; cx++)
	{
		sim.wallMap[20][cx] = WL_EWALL;
		sim.electricityMap[20][cx] = cx < 80 ? 4 : 0;
	}
	for (int cx = 100; cx < 120; cx++)
		sim.wallMap[20][cx] = WL_GRAV;
	// Sand heaped on water, with a fire burning on oil to the side.
	Box(sim, 90, 230, 300, 320, PT_WATR);
	Box(sim, 120, 190, 220, 230, PT_SAND);
	Box(sim, 350, 300, 450, 320, PT_OIL);
	Box(sim, 360, 250, 440, 300, PT_FIRE);
	for (int i = 0; i <= sim.lastActiveIndex; i++)
		if (sim.parts[i].type == PT_SAND && (i % 97) == 0)
			sim.parts[i].dcolour = 0xFFFF40C0; // a few decorated grains
	sim.signs.push_back(Sign("Scene: sand, water, fire", 160, 60, Sign::Left));
	sim.signs.push_back(Sign("{c:123|a link}", 400, 200, Sign::Middle));

	// A few frames, so the fire planes build up as they do while the game runs.
	for (int frame = 0; frame < 8; frame++)
	{
		w.g->Clear();
		w.ren->RenderBegin();
		w.ren->RenderEnd();
	}
	EXPECT_NE(w.At(200, 250), 0u); // water
	EXPECT_NE(w.At(170, 200), 0u); // sand
	EXPECT_NE(w.ren->fireR[70][100], 0); // the fire has heated its planes

	std::unique_ptr<PixelBuffer> frame(w.ren->DumpFrame());
	std::vector<char> png = WritePNG(*frame);
	ASSERT_FALSE(png.empty());
	const std::string path = std::string(VANTOREL_BINARY_DIR) + "/renderer_scene.png";
	FILE* file = fopen(path.c_str(), "wb");
	ASSERT_NE(file, nullptr) << path;
	EXPECT_EQ(fwrite(png.data(), 1, png.size(), file), png.size());
	fclose(file);
}

TEST(RendererScene, FieldsNoRuleWouldProduceNeverCrash)
{
	// Saves and scripts can put anything into particle fields, figures, walls, air and signs.
	RenderWorld w;
	Simulation& sim = *w.sim;
	std::mt19937 random(12345);
	auto any = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
	const float floats[] = { NAN, std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
	                         3e38f, -3e38f, 1e9f, -1e9f, 0.0f, -0.0f, 611.6f, -0.6f, 383.4f };
	auto anyFloat = [&](float lo, float hi) {
		return any(0, 3) ? std::uniform_real_distribution<float>(lo, hi)(random) : floats[any(0, 11)];
	};
	const int ints[] = { 0, -1, 1, 255, 256, NPART, -NPART, 0x7FFFFFFF, (int)0x80000000, 7, 158, 109 };
	auto anyInt = [&]() { return any(0, 2) ? any(-1000, 1000) : ints[any(0, 11)]; };

	for (int t : { PT_SOAP, PT_STKM, PT_STKM2, PT_FIGH, PT_PRTI, PT_PRTO, 200, 201 })
		sim.elements[t].Graphics = &WildGraphics;
	sim.elements[201].Properties = TYPE_LIQUID | PROP_HOT_GLOW | TYPE_ENERGY;
	sim.elements[201].HighTemperature = -800.0f; // divides by zero in the hot glow
	sim.elements[202].Colour = (int)0xFFFFFFFF;
	sim.elements[202].Graphics = nullptr;
	sim.elements[203].Properties = PROP_HOT_GLOW;
	sim.elements[203].HighTemperature = NAN;
	ElementScriptHooks hooks;
	hooks.graphics = &WildScriptHook;
	hooks.graphicsScripted[200] = 1;
	sim.scriptHooks = &hooks;

	const int types[] = { PT_SOAP, PT_STKM, PT_STKM2, PT_FIGH, PT_PRTI, PT_PRTO, 200, 201, 202, 203, PT_SAND, PT_WATR, PT_FIRE, 300, -2 };
	for (int i = 0; i < 3000; i++)
	{
		Particle& p = w.Place(i, types[any(0, 14)], anyFloat(-10, 620), anyFloat(-10, 390));
		p.life = anyInt();
		p.ctype = any(0, 1) ? 7 : anyInt();
		p.tmp = anyInt();
		p.tmp2 = anyInt();
		p.temp = anyFloat(-100, 20000);
		p.vx = anyFloat(-50, 50);
		p.vy = anyFloat(-50, 50);
		p.dcolour = (unsigned int)random();
		if (i % 50 == 0)
			sim.photons[any(0, YRES - 1)][any(0, XRES - 1)] = PMAP(i, PT_PHOT);
	}
	for (Stickman* figure : { &sim.player, &sim.player2, &sim.fighters[3], &sim.fighters[255] })
	{
		for (float& leg : figure->legs)
			leg = anyFloat(-1000, 1000);
		figure->elem = anyInt();
		figure->rocketBoots = 1;
		figure->comm = (unsigned char)any(0, 255);
	}
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			sim.wallMap[cy][cx] = (unsigned char)(any(0, 9) ? 0 : any(0, 255));
			sim.electricityMap[cy][cx] = (unsigned char)any(0, 1);
			sim.vx[cy][cx] = anyFloat(-300, 300);
			sim.vy[cy][cx] = anyFloat(-300, 300);
			sim.pv[cy][cx] = anyFloat(-300, 300);
			sim.hv[cy][cx] = anyFloat(-300, 20000);
			sim.gravx[cy * XCELLS + cx] = anyFloat(-100, 100);
			sim.gravy[cy * XCELLS + cx] = anyFloat(-100, 100);
		}
	sim.aheat_enable = 1;
	sim.flashCountdown = 0x7FFFFFFF;
	for (int s = 0; s < 8; s++)
		sim.signs.push_back(Sign(std::string((size_t)any(1, 300), "{c:1|W}\x08\x0F\n"[any(0, 9)]), anyInt(), anyInt(), any(-2, 5)));

	w.ren->gravityFieldEnabled = true;
	w.ren->gravityZonesEnabled = true;
	w.ren->debugLines = true;
	w.ren->gridSize = 0x7FFFFFFF;
	w.ren->zoomEnabled = true;
	w.ren->zoomScopeSize = 700;
	w.ren->zoomFactor = 3;
	w.ren->zoomScopeX = -20;
	w.ren->zoomScopeY = 300;
	w.ren->zoomWindowX = 400;
	w.ren->zoomWindowY = -30;
	// The pointer over particle 5, for the figure's life text and the portal lines.
	auto pixelOf = [](float v) { return v > -1e6f && v < 1e6f ? (int)(v + 0.5f) : 0; };
	w.ren->mouseX = pixelOf(sim.parts[5].x);
	w.ren->mouseY = pixelOf(sim.parts[5].y);
	w.ren->PrepareFireAlpha(4, 1e30f);
	const std::vector<Particle> before(sim.parts, sim.parts + NPART);

	for (const RenderPreset& preset : w.ren->renderModePresets)
	{
		SCOPED_TRACE(preset.Name);
		w.ren->SetRenderModes(preset.RenderModes);
		w.ren->SetDisplayModes(preset.DisplayModes);
		w.ren->SetColourMode(preset.ColourMode);
		for (int frame = 0; frame < 2; frame++)
		{
			w.ren->RenderBegin();
			w.ren->RenderEnd();
		}
	}
	// Everything at once, and a colour mode no preset uses.
	w.ren->SetRenderModes({ 0xFFFFFFFFu });
	w.ren->SetDisplayModes({ 0xFFFFFFFFu });
	w.ren->SetColourMode(0xFFFFFFFFu);
	w.ren->RenderBegin();
	w.ren->RenderEnd();
	sim.scriptHooks = nullptr;
	// Drawing reads the world and writes only the raster (the sanitizer build checks every
	// access on top).
	EXPECT_EQ(std::memcmp(before.data(), sim.parts, sizeof(Particle) * NPART), 0) << "drawing changed a particle";
}
