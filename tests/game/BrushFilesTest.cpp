// Custom brushes read from a folder of ".vtb" files, sound and damaged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "../client/ClientTestSupport.h"
#include "../client/FifoSupport.h"
#include "game/BrushFiles.h"
#include "simulation/Brush.h"

namespace
{
	// A fresh folder under /tmp, removed with what it holds.
	class BrushFolder : public ::testing::Test
	{
	protected:
		// A fatal failure in SetUp keeps the test body from running, so no test writes or loads
		// with an empty path.
		void SetUp() override { ASSERT_FALSE(folder.empty()); }

		std::string Put(const std::string& name, const std::string& bytes)
		{
			// The full path is handed back because the skip messages quote it. Writing a name
			// again has to replace the old bytes: the table test below reuses one name for every
			// case.
			const std::string path = scratch.File(name);
			WriteBytes(path, bytes);
			return path;
		}

		// Lines written while loading, sorted (the folder lists files in no fixed order).
		std::vector<std::string> Load(std::vector<std::unique_ptr<Brush>>& brushes)
		{
			std::ostringstream out;
			LoadBrushFiles(brushes, folder, out);
			std::vector<std::string> lines;
			std::istringstream in(out.str());
			for (std::string line; std::getline(in, line);)
				lines.push_back(line);
			std::sort(lines.begin(), lines.end());
			return lines;
		}

		ScratchFolder scratch;
		// Bound to a member of scratch, so it must stay declared after it: members are initialised
		// in order of declaration.
		const std::string& folder = scratch.path;
	};
}

TEST_F(BrushFolder, EachFileGivesABrushOrIsSkippedWithItsReason)
{
	// A null reason means one brush is expected, with side as both its width and height. Otherwise
	// the file must be skipped and side is not read.
	struct Case { const char* name; std::string bytes; int side; const char* reason; };
	// A brush is 2 * radius + 1 pixels wide, which is odd, so an even side gains one: 16 bytes are
	// 4 x 4 and give 5 x 5. The largest side is padded in the same way. The "too large" case is a
	// perfect square, so only its size can be the reason for skipping it.
	const Case cases[] = {
		{ "25 bytes: 5 x 5", std::string(25, '\xff'), 5, nullptr },
		{ "16 bytes: padded to 5 x 5", std::string(16, '\xff'), 5, nullptr },
		{ "one byte", std::string(1, '\xff'), 1, nullptr },
		{ "empty", "", 0, "Could not open" },
		{ "truncated 5 x 5", std::string(24, '\xff'), 0, "Invalid bitmap size" },
		{ "20 bytes is not square", std::string(20, '\xff'), 0, "Invalid bitmap size" },
		{ "one byte past a square", std::string(26, '\xff'), 0, "Invalid bitmap size" },
		{ "largest side", std::string((size_t)kMaxBrushFileSide * kMaxBrushFileSide, '\0'), kMaxBrushFileSide + 1, nullptr },
		{ "too large", std::string((size_t)(kMaxBrushFileSide + 1) * (kMaxBrushFileSide + 1), '\0'), 0, "Too large" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string path = Put("brush.vtb", c.bytes);
		std::vector<std::unique_ptr<Brush>> brushes;
		const std::vector<std::string> lines = Load(brushes);
		if (c.reason)
		{
			EXPECT_TRUE(brushes.empty());
			EXPECT_EQ(lines, std::vector<std::string>{ "Brushes: Skipping " + path + ". " + c.reason });
		}
		else
		{
			// Fatal, because brushes[0] is read below and does not exist in an empty vector.
			ASSERT_EQ(brushes.size(), 1u);
			EXPECT_TRUE(lines.empty());
			EXPECT_EQ(brushes[0]->GetWidth(), c.side);
			EXPECT_EQ(brushes[0]->GetHeight(), c.side);
			EXPECT_EQ(brushes[0]->GetRadiusX(), (c.side - 1) / 2);
			EXPECT_NE(brushes[0]->GetBitmap(), nullptr);
		}
	}
}

TEST_F(BrushFolder, BadFilesDoNotStopTheOthers)
{
	Put("a.vtb", std::string(25, '\xff'));
	const std::string bad = Put("b.vtb", std::string(20, '\xff'));
	Put("c.vtb", std::string(16, '\x80'));
	Put("notes.txt", std::string(9, '\xff')); // another extension is not listed
	std::vector<std::unique_ptr<Brush>> brushes;
	EXPECT_EQ(Load(brushes), std::vector<std::string>{ "Brushes: Skipping " + bad + ". Invalid bitmap size" });
	EXPECT_EQ(brushes.size(), 2u);
}

TEST_F(BrushFolder, AFolderNamedLikeABrushIsSkipped)
{
	// On Linux a folder can be opened for reading and fails only at the read, yet the reason
	// expected is still the one for a failed open.
	const std::string path = folder + "/dir.vtb";
	ASSERT_EQ(mkdir(path.c_str(), 0777), 0);
	std::vector<std::unique_ptr<Brush>> brushes;
	EXPECT_EQ(Load(brushes), std::vector<std::string>{ "Brushes: Skipping " + path + ". Could not open" });
	EXPECT_TRUE(brushes.empty());
}

// The brushes are read at start: a FIFO among them must not hold the program up.
TEST_F(BrushFolder, AFifoNamedLikeABrushIsSkippedWithoutWaiting)
{
	// A plain open of a FIFO for reading blocks until a writer appears. The sound a.vtb beside it
	// shows that loading goes on past the skipped entry.
	const std::string fifo = folder + "/fifo.vtb";
	ASSERT_TRUE(MakeFifo(fifo));
	Put("a.vtb", std::string(25, '\xff'));
	std::vector<std::unique_ptr<Brush>> brushes;
	std::vector<std::string> lines;
	ExpectNoWaitOn(fifo, [&] { lines = Load(brushes); });
	EXPECT_EQ(lines, std::vector<std::string>{ "Brushes: Skipping " + fifo + ". Could not open" });
	EXPECT_EQ(brushes.size(), 1u);
}

TEST_F(BrushFolder, AMissingFolderGivesNothing)
{
	std::vector<std::unique_ptr<Brush>> brushes;
	std::ostringstream out;
	// Called directly because Load always reads the fixture's own folder. A missing folder is
	// silent, unlike a bad file, which writes a line.
	LoadBrushFiles(brushes, folder + "/none", out);
	EXPECT_TRUE(brushes.empty());
	EXPECT_EQ(out.str(), "");
}
