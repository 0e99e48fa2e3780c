// Putting a new program in place of an old one and starting it, on a copy of a "program" in a
// scratch folder: what is on disk afterwards, and that the new file really runs.
#include "client/UpdateStart.h"

#include "ClientTestSupport.h"
#include "client/UpdateCleanup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace
{

// Waits a few seconds at most for a file the started program writes.
bool AppearsSoon(const std::string& path)
{
	for (int i = 0; i < 500; i++)
	{
		if (std::filesystem::exists(path) && !ReadBytes(path).empty())
			return true;
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	return false;
}

} // namespace

TEST(UpdateStart, ReplacesAndStartsOrPutsTheOldProgramBack)
{
	struct Case
	{
		const char* name;
		bool programExists;
		bool script;      // the new bytes are a shell script that writes a marker; else junk
		int result;
		std::vector<std::string> entries; // the folder afterwards, marker aside
	};
	const Case cases[] = {
		{ "a script starts and the old file is moved aside", true, true, 0, { "prog", "prog_update.exe" } },
		{ "bytes nothing can run: the old program is back", true, false, 1, { "prog" } },
		{ "no program file: nothing is written", false, true, 1, {} },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ScratchFolder folder;
		const std::string program = folder.File("prog");
		const std::string marker = folder.File("marker");
		if (c.programExists)
			WriteBytes(program, "old program");
		const std::string bytes = c.script ? "#!/bin/sh\necho started > '" + marker + "'\n" : "not a program\n";

		// The bits must not depend on the umask of whoever runs the update.
		mode_t oldMask = umask(0077);
		int result = UpdateStart(program, bytes.data(), bytes.size());
		umask(oldMask);

		EXPECT_EQ(result, c.result);
		if (result == 0)
		{
			EXPECT_TRUE(AppearsSoon(marker)) << "the new program did not run";
			std::filesystem::remove(marker);
			EXPECT_EQ(ReadBytes(program), bytes);
			EXPECT_EQ(ModeOf(program), 0755);
			EXPECT_EQ(ReadBytes(UpdateLeftoverPath(program)), "old program");
		}
		else if (c.programExists)
		{
			EXPECT_EQ(ReadBytes(program), "old program");
		}
		EXPECT_EQ(folder.Entries(), c.entries);
	}
}
