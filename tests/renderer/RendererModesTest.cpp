// The renderer's record: modes and presets, accumulation, the fire kernel, persistence, warp,
// the zoom window and the small operations.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>
#include "graphics/LineStep.h"
#include "graphics/PixelBuffer.h"
#include "graphics/RenderConstants.h"
#include "RendererTestSupport.h"

using Modes = std::vector<unsigned int>;

TEST(RendererModes, ConstructionDefaults)
{
	RenderWorld w;
	EXPECT_EQ(w.ren->renderMode, 0x4FFF381u);
	EXPECT_EQ(w.ren->GetRenderModes(), (Modes{ RENDER_BASC, RENDER_FIRE }));
	EXPECT_EQ(w.ren->displayMode, 0u);
	EXPECT_EQ(w.ren->colourMode, COLOUR_DEFAULT);
	EXPECT_EQ(w.ren->decorationsEnabled, 1);
	EXPECT_EQ(w.ren->zoomScopeSize, 32);
	EXPECT_EQ(w.ren->zoomFactor, 8);
	EXPECT_EQ(w.ren->sampleColour, 0xFFFFFFFFu);
	for (int t = 0; t < PT_NUM; t++)
		ASSERT_FALSE(w.ren->graphicsCache[t].isready) << t;
}

// The flames' gradients run from black to their hottest stop, through the stops between.
TEST(RendererModes, FlameAndPlasmaGradients)
{
	RenderWorld w;
	auto colour = [](const std::vector<unsigned char>& g, int k) {
		return (unsigned int)(g[3 * k] << 16 | g[3 * k + 1] << 8 | g[3 * k + 2]);
	};
	const std::vector<unsigned char>& flame = w.ren->flameGradient;
	const std::vector<unsigned char>& plasma = w.ren->plasmaGradient;
	ASSERT_EQ(flame.size(), 600u);
	ASSERT_EQ(plasma.size(), 600u);
	EXPECT_EQ(colour(flame, 0), 0x000000u);
	EXPECT_EQ(colour(flame, 100), 0x60300Fu);
	EXPECT_EQ(colour(plasma, 0), 0x000000u);
	EXPECT_EQ(colour(plasma, 50), 0x301040u);
	EXPECT_EQ(colour(plasma, 199), 0xAFFFFFu);
}

TEST(RendererModes, PresetsInMenuOrder)
{
	struct Case
	{
		const char* name;
		Modes render;
		Modes display;
		unsigned int colour;
	};
	const Case expected[] = {
		{ "Alternative Velocity Display", { RENDER_EFFE, RENDER_BASC }, { DISPLAY_AIRC }, 0 },
		{ "Velocity Display", { RENDER_EFFE, RENDER_BASC }, { DISPLAY_AIRV }, 0 },
		{ "Pressure Display", { RENDER_EFFE, RENDER_BASC }, { DISPLAY_AIRP }, 0 },
		{ "Persistent Display", { RENDER_EFFE, RENDER_BASC }, { DISPLAY_PERS }, 0 },
		{ "Fire Display", { RENDER_FIRE, RENDER_EFFE, RENDER_BASC }, {}, 0 },
		{ "Blob Display", { RENDER_FIRE, RENDER_EFFE, RENDER_BLOB }, {}, 0 },
		{ "Heat Display", { RENDER_BASC }, { DISPLAY_AIRH }, COLOUR_HEAT },
		{ "Fancy Display", { RENDER_FIRE, RENDER_GLOW, RENDER_BLUR, RENDER_EFFE, RENDER_BASC }, { DISPLAY_WARP }, 0 },
		{ "Nothing Display", { RENDER_BASC }, {}, 0 },
		{ "Heat Gradient Display", { RENDER_BASC }, {}, COLOUR_GRAD },
		{ "Life Gradient Display", { RENDER_BASC }, {}, COLOUR_LIFE },
	};
	RenderWorld w;
	ASSERT_EQ(w.ren->renderModePresets.size(), (size_t)RENDER_PRESET_COUNT);
	for (int i = 0; i < RENDER_PRESET_COUNT; i++)
	{
		SCOPED_TRACE(expected[i].name);
		const RenderPreset& preset = w.ren->renderModePresets[i];
		EXPECT_EQ(preset.Name, expected[i].name);
		EXPECT_EQ(preset.RenderModes, expected[i].render);
		EXPECT_EQ(preset.DisplayModes, expected[i].display);
		EXPECT_EQ(preset.ColourMode, expected[i].colour);
	}
}

