// Panels and scroll panels: drawing through the off-screen picture, routing to children, and
// the scroll bar's wheel, momentum, dragging and paging.
#include <stdexcept>
#include "UiTestSupport.h"
#include "ui/ScrollPanel.h"

using namespace uitest;
using ui::Point;

namespace
{
	// Fills its rectangle with one colour.
	class Block : public ui::Component
	{
	public:
		// The colour is packed as 0xRRGGBB, the same form Pixel() is compared with, so a test can
		// use one number for both.
		Block(Point position, Point size, unsigned int colour) : ui::Component(position, size), colour(colour) {}
		void Draw(const Point& p) override
		{
			// Splits the packed colour into its three bytes: 0x00FF00 gives 0, 255, 0, painted
			// fully opaque.
			ui::WindowManager::Ref().GetGraphics()->FillRect(p.x, p.y, size.x, size.y,
				colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF, 255);
		}

	private:
		unsigned int colour;
	};

	// Stops a panel's drawing halfway, at the moment the raster is still pointed at the off-screen
	// picture.
	class Throwing : public ui::Component
	{
	public:
		Throwing() : ui::Component(Point(0, 0), Point(5, 5)) {}
		void Draw(const Point&) override { throw std::runtime_error("drawing failed"); }
	};

	// Paints its whole rectangle before the children, which the panel must cover.
	class PaintedPanel : public ui::Panel
	{
	public:
		using ui::Panel::Panel;
		void PanelDraw(const Point& p) override
		{
			ui::WindowManager::Ref().GetGraphics()->FillRect(p.x, p.y, size.x, size.y, 255, 0, 0, 255);
		}
	};

	class PanelTest : public UiTest
	{
	protected:
		// A full-screen window holding one panel.
		template <typename P>
		P* Show(P* panel)
		{
			// Starting at (0, 0) makes window-local and raster coordinates the same, so the tests
			// can use one set of numbers for both.
			window = new RecordingWindow("w", ignored, Point(0, 0), Point(WINDOWW, WINDOWH));
			window->AddComponent(panel);
			wm().PushWindow(window);
			return panel;
		}

		// The recording window needs a log to write to; the tests here read only the logs of the
		// children.
		Log ignored;
		RecordingWindow* window = nullptr;
	};

	class ScrollPanelTest : public PanelTest
	{
	protected:
		// 100 x 200 at (10, 10) over 1000 pixels of content.
		void SetUp() override
		{
			PanelTest::SetUp();
			panel = Show(new ui::ScrollPanel(Point(10, 10), Point(100, 200)));
			// 1000 pixels of content in a view of 200 leave 800 to scroll, the limit the tests
			// below count on.
			panel->innerSize = Point(100, 1000);
		}

		void Ticks(int n)
		{
			for (int i = 0; i < n; i++)
				wm().Tick();
		}

		ui::ScrollPanel* panel;
	};
}

TEST_F(PanelTest, ChildrenAreDrawnDisplacedAndClippedToAnOpaquePanel)
{
	PaintedPanel* panel = Show(new PaintedPanel(Point(100, 50), Point(40, 30)));
	// The child starts at x 100 - 4 + 10 = 106 and y 50 + 5 = 55. It is 100 wide, so it would run
	// on to 206 if the panel did not cut it at 140.
	panel->AddChild(new Block(Point(10, 5), Point(100, 10), 0x00FF00));
	panel->viewOffset = Point(-4, 0);
	wm().Draw();
	EXPECT_EQ(0u, Pixel(100, 50)) << "the panel's own painting is covered";
	EXPECT_EQ(0x00FF00u, Pixel(106, 55)) << "child at panel + view offset + position";
	EXPECT_EQ(0u, Pixel(105, 55));
	EXPECT_EQ(0x00FF00u, Pixel(139, 55));
	EXPECT_EQ(0u, Pixel(140, 55)) << "clipped at the panel's right edge";
	EXPECT_EQ(0u, Pixel(99, 50)) << "nothing left of the panel";
}

