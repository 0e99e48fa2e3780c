// Window dispatch: which children hear which event, in which coordinates, and how stopping,
// focus, the okay and cancel buttons and DeleteLater shape a dispatch.
#include "UiTestSupport.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Input.h"

using namespace uitest;
using ui::Point;

namespace
{
	// A window at (100, 100), 200 x 100, with recording children a (below) and b (on top)
	// overlapping over window-local (30..60, 30..60).
	class WindowTest : public UiTest
	{
	protected:
		void SetUp() override
		{
			UiTest::SetUp();
			window = new RecordingWindow("w", log, Point(100, 100), Point(200, 100));
			// a is added before b because input walks go from last to first, which puts b on top.
			// The log is cleared at the end so that tests see only their own events.
			a = new RecordingComponent("a", log, Point(10, 10), Point(50, 50));
			b = new RecordingComponent("b", log, Point(30, 30), Point(50, 50));
			window->AddComponent(a);
			window->AddComponent(b);
			wm().PushWindow(window);
			log.clear();
		}

		RecordingWindow* window;
		RecordingComponent* a;
		RecordingComponent* b;
	};

	class CountAction : public ui::ButtonAction
	{
	public:
		explicit CountAction(int& count) : count(count) {}
		void ActionCallback(ui::Button*) override { count++; }

	private:
		int& count;
	};


	// Removes another component from the window when it hears a press anywhere.
	class Remover : public ui::Component
	{
	public:
		Remover(ui::Component* victim) : ui::Component(Point(0, 0), Point(1, 1)), victim(victim) {}
		void OnMouseDown(int, int, unsigned) override
		{
			// Only the first press removes anything, as victim is null afterwards.
			if (victim)
				GetParentWindow()->RemoveComponent(victim);
			// Takes over the removed component, keeping it alive while the interrupted walk
			// returns. A second press resets this to null and deletes it.
			removed.reset(victim);
			victim = nullptr;
		}

	private:
		ui::Component* victim;
		std::unique_ptr<ui::Component> removed;
	};
}

TEST_F(WindowTest, OnlyTheTopMostChildIsPressedButEveryChildHearsThePress)
{
	wm().MouseButtonDown(140, 140, 1); // window-local (40, 40): inside both
	// Three coordinate systems meet here: Pressed is local to the child (140-100-30 is 10), Down
	// is local to the window, and the window's own hook gets screen coordinates.
	EXPECT_EQ((Log{ "b.Pressed(10,10)", "b.Down(40,40)", "a.Down(40,40)", "w.Down(140,140)" }), log);
	EXPECT_TRUE(window->HasFocus(b));

	log.clear();
	wm().MouseButtonUp(115, 115, 1); // inside a only
	// Released goes to the child under the pointer, although the press was on b.
	EXPECT_EQ((Log{ "a.Released(5,5)", "b.Up(15,15)", "a.Up(15,15)", "w.Up(115,115)" }), log);
}

TEST_F(WindowTest, APressOnNoChildClearsTheFocusAndOutsideAsksToExit)
{
	// The far edges count as inside: the window runs from 100 to 300 across and 100 to 200 down,
	// so x = 300 does not ask to exit and 301 does.
	const struct
	{
		const char* name;
		Point at;
		bool asksToExit;
	} cases[] = {
		{ "inside, on no child", Point(250, 150), false },
		{ "left of the window", Point(99, 150), true },
		{ "on the left edge", Point(100, 150), false },
		{ "on the right edge line", Point(300, 150), false },
		{ "right of the window", Point(301, 150), true },
		{ "on the bottom edge line", Point(150, 200), false },
		{ "below the window", Point(150, 201), true },
		{ "above the window", Point(150, 99), true },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		window->SetFocus(a);
		log.clear();
		wm().MouseButtonDown(c.at.x, c.at.y, 1);
		EXPECT_EQ(nullptr, window->GetFocus());
		EXPECT_EQ(c.asksToExit, !Only(log, "w.TryExit0").empty());
	}
	window->SetFocus(a);
	log.clear();
	wm().MouseButtonDown(115, 115, 1);
	EXPECT_TRUE(Only(log, "w.TryExit").empty()) << "a press on a child never asks";
}

TEST_F(WindowTest, LockedChildTicksButHoverPassesToTheChildBelow)
{
	b->SetLocked(true);
	// Moves the pointer without sending a move event, so the tick's hover is the first thing the
	// children hear.
	wm().SetMousePosition(Point(140, 140));
	wm().Tick();
	EXPECT_EQ((Log{ "a.Hover(30,30)", "a.Tick", "b.Tick", "w.Tick" }), log);

	log.clear();
	wm().MouseButtonDown(140, 140, 1);
	wm().KeyPressed('x', 'x', false, false, false);
	EXPECT_TRUE(Only(log, "b.").empty()) << "no clicks or keys for a locked child";
	EXPECT_EQ(a, window->GetFocus());
}