TEST(RendererModes, AddDisplayModeKeepsOneAirMode)
{
	struct Case
	{
		const char* name;
		Modes before;
		unsigned int added;
		Modes after;
		unsigned int combined;
	};
	const Case cases[] = {
		{ "air replaces air", { DISPLAY_AIRV }, DISPLAY_AIRP, { DISPLAY_AIRP }, DISPLAY_AIRP },
		{ "a non-air mode also drops the air mode", { DISPLAY_AIRV }, DISPLAY_PERS, { DISPLAY_PERS }, DISPLAY_PERS },
		{ "a present mode changes nothing", { DISPLAY_AIRV, DISPLAY_PERS }, DISPLAY_AIRV, { DISPLAY_AIRV, DISPLAY_PERS }, DISPLAY_AIRV | DISPLAY_PERS },
		// Finding the mode ends the operation before the recompile, so the combined word keeps
		// the air mode that left the list until the next change.
		{ "air before the present mode still goes", { DISPLAY_AIRC, DISPLAY_WARP }, DISPLAY_WARP, { DISPLAY_WARP }, DISPLAY_AIRC | DISPLAY_WARP },
		{ "non-air modes stay", { DISPLAY_WARP, DISPLAY_AIRH }, DISPLAY_PERS, { DISPLAY_WARP, DISPLAY_PERS }, DISPLAY_WARP | DISPLAY_PERS },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		w.ren->SetDisplayModes(c.before);
		w.ren->AddDisplayMode(c.added);
		EXPECT_EQ(w.ren->GetDisplayModes(), c.after);
		EXPECT_EQ(w.ren->displayMode, c.combined);
	}
}

TEST(RendererModes, AddAndRemoveRenderModes)
{
	RenderWorld w;
	w.ren->AddRenderMode(RENDER_BASC); // already present: nothing changes
	EXPECT_EQ(w.ren->GetRenderModes(), (Modes{ RENDER_BASC, RENDER_FIRE }));

	w.ren->SetRenderModes({ RENDER_GLOW, RENDER_BLUR, RENDER_GLOW });
	w.ren->RemoveRenderMode(RENDER_GLOW);
	EXPECT_EQ(w.ren->GetRenderModes(), (Modes{ RENDER_BLUR }));
	EXPECT_EQ(w.ren->renderMode, RENDER_BLUR);

	w.ren->SetDisplayModes({ DISPLAY_PERS, DISPLAY_WARP, DISPLAY_PERS });
	w.ren->RemoveDisplayMode(DISPLAY_PERS);
	EXPECT_EQ(w.ren->GetDisplayModes(), (Modes{ DISPLAY_WARP }));
	EXPECT_EQ(w.ren->displayMode, DISPLAY_WARP);
}

