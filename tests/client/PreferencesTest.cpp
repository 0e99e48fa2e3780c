/*
 * Checks how preferences are read from a file, held as a JSON tree and written back. Read loads
 * the file and returns the stored user, getters and setters follow dotted paths through the tree,
 * and Write stores the tree together with the user block and tells whether it succeeded. Several
 * tests compare the exact file text, so member order and layout count as behaviour. The fixture
 * gives each test a scratch folder, where the tests also look for leftover or kept-aside files.
 * The huge-file test runs in a forked child so that its memory can be limited.
 */
#include "client/Preferences.h"

#include "ClientTestSupport.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// The process's data size now, as /proc/self/status gives it; 0 when unknown.
size_t DataBytes()
{
	std::ifstream status("/proc/self/status");
	// The line gives kibibytes: "VmData: 2048 kB" becomes 2097152. 7 is the length of the label,
	// and stoull skips the blanks before the number and stops at the unit.
	for (std::string line; std::getline(status, line);)
		if (line.compare(0, 7, "VmData:") == 0)
			return size_t(std::stoull(line.substr(7))) * 1024;
	return 0;
}

// Runs body in a child that may take extraBytes more memory than now and 20 seconds, so a
// reader that tries to hold a huge file fails there instead of filling the machine. Answers the
// child's exit status, or minus the signal that ended it.
int RunWithLittleMemory(size_t extraBytes, const std::function<int()>& body)
{
	// The limit and the alarm are set after the fork, so they bind the child alone and later tests
	// keep their full memory.
	pid_t child = fork();
	if (child == 0)
	{
		// SIGALRM is not handled here, so its default action ends a child that hangs.
		alarm(20);
		rlimit limit;
		getrlimit(RLIMIT_DATA, &limit);
		// The child starts with the data the parent already had, so the limit has to be counted
		// from present use and not from zero.
		limit.rlim_cur = DataBytes() + extraBytes;
		setrlimit(RLIMIT_DATA, &limit);
		// Nothing may go back into the test framework from here; an exception would end the
		// program it stands for.
		try
		{
			// _exit skips the destructors and exit handlers that the child copied from the test
			// program, among them the clean-up of the parent's fixture.
			_exit(body());
		}
		catch (...)
		{
			// Kept apart from the 0, 1 and 2 that the huge-file body returns, so an escaped
			// exception can be told from a failed check.
			_exit(100);
		}
	}
	int status = 0;
	if (child < 0 || waitpid(child, &status, 0) != child)
		return -1;
	// A child that exits with 2 gives 2; one ended by SIGALRM, signal 14, gives -14.
	return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

class PreferencesTest : public ::testing::Test
{
protected:
	std::string PrefsPath() const { return folder.File("vantorel.pref"); }

	// Preferences read from a file holding text.
	Preferences ReadFrom(const std::string& text)
	{
		// The user that Read returns is dropped here, since callers want the settings. The file
		// stays on disk, and a later Write replaces it.
		WriteBytes(PrefsPath(), text);
		Preferences prefs(PrefsPath());
		prefs.Read();
		return prefs;
	}

	ScratchFolder folder;
};

} // namespace

TEST_F(PreferencesTest, NoFileGivesDefaultsAndWritesOnlyTheUserBlock)
{
	Preferences prefs(PrefsPath());
	User user = prefs.Read();
	EXPECT_EQ(user.ID, 0);
	// These reads miss and hand back their fallbacks. None may store one on the way: the file text
	// expected below has no member but User.
	EXPECT_EQ(prefs.GetInteger("Scale", 1), 1);
	EXPECT_TRUE(prefs.GetBool("FastQuit", true));
	EXPECT_EQ(prefs.GetString("Proxy", "none"), "none");
	EXPECT_EQ(prefs.GetInteger("WindowX", INT_MAX), INT_MAX);
	EXPECT_TRUE(prefs.GetStringArray("Console.History").empty());

	// A user with ID 0 stands for nobody logged in, and is written as null.
	ASSERT_TRUE(prefs.Write(User(0, "")));
	EXPECT_EQ(ReadBytes(PrefsPath()), "{\n\t\"User\" : null\n}");
	EXPECT_EQ(ModeOf(PrefsPath()), 0600);
	EXPECT_EQ(folder.Entries(), std::vector<std::string>{"vantorel.pref"}); // no temporary file left
}

