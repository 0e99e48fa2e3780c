// Feeds arbitrary bytes to the save reader (current and older formats). A parse either succeeds
// or ends in ParseException; anything else (a crash, a sanitizer report, another exception) is a
// finding. A save that parses is written again, and writing what that reads back must give the
// same bytes: the first write settles every value into its stored form.
//
// Random bytes rarely survive bzip2, so the first byte also picks a mode that compresses the rest
// for the reader, letting the fuzzer reach the document and body parsers directly:
//   first byte % 3 == 0: the input is a whole file ('Z', 'Q' and 'f' all land here);
//   first byte % 3 == 1: bytes 1-4 are version, cell size, width, height of a current-format
//                        header and bytes 5 on are the BSON document;
//   first byte % 3 == 2: byte 1 picks "QSv" (odd) or "fuC", bytes 2-6 are switches, version,
//                        cell size, width, height of an older-format header, bytes 7 on the body.
// The reader reports damage on standard output and error; run with -close_fd_mask=3 to keep the
// fuzzer's own output readable.
#include <bzlib.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "save/GameSave.h"

namespace
{
	std::vector<char> Wrap(const char header[8], const uint8_t* body, size_t length)
	{
		std::vector<char> file(header, header + 8);
		for (int i = 0; i < 4; i++)
			file.push_back((char)(length >> (8 * i)));
		unsigned int compressedLength = (unsigned int)(length + length / 100 + 600);
		file.resize(12 + compressedLength);
		if (BZ2_bzBuffToBuffCompress(file.data() + 12, &compressedLength,
		                             const_cast<char*>(reinterpret_cast<const char*>(body)),
		                             (unsigned int)length, 1, 0, 0) != BZ_OK)
			std::abort();
		file.resize(12 + compressedLength);
		return file;
	}

	std::vector<char> MakeFile(const uint8_t* data, size_t size)
	{
		if (size >= 5 && data[0] % 3 == 1)
		{
			const char header[8] = { 'Z', 'R', 'X', '1', (char)data[1], (char)data[2], (char)data[3], (char)data[4] };
			return Wrap(header, data + 5, size - 5);
		}
		if (size >= 7 && data[0] % 3 == 2)
		{
			const bool qsv = data[1] & 1;
			const char header[8] = { qsv ? 'Q' : 'f', qsv ? 'S' : 'u', qsv ? 'v' : 'C', (char)data[2],
			                         (char)data[3], (char)data[4], (char)data[5], (char)data[6] };
			return Wrap(header, data + 7, size - 7);
		}
		return std::vector<char>(data, data + size);
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::vector<char> first;
	bool emptySlots = false;
	try
	{
		GameSave save(MakeFile(data, size));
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
