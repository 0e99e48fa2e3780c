#include "client/UpdateCleanup.h"

#include "client/ProgramPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

TEST(UpdateCleanup, LeftoverName)
{
	struct Case
	{
		const char* program;
		const char* leftover;
	};
	const Case cases[] = {
		{"/opt/v/prog.exe", "/opt/v/prog_update.exe"},
		{"/opt/v/PROG.EXE", "/opt/v/PROG_update.exe"},
		{"/opt/v/prog.Exe", "/opt/v/prog_update.exe"},
		{"/usr/bin/vantorel", "/usr/bin/vantorel_update.exe"},
		{"/opt/v/prog.exe.old", "/opt/v/prog.exe.old_update.exe"},
		{"exe", "exe_update.exe"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.program);
		EXPECT_EQ(UpdateLeftoverPath(c.program), c.leftover);
	}
}

// One test for every case, run in order: they share the one leftover path beside this program,
// and separate tests may run at the same time.
TEST(UpdateCleanup, LeftoverBesideTheProgram)
{
	const std::string leftover = UpdateLeftoverPath(ProgramPath());
	ASSERT_FALSE(std::filesystem::exists(leftover)) << leftover << " is in the way";
	std::vector<int> sleeps;
	auto recordSleep = [&sleeps](int milliseconds) { sleeps.push_back(milliseconds); };

	{
		SCOPED_TRACE("a leftover file is removed");
		std::ofstream(leftover) << "old program";
		EXPECT_EQ(UpdateCleanup(recordSleep), 0);
		EXPECT_FALSE(std::filesystem::exists(leftover));
		EXPECT_TRUE(sleeps.empty());
	}
	{
		SCOPED_TRACE("no leftover is done at once");
		EXPECT_EQ(UpdateCleanup(recordSleep), 0);
		EXPECT_TRUE(sleeps.empty());
	}
	{
		SCOPED_TRACE("an undeletable leftover gives up after 60 attempts");
		// A folder with something in it cannot be removed, whoever runs the test.
		std::filesystem::create_directory(leftover);
		std::ofstream(leftover + "/busy") << "x";
		EXPECT_EQ(UpdateCleanup(recordSleep), 1);
		EXPECT_EQ(sleeps, std::vector<int>(60, 500));
		EXPECT_TRUE(std::filesystem::exists(leftover));
	}
	std::error_code ignored;
	std::filesystem::remove_all(leftover, ignored);
}