TEST_F(PanelTest, OnlyChildrenReachingIntoThePictureAreDrawn)
{
	Log drawn;
	ui::Panel* panel = Show(new ui::Panel(Point(0, 0), Point(100, 100)));
	panel->AddChild(new RecordingComponent("below", drawn, Point(0, WINDOWH), Point(10, 10)));
	// Lies beyond the panel's 100 pixels but still on the raster-sized picture, so its Draw is
	// called. The test for skipping a child is against the picture, not the panel's own size.
	panel->AddChild(new RecordingComponent("outside", drawn, Point(200, 0), Point(10, 10)));
	panel->AddChild(new RecordingComponent("left", drawn, Point(-10, 0), Point(10, 10)));
	// One column, x 0, reaches into the picture; "left" ends exactly at 0 and so has none.
	panel->AddChild(new RecordingComponent("edge", drawn, Point(-9, 0), Point(10, 10)));
	RecordingComponent* hidden = new RecordingComponent("hidden", drawn, Point(0, 0), Point(10, 10));
	hidden->SetVisible(false);
	panel->AddChild(hidden);
	wm().Draw();
	EXPECT_EQ((Log{ "outside.Draw(200,0)", "edge.Draw(-9,0)" }), drawn);
}

TEST_F(PanelTest, PanelPartlyOffTheRasterShowsItsVisiblePart)
{
	// Only 20 by 10 of the panel's 50 by 50 pixels are on the raster, so copying the picture has
	// to stop at the raster's edges.
	ui::Panel* panel = Show(new ui::Panel(Point(WINDOWW - 20, WINDOWH - 10), Point(50, 50)));
	panel->AddChild(new Block(Point(0, 0), Point(50, 50), 0x0000FF));
	wm().Draw();
	EXPECT_EQ(0x0000FFu, Pixel(WINDOWW - 20, WINDOWH - 10));
	EXPECT_EQ(0x0000FFu, Pixel(WINDOWW - 1, WINDOWH - 1));
	EXPECT_EQ(0u, Pixel(WINDOWW - 21, WINDOWH - 10));
}

TEST_F(PanelTest, RasterGetsItsBufferBackWhenAChildsDrawThrows)
{
	ui::Panel* panel = Show(new ui::Panel(Point(0, 0), Point(50, 50)));
	panel->AddChild(new Throwing());
	// Drawing a panel swaps this pointer for its picture. If an exception left it swapped, later
	// drawing would go to the wrong buffer.
	unsigned int* own = raster->pixels;
	EXPECT_THROW(wm().Draw(), std::runtime_error);
	EXPECT_EQ(own, raster->pixels);

	unsigned int other[1];
	{
		// The guard redirects the raster for as long as it lives, and the closing brace restores
		// it. One pixel is enough for the buffer, as nothing is drawn into it.
		Graphics::DrawInto target(*raster, other);
		EXPECT_EQ(other, raster->pixels);
	}
	EXPECT_EQ(own, raster->pixels);
}

TEST_F(PanelTest, PressFocusesTheChildUnderThePointOrElseThePanel)
{
	Log heard;
	ui::Panel* panel = Show(new ui::Panel(Point(100, 100), Point(100, 100)));
	RecordingComponent* child = new RecordingComponent("c", heard, Point(10, 20), Point(30, 30));
	panel->AddChild(child);
	// Moves the child up to (110, 110) on the raster, so a press at (115, 115) is at (5, 5) within
	// it. Without the offset the same press would miss, as the child would start at y 120.
	panel->viewOffset = Point(0, -10);
	wm().MouseButtonDown(115, 115, 1); // panel (15, 15), child (5, 5)
	EXPECT_EQ(child, window->GetFocus());
	EXPECT_EQ((Log{ "c.Pressed(5,5)", "c.Down(115,115)" }), heard) << "presses anywhere keep window-local points";

	heard.clear();
	wm().MouseButtonDown(190, 190, 1);
	EXPECT_EQ(panel, window->GetFocus());
	// The focus is already on the panel, so the next press shows that a locked child does not take
	// it. The key that follows must then not reach the child either.
	child->SetLocked(true);
	wm().MouseButtonDown(115, 115, 1);
	EXPECT_EQ(panel, window->GetFocus()) << "a locked child is passed over";
	wm().KeyPressed('k', 'k', false, false, false);
	EXPECT_TRUE(Only(heard, "c.Key").empty());
}

