/*
 * Checks how CopyRasterToSurface turns the window raster into the pixels of an SDL surface:
 * channel order, scaling and clipping. Raster marks three pixels on a black ground, MakeSurface
 * builds a target with chosen channel masks, and PixelAt reads back the raw stored value. The
 * surfaces are plain memory, and the tests open no window.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <memory>
#include <vector>
#include "app/Video.h"
#include "graphics/Graphics.h"

namespace
{
	using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

	SurfacePtr MakeSurface(int w, int h, Uint32 r, Uint32 g, Uint32 b)
	{
		return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, r, g, b, 0), SDL_FreeSurface);
	}

	Uint32 PixelAt(SDL_Surface* surface, int x, int y)
	{
		// The pitch is a row length in bytes and may include padding, so the row is found on a
		// byte pointer before the cast to 32-bit pixels.
		return ((Uint32*)((Uint8*)surface->pixels + y * surface->pitch))[x];
	}

	std::vector<unsigned int> Raster()
	{
		std::vector<unsigned int> pixels(WINDOWW * WINDOWH, 0);
		pixels[0] = 0x123456;
		// Pixel (10, 10) has black neighbours, so a copy that is shifted or smeared shows up
		// beside it.
		pixels[10 * WINDOWW + 10] = 0xFF0000;
		pixels[WINDOWH * WINDOWW - 1] = 0x00FF80;
		return pixels;
	}
}

TEST(Present, CopiesTheRasterInEverySurfaceLayout)
{
	struct Case
	{
		const char* name;
		Uint32 r, g, b;
		Uint32 first, red, last; // the three marked pixels as the surface stores them
	};
	// The same three colours are expected under each set of masks: with red and blue swapped,
	// 0x123456 is stored as 0x563412.
	const Case cases[] = {
		{ "the raster's own layout", 0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFF0000, 0x00FF80 },
		{ "blue and red swapped", 0x0000FF, 0x00FF00, 0xFF0000, 0x563412, 0x0000FF, 0x80FF00 },
		{ "channels in the high bytes", 0xFF000000, 0x00FF0000, 0x0000FF00, 0x12345600, 0xFF000000, 0x00FF8000 },
	};
	std::vector<unsigned int> raster = Raster();
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SurfacePtr surface = MakeSurface(WINDOWW, WINDOWH, c.r, c.g, c.b);
		ASSERT_TRUE(surface);
		ASSERT_TRUE(CopyRasterToSurface(surface.get(), raster.data(), 1));
		EXPECT_EQ(PixelAt(surface.get(), 0, 0), c.first);
		EXPECT_EQ(PixelAt(surface.get(), 10, 10), c.red);
		EXPECT_EQ(PixelAt(surface.get(), 11, 10), 0u);
		EXPECT_EQ(PixelAt(surface.get(), WINDOWW - 1, WINDOWH - 1), c.last);
	}
}

TEST(Present, DoublesEveryPixelIntoATwoByTwoBlock)
{
	std::vector<unsigned int> raster = Raster();
	SurfacePtr surface = MakeSurface(2 * WINDOWW, 2 * WINDOWH, 0x0000FF, 0x00FF00, 0xFF0000);
	ASSERT_TRUE(surface);
	ASSERT_TRUE(CopyRasterToSurface(surface.get(), raster.data(), 2));
	for (int y = 19; y <= 22; y++)
		for (int x = 19; x <= 22; x++)
		{
			// At scale 2 raster pixel 10 covers surface columns and rows 20 and 21; the ring
			// around that block must stay black.
			bool red = x >= 20 && x <= 21 && y >= 20 && y <= 21;
			EXPECT_EQ(PixelAt(surface.get(), x, y), red ? 0x0000FFu : 0u) << x << "," << y;
		}
	EXPECT_EQ(PixelAt(surface.get(), 2 * WINDOWW - 1, 2 * WINDOWH - 1), 0x80FF00u);
	EXPECT_EQ(PixelAt(surface.get(), 2 * WINDOWW - 2, 2 * WINDOWH - 2), 0x80FF00u);
}

TEST(Present, NeverWritesPastASmallerSurface)
{
	std::vector<unsigned int> raster = Raster();
	SurfacePtr surface = MakeSurface(100, 50, 0xFF0000, 0x00FF00, 0x0000FF);
	ASSERT_TRUE(surface);
	// A surface too small for the doubled raster still counts as success: what fits is drawn, so
	// raster pixel (10, 10) is found at (20, 20).
	EXPECT_TRUE(CopyRasterToSurface(surface.get(), raster.data(), 2));
	EXPECT_EQ(PixelAt(surface.get(), 20, 20), 0xFF0000u);
	SurfacePtr narrow(SDL_CreateRGBSurface(SDL_SWSURFACE, WINDOWW, WINDOWH, 16, 0xF800, 0x07E0, 0x001F, 0),
	                  SDL_FreeSurface);
	ASSERT_TRUE(narrow);
	EXPECT_FALSE(CopyRasterToSurface(narrow.get(), raster.data(), 1)); // not a 32-bit surface
}
