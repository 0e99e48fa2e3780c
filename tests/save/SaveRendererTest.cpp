// Pictures of saves: what the shared thumbnail renderer gives for a save is what a renderer of
// the same world shows in the save's corner of the raster.
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "renderer/Renderer.h"
#include "save/GameSave.h"
#include "save/SaveRenderer.h"
#include "save/WorldIO.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	Particle MakePart(int type, float x, float y, unsigned int dcolour = 0)
	{
		Particle p = Particle();
		p.type = type;
		p.x = x;
		p.y = y;
		p.temp = 300.0f;
		p.dcolour = dcolour;
		return p;
	}

	// 10 x 5 cells: diamond with and without decorations, fire, a wall and a sign.
	std::unique_ptr<GameSave> SmallScene()
	{
		// With cells of 4 pixels this is a 40 by 20 picture. The diamonds stand side by side at x
		// 5 to 8 on row 5, where the tests read them back by position.
		std::unique_ptr<GameSave> save(new GameSave(10, 5));
		save->AddParticle(MakePart(PT_DMND, 5, 5));
		save->AddParticle(MakePart(PT_DMND, 6, 5, 0xFF020304)); // opaque near-black
		save->AddParticle(MakePart(PT_DMND, 7, 5, 0xFF00FF00)); // opaque green
		save->AddParticle(MakePart(PT_DMND, 8, 5, 0x80000000)); // half-transparent black
		Particle fire = MakePart(PT_FIRE, 20, 10);
		fire.life = 150; // flames draw by their life: one at 0 is black
		save->AddParticle(fire);
		// The last row and column of the save, so a picture cut short at the right or bottom would
		// lose this wall.
		save->wallGrid[4][9] = WL_WALL;
		save->signs.push_back(Sign("hi", 30, 18, 0));
		return save;
	}

	// The same world drawn by a renderer of its own, the way a thumbnail is made.
	std::vector<unsigned int> Reference(GameSave& save, bool decorations, bool fire)
	{
		// The renderer holds pointers to the other two. Locals are destroyed in reverse order, so
		// declaring it last makes it go first.
		std::unique_ptr<Graphics> g(new Graphics());
		std::unique_ptr<Simulation> sim(new Simulation());
		std::unique_ptr<Renderer> ren(new Renderer(g.get(), sim.get()));
		EXPECT_EQ(Load(*sim, &save), 0);
		ren->decorationsEnabled = 1;
		// Hiding decorations does not switch them off: they stay enabled and the black-only mode
		// is turned on, which is why an opaque near-black one still shows.
		ren->blackDecorations = !decorations;
		// Fire builds up over repeated passes. The screen is cleared after each of the fifteen, so
		// their particles do not pile up on the raster and the final frame starts clean.
		if (fire)
			for (int k = 0; k < 15; k++)
			{
				ren->RenderParticles();
				ren->RenderFire();
				ren->ClearScreen();
			}
		ren->RenderBegin();
		ren->RenderEnd();
		const int width = save.cellsWide * CELL, height = save.cellsHigh * CELL;
		std::vector<unsigned int> out;
		// Raster rows lie WINDOWW apart while the save fills only the first width pixels of each,
		// so the rows are packed together one by one. The 10 by 5 scene gives 800 values, laid out
		// as Pixels returns them.
		for (int y = 0; y < height; y++)
			out.insert(out.end(), g->pixels + y * WINDOWW, g->pixels + y * WINDOWW + width);
		return out;
	}

	std::vector<unsigned int> Pixels(const PixelBuffer& picture)
	{
		// Widening before the multiplication keeps the product from being computed in int.
		return std::vector<unsigned int>(picture.pixels, picture.pixels + (size_t)picture.width * picture.height);
	}

	// Rows are packed without gaps: in a picture 40 wide, (7, 5) is pixel 207. The caller keeps
	// the position inside the picture.
	unsigned int At(const PixelBuffer& picture, int x, int y)
	{
		return picture.pixels[y * picture.width + x];
	}
}