TEST(RendererModes, LeavingFireOrPersistenceClearsAccumulation)
{
	struct Case
	{
		const char* name;
		void (*change)(Renderer&);
		bool cleared;
	};
	const Case cases[] = {
		{ "removing RENDER_FIRE while RENDER_BASC remains", [](Renderer& r) { r.RemoveRenderMode(RENDER_FIRE); }, true },
		{ "removing RENDER_BASC keeps the fire mode", [](Renderer& r) { r.RemoveRenderMode(RENDER_BASC); }, false },
		{ "switching persistence off", [](Renderer& r) { r.SetDisplayModes({ DISPLAY_PERS }); r.RemoveDisplayMode(DISPLAY_PERS); }, true },
		{ "adding an air mode", [](Renderer& r) { r.AddDisplayMode(DISPLAY_AIRP); }, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		w.ren->fireR[10][10] = 77;
		w.ren->persistenceBuffer[1234] = 0x123456;
		c.change(*w.ren);
		EXPECT_EQ(w.ren->fireR[10][10], c.cleared ? 0 : 77);
		EXPECT_EQ(w.ren->persistenceBuffer[1234], c.cleared ? 0u : 0x123456u);
	}
}

TEST(RendererModes, FireKernelLeansTopLeft)
{
	RenderWorld w;
	int largest = 0;
	for (int j = 0; j < FIRE_KERNEL_SIZE; j++)
		for (int k = 0; k < FIRE_KERNEL_SIZE; k++)
			largest = std::max(largest, w.ren->fireAlpha[j][k]);
	EXPECT_EQ(largest, 193);
	for (int j : { 5, 6 })
		for (int k : { 5, 6 })
			EXPECT_EQ(w.ren->fireAlpha[j][k], 193) << j << "," << k;
	for (int n = 0; n < FIRE_KERNEL_SIZE; n++)
	{
		EXPECT_EQ(w.ren->fireAlpha[11][n], 0) << n;
		EXPECT_EQ(w.ren->fireAlpha[n][11], 0) << n;
	}

	w.ren->PrepareFireAlpha(4, 0.5f);
	EXPECT_EQ(w.ren->fireAlpha[5][5], 96); // the intensity scales every entry
}

TEST(RendererModes, SampleColourAndDumpFrame)
{
	RenderWorld w;
	w.At(3, 4) = 0xABCDEF;
	w.At(611, 383) = 0x010203;
	w.At(612, 0) = 0xFFFFFF; // outside the simulation area: not in the dump
	w.ren->SampleColour(3, 4);
	EXPECT_EQ(w.ren->sampleColour, 0xABCDEFu);
	for (auto point : { std::pair<int, int>{ 629, 0 }, { -1, 0 }, { 0, 424 }, { 0, -1 } })
	{
		w.ren->sampleColour = 1;
		w.ren->SampleColour(point.first, point.second);
		EXPECT_EQ(w.ren->sampleColour, 0u) << point.first << "," << point.second;
	}

	std::unique_ptr<PixelBuffer> frame(w.ren->DumpFrame());
	ASSERT_EQ(frame->width, XRES);
	ASSERT_EQ(frame->height, YRES);
	EXPECT_EQ(frame->pixels[4 * XRES + 3], 0xABCDEFu);
	EXPECT_EQ(frame->pixels[383 * XRES + 611], 0x010203u);
	EXPECT_EQ(frame->pixels[1 * XRES + 0], 0u);
}

TEST(RendererModes, PersistenceFadesOneStepPerFrame)
{
	RenderWorld w;
	w.ren->SetRenderModes({ RENDER_BASC });
	w.ren->SetDisplayModes({ DISPLAY_PERS });
	w.Place(0, 200, 50, 60);
	w.sim->elements[200].Colour = 0x0380FF;
	w.sim->elements[200].Graphics = nullptr;
	w.ren->RenderBegin();
	EXPECT_EQ(w.At(50, 60), 0x0380FFu);
	EXPECT_EQ(w.ren->persistenceBuffer[60 * WINDOWW + 50], 0x027FFEu);

	// The particle is gone: the next frames show what persists, one step darker each time.
	w.sim->parts[0].type = 0;
	w.g->Clear();
	w.ren->RenderBegin();
	EXPECT_EQ(w.At(50, 60), 0x027FFEu);
	w.ren->RenderBegin();
	EXPECT_EQ(w.At(50, 60), 0x017EFDu);
	w.ren->RenderBegin();
	w.ren->RenderBegin();
	EXPECT_EQ(w.At(50, 60), 0x007CFBu); // a channel at 0 stays 0
}

TEST(RendererModes, WarpWithoutGravityLeavesTheFrameAsDrawn)
{
	// With no gravity every channel's source is the pixel itself: the frame drawn into the warp
	// buffer is added onto the raster's previous content.
	RenderWorld w;
	w.ren->SetRenderModes({ RENDER_BASC });
	w.ren->SetDisplayModes({ DISPLAY_WARP });
	w.Place(0, 200, 50, 60);
	w.sim->elements[200].Colour = 0x102030;
	w.sim->elements[200].Graphics = nullptr;
	w.At(50, 60) = 0x010101;
	w.At(0, 0) = 0x050505; // the border row has no in-range source and keeps its value
	w.ren->RenderBegin();
	EXPECT_EQ(w.At(50, 60), 0x112131u);
	EXPECT_EQ(w.At(0, 0), 0x050505u);
	EXPECT_EQ(w.ren->target, w.g->pixels);
}

TEST(RendererModes, WarpBendsChannelsByGravity)
{
	RenderWorld w;
	w.ren->SetRenderModes({ RENDER_BASC });
	w.ren->SetDisplayModes({ DISPLAY_WARP });
	w.Place(0, 200, 100, 100);
	w.sim->elements[200].Colour = 0xFFFFFF;
	w.sim->elements[200].Graphics = nullptr;
	// Gravity of 8 in x over the cells right of the particle: red comes from 6 pixels left,
	// green from 7, blue from 8.
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 26; cx < 30; cx++)
			w.sim->gravx[cy * XCELLS + cx] = 8.0f;
	w.ren->RenderBegin();
	EXPECT_EQ(w.At(106, 100), 0xFF0000u);
	EXPECT_EQ(w.At(107, 100), 0x00FF00u);
	EXPECT_EQ(w.At(108, 100), 0x0000FFu);
}

