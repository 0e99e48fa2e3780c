// The renderer and graphics tables.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "LuaScriptTest.h"
#include "graphics/Graphics.h"
#include "graphics/RenderConstants.h"
#include "renderer/Renderer.h"
#include "scripting/LuaScriptContext.h"

namespace
{
	// Gives each test a blank raster for the graphics functions to draw into, so the pixels can be
	// read back.
	class DrawingTables : public LuaScriptTest
	{
	protected:
		// The base fixture is built first, and its interface fills the script context, so the
		// raster is attached after that and is already cleared when a test's first line runs.
		DrawingTables()
		{
			ScriptContext().raster = &raster;
			raster.Clear();
		}

		Renderer& Ren() { return *model->GetRenderer(); }
		// The raster is stored row by row, so y picks the row and x the place in it. There is no
		// range check: callers must pass coordinates inside the raster.
		unsigned Pixel(int x, int y) const { return raster.pixels[y * WINDOWW + x]; }
		// Answers a copy, which later drawing leaves unchanged, so it can serve as the "before"
		// image.
		std::vector<unsigned> Pixels() const { return std::vector<unsigned>(raster.pixels, raster.pixels + WINDOWW * WINDOWH); }
	};
}

TEST_F(DrawingTables, HaveTheirFunctionsUnderBothNames)
{
	// MissingFunctions builds a line that lists the absent names, so an empty answer means all of
	// them are there. rawequal proves that both names lead to one object, not to two equal copies.
	ExpectAnswers({
		{ MissingFunctions("renderer", "'renderModes', 'displayModes', 'colourMode', 'colorMode', 'decorations', "
		                               "'grid', 'debugHUD'").c_str(), "" },
		{ MissingFunctions("graphics", "'textSize', 'drawText', 'drawLine', 'drawRect', 'fillRect', 'drawCircle', "
		                               "'fillCircle'").c_str(), "" },
		{ "rawequal(ren, renderer), rawequal(package.loaded.renderer, renderer), rawequal(ren.colourMode, ren.colorMode)",
		  "true, true, true" },
		{ "rawequal(gfx, graphics), rawequal(package.loaded.graphics, graphics)", "true, true" },
		{ "gfx.WIDTH, gfx.HEIGHT", "629, 424" },
	});
}

// Every constant is the 32-bit signed value: the two with the top bit set are negative.
TEST_F(DrawingTables, RendererConstantsAreSigned32BitWords)
{
	// EFFECT is 0xFF000000, which reads as -16777216 once signed. The masks split the word without
	// overlap: PMODE is 0xFFF, OPTIONS 0xF000, FIREMODE 0xFF0000 and EFFECT the top byte.
	// DISPLAY_AIR is the union 1 + 2 + 4 + 8 = 15.
	ExpectAnswers({
		{ "ren.EFFECT, ren.RENDER_EFFE", "-16777216, -16715152" },
		{ "ren.RENDER_FIRE, ren.RENDER_GLOW, ren.RENDER_BLUR, ren.RENDER_BLOB", "16774016, 62344, 62340, 62338" },
		{ "ren.RENDER_BASC, ren.RENDER_NONE", "67171201, 61953" },
		{ "ren.PMODE, ren.PMODE_NONE, ren.PMODE_FLAT, ren.PMODE_BLOB, ren.PMODE_BLUR, ren.PMODE_GLOW",
		  "4095, 0, 1, 2, 4, 8" },
		{ "ren.PMODE_SPARK, ren.PMODE_FLARE, ren.PMODE_LFLARE, ren.PMODE_ADD, ren.PMODE_BLEND",
		  "16, 32, 64, 128, 256" },
		{ "ren.PSPEC_STICKMAN, ren.OPTIONS, ren.NO_DECO, ren.DECO_FIRE", "512, 61440, 4096, 8192" },
		{ "ren.FIREMODE, ren.FIRE_ADD, ren.FIRE_BLEND", "16711680, 65536, 131072" },
		{ "ren.EFFECT_GRAVIN, ren.EFFECT_GRAVOUT, ren.EFFECT_LINES, ren.EFFECT_DBGLINES",
		  "16777216, 33554432, 67108864, 134217728" },
		{ "ren.COLOUR_DEFAULT, ren.COLOUR_HEAT, ren.COLOUR_LIFE, ren.COLOUR_GRAD, ren.COLOUR_BASC", "0, 1, 2, 4, 8" },
		{ "ren.DISPLAY_AIRC, ren.DISPLAY_AIRP, ren.DISPLAY_AIRV, ren.DISPLAY_AIRH, ren.DISPLAY_AIR",
		  "1, 2, 4, 8, 15" },
		{ "ren.DISPLAY_WARP, ren.DISPLAY_PERS, ren.DISPLAY_EFFE", "16, 32, 64" },
	});
}

