/*
 * Checks the file helpers against real files, folders and FIFOs, since most of the rules concern
 * what the system does with them. The fixture gives each test a new folder under /tmp and removes
 * it afterwards. Most tests walk a table of cases, with a trace naming the case in any failure.
 * Folder listings are sorted before they are compared, because the system gives entries in no
 * fixed order.
 */
#include "client/FileHelpers.h"
#include "client/Preferences.h"
#include "FifoSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <sys/stat.h>

namespace
{

// Names passed to Path, Put and Contents are relative to root_. When SetUp fails, the test body is
// skipped but TearDown still runs, then with an empty root_ that removes nothing.
class FileHelpersTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/vantorel-files-XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		root_ = pattern;
	}
	void TearDown() override
	{
		// With an error_code remove_all reports through it instead of throwing, so a failed
		// clean-up does not fail the test.
		std::error_code ignored;
		std::filesystem::remove_all(root_, ignored);
	}

	std::string Path(const std::string& name) const { return root_ + "/" + name; }
	void Put(const std::string& name, const std::string& bytes) const
	{
		// The unnamed stream is closed at the end of the statement, so the bytes are in the file
		// before the next line reads it.
		std::ofstream(Path(name), std::ios::binary) << bytes;
	}
	std::string Contents(const std::string& name) const
	{
		std::ifstream in(Path(name), std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	std::string root_;
};

// Orders by byte value, capitals before small letters: "X.vtb" comes before "a.vtb". The expected
// lists below have to be written in that order.
std::vector<std::string> Sorted(std::vector<std::string> paths)
{
	std::sort(paths.begin(), paths.end());
	return paths;
}

} // namespace

TEST_F(FileHelpersTest, ReadFile)
{
	// The length is given because a plain literal would end at the zero byte and leave just "a".
	const std::string binary("a\0b\xff\n", 5);
	Put("binary", binary);
	Put("empty", "");
	ASSERT_EQ(mkdir(Path("folder").c_str(), 0777), 0);
	struct Case
	{
		const char* name;
		std::string bytes;
	};
	const Case cases[] = {
		{"binary", binary},
		{"empty", ""},
		{"missing", ""},
		{"folder", ""}, // a folder opens on Linux but has no bytes to give
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::vector<char> bytes = ReadFile(Path(c.name));
		// An empty result does not tell an empty file from a missing one or a folder.
		EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
	}
}

// Opening a FIFO for reading waits for a writer: every reader must refuse it first.
TEST_F(FileHelpersTest, ReadersRefuseAFifoWithoutWaiting)
{
	const std::string fifo = Path("brush.vtb");
	ASSERT_TRUE(MakeFifo(fifo));
	struct Case
	{
		const char* reader;
		// Gives true when the reader turned the FIFO down.
		std::function<bool()> refuses;
	};
	const Case cases[] = {
		{"ReadFile", [&] { return ReadFile(fifo).empty(); }},
		{"FileExists", [&] { return !FileExists(fifo); }},
		{"ReadRegularFile", [&] {
			 std::string bytes;
			 return ReadRegularFile(fifo, bytes) == RegularRead::NotRegular;
		 }},
		{"OpenRegularFile", [&] { return OpenRegularFile(fifo, O_RDONLY) < 0; }},
		{"Preferences", [&] {
			 // The defaults show that nothing was read: user ID 0, and the fallback 1 for "Scale".
			 Preferences preferences(fifo);
			 return preferences.Read().ID == 0 && preferences.GetInteger("Scale", 1) == 1;
		 }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.reader);
		bool refused = false;
		// The reader runs on another thread, which is joined before this call returns, so refused
		// can be read afterwards without a lock.
		ExpectNoWaitOn(fifo, [&] { refused = c.refuses(); });
		EXPECT_TRUE(refused);
	}
}

// The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9.
TEST_F(FileHelpersTest, ReadRegularFileReadsUpToTheLargestAskedFor)
{
	Put("ten", "0123456789");
	struct Case
	{
		size_t maxBytes;
		RegularRead result;
		std::string bytes;
	};
	const Case cases[] = {
		{size_t(-1), RegularRead::Read, "0123456789"},
		{10, RegularRead::Read, "0123456789"},
		{9, RegularRead::TooLarge, ""},
		{0, RegularRead::TooLarge, ""},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.maxBytes);
		// Filled beforehand, so the check shows that a refused read empties the vector instead of
		// leaving the old bytes.
		std::vector<char> bytes = {'o', 'l', 'd'};
		EXPECT_EQ(ReadRegularFile(Path("ten"), bytes, 0, c.maxBytes), c.result);
		EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
	}
}

