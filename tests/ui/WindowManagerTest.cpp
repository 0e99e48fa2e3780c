// The window manager: the window stack with its pictures and pointer positions, dimming,
// frame timing, held buttons, input to the top window only, and deferred deletion.
#include "UiTestSupport.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Input.h"

using namespace uitest;
using ui::Point;

namespace
{
	// Drives the window manager with pushes, pops, ticks, draws and raw input, then compares the
	// shared log, a pixel, a timing value or a deletion flag with what is expected. Filling the
	// raster stands in for drawn content, because a push keeps a picture of the raster as it is at
	// that moment. Windows still stacked at the end go to the fixture's teardown, so a test that
	// pops a window must delete it or call DeleteLater.
	class WindowManagerTest : public UiTest
	{
	protected:
		void FillRaster(unsigned int colour)
		{
			std::fill(raster->pixels, raster->pixels + WINDOWW * WINDOWH, colour);
		}
	};

	// Sets a flag when deleted, so a test can tell when the manager let it go.
	class WatchedWindow : public ui::Window
	{
	public:
		WatchedWindow(bool& deleted) : ui::Window(Point(10, 10), Point(50, 50)), deleted(deleted) {}
		~WatchedWindow() override { deleted = true; }

	private:
		// The flag lives in the test body, so it must be declared where it outlives the window,
		// however late a deferred deletion runs.
		bool& deleted;
	};

}

TEST_F(WindowManagerTest, PushAndPopTellWindowsOfFocusAndBlur)
{
	RecordingWindow* a = new RecordingWindow("a", log);
	RecordingWindow* b = new RecordingWindow("b", log);
	RecordingWindow* c = new RecordingWindow("c", log);
	struct Step
	{
		const char* what;
		ui::Window* push; // null: pop
		// Expected return of PopWindow: 0 while a window remains beneath, 1 when the last one
		// goes.
		int popResult;
		ui::Window* top;
		Log heard;        // Focus and Blur calls the step caused
	};
	// The steps share one stack, so their order matters. Pushing a has nobody to blur, and a
	// pushed window hears no Focus itself; only an uncovered one does.
	const Step steps[] = {
		{ "push a", a, 0, a, {} },
		{ "push b", b, 0, b, { "a.Blur" } },
		{ "push c", c, 0, c, { "b.Blur" } },
		{ "pop c", nullptr, 0, b, { "b.Focus" } },
		{ "pop b", nullptr, 0, a, { "a.Focus" } },
		{ "pop a", nullptr, 1, nullptr, {} },
	};
	for (const Step& step : steps)
	{
		SCOPED_TRACE(step.what);
		log.clear();
		if (step.push)
			wm().PushWindow(step.push);
		else
			EXPECT_EQ(step.popResult, wm().PopWindow());
		// A pop can also replay a pointer move to the uncovered window, so other entries are
		// filtered out before comparing.
		Log focusAndBlur;
		for (const std::string& e : log)
			if (e.find("Focus") != std::string::npos || e.find("Blur") != std::string::npos)
				focusAndBlur.push_back(e);
		EXPECT_EQ(step.heard, focusAndBlur);
		EXPECT_EQ(step.top, wm().GetWindow());
	}
	// PopWindow takes a window off the stack without deleting it, and teardown deletes only what
	// is still stacked.
	delete a;
	delete b;
	delete c;
}

TEST_F(WindowManagerTest, UncoveredWindowIsDrawnOverThePictureTakenWhenItWasPushed)
{
	RecordingWindow* a = new RecordingWindow("a", log);
	RecordingWindow* b = new RecordingWindow("b", log);
	RecordingWindow* c = new RecordingWindow("c", log);
	wm().PushWindow(a);
	FillRaster(0x112233); // the screen with a on it
	wm().PushWindow(b);
	FillRaster(0x445566); // the screen with b on it
	// This push stores 0x445566 as the picture behind c, while the 0x112233 stored at b's push
	// stays with b, so each pop brings back the older one.
	wm().PushWindow(c);

	wm().Draw();
	EXPECT_EQ(0x445566u, Pixel(5, 5));
	wm().PopWindow();
	wm().Draw();
	EXPECT_EQ(0x112233u, Pixel(5, 5));
	wm().PopWindow();
	wm().Draw();
	EXPECT_EQ(0u, Pixel(5, 5)) << "the first window has no picture behind it";
	delete b;
	delete c;
}

TEST_F(WindowManagerTest, PushCentresOnlyTheCoordinatesGivenAsMinusOne)
{
	// Each axis is decided separately. The last case has an odd height: going from 100 to 101
	// moves the centred y from 162 to 161, so the half pixel is dropped.
	const struct
	{
		Point position, size, expected;
	} cases[] = {
		{ Point(-1, -1), Point(200, 100), Point(214, 162) },
		{ Point(10, 20), Point(200, 100), Point(10, 20) },
		{ Point(-1, 30), Point(200, 100), Point(214, 30) },
		{ Point(5, -1), Point(201, 101), Point(5, 161) },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.position.x << "," << c.position.y);
		ui::Window* window = new ui::Window(c.position, c.size);
		wm().PushWindow(window);
		EXPECT_EQ(c.expected, window->position);
		wm().PopWindow();
		delete window;
	}
}