TEST_F(DrawingTables, ModeListsReadRawEntriesInOrder)
{
	// The order of the cases matters: the third reads back the list that the second has set, and
	// the last one leaves its list for the check after the loop. An entry that is no number, such
	// as 'x' or a hole, is stored as 0 and keeps its place.
	struct Case
	{
		const char* call;
		std::vector<unsigned> modes;
	} cases[] = {
		{ "ren.renderModes({})", {} },
		{ "ren.renderModes({ren.RENDER_EFFE, 'x', ren.RENDER_FIRE, ren.RENDER_EFFE})", { RENDER_EFFE, 0, RENDER_FIRE, RENDER_EFFE } },
		{ "ren.renderModes(ren.renderModes())", { RENDER_EFFE, 0, RENDER_FIRE, RENDER_EFFE } },
		{ "ren.renderModes({4278252144})", { RENDER_EFFE } }, // the unsigned spelling of the same word
		// Raw lookups: the metatable is never asked, and #t is the border of the array part.
		{ "ren.renderModes(setmetatable({}, {__index = function() return 1 end, __len = function() return 3 end}))", {} },
		{ "ren.renderModes({ren.RENDER_BLOB, nil, ren.RENDER_GLOW})", { RENDER_BLOB, 0, RENDER_GLOW } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.call);
		EXPECT_EQ("", Answer(c.call));
		EXPECT_EQ(c.modes, Ren().renderModes);
	}
	// The renderer also keeps all modes joined in one word. The last case left 0xF382, 0 and
	// 0xF388, so the union is 0xF38A; the 0 of the hole adds nothing.
	unsigned combined = 0;
	for (unsigned mode : Ren().renderModes)
		combined |= mode;
	EXPECT_EQ(Ren().renderMode, combined);

	EXPECT_EQ("", Answer("ren.displayModes({ren.DISPLAY_AIRP, ren.DISPLAY_WARP})"));
	// The outer parentheses keep the macro from splitting the braced list at its comma.
	EXPECT_EQ((std::vector<unsigned>{ DISPLAY_AIRP, DISPLAY_WARP }), Ren().displayModes);
	ExpectAnswers({
		{ "local t = ren.displayModes() return #t, t[1], t[2]", "2, 2, 16" },
		{ "ren.renderModes({ren.RENDER_EFFE}) return ren.renderModes()[1] == ren.RENDER_EFFE", "true" },
		{ "ren.renderModes(5)", "console:1: bad argument #1 to 'renderModes' (table expected, got number)" },
		{ "ren.displayModes('x')", "console:1: bad argument #1 to 'displayModes' (table expected, got string)" },
	});
}

TEST_F(DrawingTables, SwitchesReadWithoutAndSetWithAnArgument)
{
	// One interpreter runs all the lines, so values carry over: the rejected 'x' must leave
	// colourMode at 2 for the line after it. An explicit nil counts as an argument and sets, where
	// an empty call only reads.
	ExpectAnswers({
		{ "ren.colourMode(ren.COLOUR_HEAT) return ren.colourMode()", "1" },
		{ "ren.colorMode(ren.COLOUR_LIFE) return ren.colourMode()", "2" },
		{ "ren.colourMode('x')", "console:1: bad argument #1 to 'colourMode' (number expected, got string)" },
		{ "ren.colourMode()", "2" },
		{ "ren.decorations(false) return ren.decorations()", "false" },
		{ "ren.decorations(0) return ren.decorations()", "true" }, // 0 is true in Lua
		{ "ren.decorations(nil) return ren.decorations()", "false" },
		{ "ren.grid(3) return ren.grid()", "3" },
		{ "ren.grid(nil) return ren.grid()", "-1" },
		{ "ren.grid('x')", "console:1: bad argument #1 to 'grid' (number expected, got string)" },
		// No game controller here: the overlay reads as off and setting it does nothing.
		{ "ren.debugHUD(1) return ren.debugHUD()", "0" },
		{ "ren.debugHUD('x')", "console:1: bad argument #1 to 'debugHUD' (number expected, got string)" },
	});
	// Looks at the renderer's own fields, which must hold the last accepted values, not only what
	// the getters answer.
	EXPECT_EQ(Ren().colourMode, COLOUR_LIFE);
	EXPECT_EQ(Ren().gridSize, -1);
}

