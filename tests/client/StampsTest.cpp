/*
 * Checks how the client keeps stamps on disk: one .stm file for each stamp, named by a ten-digit
 * id, and an index, stamps.def, that holds the ids newest first. Adding, moving, deleting and
 * rescanning change the list in memory and rewrite the index, and Initialise reads it back in a
 * new client. The tests therefore compare up to three views after a step: the list the client
 * gives, the raw index bytes and the files in the folder. Each works in its own scratch folder,
 * with a fake clock that decides the ids.
 */
#include "client/Client.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"

#include "ClientTestSupport.h"
#include "FifoSupport.h"
#include "FakeClock.h"

#include <chrono>
#include <csignal>
#include <climits>
#include <cstdio>
#include <functional>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace
{

// Gives the first eight digits of a stamp id in lower-case hex, padded with zeros: 0xabcd becomes
// "0000abcd". The fixed width is what lets ids sort by time as plain strings.
std::string SecondPrefix(uint32_t second)
{
	// Eight digits and the terminator; a 32-bit value never needs more.
	char text[9];
	snprintf(text, sizeof text, "%08x", unsigned(second));
	return text;
}

// The index as the ids back to back and the final zero byte.
std::string IndexOf(const std::vector<std::string>& ids)
{
	std::string index;
	for (const std::string& id : ids)
		index += id;
	// Built by length, because a "\0" literal would convert to an empty string. Two ids give 21
	// bytes.
	return index + std::string(1, '\0');
}

// The bytes expected in a stamp file: an empty save of the same size, serialised directly. They
// also serve as a valid file to plant.
std::string SaveBytes(int cellsWide, int cellsHigh)
{
	std::vector<char> bytes = GameSave(cellsWide, cellsHigh).Serialise();
	return std::string(bytes.begin(), bytes.end());
}

// Lowers the file size limit for the scope; writes past it then fail instead of raising SIGXFSZ.
class FileSizeLimit
{
public:
	explicit FileSizeLimit(rlim_t bytes)
	{
		// Has to be read before anything is changed, since both the lowered limit and the
		// restoring start from it.
		getrlimit(RLIMIT_FSIZE, &saved);
		// No limit wanted: active stays false and the destructor leaves limit and handler alone.
		if (bytes == RLIM_INFINITY)
			return;
		previousHandler = signal(SIGXFSZ, SIG_IGN);
		rlimit lowered = saved;
		// Lowers just the soft limit. The hard one is kept, so an ordinary process may raise the
		// soft limit again afterwards.
		lowered.rlim_cur = bytes;
		active = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
		EXPECT_TRUE(active);
	}
	// The limit goes back before the handler. In the other order a write in between could raise
	// SIGXFSZ with its default action, which ends the process.
	~FileSizeLimit()
	{
		if (!active)
			return;
		setrlimit(RLIMIT_FSIZE, &saved);
		signal(SIGXFSZ, previousHandler);
	}
	// A copy would restore the limit and the handler a second time, perhaps over a newer scope's
	// settings.
	FileSizeLimit(const FileSizeLimit&) = delete;
	FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
	rlimit saved;
	void (*previousHandler)(int) = SIG_DFL;
	bool active = false;
};

class StampsTest : public ::testing::Test
{
protected:
	StampsTest() : client(ConfigOf(folder)) {}

	static ClientConfig ConfigOf(const ScratchFolder& folder)
	{
		ClientConfig config;
		config.workingFolder = folder.path;
		return config;
	}

	// Builds the path without checking the id, so tests can also plant files under names the
	// client refuses.
	std::string StampFile(const std::string& id) const { return folder.File("stamps/" + id + ".stm"); }
	std::string Index() const { return ReadBytes(folder.File("stamps/stamps.def")); }
	std::vector<std::string> AllStamps() const { return client.GetStamps(0, INT_MAX); }
	// For tests that plant files before the client has had a reason to make the folder. The result
	// is ignored, so a folder that exists already does no harm.
	void MakeStampFolder() const { mkdir(folder.File("stamps").c_str(), 0777); }

	FakeClock clock; // stamp ids are named by its second
	ScratchFolder folder;
	// Declared after the clock and the folder: it is built from the folder's path and destroyed
	// before either of them goes.
	Client client;
};

TEST_F(StampsTest, AddedStampsAreListedNewestFirstAndReadBack)
{
	// Different sizes, so the stamp read back can be told from the other one.
	GameSave small(2, 3), wide(7, 1);
	std::string first = client.AddStamp(small);
	std::string second = client.AddStamp(wide);
	// Eight digits for the second and two for the counter within it.
	ASSERT_EQ(first.size(), 10u);
	ASSERT_EQ(second.size(), 10u);
	EXPECT_LT(first, second); // ids grow with time and the counter

	EXPECT_EQ(AllStamps(), (std::vector<std::string>{second, first}));
	EXPECT_EQ(client.GetStampsCount(), 2);
	EXPECT_EQ(Index(), IndexOf({second, first}));
	EXPECT_EQ(ReadBytes(StampFile(first)), SaveBytes(2, 3));

	std::unique_ptr<SaveFile> stamp = client.GetStamp(second);
	ASSERT_NE(stamp, nullptr);
	EXPECT_EQ(stamp->GetDisplayName(), second);
	ASSERT_NE(stamp->GetGameSave(), nullptr);
	EXPECT_EQ(stamp->GetGameSave()->cellsWide, 7);
	EXPECT_EQ(stamp->GetGameSave()->cellsHigh, 1);
	EXPECT_EQ(Index(), IndexOf({second, first})); // reading changes nothing
}

TEST_F(StampsTest, StampsOfOneSecondCountOn)
{
	GameSave save(1, 1);
	const uint32_t second = 0x0000abcd; // leading zeros are kept
	// A fixed second makes the whole id predictable, counter included.
	clock.SetSeconds(second);
	std::string a = client.AddStamp(save);
	std::string b = client.AddStamp(save);
	EXPECT_EQ(a, SecondPrefix(second) + "00");
	EXPECT_EQ(b, SecondPrefix(second) + "01");
	EXPECT_EQ(Index(), IndexOf({b, a}));
	EXPECT_EQ(Index().size(), 21u);

	clock.AdvanceSeconds(1); // a new second starts the counter again
	EXPECT_EQ(client.AddStamp(save), SecondPrefix(second + 1) + "00");
}

TEST_F(StampsTest, ExistingFileIdIsNotReused)
{
	GameSave save(1, 1);
	MakeStampFolder();
	// Takes the second from the fake clock, so the planted files have the very names the next
	// stamps would get.
	const std::string prefix = SecondPrefix(clock.WallSeconds());
	WriteBytes(StampFile(prefix + "00"), "keep me");
	WriteBytes(StampFile(prefix + "01"), "keep me too");

	// 00 and 01 are taken on disk though not in the list, so the search for a free id must look at
	// the files. It goes on at 02, then 03.
	EXPECT_EQ(client.AddStamp(save), prefix + "02");
	EXPECT_EQ(client.AddStamp(save), prefix + "03");
	EXPECT_EQ(ReadBytes(StampFile(prefix + "00")), "keep me");
	EXPECT_EQ(ReadBytes(StampFile(prefix + "01")), "keep me too");
	// Stepping over the two planted files does not list them.
	EXPECT_EQ(AllStamps(), (std::vector<std::string>{prefix + "03", prefix + "02"}));
}

TEST_F(StampsTest, FailedWritesReportFailureAndListNothing)
{
	struct Case
	{
		const char* name;
		bool stampsIsAFile;
		bool diskFillsUp;
		// A function and not a save, so each save is built inside its own case.
		std::function<GameSave()> save;
	} cases[] = {
		{"stamps is a file, not a folder", true, false, [] { return GameSave(1, 1); }},
		// Collapsed: its particles are gone, so it cannot be written.
		{"a save that cannot be written", false, false, [] { return GameSave(GameSave(1, 1).Serialise()); }},
		{"the disk takes only the first bytes", false, true, [] { return GameSave(1, 1); }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ScratchFolder scratch;
		if (c.stampsIsAFile)
			WriteBytes(scratch.File("stamps"), "x");
		Client fresh(ConfigOf(scratch));
		GameSave save = c.save();
		testing::internal::CaptureStdout(); // the writer's own complaint
		// Declared outside the inner scope so that the id outlives the limit: the checks below
		// then run with normal file sizes again.
		std::string id;
		{
			// A file size limit fails writes past 8 bytes (as root too), like a full disk.
			FileSizeLimit limit(c.diskFillsUp ? 8 : RLIM_INFINITY);
			id = fresh.AddStamp(save);
		}
		testing::internal::GetCapturedStdout();
		EXPECT_EQ(id, "");
		EXPECT_EQ(fresh.GetStampsCount(), 0);
		// ModeOf gives -1 where nothing exists. A failed stamp must not even cause an index to be
		// written.
		EXPECT_EQ(ModeOf(scratch.File("stamps/stamps.def")), -1);
		if (!c.stampsIsAFile)
		{
			// is_empty reports an error for a missing path, so this also needs the folder itself
			// to be there.
			EXPECT_TRUE(std::filesystem::is_empty(scratch.File("stamps"))); // no empty stamp left behind
		}
	}
}

TEST_F(StampsTest, MoveToFrontReordersOrAdds)
{
	// Ids without files: moving to the front needs a well-formed id, not a stamp on disk.
	const std::string a = "00000001aa", b = "00000002bb", c = "00000003cc";
	for (const std::string& id : {a, b, c})
		client.MoveStampToFront(id);
	// Each new id goes to the front, so adding a, b, c lists them as c, b, a.
	ASSERT_EQ(AllStamps(), (std::vector<std::string>{c, b, a}));

	client.MoveStampToFront(a);
	// The id is taken out of its old place before it goes to the front: c, b, a becomes a, c, b,
	// with no second entry for a.
	EXPECT_EQ(AllStamps(), (std::vector<std::string>{a, c, b}));
	EXPECT_EQ(Index(), IndexOf({a, c, b}));
	client.MoveStampToFront(a); // already first
	EXPECT_EQ(AllStamps(), (std::vector<std::string>{a, c, b}));
	EXPECT_EQ(ModeOf(StampFile(a)), -1); // no file is touched or made
}

TEST_F(StampsTest, DeleteRemovesFileAndEntry)
{
	GameSave save(1, 1);
	std::string older = client.AddStamp(save);
	std::string newer = client.AddStamp(save);
	ASSERT_FALSE(newer.empty());
	const std::string unlisted = "ffffffff00";
	WriteBytes(StampFile(unlisted), "not listed");

	client.DeleteStamp(newer);
	EXPECT_EQ(ModeOf(StampFile(newer)), -1);
	EXPECT_NE(ModeOf(StampFile(older)), -1);
	EXPECT_EQ(AllStamps(), std::vector<std::string>{older});
	EXPECT_EQ(Index(), IndexOf({older}));

	client.DeleteStamp(unlisted); // not in the list: its file stays
	EXPECT_EQ(ReadBytes(StampFile(unlisted)), "not listed");
	client.DeleteStamp(older);
	EXPECT_EQ(client.GetStampsCount(), 0);
	// An emptied list still has an index, made up of the final zero byte alone.
	EXPECT_EQ(Index(), std::string(1, '\0'));
}

TEST_F(StampsTest, GetStampsPagesThroughTheList)
{
	std::vector<std::string> ids; // newest first, as the list holds them
	// Counts down from 24, giving "0000011800" first and "0000010000" last, each ten digits and so
	// 11 bytes with the terminator.
	for (int i = 24; i >= 0; i--)
	{
		char id[11];
		snprintf(id, sizeof id, "%08x%02x", 0x100u + unsigned(i), 0u);
		ids.push_back(id);
	}
	// Walks the ids from oldest to newest; as each goes to the front, the list ends up in the same
	// order as ids.
	for (auto it = ids.rbegin(); it != ids.rend(); ++it)
		client.MoveStampToFront(*it);
	ASSERT_EQ(client.GetStampsCount(), 25);

	// Half-open like the iterators: slice(20, 25) gives the five ids at 20 to 24.
	auto slice = [&ids](size_t from, size_t to) { return std::vector<std::string>(ids.begin() + from, ids.begin() + to); };
	struct Case
	{
		const char* name;
		int start, count;
		std::vector<std::string> expected;
	} cases[] = {
		{"first page", 0, 20, slice(0, 20)},
		{"last page is short", 20, 20, slice(20, 25)},
		{"past the end", 30, 20, {}},
		{"start at the end", 25, 1, {}},
		{"one in the middle", 7, 1, slice(7, 8)},
		{"count past int range", 24, INT_MAX, slice(24, 25)},
		{"negative start", -1, 5, {}},
		{"zero count", 3, 0, {}},
		{"negative count", 3, -2, {}},
	};
	// A page is clipped to the list and never fails. Start 24 with count INT_MAX gives the last
	// id, although the sum of the two does not fit in an int. A negative start gives nothing; it
	// is not moved up to 0.
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(client.GetStamps(c.start, c.count), c.expected);
	}
}

TEST_F(StampsTest, RescanTakesOnlyStampFileNames)
{
	MakeStampFolder();
	// Only the first two names are ten lower-case hex digits and .stm. The others differ by a
	// further ending, capital letters, another extension, 11 or 6 digits, or by being the index
	// itself.
	for (const char* name : {"0123456789.stm", "abcdef0123.stm", "notes.stm.bak", "ABCDEF0123.stm", "0123456789.txt",
	                         "00123456789.stm", "123456.stm", "stamps.def"})
		WriteBytes(folder.File(std::string("stamps/") + name), "x");
	mkdir(folder.File("stamps/.stm.......").c_str(), 0777); // 14 characters, not an id
	client.MoveStampToFront("fedcba9876");                    // dropped by the rescan

	client.RescanStamps();
	std::vector<std::string> listed = AllStamps();
	EXPECT_EQ(Index(), IndexOf(listed)); // in listing order, whatever that is
	// A folder is read in no fixed order, so the ids are sorted before they are compared.
	std::sort(listed.begin(), listed.end());
	EXPECT_EQ(listed, (std::vector<std::string>{"0123456789", "abcdef0123"}));
}

// A rescan lists only what GetStamp opens: no link, FIFO or folder in a stamp's name.
TEST_F(StampsTest, RescanListsOnlyStampsThatOpen)
{
	MakeStampFolder();
	WriteBytes(StampFile("0123456789"), SaveBytes(4, 4));
	const std::string save = folder.File("a-save-elsewhere.stm");
	WriteBytes(save, SaveBytes(4, 4));
	// The link leads to a valid save, so it can be left out only for being a link and not for its
	// contents.
	ASSERT_EQ(symlink(save.c_str(), StampFile("00000000aa").c_str()), 0);
	const std::string fifo = StampFile("00000000bb");
	ASSERT_TRUE(MakeFifo(fifo));
	ASSERT_EQ(mkdir(StampFile("00000000cc").c_str(), 0777), 0);

	// Opening a FIFO for reading normally blocks until a writer comes, so a rescan that opened it
	// carelessly would hang.
	ExpectNoWaitOn(fifo, [&] { client.RescanStamps(); });
	EXPECT_EQ(AllStamps(), std::vector<std::string>{"0123456789"});
	EXPECT_NE(client.GetStamp("0123456789"), nullptr);
	// The same holds when the id is asked for directly, without being listed.
	ExpectNoWaitOn(fifo, [&] { EXPECT_EQ(client.GetStamp("00000000bb"), nullptr); });
}

TEST_F(StampsTest, RescanWithoutFolderChangesNothing)
{
	client.MoveStampToFront("0000000a00");
	// Removes the folder that the move before it had made for the index, leaving the list in
	// memory alone.
	std::filesystem::remove_all(folder.File("stamps"));
	client.RescanStamps();
	EXPECT_EQ(AllStamps(), std::vector<std::string>{"0000000a00"});
	// The rescan neither empties the list nor makes the folder and the index again.
	EXPECT_EQ(ModeOf(folder.File("stamps/stamps.def")), -1);
}

TEST_F(StampsTest, IdsThatAreNotPlainAreRefused)
{
	MakeStampFolder();
	// A valid save in each planted file, so a null from GetStamp means that the id was refused and
	// not that the contents were bad.
	const std::string valid = SaveBytes(1, 1);
	// Files a path built from the id would reach: none may be opened or removed.
	WriteBytes(folder.File("x.stm"), valid);
	WriteBytes(folder.File("outside.stm"), valid);
	WriteBytes(StampFile("ABCDEF0123"), valid);
	const std::string listed = "0000000b00";
	// One good entry that must survive: each bad id is checked for adding, removing or reordering
	// anything.
	client.MoveStampToFront(listed);

	// Several cases have exactly ten characters, so length alone does not decide: one holds a
	// slash, one a dot, one capitals and one a zero byte. The last literal is split because \0
	// followed by 67 would be read as the single octal character \067; its length is given so that
	// it does not end at the zero.
	const std::string cases[] = {"../x", "ABCDEF0123", "short", "", "0123456789a", "../../x.stm", "abcdef012/",
	                             "abc.ef0123", "0123456789.stm", folder.File("outside.stm"),
	                             std::string("01234\0" "6789", 10)};
	for (const std::string& id : cases)
	{
		SCOPED_TRACE(id);
		EXPECT_EQ(client.GetStamp(id), nullptr);
		client.MoveStampToFront(id);
		client.DeleteStamp(id);
		EXPECT_EQ(AllStamps(), std::vector<std::string>{listed});
	}
	EXPECT_EQ(Index(), IndexOf({listed}));
	EXPECT_EQ(ReadBytes(folder.File("x.stm")), valid);
	EXPECT_EQ(ReadBytes(folder.File("outside.stm")), valid);
	EXPECT_EQ(ReadBytes(StampFile("ABCDEF0123")), valid);
}

TEST_F(StampsTest, DamagedOrMissingStampFile)
{
	MakeStampFolder();
	WriteBytes(StampFile("00000000aa"), "this is not a save, only some text");
	WriteBytes(StampFile("00000000bb"), "");

	// Both files fail to load, but the messages keep an empty file apart from one with unreadable
	// contents.
	struct Case
	{
		const char* id;
		const char* message;
	} cases[] = {
		{"00000000aa", "Client: Invalid stamp file, 00000000aa Invalid save format\n"},
		{"00000000bb", "Client: Invalid stamp file, 00000000bb No data\n"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.id);
		// Both streams are caught only around the call and released before the asserts, so a
		// failure cannot leave them redirected.
		testing::internal::CaptureStderr();
		testing::internal::CaptureStdout();
		std::unique_ptr<SaveFile> stamp = client.GetStamp(c.id);
		testing::internal::GetCapturedStdout();
		std::string errors = testing::internal::GetCapturedStderr();
		// A damaged stamp still comes back, under its id but without a save, so it can be shown
		// and deleted. Null is for a stamp that cannot be opened at all.
		ASSERT_NE(stamp, nullptr);
		EXPECT_EQ(stamp->GetGameSave(), nullptr);
		EXPECT_EQ(stamp->GetDisplayName(), c.id);
		EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
	}

	client.MoveStampToFront("00000000cc"); // listed, but its file is gone
	EXPECT_EQ(client.GetStamp("00000000cc"), nullptr);
	// The missing file does not cost the entry its place; GetStamp leaves the list as it is.
	EXPECT_EQ(client.GetStampsCount(), 1);
}

TEST_F(StampsTest, InitialiseReadsTheIndex)
{
	const std::string a = "0123456789", b = "abcdef0123";
	// The index is read in steps of ten bytes. After a comes b at offset 10; with a zero at offset
	// 10 the reading ends, so b at 11 is not found. A leftover of three bytes is dropped. An entry
	// that is no id is skipped as a whole, and as "../../etc/" is ten characters long, the ids
	// after it still line up.
	struct Case
	{
		const char* name;
		bool present;
		std::string index;
		std::vector<std::string> expected;
	} cases[] = {
		{"two ids", true, a + b + std::string(1, '\0'), {a, b}},
		{"no final zero byte", true, a, {a}},
		{"only the zero byte", true, std::string(1, '\0'), {}},
		{"empty file", true, "", {}},
		{"no file", false, "", {}},
		{"a zero entry ends the list", true, a + std::string(1, '\0') + b, {a}},
		{"cut short", true, a + "abc", {a}},
		{"an entry ended early by a zero byte", true, std::string("01234\0\0\0\0\0", 10) + b, {b}},
		{"entries that are not ids", true, "../../etc/" + a + "ABCDEF0123" + b, {a, b}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		ScratchFolder scratch;
		mkdir(scratch.File("stamps").c_str(), 0777);
		if (c.present)
			WriteBytes(scratch.File("stamps/stamps.def"), c.index);
		// Both addresses name a local port where the start-up request is refused, so no real
		// service is asked.
		Client fresh(ClientConfig{scratch.path, "127.0.0.1:1", "127.0.0.1:1"});
		EXPECT_EQ(fresh.GetStampsCount(), 0); // read by Initialise, not before
		fresh.Initialise("");
		EXPECT_EQ(fresh.GetStamps(0, INT_MAX), c.expected);
		if (c.present)
		{
			EXPECT_EQ(ReadBytes(scratch.File("stamps/stamps.def")), c.index); // reading writes nothing
		}
		// Let the refused start-up request end before the client goes.
		for (int i = 0; i < 20000 && fresh.StartupReplyPending(); i++)
		{
			// The pending state clears only while the client is ticked. The bound of 20000 rounds
			// with a pause of 1 ms each turns a reply that never ends into a failed check after
			// some 20 seconds, not a hang.
			fresh.Tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		EXPECT_FALSE(fresh.StartupReplyPending());
	}
}


// A link planted in the folder is never followed: rewriting the index replaces the link itself,
// and a stamp is never written through one.
TEST_F(StampsTest, WritesDoNotFollowLinksInTheFolder)
{
	MakeStampFolder();
	const std::string outside = folder.File("elsewhere");
	WriteBytes(outside, "precious");
	ASSERT_EQ(symlink(outside.c_str(), folder.File("stamps/stamps.def").c_str()), 0);

	// Makes the client write its index while that name is a link to the outside file.
	client.MoveStampToFront("0123456789");
	EXPECT_EQ(ReadBytes(outside), "precious");
	// lstat looks at the entry itself; stat would follow a link and report a regular file in
	// either case.
	struct stat status;
	ASSERT_EQ(lstat(folder.File("stamps/stamps.def").c_str(), &status), 0);
	EXPECT_TRUE(S_ISREG(status.st_mode));
	EXPECT_EQ(Index(), IndexOf({"0123456789"}));

	// The first id of this second is a link to a file that does not exist yet.
	clock.SetSeconds(0x5f000000);
	const std::string target = folder.File("made-through-a-link");
	// The link dangles, so a plain existence check would follow it, find nothing and take the id
	// for free.
	ASSERT_EQ(symlink(target.c_str(), StampFile(SecondPrefix(0x5f000000) + "00").c_str()), 0);
	GameSave save(4, 4);
	// The link's name counts as taken and the counter goes on to 01. The check after it shows that
	// nothing was created at the link's target.
	EXPECT_EQ(client.AddStamp(save), SecondPrefix(0x5f000000) + "01");
	EXPECT_EQ(ModeOf(target), -1);
	EXPECT_EQ(ReadBytes(outside), "precious");
}

TEST_F(StampsTest, ReadsDoNotFollowLinksInTheFolder)
{
	MakeStampFolder();
	const std::string save = folder.File("a-save-elsewhere.stm");
	WriteBytes(save, SaveBytes(4, 4));
	ASSERT_EQ(symlink(save.c_str(), StampFile("00000000aa").c_str()), 0);
	// Lists the id first, so the null below comes from opening the file and not from an unknown
	// stamp.
	client.MoveStampToFront("00000000aa");
	EXPECT_EQ(client.GetStamp("00000000aa"), nullptr);

	const std::string index = folder.File("an-index-elsewhere");
	WriteBytes(index, IndexOf({"0123456789"}));
	// The move above has written a real index, and symlink fails on a name that exists, so the
	// file has to go first.
	ASSERT_EQ(remove(folder.File("stamps/stamps.def").c_str()), 0);
	ASSERT_EQ(symlink(index.c_str(), folder.File("stamps/stamps.def").c_str()), 0);
	Client fresh(ClientConfig{folder.path, "127.0.0.1:1", "127.0.0.1:1"});
	fresh.Initialise("");
	// The linked index is well formed and names one id, so a count of 1 would mean that the link
	// had been followed.
	EXPECT_EQ(fresh.GetStampsCount(), 0);
	// Ticks until the start-up request has ended, so that it is not still pending when the client
	// is destroyed.
	for (int i = 0; i < 20000 && fresh.StartupReplyPending(); i++)
	{
		fresh.Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
}

} // namespace