TEST_F(PanelTest, WheelAndMovesReachTheChildrenInTheirOwnCoordinates)
{
	Log heard;
	ui::Panel* panel = Show(new ui::Panel(Point(100, 100), Point(100, 100)));
	panel->AddChild(new RecordingComponent("c", heard, Point(10, 20), Point(30, 30)));
	wm().MouseMoved(115, 125);
	EXPECT_EQ((Log{ "c.Moved(5,5)", "c.MovedInside(5,5)", "c.Enter(5,5)" }), heard);
	heard.clear();
	wm().MouseWheel(115, 125, 1);
	EXPECT_EQ((Log{ "c.WheelInside(5,5)", "c.Wheel(5,5)" }), heard);
	heard.clear();
	// Still within the panel but 40 from the child's left edge, past its 30 pixels: the child
	// hears the move and a leave, but no move inside.
	wm().MouseMoved(150, 125);
	EXPECT_EQ((Log{ "c.Moved(40,5)", "c.Leave(40,5)" }), heard);
	EXPECT_TRUE(panel->IsMouseInside());
}

TEST_F(ScrollPanelTest, ThreeWheelStepsDownCoastAndStop)
{
	wm().MouseWheel(20, 20, -1);
	wm().MouseWheel(20, 20, -1);
	wm().MouseWheel(20, 20, -1);
	// Each step down adds 2 to the velocity, so three give 6.
	EXPECT_FLOAT_EQ(6, panel->GetScrollVelocity());
	// The view offset after n ticks, from offset += v; v *= 0.98; v = 0 below 0.5.
	const struct
	{
		int ticks;
		// Coasting adds up to 300 * (1 - 0.98^n): 6, then 11.88, then 17.64, cut to whole pixels.
		// After 10 ticks it is 54.9, hence -54.
		int viewY;
	} cases[] = { { 1, -6 }, { 2, -11 }, { 3, -17 }, { 10, -54 }, { 50, -190 }, { 100, -260 }, { 200, -275 } };
	int done = 0;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.ticks);
		// The table holds totals, so only the difference is run: seven more ticks take the count
		// from 3 to 10.
		Ticks(c.ticks - done);
		done = c.ticks;
		EXPECT_EQ(c.viewY, panel->viewOffset.y);
	}
	EXPECT_EQ(0, panel->GetScrollVelocity());
	// 0 means that neither end is touched; the top gives -1 and the bottom 1.
	EXPECT_EQ(0, panel->GetScrollLimit());
}

TEST_F(ScrollPanelTest, ScrollStopsAtEitherEnd)
{
	Ticks(1);
	for (int i = 0; i < 3; i++)
		wm().MouseWheel(20, 20, 1);
	Ticks(5);
	EXPECT_EQ(0, panel->viewOffset.y);
	EXPECT_EQ(-1, panel->GetScrollLimit());

	// Far past the end on purpose: the position is held to 1000 - 200 = 800.
	panel->SetScrollPosition(5000);
	Ticks(1);
	EXPECT_EQ(-800, panel->viewOffset.y);
	EXPECT_FLOAT_EQ(800, panel->GetScrollOffset());
	EXPECT_EQ(1, panel->GetScrollLimit());
	panel->SetScrollPosition(0);
	EXPECT_EQ(-1, panel->GetScrollLimit());
}

TEST_F(ScrollPanelTest, ShortContentHasNoBarAndDoesNotScroll)
{
	panel->innerSize = Point(100, 150);
	wm().MouseMoved(50, 50);
	// Enough ticks for the bar to reach its full width, so that a bar drawn by mistake would show
	// in the columns checked below.
	Ticks(10);
	wm().MouseWheel(50, 50, -1);
	Ticks(10);
	wm().Draw();
	EXPECT_EQ(0, panel->GetMaxScroll());
	EXPECT_EQ(0, panel->viewOffset.y);
	EXPECT_EQ(6, panel->GetBarWidth()) << "the bar grows, but is not drawn";
	for (int x = 100; x < 110; x++)
		EXPECT_EQ(0u, Pixel(x, 15)) << x;
}

