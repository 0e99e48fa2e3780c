// Which video driver starts: the X11 window unless SDL_VIDEODRIVER names another, and no start
// at all (with a message) when there is no window to draw in.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include "app/Video.h"

TEST(VideoDriver, OnlyANamedDriverReplacesTheWindow)
{
	struct Case
	{
		const char* name;
		const char* named;   // SDL_VIDEODRIVER
		const char* display; // DISPLAY
		std::string driver;
		int attempts;
		bool refused;
	};
	const Case cases[] = {
		{ "an X display", nullptr, ":57", "x11", 5, false },
		{ "an empty SDL_VIDEODRIVER is none", "", ":57", "x11", 5, false },
		{ "the tests' dummy", "dummy", nullptr, "dummy", 1, false },
		{ "a text-mode driver named on purpose", "caca", ":57", "caca", 1, false },
		{ "X11 named in capitals", "X11", ":57", "X11", 5, false },
		{ "no display", nullptr, nullptr, "x11", 5, true },
		{ "an empty display", nullptr, "", "x11", 5, true },
		{ "X11 named, no display", "x11", nullptr, "x11", 5, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		VideoDriverChoice choice = ChooseVideoDriver(c.named, c.display);
		EXPECT_EQ(choice.driver, c.driver);
		EXPECT_EQ(choice.attempts, c.attempts);
		EXPECT_EQ(!choice.problem.empty(), c.refused) << choice.problem;
	}
}

// Each case in a fresh process of its own: the video system is process-wide.
class VideoStartDeathTest : public ::testing::Test
{
protected:
	void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(VideoStartDeathTest, WithoutADisplayItStopsAtOnceAndSaysSo)
{
	const auto started = std::chrono::steady_clock::now();
	EXPECT_EXIT({
		unsetenv("SDL_VIDEODRIVER");
		unsetenv("DISPLAY");
		std::_Exit(StartVideo());
	}, ::testing::ExitedWithCode(1), "Initializing SDL: DISPLAY is not set.*SDL_VIDEODRIVER");
	EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// SDL's own fallback would start a driver that draws in the terminal here, or the dummy one.
TEST_F(VideoStartDeathTest, ADisplayThatNeverAnswersIsTriedForASecondThenRefused)
{
	const auto started = std::chrono::steady_clock::now();
	EXPECT_EXIT({
		unsetenv("SDL_VIDEODRIVER");
		setenv("DISPLAY", ":65000", 1);
		std::_Exit(StartVideo());
	}, ::testing::ExitedWithCode(1), "Couldn't open X11 display \":65000\" in 5 tries");
	const auto took = std::chrono::steady_clock::now() - started;
	EXPECT_GE(took, std::chrono::milliseconds(1000));
	EXPECT_LT(took, std::chrono::seconds(10));
}

TEST_F(VideoStartDeathTest, TheNamedDummyDriverStartsWithoutADisplay)
{
	EXPECT_EXIT({
		setenv("SDL_VIDEODRIVER", "dummy", 1);
		unsetenv("DISPLAY");
		std::_Exit(StartVideo() == 0 ? 7 : 8);
	}, ::testing::ExitedWithCode(7), "");
}