TEST_F(PreferencesTest, DottedPathsDropEmptyParts)
{
	// Without a Read the tree starts empty, and setters and getters work on it in memory; no file
	// is needed.
	Preferences prefs(PrefsPath());
	prefs.SetString("Renderer.Mode", "fire");
	for (const char* path : {"Renderer.Mode", "Renderer..Mode", ".Renderer.Mode", "Renderer.Mode.", "..Renderer...Mode.."})
	{
		SCOPED_TRACE(path);
		EXPECT_EQ(prefs.GetString(path, "missing"), "fire");
	}
	// Setters must split a path as getters do: this one lands beside Mode in the same Renderer
	// object, not under a member with an empty name.
	prefs.SetString("..Renderer.Other.", "x");

	json::Object expected;
	expected["Renderer"]["Mode"] = json::UnknownElement("fire");
	expected["Renderer"]["Other"] = json::UnknownElement("x");
	// A path with no parts left names the root, so both calls return the whole tree.
	EXPECT_EQ(prefs.Get(""), json::UnknownElement(expected));
	EXPECT_EQ(prefs.Get("..."), json::UnknownElement(expected));

	prefs.Set("", json::UnknownElement("ignored")); // names nothing
	EXPECT_EQ(prefs.Get(""), json::UnknownElement(expected));
}

TEST_F(PreferencesTest, GetThrowsForMissingPathsAndLeavesTreeUnchanged)
{
	Preferences prefs(PrefsPath());
	prefs.SetString("Scale", "2");
	EXPECT_THROW(prefs.Get("Missing"), json::Exception);
	EXPECT_THROW(prefs.Get("Scale.Inner"), json::Exception); // a string on the way
	EXPECT_THROW(prefs.Get("Missing.Inner"), json::Exception);
	// Comparing the whole tree shows that a failed lookup creates nothing, neither a Missing
	// member nor an object in place of the text at Scale.
	json::Object expected;
	expected["Scale"] = json::UnknownElement("2");
	EXPECT_EQ(prefs.Get(""), json::UnknownElement(expected));
}

TEST_F(PreferencesTest, IntegersAreHexadecimalText)
{
	Preferences prefs(PrefsPath());
	prefs.SetInteger("Decoration.Red", 255);
	// The value is stored as text in base 16, not as a JSON number, so a reader that took the text
	// as decimal would get it wrong.
	EXPECT_EQ(prefs.Get("Decoration.Red"), json::UnknownElement("ff"));
	EXPECT_EQ(prefs.GetInteger("Decoration.Red", 200), 255);
	prefs.SetInteger("Zero", 0);
	EXPECT_EQ(prefs.Get("Zero"), json::UnknownElement("0"));

	// No readable case comes to 7, so a 7 means that the value was refused. "12" is 1 * 16 + 2 =
	// 18, and "12zz" stops at the first byte that is no hex digit. ffffff9c is 2^32 - 100 and is
	// taken as the 32 bits of -100, while "-64" reaches the same number by its sign. The last two
	// lie just outside the range: 100000000 is 2^32, and -80000001 is one below INT_MIN.
	struct Case
	{
		const char* name;
		json::UnknownElement stored;
		int expected; // read with the default 7
	} cases[] = {
		{"hex text", json::UnknownElement("12"), 18},
		{"json number", json::UnknownElement(12.0), 7},
		{"boolean", json::UnknownElement(true), 7},
		{"empty text", json::UnknownElement(""), 7},
		{"no digits", json::UnknownElement("zz"), 7},
		{"prefix", json::UnknownElement("0x1f"), 31},
		{"trailing bytes", json::UnknownElement("12zz"), 18},
		{"upper case", json::UnknownElement("FF"), 255},
		{"largest", json::UnknownElement("7fffffff"), INT_MAX},
		{"32 bits of -100", json::UnknownElement("ffffff9c"), -100},
		{"32 bits of INT_MIN", json::UnknownElement("80000000"), INT_MIN},
		{"minus sign", json::UnknownElement("-64"), -100},
		{"beyond 32 bits", json::UnknownElement("100000000"), 7},
		{"far below", json::UnknownElement("-80000001"), 7},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		prefs.Set("Value", c.stored);
		EXPECT_EQ(prefs.GetInteger("Value", 7), c.expected);
	}
}

