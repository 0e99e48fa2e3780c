// Decoration tools: the colour and mode they hand to the simulation, and their icons.
#include <memory>
#include "ToolWorld.h"
#include "game/DecorationTool.h"
#include "graphics/PixelBuffer.h"
#include "simulation/Brush.h"
#include "simulation/elements/ElementNumbers.h"

// Draws with decoration tools on a fresh block of dust and reads back the colour left on single
// particles, then checks icons pixel by pixel. Make builds a tool with a given mode and colour, a
// small brush applies it, and Deco fetches the stored value. Strokes within one test add up on the
// same block, so the order of the draws matters, while the icon tests need no particles.
class DecorationToolTest : public ToolWorld
{
protected:
	// A block of dust from (100, 100) to (109, 109).
	void SetUp() override
	{
		ToolWorld::SetUp();
		sim->CreateBox(100, 100, 109, 109, PT_DUST, 0);
	}

	// The particle index comes from the map at [y][x]. There is no check for an empty map entry,
	// so ask about pixels that hold dust.
	unsigned Deco(int x, int y) const { return (unsigned)sim->parts[ID(sim->pmap[y][x])].dcolour; }

	static DecorationTool Make(int mode, ui::Colour colour)
	{
		DecorationTool tool(mode, "", "", 0, 0, 0, "");
		tool.colour = colour;
		return tool;
	}
};

TEST_F(DecorationToolTest, StartsWithoutColourOrIcon)
{
	DecorationTool tool(DECO_DRAW, "SET", "Draw decoration (No blending).", 0, 0, 0, "DEFAULT_DECOR_SET");
	EXPECT_EQ(tool.colour, ui::Colour(0, 0, 0, 0));
	EXPECT_EQ(tool.GetTexture(16, 16), nullptr);
}

TEST_F(DecorationToolTest, SetPaintsTheColourOnParticlesOnly)
{
	DecorationTool set = Make(DECO_DRAW, ui::Colour(10, 20, 30, 255));
	Brush brush(1, 1);
	set.Draw(sim.get(), &brush, { 100, 100 });     // reaches past the block's corner
	// The stored value is alpha, red, green, blue from the top byte down: 255, 10, 20, 30 gives FF
	// 0A 14 1E.
	EXPECT_EQ(Deco(100, 100), 0xFF0A141Eu);
	EXPECT_EQ(Deco(101, 101), 0xFF0A141Eu);
	// A radius of 1 around 100 ends at 101.
	EXPECT_EQ(Deco(102, 102), 0u);
	EXPECT_EQ(LiveParticles(), 100) << "decoration creates nothing";

	set.DrawRect(sim.get(), &brush, { 105, 105 }, { 106, 106 });
	EXPECT_EQ(Deco(106, 105), 0xFF0A141Eu);
	// The box ends at 106: the brush radius that widens Draw and DrawLine adds nothing to
	// DrawRect.
	EXPECT_EQ(Deco(107, 105), 0u);

	set.DrawLine(sim.get(), &brush, { 104, 108 }, { 108, 108 }, true);
	EXPECT_EQ(Deco(108, 109), 0xFF0A141Eu);
	set.DrawFill(sim.get(), &brush, { 103, 103 });
	EXPECT_EQ(Deco(103, 103), 0u) << "no decoration fill";
}

TEST_F(DecorationToolTest, ModesReachTheSimulation)
{
	Brush brush(0, 0);
	Make(DECO_DRAW, ui::Colour(100, 100, 100, 255)).Draw(sim.get(), &brush, { 105, 105 });
	const unsigned grey = Deco(105, 105);
	Make(DECO_ADD, ui::Colour(255, 0, 0, 255)).Draw(sim.get(), &brush, { 105, 105 });
	const unsigned added = Deco(105, 105);
	EXPECT_GT((added >> 16) & 0xFF, (grey >> 16) & 0xFF);
	// Adding pure red must leave the green and blue bytes alone.
	EXPECT_EQ(added & 0xFFFF, grey & 0xFFFF);
	Make(DECO_SUBTRACT, ui::Colour(0, 0, 255, 255)).Draw(sim.get(), &brush, { 105, 105 });
	EXPECT_LT(Deco(105, 105) & 0xFF, grey & 0xFF);
	Make(DECO_CLEAR, ui::Colour(1, 2, 3, 255)).Draw(sim.get(), &brush, { 105, 105 });
	EXPECT_EQ(Deco(105, 105), 0u);
}

TEST_F(DecorationToolTest, IconsShowTheColourAndMode)
{
	const ui::Colour colour(200, 100, 50, 128);
	auto Pixel = [](const PixelBuffer& icon, int x, int y) { return icon.pixels[y * icon.width + x]; };
	auto Rgb = [](int r, int g, int b) { return (unsigned)(r << 16 | g << 8 | b); };

	auto set = Make(DECO_DRAW, colour).GetIcon(26, 14);
	ASSERT_EQ(set->width, 26);
	// Alpha 128 halves the colour: 200 * 128 / 256 = 100, and likewise 50 and 25.
	EXPECT_EQ(Pixel(*set, 0, 0), Rgb(100, 50, 25));
	EXPECT_EQ(Pixel(*set, 25, 13), Rgb(100, 50, 25));

	auto smudge = Make(DECO_SMUDGE, colour).GetIcon(26, 14);
	EXPECT_EQ(Pixel(*smudge, 0, 5), 0xFEFEu);
	EXPECT_EQ(Pixel(*smudge, 1, 5), 0xF902u);
	EXPECT_EQ(Pixel(*smudge, 2, 5), 0xF507u);

	auto clear = Make(DECO_CLEAR, colour).GetIcon(26, 14);
	const unsigned cross = Rgb((71 * 255) >> 8, (227 * 255) >> 8, (177 * 255) >> 8);
	EXPECT_EQ(Pixel(*clear, 9, 3), cross);   // row 3: columns 9, 10, 16, 17
	EXPECT_EQ(Pixel(*clear, 17, 3), cross);
	EXPECT_EQ(Pixel(*clear, 13, 7), cross);  // the diagonals meet
	EXPECT_EQ(Pixel(*clear, 0, 0), Rgb(100, 50, 25));
	// Column 9 is marked on row 3 but not on row 11, so the cross is not mirrored about row 7.
	EXPECT_EQ(Pixel(*clear, 9, 11), Rgb(100, 50, 25));

	for (int mode : { DECO_ADD, DECO_SUBTRACT, DECO_MULTIPLY, DECO_DIVIDE })
	{
		SCOPED_TRACE(mode);
		auto icon = Make(mode, colour).GetIcon(26, 14);
		EXPECT_EQ(Pixel(*icon, 0, 0), Rgb(49, 49, 49));
		int marked = 0;
		for (int y = 0; y < 14; y++)
			for (int x = 0; x < 26; x++)
				marked += Pixel(*icon, x, y) != Rgb(49, 49, 49);
		EXPECT_GT(marked, 0) << "the mode's glyph";
		EXPECT_EQ(Pixel(*icon, 5, 5), Rgb(49, 49, 49)) << "left of the glyph";
	}

	// Sizes from the caller: tiny and empty icons clip their marks.
	EXPECT_EQ(Make(DECO_CLEAR, colour).GetIcon(4, 4)->width, 4);
	// A negative height gives an empty icon, not a negative size.
	EXPECT_EQ(Make(DECO_ADD, colour).GetIcon(0, -3)->height, 0);
}
