// How both fuzz targets turn their input into a save file. Random bytes rarely survive bzip2,
// so the first byte picks a mode that compresses the rest for the reader, letting the fuzzer
// reach the document and body parsers directly:
//   first byte % 3 == 0: the input is a whole file ('Z', 'Q' and 'f' all land here);
//   first byte % 3 == 1: bytes 1-4 are version, cell size, width, height of a current-format
//                        header and bytes 5 on are the BSON document;
//   first byte % 3 == 2: byte 1 picks "QSv" (odd) or "fuC", bytes 2-6 are switches, version,
//                        cell size, width, height of an older-format header, bytes 7 on the body.
// The two targets read the same inputs, so one corpus serves both.
#pragma once
#include <bzlib.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace fuzzinput
{
	inline std::vector<char> Wrap(const char header[8], const uint8_t* body, size_t length)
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

	inline std::vector<char> MakeSaveFile(const uint8_t* data, size_t size)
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