TEST_F(PreferencesTest, NegativeIntegersRoundTripThroughTheFile)
{
	const int values[] = {-100, -1, INT_MIN, INT_MAX, 0, 2147483647};
	{
		// The inner scope ends the first object before the second one reads, so the values
		// compared below can come only from the file.
		Preferences prefs(PrefsPath());
		prefs.SetInteger("WindowX", -100);
		EXPECT_EQ(prefs.Get("WindowX"), json::UnknownElement("ffffff9c"));
		EXPECT_EQ(prefs.GetInteger("WindowX", INT_MAX), -100);
		for (size_t i = 0; i < std::size(values); i++)
			prefs.SetInteger("List." + std::to_string(i), values[i]);
		ASSERT_TRUE(prefs.Write(User(0, "")));
	}
	Preferences again(PrefsPath());
	again.Read();
	EXPECT_EQ(again.GetInteger("WindowX", INT_MAX), -100);
	for (size_t i = 0; i < std::size(values); i++)
		EXPECT_EQ(again.GetInteger("List." + std::to_string(i), 7), values[i]) << i;
}

TEST_F(PreferencesTest, UnsignedIntegersAndLists)
{
	Preferences prefs(PrefsPath());
	// This value is above INT_MAX; the unsigned pair has to keep the top bit without turning it
	// into a sign.
	prefs.SetUInteger("Renderer.ColourMode", 0xdeadbeefu);
	EXPECT_EQ(prefs.Get("Renderer.ColourMode"), json::UnknownElement("deadbeef"));
	EXPECT_EQ(prefs.GetUInteger("Renderer.ColourMode", 0), 0xdeadbeefu);
	// Nine digits make 2^32, which does not fit. The fallback 5 must come back, and not the 0 that
	// cutting to 32 bits would give.
	prefs.SetString("Wide", "100000000");
	EXPECT_EQ(prefs.GetUInteger("Wide", 5), 5u);
	EXPECT_EQ(prefs.GetUInteger("Missing", 5), 5u);

	prefs.SetUIntegerArray("Renderer.DisplayModes", {0, 255, 0xffffffffu});
	json::Array stored;
	for (const char* text : {"0", "ff", "ffffffff"})
		stored.Insert(json::UnknownElement(text));
	EXPECT_EQ(prefs.Get("Renderer.DisplayModes"), json::UnknownElement(stored));
	EXPECT_EQ(prefs.GetUIntegerArray("Renderer.DisplayModes"), (std::vector<unsigned int>{0, 255, 0xffffffffu}));

	// Elements of another kind, or unreadable ones, are listed as 0 and empty text.
	json::Array mixed;
	mixed.Insert(json::UnknownElement("a"));
	mixed.Insert(json::UnknownElement(12.0));
	mixed.Insert(json::UnknownElement("zz"));
	prefs.Set("Mixed", mixed);
	// "a" is hexadecimal 10. "zz" is no number but still a good string, so it reads as 0 in one
	// list and unchanged in the other; the JSON number fails in both. A bad element keeps its
	// place, so the positions of the others don't shift.
	EXPECT_EQ(prefs.GetUIntegerArray("Mixed"), (std::vector<unsigned int>{10, 0, 0}));
	EXPECT_EQ(prefs.GetStringArray("Mixed"), (std::vector<std::string>{"a", "", "zz"}));
	EXPECT_EQ(prefs.Get("Mixed"), json::UnknownElement(mixed)); // reads never change the tree

	prefs.SetStringArray("Console.History", {"first", "", "third"});
	EXPECT_EQ(prefs.GetStringArray("Console.History"), (std::vector<std::string>{"first", "", "third"}));
	// A single value is not treated as a list of one element.
	prefs.SetString("NotAList", "x");
	EXPECT_TRUE(prefs.GetStringArray("NotAList").empty());
	EXPECT_TRUE(prefs.GetUIntegerArray("NotAList").empty());
}

