/*
 * Passes strokes, lines and boxes to the simulation's decoration calls, with the tool's current
 * colour and with toolID as the blend mode. The same two values decide the icon: GetIcon first
 * fills a swatch column by column, then draws the mode's mark over it. The icon is built anew on
 * each call, so it follows colour changes without any cache to refresh.
 */
#include "game/DecorationTool.h"
#include "graphics/PixelBuffer.h"
#include "simulation/Simulation.h"

namespace
{
	// The blending modes' signs on their icons.
	struct GlyphMark
	{
		int mode;
		char glyph;
		int y;
	};
	constexpr GlyphMark glyphMarks[] = {
		{ DECO_ADD, '+', 4 }, { DECO_SUBTRACT, '-', 4 }, { DECO_MULTIPLY, 'x', 3 }, { DECO_DIVIDE, '/', 4 },
	};
}

// The colour starts as transparent black, so a draw or clear swatch is black until colour is set.
DecorationTool::DecorationTool(int mode, const std::string& name, const std::string& description, int red,
	int green, int blue, const std::string& identifier) :
	Tool(mode, name, description, red, green, blue, identifier, nullptr), colour(0, 0, 0, 0)
{
}

void DecorationTool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->DecoBrush(position.x, position.y, colour.red, colour.green, colour.blue, colour.alpha, toolID, brush);
}

void DecorationTool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool)
{
	sim->DecoLine(start.x, start.y, end.x, end.y, colour.red, colour.green, colour.blue, colour.alpha, toolID,
		brush);
}

void DecorationTool::DrawRect(Simulation* sim, Brush*, ui::Point corner1, ui::Point corner2)
{
	// A box has no use for the brush: the two corners alone bound it.
	sim->DecoBox(corner1.x, corner1.y, corner2.x, corner2.y, colour.red, colour.green, colour.blue, colour.alpha,
		toolID);
}

std::unique_ptr<PixelBuffer> DecorationTool::GetIcon(int width, int height) const
{
	// Negative sizes become 0, which leaves the swatch loops nothing to fill.
	auto icon = std::make_unique<PixelBuffer>(width < 0 ? 0 : width, height < 0 ? 0 : height);
	const int r = colour.red, g = colour.green, b = colour.blue, a = colour.alpha;

	// The swatch.
	for (int x = 0; x < icon->width; x++)
	{
		unsigned int word;
		if (toolID == DECO_DRAW || toolID == DECO_CLEAR)
			word = (unsigned)((r * a) >> 8) << 16 | (unsigned)((g * a) >> 8) << 8 | (unsigned)((b * a) >> 8);
		else if (toolID == DECO_SMUDGE)
		{
			// A gradient across the icon; the top byte is kept clear as the raster expects.
			const long long k = 1275LL * x;
			// Column 0 gives 0x00FEFE. The difference reaches 0 at x = 51 and is negative beyond,
			// so the final mask also strips the sign bits.
			word = (unsigned)(((65025 - k) & ~0xFFLL) | ((k + 65025) >> 8)) & 0xFFFFFFu;
		}
		else
			word = 49u << 16 | 49u << 8 | 49u;
		for (int y = 0; y < icon->height; y++)
			icon->pixels[y * icon->width + x] = word;
	}

	// The mode's mark: a cross for clearing, a sign for the blending modes.
	if (toolID == DECO_CLEAR)
	{
		// Two-pixel diagonals in the colour turned half way round.
		const int cr = (r + 127) % 256, cg = (g + 127) % 256, cb = (b + 127) % 256;
		// One stroke runs from columns 9-10 in row 3 to 16-17 in row 10, the other mirrors it, and
		// they cross at rows 6 and 7.
		for (int y = 3; y <= 10; y++)
			for (int x : { y + 6, y + 7, 19 - y, 20 - y })
				icon->SetPixel(x, y, cr, cg, cb, 255);
	}
	// DECO_DRAW and DECO_SMUDGE have no entry in the table and keep the bare swatch.
	for (const GlyphMark& mark : glyphMarks)
		if (mark.mode == toolID)
			icon->BlendChar(11, mark.y, mark.glyph, r, g, b, 255);
	return icon;
}