TEST(RendererModes, EffectsDisplayDrawsNothingDifferently)
{
	auto frame = [](const Modes& display) {
		auto w = std::make_unique<RenderWorld>();
		w->ren->SetDisplayModes(display);
		w->Place(0, 44, 50.0f, 60.0f);
		w->Place(1, 4, 70.0f, 60.0f); // fire: a gas that feeds the fire planes
		w->ren->RenderBegin();
		w->ren->RenderBegin();
		return std::vector<unsigned int>(w->g->pixels, w->g->pixels + WINDOWW * WINDOWH);
	};
	EXPECT_EQ(frame({ DISPLAY_EFFE }), frame({}));
}

TEST(RendererModes, ZoomWindowGeometry)
{
	RenderWorld w;
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
			w.At(x, y) = 0x000000;
	w.At(10, 20) = 0x00FF00;
	w.ren->zoomEnabled = true;
	w.ren->zoomScopeX = 10;
	w.ren->zoomScopeY = 20;
	w.ren->zoomWindowX = 300;
	w.ren->zoomWindowY = 50;
	// Paint under the window first, to see what the zoom clears.
	for (int y = 40; y < 320; y++)
		for (int x = 290; x < 570; x++)
			w.At(x, y) = 0x333333;
	w.ren->RenderEnd();

	// Grey frame of 259 x 259 from (298, 48); black frame inside it; 257 x 257 window.
	EXPECT_EQ(w.At(298, 48), 0xC0C0C0u);
	EXPECT_EQ(w.At(298 + 258, 48 + 258), 0xC0C0C0u);
	EXPECT_EQ(w.At(297, 48), 0x333333u);
	EXPECT_EQ(w.At(299, 49), 0x000000u);
	EXPECT_EQ(w.At(299 + 256, 49 + 256), 0x000000u);
	// The magnified pixel (10, 20) is the 7 x 7 block at the window's corner; the eighth row and
	// column are the grid.
	for (int j = 0; j < 8; j++)
		for (int i = 0; i < 8; i++)
			EXPECT_EQ(w.At(300 + i, 50 + j), (i < 7 && j < 7) ? 0x00FF00u : 0u) << i << "," << j;
	EXPECT_EQ(w.At(300 + 8, 50), 0u);
	EXPECT_EQ(w.At(300 + 31 * 8 + 6, 50 + 31 * 8 + 6), 0u);
	// The scope's outline, one pixel outside the scope square, inverts the pixels under it.
	EXPECT_EQ(w.At(9, 19), 0xC0C0C0u);
	EXPECT_EQ(w.At(42, 52), 0xC0C0C0u);
	EXPECT_EQ(w.At(9, 51), 0xC0C0C0u);
	EXPECT_EQ(w.At(10, 20), 0x00FF00u);
}

TEST(RendererModes, ZoomOffDrawsNothing)
{
	RenderWorld w;
	w.ren->RenderEnd();
	EXPECT_EQ(w.CountLitEverywhere(), 0);
}

