// Feeds arbitrary bytes to the save reader (current and older formats). A parse either succeeds
// or ends in ParseException; anything else (a crash, a sanitizer report, another exception) is a
// finding. A save that parses is written again, and writing what that reads back must give the
// same bytes: the first write settles every value into its stored form.
//
// The input becomes a file as SaveInput.h describes.
// The reader reports damage on standard output and error; run with -close_fd_mask=3 to keep the
// fuzzer's own output readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "SaveInput.h"
#include "save/GameSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::vector<char> first;
	bool emptySlots = false;
	try
	{
		GameSave save(fuzzinput::MakeSaveFile(data, size));
		save.Expand();
		// A record of element 0 takes a slot but is not written again, and soap links to it are
		// lost on the way: such saves settle only after a second round.
		for (int i = 0; i < save.particleCount; i++)
			emptySlots |= save.particleSlots[i].type == 0;
		first = save.Serialise();
	}
	catch (const ParseException&)
	{
		return 0;
	}
	if (first.empty())
		return 0; // e.g. a palette identifier that is not UTF-8 cannot be written
	try
	{
		GameSave again(first);
		again.Expand();
		if (!emptySlots && again.Serialise() != first)
			std::abort();
	}
	catch (const ParseException&)
	{
		std::abort(); // what the writer wrote must read back
	}
	return 0;
}
