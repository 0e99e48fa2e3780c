// Update packages for the updater's tests: "BuTT", the stored length, then a bzip2 stream.
#pragma once
#include <bzlib.h>
#include <cstdint>
#include <string>
#include <vector>

namespace updatetest
{
	inline std::string Compressed(const std::string& bytes)
	{
		std::vector<char> out(bytes.size() + bytes.size() / 100 + 600);
		unsigned int length = (unsigned int)out.size();
		int status = BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char*>(bytes.data()),
		                                      (unsigned int)bytes.size(), 9, 0, 0);
		return status == BZ_OK ? std::string(out.data(), length) : std::string();
	}

	inline std::string LittleEndian32(uint32_t value)
	{
		std::string out;
		for (int i = 0; i < 4; i++)
			out += char((value >> (8 * i)) & 0xff);
		return out;
	}

	// Bytes that do not compress much, so a cut stream ends before its first block does.
	inline std::string Noise(size_t count)
	{
		std::string out(count, '\0');
		uint32_t state = 12345;
		for (char& c : out)
		{
			state = state * 1103515245u + 12345u;
			c = char(state >> 24);
		}
		return out;
	}

	// stream: what follows the header (Compressed(...) for a sound package).
	inline std::string Package(uint32_t storedLength, const std::string& stream)
	{
		return "BuTT" + LittleEndian32(storedLength) + stream;
	}

	inline std::string Package(const std::string& program)
	{
		return Package((uint32_t)program.size(), Compressed(program));
	}
}
