// Checking and unpacking update packages: what is refused, with which words, and what passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UpdatePackageSupport.h"
#include "screens/update/UpdatePackage.h"

using namespace updatetest;

TEST(UpdatePackage, RefusesWhatIsNotTheAnnouncedProgram)
{
	// The rows vary one thing at a time around this 5000-byte program. Fifteen bytes (4 + 11) are
	// refused for length, while sixteen wrong ones get as far as the magic check.
	const std::string program(5000, 'p');
	// Thirteen bytes longer than the program, so a package announcing 5000 runs out of output room
	// and bzip2 answers -8, its output-full code.
	const std::string stream = Compressed(program + "and some more");
	struct Case
	{
		const char* name;
		std::string body;
		const char* error; // empty: unpacks to program
	} cases[] = {
		{ "sound", Package(program), "" },
		{ "15 bytes", std::string("BuTT") + std::string(11, '\0'), "Unsufficient data, got 15 bytes" },
		{ "wrong magic", "ButT" + Package(program).substr(4), "Invalid update format" },
		{ "16 bytes of something else", std::string(16, 'x'), "Invalid update format" },
		{ "stream cut short", Package(5000, Compressed(Noise(5000)).substr(0, 400)), "Unable to decompress update: -7" },
		{ "stored length too small", Package(5000, stream), "Unable to decompress update: -8" },
		{ "not a bzip2 stream", Package(5000, std::string(40, 'z')), "Unable to decompress update: -5" },
		{ "stored length too large", Package(6000, Compressed(program)),
		  "Unpacked 5000 bytes, the package announced 6000" },
		{ "a length no program has", Package(0xffffffffu, Compressed(program)),
		  "Unable to allocate 4294967295 bytes of memory for decompression" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Starts with three stale bytes, so the checks below show that success replaces the old
		// content and failure empties it.
		std::vector<char> unpacked(3, 'x');
		std::string error;
		bool ok = UnpackUpdatePackage(c.body.data(), c.body.size(), unpacked, error);
		// An empty expected error stands for success; the error text is compared only when
		// unpacking fails.
		EXPECT_EQ(ok, *c.error == '\0');
		if (ok)
			EXPECT_EQ(std::string(unpacked.begin(), unpacked.end()), program);
		else
		{
			EXPECT_EQ(error, c.error);
			EXPECT_TRUE(unpacked.empty());
		}
	}
}