TEST_F(DrawingTables, TextSizeCountsLinesAndTheWidestLine)
{
	// The expected width comes from the C++ function itself, so the test doesn't depend on the
	// font's exact widths. Heights are fixed: 10 for one line and 12 more for each further one, so
	// three lines give 34. Comparing two textSize calls with == compares only their first results,
	// the widths.
	int oneWidth = 0, oneHeight = 0;
	Graphics::TextSize("abc", oneWidth, oneHeight);
	ExpectAnswers({
		{ "select(2, gfx.textSize('a\\nb\\nc'))", "34" },
		{ "select(2, gfx.textSize(''))", "10" },
		{ "gfx.textSize('a\\nabc') == gfx.textSize('abc')", "true" },
		{ "gfx.textSize(12) == gfx.textSize('12')", "true" },
		{ "gfx.textSize({})", "console:1: bad argument #1 to 'textSize' (string expected, got table)" },
		{ "gfx.drawText(0, 0, nil)", "console:1: bad argument #3 to 'drawText' (string expected, got nil)" },
	});
	EXPECT_EQ(std::to_string(oneWidth) + ", 10", Answer("gfx.textSize('abc')"));
}

TEST_F(DrawingTables, ShapesDrawWithClampedColours)
{
	// The channels are clamped to 0..255: 300 becomes 0xFF, -5 becomes 0 and 128 stays 0x80, which
	// gives 0xFF0080.
	EXPECT_EQ("", Answer("gfx.drawRect(10, 10, 5, 5, 300, -5, 128)"));
	EXPECT_EQ(Pixel(10, 10), 0xFF0080u);
	EXPECT_EQ(Pixel(12, 12), 0u); // an outline only

	struct Case
	{
		const char* call;
		// A negative x means that no single pixel is checked, only that the call changed
		// something; the text case uses this because its pixels depend on the font.
		int x, y; // a pixel the call must colour
		unsigned colour;
	} cases[] = {
		{ "gfx.fillRect(20, 20, 4, 4, 0, 255, 0)", 22, 22, 0x00FF00 },
		{ "gfx.drawLine(30, 30, 40, 30)", 35, 30, 0xFFFFFF },
		{ "gfx.drawLine('x', 50, 3, 50, 10, 20, 30)", 0, 50, 0x0A141E }, // a non-number coordinate is 0
		{ "gfx.fillCircle(100, 100, -3, -3, 0, 0, 255)", 100, 100, 0x0000FF },
		{ "gfx.drawText(200, 200, 'W', 255, 0, 0)", -1, -1, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.call);
		// The raster isn't cleared between cases, so each call is compared with the image just
		// before it.
		const std::vector<unsigned> before = Pixels();
		EXPECT_EQ("", Answer(c.call));
		EXPECT_NE(before, Pixels());
		if (c.x >= 0)
		{
			EXPECT_EQ(Pixel(c.x, c.y), c.colour);
		}
	}
	// Colours are stricter than coordinates: a string that is no number raises here, while as a
	// coordinate it counted as 0.
	EXPECT_EQ("console:1: bad argument #5 to 'drawRect' (number expected, got string)",
	          Answer("gfx.drawRect(0, 0, 1, 1, 'red')"));
	// Off the raster nothing is drawn, and nothing breaks.
	const std::vector<unsigned> before = Pixels();
	EXPECT_EQ("", Answer("gfx.fillRect(-100, -100, 50, 50) gfx.drawCircle(5000, 5000, 10, 10) gfx.drawText(9999, 0, 'x')"));
	EXPECT_EQ(before, Pixels());
}

TEST_F(DrawingTables, NegativeRadiiDrawTheSameEllipse)
{
	EXPECT_EQ("", Answer("gfx.drawCircle(100, 100, 3, 4, 255, 255, 255)"));
	// The copy has to be taken before the raster is cleared for the second drawing.
	const std::vector<unsigned> positive = Pixels();
	raster.Clear();
	EXPECT_EQ("", Answer("gfx.drawCircle(100, 100, -3, -4, 255, 255, 255)"));
	EXPECT_EQ(positive, Pixels());
	// Without this, two blank images would pass as equal.
	EXPECT_NE(positive, std::vector<unsigned>(positive.size(), 0u));
}