TEST(RendererModes, ZoomWindowClippedToTheRaster)
{
	struct Case
	{
		const char* name;
		int windowX, windowY, scopeX, scopeY, size, factor;
	};
	const Case cases[] = {
		{ "window past the bottom right", 500, 350, 100, 100, 32, 8 },
		{ "window past the top left", -200, -100, 100, 100, 32, 8 },
		{ "scope outside the raster", 10, 10, 620, 420, 32, 8 },
		{ "scope at negative positions", 10, 10, -50, -50, 32, 8 },
		{ "huge scope and factor", -5, -5, 0, 0, 1 << 20, 1 << 12 },
		{ "negative factor", 10, 10, 0, 0, 32, -8 },
		{ "zero size", 10, 10, 0, 0, 0, 8 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		for (int i = 0; i < WINDOWW * WINDOWH; i++)
			w.g->pixels[i] = 0x404040;
		w.ren->zoomEnabled = true;
		w.ren->zoomWindowX = c.windowX;
		w.ren->zoomWindowY = c.windowY;
		w.ren->zoomScopeX = c.scopeX;
		w.ren->zoomScopeY = c.scopeY;
		w.ren->zoomScopeSize = c.size;
		w.ren->zoomFactor = c.factor;
		w.ren->RenderEnd(); // the sanitizer build catches any write outside the raster
		// Inside the raster, only the window with its frame and the scope's outline change: a
		// write clipped wrongly would land in another row.
		const long long span = std::clamp((long long)c.size * c.factor, -(long long)raster::CoordinateLimit,
			(long long)raster::CoordinateLimit);
		auto inside = [](int v, long long from, long long count) { return v >= from && v < from + count; };
		int changed = 0;
		for (int y = 0; y < WINDOWH; y++)
			for (int x = 0; x < WINDOWW; x++)
			{
				if (w.At(x, y) == 0x404040u)
					continue;
				const bool window = inside(x, c.windowX - 2, span + 3) && inside(y, c.windowY - 2, span + 3);
				const bool outline = inside(x, c.scopeX - 1, (long long)c.size + 2) &&
				                     inside(y, c.scopeY - 1, (long long)c.size + 2);
				if (!window && !outline && changed++ < 5)
					ADD_FAILURE() << "pixel (" << x << ", " << y << ") changed to " << std::hex << w.At(x, y);
			}
	}
}

TEST(RendererPrimitives, LinesMatchTheRasterAndFarEndsCostNothing)
{
	// Lines that start off the raster are clipped to it without changing a pixel.
	const int lines[][4] = { { 0, 0, 4, 2 }, { 5, 5, 5, 5 }, { -300, 10, 700, 90 }, { 620, -50, 10, 430 },
	                         { -4000, -3000, 300, 200 }, { 100, 500, 120, -900 }, { 628, 423, 0, 0 } };
	for (auto& l : lines)
	{
		SCOPED_TRACE(l[0]);
		RenderWorld ours;
		Graphics raster;
		raster.Clear();
		ours.ren->DrawLine(l[0], l[1], l[2], l[3], 200, 100, 50, 255);
		raster.DrawLine(l[0], l[1], l[2], l[3], 200, 100, 50, 255);
		ASSERT_EQ(0, memcmp(ours.g->pixels, raster.pixels, sizeof(unsigned int) * WINDOWW * WINDOWH));
	}
	// A far end point: only the part over the raster is stepped.
	RenderWorld w;
	w.ren->DrawLine(10, 10, 1 << 30, 1 << 29, 255, 255, 255, 255);
	w.ren->DrawLine(-2000000000, 5, 2000000000, 5, 255, 255, 255, 255);
	EXPECT_EQ(w.At(10, 10), 0xFFFFFFu);
	EXPECT_EQ(w.At(0, 5), 0xFFFFFFu);
	EXPECT_EQ(w.At(628, 5), 0xFFFFFFu);
}

TEST(RendererPrimitives, BrightnessInvertingStaysInTheSimulationArea)
{
	RenderWorld w;
	w.ren->XorDottedRect(10, 10, 5, 4);
	std::vector<std::pair<int, int>> lit;
	for (int y = 0; y < 20; y++)
		for (int x = 0; x < 20; x++)
			if (w.At(x, y))
				lit.push_back({ x, y });
	// A checkerboard outline: corners where the parity allows.
	EXPECT_EQ(lit, (std::vector<std::pair<int, int>>{ { 10, 10 }, { 12, 10 }, { 14, 10 }, { 10, 12 }, { 14, 12 }, { 11, 13 }, { 13, 13 } }));

	RenderWorld edges;
	edges.ren->XorLine(600, 100, 700, 100);
	edges.ren->XorDottedRect(600, 370, 100, 100);
	const unsigned char mask[4] = { 1, 1, 1, 1 };
	edges.ren->XorBitmap(mask, 610, 382, 2, 2);
	edges.ren->XorBitmap(mask, 611, 383, 2, 2);
	EXPECT_EQ(edges.At(611, 100), 0xC0C0C0u);
	EXPECT_EQ(edges.CountLit(612, 0, WINDOWW, WINDOWH), 0);
	EXPECT_EQ(edges.CountLit(0, 384, WINDOWW, WINDOWH), 0);
	EXPECT_EQ(edges.At(610, 382), 0xC0C0C0u);
	EXPECT_EQ(edges.At(611, 383), 0x404040u); // inverted twice: light grey over light
}
