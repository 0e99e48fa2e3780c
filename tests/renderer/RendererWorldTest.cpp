// The world around the particles: air displays, gravity streaks and zones, walls in each draw
// style, streamlines, the pulse flash, signs and the wall-tool icons.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "graphics/PixelBuffer.h"
#include "graphics/RenderConstants.h"
#include "renderer/RendererHeatPalette.h"
#include "simulation/Gravity.h"
#include "base/TextHelpers.h"
#include "RendererTestSupport.h"

namespace
{
	// An untouched pixel must not look like one drawn black, so tests fill the raster with this
	// grey, which none of the expected colours below equals.
	constexpr unsigned int Background = 0x555555;

	// Covers the whole window, including the part outside the simulation field, so drawing that
	// strays past the field shows up too.
	void Fill(RenderWorld& w, unsigned int colour)
	{
		for (int i = 0; i < WINDOWW * WINDOWH; i++)
			w.g->pixels[i] = colour;
	}

	// The 4 x 4 pixels of cell (cx, cy) as four rows of characters, through a legend.
	std::vector<std::string> CellPattern(RenderWorld& w, int cx, int cy, const std::vector<std::pair<char, unsigned int>>& legend)
	{
		// Rows are collected from top to bottom and columns from left to right, so the result can
		// be written in a test the way the cell looks on screen.
		std::vector<std::string> rows;
		for (int j = 0; j < CELL; j++)
		{
			std::string row;
			for (int k = 0; k < CELL; k++)
			{
				unsigned int p = w.At(cx * CELL + k, cy * CELL + j);
				// A colour missing from the legend stays '?', so a wrong colour fails the
				// comparison and shows its place in the printed pattern.
				char c = '?';
				// Legend order matters when two entries share a colour. The plain wall's own
				// colour is 0x808080, the same as 'g', and it reads as C because C is listed
				// first.
				for (auto& entry : legend)
					if (entry.second == p)
					{
						c = entry.first; // the first matching letter wins
						break;
					}
				row += c;
			}
			rows.push_back(row);
		}
		return rows;
	}

	// The right and bottom bounds are exclusive. The box is clamped to the raster, so a caller may
	// pass one that hangs over an edge; a box wholly outside gives empty loops and false.
	bool AnyPixel(RenderWorld& w, int x0, int y0, int x1, int y1, unsigned int colour)
	{
		for (int y = std::max(y0, 0); y < std::min(y1, WINDOWH); y++)
			for (int x = std::max(x0, 0); x < std::min(x1, WINDOWW); x++)
				if (w.At(x, y) == colour)
					return true;
		return false;
	}
}