TEST_F(PreferencesTest, ValuesOfAnotherKindReadAsFallbacks)
{
	Preferences prefs(PrefsPath());
	// A value of the wrong kind is not the same as a missing one. The stored text makes GetBool
	// give false although the default is true, and the boolean read as a string gives empty text,
	// not "default". Only a path that leads nowhere, such as one going through a string, gives the
	// caller's default.
	prefs.SetString("FastQuit", "yes");
	EXPECT_FALSE(prefs.GetBool("FastQuit", true));
	prefs.SetBool("Flag", true);
	EXPECT_TRUE(prefs.GetBool("Flag", false));
	EXPECT_EQ(prefs.GetString("Flag", "default"), "");
	EXPECT_FALSE(prefs.GetBool("FastQuit.Deeper", false)); // missing: the default
	EXPECT_TRUE(prefs.GetBool("FastQuit.Deeper", true));
	EXPECT_EQ(prefs.GetString("FastQuit", "default"), "yes");
}

TEST_F(PreferencesTest, SetterReplacesNonObjectOnThePath)
{
	Preferences prefs(PrefsPath());
	// The text is in the way of the longer path below, so it gives way to an object and is lost.
	prefs.SetString("Renderer", "old text");
	prefs.SetBool("Renderer.Decorations", false);
	json::Object expected;
	expected["Renderer"]["Decorations"] = json::UnknownElement(false);
	EXPECT_EQ(prefs.Get(""), json::UnknownElement(expected));
}

TEST_F(PreferencesTest, NewMembersAreAppendedAndOldOnesKeepTheirPlace)
{
	// B stands before A in the file, so output sorted by name would be noticed.
	Preferences prefs = ReadFrom("{\"B\":\"1\",\"A\":{\"x\":true}}");
	// C is set before Write is called, yet the expected text puts User ahead of it. User must
	// therefore have its place in the tree by the time Read returns, and moving that step into
	// Write would change the order.
	prefs.SetInteger("C", 2);
	prefs.SetBool("A.y", false);
	prefs.SetInteger("B", 3);
	ASSERT_TRUE(prefs.Write(User(0, "")));
	EXPECT_EQ(ReadBytes(PrefsPath()), "{\n"
	                                  "\t\"B\" : \"3\",\n"
	                                  "\t\"A\" : {\n"
	                                  "\t\t\"x\" : true,\n"
	                                  "\t\t\"y\" : false\n"
	                                  "\t},\n"
	                                  "\t\"User\" : null,\n"
	                                  "\t\"C\" : \"2\"\n"
	                                  "}");
}

TEST_F(PreferencesTest, StoredUserIsReadFromTheUserBlock)
{
	// Only the exact words "Admin" and "Mod" raise the elevation. A fractional ID is cut towards
	// zero, so -3.9 gives -3 and not -4. A number too large for int, or an ID held as text, gives
	// 0, the ID of nobody.
	struct Case
	{
		const char* name;
		std::string block;
		int id;
		int elevation;
	} cases[] = {
		{"admin", "{\"ID\":12,\"Username\":\"ann\",\"SessionID\":\"s\",\"SessionKey\":\"k\",\"Elevation\":\"Admin\"}", 12,
		 User::ElevationAdmin},
		{"moderator", "{\"ID\":13,\"Elevation\":\"Mod\"}", 13, User::ElevationModerator},
		{"letter case counts", "{\"ID\":14,\"Elevation\":\"mod\"}", 14, User::ElevationNone},
		{"no elevation", "{\"ID\":15}", 15, User::ElevationNone},
		{"fraction truncated", "{\"ID\":16.9}", 16, User::ElevationNone},
		{"negative truncated", "{\"ID\":-3.9}", -3, User::ElevationNone},
		{"beyond int", "{\"ID\":1e20}", 0, User::ElevationNone},
		{"id as text", "{\"ID\":\"12\"}", 0, User::ElevationNone},
		{"null block", "null", 0, User::ElevationNone},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		WriteBytes(PrefsPath(), "{\"User\":" + c.block + "}");
		Preferences prefs(PrefsPath());
		User user = prefs.Read();
		EXPECT_EQ(user.ID, c.id);
		EXPECT_EQ(user.Elevation, c.elevation);
	}

	// This uses the first case again for its string members, so the admin block has to stay at the
	// front of the table.
	WriteBytes(PrefsPath(), "{\"User\":" + cases[0].block + "}");
	Preferences prefs(PrefsPath());
	User user = prefs.Read();
	EXPECT_EQ(user.Username, "ann");
	EXPECT_EQ(user.SessionID, "s");
	EXPECT_EQ(user.SessionKey, "k");
}

