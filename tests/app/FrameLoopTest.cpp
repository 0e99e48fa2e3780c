// The frame loop and presenting under SDL's dummy video driver: events are queued with
// SDL_PushEvent and the window surface's pixels are read back.
#include <gtest/gtest.h>
#include <SDL.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include "app/FrameLoop.h"
#include "app/Video.h"
#include "graphics/Graphics.h"
#include "base/Clock.h"
#include "ui/ConfirmPrompt.h"
#include "ui/Input.h"
#include "ui/ModalLoop.h"
#include "ui/TextPrompt.h"
#include "ui/WindowManager.h"
#include "ui/Window.h"

namespace
{
	// A window that writes down what reaches it and runs a test's reaction to a key.
	class RecordingWindow : public ui::Window
	{
	public:
		explicit RecordingWindow(ui::Point size = ui::Point(WINDOWW, WINDOWH)) : ui::Window(ui::Point(0, 0), size) {}

		void OnMouseDown(int x, int y, unsigned button) override { Note("down", x, y, (int)button); }
		void OnMouseUp(int x, int y, unsigned button) override { Note("up", x, y, (int)button); }
		void OnMouseWheel(int x, int y, int d) override { Note("wheel", x, y, d); }
		void OnMouseMove(int x, int y, int, int) override { Note("move", x, y, 0); }
		void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override
		{
			log.push_back("key " + std::to_string(key) + " " + std::to_string(character) + " " +
			              std::to_string(shift) + std::to_string(ctrl) + std::to_string(alt));
			if (onKey)
				onKey(key);
		}
		void OnTick(float) override { ticks++; }
		void OnDraw() override { ui::WindowManager::Ref().GetGraphics()->BlendPixel(10, 10, 255, 0, 0, 255); }

		std::vector<std::string> log;
		std::function<void(int)> onKey;
		int ticks = 0;

	private:
		void Note(const char* what, int x, int y, int n)
		{
			log.push_back(std::string(what) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(n));
		}
	};

	void PushKey(int key, uint16_t character = 0, SDLMod mod = KMOD_NONE)
	{
		SDL_Event event = {};
		event.type = SDL_KEYDOWN;
		event.key.keysym.sym = (SDLKey)key;
		event.key.keysym.unicode = character;
		event.key.keysym.mod = mod;
		SDL_PushEvent(&event);
	}

	// Two dialogues opened and answered in one batch, then the view's quit key.
	void PushTwoAnswersThenQuit()
	{
		for (int key : { (int)'o', (int)'o', (int)SDLK_RETURN, (int)SDLK_RETURN, (int)'q' })
			PushKey(key);
	}

	void PushButton(Uint8 type, int button, int x, int y)
	{
		SDL_Event event = {};
		event.type = type;
		event.button.button = (Uint8)button;
		event.button.x = (Uint16)x;
		event.button.y = (Uint16)y;
		SDL_PushEvent(&event);
	}

	void PushQuit()
	{
		SDL_Event event = {};
		event.type = SDL_QUIT;
		SDL_PushEvent(&event);
	}

	// The video system under the dummy driver, a raster and a running window manager; every
	// window a test pushes is popped again at the end.
	class FrameLoop : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			setenv("SDL_VIDEODRIVER", "dummy", 1);
			ASSERT_EQ(StartVideo(), 0);
			SetVideoMode(1, false);
			ASSERT_NE(Video().surface, nullptr);
			ui::WindowManager& manager = Manager();
			manager.SetGraphics(&raster);
			manager.SetScale(1);
			manager.SetFullscreen(false);
			manager.SetFastQuit(true);
			manager.SetFrameRateCap(60);
			manager.SetMousePosition(ui::Point(0, 0));
			manager.Start(WINDOWW, WINDOWH);
			SDL_Event stale;
			while (SDL_PollEvent(&stale))
			{
			}
		}
		void TearDown() override
		{
			ui::WindowManager& manager = Manager();
			while (manager.GetWindow())
				manager.PopWindow();
			windows.clear();
			manager.SetGraphics(nullptr);
			manager.SetScale(1);
			manager.ClearInterrupt();
		}
		static ui::WindowManager& Manager() { return ui::WindowManager::Ref(); }

		// Runs the loop until it ends by itself; a loop that never ends is killed by the alarm.
		FrameLoopEnd Run()
		{
			alarm(30);
			FrameLoopEnd end = RunFrameLoop();
			alarm(0);
			return end;
		}

		// A window that lives until the stack is emptied after the test.
		RecordingWindow& Make(ui::Point size = ui::Point(WINDOWW, WINDOWH))
		{
			windows.emplace_back(new RecordingWindow(size));
			return *windows.back();
		}

		Graphics raster;
		std::vector<std::unique_ptr<RecordingWindow>> windows;
	};

	Uint32 SurfacePixel(int x, int y)
	{
		SDL_Surface* surface = Video().surface;
		return ((Uint32*)((Uint8*)surface->pixels + y * surface->pitch))[x];
	}
}

