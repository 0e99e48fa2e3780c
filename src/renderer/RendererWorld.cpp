// The world around the particles: air display, gravity streaks, walls, the pulse flash, gravity
// zones, signs, the warp composition, and the wall-tool icons.
//
// [SECTION] Air and gravity
// [SECTION] Walls
// [SECTION] Flash, zones and signs
// [SECTION] Warp
// [SECTION] Wall icons
#include <cmath>
#include <cstring>
#include "graphics/PixelBuffer.h"
#include "graphics/RenderConstants.h"
#include "renderer/Renderer.h"
#include "renderer/RendererHeatPalette.h"
#include "renderer/RendererInternal.h"
#include "simulation/Catalogues.h"
#include "simulation/Gravity.h"
#include "base/MathHelpers.h"
#include "simulation/Simulation.h"

namespace
{
	// Passed as a one-character string by DrawStreamline and as a plain code by WallIcon, so a
	// wall and its icon show the same glyph.
	constexpr unsigned int StreamlineGlyph = 0x8D;

	// These split a 0xRRGGBB word and mask off anything above the low 24 bits: 0x12FF8000 gives
	// 255, 128 and 0.
	inline int Red(unsigned int c) { return (c >> 16) & 0xFF; }
	inline int Green(unsigned int c) { return (c >> 8) & 0xFF; }
	inline int Blue(unsigned int c) { return c & 0xFF; }

	// Fills every cell of the simulation area with colourOf(cx, cy).
	template <typename ColourOf>
	void FillCells(unsigned int* target, ColourOf&& colourOf)
	{
		for (int cy = 0; cy < YCELLS; cy++)
			for (int cx = 0; cx < XCELLS; cx++)
			{
				// Asked once per cell, not per pixel. The answer overwrites the whole cell without
				// blending, so a fill wipes out whatever the simulation area held and has to come
				// before anything that should show on top of it.
				const unsigned int colour = colourOf(cx, cy);
				// Rows of the target are WINDOWW pixels apart although only the simulation area is
				// filled, so going down one pixel row adds WINDOWW, not XRES.
				unsigned int* cell = target + cy * CELL * WINDOWW + cx * CELL;
				for (int j = 0; j < CELL; j++)
					for (int k = 0; k < CELL; k++)
						cell[j * WINDOWW + k] = colour;
			}
	}

	// The pixels (k, j) of a wall cell that its draw style sets, with their colours; the cell
	// drawing and its halos both follow it.
	template <typename Plot>
	void ForEachStylePixel(int style, unsigned int colour, unsigned int glow, Plot&& plot)
	{
		// A style outside 1 to 4 plots nothing. The look of such a wall then comes only from the
		// switch on its type, which both callers run after this one.
		switch (style)
		{
		// Two staggered pairs, at columns 0 and 2 of row 0 and columns 1 and 3 of row 2. The
		// positions are fixed, so they rely on a cell being at least 4 pixels wide.
		case 1:
			plot(0, 0, colour);
			plot(2, 0, colour);
			plot(1, 2, colour);
			plot(3, 2, colour);
			break;
		case 2:
			for (int j = 0; j < CELL; j += 2)
				for (int k = 0; k < CELL; k += 2)
					plot(k, j, colour);
			break;
		case 3:
			for (int j = 0; j < CELL; j++)
				for (int k = 0; k < CELL; k++)
					plot(k, j, colour);
			break;
		// Colour on the diagonal, glow one pixel to its right, dark grey elsewhere. On row 3 the
		// glow would fall on column 4, outside the cell, so it wraps to column 0; the cell on the
		// left has its diagonal end just before that pixel, and the stripes run on across
		// neighbouring cells.
		case 4:
			for (int j = 0; j < CELL; j++)
				for (int k = 0; k < CELL; k++)
					plot(k, j, k == j ? colour : ((k == j + 1 || (k == 0 && j == 3)) ? glow : 0x202020));
			break;
		default:
			break;
		}
	}

	inline unsigned int Capped(int r, int g, int b)
	{
		// Only the upper end is held, so the sums passed in must not be negative.
		return pixel::Rgb(std::min(r, 255), std::min(g, 255), std::min(b, 255));
	}

}