TEST_F(WindowTest, HiddenChildHoversAndTicksButIsNotDrawnAndGetsNoInput)
{
	b->SetVisible(false);
	wm().SetMousePosition(Point(140, 140));
	wm().Tick();
	wm().Draw();
	// b is hidden yet still takes the hover, so a beneath it gets none. Drawing starts with the
	// window's hook and hands children screen positions: 100+10 gives 110.
	EXPECT_EQ((Log{ "b.Hover(10,10)", "a.Tick", "b.Tick", "w.Tick", "w.Draw", "a.Draw(110,110)" }), log);

	log.clear();
	wm().MouseMoved(140, 140);
	wm().MouseButtonDown(140, 140, 1);
	wm().MouseButtonUp(140, 140, 1);
	EXPECT_TRUE(Only(log, "b.").empty());
	EXPECT_EQ(a, window->GetFocus());
}

TEST_F(WindowTest, WheelOverAHiddenChildReachesNobodyInside)
{
	b->SetVisible(false);
	wm().MouseWheel(140, 140, -1);
	// The hidden child still blocks WheelInside for a below it. Wheel itself reaches the visible
	// children in their own coordinates, unlike Down: 140-100-10 is 30.
	EXPECT_EQ((Log{ "a.Wheel(30,30)", "w.Wheel(140,140)" }), log);

	log.clear();
	b->SetVisible(true);
	wm().MouseWheel(140, 140, -1);
	EXPECT_EQ((Log{ "b.WheelInside(10,10)", "b.Wheel(10,10)", "a.Wheel(30,30)", "w.Wheel(140,140)" }), log);
}

TEST_F(WindowTest, PointerMovesEnterAndLeaveChildren)
{
	// The steps run in order, as each delta and each Enter or Leave depends on the step before. At
	// (140,140) a is under b but still hears MovedInside, with no second Enter; at (170,140) its
	// local x is 60, past its width of 50, so it leaves.
	const struct
	{
		Point to;
		Log heard;
	} steps[] = {
		{ Point(105, 105), { "b.Moved(-25,-25)", "a.Moved(-5,-5)", "w.Move(105,105)d(105,105)" } },
		{ Point(115, 115), { "b.Moved(-15,-15)", "a.Moved(5,5)", "a.MovedInside(5,5)", "a.Enter(5,5)",
		                     "w.Move(115,115)d(10,10)" } },
		{ Point(140, 140), { "b.Moved(10,10)", "b.MovedInside(10,10)", "b.Enter(10,10)", "a.Moved(30,30)",
		                     "a.MovedInside(30,30)", "w.Move(140,140)d(25,25)" } },
		{ Point(170, 140), { "b.Moved(40,10)", "b.MovedInside(40,10)", "a.Moved(60,30)", "a.Leave(60,30)",
		                     "w.Move(170,140)d(30,0)" } },
	};
	for (const auto& step : steps)
	{
		SCOPED_TRACE(testing::Message() << step.to.x << "," << step.to.y);
		log.clear();
		wm().MouseMoved(step.to.x, step.to.y);
		EXPECT_EQ(step.heard, log);
	}
}

TEST_F(WindowTest, KeysGoToTheFocusedUsableChildThenTheWindow)
{
	// The press gives a the focus; 'q' appears as 113 in the log.
	wm().MouseButtonDown(115, 115, 1);
	log.clear();
	wm().KeyPressed('q', 'q', false, false, false);
	wm().KeyReleased('q', 'q', false, false, false);
	EXPECT_EQ((Log{ "a.Key113", "w.Key113", "a.KeyUp113", "w.KeyUp113" }), log);

	log.clear();
	// Hiding the focused child cuts it off from keys, while the window's hook still runs.
	a->SetVisible(false);
	wm().KeyPressed('q', 'q', false, false, false);
	EXPECT_EQ((Log{ "w.Key113" }), log);
}

TEST_F(WindowTest, EscapeAndReturnPressTheCancelAndOkayButtons)
{
	int okays = 0, cancels = 0;
	ui::Button* okay = new ui::Button(Point(100, 70), Point(40, 16), "OK");
	ui::Button* cancel = new ui::Button(Point(150, 70), Point(40, 16), "Cancel");
	okay->SetActionCallback(new CountAction(okays));
	cancel->SetActionCallback(new CountAction(cancels));
	window->AddComponent(okay);
	window->AddComponent(cancel);
	const struct
	{
		const char* name;
		bool withButtons;
		int key;
		int okays, cancels;
		const char* asked;
	} cases[] = {
		{ "Escape without a cancel button", false, ui::KeyEscape, 0, 0, "w.TryExit1" },
		{ "Return without an okay button", false, ui::KeyReturn, 0, 0, "w.TryOkay0" },
		{ "Escape", true, ui::KeyEscape, 0, 1, "w.TryExit1" },
		{ "Return", true, ui::KeyReturn, 1, 0, "w.TryOkay0" },
		{ "keypad Enter", true, ui::KeyKeypadEnter, 1, 0, "w.TryOkay0" },
		{ "another key", true, 'a', 0, 0, nullptr },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Both buttons are children of the window in every case; only these pointers decide
		// whether Escape or Return finds one to press.
		window->SetOkay(c.withButtons ? okay : nullptr);
		window->SetCancel(c.withButtons ? cancel : nullptr);
		okays = cancels = 0;
		log.clear();
		wm().KeyPressed(c.key, 0, false, false, false);
		EXPECT_EQ(c.okays, okays);
		EXPECT_EQ(c.cancels, cancels);
		EXPECT_EQ(c.asked ? 1u : 0u, Only(log, "w.Try").size());
	}
	// A press outside never presses the cancel button.
	window->SetCancel(cancel);
	cancels = 0;
	// A press outside arrives as TryExit0 and Escape as TryExit1, and only the latter presses
	// cancel.
	wm().MouseButtonDown(5, 5, 1);
	EXPECT_EQ(0, cancels);
}

