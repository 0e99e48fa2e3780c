// MemoryStream.h: an input stream over bytes the caller keeps alive, read in place. Reading a
// large reply through it costs no copy of the reply (an istringstream makes two).
#pragma once

#include <cstddef>
#include <istream>
#include <streambuf>

namespace json
{

class MemoryStream : public std::istream
{
public:
	MemoryStream(const char* bytes, size_t length) : std::istream(nullptr), buffer(bytes, length) { rdbuf(&buffer); }

private:
	class Buffer : public std::streambuf
	{
	public:
		Buffer(const char* bytes, size_t length)
		{
			char* begin = const_cast<char*>(bytes); // only ever read
			setg(begin, begin, begin + length);
		}
	};

	Buffer buffer;
};

} // namespace json