//-----------------------------------------------------------------------------
// [SECTION] Air and gravity
//-----------------------------------------------------------------------------

void Renderer::DrawAir()
{
	if (!(displayMode & DISPLAY_AIR))
		return;
	// Tested before a view is chosen: with ambient heat switched off, a set heat bit leaves the
	// whole air display undrawn.
	if ((displayMode & DISPLAY_AIRH) && !sim->aheat_enable)
		return;
	const float (*vx)[XCELLS] = sim->vx;
	const float (*vy)[XCELLS] = sim->vy;
	const float (*pv)[XCELLS] = sim->pv;
	const float (*hv)[XCELLS] = sim->hv;
	// The order of these tests is a priority. If several bits are set, pressure wins over velocity
	// and velocity over heat; the mixed view at the end takes what is left.
	if (displayMode & DISPLAY_AIRP)
		FillCells(target, [&](int cx, int cy) {
			const float p = pv[cy][cx];
			// Pressure above zero goes to red and anything else, negated, to blue, so a cell never
			// shows both.
			return p > 0.0f ? pixel::Rgb(ScaleToByte(p, 0.0f, 8.0f), 0, 0) : pixel::Rgb(0, 0, ScaleToByte(-p, 0.0f, 8.0f));
		});
	else if (displayMode & DISPLAY_AIRV)
		FillCells(target, [&](int cx, int cy) {
			return pixel::Rgb(ScaleToByte(fabsf(vx[cy][cx]), 0.0f, 8.0f), ScaleToByte(pv[cy][cx], 0.0f, 8.0f),
			                  ScaleToByte(fabsf(vy[cy][cx]), 0.0f, 8.0f));
		});
	else if (displayMode & DISPLAY_AIRH)
		FillCells(target, [&](int cx, int cy) {
			// The offset picks three consecutive palette bytes, and the factor dims them: a full
			// 255 becomes 178.
			const unsigned char* entry = HeatPalette + HeatPaletteOffset(hv[cy][cx]);
			return pixel::Rgb((int)(entry[0] * 0.7f), (int)(entry[1] * 0.7f), (int)(entry[2] * 0.7f));
		});
	else
		FillCells(target, [&](int cx, int cy) {
			const float ax = fabsf(vx[cy][cx]), ay = fabsf(vy[cy][cx]), p = pv[cy][cx];
			// The ranges are swapped between red and green, so vertical flow leans towards red and
			// blue and horizontal flow towards green. Blue starts as a copy of red, and the sign
			// of the pressure then decides which of the two grows. Up to three scaled terms meet
			// in one channel, which is why the result passes through Capped.
			int r = ScaleToByte(ay, 0.0f, 20.0f) + ScaleToByte(ax, 0.0f, 24.0f);
			int g = ScaleToByte(ay, 0.0f, 24.0f) + ScaleToByte(ax, 0.0f, 20.0f);
			int b = r;
			if (p > 0.0f)
				r += ScaleToByte(p, 0.0f, 16.0f);
			else
				b += ScaleToByte(-p, 0.0f, 16.0f);
			return Capped(r, g, b);
		});
}

void Renderer::DrawGravityField()
{
	if (!gravityFieldEnabled || !sim->gravx || !sim->gravy)
		return;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			const float gx = sim->gravx[cy * XCELLS + cx], gy = sim->gravy[cy * XCELLS + cx];
			// Cells with next to no pull are left out, so the field draws nothing over calm areas.
			if (!(fabsf(gx) > 0.001f || fabsf(gy) > 0.001f))
				continue;
			const int alpha = render::AddAlpha((fabsf(gx) + fabsf(gy)) * 20.0f);
			float x = (float)(cx * CELL), y = (float)(cy * CELL);
			for (int n = 0; n < 4; n++)
			{
				// The point moves before it is plotted, so the cell's own corner stays untouched.
				// Steps go against the pull: gx = 2 and gy = 0 put four points 1, 2, 3 and 4
				// pixels to the left of the cell's left edge.
				x -= gx * 0.5f;
				y -= gy * 0.5f;
				AddPixel(render::RoundPosition(x), render::RoundPosition(y), 255, 255, 255, alpha);
			}
		}
}