TEST_F(PreferencesTest, WriteMirrorsTheLoggedInUser)
{
	// Extra is a member that Write does not set itself. While a user is logged in the block is
	// updated and not rebuilt, so Extra survives in front of the new members.
	Preferences prefs = ReadFrom("{\"User\":{\"Extra\":1}}");
	User user(42, "name");
	user.SessionID = "sid";
	user.SessionKey = "key";
	user.Elevation = User::ElevationModerator;
	ASSERT_TRUE(prefs.Write(user));
	EXPECT_EQ(ReadBytes(PrefsPath()), "{\n"
	                                  "\t\"User\" : {\n"
	                                  "\t\t\"Extra\" : 1,\n"
	                                  "\t\t\"ID\" : 42,\n"
	                                  "\t\t\"SessionID\" : \"sid\",\n"
	                                  "\t\t\"SessionKey\" : \"key\",\n"
	                                  "\t\t\"Username\" : \"name\",\n"
	                                  "\t\t\"Elevation\" : \"Mod\"\n"
	                                  "\t}\n"
	                                  "}");
	Preferences again(PrefsPath());
	User back = again.Read();
	EXPECT_EQ(back.ID, 42);
	EXPECT_EQ(back.Username, "name");
	EXPECT_EQ(back.SessionID, "sid");
	EXPECT_EQ(back.SessionKey, "key");
	EXPECT_EQ(back.Elevation, User::ElevationModerator);

	// Logging out replaces the whole block.
	ASSERT_TRUE(again.Write(User(0, "")));
	EXPECT_EQ(ReadBytes(PrefsPath()), "{\n\t\"User\" : null\n}");
}

TEST_F(PreferencesTest, DamagedFileKeepsItsBeginningAndIsKeptAside)
{
	// Broken off between two tokens: the parser has taken the first members when it fails.
	const std::string damaged = "{\"Scale\":\"2\",\"User\":{\"ID\":5,\"SessionID\":\"sid\"},\"Renderer\":{\"Mode\":";
	WriteBytes(PrefsPath(), damaged);
	Preferences prefs(PrefsPath());
	// The message is printed during Read, so the capture has to begin before that call.
	testing::internal::CaptureStderr();
	User user = prefs.Read();
	EXPECT_EQ(testing::internal::GetCapturedStderr(),
	          "Error: Could not read data from prefs: Unexpected end of token stream\n");
	EXPECT_EQ(user.ID, 0); // logged out, although the readable part holds a user
	EXPECT_EQ(prefs.GetInteger("Scale", 1), 2);
	EXPECT_FALSE(prefs.GetBool("Renderer.Mode", false));

	ASSERT_TRUE(prefs.Write(user));
	EXPECT_EQ(ReadBytes(folder.File("vantorel.pref.bad")), damaged);
	EXPECT_EQ(ModeOf(folder.File("vantorel.pref.bad")), 0600);
	// Renderer is absent because its object was still open when the text broke off. Scale was
	// complete and stays, while the user block is null because nobody is logged in any more.
	EXPECT_EQ(ReadBytes(PrefsPath()), "{\n\t\"Scale\" : \"2\",\n\t\"User\" : null\n}");

	// Only the damaged file is kept: a later write leaves the copy alone.
	WriteBytes(folder.File("vantorel.pref.bad"), "older copy");
	// The marker text shows whether this second Write touches the copy. A repeat of the
	// keeping-aside step would overwrite it with the good file.
	prefs.SetInteger("Scale", 1);
	ASSERT_TRUE(prefs.Write(user));
	EXPECT_EQ(ReadBytes(folder.File("vantorel.pref.bad")), "older copy");
	EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"vantorel.pref", "vantorel.pref.bad"}));
}

