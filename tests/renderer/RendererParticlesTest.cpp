// Particle drawing: pixel modes and their fallbacks, the graphics cache and scripted rules,
// colour modes, decoration, hot glow, fire planes, figures and portal effects.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "graphics/RenderConstants.h"
#include "renderer/RendererHeatPalette.h"
#include "simulation/ScriptHooks.h"
#include "simulation/elements/ElementNumbers.h"
#include "RendererTestSupport.h"

namespace
{
	// Element number with no class: a default record the tests dress up.
	constexpr int TEST_ELEMENT = 200;

	// What the test drawing rule answers, and how often it was asked.
	struct Answer
	{
		// Defaults describe the plainest cacheable rule: one opaque pixel in the element's own
		// colour and no fire. A test therefore sets just the fields it is about.
		int pixelMode = PMODE_FLAT;
		int cola = 255;
		int colour = -1; // -1 keeps the colour the renderer passed in
		int firea = 0, firer = 0, fireg = 0, fireb = 0;
		// Handed back as the rule's return value; nonzero lets the renderer keep the answer in its
		// graphics cache.
		int cacheable = 1;
		// Tells a cache hit from a fresh request, which the drawn pixels alone cannot do.
		int calls = 0;
	};
	// Shared by the whole file, because a drawing rule is a plain function pointer and can carry
	// no state of its own. ParticleWorld's constructor resets it; tests built on a bare
	// RenderWorld have to assign Answer() themselves.
	Answer answer;

	// Copies the current answer into the renderer's out-parameters. The colour parameters arrive
	// filled with the element's colour, so leaving them alone is how a rule keeps it.
	int TestGraphics(GRAPHICS_FUNC_ARGS)
	{
		answer.calls++;
		*pixel_mode = answer.pixelMode;
		*cola = answer.cola;
		// Black (0) is a valid override, hence the test against a negative value rather than
		// against zero.
		if (answer.colour >= 0)
		{
			*colr = (answer.colour >> 16) & 0xFF;
			*colg = (answer.colour >> 8) & 0xFF;
			*colb = answer.colour & 0xFF;
		}
		*firea = answer.firea;
		*firer = answer.firer;
		*fireg = answer.fireg;
		*fireb = answer.fireb;
		return answer.cacheable;
	}

	// Particle slots passed to the script hook, in call order, so that both the number of calls
	// and their order can be checked.
	std::vector<int> hookIndexes;
	// Leaves answer.calls untouched, so a test can tell whether the hook or the element's own rule
	// was asked.
	int TestScriptHook(GRAPHICS_FUNC_ARGS, int i)
	{
		hookIndexes.push_back(i);
		*pixel_mode = PMODE_FLAT;
		*colr = 1;
		*colg = 2;
		*colb = 3;
		return 1; // asks for caching, which a scripted answer never gets
	}

	// A world whose test element draws through TestGraphics in a given colour.
	struct ParticleWorld : RenderWorld
	{
		// Resets the shared answer as well as building the world. Any change to answer must come
		// after construction, and building a second world in the same test wipes what the first
		// one had set.
		ParticleWorld(int colour = 0x808080)
		{
			answer = Answer();
			hookIndexes.clear();
			sim->elements[TEST_ELEMENT].Colour = colour;
			sim->elements[TEST_ELEMENT].Graphics = &TestGraphics;
			sim->elements[TEST_ELEMENT].Properties = TYPE_SOLID;
		}
		// Returns the placed particle by reference so that a test can adjust life, temp or dcolour
		// before rendering.
		Particle& Add(int slot = 0, float x = 100, float y = 100) { return Place(slot, TEST_ELEMENT, x, y); }
		void Render() { ren->RenderParticles(); }
	};

	// Every render-mode bit except the halo that PMODE_BLOB adds to all particles.
	const std::vector<unsigned int> everythingButBlob = { 0xFFFFFFFFu & ~PMODE_BLOB };
}