//-----------------------------------------------------------------------------
// [SECTION] Walls
//-----------------------------------------------------------------------------

void Renderer::DrawWalls()
{
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			const int t = sim->wallMap[cy][cx];
			// Zero means no wall. Both bounds are needed because t indexes wallTypes on the next
			// line.
			if (t <= 0 || t >= UI_WALLCOUNT)
				continue;
			const WallType& wall = sim->wallTypes[t];
			const unsigned int colour = (unsigned int)wall.colour & 0xFFFFFF;
			const unsigned int glow = (unsigned int)wall.glowColour & 0xFFFFFF;
			const bool powered = sim->electricityMap[cy][cx] != 0;
			// Cells lie inside the simulation area, so their pixels need no clipping.
			unsigned int* cell = target + cy * CELL * WINDOWW + cx * CELL;
			auto put = [&](int k, int j, unsigned int c) { cell[j * WINDOWW + k] = c; };

			// Runs before the switch on the type, whose pixels are written over the style's.
			ForEachStylePixel(wall.drawStyle, colour, glow, put);

			switch (t)
			{
			case WL_WALLELEC:
				for (int j = 0; j < CELL; j++)
					for (int k = 0; k < CELL; k++)
						put(k, j, (!(k & 1) && !(j & 1)) ? colour : 0x808080);
				break;
			case WL_EWALL:
				// A powered cell sets just the pixels with both coordinates odd, an unpowered one
				// sets exactly the others. With 4-pixel cells that is 4 against 12, and the pixels
				// not set keep what the style or the background left there.
				if (powered)
				{
					put(1, 1, colour);
					put(3, 1, colour);
					put(1, 3, colour);
					put(3, 3, colour);
				}
				else
					for (int j = 0; j < CELL; j++)
						for (int k = 0; k < CELL; k++)
							if (!(j & 1) || !(k & 1))
								put(k, j, colour);
				break;
			case WL_EHOLE:
				// Powered, the cell is covered entirely, with black holes at the even positions.
				// Unpowered, only those even positions are drawn, in grey, and the background
				// shows between them.
				if (powered)
					for (int j = 0; j < CELL; j++)
						for (int k = 0; k < CELL; k++)
							put(k, j, (!(k & 1) && !(j & 1)) ? 0x000000 : 0x242424);
				else
					for (int j = 0; j < CELL; j += 2)
						for (int k = 0; k < CELL; k += 2)
							put(k, j, 0x242424);
				break;
			case WL_STREAM:
				DrawStreamline(cx, cy);
				break;
			default:
				break;
			}

			// The halos blend into neighbouring pixels, so they follow the solid pixels. Those
			// that spill into a cell visited later can still be overwritten by that cell's wall.
			if (renderMode & PMODE_BLOB)
				DrawWallHalos(cx, cy, t, powered);

			// Powered walls with a glow colour light their cell through the fire step.
			if (glow && powered)
			{
				// The sum is taken as an int and capped before it is narrowed: 200 + 100 gives
				// 255, where a plain byte would wrap to 44.
				fireR[cy][cx] = (unsigned char)std::min(255, fireR[cy][cx] + Red(glow));
				fireG[cy][cx] = (unsigned char)std::min(255, fireG[cy][cx] + Green(glow));
				fireB[cy][cx] = (unsigned char)std::min(255, fireB[cy][cx] + Blue(glow));
			}
		}
}

void Renderer::DrawStreamline(int cx, int cy)
{
	float x = (float)(cx * CELL + 2), y = (float)(cy * CELL + 2);
	// In still air the point never moves, so this count is what ends the trace. At a speed of 8 it
	// advances one pixel a step.
	for (int n = 0; n < 1024; n++)
	{
		const int px = render::RoundPosition(x), py = render::RoundPosition(y);
		// The velocity and wall lookups below are indexed from this position, so the trace has to
		// stop before it leaves the simulation area.
		if (px < 0 || px >= XRES || py < 0 || py >= YRES)
			break;
		AddPixel(px, py, 255, 255, 255, 64);
		const int ccx = px / CELL, ccy = py / CELL;
		x += sim->vx[ccy][ccx] * 0.125f;
		y += sim->vy[ccy][ccx] * 0.125f;
		// Another streamline's start ends this one, unless it shares a row or column with ours.
		if (sim->wallMap[ccy][ccx] == WL_STREAM && ccx != cx && ccy != cy)
			break;
	}
	// DrawText takes a zero-terminated string, hence the second element. The glyph comes after the
	// trace and at half strength, so it lies over the start of the line.
	const char glyph[] = { (char)StreamlineGlyph, 0 };
	DrawText(cx * CELL, cy * CELL - 2, glyph, 255, 255, 255, 128);
}