TEST(SaveRendererTest, ThumbnailIsTheRenderedWorldInTheSavesCorner)
{
	struct Case { const char* name; bool decorations, fire; };
	const Case cases[] = {
		{ "plain", true, false },
		{ "without decorations", false, false },
		{ "with fire built up", true, true },
	};
	std::unique_ptr<GameSave> save = SmallScene();
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The generator is shared state, so it is put back to the same seed before each of the two
		// renders; otherwise anything drawn from random numbers could differ between them.
		SeedRand(3);
		// Render hands over a new picture that the caller must delete.
		std::unique_ptr<PixelBuffer> picture(SaveRenderer::Ref().Render(save.get(), c.decorations, c.fire));
		ASSERT_TRUE(picture);
		EXPECT_EQ(picture->width, 40);
		EXPECT_EQ(picture->height, 20);
		SeedRand(3);
		EXPECT_EQ(Pixels(*picture), Reference(*save, c.decorations, c.fire));
	}
}

TEST(SaveRendererTest, WithoutDecorationsOnlyOpaqueBlackShows)
{
	std::unique_ptr<GameSave> save = SmallScene();
	std::unique_ptr<PixelBuffer> shown(SaveRenderer::Ref().Render(save.get(), true, false));
	std::unique_ptr<PixelBuffer> hidden(SaveRenderer::Ref().Render(save.get(), false, false));
	ASSERT_TRUE(shown && hidden);
	// The bare diamond at (5, 5) is the yardstick for its three decorated neighbours. It must not
	// be black itself, or the near-black check would prove nothing.
	const unsigned int plain = At(*hidden, 5, 5);
	EXPECT_NE(plain, 0u);
	EXPECT_EQ(At(*hidden, 6, 5), 0u) << "near-black decoration shows as black";
	EXPECT_EQ(At(*hidden, 7, 5), plain) << "green decoration is hidden";
	EXPECT_EQ(At(*hidden, 8, 5), plain) << "translucent black is hidden";
	EXPECT_NE(At(*shown, 7, 5), plain);
	// Half-transparent black blends with the diamond when decorations show, so the pixel is no
	// longer the plain colour.
	EXPECT_NE(At(*shown, 8, 5), plain);
}

TEST(SaveRendererTest, PictureSizeFollowsTheSave)
{
	struct Case { int wide, high; };
	// From the whole field down to a single cell, whose picture is CELL pixels on a side.
	const Case cases[] = { { XCELLS, YCELLS }, { 10, 5 }, { 1, 1 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.wide << " x " << c.high);
		GameSave save(c.wide, c.high);
		std::unique_ptr<PixelBuffer> picture(SaveRenderer::Ref().Render(&save, true, true));
		ASSERT_TRUE(picture);
		EXPECT_EQ(picture->width, c.wide * CELL);
		EXPECT_EQ(picture->height, c.high * CELL);
	}
}

TEST(SaveRendererTest, FireOfAnEarlierRenderDoesNotShow)
{
	std::unique_ptr<GameSave> save = SmallScene();
	std::unique_ptr<PixelBuffer> burning(SaveRenderer::Ref().Render(save.get(), true, true));
	ASSERT_TRUE(burning);
	// Two pixels to the right of the flame at (20, 10), where the scene has no particle, so any
	// light here comes from the glow.
	EXPECT_NE(At(*burning, 22, 10), 0u) << "the flames glow around the fire";

	// Same size as the burning scene and drawn by the same shared renderer, so a glow left over
	// from it would fall inside this picture.
	GameSave empty(10, 5);
	std::unique_ptr<PixelBuffer> picture(SaveRenderer::Ref().Render(&empty, true, false));
	ASSERT_TRUE(picture);
	EXPECT_EQ(Pixels(*picture), std::vector<unsigned int>(40 * 20, 0u));
}

