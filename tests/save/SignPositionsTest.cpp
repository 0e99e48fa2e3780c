// Sign positions from files span int's range: loading moves them by the paste offset, drawing
// and thumbnails measure boxes around them, and none of that may overflow. Run under the
// sanitizer build, these cases catch any arithmetic that does.
#include <gtest/gtest.h>
#include <climits>
#include <memory>
#include <string>
#include <vector>
#include "save/GameSave.h"
#include "save/WorldIO.h"
#include "save/SaveRenderer.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "renderer/Renderer.h"
#include "simulation/Simulation.h"
#include "GameSaveTestSupport.h"

using namespace savetest;

namespace
{
	struct Place
	{
		const char* name;
		int x, y;
	};

	const Place places[] = {
		{ "x at INT_MAX", INT_MAX, 10 },
		{ "x at INT_MIN", INT_MIN, 10 },
		{ "just left of the field", -1, 10 },
		{ "left edge", 0, 10 },
		{ "right edge", XRES - 1, 10 },
		{ "just right of the field", XRES, 10 },
		{ "y at INT_MAX", 10, INT_MAX },
		{ "y at INT_MIN", 10, INT_MIN },
		{ "just above the field", 10, -1 },
		{ "top edge", 10, 0 },
		{ "bottom edge", 10, YRES - 1 },
		{ "just below the field", 10, YRES },
		{ "both at INT_MIN", INT_MIN, INT_MIN },
		{ "both at INT_MAX", INT_MAX, INT_MAX },
	};

	const int justifications[] = { Sign::Left, Sign::Middle, Sign::Right };

	// A whole-field save file holding one sign, as the reader sees it on disk.
	std::unique_ptr<GameSave> SignFile(int x, int y, int justification)
	{
		Header header;
		header.cellsWide = XCELLS;
		header.cellsHigh = YCELLS;
		const Bytes document = DocBuilder()
			.Doc("signs", DocBuilder().Doc("sign", DocBuilder().Str("text", "sign").Int("justification", justification)
			                                              .Int("x", x).Int("y", y)), true)
			.Build();
		return std::unique_ptr<GameSave>(new GameSave(Chars(SaveFile(document, header))));
	}

	bool OnRaster(long long x, long long y)
	{
		return x >= 0 && x < WINDOWW && y >= 0 && y < WINDOWH;
	}

	bool OnPicture(long long x, long long y)
	{
		return x >= 0 && x < XRES && y >= 0 && y < YRES;
	}

	// Farther off than anything a sign draws reaches.
	bool FarOff(long long x, long long y)
	{
		return x < -100000 || x > 100000 || y < -100000 || y > 100000;
	}

	int LitPixels(const unsigned int* pixels, int count)
	{
		int n = 0;
		for (int k = 0; k < count; k++)
			n += pixels[k] != 0;
		return n;
	}

	class SignPositions : public ::testing::Test
	{
	protected:
		static void SetUpTestSuite()
		{
			sim = new Simulation();
			g = new Graphics();
			ren = new Renderer(g, sim);
		}
		static void TearDownTestSuite()
		{
			delete ren;
			delete g;
			delete sim;
		}
		static Simulation* sim;
		static Graphics* g;
		static Renderer* ren;
	};
	Simulation* SignPositions::sim = nullptr;
	Graphics* SignPositions::g = nullptr;
	Renderer* SignPositions::ren = nullptr;
}

// A sign keeps its place relative to the save (outside the field too: its box may still hang
// into it); only a sign whose moved position int cannot hold is dropped.
TEST_F(SignPositions, LoadMovesEverySignByTheOffsetWithoutOverflow)
{
	const int offsets[][2] = { { 0, 0 }, { 4, 0 }, { 0, 4 }, { -4, -4 }, { 7, 9 }, { XRES, YRES }, { -XRES, -YRES } };
	for (const Place& place : places)
		for (int justification : justifications)
		{
			std::unique_ptr<GameSave> save = SignFile(place.x, place.y, justification);
			for (auto& offset : offsets)
			{
				SCOPED_TRACE(std::string(place.name) + ", justification " + std::to_string(justification) +
				             ", offset " + std::to_string(offset[0]) + "," + std::to_string(offset[1]));
				sim->signs.clear();
				ASSERT_EQ(LoadAt(*sim, offset[0], offset[1], save.get()), 0);
				const long long x = (long long)place.x + offset[0] / CELL * CELL;
				const long long y = (long long)place.y + offset[1] / CELL * CELL;
				const bool fits = x >= INT_MIN && x <= INT_MAX && y >= INT_MIN && y <= INT_MAX;
				ASSERT_EQ(sim->signs.size(), fits ? 1u : 0u);
				if (!fits)
					continue;
				EXPECT_EQ(sim->signs[0].x, x);
				EXPECT_EQ(sim->signs[0].y, y);
				EXPECT_EQ(sim->signs[0].ju, justification);

				// Drawn: the pointer starts at an anchor on the raster; a far sign shows nothing.
				g->Clear();
				ren->DrawSigns();
				if (OnRaster(x, y))
				{
					EXPECT_EQ(g->pixels[y * WINDOWW + x], 0xC0C0C0u);
				}
				if (FarOff(x, y))
				{
					EXPECT_EQ(LitPixels(g->pixels, WINDOWW * WINDOWH), 0);
				}
			}
		}
}

TEST_F(SignPositions, BoxesOfFarSignsSaturateInsteadOfOverflowing)
{
	for (int justification : justifications)
	{
		SCOPED_TRACE(justification);
		const Sign sign("sign", INT_MIN, INT_MIN, justification);
		int left, top, width, height;
		sign.GetBounds("sign", &left, &top, &width, &height);
		EXPECT_EQ(left, INT_MIN);
		EXPECT_EQ(top, INT_MIN + 4);
		EXPECT_GT(width, 5);
	}
}

TEST_F(SignPositions, ThumbnailsDrawEverySignPositionWithoutOverflow)
{
	for (const Place& place : places)
		for (int justification : justifications)
		{
			SCOPED_TRACE(std::string(place.name) + ", justification " + std::to_string(justification));
			std::unique_ptr<GameSave> save = SignFile(place.x, place.y, justification);
			std::unique_ptr<PixelBuffer> picture(SaveRenderer::Ref().Render(save.get(), true, false));
			ASSERT_NE(picture, nullptr);
			ASSERT_EQ(picture->width, XRES);
			ASSERT_EQ(picture->height, YRES);
			if (OnPicture(place.x, place.y))
			{
				EXPECT_EQ(picture->pixels[place.y * XRES + place.x], 0xC0C0C0u);
			}
			if (FarOff(place.x, place.y))
			{
				EXPECT_EQ(LitPixels(picture->pixels, XRES * YRES), 0);
			}
		}
}