// A file too large to hold is damaged too: the nobody-user and defaults, the file kept aside
// whole, a fresh file written. A sparse tail makes it 64 GiB without taking the disk.
TEST_F(PreferencesTest, HugeFileIsKeptAsideAndDefaultsUsed)
{
	// The cast comes before the shift because 64 << 30 is 2^36 and would overflow an int.
	const off_t size = off_t(64) << 30;
	// The string at Long is never closed, so the sparse zeros that follow belong to it. Scale and
	// User come first and are well formed, yet the defaults are expected: unlike the broken-off
	// file above, this one contributes nothing.
	WriteBytes(PrefsPath(), "{\"Scale\":\"2\",\"User\":{\"ID\":5},\"Long\":\"");
	ASSERT_EQ(truncate(PrefsPath().c_str(), size), 0);

	// The child may take 1 GiB more, a small part of the file's 64. Test assertions in the child
	// would not reach the parent, so the body reports by number: 1 for a wrong read, 2 for a
	// failed write.
	const int status = RunWithLittleMemory(size_t(1) << 30, [this] {
		Preferences prefs(PrefsPath());
		User user = prefs.Read();
		if (user.ID != 0 || prefs.GetInteger("Scale", 1) != 1)
			return 1;
		return prefs.Write(user) ? 0 : 2;
	});
	ASSERT_EQ(status, 0);
	struct stat kept;
	ASSERT_EQ(stat(folder.File("vantorel.pref.bad").c_str(), &kept), 0);
	// The full size shows that the file was kept as it was and not cut to the part that was read.
	EXPECT_EQ(kept.st_size, size);
	EXPECT_EQ(ReadBytes(PrefsPath()), "{\n\t\"User\" : null\n}");
}

TEST_F(PreferencesTest, DamagedFileMessageNeverShowsSessionValues)
{
	// Each text breaks a different rule: a missing colon, a missing comma, text after the closing
	// brace, and a root that is not an object. In each, a marked string sits at or near the place
	// where parsing fails, where an error message that quotes its input would show it.
	const char* texts[] = {
		"{\"User\":{\"SessionKey\" \"SECRET-KEY\"}}",
		"{\"User\":{\"SessionID\":\"SECRET-ID\" \"SessionKey\":\"SECRET-KEY\"}}",
		"{\"User\":{\"SessionID\":\"SECRET-ID\"}} \"SECRET-KEY\"",
		"[\"SECRET-ID\"]",
	};
	for (const char* text : texts)
	{
		SCOPED_TRACE(text);
		WriteBytes(PrefsPath(), text);
		Preferences prefs(PrefsPath());
		testing::internal::CaptureStderr();
		prefs.Read();
		std::string message = testing::internal::GetCapturedStderr();
		EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
		// rfind with start 0 can match only at the beginning, so this tests for a prefix.
		EXPECT_EQ(message.rfind("Error: Could not read data from prefs: ", 0), 0u) << message;
	}

	// The exact message names the kind of token and its place, without its content. Column 23 is
	// the opening quote of the value: the name ends at column 21 and a blank follows.
	WriteBytes(PrefsPath(), "{\"User\":{\"SessionKey\" \"SECRET-KEY\"}}");
	Preferences prefs(PrefsPath());
	testing::internal::CaptureStderr();
	prefs.Read();
	EXPECT_EQ(testing::internal::GetCapturedStderr(),
	          "Error: Could not read data from prefs: Unexpected token: a string at line 1, column 23\n");
}

