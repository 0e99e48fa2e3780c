// The sampler in a game model: what it picks from the field, and the colour it takes while
// the decoration colours are shown.
#include "GameModelSupport.h"

#include "game/Menu.h"
#include "game/SampleTool.h"
#include "graphics/PixelBuffer.h"
#include "renderer/Renderer.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

// The sampler reports its pick by changing the model's active left tool, so the tests read Left()
// again after each draw instead of expecting a return value.
class SampleToolTest : public GameModelTest
{
protected:
	Simulation& Sim() { return *model->GetSimulation(); }
	Tool* Sampler() { return model->GetToolFromIdentifier("DEFAULT_UI_SAMPLE"); }
	Tool* Left() { return model->GetActiveTool(GameModel::SelectLeft); }
};

TEST_F(SampleToolTest, PicksTheElementUnderThePointForTheLeftButton)
{
	struct Case
	{
		const char* name;
		int first, second;    // created in this order at (200, 200); 0 for none
		const char* expected; // the left tool's identifier afterwards
	};
	// PT_LIFE | (5 << 8) carries rule number 5 above the low byte that holds the type, so the
	// expected tool is entry 5 of the life menu. A null identifier selects that comparison by
	// pointer.
	const Case cases[] = {
		{ "water", PT_WATR, 0, "DEFAULT_PT_WATR" },
		{ "photon over glass: energy first", PT_GLAS, PT_PHOT, "DEFAULT_PT_PHOT" },
		{ "a life rule gives its own tool", PT_LIFE | (5 << 8), 0, nullptr },
		{ "empty pixel keeps the tool", 0, 0, "DEFAULT_PT_DUST" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Sim().ClearSim();
		// Dust is set again for each case, so a pick left by the case before cannot pass for a new
		// one, and the empty pixel has a known tool to keep.
		model->SetActiveTool(GameModel::SelectLeft, model->GetToolFromIdentifier("DEFAULT_PT_DUST"));
		if (c.first)
		{
			ASSERT_GE(Sim().PartCreate(SLOT_FORCED, 200, 200, c.first), 0);
		}
		if (c.second)
		{
			ASSERT_GE(Sim().PartCreate(SLOT_FORCED, 200, 200, c.second), 0);
		}
		Sampler()->Draw(&Sim(), model->GetBrush(), ui::Point(200, 200));
		ASSERT_NE(Left(), nullptr);
		if (c.expected)
			EXPECT_EQ(Left()->GetIdentifier(), c.expected);
		else
			EXPECT_EQ(Left(), model->GetMenuList()[GameModel::MenuLife]->GetToolList().at(5));
	}
}

TEST_F(SampleToolTest, WallsAndPointsOffTheFieldChangeNothing)
{
	Tool* before = Left();
	Sim().CreateWalls(200, 200, 0, 0, WL_WALL, nullptr);
	// One wall cell spans 4 pixels, so pixel 200 falls in cell 200 / 4 = 50.
	ASSERT_EQ(Sim().wallMap[50][50], WL_WALL);
	// The first point is on the wall. The other four are each one pixel beyond a side of the
	// field, whose columns run from 0 to 611 and rows from 0 to 383.
	const ui::Point points[] = { { 200, 200 }, { -1, 10 }, { 612, 10 }, { 10, -1 }, { 10, 384 } };
	for (ui::Point at : points)
	{
		SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
		Sampler()->Draw(&Sim(), model->GetBrush(), at);
		EXPECT_EQ(Left(), before);
	}
}

TEST_F(SampleToolTest, WithTheColoursShownTakesTheDrawnPixel)
{
	ASSERT_GE(Sim().PartCreate(-3, 200, 200, PT_WATR), 0);
	Tool* before = Left();
	model->SetColourSelectorVisibility(true);
	// A planted value stands for the drawn pixel, so no frame has to be rendered. It splits into
	// red 0x12, green 0x34 and blue 0x56, and the water at the same point must not be picked.
	model->GetRenderer()->sampleColour = 0x123456;
	Sampler()->Draw(&Sim(), model->GetBrush(), ui::Point(200, 200));
	EXPECT_EQ(model->GetColourSelectorColour(), ui::Colour(0x12, 0x34, 0x56, 255));
	EXPECT_EQ(Left(), before);
}

TEST_F(SampleToolTest, StrokesAndBoxesDoNotSample)
{
	ASSERT_GE(Sim().PartCreate(-3, 200, 200, PT_WATR), 0);
	Tool* before = Left();
	Sampler()->DrawLine(&Sim(), model->GetBrush(), ui::Point(190, 200), ui::Point(210, 200), true);
	Sampler()->DrawRect(&Sim(), model->GetBrush(), ui::Point(190, 190), ui::Point(210, 210));
	Sampler()->DrawFill(&Sim(), model->GetBrush(), ui::Point(200, 200));
	Sampler()->Click(&Sim(), model->GetBrush(), ui::Point(200, 200));
	EXPECT_EQ(Left(), before);
	// A pmap entry holds the particle's index above its low 8 bits, hence the shift. Water still
	// there shows that the strokes did not paint over it either.
	EXPECT_EQ(Sim().parts[Sim().pmap[200][200] >> 8].type, PT_WATR);
}

TEST_F(SampleToolTest, IconHasAGreyFrameAroundBlack)
{
	std::unique_ptr<PixelBuffer> icon = Sampler()->GetTexture(26, 14);
	ASSERT_NE(icon, nullptr);
	ASSERT_EQ(icon->width, 26);
	const unsigned int* words = icon->pixels;
	EXPECT_EQ(words[0], 0x9F9F9Fu);
	EXPECT_EQ(words[26 * 14 - 1], 0x9F9F9Fu);
	// Index 26 + 1 is column 1 of row 1, the first pixel inside the one-pixel frame.
	EXPECT_EQ(words[26 + 1], 0u);
}