TEST_F(WindowManagerTest, PictureUnderANewWindowDimsForTwentyTicksThenStays)
{
	const struct
	{
		int ticks;
		unsigned int channel; // of a white pixel under the top window
	} cases[] = { { 0, 255 }, { 1, 249 }, { 20, 152 }, { 25, 152 } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.ticks);
		ui::Window* below = new ui::Window(Point(0, 0), Point(WINDOWW, WINDOWH));
		ui::Window* top = new ui::Window(Point(-1, -1), Point(100, 50));
		wm().PushWindow(below);
		FillRaster(0xFFFFFF);
		wm().PushWindow(top);
		for (int i = 0; i < c.ticks; i++)
			wm().Tick();
		wm().Draw();
		// Multiplying copies the channel into all three colour bytes: 249 is 0xF9, giving
		// 0xF9F9F9. The 100 by 50 window is centred, so (3,3) lies outside it.
		EXPECT_EQ(c.channel * 0x010101u, Pixel(3, 3));
		wm().PopWindow();
		wm().PopWindow();
		delete top;
		delete below;
	}
}

TEST_F(WindowManagerTest, FullScreenTopWindowHidesThePictureBehindIt)
{
	ui::Window* below = new ui::Window(Point(0, 0), Point(WINDOWW, WINDOWH));
	ui::Window* top = new ui::Window(Point(0, 0), Point(WINDOWW, WINDOWH));
	wm().PushWindow(below);
	FillRaster(0xFFFFFF);
	wm().PushWindow(top);
	wm().Draw();
	// The picture taken at the push was white, so black in both corners means it was not drawn at
	// all, rather than dimmed.
	EXPECT_EQ(0u, Pixel(3, 3));
	EXPECT_EQ(0u, Pixel(WINDOWW - 1, WINDOWH - 1));
}

TEST_F(WindowManagerTest, TickLengthFollowsTheMeasuredRateOnlyAboveACapOfTwo)
{
	const struct
	{
		// With a cap of 60 the length is 60 divided by the rate, so 30 gives 2 and 120 gives 0.5.
		// Caps of 2 and 1 give 1 at the rates tried.
		float cap, rate, dt;
	} cases[] = { { 2, 30, 1 }, { 1, 120, 1 }, { 60, 30, 2 }, { 60, 120, 0.5f }, { 60, 60, 1 } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "cap " << c.cap << " rate " << c.rate);
		wm().SetFrameRateCap(c.cap);
		wm().SetFrameRate(c.rate);
		EXPECT_FLOAT_EQ(c.dt, wm().GetDt());
		EXPECT_FLOAT_EQ(c.rate, wm().GetFrameRate());
	}
}

TEST_F(WindowManagerTest, ReleasingOneButtonKeepsAnotherHeld)
{
	wm().PushWindow(new ui::Window(Point(0, 0), Point(10, 10)));
	wm().MouseButtonDown(5, 5, 1);
	wm().MouseButtonDown(5, 5, 3);
	wm().MouseButtonUp(5, 5, 3);
	EXPECT_EQ(1u, wm().GetHeldButtons()) << "button 1 is still down";
	wm().MouseButtonUp(5, 5, 1);
	EXPECT_EQ(0u, wm().GetHeldButtons());
}

TEST_F(WindowManagerTest, InputReachesTheTopWindowOnly)
{
	RecordingWindow* below = new RecordingWindow("below", log, Point(0, 0), Point(300, 300));
	below->AddComponent(new RecordingComponent("c", log, Point(0, 0), Point(300, 300)));
	wm().PushWindow(below);
	wm().PushWindow(new RecordingWindow("top", log, Point(400, 300), Point(50, 50)));
	log.clear();

	// The pointer is inside below and its child but outside top, and top must still get the input.
	// That is why the press brings TryExit0, logged after Down because the window's own hook runs
	// first.
	wm().MouseMoved(20, 20);
	Click(20, 20);
	wm().MouseWheel(20, 20, 1);
	wm().KeyPressed(ui::KeyLeft, 0, false, false, false);
	wm().KeyReleased(ui::KeyLeft, 0, false, false, false);
	wm().Tick();

	EXPECT_TRUE(Only(log, "below.").empty());
	EXPECT_TRUE(Only(log, "c.").empty());
	EXPECT_EQ((Log{ "top.Move(20,20)d(20,20)", "top.Down(20,20)", "top.TryExit0", "top.Up(20,20)", "top.Wheel(20,20)",
	                "top.Key276", "top.KeyUp276", "top.Tick" }),
	          log);
}

TEST_F(WindowManagerTest, UncoveredWindowHearsThePointersTravelSinceItWasCovered)
{
	RecordingWindow* below = new RecordingWindow("below", log);
	RecordingWindow* top = new RecordingWindow("top", log);
	wm().PushWindow(below);
	wm().MouseMoved(50, 60);
	// Covering the window stores its last pointer, (50,60). The move to (80,95) goes to top alone,
	// and the pop then replays it to below as one step of (30,35), after Focus.
	wm().PushWindow(top);
	wm().MouseMoved(80, 95);
	log.clear();
	wm().PopWindow();
	EXPECT_EQ((Log{ "below.Focus", "below.Move(80,95)d(30,35)" }), log);

	log.clear();
	wm().MouseMoved(81, 95);
	EXPECT_EQ((Log{ "below.Move(81,95)d(1,0)" }), log) << "the next delta starts from the replayed position";
	delete top;
}