TEST_F(PreferencesTest, WriteReplacesAnOpenFileWithAPrivateOne)
{
	WriteBytes(PrefsPath(), "{\"Scale\":\"1\"}");
	// The old file can be read by other users. The written one holds the session ID, so it must
	// not take over that mode.
	chmod(PrefsPath().c_str(), 0644);
	Preferences prefs(PrefsPath());
	prefs.Read();
	User user(9, "u");
	user.SessionID = "sid";
	ASSERT_TRUE(prefs.Write(user));
	EXPECT_EQ(ModeOf(PrefsPath()), 0600);
}

TEST_F(PreferencesTest, FailedWriteLeavesTheOldFileWhole)
{
	const std::string old = "{\n\t\"Scale\" : \"1\"\n}";
	WriteBytes(PrefsPath(), old);
	Preferences prefs(PrefsPath());
	prefs.Read();
	// 4096 bytes are far beyond the 100 allowed below, so the write is sure to fail after it has
	// begun.
	prefs.SetString("Big", std::string(4096, 'x'));

	// A disk that fills up half-way: writes beyond 100 bytes fail.
	struct rlimit saved;
	ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
	// Crossing the limit raises SIGXFSZ, which by default ends the process. While it is ignored,
	// write fails with an error that Write can report.
	void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
	struct rlimit small = saved;
	small.rlim_cur = 100;
	ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
	testing::internal::CaptureStderr();
	bool written = prefs.Write(User(0, ""));
	// The limit and the handler go back before the first check that follows, so a failed check
	// can't leave the rest of the test program unable to write files.
	setrlimit(RLIMIT_FSIZE, &saved);
	signal(SIGXFSZ, savedHandler);
	std::string message = testing::internal::GetCapturedStderr();

	EXPECT_FALSE(written);
	EXPECT_EQ(ReadBytes(PrefsPath()), old);
	EXPECT_EQ(folder.Entries(), std::vector<std::string>{"vantorel.pref"});
	// The file size limit cuts standard error short too.
	EXPECT_EQ(message.rfind("Error: Could not write the preferences to \"" + PrefsPath() + "\"", 0), 0u) << message;
}

// Settings that cannot be stored are lost with the run: the user is told where and why.
TEST_F(PreferencesTest, FailedWriteSaysWhereAndWhy)
{
	mkdir(folder.File("taken").c_str(), 0700); // a folder where the file should be
	WriteBytes(folder.File("plain"), "a file, not a folder");
	struct Case
	{
		const char* name;
		std::string path;
		int error;
	};
	// Each path fails for its own reason, and the message must carry that reason: the check below
	// builds the expected line from the path and the system's text for the error number.
	const Case cases[] = {
		{ "a folder that does not exist", folder.File("missing/vantorel.pref"), ENOENT },
		{ "a file on the way", folder.File("plain/vantorel.pref"), ENOTDIR },
		{ "a folder in the file's place", folder.File("taken"), EISDIR },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Preferences prefs(c.path);
		prefs.SetInteger("Scale", 2);
		testing::internal::CaptureStderr();
		EXPECT_FALSE(prefs.Write(User(0, "")));
		EXPECT_EQ(testing::internal::GetCapturedStderr(),
		          "Error: Could not write the preferences to \"" + c.path + "\": " + strerror(c.error) + "\n");
	}
	EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"plain", "taken"})) << "no temporary file is left";
}

TEST_F(PreferencesTest, EmptyFileIsLikeNoFile)
{
	// An empty file must not count as damaged: it gives no message here and no .bad copy below.
	testing::internal::CaptureStderr();
	Preferences prefs = ReadFrom("");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	ASSERT_TRUE(prefs.Write(User(0, "")));
	EXPECT_EQ(folder.Entries(), std::vector<std::string>{"vantorel.pref"}); // nothing kept aside
}

