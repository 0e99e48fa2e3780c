/*
 * Checks how a window that puts itself on the window manager's stack is shown, covered, closed and
 * deleted. A counting subclass adds to an integer owned by the test, so the count can still be
 * read once the window is gone. The tests hold the window by a bare pointer and leave its deletion
 * to the window manager.
 */
#include <gtest/gtest.h>
#include "UiTestSupport.h"
#include "screens/activity/WindowActivity.h"
#include "ui/Button.h"

namespace
{
	// An activity that counts its deletions and exits from its own key dispatch.
	class CountedActivity : public WindowActivity
	{
	public:
		explicit CountedActivity(int& deletions) : WindowActivity(ui::Point(-1, -1), ui::Point(100, 50)), deletions(deletions)
		{
			// Runs after the base constructor, so it is true only if the base has already pushed
			// the window.
			pushedInConstructor = ui::WindowManager::Ref().GetWindow() == this;
		}
		~CountedActivity() override { deletions++; }
		void OnKeyPress(int, uint16_t, bool, bool, bool) override
		{
			Exit();
			Exit();
		}

		bool pushedInConstructor = false;

	private:
		int& deletions;
	};

	class WindowActivityTest : public uitest::UiTest
	{
	protected:
		uitest::Log log; // outlives the windows the fixture closes
	};
}

TEST_F(WindowActivityTest, ShowsItselfCentredBeforeTheSubclassIsBuilt)
{
	int deletions = 0;
	CountedActivity* activity = new CountedActivity(deletions);
	EXPECT_TRUE(activity->pushedInConstructor);
	EXPECT_EQ(wm().GetWindow(), activity);
	EXPECT_EQ(activity->position, ui::Point((WINDOWW - 100) / 2, (WINDOWH - 50) / 2));
}

TEST_F(WindowActivityTest, ShowOnTopAndHideWhenCoveredChangeNothing)
{
	int deletions = 0;
	CountedActivity* activity = new CountedActivity(deletions);
	activity->Show();
	wm().PopWindow();
	EXPECT_EQ(wm().GetWindow(), nullptr) << "Show on top pushed it a second time";

	// The pop above took the activity off the stack without deleting it, so the same object can go
	// back on.
	wm().PushWindow(activity);
	uitest::RecordingWindow* cover = new uitest::RecordingWindow("cover", log);
	wm().PushWindow(cover);
	// A Hide that simply popped the top window would take the cover off instead.
	activity->Hide();
	EXPECT_EQ(wm().GetWindow(), cover);
	EXPECT_TRUE(wm().IsOnStack(activity));
}

TEST_F(WindowActivityTest, ExitTwiceInItsOwnDispatchDeletesOnceAfterIt)
{
	int deletions = 0;
	new CountedActivity(deletions);
	wm().KeyPressed('a', 'a', false, false, false);
	EXPECT_EQ(deletions, 1);
	EXPECT_EQ(wm().GetWindow(), nullptr);
	// A deletion queued twice would raise the count to 2 here.
	wm().Tick();
	EXPECT_EQ(deletions, 1);
}

TEST_F(WindowActivityTest, ExitOutsideAnyDispatchDeletesAtTheNextTick)
{
	int deletions = 0;
	CountedActivity* activity = new CountedActivity(deletions);
	activity->Exit(); // as a prompt's answer or a request's delivery would
	EXPECT_EQ(wm().GetWindow(), nullptr);
	wm().Tick();
	EXPECT_EQ(deletions, 1);
}