TEST_F(WindowManagerTest, KeyModifierWordBecomesTheThreeFlags)
{
	struct Keys : ui::Window
	{
		Keys() : ui::Window(Point(0, 0), Point(10, 10)) {}
		void OnKeyPress(int, uint16_t c, bool s, bool ct, bool a) override
		{
			character = c;
			shift = s;
			ctrl = ct;
			alt = a;
		}
		uint16_t character = 0;
		bool shift = false, ctrl = false, alt = false;
	};
	Keys* window = new Keys();
	wm().PushWindow(window);
	// ModNum and ModCaps set no flag, so the last case gives shift and alt only.
	const struct
	{
		unsigned modifiers;
		bool shift, ctrl, alt;
	} cases[] = {
		{ 0, false, false, false },
		{ ui::ModLeftShift, true, false, false },
		{ ui::ModRightCtrl | ui::ModNum, false, true, false },
		{ ui::ModLeftAlt | ui::ModRightShift | ui::ModCaps, true, false, true },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.modifiers);
		wm().KeyPressed('a', 0x00E9, c.modifiers);
		EXPECT_EQ(0x00E9, window->character);
		EXPECT_EQ(c.shift, window->shift);
		EXPECT_EQ(c.ctrl, window->ctrl);
		EXPECT_EQ(c.alt, window->alt);
	}
}

TEST_F(WindowManagerTest, TickTimeComesFromTheToolkitClock)
{
	wm().PushWindow(new ui::Window(Point(0, 0), Point(10, 10)));
	FakeNow() = 123456;
	wm().Tick();
	EXPECT_EQ(123456u, wm().GetLastTick());
	FakeNow() = 123470;
	EXPECT_EQ(123456u, wm().GetLastTick()) << "only a tick takes the time";
}

TEST_F(WindowManagerTest, WindowClosedByAnotherWindowsActionGoesWhenThatDispatchEnds)
{
	// A window that is not on the stack and never dispatches again is still deleted.
	bool deleted = false;
	WatchedWindow* other = new WatchedWindow(deleted);
	ui::Window* top = new ui::Window(Point(0, 0), Point(100, 100));
	ui::Button* button = new ui::Button(Point(0, 0), Point(50, 20), "x");
	button->SetActionCallback(Calls([&] {
		other->DeleteLater();
		EXPECT_FALSE(deleted) << "not while the click is being dispatched";
	}));
	top->AddComponent(button);
	wm().PushWindow(top);
	Click(10, 10);
	EXPECT_TRUE(deleted);
}

TEST_F(WindowManagerTest, WindowClosedOutsideAnyEventGoesAtTheNextTick)
{
	bool deleted = false;
	(new WatchedWindow(deleted))->DeleteLater();
	EXPECT_FALSE(deleted);
	// With no dispatch to end, the tick is what runs the pending deletion, and it does so with an
	// empty stack.
	wm().Tick();
	EXPECT_TRUE(deleted);
}

TEST_F(WindowManagerTest, WindowClosedBeforeANestedLoopLivesUntilItsOwnDispatchReturns)
{
	// A dialogue's answer closes its window, then runs a nested frame loop (a blocking form)
	// before touching the window again.
	bool outerDeleted = false, innerDeleted = false;
	WatchedWindow* outer = new WatchedWindow(outerDeleted);
	outer->position = Point(0, 0);
	outer->size = Point(100, 100);
	ui::Button* button = new ui::Button(Point(0, 0), Point(50, 20), "x");
	button->SetActionCallback(Calls([&] {
		// Popping takes the window off the stack, and DeleteLater then only marks it, since this
		// click is still inside its dispatch.
		wm().PopWindow();
		outer->DeleteLater();
		// The nested loop: a dialogue opens and is closed by its own button.
		WatchedWindow* inner = new WatchedWindow(innerDeleted);
		ui::Button* close = new ui::Button(Point(0, 0), Point(20, 20), "close");
		close->SetActionCallback(Calls([inner] {
			wm().PopWindow();
			inner->DeleteLater();
		}));
		inner->AddComponent(close);
		wm().PushWindow(inner);
		wm().Tick();
		Click(15, 15);
		// A nested tick also finds outer's deletion pending and must leave it alone; inner is
		// already gone and the stack is empty here.
		wm().Tick();
		wm().Draw();
		EXPECT_TRUE(innerDeleted) << "the inner window's own dispatch is over";
		EXPECT_FALSE(outerDeleted) << "the outer window is still dispatching this click";
		outer->StopDispatch(); // touches the window: AddressSanitizer sees a use after free if it went
	}));
	outer->AddComponent(button);
	wm().PushWindow(outer);
	Click(10, 10);
	EXPECT_TRUE(outerDeleted);
}
