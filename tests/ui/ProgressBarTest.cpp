// Progress bars: stored progress, the filled bar, the endless block and the status colour.
#include <gtest/gtest.h>
#include "UiTestSupport.h"
#include "graphics/Graphics.h"
#include "ui/ProgressBar.h"

namespace
{
	constexpr unsigned int kBar = 0xFFD820; // the warning colour

	class ProgressBarTest : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			UiTest::SetUp();
			host = new ui::Window(ui::Point(0, 0), ui::Point(400, 200));
			wm().PushWindow(host);
			bar = new ui::ProgressBar(ui::Point(x0, y0), ui::Point(104, 20), 0, "");
			host->AddComponent(bar);
		}

		// Which of the inner columns on the middle row show the bar colour.
		std::string Filled()
		{
			wm().Draw();
			std::string out;
			for (int x = x0 + 2; x < x0 + 102; x++)
				out += Pixel(x, y0 + 10) == kBar ? '#' : '.';
			return out;
		}

		int WhiteTextPixels()
		{
			wm().Draw();
			int white = 0;
			for (int y = y0 + 2; y < y0 + 18; y++)
				for (int x = x0 + 2; x < x0 + 102; x++)
					white += Pixel(x, y) == 0xFFFFFFu;
			return white;
		}

		const int x0 = 30, y0 = 40;
		ui::Window* host = nullptr;
		ui::ProgressBar* bar = nullptr;
	};
}

TEST_F(ProgressBarTest, ProgressAbove100IsStoredAs100)
{
	ui::ProgressBar made(ui::Point(0, 0), ui::Point(10, 10), 250, "s");
	EXPECT_EQ(made.GetProgress(), 100);
	bar->SetProgress(250);
	EXPECT_EQ(bar->GetProgress(), 100);
	bar->SetProgress(-1);
	EXPECT_EQ(bar->GetProgress(), -1);
	bar->SetStatus("Working");
	EXPECT_EQ(bar->GetStatus(), "Working");
}

TEST_F(ProgressBarTest, TheBarFillsItsShareOfTheInnerWidth)
{
	struct Case
	{
		int progress;
		int filled;
	};
	const Case cases[] = { { 0, 0 }, { 1, 1 }, { 50, 50 }, { 100, 100 } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.progress);
		bar->SetProgress(c.progress);
		EXPECT_EQ(Filled(), std::string(c.filled, '#') + std::string(100 - c.filled, '.'));
	}
	// At 100 the bar reaches the outline and no further.
	EXPECT_EQ(Pixel(x0 + 1, y0 + 10), 0u);
	EXPECT_EQ(Pixel(x0 + 102, y0 + 10), 0u);
	EXPECT_EQ(Pixel(x0 + 103, y0 + 10), 0xFFFFFFu);
}

TEST_F(ProgressBarTest, TheStatusTurnsBlackFrom50)
{
	bar->SetStatus("MMMMMMMMMMMMMMMM");
	bar->SetProgress(49);
	EXPECT_GT(WhiteTextPixels(), 0);
	bar->SetProgress(50);
	EXPECT_EQ(WhiteTextPixels(), 0);
}

TEST_F(ProgressBarTest, TheEndlessBlockSlidesAndWrapsAround)
{
	bar->SetProgress(-1);
	EXPECT_EQ(Filled(), std::string(40, '#') + std::string(60, '.'));
	for (int i = 0; i < 50; i++)
		wm().Tick();
	EXPECT_EQ(Filled(), std::string(50, '.') + std::string(40, '#') + std::string(10, '.'));
	for (int i = 0; i < 25; i++)
		wm().Tick();
	// At 75 the block runs past the end: 26 columns there (one over the inner width), 14 at the start.
	EXPECT_EQ(Filled(), std::string(14, '#') + std::string(61, '.') + std::string(25, '#'));
	EXPECT_EQ(Pixel(x0 + 102, y0 + 10), kBar);
	for (int i = 0; i < 26; i++)
		wm().Tick();
	EXPECT_EQ(Filled(), std::string(40, '#') + std::string(60, '.')); // past 100: back to the start
}
