/*
 * Checks the base helpers: colour and number conversion, URL escaping, byte masks, regular
 * expressions, small vectors, and the platform calls for the executable path, the shell opener and
 * the clock. Most tests walk a table of named cases, with SCOPED_TRACE naming the one that failed.
 * The platform tests work on the real system instead: they start processes and leave their files
 * in a TempDir, which removes them on destruction. The opener program is a setting that outlives a
 * test, so the test that changes it also sets it back.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex.h>
#include <sstream>
#include <string>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include "base/Clock.h"
#include "base/ByteMask.h"
#include "base/MathHelpers.h"
#include "base/PlatformHelpers.h"
#include "base/TextHelpers.h"

namespace
{
	// A fresh directory under the system temp dir, removed with everything in it.
	class TempDir
	{
	public:
		TempDir()
		{
			// mkdtemp writes the generated name over the X characters, so this has to be a
			// writable array and not a string literal. On failure the path stays empty, which the
			// tests assert against and the destructor skips.
			char pattern[] = "/tmp/vantorel-math-XXXXXX";
			char* made = mkdtemp(pattern);
			path = made ? made : "";
		}
		~TempDir()
		{
			// The overload with an error code keeps a failed removal from throwing out of the
			// destructor.
			std::error_code ignored;
			if (!path.empty())
				std::filesystem::remove_all(path, ignored);
		}
		std::string path;
	};

	bool Exists(const std::string& path)
	{
		// Any stat failure counts as absent, including a directory that cannot be searched.
		struct stat st;
		return stat(path.c_str(), &st) == 0;
	}

	std::string ReadFile(const std::string& path)
	{
		std::ifstream in(path, std::ios::binary);
		std::stringstream text;
		text << in.rdbuf();
		return text.str();
	}
}

TEST(MathTest, HsvToRgb)
{
	struct Case { const char* name; int h, s, v; int r, g, b; };
	// Hues outside 0 to 359 wrap around the circle: 480 - 360 = 120 is green and -120 + 360 = 240
	// is blue.
	const Case cases[] = {
		{ "red", 0, 255, 255, 255, 0, 0 },
		{ "green", 120, 255, 255, 0, 255, 0 },
		{ "blue", 240, 255, 255, 0, 0, 255 },
		{ "yellow", 60, 255, 255, 255, 255, 0 },
		{ "grey has no hue", 0, 0, 128, 128, 128, 128 },
		{ "black", 200, 255, 0, 0, 0, 0 },
		// Truncation twice: int(0.50196 x 255) = 128 plus m = int(126.99999) = 126.
		{ "half saturation truncates", 0, 128, 255, 254, 126, 126 },
		{ "hue 360 is red", 360, 255, 255, 255, 0, 0 },
		{ "hue 480 is green", 480, 255, 255, 0, 255, 0 },
		{ "hue -120 is blue", -120, 255, 255, 0, 0, 255 },
		{ "hue 720 is red", 720, 255, 255, 255, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// No channel can be -1, so an output that was never written fails the comparison.
		int r = -1, g = -1, b = -1;
		HsvToRgb(c.h, c.s, c.v, &r, &g, &b);
		EXPECT_EQ(r, c.r);
		EXPECT_EQ(g, c.g);
		EXPECT_EQ(b, c.b);
	}
}

TEST(MathTest, RgbToHsv)
{
	struct Case { const char* name; int r, g, b; int h, s, v; };
	// Where the colour leaves hue or saturation undefined, 0 is expected: grey has neither, and
	// black has value 0 as well.
	const Case cases[] = {
		{ "green", 0, 255, 0, 120, 255, 255 },
		{ "grey", 100, 100, 100, 0, 0, 100 },
		{ "red", 255, 0, 0, 0, 255, 255 },
		{ "blue", 0, 0, 255, 240, 255, 255 },
		{ "magenta", 255, 0, 255, 300, 255, 255 },
		{ "black", 0, 0, 0, 0, 0, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		int h = -1, s = -1, v = -1;
		RgbToHsv(c.r, c.g, c.b, &h, &s, &v);
		EXPECT_EQ(h, c.h);
		EXPECT_EQ(s, c.s);
		EXPECT_EQ(v, c.v);
	}
}

TEST(MathTest, UrlEscape)
{
	struct Case { const char* name; std::string in, out; };
	// Only ASCII letters and digits pass unescaped, so even the dash and the tilde become hex. The
	// zero-byte case gives its length of 5 explicitly, since a plain literal would already end at
	// the zero.
	const Case cases[] = {
		{ "space and ampersand", "a b&c", "a%20b%26c" },
		{ "letters and digits pass", "Az09", "Az09" },
		{ "empty", "", "" },
		{ "punctuation", "-_.~/?=", "%2D%5F%2E%7E%2F%3F%3D" },
		{ "high bytes upper-case hex", "\xE9\xFF", "%E9%FF" },
		{ "stops at a zero byte", std::string("ab\0cd", 5), "ab" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(UrlEscape(c.in), c.out);
	}
}

TEST(MathTest, StringToNumberReadsLikeFormattedInput)
{
	struct Case { const char* text; int value; };
	// Reading skips leading blanks and stops at the first character that cannot continue an
	// integer, so 3.9 gives 3. A number too large for an int gives 0, not the nearest limit.
	const Case cases[] = {
		{ "", 0 }, { "  42", 42 }, { "-7", -7 }, { "+5", 5 }, { "12ab", 12 }, { "abc", 0 },
		{ "99999999999", 0 }, { "-2147483648", INT_MIN }, { "2147483647", INT_MAX }, { "3.9", 3 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.text);
		EXPECT_EQ(StringToNumber(c.text), c.value);
	}
}

TEST(MathTest, ScaleSignAndClamp)
{
	struct Scale { const char* name; float value, low, high; int expected; };
	// The position in the range is scaled to 255 and truncated: 5 of 10 gives 127.5 and so 127,
	// and (300 - 273.15) / 100 x 255 is about 68.5 and so 68. An empty range and a NaN both have
	// to give 0.
	const Scale scales[] = {
		{ "middle truncates", 5.0f, 0.0f, 10.0f, 127 },
		{ "low end", 0.0f, 0.0f, 10.0f, 0 },
		{ "high end", 10.0f, 0.0f, 10.0f, 255 },
		{ "below", -1.0f, 0.0f, 10.0f, 0 },
		{ "above", 11.0f, 0.0f, 10.0f, 255 },
		{ "offset range", 300.0f, 273.15f, 373.15f, 68 },
		{ "empty range", 3.0f, 3.0f, 3.0f, 0 },
		{ "not a number", NAN, 0.0f, 10.0f, 0 },
	};
	for (const Scale& c : scales)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(ScaleToByte(c.value, c.low, c.high), c.expected);
	}

	struct Sign { const char* name; float value; int expected; };
	const Sign signs[] = {
		{ "negative", -0.5f, -1 }, { "positive", 3.0f, 1 }, { "zero", 0.0f, 0 },
		{ "negative zero", -0.0f, 0 }, { "not a number", NAN, 0 }, { "infinity", -INFINITY, -1 },
	};
	for (const Sign& c : signs)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(SignOf(c.value), c.expected);
	}

	EXPECT_EQ(ClampFloat(-5.0f, 0.0f, 9999.0f), 0.0f);
	EXPECT_EQ(ClampFloat(10000.0f, 0.0f, 9999.0f), 9999.0f);
	EXPECT_EQ(ClampFloat(300.5f, 0.0f, 9999.0f), 300.5f);
}

TEST(MathTest, MaskBytesRepeatsTheMask)
{
	char buffer[7] = { '\x7F', '\x7F', '\x7F', '\x7F', '\x7F', '\x7F', '\x7F' };
	const unsigned char mask[3] = { 0x0F, 0xF0, 0x00 };
	MaskBytes(buffer, mask, 7, 3);
	// Seven bytes under a three-byte mask end in the middle of a repeat, so the last byte meets
	// 0x0F again. 0x7F & 0xF0 is 0x70; with the top bit clear throughout, the signedness of char
	// does not matter.
	const char expected[7] = { 0x0F, 0x70, 0x00, 0x0F, 0x70, 0x00, 0x0F };
	for (int i = 0; i < 7; i++)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(buffer[i], expected[i]);
	}

	// The gravity use: whole float words kept or turned into +0.
	float forces[2] = { -1.5f, 2.5f };
	// All ones keep every bit of -1.5, and all zeros clear 2.5 to the bit pattern of +0. The
	// signbit check is needed because -0 compares equal to 0.
	const unsigned words[2] = { ~0u, 0u };
	MaskBytes((char*)forces, words, sizeof(forces), sizeof(words));
	EXPECT_EQ(forces[0], -1.5f);
	EXPECT_FALSE(std::signbit(forces[1]));
	EXPECT_EQ(forces[1], 0.0f);

	char untouched[2] = { 'a', 'b' };
	MaskBytes(untouched, mask, 2, 0); // no mask: nothing to AND with
	EXPECT_EQ(untouched[0], 'a');
}

TEST(MathTest, RegexMatchReturnCodes)
{
	struct Case { const char* name; const char* text; const char* pattern; int expected; };
	// The patterns use POSIX basic syntax, where braces, the bar and the plus sign are ordinary
	// characters. A backslash before a parenthesis opens a group there, so the pattern that never
	// closes it is invalid.
	const Case cases[] = {
		{ "anchored match", "{c:123|title}", "^{c:[0-9]*|.*}$", 0 },
		{ "unanchored finds inside", "abc", "b", 0 },
		{ "no match", "abc", "^b$", REG_NOMATCH },
		{ "basic syntax: + is literal", "aaa", "^a+$", REG_NOMATCH },
		{ "invalid pattern", "abc", "a\\(", 1 },
		{ "unbalanced bracket", "abc", "[a", 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(RegexMatch(c.text, c.pattern), c.expected);
	}
}

TEST(MathTest, VectorsAndMatrices)
{
	Vector2 p(1.0f, 2.0f), q(0.5f, -4.0f);
	Vector2 sum = VectorAdd(p, q), diff = VectorSubtract(p, q);
	EXPECT_EQ(sum.x, 1.5f);
	EXPECT_EQ(sum.y, -2.0f);
	EXPECT_EQ(diff.x, 0.5f);
	EXPECT_EQ(diff.y, 6.0f);

	struct Case { const char* name; Matrix2 m; Vector2 v, expected; };
	// The matrix is given row by row: (1, 2, 3, 4) times (5, 6) is 1x5 + 2x6 = 17 and 3x5 + 4x6 =
	// 39. These small whole numbers are exact in a float, so plain equality will do.
	const Case cases[] = {
		{ "identity", Matrix2(1, 0, 0, 1), Vector2(3, 4), Vector2(3, 4) },
		{ "quarter turn", Matrix2(0, -1, 1, 0), Vector2(1, 0), Vector2(0, 1) },
		{ "horizontal flip", Matrix2(-1, 0, 0, 1), Vector2(3, 4), Vector2(-3, 4) },
		{ "row by row", Matrix2(1, 2, 3, 4), Vector2(5, 6), Vector2(17, 39) },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Vector2 r = MatrixMultiplyVector(c.m, c.v);
		EXPECT_EQ(r.x, c.expected.x);
		EXPECT_EQ(r.y, c.expected.y);
	}
}

TEST(MathTest, ExecutablePathIsTheRunningBinary)
{
	// The name the kernel executed, resolved independently of /proc.
	const char* executed = (const char*)getauxval(AT_EXECFN);
	ASSERT_NE(executed, nullptr);
	char resolved[PATH_MAX];
	ASSERT_NE(realpath(executed, resolved), nullptr);

	char* path = GetExecutablePath();
	ASSERT_NE(path, nullptr);
	EXPECT_STREQ(path, resolved);
	std::string own = path;
	// The caller owns the returned buffer and releases it with free; the text was copied out first
	// because it is needed below.
	std::free(path);

	// A path longer than the first 64-byte guess: run a copy of this test from a long
	// directory, where the same check needs the buffer to grow.
	if (own.size() >= 64)
		return;
	TempDir dir;
	ASSERT_FALSE(dir.path.empty());
	// With 80 letters in the directory name the copy's path exceeds 64 characters, so the child
	// returns at the length check above and does not fork again.
	std::string longDir = dir.path + "/" + std::string(80, 'd');
	ASSERT_EQ(mkdir(longDir.c_str(), 0700), 0);
	std::string copy = longDir + "/test_copy";
	std::error_code copyError;
	ASSERT_TRUE(std::filesystem::copy_file(own, copy, copyError)) << copyError.message();
	pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0)
	{
		execl(copy.c_str(), copy.c_str(), "--gtest_filter=MathTest.ExecutablePathIsTheRunningBinary",
		      (char*)nullptr);
		// Reached only if execl failed. _exit leaves without running the parent's exit handlers in
		// the child, and the 127 fails the status check below.
		_exit(127);
	}
	int status = 0;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(MathTest, OpenWithShellPassesTheTextAsOneArgument)
{
	TempDir dir;
	ASSERT_FALSE(dir.path.empty());
	// A stand-in opener that records the argument it was given.
	const std::string recorder = dir.path + "/opener";
	const std::string recorded = dir.path + "/argument";
	{
		// The inner block closes the stream, so the script is complete on disk before it is made
		// executable and run.
		std::ofstream script(recorder);
		// The script writes to a .part file and then renames it, so the loop waiting for the
		// recorded file cannot see it half written.
		script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << recorded << ".part'\nmv '" << recorded << ".part' '"
		       << recorded << "'\n";
	}
	ASSERT_EQ(chmod(recorder.c_str(), 0700), 0);
	SetShellOpenProgram(recorder);

	const std::string marker = dir.path + "/pwned";
	// Each of the separators and substitutions would create the marker file if a shell interpreted
	// the text. The test wants the text recorded unchanged and no marker.
	const std::string target = "https://example.invalid/?q=1; touch " + marker + " $(touch " + marker +
	                           ") `touch " + marker + "` && touch " + marker;
	OpenWithShell(target);

	// The opener may still be running when the call returns, so the test polls for its file, for
	// at most 20 seconds.
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	while (!Exists(recorded) && std::chrono::steady_clock::now() < deadline)
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	// Set back before the assertions, because a failing ASSERT leaves the test at once.
	SetShellOpenProgram("xdg-open");
	ASSERT_TRUE(Exists(recorded)) << "the opener never ran";
	EXPECT_EQ(ReadFile(recorded), target);
	EXPECT_FALSE(Exists(marker));

	// A missing opener is not an error the caller sees.
	SetShellOpenProgram(dir.path + "/missing");
	OpenWithShell("https://example.invalid/");
	SetShellOpenProgram("xdg-open");
}

TEST(MathTest, TicksAreMonotonicMilliseconds)
{
	uint64_t start = GetTicks();
	std::this_thread::sleep_for(std::chrono::milliseconds(30));
	uint64_t later = GetTicks();
	// sleep_for waits at least the time asked, which gives the lower bound; the upper one leaves
	// ample room for a busy machine.
	EXPECT_GE(later - start, 30u);
	EXPECT_LT(later - start, 10000u);
	EXPECT_GE(GetTicks(), later);
}