// Sets the air of cell (20, 10) alone and checks all 16 of its pixels, for each display mode and
// for the order of precedence between modes.
TEST(RendererAir, DisplayOfAKnownCell)
{
	// The rows below are positional, so changing the field order here silently changes what each
	// number means.
	struct Case
	{
		const char* name;
		unsigned int displayMode;
		int ambientHeat;
		float vx, vy, p, heat;
		unsigned int expected;
	};
	// The offset already counts bytes, three per palette entry, so room[0], room[1] and room[2]
	// are red, green and blue at 295.15 K. Scaling by 0.7 truncates each channel.
	const unsigned char* room = HeatPalette + HeatPaletteOffset(295.15f);
	const unsigned int roomAir = pixel::Rgb((int)(room[0] * 0.7f), (int)(room[1] * 0.7f), (int)(room[2] * 0.7f));
	// Pressure and velocity reach full brightness at 8: a value of 4 gives 4 x 255 / 8 = 127.5,
	// cut to 0x7F, and 2 gives 63, or 0x3F. Negative pressure goes to blue instead of red. The
	// heat bit takes precedence over pressure even when ambient heat is off, which leaves the
	// background untouched.
	const Case cases[] = {
		{ "pressure 4 is half red", DISPLAY_AIRP, 0, 0, 0, 4.0f, 0, 0x7F0000 },
		{ "pressure 0 is black", DISPLAY_AIRP, 0, 0, 0, 0.0f, 0, 0x000000 },
		{ "pressure -8 is full blue", DISPLAY_AIRP, 0, 0, 0, -8.0f, 0, 0x0000FF },
		{ "velocity: |vx| red, pressure green, |vy| blue", DISPLAY_AIRV, 0, -4.0f, 8.0f, 2.0f, 0, 0x7F3FFF },
		{ "pressure wins over velocity", DISPLAY_AIRP | DISPLAY_AIRV, 0, -4.0f, 8.0f, 4.0f, 0, 0x7F0000 },
		{ "ambient heat through the palette at 0.7", DISPLAY_AIRH, 1, 0, 0, 0, 295.15f, roomAir },
		{ "ambient heat off draws nothing", DISPLAY_AIRH, 0, 0, 0, 0, 295.15f, Background },
		{ "ambient heat off draws nothing even with pressure", DISPLAY_AIRH | DISPLAY_AIRP, 0, 0, 0, 4.0f, 0, Background },
		{ "alternative velocity", DISPLAY_AIRC, 0, 4.0f, 2.0f, -4.0f, 0, 0x434882 },
		{ "alternative velocity caps at 255", DISPLAY_AIRC, 0, 30.0f, 30.0f, 30.0f, 0, 0xFFFFFF },
		{ "no air mode", DISPLAY_PERS, 0, 0, 0, 4.0f, 0, Background },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A new world for each case keeps air values and pixels of one case out of the next.
		RenderWorld w;
		Fill(w, Background);
		// Set directly so that DrawAir sees exactly these bits, without going through
		// SetDisplayModes.
		w.ren->displayMode = c.displayMode;
		w.sim->aheat_enable = c.ambientHeat;
		w.sim->vx[10][20] = c.vx;
		w.sim->vy[10][20] = c.vy;
		w.sim->pv[10][20] = c.p;
		w.sim->hv[10][20] = c.heat;
		w.ren->DrawAir();
		// Cell (20, 10) starts at pixel (80, 40), which is the cell number times CELL.
		for (int j = 0; j < CELL; j++)
			for (int k = 0; k < CELL; k++)
				ASSERT_EQ(w.At(80 + k, 40 + j), c.expected) << k << "," << j;
	}
}

// A streak starts at its cell's corner pixel but does not light it: for cell (20, 20) that is x =
// 80, and the lit pixels are 76 to 79.
TEST(RendererAir, GravityFieldStreaks)
{
	RenderWorld w;
	w.ren->gravityFieldEnabled = true;
	// The gravity arrays are flat, indexed by row x XCELLS + column, unlike the two-dimensional
	// air arrays.
	w.sim->gravx[20 * XCELLS + 20] = 2.0f;     // four steps of one pixel to the left
	w.sim->gravy[30 * XCELLS + 30] = 0.0005f;  // too weak to show
	w.ren->DrawGravityField();
	// Alpha is 40 here, and 255 x 40 >> 8 = 39, which is 0x27 on the black raster.
	for (int x = 76; x <= 79; x++)
		EXPECT_EQ(w.At(x, 80), 0x272727u) << x; // white added at alpha (2 + 0) x 20
	// A total of exactly four also proves that the weak cell and the start pixel stayed dark.
	EXPECT_EQ(w.CountLitEverywhere(), 4);

	// The flag is left at its default, so the same field must draw nothing until it is switched
	// on.
	RenderWorld hidden;
	hidden.sim->gravx[20 * XCELLS + 20] = 2.0f;
	hidden.ren->DrawGravityField();
	EXPECT_EQ(hidden.CountLitEverywhere(), 0);
}

