/*
 * Checks pictures and their scaling, from PixelBuffer through the Graphics scaling functions to
 * the row-based Resampler. A Resampler takes source rows one at a time through PutLine, and
 * GetLine hands out finished rows until it returns null; one source row may complete none, one or
 * several. Its contributor lists, pairs of source position and weight, are compared directly where
 * the weights can be worked out by hand.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/Resampler.h"

TEST(Picture, StartsBlackAndCopiesDeeply)
{
	PixelBuffer picture(3, 2);
	for (int i = 0; i < 6; i++)
		EXPECT_EQ(picture.pixels[i], 0u);
	picture.pixels[4] = 0xABCDEF;

	PixelBuffer copy(picture);
	// Starts at another size, so the assignment has to take over the dimensions as well as the
	// pixels.
	PixelBuffer assigned(1, 1);
	assigned = picture;
	// Changing the source after copying exposes a copy that shares its array.
	picture.pixels[4] = 0;
	for (const PixelBuffer* p : { &copy, &assigned })
	{
		EXPECT_EQ(p->width, 3);
		EXPECT_EQ(p->height, 2);
		EXPECT_EQ(p->pixels[4], 0xABCDEFu);
	}
}

TEST(Picture, SetPixelScalesByAlphaWithoutBlending)
{
	PixelBuffer picture(4, 4);
	picture.pixels[5] = 0x123456;
	picture.SetPixel(1, 1, 255, 255, 255, 255);
	// Each channel is value * alpha / 256 rounded down, so full alpha gives 255 * 255 / 256 = 254,
	// and alpha 128 below turns 200, 100, 0 into 100, 50, 0. Nothing of the earlier 0x123456
	// remains.
	EXPECT_EQ(picture.pixels[5], 0xFEFEFEu);
	picture.SetPixel(1, 1, 200, 100, 0, 128);
	EXPECT_EQ(picture.pixels[5], 0x643200u);
	for (auto p : { std::make_pair(-1, 0), std::make_pair(0, -1), std::make_pair(4, 0), std::make_pair(0, 4) })
		picture.SetPixel(p.first, p.second, 255, 255, 255, 255);
	// Written without a bounds check, (4, 0) would land on index 4, the start of the second row,
	// and raise this count.
	int lit = 0;
	for (int i = 0; i < 16; i++)
		lit += picture.pixels[i] != 0;
	EXPECT_EQ(lit, 1);
}

TEST(Picture, ResizeSizes)
{
	struct Case
	{
		const char* name;
		int width, height;
		int askWidth, askHeight;
		bool keepRatio;
		int expectedWidth, expectedHeight;
	};
	// -1 asks for a side to be derived from the other. With the ratio kept, 200 x 300 in a 100 x
	// 50 box would be 150 high if fitted by width, so the height decides: 200 * 50 / 300 = 33
	// rounded down.
	const Case cases[] = {
		{ "height from width", 100, 200, 50, -1, false, 50, 100 },
		{ "width from height", 100, 200, -1, 50, false, 25, 50 },
		{ "neither given", 100, 200, -1, -1, false, 100, 200 },
		{ "exact size", 100, 200, 30, 40, false, 30, 40 },
		// Keeping the ratio fits the picture inside the box asked for.
		{ "too tall fits by height", 100, 200, 50, 50, true, 25, 50 },
		{ "too wide fits by width", 200, 100, 50, 50, true, 50, 25 },
		{ "too wide but taller still fits", 200, 300, 100, 50, true, 33, 50 },
		{ "already inside is not enlarged", 40, 30, 50, 50, true, 40, 30 },
	};
	// Both ways of scaling must arrive at the same size.
	for (bool resample : { false, true })
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::string(c.name) + (resample ? " resampled" : " nearest"));
			PixelBuffer picture(c.width, c.height);
			picture.Resize(c.askWidth, c.askHeight, resample, c.keepRatio);
			EXPECT_EQ(picture.width, c.expectedWidth);
			EXPECT_EQ(picture.height, c.expectedHeight);
			EXPECT_LE(picture.width, c.askWidth == -1 ? c.expectedWidth : c.askWidth);
		}
}

TEST(Picture, FailedResizeKeepsThePicture)
{
	PixelBuffer picture(10, 10);
	picture.pixels[0] = 0x112233;
	// One zero side for each way of scaling; either must leave size and pixels as they were.
	picture.Resize(0, 5, true, false);
	picture.Resize(5, 0, false, false);
	EXPECT_EQ(picture.width, 10);
	EXPECT_EQ(picture.height, 10);
	EXPECT_EQ(picture.pixels[0], 0x112233u);
}

TEST(Picture, NearestKeepsEveryOtherColumn)
{
	const unsigned int row[] = { 0x10, 0x20, 0x30, 0x40 };
	// The returned array belongs to the caller. Destination column x reads source column x * 4 /
	// 2, so columns 0 and 2 survive.
	std::unique_ptr<unsigned int[]> half(Graphics::ResizeNearest(row, 4, 1, 2, 1));
	EXPECT_EQ(half[0], 0x10u);
	EXPECT_EQ(half[1], 0x30u);

	const unsigned int square[] = { 1, 2, 3, 4 };
	std::unique_ptr<unsigned int[]> doubled(Graphics::ResizeNearest(square, 2, 2, 4, 4));
	const unsigned int expected[] = { 1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4 };
	for (int i = 0; i < 16; i++)
		EXPECT_EQ(doubled[i], expected[i]) << i;
}

TEST(Picture, ResampleKeepsAFlatColour)
{
	// The weights of every destination pixel sum to 1, so a flat picture stays flat in every
	// channel; this also pins which byte each channel lands in.
	std::vector<unsigned int> flat(40 * 30, 0x336699);
	struct Case
	{
		int width, height;
	};
	// Shrinking, enlarging, a single pixel and an unchanged size.
	for (Case c : { Case{ 13, 7 }, Case{ 80, 60 }, Case{ 1, 1 }, Case{ 40, 30 } })
	{
		SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
		std::unique_ptr<unsigned int[]> result(Graphics::ResampleImage(flat.data(), 40, 30, c.width, c.height));
		ASSERT_NE(result, nullptr);
		for (int i = 0; i < c.width * c.height; i++)
			ASSERT_EQ(result[i], 0x336699u) << i;
	}
	EXPECT_EQ(Graphics::ResampleImage(flat.data(), 40, 30, 0, 5), nullptr);
	EXPECT_EQ(Graphics::ResampleImage(flat.data(), 40, 30, 5, -1), nullptr);
}

TEST(Picture, ResampleClampsOvershoot)
{
	// A hard black-to-white edge rings with lanczos; the output must stay inside 0-255 with
	// no channel spilling into its neighbour.
	std::vector<unsigned int> edge(128 * 4);
	for (int y = 0; y < 4; y++)
		for (int x = 0; x < 128; x++)
			edge[y * 128 + x] = x < 64 ? 0x000000 : 0xFFFFFF;
	std::unique_ptr<unsigned int[]> result(Graphics::ResampleImage(edge.data(), 128, 4, 80, 4));
	ASSERT_NE(result, nullptr);
	for (int i = 0; i < 80 * 4; i++)
	{
		unsigned int p = result[i];
		// The top byte is unused, so anything in it would be overflow from red.
		EXPECT_EQ(p >> 24, 0u);
		EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF) << i; // grey stays grey
		EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF) << i;
	}
	// The outermost columns lie too far from the edge for the ringing to reach, so they keep their
	// exact colours.
	EXPECT_EQ(result[0], 0x000000u);
	EXPECT_EQ(result[79], 0xFFFFFFu);
}

namespace
{
	// Copies a list into pairs, which can be compared with == as a whole; the order of the entries
	// counts.
	std::vector<std::pair<int, float>> Contributors(const Resampler::ContributorList& list)
	{
		std::vector<std::pair<int, float>> out;
		for (int k = 0; k < list.count; k++)
			out.push_back({ list.contributors[k].pixel, list.contributors[k].weight });
		return out;
	}
}

TEST(Resampler, FilterNames)
{
	Resampler bad(4, 4, 2, 2, Resampler::BOUNDARY_CLAMP, 0, 0, "no such filter");
	// A wrong name does not throw: the object exists, but it refuses rows and gives none out, so
	// callers have to look at the status.
	EXPECT_EQ(bad.GetStatus(), Resampler::STATUS_BAD_FILTER_NAME);
	const float row[4] = {};
	EXPECT_FALSE(bad.PutLine(row));
	EXPECT_EQ(bad.GetLine(), nullptr);

	EXPECT_EQ(Resampler::FilterCount(), 16);
	for (int i = 0; i < Resampler::FilterCount(); i++)
	{
		SCOPED_TRACE(Resampler::FilterName(i));
		Resampler r(30, 30, 11, 47, Resampler::BOUNDARY_CLAMP, 0, 0, Resampler::FilterName(i));
		EXPECT_EQ(r.GetStatus(), Resampler::STATUS_OKAY);
		// Every filter normalises: the kept weights of each position sum to 1.
		for (int d = 0; d < 11; d++)
		{
			float sum = 0;
			for (auto c : Contributors(r.GetContributorsX()[d]))
				sum += c.second;
			EXPECT_NEAR(sum, 1.0f, 1e-6f);
		}
	}

	// A null name is "lanczos4".
	Resampler byDefault(40, 40, 15, 15);
	Resampler named(40, 40, 15, 15, Resampler::BOUNDARY_CLAMP, 0, 0, "lanczos4");
	for (int d = 0; d < 15; d++)
		EXPECT_EQ(Contributors(byDefault.GetContributorsX()[d]), Contributors(named.GetContributorsX()[d]));
}

TEST(Resampler, TentContributorsWhenHalving)
{
	// Source columns 2i - 1 .. 2i + 2 weigh 0.25, 0.75, 0.75, 0.25 before normalising.
	Resampler r(100, 1, 50, 1, Resampler::BOUNDARY_CLAMP, 0, 0, "tent");
	// Destination i is centred at 2i + 0.5 and the tent is stretched to twice its width. Distances
	// of 0.5 and 1.5 columns weigh 0.75 and 0.25, and dividing by their total of 2 gives 0.375 and
	// 0.125.
	ASSERT_EQ(r.GetStatus(), Resampler::STATUS_OKAY);
	// 1 and 48 are the outermost positions whose sources, 1 to 4 and 95 to 98, need no clamping.
	for (int i : { 1, 10, 48 })
	{
		SCOPED_TRACE(i);
		std::vector<std::pair<int, float>> expected = {
			{ 2 * i - 1, 0.125f }, { 2 * i, 0.375f }, { 2 * i + 1, 0.375f }, { 2 * i + 2, 0.125f }
		};
		EXPECT_EQ(Contributors(r.GetContributorsX()[i]), expected);
	}
	// At the edges the outside columns are clamped onto the border.
	std::vector<std::pair<int, float>> first = { { 0, 0.125f }, { 0, 0.375f }, { 1, 0.375f }, { 2, 0.125f } };
	// Clamped columns stay separate entries: column 0 appears twice and is not merged into one
	// weight of 0.5.
	EXPECT_EQ(Contributors(r.GetContributorsX()[0]), first);
	std::vector<std::pair<int, float>> last = { { 97, 0.125f }, { 98, 0.375f }, { 99, 0.375f }, { 99, 0.125f } };
	EXPECT_EQ(Contributors(r.GetContributorsX()[49]), last);
}

TEST(Resampler, BoundaryOperations)
{
	// Doubling 4 columns with "tent": the first destination column reaches source column -1
	// (weight 0.25) and the last reaches column 4.
	struct Case
	{
		const char* name;
		int boundary;
		int left, right; // where -1 and n land
	};
	// Reflecting is not symmetric: -1 mirrors around column 0 to column 1, while 4 repeats the
	// last column, 3.
	const Case cases[] = {
		{ "clamp", Resampler::BOUNDARY_CLAMP, 0, 3 },
		{ "any other value clamps", 7, 0, 3 },
		{ "reflect", Resampler::BOUNDARY_REFLECT, 1, 3 },
		{ "wrap", Resampler::BOUNDARY_WRAP, 3, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Resampler r(4, 1, 8, 1, c.boundary, 0, 0, "tent");
		ASSERT_EQ(r.GetStatus(), Resampler::STATUS_OKAY);
		// Destination 0 is centred at source position -0.25, so column -1 is 0.75 away and weighs
		// 0.25, and column 0 is 0.25 away and weighs 0.75.
		std::vector<std::pair<int, float>> first = { { c.left, 0.25f }, { 0, 0.75f } };
		std::vector<std::pair<int, float>> last = { { 3, 0.75f }, { c.right, 0.25f } };
		EXPECT_EQ(Contributors(r.GetContributorsX()[0]), first);
		EXPECT_EQ(Contributors(r.GetContributorsX()[7]), last);
	}
}

TEST(Resampler, HandWorkedTentRow)
{
	// 4 -> 2 columns with "tent": destination 0 = 0.5 s0 + 0.375 s1 + 0.125 s2 and
	// destination 1 = 0.125 s1 + 0.375 s2 + 0.5 s3.
	Resampler r(4, 1, 2, 1, Resampler::BOUNDARY_CLAMP, 0, 0, "tent");
	const float row[4] = { 0.0f, 0.4f, 0.8f, 1.0f };
	ASSERT_TRUE(r.PutLine(row));
	const float* out = r.GetLine();
	ASSERT_NE(out, nullptr);
	// 0.375 * 0.4 + 0.125 * 0.8 = 0.25, and for the second column 0.125 * 0.4 + 0.375 * 0.8 + 0.5
	// * 1.0 = 0.85.
	EXPECT_NEAR(out[0], 0.25f, 1e-6f);
	EXPECT_NEAR(out[1], 0.85f, 1e-6f);
	EXPECT_EQ(r.GetLine(), nullptr);
	EXPECT_FALSE(r.PutLine(row)); // every source row is in
}

TEST(Resampler, RowsComeOutWhenTheirSourcesArrive)
{
	// Halving 4 rows: destination row 0 needs source rows 0-2, row 1 needs rows 1-3.
	Resampler r(1, 4, 1, 2, Resampler::BOUNDARY_CLAMP, 0, 0, "tent");
	// The values of the hand-worked row turned on their side, so the vertical pass must give the
	// same 0.25 and 0.85.
	const float rows[4][1] = { { 0.0f }, { 0.4f }, { 0.8f }, { 1.0f } };
	ASSERT_TRUE(r.PutLine(rows[0]));
	EXPECT_EQ(r.GetLine(), nullptr);
	ASSERT_TRUE(r.PutLine(rows[1]));
	EXPECT_EQ(r.GetLine(), nullptr);
	ASSERT_TRUE(r.PutLine(rows[2]));
	const float* first = r.GetLine();
	ASSERT_NE(first, nullptr);
	EXPECT_NEAR(first[0], 0.25f, 1e-6f);
	// Row 1 still waits for source row 3, so null here means "not yet" rather than "finished".
	EXPECT_EQ(r.GetLine(), nullptr);
	ASSERT_TRUE(r.PutLine(rows[3]));
	const float* second = r.GetLine();
	ASSERT_NE(second, nullptr);
	EXPECT_NEAR(second[0], 0.85f, 1e-6f);
	EXPECT_EQ(r.GetLine(), nullptr);
}

TEST(Resampler, EnlargingOnePixel)
{
	Resampler r(1, 1, 4, 4, Resampler::BOUNDARY_CLAMP, 0, 0, "lanczos12", nullptr, nullptr, 0.75f, 0.75f);
	// The filter reaches far beyond the single source row, and clamping brings each of those
	// positions back to row 0.
	for (int i = 0; i < 4; i++)
		for (auto c : Contributors(r.GetContributorsY()[i]))
			EXPECT_EQ(c.first, 0);
	const float value = 0.6f;
	ASSERT_TRUE(r.PutLine(&value));
	int rows = 0;
	// One source row completes four output rows, so GetLine has to be called until it returns
	// null.
	while (const float* out = r.GetLine())
	{
		for (int x = 0; x < 4; x++)
			EXPECT_NEAR(out[x], value, 1e-5f);
		rows++;
	}
	EXPECT_EQ(rows, 4);
}

TEST(Resampler, SharedListsAndOutputClamp)
{
	Resampler owner(6, 6, 3, 3, Resampler::BOUNDARY_CLAMP, 0.0f, 0.5f, "lanczos3");
	// The borrower uses the owner's lists instead of building its own. The owner is declared first
	// and therefore destroyed last, which keeps the lists alive as long as they are in use.
	Resampler borrower(6, 6, 3, 3, Resampler::BOUNDARY_CLAMP, 0.0f, 0.5f, "lanczos3",
	                   owner.GetContributorsX(), owner.GetContributorsY());
	EXPECT_EQ(borrower.GetContributorsX(), owner.GetContributorsX());
	EXPECT_EQ(borrower.GetContributorsY(), owner.GetContributorsY());
	const float row[6] = { 1, 1, 1, 1, 1, 1 };
	int rows = 0;
	for (int y = 0; y < 6; y++)
	{
		ASSERT_TRUE(borrower.PutLine(row));
		while (const float* out = borrower.GetLine())
		{
			// Normalised weights would turn a row of ones into ones; the upper limit of 0.5 cuts
			// them down.
			for (int x = 0; x < 3; x++)
				EXPECT_FLOAT_EQ(out[x], 0.5f);
			rows++;
		}
	}
	EXPECT_EQ(rows, 3);
}