TEST_F(ScrollPanelTest, BarGrowsWhileThePointerIsInsideAndIsDrawnAtTheRightEdge)
{
	wm().MouseMoved(50, 50);
	const int widths[] = { 1, 2, 3, 4, 5, 6, 6 };
	// One pixel a tick up to 6, where it stays. Outside the panel it shrinks at the same pace, so
	// six ticks bring it back to 0.
	for (int w : widths)
	{
		Ticks(1);
		EXPECT_EQ(w, panel->GetBarWidth());
	}
	wm().Draw();
	// Thumb 200 / 1000 * 200 = 40 long at the top of the track, white; the track is grey.
	EXPECT_EQ(0xFFFFFFu, Pixel(104, 10));
	EXPECT_EQ(0xFFFFFFu, Pixel(109, 49));
	// The bar is 6 wide against the panel's right edge at 110, so 103 is the last column it leaves
	// free.
	EXPECT_EQ(0u, Pixel(103, 10));
	EXPECT_EQ(0x303030u, Pixel(104, 50)) << "(125 * 100) >> 8 over black";
	wm().MouseMoved(300, 300);
	Ticks(6);
	EXPECT_EQ(0, panel->GetBarWidth());
}

TEST_F(ScrollPanelTest, HoldingThePointerOnTheTrackPagesUntilTheThumbCoversIt)
{
	wm().MouseMoved(50, 50);
	Ticks(6);
	// The bar must be at full width first: it then covers columns 104 to 109, which includes x
	// 107.
	wm().MouseMoved(10 + 97, 10 + 150); // on the track, below the 40-pixel thumb
	wm().MouseButtonDown(107, 160, 1);
	float previous = panel->GetScrollOffset();
	int moving = 0;
	for (int i = 0; i < 300; i++)
	{
		Ticks(1);
		if (panel->GetScrollOffset() != previous)
			moving++;
		previous = panel->GetScrollOffset();
	}
	// Each tick moves a tenth of the thumb (4 pixels of offset) until the thumb, whose top is
	// offset / 800 * 160, covers y = 150.
	float top = panel->GetScrollOffset() / 800 * 160;
	EXPECT_LT(top, 150);
	EXPECT_GT(top + 40, 150);
	// The thumb covers the pointer once its top passes 110, an offset of 550. At 4 a tick that
	// takes about 138 ticks, so 300 is ample and a single jump would fail here.
	EXPECT_GT(moving, 100);
	EXPECT_EQ(-(int)panel->GetScrollOffset(), panel->viewOffset.y);

	// A new press below pages again; the release stops it at once.
	wm().MouseButtonUp(107, 160, 1);
	// 195 down the track, below the thumb, which now ends a little past 150.
	wm().MouseMoved(107, 205);
	wm().MouseButtonDown(107, 205, 1);
	Ticks(3);
	float heldTo = panel->GetScrollOffset();
	EXPECT_GT(heldTo, previous);
	wm().MouseButtonUp(107, 205, 1);
	Ticks(5);
	// Exact equality, since any momentum left by the paging would change the offset within these
	// ticks.
	EXPECT_EQ(heldTo, panel->GetScrollOffset());
}

TEST_F(ScrollPanelTest, DraggingTheThumbScrollsAndLeavingToTheLeftPutsItBack)
{
	wm().MouseMoved(50, 50);
	Ticks(6);
	wm().MouseMoved(107, 20); // over the thumb
	wm().MouseButtonDown(107, 20, 1);
	wm().MouseMoved(107, 40); // 20 of 200 pixels: a tenth of the content
	EXPECT_EQ(-100, panel->viewOffset.y);
	// Leaving to the left restores the offset the drag began with but does not end the drag.
	wm().MouseMoved(5, 40);   // left of the panel
	EXPECT_EQ(0, panel->viewOffset.y);
	// The button is still down, so the drag resumes, measured from the press at y 20: 40 of 200
	// pixels is a fifth of 1000.
	wm().MouseMoved(107, 60);
	EXPECT_EQ(-200, panel->viewOffset.y);
	wm().MouseButtonUp(107, 60, 1);
	wm().MouseMoved(107, 100);
	EXPECT_EQ(-200, panel->viewOffset.y) << "the drag ended with the release";
}
