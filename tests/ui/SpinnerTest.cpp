// Spinners: the turn every fourth tick and the spokes on the raster.
#include <gtest/gtest.h>
#include <cmath>
#include "UiTestSupport.h"
#include "ui/Spinner.h"

namespace
{
	class SpinnerTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			UiTest::SetUp();
			host = new ui::Window(ui::Point(0, 0), ui::Point(400, 200));
			wm().PushWindow(host);
			spinner = new ui::Spinner(ui::Point(50, 60), ui::Point(20, 20));
			host->AddComponent(spinner);
		}

		ui::Window* host = nullptr;
		ui::Spinner* spinner = nullptr;
	};
}

TEST_F(SpinnerTest, TurnsAQuarterRadianEveryFourthTick)
{
	struct Step
	{
		int ticks;
		float angle;
	};
	const Step steps[] = { { 3, 0.0f }, { 1, 0.25f }, { 3, 0.25f }, { 1, 0.5f }, { 8, 1.0f } };
	for (const Step& s : steps)
	{
		for (int i = 0; i < s.ticks; i++)
			wm().Tick();
		EXPECT_FLOAT_EQ(spinner->GetAngle(), s.angle);
	}
}

TEST_F(SpinnerTest, SpokesFadeFromBlackToNearWhiteAroundTheRing)
{
	// r = 10, R = 13 around (60, 70). The last spoke, e = 5.75, is grey (int)(5.75 / 6 x 255) = 244.
	auto SpokeEnd = [](float a, float radius) {
		return ui::Point((int)(60 + radius * std::sin(a)), (int)(70 + radius * std::cos(a)));
	};
	wm().Draw();
	ui::Point outer = SpokeEnd(5.75f, 13);
	EXPECT_EQ(Pixel(outer.x, outer.y), 0xF4F4F4u);
	int brightest = 0;
	for (int y = 50; y < 90; y++)
		for (int x = 40; x < 80; x++)
			brightest = std::max(brightest, (int)(Pixel(x, y) & 0xFF));
	EXPECT_EQ(brightest, 244);
	EXPECT_EQ(Pixel(60, 70), 0u); // the centre stays clear

	// Four ticks later the ring has turned: that spoke's end moved with it.
	for (int i = 0; i < 4; i++)
		wm().Tick();
	wm().Draw();
	ui::Point turned = SpokeEnd(5.75f + 0.25f, 13);
	EXPECT_EQ(Pixel(turned.x, turned.y), 0xF4F4F4u);
}