TEST_F(FrameLoop, TranslatesEventsForTheWindowManager)
{
	RecordingWindow& view = Make();
	view.onKey = [](int key) { if (key == 'q') Manager().Quit(); };
	Manager().PushWindow(&view);
	// At scale 2 the pointer is halved and truncated: (3, 5) reaches the window as (1, 2).
	Manager().SetScale(2);
	SetVideoMode(2, false);
	PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, 3, 5);
	PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELUP, 3, 5);
	PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN, 3, 5);
	PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_WHEELDOWN, 3, 5);
	PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 101, 51);
	PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 101, 51);
	SDL_Event motion = {};
	motion.type = SDL_MOUSEMOTION;
	motion.motion.x = 41;
	motion.motion.y = 21;
	SDL_PushEvent(&motion);
	SDL_Event active = {};
	active.type = SDL_ACTIVEEVENT; // dropped
	SDL_PushEvent(&active);
	PushKey('a', 'A', (SDLMod)(KMOD_RSHIFT | KMOD_NUM));
	PushKey('b', 'b', KMOD_LCTRL);
	PushKey('c', 'c', KMOD_RALT);
	PushKey('q', 'q');
	EXPECT_EQ(Run(), FrameLoopEnd::Stopped);

	const std::vector<std::string> expected = {
		"wheel 1 2 1", "wheel 1 2 -1", "down 50 25 3", "up 50 25 3", "move 20 10 0",
		"key 97 65 100", "key 98 98 010", "key 99 99 001", "key 113 113 000",
	};
	EXPECT_EQ(view.log, expected);
	// The quit came from the events of the first pass, which still ticks and draws once.
	EXPECT_EQ(view.ticks, 1);
}

TEST_F(FrameLoop, PresentsThePixelDoubledRaster)
{
	RecordingWindow& view = Make();
	Manager().PushWindow(&view);
	Manager().SetScale(2); // the loop follows the window manager's scale
	view.onKey = [](int) { Manager().Quit(); };
	PushKey('x');
	Run();
	ASSERT_NE(Video().surface, nullptr);
	EXPECT_EQ(Video().surface->w, 2 * WINDOWW);
	EXPECT_EQ(Video().surface->h, 2 * WINDOWH);
	EXPECT_EQ(Video().pointerFactor, 0.5f);
	for (int y = 19; y <= 22; y++)
		for (int x = 19; x <= 22; x++)
		{
			SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
			bool red = x >= 20 && x <= 21 && y >= 20 && y <= 21;
			EXPECT_EQ(SurfacePixel(x, y), red ? 0xFF0000u : 0u);
		}
}

TEST_F(FrameLoop, InterruptEndsOnlyTheInnermostLoop)
{
	// The view opens a "blocking dialogue" on 'o': it pushes a window and runs the loop again
	// until the dialogue interrupts it. The dialogue opens a second one on 'o'.
	RecordingWindow& view = Make();
	std::vector<std::string> answers;
	std::function<void(RecordingWindow&, int)> react = [&](RecordingWindow& window, int key) {
		if (key == 'o')
		{
			RecordingWindow dialogue(ui::Point(200, 100));
			dialogue.onKey = [&](int inner) { react(dialogue, inner); };
			Manager().PushWindow(&dialogue);
			FrameLoopEnd end = RunFrameLoop();
			if (Manager().GetWindow() == &dialogue)
				Manager().PopWindow();
			answers.push_back(std::string(end == FrameLoopEnd::Interrupted ? "answered" : "not answered") + " " +
			                  std::to_string(dialogue.log.size()));
		}
		else if (key == SDLK_RETURN)
		{
			Manager().PopWindow();
			Manager().Interrupt();
		}
		else if (key == 'q')
			Manager().Quit();
		(void)window;
	};
	view.onKey = [&](int key) { react(view, key); };
	Manager().PushWindow(&view);
	// Events reach only the top window: the second 'o' opens the inner dialogue, the first
	// Return answers it, the second Return the outer one, then the view quits.
	PushTwoAnswersThenQuit();
	EXPECT_EQ(Run(), FrameLoopEnd::Stopped);
	// The inner dialogue heard its Return; the outer one its 'o', the pointer on being
	// uncovered, and its Return; the view its 'o', the pointer, and the 'q'.
	const std::vector<std::string> expected = { "answered 1", "answered 3" };
	EXPECT_EQ(answers, expected);
	const std::vector<std::string> viewHeard = { "key 111 0 000", "move 0 0 0", "key 113 0 000" };
	EXPECT_EQ(view.log, viewHeard);
	EXPECT_EQ(Manager().GetWindow(), &view);
}