TEST_F(FileHelpersTest, WriteFileReportsFailureAsTrue)
{
	const std::vector<char> longer = {'l', 'o', 'n', 'g', '\0', 'x'};
	const std::vector<char> shorter = {'s'};
	EXPECT_FALSE(WriteFile(longer, Path("out")));
	// Six bytes with the zero among them: writing must not stop at it.
	EXPECT_EQ(Contents("out"), std::string("long\0x", 6));
	EXPECT_FALSE(WriteFile(shorter, Path("out")));
	EXPECT_EQ(Contents("out"), "s"); // truncated, not overwritten in place

	// A missing parent folder is a failure and is not created along the way; the last check tries
	// a folder as the target itself.
	EXPECT_TRUE(WriteFile(shorter, Path("missing/out")));
	EXPECT_FALSE(std::filesystem::exists(Path("missing")));
	EXPECT_TRUE(WriteFile(shorter, root_));
}

TEST_F(FileHelpersTest, WriteFileOnAFullDiskIsAFailure)
{
	if (!std::filesystem::exists("/dev/full"))
		GTEST_SKIP() << "no /dev/full";
	// The buffered bytes only meet the full disk when the file is closed.
	EXPECT_TRUE(WriteFile(std::vector<char>(100, 'x'), "/dev/full"));
}

TEST_F(FileHelpersTest, FileExistsOnlyForReadableFiles)
{
	Put("file", "x");
	Put("empty", "");
	ASSERT_EQ(mkdir(Path("folder").c_str(), 0777), 0);
	struct Case
	{
		const char* name;
		bool exists;
	};
	const Case cases[] = {{"file", true}, {"empty", true}, {"folder", false}, {"missing", false}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(FileExists(Path(c.name)), c.exists);
	}
}

TEST_F(FileHelpersTest, MakeDirectoryMakesOneLevel)
{
	EXPECT_EQ(MakeDirectory(Path("Brushes")), 0);
	struct stat info;
	ASSERT_EQ(stat(Path("Brushes").c_str(), &info), 0);
	EXPECT_TRUE(S_ISDIR(info.st_mode));
	// The mask can only be read by setting a new one, so it is set to 0 and put back at once. With
	// a mask of 022 the folder must have mode 0777 & ~022 = 0755.
	mode_t mask = umask(0);
	umask(mask);
	EXPECT_EQ(info.st_mode & 0777, 0777 & ~mask);

	// -1 stands both for a name already taken and for a missing parent.
	EXPECT_EQ(MakeDirectory(Path("Brushes")), -1);
	EXPECT_EQ(MakeDirectory(Path("a/b")), -1);
}