void Renderer::DrawWallHalos(int cx, int cy, int t, bool powered)
{
	const WallType& wall = sim->wallTypes[t];
	const unsigned int colour = (unsigned int)wall.colour & 0xFFFFFF;
	const unsigned int glow = (unsigned int)wall.glowColour & 0xFFFFFF;
	const int x0 = cx * CELL, y0 = cy * CELL;
	// DrawBlob blends the eight pixels around the given one and not that pixel itself. It changes
	// only when another blob lies next to it.
	auto blob = [&](int k, int j, unsigned int c) { DrawBlob(x0 + k, y0 + j, Red(c), Green(c), Blue(c)); };

	ForEachStylePixel(wall.drawStyle, colour, glow, blob);

	switch (t)
	{
	case WL_EWALL:
		for (int j = 0; j < CELL; j++)
			for (int k = 0; k < CELL; k++)
				if (((k & 1) && (j & 1)) == powered)
					blob(k, j, 0x808080);
		break;
	case WL_WALLELEC:
		for (int j = 0; j < CELL; j++)
			for (int k = 0; k < CELL; k++)
				blob(k, j, (!(k & 1) && !(j & 1)) ? colour : 0x808080);
		break;
	case WL_EHOLE:
		for (int j = 0; j < CELL; j++)
			for (int k = 0; k < CELL; k++)
				if (powered || (!(k & 1) && !(j & 1)))
					blob(k, j, 0x242424);
		// The halos of the neighbouring pixels cover the holes of a powered cell; keep them black.
		if (powered)
			for (int j = 0; j < CELL; j += 2)
				for (int k = 0; k < CELL; k += 2)
					target[(y0 + j) * WINDOWW + x0 + k] = 0;
		break;
	default:
		break;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Flash, zones and signs
//-----------------------------------------------------------------------------

void Renderer::DrawFlash()
{
	const int e = std::clamp(sim->flashCountdown, 0, 40);
	if (!(renderMode & EFFECT) || e <= 0)
		return;
	// The countdown drives both tint and strength. At 40 the colour is 100, 160, 255 with alpha
	// 92; at 1 it is 2, 101, 255 with alpha 2, so the flash fades out smoothly and turns bluer.
	const int r = std::min(255, (int)(2.5 * e)), g = std::min(255, (int)(1.5 * e + 100)), b = 255;
	const int a = (int)(e * 0.00909090909090909 * 255);
	for (int y = 0; y < YRES; y++)
	{
		unsigned int* row = target + y * WINDOWW;
		for (int x = 0; x < XRES; x++)
			row[x] = pixel::Blend(row[x], r, g, b, a);
	}
}

void Renderer::DrawGravityZones()
{
	if (!gravityZonesEnabled || !sim->grav || !sim->grav->gravmask)
		return;
	const unsigned* mask = sim->grav->gravmask;
	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			if (!mask[cy * XCELLS + cx])
				continue;
			unsigned int* cell = target + cy * CELL * WINDOWW + cx * CELL;
			for (int j = 0; j < CELL; j++)
				for (int k = 0; k < CELL; k++)
				{
					unsigned int& p = cell[j * WINDOWW + k];
					// Both colours are blended, not stored, so walls and particles inside a zone
					// remain visible under the diagonal stripes.
					p = k == j ? pixel::Blend(p, 255, 200, 0, 120) : pixel::Blend(p, 32, 32, 32, 120);
				}
		}
}

void Renderer::DrawSigns()
{
	for (const Sign& sign : sim->signs)
	{
		if (sign.text.empty())
			continue;
		// Positions come from saves and span int's range. Everything a sign draws (the box,
		// at most 255 glyphs of at most 12 columns or as many lines of 12 rows, the pointer)
		// lies within kSignReach of its anchor, so a sign farther off the raster shows
		// nothing, and the drawing below never works near int's limits.
		constexpr int kSignReach = 4096;
		if (sign.x < -kSignReach || sign.x > WINDOWW + kSignReach || sign.y < -kSignReach ||
		    sign.y > WINDOWH + kSignReach)
			continue;
		const std::string text = sign.GetDisplayText(sim);
		int x, y, w, h;
		// The bounds are taken from the display text, which can differ from the stored text, so
		// the box fits what is actually drawn.
		sign.GetBounds(text, &x, &y, &w, &h);
		ClearRect(x, y, w + 1, h);
		DrawRect(x, y, w + 1, h, 192, 192, 192, 255);
		// The link test looks at the stored text, while the display text is what gets drawn.
		if (Sign::IsLinkText(sign.text))
			DrawText(x + 3, y + 3, text, 0, 191, 255, 255);
		else
			DrawText(x + 3, y + 3, text, 255, 255, 255, 255);

		// A short pointer from the anchor towards the box.
		const int dx = 1 - ((sign.ju >= Sign::Left && sign.ju <= Sign::Right) ? sign.ju : Sign::Left);
		// Signs in the top 19 rows point down, the others up: y = 18 covers rows 18 to 21, y = 19
		// covers rows 19 down to 16.
		const int dy = sign.y < 19 ? 1 : -1;
		for (int n = 0; n < 4; n++)
		{
			const long long px = (long long)sign.x + n * dx, py = (long long)sign.y + n * dy;
			// These pixels are stored directly, without the clipping of the surface primitives, so
			// each one is checked against the window.
			if (px >= 0 && px < WINDOWW && py >= 0 && py < WINDOWH)
				target[py * WINDOWW + px] = 0xC0C0C0;
		}
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Warp
//-----------------------------------------------------------------------------

void Renderer::DrawWarp()
{
	if (!sim->gravx || !sim->gravy)
		return;
	// Gravity bends the three channels by different amounts, like a lens with colour fringes.
	auto inside = [](int x, int y) { return x >= 1 && x <= XRES - 1 && y >= 1 && y <= YRES - 1; };
	// Samples come from warpBuffer and results go to the target, so no pixel ever reads one that
	// this loop has already composed.
	for (int y = 0; y < YRES; y++)
		for (int x = 0; x < XRES; x++)
		{
			const int c = (y / CELL) * XCELLS + x / CELL;
			const float gx = sim->gravx[c], gy = sim->gravy[c];
			// The shift grows from red to blue: gx = 8 samples red 6 pixels to the left, green 7
			// and blue 8. Without gravity all three read the pixel's own position.
			const int rx = render::RoundPosition((float)x - 0.75f * gx), ry = render::RoundPosition((float)y - 0.75f * gy);
			const int gxs = render::RoundPosition((float)x - 0.875f * gx), gys = render::RoundPosition((float)y - 0.875f * gy);
			const int bx = render::RoundPosition((float)x - gx), by = render::RoundPosition((float)y - gy);
			// One sample outside is enough to skip all three channels, so the borders never get a
			// partly coloured pixel.
			if (!inside(rx, ry) || !inside(gxs, gys) || !inside(bx, by))
				continue;
			unsigned int& p = target[y * WINDOWW + x];
			// The warped picture is added to the target, so where it is black the background stays
			// as it was.
			p = pixel::Rgb(std::min(255, pixel::Red(p) + pixel::Red(warpBuffer[ry * WINDOWW + rx])),
			               std::min(255, pixel::Green(p) + pixel::Green(warpBuffer[gys * WINDOWW + gxs])),
			               std::min(255, pixel::Blue(p) + pixel::Blue(warpBuffer[by * WINDOWW + bx])));
		}
}

//-----------------------------------------------------------------------------
// [SECTION] Wall icons
//-----------------------------------------------------------------------------

PixelBuffer* Renderer::WallIcon(int wallType, int width, int height)
{
	// An unknown type gives null. Otherwise the caller receives a newly allocated buffer and has
	// to delete it.
	const WallType* wall = GlobalWallType(wallType);
	if (!wall)
		return nullptr;
	PixelBuffer* icon = new PixelBuffer(width, height);
	const unsigned int colour = (unsigned int)wall->colour & 0xFFFFFF;
	const unsigned int glow = (unsigned int)wall->glowColour & 0xFFFFFF;
	auto set = [&](int x, int y, unsigned int c) { icon->SetPixel(x, y, Red(c), Green(c), Blue(c), 255); };
	// Raw words are stored as given, without SetPixel's scaling.
	auto raw = [&](int x, int y, unsigned int word) {
		if (x >= 0 && x < width && y >= 0 && y < height)
			icon->pixels[y * width + x] = word;
	};

	switch (wall->drawStyle)
	{
	case 1:
		// The first column alternates between drawn rows, 0 on row 0, 1 on row 2 and 0 again on
		// row 4, which repeats the stagger of the wall cells.
		for (int y = 0; y < height; y += 2)
			for (int x = (y >> 1) & 1; x < width; x += 2)
				set(x, y, colour);
		break;
	case 2:
		for (int y = 0; y < height; y += 2)
			for (int x = 0; x < width; x += 2)
				set(x, y, colour);
		break;
	case 3:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
				set(x, y, colour);
		break;
	case 4:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
			{
				// The position modulo 4 stands in for the position within a cell, so the stripes
				// match those of ForEachStylePixel.
				const int k = x % 4, j = y % 4;
				set(x, y, k == j ? colour : ((k == j + 1 || (k == 0 && j == 3)) ? glow : 0x202020));
			}
		break;
	default:
		break;
	}

	switch (wallType)
	{
	case WL_EWALL:
	case WL_EHOLE:
		// Unpowered look left of a slanted border, powered look right of it (swapped for EHOLE).
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
			{
				const bool bothOdd = (x & 1) && (y & 1);
				// The border starts a quarter of the way across and moves right one pixel per row:
				// at width 32 it lies at column 8 on row 0 and column 18 on row 10.
				const bool left = x < width / 4 + y;
				if (bothOdd != (left == (wallType == WL_EWALL)))
					set(x, y, colour);
			}
		break;
	case WL_WALLELEC:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
			{
				if (!(x & 1) && !(y & 1))
					set(x, y, colour);
				else
					raw(x, y, 0x7F7F7F);
			}
		break;
	case WL_ERASE:
		// The left half gets staggered dots, starting at column 1 or 2, and the right half is
		// solid.
		for (int y = 0; y < height; y += 2)
			for (int x = ((y >> 1) & 1) + 1; x < width / 2; x += 2)
				set(x, y, colour);
		for (int y = 0; y < height; y++)
			for (int x = width / 2; x < width; x++)
				set(x, y, colour);
		// Two strokes, each two pixels wide, cross around column 13. Row 3 has columns 9, 10 and
		// 16, 17; at width 26 the last row, 10, has the same columns with the strokes swapped. The
		// helper raw drops whatever misses a smaller icon.
		for (int y = 3; y < (width - 4) / 2; y++)
		{
			raw(y + 6, y, 0xFE0000);
			raw(y + 7, y, 0xFE0000);
			raw(19 - y, y, 0xFE0000);
			raw(20 - y, y, 0xFE0000);
		}
		break;
	case WL_STREAM:
		for (int y = 0; y < height; y++)
			for (int x = 0; x < width; x++)
			{
				const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
				set(x, y, edge ? 0xA0A0A0 : 0x000000);
			}
		// The glyph and the curve come after the fill, which would otherwise cover them.
		icon->SetChar(4, 2, StreamlineGlyph, 255, 255, 255, 255);
		// The cast truncates toward zero, so the wave stays between rows 4 and 10: a cosine of 1
		// gives 7 + 3 and a cosine of -1 gives 7 - 3.
		for (int x = width / 3; x < width; x++)
			raw(x, 7 - (int)(cosf(0.3f * (float)x) * -3.9f), 0xFEFEFE);
		break;
	default:
		break;
	}
	return icon;
}