// A write cut short by a crash leaves its temporary file (with the session key in it) beside the
// preferences; the next start removes those of our own name pattern and nothing else.
TEST_F(PreferencesTest, ReadRemovesTemporariesAnInterruptedWriteLeft)
{
	// mkstemp fills six places with letters and digits, so a name counts as ours when exactly six
	// of them follow the last dot. The third name has the same ending after .bad, the name of the
	// damaged copy.
	const char* stale[] = {"vantorel.pref.AbC123", "vantorel.pref.000000", "vantorel.pref.bad.x1Y2z3"};
	const char* kept[] = {
		"vantorel.pref.bad",     // the kept damaged copy
		"vantorel.pref.1234567", // one letter too many
		"vantorel.pref.ab-123",  // a byte mkstemp never puts there
		"vantorel.pref.bak",     "other.pref.abc123", "vantorel.prefabc123",
	};
	for (const char* name : stale)
		WriteBytes(folder.File(name), "{\"User\":{\"SessionKey\":\"secret\"}}");
	for (const char* name : kept)
		WriteBytes(folder.File(name), "not ours");
	// "Folder" is six letters and fits the pattern, so only the check for a plain file can spare
	// it.
	mkdir(folder.File("vantorel.pref.Folder").c_str(), 0700); // not a file: left alone

	Preferences prefs = ReadFrom("{\"Scale\":\"2\"}");
	EXPECT_EQ(prefs.GetInteger("Scale", 1), 2);

	std::vector<std::string> expected(std::begin(kept), std::end(kept));
	expected.push_back("vantorel.pref");
	expected.push_back("vantorel.pref.Folder");
	// The names are put in order because the folder's listing is compared as a sorted one.
	std::sort(expected.begin(), expected.end());
	EXPECT_EQ(folder.Entries(), expected);
}

// Every setting that is stored reads back at the next start; one nested deeper than the reader
// takes is refused, so it can never cost the user the whole file and the login with it.
TEST_F(PreferencesTest, SettingsNestedBeyondWhatReadsBackAreRefused)
{
	// pathOf(3) gives "p.p.p", which is two objects around the value.
	auto pathOf = [](int parts) {
		std::string path = "p";
		for (int i = 1; i < parts; i++)
			path += ".p";
		return path;
	};
	json::Array list;
	list.Insert(json::UnknownElement("x"));
	json::Array listOfLists;
	listOfLists.Insert(json::UnknownElement(list));

	const int limit = Preferences::kMaxNesting;
	// The depth is the number of path parts plus the levels inside the value: text adds none, a
	// list one, a list of lists two. A list at limit - 1 parts comes to limit and is stored; a
	// list of lists there comes to limit + 1 and is refused.
	struct Case
	{
		const char* name;
		int parts;
		json::UnknownElement value;
		bool stored;
	} cases[] = {
		{"text at the deepest path", limit, json::UnknownElement("x"), true},
		{"text one part deeper", limit + 1, json::UnknownElement("x"), false},
		{"far deeper", 4 * limit, json::UnknownElement("x"), false},
		{"a list one part higher", limit - 1, json::UnknownElement(list), true},
		{"a list at the deepest path", limit, json::UnknownElement(list), false},
		{"a list of lists one part higher", limit - 1, json::UnknownElement(listOfLists), false},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A folder for each case, so that no file from an earlier one can be read by mistake.
		ScratchFolder scratch;
		const std::string file = scratch.File("vantorel.pref");
		Preferences prefs(file);
		prefs.Read();
		// This setting and the user below have to survive a refused one beside them.
		prefs.SetString("Kept", "yes");
		prefs.Set(pathOf(c.parts), c.value);
		User user(7, "ann");
		ASSERT_TRUE(prefs.Write(user));

		testing::internal::CaptureStderr();
		Preferences again(file);
		EXPECT_EQ(again.Read().ID, 7);
		EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
		EXPECT_EQ(again.GetString("Kept", ""), "yes");
		// The parts all have the same name, so a missing "p" at the root shows that the refusal
		// came before any outer object was made.
		if (c.stored)
			EXPECT_EQ(again.Get(pathOf(c.parts)), c.value);
		else
			EXPECT_THROW(again.Get("p"), json::Exception); // nothing of it was stored
	}
}