// At alpha 120 the diagonal gives 255 x 120 >> 8 = 119 (0x77) and 200 x 120 >> 8 = 93 (0x5D); the
// other pixels give 32 x 120 >> 8 = 15 (0x0F).
TEST(RendererAir, GravityZones)
{
	RenderWorld w;
	w.ren->gravityZonesEnabled = true;
	w.sim->grav->gravmask[5 * XCELLS + 5] = 0; // a shielded cell
	w.ren->DrawGravityZones();
	EXPECT_EQ(w.At(1, 1), 0x775D00u); // diagonal: (255, 200, 0) at 120
	EXPECT_EQ(w.At(1, 0), 0x0F0F0Fu); // others: (32, 32, 32) at 120
	// This pixel lies on the diagonal of cell (5, 5), so it would be lit if the zero mask were
	// ignored. The next probe is the first column right of the field.
	EXPECT_EQ(w.At(21, 21), 0u);
	EXPECT_EQ(w.At(612, 0), 0u);
}

// The flash needs both a positive counter and an effect bit in the render mode. On black, alpha 92
// gives 100 x 92 >> 8 = 35 (0x23), 160 gives 57 (0x39) and 255 gives 91 (0x5B).
TEST(RendererAir, FlashOfAPulse)
{
	struct Case
	{
		const char* name;
		int counter;
		std::vector<unsigned int> renderModes;
		unsigned int expected;
	};
	const Case cases[] = {
		{ "counter 40 blends (100, 160, 255) at 92", 40, { RENDER_BASC }, 0x23395B },
		{ "the counter is capped at 40", 500, { RENDER_BASC }, 0x23395B },
		{ "counter 0: no flash", 0, { RENDER_BASC }, 0 },
		{ "negative counter: no flash", -5, { RENDER_BASC }, 0 },
		{ "no effect bit: no flash", 40, { RENDER_BLOB }, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		w.ren->SetRenderModes(c.renderModes);
		w.sim->flashCountdown = c.counter;
		w.ren->DrawFlash();
		EXPECT_EQ(w.At(0, 0), c.expected);
		// The field's last pixel must flash and the column next to it must not, which pins the
		// edge at 612.
		EXPECT_EQ(w.At(611, 383), c.expected);
		EXPECT_EQ(w.At(612, 383), 0u);
	}
}

// Compares one wall cell with a drawn pattern per style. The powered e-wall lights exactly the
// pixels its unpowered form leaves out, while the powered e-hole paints its four former dots black
// and fills the rest. In the gravity wall, row n has C at column n and E one column further,
// wrapping round in the last row.
TEST(RendererWalls, DrawStyles)
{
	struct Case
	{
		const char* name;
		int wall;
		bool powered;
		std::vector<std::string> pattern;
	};
	// C wall colour, E glow colour, d 0x202020, g 0x808080, k black, . untouched. The e-hole's
	// 0x242424 is its catalogue colour, so it shows as C.
	const Case cases[] = {
		{ "style 1 (detector)", WL_DETECT, false, { "C.C.", "....", ".C.C", "...." } },
		{ "style 2 (liquid wall)", WL_ALLOWLIQUID, false, { "C.C.", "....", "C.C.", "...." } },
		{ "style 3 (wall)", WL_WALL, false, { "CCCC", "CCCC", "CCCC", "CCCC" } },
		{ "style 4 (gravity wall)", WL_GRAV, false, { "CEdd", "dCEd", "ddCE", "EddC" } },
		{ "conductive wall", WL_WALLELEC, false, { "CgCg", "gggg", "CgCg", "gggg" } },
		{ "ewall unpowered", WL_EWALL, false, { "CCCC", "C.C.", "CCCC", "C.C." } },
		{ "ewall powered", WL_EWALL, true, { "....", ".C.C", "....", ".C.C" } },
		{ "ehole unpowered", WL_EHOLE, false, { "C.C.", "....", "C.C.", "...." } },
		{ "ehole powered", WL_EHOLE, true, { "kCkC", "CCCC", "kCkC", "CCCC" } },
		{ "fan has style 1", WL_FAN, false, { "C.C.", "....", ".C.C", "...." } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		Fill(w, Background);
		w.sim->wallMap[10][20] = (unsigned char)c.wall;
		w.sim->electricityMap[10][20] = c.powered ? 5 : 0;
		w.ren->DrawWalls();
		// The letters C and E take their colours from the catalogue, so a changed wall colour does
		// not break the patterns as long as it stays distinct from the other legend entries.
		const WallType& type = w.sim->wallTypes[c.wall];
		EXPECT_EQ(CellPattern(w, 20, 10, { { 'C', (unsigned int)type.colour }, { 'E', (unsigned int)type.glowColour }, { 'd', 0x202020 },
		                                   { 'g', 0x808080 }, { 'k', 0 }, { '.', Background } }),
		          c.pattern);
	}
}

// A wall map byte can hold up to 255, more than there are wall types, so such numbers have to be
// passed over before they index the catalogue.
TEST(RendererWalls, WallNumbersOutsideTheCatalogueAreSkipped)
{
	RenderWorld w;
	Fill(w, Background);
	w.sim->wallMap[10][20] = 16;
	w.sim->wallMap[11][20] = 255;
	w.ren->DrawWalls();
	EXPECT_EQ(w.At(80, 40), Background);
	EXPECT_EQ(w.At(80, 44), Background);
}

// A wall adds its glow to the fire planes only when it is powered and has a glow colour.
TEST(RendererWalls, PoweredWallsGlowThroughTheFirePlanes)
{
	RenderWorld w;
	w.sim->wallMap[10][20] = WL_GRAV; // glow 0xAA9900
	w.sim->electricityMap[10][20] = 1;
	w.sim->wallMap[10][21] = WL_GRAV; // unpowered
	w.sim->wallMap[10][22] = WL_WALL; // no glow colour
	w.sim->electricityMap[10][22] = 1;
	// Starts red above zero to show both adding and capping: 100 + 0xAA (170) = 270, held at 255.
	// Green starts at zero and becomes plain 0x99.
	w.ren->fireR[10][20] = 100;
	w.ren->DrawWalls();
	EXPECT_EQ(w.ren->fireR[10][20], 255);
	EXPECT_EQ(w.ren->fireG[10][20], 0x99);
	EXPECT_EQ(w.ren->fireB[10][20], 0);
	EXPECT_EQ(w.ren->fireR[10][21], 0);
	EXPECT_EQ(w.ren->fireR[10][22], 0);
}

// Runs the same two walls without and with the blob mode; only the halo outside the wall cell may
// differ between the runs.
TEST(RendererWalls, HalosUnderTheBlobMode)
{
	for (bool blob : { false, true })
	{
		SCOPED_TRACE(blob);
		RenderWorld w;
		Fill(w, Background);
		if (blob)
			w.ren->SetRenderModes({ RENDER_BLOB });
		w.sim->wallMap[10][20] = WL_WALL;
		w.sim->wallMap[10][30] = WL_EHOLE;
		w.sim->electricityMap[10][30] = 1;
		w.ren->DrawWalls();
		// The wall cell covers x 80 to 83, so x = 79 can change only through a halo spilling over.
		EXPECT_EQ(w.At(79, 41) != Background, blob); // left of the wall cell
		// A powered e-hole keeps its four holes black under the halos of its other pixels.
		EXPECT_EQ(w.At(120, 40), 0u);
		EXPECT_EQ(w.At(122, 42), 0u);
	}
}

// Without wind each step stays on the start pixel (82, 82), the middle of cell (20, 20). One
// addition is worth 255 x 64 >> 8 = 63, so five are enough to reach 255, and further ones must not
// wrap round. The bound of 0xFE leaves room for the marker's blending.
TEST(RendererWalls, StreamlineInStillAirSaturatesItsStart)
{
	RenderWorld w;
	w.sim->wallMap[20][20] = WL_STREAM;
	w.ren->DrawWalls();
	// 1024 additions of white at alpha 64, then the marker glyph blended over it.
	const unsigned int p = w.At(82, 82);
	EXPECT_GE(pixel::Red(p), 0xFE);
	EXPECT_GE(pixel::Green(p), 0xFE);
	EXPECT_GE(pixel::Blue(p), 0xFE);
}

TEST(RendererWalls, StreamlinesFollowTheAirAndStopAtAnotherStart)
{
	// Builds the same wind with either start or both, so the pixels of the combined picture can be
	// compared with each line drawn alone.
	auto world = [](bool first, bool second) {
		auto w = std::make_unique<RenderWorld>();
		for (int cy = 0; cy < YCELLS; cy++)
			for (int cx = 0; cx < XCELLS; cx++)
			{
				w->sim->vx[cy][cx] = 8.0f; // one pixel per step, down and to the right
				w->sim->vy[cy][cx] = 8.0f;
			}
		if (first)
			w->sim->wallMap[20][20] = WL_STREAM;
		if (second)
			w->sim->wallMap[30][30] = WL_STREAM;
		w->ren->DrawWalls();
		return w;
	};
	auto both = world(true, true), onlySecond = world(false, true), onlyFirst = world(true, false);
	// The line runs along the diagonal from (82, 82), so (119, 119) is the last pixel before cell
	// (30, 30), and (200, 200) shows that the line carries on when no second start is in its way.
	EXPECT_EQ(onlyFirst->At(119, 119), 0x3F3F3Fu); // one addition at alpha 64
	EXPECT_EQ(onlyFirst->At(200, 200), 0x3F3F3Fu);
	EXPECT_EQ(both->At(119, 119), 0x3F3F3Fu);
	// The first line ends in the second's cell, which differs in row and column.
	EXPECT_EQ(both->At(121, 121), onlySecond->At(121, 121));
	// Had the first line run on, both lines would add up here and differ from the second alone.
	// The check against zero rules out a match between two dark pixels.
	EXPECT_EQ(both->At(140, 140), onlySecond->At(140, 140));
	EXPECT_NE(both->At(140, 140), 0u);
}

// From x = 562 the first step lands on 594, still inside the field; the next would be 626, past
// the field's 612 columns, so the line has to end there.
TEST(RendererWalls, StreamlineLeavingTheFieldStops)
{
	RenderWorld w;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
			w.sim->vx[cy][cx] = 256.0f; // 32 pixels per step
	// A NaN speed gives a NaN position, which fails every ordinary comparison, so the range check
	// must reject it too and not turn it into a pixel index.
	w.sim->vx[0][150] = NAN;
	w.sim->wallMap[10][140] = WL_STREAM;
	w.sim->wallMap[0][150] = WL_STREAM;
	w.ren->DrawWalls();
	EXPECT_EQ(w.At(594, 42), 0x3F3F3Fu);
	EXPECT_EQ(w.CountLit(612, 0, WINDOWW, WINDOWH), 0);
}

// The pointer is four pixels long and starts at the sign's anchor, moving by (pointerDx,
// pointerDy) per pixel. It points up unless the anchor is too close to the top, with the switch
// between y 18 and y 19.
TEST(RendererSigns, BoxTextAndPointer)
{
	struct Case
	{
		const char* name;
		std::string text;
		int x, y, justification;
		unsigned int textColour;
		int pointerDx, pointerDy;
	};
	const Case cases[] = {
		{ "plain text in white, pointing up", "hello", 100, 100, Sign::Left, 0xFFFFFF, 1, -1 },
		{ "a link in blue", "{c:123|label}", 100, 100, Sign::Left, 0x00BFFF, 1, -1 },
		{ "y 18 points down", "hello", 100, 18, Sign::Left, 0xFFFFFF, 1, 1 },
		{ "y 19 points up", "hello", 100, 19, Sign::Left, 0xFFFFFF, 1, -1 },
		{ "centred points straight", "hello", 100, 100, Sign::Middle, 0xFFFFFF, 0, -1 },
		{ "right justified points left", "hello", 100, 100, Sign::Right, 0xFFFFFF, -1, -1 },
		{ "unknown justification acts as left", "hello", 100, 100, 7, 0xFFFFFF, 1, -1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		Fill(w, Background);
		w.sim->signs.push_back(Sign(c.text, c.x, c.y, c.justification));
		w.ren->DrawSigns();
		const Sign& sign = w.sim->signs[0];
		int x, y, bw, bh;
		// The bounds belong to the display text, not to the stored text, which for a link also
		// holds its markup.
		sign.GetBounds(sign.GetDisplayText(w.sim.get()), &x, &y, &bw, &bh);
		EXPECT_EQ(w.At(x, y), 0xC0C0C0u);
		// The border's right column is x + bw itself, while its bottom row is y + bh - 1, so the
		// drawn box is bw + 1 wide but bh high.
		EXPECT_EQ(w.At(x + bw, y + bh - 1), 0xC0C0C0u);
		EXPECT_EQ(w.At(x - 1, y), Background);
		EXPECT_EQ(w.At(x + bw + 1, y), Background);
		EXPECT_EQ(w.At(x + 1, y + 1), 0u); // cleared interior
		EXPECT_TRUE(AnyPixel(w, x + 3, y + 3, x + bw, y + bh, c.textColour));
		for (int n = 0; n < 4; n++)
			EXPECT_EQ(w.At(c.x + n * c.pointerDx, c.y + n * c.pointerDy), 0xC0C0C0u) << n;
	}
}

// The expected colour comes from the pattern itself, so the renderer's own link test must agree
// with it on edge cases such as an empty id, a letter among the digits, text after the closing
// brace, and extra bars or braces in the label.
TEST(RendererSigns, LinkColourMatchesTheLinkPattern)
{
	const char* texts[] = {
		"{c:123|label}", "{t:5|x}", "{|:7|bar}", "{c:|empty id}", "{c:12a|x}", "{c:1|x}y",
		"{x:1|y}", "plain", "{c:1|a}b}", "{c:1|a|b}", "{c:1 |x}", "c:1|x}",
	};
	for (const char* text : texts)
	{
		SCOPED_TRACE(text);
		RenderWorld w;
		w.sim->signs.push_back(Sign(text, 100, 100, Sign::Left));
		w.ren->DrawSigns();
		// RegexMatch returns 0 for a match.
		const bool link = RegexMatch(text, "^{[c|t]:[0-9]*|.*}$") == 0;
		// The raster starts black and the box border is 0xC0C0C0, so blue or white can come only
		// from the text.
		EXPECT_EQ(AnyPixel(w, 0, 0, XRES, YRES, 0x00BFFF), link);
		EXPECT_EQ(AnyPixel(w, 0, 0, XRES, YRES, 0xFFFFFF), !link);
	}
}

// An empty sign draws neither text nor box. The extreme positions also exercise boxes that lie
// wholly outside the raster.
TEST(RendererSigns, EmptySignsAndSignsOffTheRaster)
{
	RenderWorld w;
	w.sim->signs.push_back(Sign("", 100, 100, Sign::Left));
	w.ren->DrawSigns();
	EXPECT_EQ(w.CountLitEverywhere(), 0);
	Fill(w, Background);

	// Positions come from saves: boxes hanging over any edge are clipped, not written outside.
	const int places[][2] = { { -40, -10 }, { 600, 400 }, { 620, 5 }, { -100000, 100000 }, { 1000000, -1000000 }, { 5, 423 } };
	// Right-justified boxes extend to the left of their anchor, so 200 wide letters reach far past
	// the left edge.
	for (auto& place : places)
		w.sim->signs.push_back(Sign(std::string(200, 'W'), place[0], place[1], Sign::Right));
	w.ren->DrawSigns();
	// The right-justified box anchored at (620, 5) spans the raster's width: cleared at the left
	// edge, its border at the anchor.
	EXPECT_EQ(w.At(0, 10), 0u);
	EXPECT_EQ(w.At(620, 10), 0xC0C0C0u);
}

TEST(RendererWalls, WallIcons)
{
	// A renderer attaches its icon generator to the catalogue and to its world's rows.
	RenderWorld w;
	// Both loops rely on the renderer made with w above, since constructing it is what sets the
	// generators.
	for (const WallType& wall : BuildWallTypes())
		EXPECT_EQ(wall.iconGenerator, &Renderer::WallIcon);
	for (const WallType& wall : w.sim->wallTypes)
		EXPECT_EQ(wall.iconGenerator, &Renderer::WallIcon);

	// Valid wall numbers run from 0 to UI_WALLCOUNT - 1; the values just outside on both sides
	// give no icon.
	EXPECT_EQ(Renderer::WallIcon(-1, 26, 14), nullptr);
	EXPECT_EQ(Renderer::WallIcon(UI_WALLCOUNT, 26, 14), nullptr);

	struct Probe
	{
		int x, y;
		unsigned int expected;
	};
	// The scaling explains the odd values: 0xFF becomes 255 x 255 >> 8 = 0xFE, and 0x80 becomes
	// 0x7F. The gravity wall repeats its four-pixel diagonal, so (5, 1) has the same colour as (0,
	// 0).
	struct Case
	{
		const char* name;
		int wall;
		std::vector<Probe> probes;
	};
	// Colours go through SetPixel at alpha 255 (v x 255 >> 8); raw values are stored as given.
	const Case cases[] = {
		{ "style 1 staggers even rows", WL_DETECT, { { 0, 0, 0xFE7F7F }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 2, 0xFE7F7F }, { 0, 2, 0 }, { 0, 4, 0xFE7F7F } } },
		{ "style 2 even rows and columns", WL_ALLOWLIQUID, { { 0, 0, 0xBFBFBF }, { 2, 2, 0xBFBFBF }, { 1, 0, 0 }, { 0, 1, 0 } } },
		{ "style 3 everywhere", WL_WALL, { { 0, 0, 0x7F7F7F }, { 25, 13, 0x7F7F7F }, { 7, 5, 0x7F7F7F } } },
		{ "style 4 diagonals", WL_GRAV, { { 0, 0, 0xFEED00 }, { 1, 0, 0xA99800 }, { 2, 0, 0x1F1F1F }, { 0, 3, 0xA99800 }, { 5, 1, 0xFEED00 } } },
		{ "conductive wall", WL_WALLELEC, { { 0, 0, 0xBFBFBF }, { 1, 0, 0x7F7F7F }, { 1, 1, 0x7F7F7F } } },
		{ "ewall: unpowered left, powered right", WL_EWALL, { { 0, 0, 0x7F7F7F }, { 1, 1, 0 }, { 25, 1, 0x7F7F7F }, { 24, 0, 0 } } },
		{ "ehole: the other way round", WL_EHOLE, { { 0, 0, 0 }, { 1, 1, 0x232323 }, { 25, 1, 0 }, { 24, 0, 0x232323 } } },
		{ "erase: red cross", WL_ERASE, { { 9, 3, 0xFE0000 }, { 10, 3, 0xFE0000 }, { 16, 3, 0xFE0000 }, { 17, 3, 0xFE0000 }, { 20, 5, 0x7F7F7F }, { 1, 0, 0x7F7F7F }, { 0, 0, 0 } } },
		{ "streamline: frame and wave", WL_STREAM, { { 0, 0, 0x9F9F9F }, { 25, 13, 0x9F9F9F }, { 1, 12, 0 }, { 8, 5, 0xFEFEFE } } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The caller owns the returned icon and has to delete it.
		std::unique_ptr<PixelBuffer> icon(Renderer::WallIcon(c.wall, 26, 14));
		ASSERT_NE(icon, nullptr);
		// The probes index the pixels with a row length of 26, so a wrong size has to stop the
		// test before they are read.
		ASSERT_EQ(icon->width, 26);
		ASSERT_EQ(icon->height, 14);
		for (const Probe& probe : c.probes)
			EXPECT_EQ(icon->pixels[probe.y * 26 + probe.x], probe.expected) << probe.x << "," << probe.y;
	}

	// Icons smaller than the cross or the wave are clipped.
	for (int wall = 0; wall < UI_WALLCOUNT; wall++)
		delete Renderer::WallIcon(wall, 3, 2);
}