TEST_F(FileHelpersTest, DirectorySearch)
{
	ASSERT_EQ(mkdir(Path("Brushes").c_str(), 0777), 0);
	// Near misses among the names: ".vtb" is an extension with no name before it, "X.VTB" differs
	// in case, "vtb.txt" has the letters in the wrong place, and "abc" is shorter than the
	// extension.
	for (const char* name : {"a.vtb", ".vtb", "X.VTB", "X.vtb", "long.vtb", "vtb.txt", "abc", "notes.txt"})
		Put(std::string("Brushes/") + name, "");
	ASSERT_EQ(mkdir(Path("Brushes/dir.vtb").c_str(), 0777), 0); // entries are not told apart by type
	const std::string folder = Path("Brushes") + "/";

	struct Case
	{
		const char* name;
		std::string directory;
		std::string search;
		std::vector<std::string> found;
	};
	// Letter case is ignored in the search text but not in the extension: "x" finds "X.vtb", while
	// "X.VTB" is never listed.
	const Case cases[] = {
		{"empty search lists the extension", Path("Brushes"), "", {"X.vtb", "a.vtb", "dir.vtb", "long.vtb"}},
		{"a trailing slash is not doubled", Path("Brushes") + "/", "", {"X.vtb", "a.vtb", "dir.vtb", "long.vtb"}},
		{"search ignores letter case", Path("Brushes"), "x", {"X.vtb"}},
		{"search anywhere in the name", Path("Brushes"), "On", {"long.vtb"}},
		{"extension is not searched", Path("Brushes"), "vtb", {}},
		{"folder part is not searched", Path("Brushes"), "brush", {}},
		{"missing folder", Path("Missing"), "", {}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::vector<std::string> expected;
		// Results carry the folder with a single slash, whether or not the caller's folder ended
		// in one.
		for (const std::string& name : c.found)
			expected.push_back(folder + name);
		EXPECT_EQ(Sorted(DirectorySearch(c.directory, c.search, ".vtb")), expected);
	}
}

TEST_F(FileHelpersTest, DirectorySearchExtensions)
{
	ASSERT_EQ(mkdir(Path("Saves").c_str(), 0777), 0);
	for (const char* name : {"one.qcs", "two.stm", "save3.qcs", "stm.qcs.bak", "image.png"})
		Put(std::string("Saves/") + name, "");
	const std::string folder = Path("Saves") + "/";

	struct Case
	{
		const char* name;
		std::string search; // already upper case, as callers pass it
		std::vector<std::string> extensions;
		std::vector<std::string> found;
	};
	// "SAV" also occurs in the folder name "Saves"; if that part were searched, all three saves
	// would be found instead of one. The lower-case "one" finds nothing although "one.qcs" exists,
	// because names are compared in upper case and the search text is taken as given.
	const Case cases[] = {
		{"either extension", "", {".qcs", ".stm"}, {"one.qcs", "save3.qcs", "two.stm"}},
		{"the folder name does not match everything", "SAV", {".qcs", ".stm"}, {"save3.qcs"}},
		{"no extensions searches whole names", "", {}, {"image.png", "one.qcs", "save3.qcs", "stm.qcs.bak", "two.stm"}},
		{"no extensions, extension text searched", "STM", {}, {"stm.qcs.bak", "two.stm"}},
		{"search text is not upper-cased here", "one", {".qcs"}, {}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::vector<std::string> expected;
		for (const std::string& name : c.found)
			expected.push_back(folder + name);
		EXPECT_EQ(Sorted(DirectorySearchExtensions(Path("Saves"), c.search, c.extensions)), expected);
	}
}

TEST_F(FileHelpersTest, RenameNeverReplacesAnotherFile)
{
	struct Case
	{
		const char* name;
		bool targetExists;
		bool moved;
	};
	const Case cases[] = {
		{"a free name", false, true},
		{"a taken name", true, false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Put("from.qcs", "moving");
		// Clears what the round before moved here, so that targetExists alone decides whether the
		// name is taken.
		std::filesystem::remove(Path("to.qcs"));
		if (c.targetExists)
			Put("to.qcs", "already here");
		// A refused move must leave both files as they were, which the next two checks confirm.
		EXPECT_EQ(RenameFileKeepingOthers(Path("from.qcs"), Path("to.qcs")), c.moved);
		EXPECT_EQ(std::filesystem::exists(Path("from.qcs")), !c.moved);
		EXPECT_EQ(Contents("to.qcs"), c.moved ? "moving" : "already here");
	}
	EXPECT_FALSE(RenameFileKeepingOthers(Path("missing.qcs"), Path("other.qcs")));
	EXPECT_FALSE(std::filesystem::exists(Path("other.qcs")));
}

// Dots are refused only when they are the whole name, so "dots..inside" and ".hidden" pass. Both
// kinds of slash are refused on every platform.
TEST(IsPlainFileName, RefusesNamesThatLeaveTheirFolder)
{
	struct Case
	{
		std::string name;
		bool plain;
	};
	// The last name needs its length of 9 to keep the zero byte; system calls would stop there and
	// use the file "nul".
	const Case cases[] = {
		{"bridge", true},
		{"two words", true},
		{"dots..inside", true},
		{".hidden", true},
		{"", false},
		{".", false},
		{"..", false},
		{"../up", false},
		{"sub/inner", false},
		{"/absolute", false},
		{"back\\slash", false},
		{std::string("nul\0after", 9), false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

TEST(NumberToString, FormatsLikeAStream)
{
	struct Case
	{
		int value;
		const char* text;
	};
	// INT_MIN is included because its positive counterpart does not fit an int, so code that drops
	// the sign first would overflow.
	const Case cases[] = {{-42, "-42"}, {0, "0"}, {7, "7"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.value);
		EXPECT_EQ(NumberToString(c.value), c.text);
	}
}