TEST_F(FrameLoop, QuitEndsEveryLevel)
{
	RecordingWindow& view = Make();
	FrameLoopEnd inner = FrameLoopEnd::Interrupted;
	RecordingWindow& dialogue = Make(ui::Point(100, 100));
	dialogue.onKey = [](int) { Manager().Quit(); };
	view.onKey = [&](int) {
		Manager().PushWindow(&dialogue);
		inner = RunFrameLoop();
	};
	Manager().PushWindow(&view);
	PushKey('o');
	PushKey('q');
	EXPECT_EQ(Run(), FrameLoopEnd::Stopped);
	EXPECT_EQ(inner, FrameLoopEnd::Stopped);
}

TEST_F(FrameLoop, ClosingTheWindowWithoutFastQuitCancelsTheDialogueFirst)
{
	Manager().SetFastQuit(false);
	RecordingWindow& view = Make();
	RecordingWindow& dialogue = Make(ui::Point(200, 100));
	FrameLoopEnd inner = FrameLoopEnd::Stopped;
	bool stillRunning = false;
	view.onKey = [&](int) {
		Manager().PushWindow(&dialogue);
		inner = RunFrameLoop(); // the quit request takes the dialogue off: it answers as cancelled
		stillRunning = Manager().IsRunning();
		PushQuit(); // a second request ends the program: the view is the last window
	};
	Manager().PushWindow(&view);
	PushKey('o');
	PushQuit();
	EXPECT_EQ(Run(), FrameLoopEnd::Stopped);
	EXPECT_EQ(inner, FrameLoopEnd::WindowClosed);
	EXPECT_TRUE(stillRunning);
	EXPECT_EQ(Manager().GetWindow(), nullptr);
}

TEST_F(FrameLoop, ClosingAWindowAboveTheDialogueKeepsTheDialogueWaiting)
{
	Manager().SetFastQuit(false);
	RecordingWindow& view = Make();
	RecordingWindow& dialogue = Make(ui::Point(200, 100));
	RecordingWindow& menu = Make(ui::Point(50, 50));
	FrameLoopEnd inner = FrameLoopEnd::Stopped;
	// The dialogue shows a menu over itself on 'm'; a quit request closes the menu only, and
	// the dialogue then answers to Return.
	dialogue.onKey = [&](int key) {
		if (key == 'm')
			Manager().PushWindow(&menu);
		else if (key == SDLK_RETURN)
		{
			Manager().PopWindow();
			Manager().Interrupt();
		}
	};
	view.onKey = [&](int key) {
		if (key == 'o')
		{
			Manager().PushWindow(&dialogue);
			inner = RunFrameLoop();
		}
		else
			Manager().Quit();
	};
	Manager().PushWindow(&view);
	PushKey('o');
	PushKey('m');
	PushQuit();
	PushKey(SDLK_RETURN);
	PushKey('q');
	EXPECT_EQ(Run(), FrameLoopEnd::Stopped);
	EXPECT_EQ(inner, FrameLoopEnd::Interrupted);
}

