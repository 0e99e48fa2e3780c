/*
 * Checks the life of a GameSave in memory: made from a size or from bytes, collapsed and expanded,
 * copied, filled and transformed. A save made from bytes is parsed once, then collapsed to its
 * source bytes and a few summary fields until Expand() or Transform() needs the rest. SmallFile()
 * supplies such bytes by writing a small save with Serialise(). The transform tests work out by
 * hand where particles, walls, fans and signs land and what is dropped at the borders.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "save/GameSave.h"
#include "simulation/SimulationConfig.h"
#include "simulation/elements/ElementNumbers.h"
#include "GameSaveTestSupport.h"

using namespace savetest;

namespace
{
	// A small current-format file: 2 x 1 cells, one water particle, one wall, one sign.
	Bytes SmallFile()
	{
		// The save is 8 x 4 pixels, so the particle at (5, 2) lies in cell 1, the same cell as the
		// wall.
		GameSave save(2, 1);
		Particle p = MakeParticle(PT_WATR, 5, 2);
		p.life = 9;
		save.AddParticle(p);
		save.wallGrid[0][1] = WL_WALL;
		save.signs.push_back(Sign("hello", 1, 1, 0));
		save.palette.push_back({ "DEFAULT_PT_WATR", PT_WATR });
		save.gravityMode = 1;
		return Unsigned(save.Serialise());
	}

	const Matrix2 Identity(1, 0, 0, 1);
	// Maps (x, y) to (-y, x). The x values turn negative, so Transform() has to shift the result
	// back to 0.
	const Matrix2 QuarterTurn(0, -1, 1, 0);
}

TEST(GameSaveTest, MadeFromASizeIsEmptyAndExpanded)
{
	GameSave save(3, 2);
	EXPECT_EQ(3, save.cellsWide);
	EXPECT_EQ(2, save.cellsHigh);
	EXPECT_EQ(0, save.particleCount);
	EXPECT_FALSE(save.Collapsed());
	EXPECT_FALSE(save.keepsSourceBytes);
	EXPECT_TRUE(save.particleSlots);
	EXPECT_EQ(3, save.wallGrid.Width());
	EXPECT_EQ(2, save.fanVelocityY.Height());
	for (int y = 0; y < 2; y++)
		for (int x = 0; x < 3; x++)
		{
			EXPECT_EQ(0, save.wallGrid[y][x]);
			EXPECT_EQ(0.0f, save.fanVelocityX[y][x]);
		}
	// Dropping the slots and grids here would lose them, as there are no bytes to rebuild them
	// from.
	save.Collapse();
	EXPECT_FALSE(save.Collapsed()) << "a save without source bytes stays expanded";
	EXPECT_TRUE(save.particleSlots);
}

TEST(GameSaveTest, MadeFromBytesIsCheckedThenCollapsed)
{
	Bytes file = SmallFile();
	GameSave save(Chars(file));
	EXPECT_TRUE(save.Collapsed());
	EXPECT_TRUE(save.keepsSourceBytes);
	EXPECT_EQ(Chars(file), save.sourceBytes);
	EXPECT_FALSE(save.particleSlots);
	EXPECT_FALSE(save.wallGrid.Allocated());
	// What a collapsed save still reports.
	EXPECT_EQ(2, save.cellsWide);
	EXPECT_EQ(1, save.cellsHigh);
	EXPECT_EQ(1, save.particleCount);
	EXPECT_EQ(1, save.gravityMode);
	ASSERT_EQ(1u, save.signs.size());
	EXPECT_EQ("hello", save.signs[0].text);
	ASSERT_EQ(1u, save.palette.size());

	// Parses the kept bytes a second time. Signs and palette are still present from the first
	// parse, so they have to be replaced rather than added to.
	save.Expand();
	EXPECT_FALSE(save.Collapsed());
	EXPECT_EQ(PT_WATR, save.particleSlots[0].type);
	EXPECT_EQ(9, save.particleSlots[0].life);
	EXPECT_EQ(WL_WALL, save.wallGrid[0][1]);
	save.Collapse();
	save.Expand();
	EXPECT_EQ(1u, save.signs.size()) << "expanding again does not add the signs twice";
	EXPECT_EQ(1u, save.palette.size());
}

TEST(GameSaveTest, CopiesOfCollapsedAndExpandedSaves)
{
	Bytes file = SmallFile();
	GameSave collapsed(Chars(file));
	GameSave copy(collapsed);
	EXPECT_TRUE(copy.Collapsed());
	EXPECT_EQ(collapsed.sourceBytes, copy.sourceBytes);
	EXPECT_EQ(2, copy.cellsWide);
	EXPECT_EQ(1, copy.particleCount);
	copy.Expand();
	EXPECT_EQ(9, copy.particleSlots[0].life) << "the copy parses its own bytes";
	EXPECT_TRUE(collapsed.Collapsed());

	// The source of this copy is expanded, so slots, grids and signs must be duplicated; sharing
	// them would let the changes below show up in the first copy.
	GameSave deep(copy);
	EXPECT_FALSE(deep.Collapsed());
	EXPECT_EQ(1, deep.particleCount);
	deep.particleSlots[0].life = 100;
	deep.wallGrid[0][0] = WL_GRAV;
	deep.signs[0].text = "changed";
	EXPECT_EQ(9, copy.particleSlots[0].life);
	EXPECT_EQ(0, copy.wallGrid[0][0]);
	EXPECT_EQ("hello", copy.signs[0].text);
	EXPECT_EQ(WL_WALL, deep.wallGrid[0][1]);
}

// Read() wants at least 16 bytes before it looks at the magic, so the two short inputs fail with
// "No data" and print nothing, while the 16-byte one gets far enough to have its magic reported.
TEST(GameSaveTest, ReadRecognisesTheMagic)
{
	struct Case { const char* name; Bytes bytes; std::string message; std::string err; };
	Bytes abc(16, 0);
	abc[0] = 'A';
	abc[1] = 'B';
	abc[2] = 'C';
	const Case cases[] = {
		{ "15 bytes", Bytes(15, 'Z'), "No data", "" },
		{ "nothing", Bytes(), "No data", "" },
		{ "unknown magic", abc, "Invalid save format", "Got Magic number 'ABC'\n" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		GameSave save(1, 1);
		testing::internal::CaptureStderr();
		try
		{
			save.Read(reinterpret_cast<const char*>(c.bytes.data()), (int)c.bytes.size());
			ADD_FAILURE() << "no exception";
		}
		catch (const ParseException& e)
		{
			EXPECT_EQ(ParseException::Corrupt, e.code);
			EXPECT_EQ(c.message, e.what());
		}
		EXPECT_EQ(c.err, testing::internal::GetCapturedStderr());
	}
}

TEST(GameSaveTest, ConstructorReportsTheFailureOnStandardOutput)
{
	Bytes bad(16, 'x');
	testing::internal::CaptureStdout();
	try
	{
		GameSave save(Chars(bad));
		ADD_FAILURE() << "no exception";
	}
	catch (const ParseException& e)
	{
		EXPECT_STREQ("Invalid save format", e.what());
	}
	EXPECT_EQ("Invalid save format\n", testing::internal::GetCapturedStdout());
}

TEST(GameSaveTest, AddParticleSkipsEmptyTypesAndAFullSave)
{
	GameSave save(1, 1);
	save.AddParticle(MakeParticle(0, 1, 1));
	EXPECT_EQ(0, save.particleCount);
	save.AddParticle(MakeParticle(PT_WATR, 1, 1));
	EXPECT_EQ(1, save.particleCount);
	// Setting the count makes the save look full without adding NPART particles.
	save.particleCount = NPART;
	save.AddParticle(MakeParticle(PT_WATR, 1, 1));
	EXPECT_EQ(NPART, save.particleCount);
}

TEST(GameSaveTest, TransformOfOneCell)
{
	// Corners (0,0), (3,0), (0,3), (3,3) turn into a box from x -3 to 0: shifted back to 0.
	GameSave save(1, 1);
	Particle p = MakeParticle(PT_WATR, 3, 0);
	p.vx = 1;
	p.vy = 0;
	save.AddParticle(p);
	save.wallGrid[0][0] = WL_FAN;
	save.fanVelocityX[0][0] = 1;
	save.signs.push_back(Sign("s", 0, 0, 0));
	save.Transform(QuarterTurn, Vector2(0, 0));
	EXPECT_EQ(1, save.cellsWide);
	EXPECT_EQ(1, save.cellsHigh);
	EXPECT_EQ(PT_WATR, save.particleSlots[0].type);
	EXPECT_EQ(3, save.particleSlots[0].x);
	EXPECT_EQ(3, save.particleSlots[0].y);
	EXPECT_FLOAT_EQ(0, save.particleSlots[0].vx);
	EXPECT_FLOAT_EQ(1, save.particleSlots[0].vy);
	EXPECT_EQ(WL_FAN, save.wallGrid[0][0]);
	EXPECT_FLOAT_EQ(0, save.fanVelocityX[0][0]);
	EXPECT_FLOAT_EQ(1, save.fanVelocityY[0][0]);
	EXPECT_EQ(3, save.signs[0].x);
	EXPECT_EQ(0, save.signs[0].y);
}

TEST(GameSaveTest, QuarterTurnOfTheWholeWorldIsClipped)
{
	// The world is 612 x 384 pixels. After the turn x runs from -383 to 0 and is shifted by 383,
	// so (0, 0) lands at (383, 0). The result would be 153 cells high and is cut to 96. A lost
	// particle keeps its slot with type 0, so the indexes of the others stay valid.
	GameSave save(XCELLS, YCELLS);
	save.AddParticle(MakeParticle(PT_WATR, 0, 0));      // lands at (383, 0)
	save.AddParticle(MakeParticle(PT_WATR, 611, 0));    // lands at y 611: beyond 384
	save.wallGrid[0][0] = WL_WALL;                      // sample (1.6, 1.6) -> cell (95, 0)
	save.wallGrid[0][152] = WL_WALL;                    // cell row 152: dropped
	save.Transform(QuarterTurn, Vector2(0, 0));
	EXPECT_EQ(96, save.cellsWide);
	EXPECT_EQ(96, save.cellsHigh);
	EXPECT_EQ(2, save.particleCount) << "the count does not change";
	EXPECT_EQ(PT_WATR, save.particleSlots[0].type);
	EXPECT_EQ(383, save.particleSlots[0].x);
	EXPECT_EQ(0, save.particleSlots[0].y);
	EXPECT_EQ(0, save.particleSlots[1].type);
	EXPECT_EQ(WL_WALL, save.wallGrid[0][95]);
	int walls = 0;
	for (int y = 0; y < 96; y++)
		for (int x = 0; x < 96; x++)
			walls += save.wallGrid[y][x] != 0;
	EXPECT_EQ(1, walls);
}

// A wall moves by a sample point 1.6 pixels into its cell. Moved by 5, cell 0 samples at 6.6 and
// lands in cell 1, while cell 1 samples at 10.6, past the width of 8. Moved by -3, the sample is
// -1.4, and dividing by 4 and cutting the fraction gives 0. A wallTo of -1 means that no cell
// keeps the wall.
TEST(GameSaveTest, TranslationMovesContentAndDropsWhatLeaves)
{
	struct Case { const char* name; float dx; int wallFrom, wallTo; float px; bool kept; float newX; };
	const Case cases[] = {
		{ "by 5: wall moves one cell", 5, 0, 1, 2, true, 7 },
		{ "by 5: particle reaching the width is removed", 5, 0, 1, 3, false, 0 },
		{ "by 5: last column is lost", 5, 1, -1, 0, true, 5 },
		{ "by -3: sample between -4 and 0 stays in cell 0", -3, 0, 0, 3, true, 0 },
		{ "by -3: particle left of the box is removed", -3, 0, 0, 2, false, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		GameSave save(2, 1);
		save.AddParticle(MakeParticle(PT_WATR, c.px, 1));
		save.wallGrid[0][c.wallFrom] = WL_WALL;
		save.Transform(Identity, Vector2(c.dx, 0));
		EXPECT_EQ(2, save.cellsWide);
		EXPECT_EQ(1, save.cellsHigh);
		EXPECT_EQ(c.kept ? PT_WATR : 0, save.particleSlots[0].type);
		if (c.kept)
		{
			EXPECT_EQ(c.newX, save.particleSlots[0].x);
		}
		for (int x = 0; x < 2; x++)
			EXPECT_EQ(x == c.wallTo ? WL_WALL : 0, save.wallGrid[0][x]) << "cell " << x;
	}
}

TEST(GameSaveTest, TransformEmptiesSignsThatLeave)
{
	GameSave save(2, 1);
	save.signs.push_back(Sign("in", 1, 1, 0));
	save.signs.push_back(Sign("out", 6, 1, 0));
	// The width is 8 pixels: 1 + 3 stays inside, 6 + 3 does not. The sign that leaves keeps its
	// list entry and loses its text.
	save.Transform(Identity, Vector2(3, 0));
	EXPECT_EQ("in", save.signs[0].text);
	EXPECT_EQ(4, save.signs[0].x);
	EXPECT_EQ("", save.signs[1].text);
	EXPECT_EQ(6, save.signs[1].x) << "position left as it was";
	// Nudges by huge or invalid offsets remove everything instead of overflowing.
	save.AddParticle(MakeParticle(PT_WATR, 1, 1));
	// Converting a float this large to int is undefined in C++, so the bounds have to be tested
	// before the conversion.
	save.Transform(Identity, Vector2(1e30f, -1e30f));
	EXPECT_EQ(0, save.particleSlots[0].type);
}

TEST(GameSaveTest, TransformExpandsACollapsedSave)
{
	GameSave save(Chars(SmallFile()));
	ASSERT_TRUE(save.Collapsed());
	// One cell to the left: the particle goes from x 5 to 1 and the wall from cell 1 to cell 0.
	save.Transform(Identity, Vector2(-4, 0));
	EXPECT_FALSE(save.Collapsed());
	EXPECT_EQ(1, save.particleSlots[0].x);
	EXPECT_EQ(WL_WALL, save.wallGrid[0][0]);
}
