// Sliders through the window manager: the value under the pointer, what the action hears
// across a drag, steps, and the handle on the raster.
#include <gtest/gtest.h>
#include "UiTestSupport.h"
#include "ui/Input.h"
#include "ui/Slider.h"
#include "ui/SliderAction.h"

namespace
{
	class CountChanges : public ui::SliderAction
	{
	public:
		explicit CountChanges(int& count) : count(count) {}
		void ValueChangedCallback(ui::Slider*) override { count++; }

	private:
		int& count;
	};

	class SliderTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			UiTest::SetUp();
			host = new ui::Window(ui::Point(0, 0), ui::Point(400, 200));
			wm().PushWindow(host);
		}

		ui::Slider* AddSlider(int width, int steps)
		{
			ui::Slider* slider = new ui::Slider(ui::Point(20, 30), ui::Point(width, 20), steps);
			slider->SetActionCallback(new CountChanges(changes));
			host->AddComponent(slider);
			return slider;
		}

		// Own x of the slider at 20, 30 to a raster point.
		static void Press(int x) { wm().MouseButtonDown(20 + x, 40, ui::ButtonLeft); }
		static void Move(int x) { wm().MouseMoved(20 + x, 40); }
		static void Release(int x) { wm().MouseButtonUp(20 + x, 40, ui::ButtonLeft); }

		ui::Window* host = nullptr;
		int changes = 0;
	};
}

TEST_F(SliderTest, ThePointerXGivesTheValue)
{
	struct Case
	{
		int x;
		int value;
	};
	// 106 wide, 10 steps: the track runs from x 3 to 103.
	const Case cases[] = { { 0, 0 }, { 3, 0 }, { 12, 0 }, { 13, 1 }, { 53, 5 }, { 102, 9 }, { 103, 10 }, { 105, 10 } };
	ui::Slider* slider = AddSlider(106, 10);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.x);
		Press(c.x);
		Release(c.x);
		EXPECT_EQ(slider->GetValue(), c.value);
	}
	// Dragged past either end, it stops at the ends.
	Press(50);
	Move(300);
	EXPECT_EQ(slider->GetValue(), 10);
	Move(-50);
	EXPECT_EQ(slider->GetValue(), 0);
	Release(-50);
}

TEST_F(SliderTest, ADragReportsEveryChangeOnce)
{
	ui::Slider* slider = AddSlider(106, 10);
	Press(3); // lands on the current value: nothing to report
	EXPECT_EQ(changes, 0);
	for (int x : { 13, 14, 20, 23, 53, 53 })
		Move(x);
	EXPECT_EQ(slider->GetValue(), 5);
	EXPECT_EQ(changes, 3); // 1, 2, 5
	Release(53);
	Move(103); // no longer dragging
	EXPECT_EQ(slider->GetValue(), 5);
	EXPECT_EQ(changes, 3);
}

TEST_F(SliderTest, StepsBoundTheValue)
{
	ui::Slider* slider = AddSlider(106, 10);
	slider->SetValue(8);
	slider->SetSteps(5);
	EXPECT_EQ(slider->GetValue(), 5);
	slider->SetValue(99);
	EXPECT_EQ(slider->GetValue(), 5);
	slider->SetValue(-3);
	EXPECT_EQ(slider->GetValue(), 0);
	slider->SetValue(4);
	slider->SetSteps(-5);
	EXPECT_EQ(slider->GetSteps(), 0);
	EXPECT_EQ(slider->GetValue(), 0);
	EXPECT_EQ(changes, 0); // setting from code is not reported
}

TEST_F(SliderTest, DrawsTheTrackAndTheHandleAtTheValue)
{
	ui::Slider* slider = AddSlider(106, 10);
	slider->SetValue(5);
	wm().Draw();
	const int sx = 20, sy = 30;
	EXPECT_EQ(Pixel(sx + 3, sy + 3), 0xFFFFFFu);       // track outline
	EXPECT_EQ(Pixel(sx + 102, sy + 16), 0xFFFFFFu);
	// Handle at (100 / 10) x 5 = 50: a 4 x 18 box at x 51.
	EXPECT_EQ(Pixel(sx + 51, sy + 1), 0xC8C8C8u);
	EXPECT_EQ(Pixel(sx + 54, sy + 18), 0xC8C8C8u);
	EXPECT_EQ(Pixel(sx + 52, sy + 8), 0x141414u);
	EXPECT_EQ(Pixel(sx + 55, sy + 8), 0u);

	// Without steps there is no handle, only the track.
	slider->SetSteps(0);
	wm().Draw();
	EXPECT_EQ(Pixel(sx + 3, sy + 3), 0xFFFFFFu);
	for (int x = sx + 4; x < sx + 102; x++)
		ASSERT_EQ(Pixel(x, sy + 8), 0u) << x;
}

TEST_F(SliderTest, ASliderWithNoTrackStaysAtZero)
{
	ui::Slider* slider = AddSlider(6, 10);
	Press(3);
	Move(5);
	Release(5);
	EXPECT_EQ(slider->GetValue(), 0);
	EXPECT_EQ(changes, 0);
}