TEST_F(FrameLoop, HoldsTheRateToTheCap)
{
	RecordingWindow& view = Make();
	Manager().PushWindow(&view);
	uint64_t start = GetTicks();
	view.onKey = [](int) { Manager().Quit(); };
	// Runs for about two seconds: a timer pushes the key that ends the loop.
	SDL_TimerID timer = 0;
	if (SDL_InitSubSystem(SDL_INIT_TIMER) == 0)
		timer = SDL_AddTimer(2000, [](Uint32, void*) -> Uint32 { PushKey('x'); return 0; }, nullptr);
	ASSERT_NE(timer, nullptr);
	Run();
	float seconds = (GetTicks() - start) / 1000.0f;
	EXPECT_GT(seconds, 1.9f);
	// 60 per second with room for a busy machine; no cap would give thousands.
	EXPECT_GT(Manager().GetFrameRate(), 45);
	EXPECT_LT(Manager().GetFrameRate(), 65);
	EXPECT_NEAR(view.ticks / seconds, 60, 15);
}

TEST_F(FrameLoop, TheModalLoopEndsOnItsOwnAnswerAndLeavesTheRestOfTheEvents)
{
	// Two dialogues answered in one batch of events: each modal loop ends on its own answer,
	// and the outer one still sees its answer although the inner loop took the events first.
	RecordingWindow& view = Make();
	RecordingWindow& outer = Make(ui::Point(200, 100));
	RecordingWindow& inner = Make(ui::Point(100, 50));
	bool outerAnswered = false, innerAnswered = false;
	std::vector<std::string> order;
	inner.onKey = [&](int key) {
		if (key != SDLK_RETURN)
			return;
		Manager().PopWindow();
		innerAnswered = true;
	};
	outer.onKey = [&](int key) {
		if (key == 'o')
		{
			Manager().PushWindow(&inner);
			RunModalFrameLoop([&] { return innerAnswered; });
			order.push_back("inner returned");
		}
		else if (key == SDLK_RETURN)
		{
			Manager().PopWindow();
			outerAnswered = true;
		}
	};
	view.onKey = [&](int key) {
		if (key == 'o')
		{
			Manager().PushWindow(&outer);
			RunModalFrameLoop([&] { return outerAnswered; });
			order.push_back("outer returned");
		}
		else
			Manager().Quit();
	};
	Manager().PushWindow(&view);
	PushTwoAnswersThenQuit();
	EXPECT_EQ(Run(), FrameLoopEnd::Stopped);
	const std::vector<std::string> expected = { "inner returned", "outer returned" };
	EXPECT_EQ(order, expected);
	// Each event reached the window on top when it was taken.
	EXPECT_EQ(inner.log.size(), 1u);
	EXPECT_EQ(outer.log.size(), 3u); // 'o', the pointer when uncovered, Return
	EXPECT_EQ(view.log.back(), "key 113 0 000");
}

// The toolkit's blocking forms on the real loop: queued keys answer them, a close request
// with fast quit off cancels them and the program goes on.
TEST_F(FrameLoop, BlockingFormsAnswerThroughTheNestedLoop)
{
	ui::SetModalLoop(&RunModalFrameLoop);
	struct Case
	{
		const char* name;
		std::vector<int> keys; // typed while the form waits
		bool closeWindow;      // then an SDL_QUIT, fast quit off
		bool confirmed;
		std::string typed;
	};
	const Case cases[] = {
		{ "Return accepts", { SDLK_RETURN }, false, true, "ab" },
		{ "Escape cancels", { SDLK_ESCAPE }, false, false, "" },
		{ "closing the window cancels", {}, true, false, "" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Manager().SetFastQuit(false);
		RecordingWindow& view = Make();
		bool confirmed = !c.confirmed;
		std::string typed = "unset";
		view.onKey = [&](int key) {
			if (key != 'o')
				return;
			auto queue = [&](bool text) {
				if (text && c.keys == std::vector<int>{ SDLK_RETURN })
					for (int k : { 'a', 'b' })
						PushKey(k, (uint16_t)k);
				for (int k : c.keys)
					PushKey(k);
				if (c.closeWindow)
					PushQuit();
			};
			queue(false);
			confirmed = ConfirmPrompt::Blocking("Title", "Sure?", "Yes");
			queue(true);
			typed = TextPrompt::Blocking("Title", "Name?", "", "", false);
			PushKey('q');
		};
		view.onKey = [&, inner = view.onKey](int key) {
			if (key == 'q')
				Manager().Quit();
			else
				inner(key);
		};
		Manager().PushWindow(&view);
		PushKey('o');
		Run();
		EXPECT_EQ(confirmed, c.confirmed);
		EXPECT_EQ(typed, c.typed);
		while (Manager().GetWindow())
			Manager().PopWindow();
		Manager().Start(WINDOWW, WINDOWH);
	}
	ui::SetModalLoop(nullptr);
}