TEST(SaveRendererTest, SaveKeepsItsStateAndAnUnloadableSaveGivesNoPicture)
{
	std::unique_ptr<GameSave> scene = SmallScene();
	// A save built from bytes stays collapsed until it is needed. Rendering needs its contents,
	// yet must leave it collapsed again with no particle array.
	GameSave collapsed(scene->Serialise());
	ASSERT_TRUE(collapsed.Collapsed());
	std::unique_ptr<PixelBuffer> picture(SaveRenderer::Ref().Render(&collapsed, true, false));
	EXPECT_TRUE(picture);
	EXPECT_TRUE(collapsed.Collapsed());
	EXPECT_FALSE(collapsed.particleSlots);

	picture.reset(SaveRenderer::Ref().Render(scene.get(), true, false));
	EXPECT_TRUE(picture);
	EXPECT_FALSE(scene->Collapsed());
	// Four diamonds and one flame: a save that was already expanded keeps its contents.
	EXPECT_EQ(scene->particleCount, 5);

	GameSave damaged(scene->Serialise());
	// Spoiling the bytes after construction makes the failure happen inside Render, which must
	// return null and leave the save collapsed.
	damaged.sourceBytes[1] = 'X';
	EXPECT_EQ(SaveRenderer::Ref().Render(&damaged, true, false), nullptr);
	EXPECT_TRUE(damaged.Collapsed());
	EXPECT_EQ(SaveRenderer::Ref().Render(nullptr, true, false), nullptr);
}

TEST(SaveRendererTest, RendersFromTwoThreadsDoNotMix)
{
	std::unique_ptr<GameSave> scene = SmallScene();
	GameSave walls(10, 5);
	for (int c = 0; c < 10; c++)
		walls.wallGrid[2][c] = WL_WALL;
	// The expected pictures are made one after the other, before any thread runs. The two jobs
	// differ in their decoration setting as well, so mixed-up settings could show too.
	std::unique_ptr<PixelBuffer> first(SaveRenderer::Ref().Render(scene.get(), false, false));
	std::unique_ptr<PixelBuffer> second(SaveRenderer::Ref().Render(&walls, true, false));
	ASSERT_TRUE(first && second);
	const std::vector<unsigned int> expectFirst = Pixels(*first), expectSecond = Pixels(*second);
	// If both pictures were equal, a thread receiving the other's result would go unnoticed.
	ASSERT_NE(expectFirst, expectSecond);

	// Each thread renders its own copy, as a thumbnail request does.
	auto run = [](GameSave* save, bool decorations, std::vector<unsigned int> expected, int* mismatches) {
		for (int k = 0; k < 6; k++)
		{
			std::unique_ptr<PixelBuffer> picture(SaveRenderer::Ref().Render(save, decorations, false));
			// A null picture counts as a mismatch, and testing it first keeps it from being
			// dereferenced.
			if (!picture || Pixels(*picture) != expected)
				++*mismatches;
		}
	};
	GameSave sceneCopy(*scene);
	// Each thread writes only its own counter, and both are read after the joins, so no lock is
	// needed.
	int mismatchesA = 0, mismatchesB = 0;
	std::thread a(run, &sceneCopy, false, expectFirst, &mismatchesA);
	std::thread b(run, &walls, true, expectSecond, &mismatchesB);
	a.join();
	b.join();
	EXPECT_EQ(mismatchesA, 0);
	EXPECT_EQ(mismatchesB, 0);
}

// A downloaded save can hold any tmp: the crystals shade by it, far past a byte.
TEST(SaveRendererTest, CrystalsOfAnyShadeDrawSaturated)
{
	GameSave save(10, 5);
	Particle quartz = MakePart(PT_QRTZ, 5, 5);
	quartz.tmp = 2147483647;
	save.AddParticle(quartz);
	Particle powder = MakePart(PT_PQRT, 7, 5);
	// The lowest int is written as a sum because 2147483648 does not fit an int as a literal.
	powder.tmp = -2147483647 - 1;
	save.AddParticle(powder);
	Particle clay = MakePart(PT_CLST, 9, 5);
	clay.tmp = 2147483647;
	save.AddParticle(clay);
	// The second pass reads the same particles back from file bytes, which shows that such extreme
	// shades survive encoding.
	GameSave downloaded(save.Serialise());
	for (GameSave* s : { &save, &downloaded })
	{
		std::unique_ptr<PixelBuffer> picture(SaveRenderer::Ref().Render(s, true, false));
		ASSERT_TRUE(picture);
		// Huge positive shades must stop at full white and the huge negative one at black;
		// arithmetic that wrapped would give some other colour.
		EXPECT_EQ(At(*picture, 5, 5), 0xFFFFFFu);
		EXPECT_EQ(At(*picture, 7, 5), 0u);
		EXPECT_EQ(At(*picture, 9, 5), 0xFFFFFFu);
	}
}