// Draws one particle per pixel mode over a uniform background. Blend gives (cola x colour + (255 -
// cola) x old) >> 8, so red is (128 x 200 + 127 x 16) >> 8 = 107 (0x6B). Add gives (255 x old +
// cola x colour) >> 8, so red is (255 x 16 + 128 x 200) >> 8 = 115 (0x73).
TEST(RendererParticles, PlainPixelModes)
{
	struct Case
	{
		const char* name;
		int pixelMode;
		int cola;
		unsigned int background;
		unsigned int centre;
		int lit; // pixels not equal to the background afterwards
	};
	const Case cases[] = {
		{ "flat writes the colour", PMODE_FLAT, 255, 0, 0xC86432, 1 },
		{ "blend at cola", PMODE_BLEND, 128, 0x101010, 0x6B3920, 1 },
		{ "add at cola", PMODE_ADD, 128, 0x101010, 0x734128, 1 },
		{ "blob only where the render mode has it", PMODE_BLOB, 255, 0, 0, 0 },
		{ "glow reaches 97 pixels", PMODE_GLOW, 255, 0, 0x964B25, 97 },
		{ "blur covers a diamond of 25", PMODE_BLUR, 255, 0, 0x170B05, 25 },
		{ "no style draws nothing", PMODE_NONE, 255, 0, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w(0xC86432);
		// With the halo enabled even the flat case would light nine pixels, and the counts in the
		// table would not hold.
		w.ren->SetRenderModes(everythingButBlob);
		// Has to follow the construction of w, which puts the answer back to its defaults.
		answer.pixelMode = c.pixelMode;
		answer.cola = c.cola;
		// Fills the whole window, not just the simulation area, so the count below also catches
		// pixels written outside it.
		for (int i = 0; i < WINDOWW * WINDOWH; i++)
			w.g->pixels[i] = c.background;
		w.Add();
		w.Render();
		EXPECT_EQ(w.At(100, 100), c.centre);
		int lit = 0;
		for (int i = 0; i < WINDOWW * WINDOWH; i++)
			lit += w.g->pixels[i] != c.background;
		EXPECT_EQ(lit, c.lit);
	}
}

// Checks where each shape ends. The halo is a 3 x 3 square: white at alpha 223 gives (255 x 223)
// >> 8 = 222 (0xDE) and at 112 it gives 111 (0x6F). The glow keeps offsets of at most 5 per axis
// whose sum is at most 7: 121 pixels less 6 in each of the four corners makes the 97 counted in
// PlainPixelModes.
TEST(RendererParticles, BlobAndGlowShapes)
{
	ParticleWorld w(0xFFFFFF);
	w.ren->SetRenderModes({ RENDER_BLOB });
	w.Add();
	w.Render();
	EXPECT_EQ(w.At(100, 100), 0xFFFFFFu);
	EXPECT_EQ(w.At(101, 100), 0xDEDEDEu); // sides blended at 223
	EXPECT_EQ(w.At(101, 101), 0x6F6F6Fu); // diagonals at 112

	// This second world resets the answer to a flat pixel, so the glow mode is set after it.
	ParticleWorld glow(0xFFFFFF);
	glow.ren->SetRenderModes(everythingButBlob);
	answer.pixelMode = PMODE_GLOW;
	glow.Add();
	glow.Render();
	EXPECT_NE(glow.At(105, 102), 0u); // d + k = 7
	EXPECT_EQ(glow.At(105, 103), 0u); // d + k = 8
	EXPECT_NE(glow.At(100, 95), 0u);
	EXPECT_EQ(glow.At(100, 94), 0u);
}

// Finds the last lit pixel of each arm. For the spark, 400 x (2/3)^13 = 2.06 still shows, while
// even the largest start, 419 x (2/3)^14 = 1.43, does not, so the random part cannot move the end.
TEST(RendererParticles, SparkAndFlareArms)
{
	struct Case
	{
		const char* name;
		int pixelMode;
		int life;
		float vx;
		int armEnd; // last lit offset along each arm
	};
	// A white pixel added at alpha a shows once a >= 2. Sparks: 4 x 100 + rand() % 20 shrinking
	// by 2/3 keeps that for 13 steps whatever the random part. Flares: the speed caps the flare
	// at 255, fading by 5/6 per step (27 steps) or by 0.990099 (beyond the raster).
	const Case cases[] = {
		{ "spark", PMODE_SPARK, 100, 0.0f, 13 },
		{ "flare", PMODE_FLARE, 0, 20.0f, 27 },
		{ "long flare", PMODE_LFLARE, 0, 20.0f, 1000 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w(0xFFFFFF);
		w.ren->SetRenderModes(everythingButBlob);
		answer.pixelMode = c.pixelMode;
		Particle& p = w.Add(0, 300, 200);
		// Sparks take their strength from life and flares from speed, so each row sets the one it
		// needs and leaves the other at zero.
		p.life = c.life;
		p.vx = c.vx;
		w.Render();
		// From row 200 a probe 180 pixels away lands on row 20 or 380, still inside the raster.
		// The long flare has no dark end there, so the check one pixel further on is skipped for
		// it.
		const int end = std::min(c.armEnd, 180);
		for (auto d : { std::pair<int, int>{ 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } })
		{
			EXPECT_NE(w.At(300 + d.first * end, 200 + d.second * end), 0u) << d.first << "," << d.second;
			if (c.armEnd < 180)
			{
				EXPECT_EQ(w.At(300 + d.first * (end + 1), 200 + d.second * (end + 1)), 0u) << d.first << "," << d.second;
			}
		}
		// A point on the diagonal stays dark, which shows that the light runs along the arms and
		// does not fill the area between them.
		EXPECT_EQ(w.At(303, 203), 0u);
	}
}

// A style the render mode lacks is replaced by a simpler one, and the result is filtered by the
// render mode again. Each row names the chain it goes through, and the centre and pixel count
// together identify the style that was finally drawn.
TEST(RendererParticles, FallbacksFollowTheRenderMode)
{
	struct Case
	{
		const char* name;
		std::vector<unsigned int> renderModes;
		int pixelMode;
		unsigned int centre;
		int lit;
	};
	const Case cases[] = {
		// FIRE_ADD -> glow -> blend, then only the blend survives RENDER_BASC.
		{ "fire-add without fire or glow is a blended pixel", { RENDER_BASC }, FIRE_ADD, 0x404040, 1 },
		{ "blur without blur is a plain pixel", { RENDER_BASC }, PMODE_BLUR, 0x808080, 1 },
		{ "fire-blend without fire is blur, then a plain pixel", { RENDER_BASC }, FIRE_BLEND, 0x808080, 1 },
		{ "fire-blend with fire draws no pixel", { RENDER_BASC, RENDER_FIRE }, FIRE_BLEND, 0, 0 },
		{ "glow with glow allowed", { RENDER_GLOW }, PMODE_GLOW, 0x303030, 97 },
		{ "blur with blur allowed", { RENDER_BLUR }, PMODE_BLUR, 0x0F0F0F, 25 },
		{ "fire-add with fire feeds the planes only", { RENDER_FIRE }, FIRE_ADD, 0, 0 },
		{ "blob render mode halos every particle", { RENDER_BLOB }, PMODE_FLAT, 0x808080, 9 },
		{ "styles outside the render mode are dropped", { RENDER_NONE }, PMODE_ADD | PMODE_GLOW, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w;
		w.ren->SetRenderModes(c.renderModes);
		answer.pixelMode = c.pixelMode;
		// Half alpha separates a blended pixel from a plain one: 0x80 blended over black gives
		// (128 x 128) >> 8 = 64 (0x40), while a flat pixel ignores cola and stays 0x80.
		answer.cola = 128;
		w.Add();
		w.Render();
		EXPECT_EQ(w.At(100, 100), c.centre);
		// RenderFire is not called here, so a style that just feeds the fire planes counts as zero
		// lit pixels.
		EXPECT_EQ(w.CountLitEverywhere(), c.lit);
	}
}

TEST(RendererParticles, PositionAndVisibility)
{
	struct Case
	{
		const char* name;
		float x, y;
		bool energyUnder;
		int type;
		bool drawn;
		int drawnX;
	};
	const Case cases[] = {
		{ "inside", 10.4f, 20.0f, false, TEST_ELEMENT, true, 10 },
		{ "611.6 rounds to 612, outside", 611.6f, 20.0f, false, TEST_ELEMENT, false, 0 },
		{ "-0.6 truncates to column 0", -0.6f, 20.0f, false, TEST_ELEMENT, true, 0 },
		{ "-1.6 is outside", -1.6f, 20.0f, false, TEST_ELEMENT, false, 0 },
		{ "NaN position", NAN, 20.0f, false, TEST_ELEMENT, false, 0 },
		{ "hidden under an energy particle", 10.0f, 20.0f, true, TEST_ELEMENT, false, 0 },
		{ "a figure shows over energy", 10.0f, 20.0f, true, PT_STKM, true, 10 },
		{ "type outside 1-255", 10.0f, 20.0f, false, 256, false, 0 },
		{ "negative type", 10.0f, 20.0f, false, -3, false, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w(0x808080);
		w.ren->SetRenderModes({ RENDER_BASC });
		// Without a rule the figure's element falls back to a plain pixel, so its row can be
		// checked with the same single-pixel count as the others.
		w.sim->elements[PT_STKM].Graphics = nullptr;
		w.sim->elements[PT_STKM].Colour = 0x808080;
		w.Place(0, c.type, c.x, c.y);
		// The maps are indexed row first, so [20][10] is the pixel at x = 10, y = 20.
		if (c.energyUnder)
			w.sim->photons[20][10] = PMAP(5, PT_PHOT);
		w.Render();
		EXPECT_EQ(w.CountLitEverywhere(), c.drawn ? 1 : 0);
		if (c.drawn)
		{
			EXPECT_EQ(w.At(c.drawnX, 20), 0x808080u);
		}
	}
}

// The counterpart of the "hidden under an energy particle" row above: an energy element is itself
// entered in the energy map, and must not be hidden by that entry.
TEST(RendererParticles, EnergyElementsDrawOverTheEnergyMap)
{
	ParticleWorld w(0x808080);
	w.ren->SetRenderModes({ RENDER_BASC });
	w.sim->elements[TEST_ELEMENT].Properties = TYPE_ENERGY;
	w.Add(0, 10, 20);
	w.sim->photons[20][10] = PMAP(0, TEST_ELEMENT);
	w.Render();
	EXPECT_EQ(w.At(10, 20), 0x808080u);
}

// Two particles over two frames make four draws. A cacheable answer is fetched for the first and
// read back for the other three; an uncacheable one is fetched all four times.
TEST(RendererParticles, CacheRemembersCacheableAnswers)
{
	struct Case
	{
		const char* name;
		int cacheable;
		int expectedCalls; // two particles, two frames
		bool ready;
	};
	const Case cases[] = {
		{ "a cacheable answer is asked once", 1, 1, true },
		{ "an uncacheable answer is asked per particle and frame", 0, 4, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w;
		w.ren->SetRenderModes({ RENDER_BASC });
		answer.cacheable = c.cacheable;
		answer.colour = 0x102030;
		w.Add(0, 10, 10);
		w.Add(1, 20, 10);
		w.Render();
		w.Render();
		EXPECT_EQ(answer.calls, c.expectedCalls);
		// The second particle is the one checked: in the cacheable case its colour came from the
		// cache rather than from a call to the rule.
		EXPECT_EQ(w.At(20, 10), 0x102030u);
		const GraphicsCacheEntry& entry = w.ren->graphicsCache[TEST_ELEMENT];
		// isready is what marks an entry as usable. The other fields are compared just for the
		// cacheable case, since without that flag their contents mean nothing.
		EXPECT_EQ(entry.isready != 0, c.ready);
		if (c.ready)
		{
			EXPECT_EQ(entry.pixel_mode, PMODE_FLAT);
			EXPECT_EQ(entry.colr, 0x10);
			EXPECT_EQ(entry.colg, 0x20);
			EXPECT_EQ(entry.colb, 0x30);
		}
	}
}

TEST(RendererParticles, CacheEntriesAreUsedAsStoredAndAskedAgainWhenCleared)
{
	ParticleWorld w;
	w.ren->SetRenderModes({ RENDER_BASC });
	w.Add();
	// The order is ready flag, pixel mode, cola, red, green, blue, then the four fire values. The
	// colour differs from the element's own, so the pixel shows which source was used.
	w.ren->graphicsCache[TEST_ELEMENT] = { 1, PMODE_FLAT, 255, 9, 8, 7, 0, 0, 0, 0 };
	w.Render();
	EXPECT_EQ(answer.calls, 0);
	EXPECT_EQ(w.At(100, 100), 0x090807u);

	w.ren->graphicsCache[TEST_ELEMENT].isready = 0; // what scripts do when they change the element
	w.Render();
	// One call in total: the first frame trusted the stored entry, and clearing the flag was
	// enough to make the second frame ask the rule again.
	EXPECT_EQ(answer.calls, 1);
	EXPECT_EQ(w.At(100, 100), 0x808080u);
}

// The renderer builds the entry itself when Graphics is null: flat, opaque, the element's colour
// and no fire. It is marked ready like a cacheable answer.
TEST(RendererParticles, ElementWithoutRuleGetsAPlainEntry)
{
	ParticleWorld w(0x123456);
	w.ren->SetRenderModes({ RENDER_BASC });
	w.sim->elements[TEST_ELEMENT].Graphics = nullptr;
	w.Add();
	w.Render();
	const GraphicsCacheEntry& entry = w.ren->graphicsCache[TEST_ELEMENT];
	EXPECT_TRUE(entry.isready);
	EXPECT_EQ(entry.pixel_mode, PMODE_FLAT);
	EXPECT_EQ(entry.cola, 255);
	EXPECT_EQ(entry.colr, 0x12);
	EXPECT_EQ(entry.colg, 0x34);
	EXPECT_EQ(entry.colb, 0x56);
	EXPECT_EQ(entry.firea, 0);
	EXPECT_EQ(w.At(100, 100), 0x123456u);
}

// A scripted element needs three things before the hook is used: a hook function, its
// graphicsScripted flag and a non-null Graphics rule. The hook then replaces that rule, and its
// return value does not lead to caching.
TEST(RendererParticles, ScriptedRulesAreCalledAndNeverCached)
{
	ParticleWorld w;
	w.ren->SetRenderModes({ RENDER_BASC });
	ElementScriptHooks hooks;
	hooks.graphics = &TestScriptHook;
	hooks.graphicsScripted[TEST_ELEMENT] = 1;
	w.sim->scriptHooks = &hooks;
	w.Add(0, 10, 10);
	// Slot 7 rather than 1 shows that the hook receives the particle's slot and not a running
	// count.
	w.Add(7, 20, 10);
	w.Render();
	w.Render();
	EXPECT_EQ(hookIndexes, (std::vector<int>{ 0, 7, 0, 7 }));
	EXPECT_EQ(answer.calls, 0);
	EXPECT_FALSE(w.ren->graphicsCache[TEST_ELEMENT].isready);
	EXPECT_EQ(w.At(20, 10), 0x010203u);

	// An element without a drawing rule is never handed to the hook.
	hookIndexes.clear();
	// The script flag is still set; removing the rule alone switches the hook off and leaves a
	// flat pixel in the element's colour.
	w.sim->elements[TEST_ELEMENT].Graphics = nullptr;
	w.Render();
	EXPECT_TRUE(hookIndexes.empty());
	EXPECT_EQ(w.At(20, 10), 0x808080u);
	// hooks is declared after w and so is destroyed first. Clearing the pointer keeps the
	// simulation from holding a dangling one while w is torn down.
	w.sim->scriptHooks = nullptr;
}

// Covers the two ways of having no hook to call: a hook table whose function is unset, and no
// table at all. In both the element's own rule answers.
TEST(RendererParticles, NoHooksMeansTheElementRule)
{
	ParticleWorld w;
	w.ren->SetRenderModes({ RENDER_BASC });
	ElementScriptHooks hooks; // scripted flag set, but no hook function to call
	hooks.graphicsScripted[TEST_ELEMENT] = 1;
	w.sim->scriptHooks = &hooks;
	w.Add();
	w.Render();
	EXPECT_EQ(answer.calls, 1);
	w.sim->scriptHooks = nullptr;

	ParticleWorld plain;
	plain.ren->SetRenderModes({ RENDER_BASC });
	plain.Add();
	plain.Render();
	// The count is 1 and not 2 because building plain reset the shared answer.
	EXPECT_EQ(answer.calls, 1);
	EXPECT_TRUE(hookIndexes.empty());
}

// The basic colour mode skips the drawing rule entirely and stores nothing in the cache, so a
// later switch to another colour mode still has to ask the rule.
TEST(RendererParticles, BasicColoursAskNoRule)
{
	ParticleWorld w(0x204060);
	w.ren->SetRenderModes({ RENDER_BASC });
	w.ren->SetColourMode(COLOUR_BASC);
	answer.pixelMode = PMODE_BLEND;
	answer.colour = 0xFFFFFF;
	w.Add();
	w.Render();
	EXPECT_EQ(answer.calls, 0);
	EXPECT_FALSE(w.ren->graphicsCache[TEST_ELEMENT].isready);
	EXPECT_EQ(w.At(100, 100), 0x204060u);

	// A ready entry is still read, but the plain colour and pixel win.
	w.ren->graphicsCache[TEST_ELEMENT] = { 1, PMODE_GLOW, 10, 1, 2, 3, 0, 0, 0, 0 };
	// Removes the first frame's pixel so that the count below reflects this frame alone. Had the
	// entry's glow been used, it would have been 97 pixels instead of one.
	w.g->Clear();
	w.Render();
	EXPECT_EQ(w.At(100, 100), 0x204060u);
	EXPECT_EQ(w.CountLitEverywhere(), 1);
}

// Checks each colour mode at its ends and at one traceable value. At 9 K per entry, 905 K falls in
// entry 100 (900 to 908 K), whereas 10000 K would give 1111, so expecting 1023 shows the cap on
// the index.
TEST(RendererParticles, ColourModes)
{
	// Takes an entry number and multiplies by 3, since the palette stores red, green and blue in
	// consecutive elements. HeatPaletteOffset, used further down, yields an index that already
	// includes that factor.
	auto palette = [](int entry) {
		return pixel::Rgb(HeatPalette[entry * 3], HeatPalette[entry * 3 + 1], HeatPalette[entry * 3 + 2]);
	};
	struct Case
	{
		const char* name;
		unsigned int colourMode;
		float temp;
		int life;
		unsigned int expected;
	};
	// The life greys fit 128 + 100 x sin(0.4 q): q = 3 gives 221 (0xDD), and life 16 with q = 4
	// gives 227 (0xE3). The gradient fits 16 x sin(0.05 x (temp - 40)) added to each channel: at
	// 71 K that is 15.99, cut to 15, so 0x40 becomes 0x4F.
	const Case cases[] = {
		{ "heat at 10000 K is the last entry", COLOUR_HEAT, 10000.0f, 0, palette(1023) },
		{ "heat at 0 K is the first entry", COLOUR_HEAT, 0.0f, 0, palette(0) },
		{ "heat at 905 K, 9 K per entry", COLOUR_HEAT, 905.0f, 0, palette(100) },
		{ "heat of NaN reads as 0 K", COLOUR_HEAT, NAN, 0, palette(0) },
		{ "life 0 is mid grey", COLOUR_LIFE, 295.15f, 0, 0x808080 },
		{ "life 3 uses life itself", COLOUR_LIFE, 295.15f, 3, 0xDDDDDD },
		{ "life 16 uses its root", COLOUR_LIFE, 295.15f, 16, 0xE3E3E3 },
		{ "gradient at 40 K adds nothing", COLOUR_GRAD, 40.0f, 0, 0x404040 },
		{ "gradient at 71 K adds 15", COLOUR_GRAD, 71.0f, 0, 0x4F4F4F },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The gradient mode adds to this base colour, whereas the heat and life rows replace it.
		ParticleWorld w(0x404040);
		w.ren->SetRenderModes({ RENDER_BASC });
		w.ren->SetColourMode(c.colourMode);
		Particle& p = w.Add();
		p.temp = c.temp;
		p.life = c.life;
		w.Render();
		EXPECT_EQ(w.At(100, 100), c.expected);
	}
}

TEST(RendererParticles, HeatAndLifeTurnFireAndGlowIntoBlur)
{
	for (unsigned int colourMode : { COLOUR_HEAT, COLOUR_LIFE, COLOUR_GRAD })
	{
		SCOPED_TRACE(colourMode);
		ParticleWorld w;
		w.ren->SetRenderModes(everythingButBlob);
		w.ren->SetColourMode(colourMode);
		// Both styles are requested at once with a strong red fire, so a fire contribution that
		// slipped through would show up in the plane. The particle at (100, 100) belongs to cell
		// [25][25] at 4 pixels per cell.
		answer.pixelMode = PMODE_GLOW | FIRE_ADD;
		answer.firea = 255;
		answer.firer = 255;
		w.Add();
		w.Render();
		EXPECT_EQ(w.CountLitEverywhere(), 25); // the blur's diamond
		EXPECT_EQ(w.ren->fireR[25][25], 0);    // and nothing reaches the fire planes
	}
}

// dcolour holds alpha in its top byte and mixes as (alpha x decoration + (255 - alpha) x colour)
// >> 8. Opaque 0x11 therefore ends as (255 x 17) >> 8 = 16 (0x10), and red at alpha 0x80 as (128 x
// 255 + 127 x 128) >> 8 = 191 (0xBF).
TEST(RendererParticles, Decoration)
{
	// Index of the red element for the default particle temperature; green and blue follow at + 1
	// and + 2.
	const int heat = HeatPaletteOffset(295.15f);
	struct Case
	{
		const char* name;
		unsigned int dcolour;
		int pixelMode;
		unsigned int colourMode;
		int decorations;
		bool blackOnly;
		float temp;
		unsigned int expected;
	};
	// The black-only rows sit on both sides of each limit: alpha 250 passes and 249 fails, channel
	// value 5 passes and 6 fails. A passing near black is drawn as pure black; an ordinary mix of
	// 0xFA050505 would leave (250 x 5 + 5 x 128) >> 8 = 7 in each channel.
	const Case cases[] = {
		{ "opaque decoration", 0xFF112233, PMODE_FLAT, COLOUR_DEFAULT, 1, false, 295.15f, 0x102132 },
		{ "half decoration", 0x80FF0000, PMODE_FLAT, COLOUR_DEFAULT, 1, false, 295.15f, 0xBF3F3F },
		{ "no decoration alpha", 0x00FF0000, PMODE_FLAT, COLOUR_DEFAULT, 1, false, 295.15f, 0x808080 },
		{ "NO_DECO keeps the colour", 0xFF112233, PMODE_FLAT | NO_DECO, COLOUR_DEFAULT, 1, false, 295.15f, 0x808080 },
		{ "decorations switched off", 0xFF112233, PMODE_FLAT, COLOUR_DEFAULT, 0, false, 295.15f, 0x808080 },
		{ "heat display ignores decoration", 0xFF112233, PMODE_FLAT, COLOUR_HEAT, 1, false, 295.15f,
		  pixel::Rgb(HeatPalette[heat], HeatPalette[heat + 1], HeatPalette[heat + 2]) },
		{ "gradient display applies it (no ripple at 40 K)", 0xFF112233, PMODE_FLAT, COLOUR_GRAD, 1, false, 40.0f, 0x102132 },
		{ "black-only: opaque black applies", 0xFF000000, PMODE_FLAT, COLOUR_DEFAULT, 1, true, 295.15f, 0x000000 },
		{ "black-only: near black counts as black", 0xFA050505, PMODE_FLAT, COLOUR_DEFAULT, 1, true, 295.15f, 0x000000 },
		{ "black-only: 0xFF060000 is ignored", 0xFF060000, PMODE_FLAT, COLOUR_DEFAULT, 1, true, 295.15f, 0x808080 },
		{ "black-only: alpha 249 is ignored", 0xF9000000, PMODE_FLAT, COLOUR_DEFAULT, 1, true, 295.15f, 0x808080 },
		{ "black-only: colours are ignored", 0xFF112233, PMODE_FLAT, COLOUR_DEFAULT, 1, true, 295.15f, 0x808080 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w;
		w.ren->SetRenderModes({ RENDER_BASC });
		w.ren->SetColourMode(c.colourMode);
		w.ren->decorationsEnabled = c.decorations;
		w.ren->blackDecorations = c.blackOnly;
		answer.pixelMode = c.pixelMode;
		Particle& p = w.Add();
		p.dcolour = c.dcolour;
		// Set for each row because the gradient depends on temperature: at 40 K its ripple is
		// zero, which leaves the decoration's colour exact.
		p.temp = c.temp;
		w.Render();
		EXPECT_EQ(w.At(100, 100), c.expected);
	}
}

// With DECO_FIRE the decoration is mixed into the fire colour before that reaches the planes.
// Green becomes (255 x 255) >> 8 = 254, and at the halved alpha (254 x 100) >> 8 = 99.
TEST(RendererParticles, DecorationColoursTheFireWithDecoFire)
{
	struct Case
	{
		const char* name;
		int pixelMode;
		int expectedRed;
	};
	// Fire colour (100, 0, 0) at alpha 200, halved to 100 by the blend into an empty plane:
	// (100 x 100) >> 8 = 39, or with the decoration (0xFF00FF00) mixed in, red 0 and green 99.
	const Case cases[] = {
		{ "without DECO_FIRE", FIRE_BLEND, 39 },
		{ "with DECO_FIRE", FIRE_BLEND | DECO_FIRE, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w;
		answer.pixelMode = c.pixelMode;
		answer.firea = 200;
		answer.firer = 100;
		// Pixel (41, 42) divided by the cell size of 4 gives cell (10, 10), the one read back
		// below.
		w.Add(0, 41, 42).dcolour = 0xFF00FF00;
		w.Render();
		EXPECT_EQ(w.ren->fireR[10][10], c.expectedRed);
		EXPECT_EQ(w.ren->fireG[10][10], c.pixelMode & DECO_FIRE ? 99 : 0);
	}
}

// The fire alpha is scaled before use: halved for a blend, divided by 8 for an add. With both
// flags the add starts from the already halved value, so the order of the two steps matters.
TEST(RendererParticles, FireAccumulation)
{
	struct Case
	{
		const char* name;
		int pixelMode;
		int firea, firer;
		int before;
		int after;
	};
	// Results are cut down, not rounded. Blending red 0 into 200 gives (200 x 193) >> 8 = 150. In
	// the last row alpha 1 halves to 0, yet the blend still runs and costs one step: (10 x 255) >>
	// 8 = 9.
	const Case cases[] = {
		// Blend: alpha 125 halves to 62; (0 x 193 + 62 x 100) >> 8 = 24.
		{ "blend into an empty plane", FIRE_BLEND, 125, 100, 0, 24 },
		{ "blend pulls towards the colour", FIRE_BLEND, 125, 0, 200, 150 },
		// Add: alpha 255 becomes 31; 200 + (31 x 255 >> 8) = 230.
		{ "add", FIRE_ADD, 255, 255, 200, 230 },
		{ "add saturates", FIRE_ADD, 255, 255, 250, 255 },
		// Both: halve to 62 and blend, then 62 / 8 = 7 and add.
		{ "blend then add", FIRE_BLEND | FIRE_ADD, 125, 255, 0, 61 + 6 },
		{ "alpha 1 halves to nothing and skips the add", FIRE_BLEND | FIRE_ADD, 1, 255, 10, 9 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w;
		answer.pixelMode = c.pixelMode;
		answer.firea = c.firea;
		answer.firer = c.firer;
		// Preloads the cell so that the result depends on both the old content and the new fire.
		w.ren->fireR[10][10] = (unsigned char)c.before;
		w.Add(0, 41, 42);
		w.Render();
		EXPECT_EQ(w.ren->fireR[10][10], c.after);
	}
}

// RenderFire draws a cell with its current value and cools it afterwards, so the pixel check uses
// 100 while the plane already holds 46. Values that fall below 5 are dropped to zero, which is how
// a faded cell finally goes out.
TEST(RendererParticles, FirePlanesDrawCoolAndBlur)
{
	RenderWorld w;
	// Cell 10 starts at pixel 40 and the kernel reaches 4 pixels before that, so pixel 41 is at
	// offset 41 - 36 = 5 on both axes.
	w.ren->fireR[10][10] = 100;
	w.ren->fireG[20][20] = 9;
	w.ren->fireB[0][0] = 255; // the corner cell's glow is clipped at the raster's edge
	w.ren->RenderFire();
	EXPECT_EQ(w.At(41, 41), 0x4B0000u); // kernel entry 193 at offset (5, 5): (100 x 193) >> 8 red
	EXPECT_EQ(w.ren->fireR[10][10], 46); // 100 x 8 / 16 - 4
	EXPECT_EQ(w.ren->fireG[20][20], 0);  // 9 x 8 / 16 < 5
	// The neighbour below the hot cell sees its already cooled value: (46 + 0) / 16 < 5.
	EXPECT_EQ(w.ren->fireR[11][10], 0);
	EXPECT_NE(w.At(0, 0), 0u);

	// Without the fire render mode the planes are neither drawn nor cooled, so their contents stay
	// as they were.
	RenderWorld off;
	off.ren->SetRenderModes({ RENDER_BASC });
	off.ren->fireR[10][10] = 100;
	off.ren->RenderFire();
	EXPECT_EQ(off.ren->fireR[10][10], 100);
	EXPECT_EQ(off.CountLitEverywhere(), 0);
}

// The glow starts above HighTemperature - 800 and stops growing at HighTemperature itself, which
// is why 5000 K looks the same as 1273.15 K. The first row sits exactly on the lower limit, where
// the colour is still untouched.
TEST(RendererParticles, HotGlowRisesBelowTheMeltingPoint)
{
	struct Case
	{
		const char* name;
		float temp;
		bool glows;
	};
	const Case cases[] = {
		{ "800 K below the transition: no glow", 1273.15f - 800.0f, false },
		{ "at the transition", 1273.15f, true },
		{ "hotter than the transition glows the same", 5000.0f, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w(0x000064);
		w.ren->SetRenderModes({ RENDER_BASC });
		// The property switches the glow on; HighTemperature, set on the next line, supplies the
		// range it works in.
		w.sim->elements[TEST_ELEMENT].Properties = TYPE_SOLID | PROP_HOT_GLOW;
		w.sim->elements[TEST_ELEMENT].HighTemperature = 1273.15f;
		w.Add().temp = c.temp;
		w.Render();
		const unsigned int p = w.At(100, 100);
		if (!c.glows)
			EXPECT_EQ(p, 0x000064u);
		else
		{
			// q = 800 x 3.1415 / 2073.15: red + sin(q) x 226, green + sin(4.55 q + 3.14) x 34,
			// blue + sin(2.22 q + 3.14) x 64.
			EXPECT_NEAR(pixel::Red(p), 211, 1);
			EXPECT_NEAR(pixel::Green(p), 23, 1);
			EXPECT_NEAR(pixel::Blue(p), 72, 1);
		}
	}
}

// The grid is drawn by RenderParticles even when the world holds no particles. At size 1 the lines
// are one cell, 4 pixels, apart. The greys fit 100 blended at alpha 80: once gives 8000 >> 8 = 31
// (0x1F), and a second time (8000 + 175 x 31) >> 8 = 52 (0x34).
TEST(RendererParticles, Grid)
{
	RenderWorld w;
	w.ren->gridSize = 1;
	w.ren->RenderParticles();
	EXPECT_EQ(w.At(0, 0), 0x343434u);  // row and column: blended twice
	EXPECT_EQ(w.At(4, 1), 0x1F1F1Fu);  // column only
	EXPECT_EQ(w.At(1, 8), 0x1F1F1Fu);  // row only
	EXPECT_EQ(w.At(1, 1), 0u);
	EXPECT_EQ(w.At(612, 0), 0u);       // the simulation area only
}

// A link has to agree at both ends: the first soap has ctype 7 and names its partner's slot in
// tmp, and the partner has to be soap, carry the back-link value 4 in ctype and name slot 0 in
// tmp2. Each failing row breaks one of these conditions.
TEST(RendererParticles, SoapLinks)
{
	struct Case
	{
		const char* name;
		int ctype;
		int tmp;
		int partnerType;
		int partnerCtype;
		int partnerTmp2;
		bool line;
	};
	const Case cases[] = {
		{ "ctype 7 links to its tmp", 7, 1, PT_SOAP, 4, 0, true },
		{ "ctype 3 draws no line", 3, 1, PT_SOAP, 4, 0, false },
		{ "a partner index out of range draws nothing", 7, NPART, PT_SOAP, 4, 0, false },
		{ "a negative partner index draws nothing", 7, -5, PT_SOAP, 4, 0, false },
		{ "a partner without a back link draws nothing", 7, 1, PT_SOAP, 2, 0, false },
		{ "a partner linking back to another draws nothing", 7, 1, PT_SOAP, 4, 2, false },
		{ "a partner that is not soap draws nothing", 7, 1, PT_DMND, 4, 0, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w;
		w.ren->SetRenderModes({ RENDER_BASC });
		w.sim->elements[PT_SOAP].Graphics = &TestGraphics;
		w.sim->elements[PT_SOAP].Colour = 0x808080;
		answer.pixelMode = PMODE_FLAT | EFFECT_LINES;
		Particle& soap = w.Place(0, PT_SOAP, 100, 100);
		soap.ctype = c.ctype;
		soap.tmp = c.tmp;
		Particle& partner = w.Place(1, c.partnerType, 120, 100);
		partner.ctype = c.partnerCtype;
		partner.tmp2 = c.partnerTmp2;
		w.Render();
		// Column 110 is halfway between the two soaps at 100 and 120, away from both of their own
		// pixels.
		EXPECT_EQ(w.At(110, 100) != 0, c.line);
	}
}

// The partner's x of 3.0e9 does not fit a 32-bit int, and a line walked pixel by pixel to such a
// point would take billions of steps. Two thousand of these links make an unclipped line show up
// as a run that does not finish.
TEST(RendererParticles, SoapLinkToAFarAwayPartner)
{
	// Positions come from saves and scripts: a far end point must neither hang nor stray.
	ParticleWorld w;
	w.ren->SetRenderModes({ RENDER_BASC });
	w.sim->elements[PT_SOAP].Graphics = &TestGraphics;
	answer.pixelMode = PMODE_FLAT | EFFECT_LINES;
	for (int i = 0; i < 2000; i++)
	{
		Particle& soap = w.Place(i, PT_SOAP, 100, 100 + (float)(i % 200));
		soap.ctype = 7;
		// Slots 0 to 1999 hold the near ends and 2000 to 3999 the far ones, so each pair differs
		// by exactly 2000 in slot number.
		soap.tmp = 2000 + i;
		Particle& far = w.Place(2000 + i, PT_SOAP, 3.0e9f, -2.0e9f);
		far.ctype = 4; // links back
		far.tmp2 = i;
	}
	w.Render();
	// The soaps themselves sit in column 100, so a lit pixel in column 101 shows that the lines
	// were still drawn and not simply dropped.
	EXPECT_NE(w.At(101, 100), 0u);
}

// Checks the figure's geometry around a particle at (100, 100): a head square with corners 2
// pixels away, a hip 3 pixels below, and legs that follow the positions kept in the player's
// record.
TEST(RendererParticles, StickFigures)
{
	RenderWorld w;
	w.ren->SetRenderModes({ RENDER_BASC });
	// A stand-in rule that only asks for the figure, so what is drawn is the renderer's own figure.
	for (int t : { PT_STKM, PT_STKM2, PT_FIGH })
	{
		w.sim->elements[t].Graphics = &TestGraphics;
		w.sim->elements[t].Colour = 0xFFE0A0;
	}
	// A bare RenderWorld does not reset the shared answer, so whatever an earlier test left there
	// is cleared by hand.
	answer = Answer();
	answer.pixelMode = PSPEC_STICKMAN;
	Stickman& player = w.sim->player;
	// The head takes the colour of the held element, here sand, while the legs stay white.
	player.elem = PT_SAND;
	// Four joints of four values each, of which x and y come first: knee (98, 106) and foot (97,
	// 110) of one leg, then knee (102, 106) and foot (103, 110) of the other.
	const float legs[16] = { 98, 106, 0, 0, 97, 110, 0, 0, 102, 106, 0, 0, 103, 110, 0, 0 };
	std::copy(legs, legs + 16, player.legs);
	w.Place(0, PT_STKM, 100, 100);
	w.ren->RenderParticles();

	const unsigned int sand = (unsigned int)w.sim->elements[PT_SAND].Colour;
	EXPECT_EQ(w.At(98, 98), sand);       // head square corners
	EXPECT_EQ(w.At(102, 102), sand);
	EXPECT_EQ(w.At(100, 100), 0u);       // the body itself is not a pixel
	EXPECT_EQ(w.At(100, 103), 0xFFFFFFu); // hip
	EXPECT_EQ(w.At(97, 110), 0xFFFFFFu);  // feet
	EXPECT_EQ(w.At(103, 110), 0xFFFFFFu);
}

TEST(RendererParticles, StickFigureColoursAndRecords)
{
	struct Case
	{
		const char* name;
		int type;
		int tmp;
		int held;
		unsigned int colourMode;
		// In this field and the next, the value 1 is not a colour but a marker for the heat
		// colour, which the loop works out at run time. Zero means that nothing is drawn.
		unsigned int head; // at the head's top-left corner (or the diamond's left point)
		unsigned int leg;  // at the hip
	};
	const Case cases[] = {
		{ "nothing held: blue head", PT_STKM, 0, 0, COLOUR_DEFAULT, 0x8080FF, 0xFFFFFF },
		{ "air held (256): blue head", PT_STKM, 0, 256, COLOUR_DEFAULT, 0x8080FF, 0xFFFFFF },
		{ "a held number out of range", PT_STKM, 0, -7, COLOUR_DEFAULT, 0x8080FF, 0xFFFFFF },
		{ "player 2 has blue legs", PT_STKM2, 0, 0, COLOUR_DEFAULT, 0x8080FF, 0x6464FF },
		{ "heat display keeps the particle colour", PT_STKM, 0, 0, COLOUR_HEAT, 1, 1 },
		{ "fighter record 3", PT_FIGH, 3, 0, COLOUR_DEFAULT, 0x8080FF, 0xFFFFFF },
		{ "fighter number out of range draws nothing", PT_FIGH, 256, 0, COLOUR_DEFAULT, 0, 0 },
		{ "negative fighter number draws nothing", PT_FIGH, -1, 0, COLOUR_DEFAULT, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		w.ren->SetRenderModes({ RENDER_BASC });
		w.ren->SetColourMode(c.colourMode);
		w.sim->elements[c.type].Graphics = &TestGraphics;
		answer = Answer();
		answer.pixelMode = PSPEC_STICKMAN | PMODE_FLAT;
		// Fighters use the record their tmp names, so record 3 matches the row with tmp 3. The
		// rows with 256 and -1 fill the same record, which shows that an invalid number does not
		// fall back to it.
		Stickman* record = c.type == PT_STKM ? &w.sim->player : c.type == PT_STKM2 ? &w.sim->player2 : &w.sim->fighters[3];
		record->elem = c.held;
		// Puts all four joints at (100, 108), straight below the body, so that both legs start at
		// the hip pixel (100, 103) and run down the same column.
		for (int k = 0; k < 16; k += 4)
		{
			record->legs[k] = 100;
			record->legs[k + 1] = 108;
		}
		Particle& p = w.Place(0, c.type, 100, 100);
		p.tmp = c.tmp;
		w.ren->RenderParticles();
		const unsigned int heat = pixel::Rgb(HeatPalette[HeatPaletteOffset(295.15f)], HeatPalette[HeatPaletteOffset(295.15f) + 1],
		                                     HeatPalette[HeatPaletteOffset(295.15f) + 2]);
		const unsigned int head = c.head == 1 ? heat : c.head, leg = c.leg == 1 ? heat : c.leg;
		// A fighter's head is a diamond, whose left point is level with the body; the players'
		// square head has a corner at (98, 98) instead.
		if (c.type == PT_FIGH)
			EXPECT_EQ(w.At(98, 100), head);
		else
			EXPECT_EQ(w.At(98, 98), head);
		EXPECT_EQ(w.At(100, 103), leg);
		// A figure also draws the styles after it; a figure without a record draws nothing at all.
		EXPECT_EQ(w.At(100, 100) != 0, c.head != 0);
	}
}

// With rocket boots the feet change colour: green on the firing side and red on the other. The
// legs are the same as in StickFigures, so the feet are again at (97, 110) and (103, 110).
TEST(RendererParticles, StickFigureJetsAndLifeText)
{
	RenderWorld w;
	w.ren->SetRenderModes({ RENDER_BASC });
	w.sim->elements[PT_STKM].Graphics = &TestGraphics;
	answer = Answer();
	answer.pixelMode = PSPEC_STICKMAN;
	Stickman& player = w.sim->player;
	const float legs[16] = { 98, 106, 0, 0, 97, 110, 0, 0, 102, 106, 0, 0, 103, 110, 0, 0 };
	std::copy(legs, legs + 16, player.legs);
	player.rocketBoots = 1;
	player.comm = 1; // left: the first foot's jet fires
	Particle& p = w.Place(0, PT_STKM, 100, 100);
	p.life = 100;
	// The life text is placed from the pointer: 102 - 8 = 94 and 98 - 12 = 86 give the top-left
	// corner of the area counted below.
	w.ren->mouseX = 102;
	w.ren->mouseY = 98;
	w.ren->RenderParticles();
	EXPECT_EQ(w.At(97, 110), 0x00FF00u);
	EXPECT_EQ(w.At(103, 110), 0xFF0000u);
	EXPECT_EQ(pixel::Red(w.At(97, 111)), 0xDE); // magenta halo at 223
	// "100" in white, 8 pixels left of the pointer and 12 above it.
	EXPECT_GT(w.CountLit(94, 86, 112, 96), 0);
	EXPECT_EQ(w.CountLit(0, 0, 90, 90), 0);
}

// Both effects step around the portal and leave out dots that would fall on a portal of one type:
// PRTI for the inward effect, PRTO for the outward one. The expected grey is white added over
// black at alpha 191: (255 x 191) >> 8 = 190 (0xBE).
TEST(RendererParticles, PortalOrbitDots)
{
	struct Case
	{
		const char* name;
		unsigned int effect;
		int occupant;
		bool dot;
	};
	const Case cases[] = {
		{ "inward dots", EFFECT_GRAVIN, 0, true },
		{ "inward dots skip PRTI pixels", EFFECT_GRAVIN, PT_PRTI, false },
		{ "outward dots do not skip PRTI", EFFECT_GRAVOUT, PT_PRTI, true },
		{ "outward dots skip PRTO pixels", EFFECT_GRAVOUT, PT_PRTO, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ParticleWorld w(0xFFFFFF);
		w.ren->SetRenderModes({ RENDER_EFFE });
		answer.pixelMode = (int)c.effect;
		Particle& p = w.Add();
		p.life = 64;      // first dot 64 / 16 = 4 pixels out, the others at the centre
		p.ctype = 0;      // angle 0: to the right
		if (c.occupant)
			w.sim->pmap[100][104] = PMAP(9, c.occupant);
		w.Render();
		EXPECT_EQ(w.At(104, 100), c.dot ? 0xBEBEBEu : 0u); // added at alpha 255 - 64
		EXPECT_EQ(w.At(100, 100), 0xFFFFFFu);
	}
}

// The line needs all the conditions at once: debug lines on, no persistent display, the pointer
// exactly on the portal and a partner on the same channel. A channel is derived from temperature,
// so 100 K of difference is enough to separate the pair.
TEST(RendererParticles, PortalDebugLines)
{
	struct Case
	{
		const char* name;
		bool debug;
		bool persistent;
		float partnerTemp;
		int mouseX;
		bool line;
	};
	const Case cases[] = {
		{ "same channel, pointer on the portal", true, false, 273.15f, 100, true },
		{ "debug lines off", false, false, 273.15f, 100, false },
		{ "persistent display", true, true, 273.15f, 100, false },
		{ "another channel", true, false, 373.15f, 100, false },
		{ "pointer elsewhere", true, false, 273.15f, 101, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		w.ren->SetRenderModes({ RENDER_EFFE });
		w.ren->debugLines = c.debug;
		if (c.persistent)
			w.ren->displayMode = DISPLAY_PERS; // no persistence copy: only the frame step runs
		w.ren->mouseX = c.mouseX;
		w.ren->mouseY = 100;
		answer = Answer();
		answer.pixelMode = EFFECT_DBGLINES;
		w.sim->elements[PT_PRTI].Graphics = &TestGraphics;
		w.sim->elements[PT_PRTO].Graphics = &TestGraphics;
		w.Place(0, PT_PRTI, 100, 100).temp = 273.15f;
		w.Place(1, PT_PRTO, 150, 100).temp = c.partnerTemp;
		w.ren->RenderParticles();
		// Column 125 is midway between the portals at 100 and 150, where nothing but the line can
		// light a pixel.
		EXPECT_EQ(w.At(125, 100), c.line ? 0xC0C0C0u : 0u);
	}
}

// The cached look is shared by the element, while decoration, hot glow and heat colour are applied
// to each particle on top of it. A change written back into the shared look would leak into the
// next slot.
TEST(RendererParticles, ParticlesOfOneElementKeepTheirOwnLooks)
{
	// The first particle of an element resolves its look for the frame; later particles that
	// differ (decorated, glowing hot) must still be drawn as themselves.
	ParticleWorld w(0x000064);
	w.ren->SetRenderModes({ RENDER_BASC });
	w.sim->elements[TEST_ELEMENT].Properties = TYPE_SOLID | PROP_HOT_GLOW;
	w.sim->elements[TEST_ELEMENT].HighTemperature = 1273.15f;
	w.Add(0, 10, 10);
	w.Add(1, 11, 10).dcolour = 0xFF112233;
	w.Add(2, 12, 10).temp = 1273.15f;
	// Same as slot 0 but drawn after the two special particles, so it would reveal a colour left
	// over from them.
	w.Add(3, 13, 10);
	w.Render();
	EXPECT_EQ(w.At(10, 10), 0x000064u);
	EXPECT_EQ(w.At(11, 10), 0x102132u);
	EXPECT_NEAR(pixel::Red(w.At(12, 10)), 211, 1);
	EXPECT_EQ(w.At(13, 10), 0x000064u);
	// All four particles were served by one answer, so their differences cannot have come from
	// asking the rule again.
	EXPECT_EQ(answer.calls, 1);

	// The heat display colours each particle by its own temperature.
	w.ren->SetColourMode(COLOUR_HEAT);
	// Slots 0 and 3 now differ in nothing but temperature and position, so equal colours would
	// mean a look resolved once for the whole element.
	w.sim->parts[3].temp = 5000.0f;
	w.Render();
	const int cold = HeatPaletteOffset(295.15f), hot = HeatPaletteOffset(5000.0f);
	EXPECT_EQ(w.At(10, 10), pixel::Rgb(HeatPalette[cold], HeatPalette[cold + 1], HeatPalette[cold + 2]));
	EXPECT_EQ(w.At(13, 10), pixel::Rgb(HeatPalette[hot], HeatPalette[hot + 1], HeatPalette[hot + 2]));
}

namespace
{
	// The hook's signature has no renderer parameter, so the test passes one through this pointer.
	// It does not own the renderer, has to be set before rendering and is stale once the test's
	// world is gone.
	Renderer* hookRenderer = nullptr;
	// A script that, while drawing its own element, gives TEST_ELEMENT a new look.
	int RecolouringHook(GRAPHICS_FUNC_ARGS, [[maybe_unused]] int i)
	{
		*pixel_mode = PMODE_FLAT;
		*colr = *colg = *colb = 0;
		// Overwrites the cache entry of another element while the frame is being drawn, with the
		// ready flag set so that it is used without asking the rule.
		hookRenderer->graphicsCache[TEST_ELEMENT] = { 1, PMODE_FLAT, 255, 0xAA, 0xBB, 0xCC, 0, 0, 0, 0 };
		return 0;
	}
}

// Particles are drawn in slot order: slot 0 with the old look, slot 1 runs the hook that replaces
// it, and slot 2 has to pick up the replacement. A renderer that kept its own copy of the look for
// the frame would draw slot 2 in the old colour.
TEST(RendererParticles, AScriptChangingALookMidFrameIsSeenAtOnce)
{
	ParticleWorld w(0x808080);
	w.ren->SetRenderModes({ RENDER_BASC });
	hookRenderer = w.ren.get();
	ElementScriptHooks hooks;
	hooks.graphics = &RecolouringHook;
	hooks.graphicsScripted[TEST_ELEMENT + 1] = 1;
	// Needed even though TestGraphics is not what draws this element: an element without a rule is
	// not handed to the hook.
	w.sim->elements[TEST_ELEMENT + 1].Graphics = &TestGraphics;
	w.sim->scriptHooks = &hooks;
	w.Add(0, 10, 10);
	w.Place(1, TEST_ELEMENT + 1, 11, 10);
	w.Add(2, 12, 10);
	w.Render();
	EXPECT_EQ(w.At(10, 10), 0x808080u);
	EXPECT_EQ(w.At(12, 10), 0xAABBCCu);
	w.sim->scriptHooks = nullptr;

	// Between frames: a changed element colour shows once its cache entry is cleared.
	w.sim->parts[1].type = 0;
	w.ren->graphicsCache[TEST_ELEMENT].isready = 0;
	w.sim->elements[TEST_ELEMENT].Colour = 0x123456;
	answer.colour = -1;
	w.Render();
	EXPECT_EQ(w.At(10, 10), 0x123456u);
	EXPECT_EQ(w.At(12, 10), 0x123456u);
}

// Compares the drawn glow pixel by pixel with pixel::Add, using the renderer's own kernel table,
// so any faster way of drawing the fire has to give identical results.
TEST(RendererParticles, FireGlowAddsThroughTheKernelExactly)
{
	// Cells lit one at a time over a busy background: every pixel of the 12 x 12 reach follows
	// the add rule with the kernel's alpha, wherever the cell sits (edge cells are clipped).
	std::vector<unsigned int> background(WINDOWW * WINDOWH);
	// A fixed seed makes the background the same in each run, so a mismatch can be reproduced.
	SeedRand(7);
	for (unsigned int& p : background)
		p = (unsigned int)((Rand() << 15 | Rand()) & 0xFFFFFF);
	// Each row is cell x, cell y, then red, green and blue. (0, 0) and (152, 95) are opposite
	// corner cells, (30, 0) touches the top edge, and the last row has a weak red alone.
	const int cells[][5] = { { 10, 10, 100, 200, 255 }, { 0, 0, 255, 1, 7 }, { 152, 95, 3, 128, 60 }, { 77, 40, 255, 255, 255 }, { 30, 0, 9, 0, 0 } };
	for (auto& c : cells)
	{
		SCOPED_TRACE(c[0]);
		// A new world for each cell, because RenderFire also cools and spreads the planes and
		// would carry one cell's heat into the next case.
		RenderWorld w;
		std::copy(background.begin(), background.end(), w.g->pixels);
		w.ren->fireR[c[1]][c[0]] = (unsigned char)c[2];
		w.ren->fireG[c[1]][c[0]] = (unsigned char)c[3];
		w.ren->fireB[c[1]][c[0]] = (unsigned char)c[4];
		w.ren->RenderFire();
		for (int j = 0; j < FIRE_KERNEL_SIZE; j++)
			for (int k = 0; k < FIRE_KERNEL_SIZE; k++)
			{
				// The kernel starts 4 pixels before the cell: cell 10 covers pixels 36 to 47.
				const int x = c[0] * CELL - 4 + k, y = c[1] * CELL - 4 + j;
				// Just the left and top edges need skipping. The reach of cell (152, 95) ends at
				// column 615 and row 387, past the simulation area but inside the window, and the
				// glow is expected there too.
				if (x < 0 || y < 0)
					continue;
				const unsigned int old = background[y * WINDOWW + x];
				ASSERT_EQ(w.At(x, y), pixel::Add(old, c[2], c[3], c[4], w.ren->fireAlpha[j][k])) << k << "," << j;
			}
		// Just past the kernel's reach nothing changes.
		EXPECT_EQ(w.At(c[0] * CELL + 8, c[1] * CELL + 8), background[(c[1] * CELL + 8) * WINDOWW + c[0] * CELL + 8]);
	}
}
