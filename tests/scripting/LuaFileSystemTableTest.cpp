/*
 * Runs lines of Lua against the fileSystem table, also reachable as fs, and compares their answers
 * as text with the expected ones. The fixture builds a small tree in a scratch folder and works
 * there, so scripts and C++ checks share the same relative paths. Tests of changes also look at
 * the disk afterwards, because a refused call must leave the files as they were.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include "../client/FifoSupport.h"
#include "LuaScriptTest.h"

namespace
{
	// Works in a scratch folder holding: empty/ (a folder), full/inside.txt, file.txt ("abc"),
	// other.txt ("xyz") and blank.txt (no bytes).
	class FileSystemTable : public LuaScriptTest
	{
	protected:
		// scratch is declared before work because work needs its path. The relative names below
		// rely on work being in place before the body runs.
		FileSystemTable() : work(scratch.path)
		{
			mkdir("empty", 0777);
			mkdir("full", 0777);
			std::ofstream("full/inside.txt") << "in";
			std::ofstream("file.txt") << "abc";
			std::ofstream("other.txt") << "xyz";
			std::ofstream("blank.txt");
		}

		static std::string Contents(const std::string& path)
		{
			std::ifstream in(path, std::ios::binary);
			if (!in)
				return "(missing)";
			return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
		}

		ScratchFolder scratch;
		WorkInFolder work;
	};
}

TEST_F(FileSystemTable, HasItsFunctionsUnderBothNames)
{
	ExpectAnswers({
		{ MissingFunctions("fileSystem", "'list', 'exists', 'isFile', 'isDirectory', 'makeDirectory', "
		                                 "'removeDirectory', 'removeFile', 'move', 'copy'").c_str(), "" },
		{ "rawequal(fs, fileSystem), rawequal(package.loaded.fileSystem, fileSystem)", "true, true" },
	});
}

TEST_F(FileSystemTable, QueriesAnswerWithoutRaising)
{
	// A failed query gives a value, while a wrong argument raises an error. An empty folder lists
	// as length 0, but a missing path or a plain file lists as nil. The long listing is sorted
	// because folder entries come in no fixed order.
	ExpectAnswers({
		{ "#fs.list('empty')", "0" },
		{ "fs.list('missing')", "nil" },
		{ "fs.list('file.txt')", "nil" },
		{ "local t = fs.list('full') return #t, t[1]", "1, inside.txt" },
		{ "local t = fs.list('.') table.sort(t) return table.concat(t, ' ')", "blank.txt empty file.txt full other.txt" },
		{ "fs.exists('empty'), fs.isFile('empty'), fs.isDirectory('empty')", "true, false, true" },
		{ "fs.exists('file.txt'), fs.isFile('file.txt'), fs.isDirectory('file.txt')", "true, true, false" },
		{ "fs.exists('missing'), fs.isFile('missing'), fs.isDirectory('missing')", "false, false, false" },
		{ "fs.exists({})", "console:1: bad argument #1 to 'exists' (string expected, got table)" },
		{ "fs.list()", "console:1: bad argument #1 to 'list' (string expected, got no value)" },
	});
}

TEST_F(FileSystemTable, ChangesAnswerTrueOnlyWhenTheyHappen)
{
	// The rows share one folder and run in order: file.txt becomes moved.txt, which later copies
	// read, and full becomes folder, which './folder/../moved.txt' passes through. Reordering rows
	// can change the answers below them.
	struct Case
	{
		const char* line;
		const char* answer;
		const char* path; // afterwards: its contents, "(missing)", or "" for a folder
		const char* contents;
	} cases[] = {
		{ "fs.makeDirectory('none/new')", "false", "none", "(missing)" },
		{ "fs.makeDirectory('empty')", "false", "empty", "" },
		{ "fs.makeDirectory('made')", "true", "made", "" },
		{ "fs.removeDirectory('full')", "false", "full/inside.txt", "in" },
		{ "fs.removeDirectory('made')", "true", "made", "(missing)" },
		{ "fs.removeDirectory('file.txt')", "false", "file.txt", "abc" },
		{ "fs.removeFile('empty')", "false", "empty", "" },
		{ "fs.removeFile('full/inside.txt')", "true", "full/inside.txt", "(missing)" },
		{ "fs.removeFile('missing')", "false", "missing", "(missing)" },
		// move never replaces what is there, file or folder.
		{ "fs.move('file.txt', 'other.txt')", "false", "other.txt", "xyz" },
		{ "fs.move('file.txt', 'empty')", "false", "file.txt", "abc" },
		{ "fs.move('file.txt', 'moved.txt')", "true", "moved.txt", "abc" },
		{ "fs.move('full', 'folder')", "true", "folder", "" },
		{ "fs.move('missing', 'somewhere')", "false", "somewhere", "(missing)" },
		// copy: binary, the target made or emptied first.
		{ "fs.copy('blank.txt', 'copy.txt')", "true", "copy.txt", "" },
		{ "fs.copy('moved.txt', 'copy.txt')", "true", "copy.txt", "abc" },
		{ "fs.copy('missing', 'other.txt')", "false", "other.txt", "xyz" },
		{ "fs.copy('moved.txt', 'none/x.txt')", "false", "none", "(missing)" },
		// A folder (or FIFO) is no file to open: the target is not made.
		{ "fs.copy('empty', 'from-folder.txt')", "false", "from-folder.txt", "(missing)" },
		// Onto itself, under any of its names, the file would be emptied before it is read.
		{ "fs.copy('moved.txt', 'moved.txt')", "false", "moved.txt", "abc" },
		{ "fs.copy('moved.txt', './folder/../moved.txt')", "false", "moved.txt", "abc" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.line);
		EXPECT_EQ(c.answer, Answer(c.line));
		// A folder and an empty file both have "" in the table, so stat picks the check. The copy
		// of blank.txt takes the else branch and compares two empty strings.
		struct stat status;
		if (stat(c.path, &status) == 0 && S_ISDIR(status.st_mode))
			EXPECT_STREQ("", c.contents);
		else
			EXPECT_EQ(c.contents, Contents(c.path));
	}
	// A hard link is a second name for the same file, which comparing paths can't reveal. The
	// contents are checked too, since emptying the target would lose "abc".
	ASSERT_EQ(link("moved.txt", "hard.txt"), 0);
	EXPECT_EQ("false", Answer("fs.copy('moved.txt', 'hard.txt')"));
	EXPECT_EQ("abc", Contents("moved.txt"));
	EXPECT_EQ("console:1: bad argument #2 to 'copy' (string expected, got nil)", Answer("fs.copy('moved.txt', nil)"));
	EXPECT_EQ("console:1: bad argument #2 to 'move' (string expected, got no value)", Answer("fs.move('moved.txt')"));
}

TEST_F(FileSystemTable, CopyRefusesAFifoWithoutWaiting)
{
	// Opening a FIFO for reading normally blocks until a writer appears. This setup must succeed,
	// or false could merely mean that the source is missing.
	ASSERT_TRUE(MakeFifo("pipe"));
	ExpectNoWaitOn("pipe", [&] { EXPECT_EQ("false", Answer("fs.copy('pipe', 'from-pipe.txt')")); });
	EXPECT_EQ("(missing)", Contents("from-pipe.txt"));
}