TEST_F(WindowTest, ChildRemovedDuringAWalkStopsThatEventOnly)
{
	// The remover is on top, so the walk (last to first) meets it before b and a.
	window->AddComponent(new Remover(b));
	log.clear();
	wm().MouseButtonDown(250, 150, 1);
	EXPECT_EQ((Log{ "w.Down(250,150)" }), log) << "a, later in the walk, hears nothing; the window's hook runs";

	log.clear();
	wm().MouseButtonUp(250, 150, 1);
	EXPECT_EQ((Log{ "a.Up(150,50)", "w.Up(250,150)" }), log) << "the next event of the frame reaches everyone";
}

TEST_F(WindowTest, StopDispatchSkipsTheRestOfOneEventAndTheWindowsHook)
{
	ui::Button* stopper = new ui::Button(Point(150, 10), Point(40, 20), "stop");
	// The action fires on the release, before the walk that would log Up, so the press entries are
	// complete and the release leaves none.
	stopper->SetActionCallback(Calls([this] { window->StopDispatch(); }));
	window->AddComponent(stopper);
	Click(260, 115);
	EXPECT_EQ((Log{ "b.Down(160,15)", "a.Down(160,15)", "w.Down(260,115)" }), log)
		<< "the release's walk and hook were skipped";

	log.clear();
	wm().MouseWheel(260, 115, 1);
	EXPECT_EQ((Log{ "b.Wheel(130,-15)", "a.Wheel(150,5)", "w.Wheel(260,115)" }), log);
}

TEST_F(WindowTest, DeleteLaterFromAButtonActionEndsTheClickAndTheWindow)
{
	ui::Button* close = new ui::Button(Point(0, 0), Point(200, 100), "close");
	close->SetActionCallback(Calls([this] {
		// Popped before DeleteLater, so the stack no longer holds the window when the dispatch
		// returns and deletes it.
		wm().PopWindow();
		window->DeleteLater();
	}));
	// Added last, so it would be the first to hear the release if the walk still ran.
	RecordingComponent* top = new RecordingComponent("top", log, Point(150, 80), Point(10, 10));
	window->AddComponent(close);
	window->AddComponent(top);
	wm().MouseButtonDown(250, 150, 1);
	log.clear();
	wm().MouseButtonUp(250, 150, 1);
	// No child hears the release walk and the window's own hook is skipped; the window is
	// deleted as the dispatch returns.
	EXPECT_EQ((Log{ "w.Deleted" }), log);
	EXPECT_EQ(nullptr, wm().GetWindow());
	window = nullptr; // gone; AddressSanitizer checks nothing touched it afterwards
}

TEST_F(WindowTest, AddingAComponentUnderThePointerEntersIt)
{
	// The child covers 140 to 160 on screen, being at (40,40) in a window at (100,100). Its edges
	// are outside for Enter, unlike the window's own edges for a press.
	const struct
	{
		Point pointer;
		bool enters;
	} cases[] = {
		{ Point(150, 150), true },  // strictly inside (140..160)
		{ Point(140, 150), false }, // on the left edge
		{ Point(160, 150), false }, // on the right edge
		{ Point(150, 139), false },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
		wm().SetMousePosition(c.pointer);
		// Children from earlier cases stay in the window, so the log is cleared to count one
		// addition at a time.
		log.clear();
		window->AddComponent(new RecordingComponent("n", log, Point(40, 40), Point(20, 20)));
		EXPECT_EQ(c.enters ? 1u : 0u, Only(log, "n.Enter").size());
	}
}

TEST_F(WindowTest, AComponentAddedTwiceOrRemovedStaysInOneList)
{
	RecordingWindow* other = new RecordingWindow("o", log);
	other->AddComponent(a);
	EXPECT_EQ(window, a->GetParentWindow()) << "a component of another window is ignored";
	EXPECT_EQ(0, other->GetComponentCount());

	window->SetFocus(a);
	// While a has a parent, adding it elsewhere does nothing, so it must be removed first. Removal
	// also clears the focus, which would otherwise name a component the window no longer holds.
	window->RemoveComponent(a);
	EXPECT_EQ(nullptr, window->GetFocus());
	EXPECT_EQ(nullptr, a->GetParentWindow());
	EXPECT_EQ(1, window->GetComponentCount());
	other->AddComponent(a);
	EXPECT_EQ(other, a->GetParentWindow()) << "a removed component can be added again";
	// other was never pushed, so teardown would not delete it.
	delete other;
}
