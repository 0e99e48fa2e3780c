/*
 * Builds a chunk from a checked four-letter type and zeroed data, and computes its CRC by
 * continuing the type's checksum through the data.
 */
#include "graphics/PngChunk.h"
#include <stdexcept>
#include "graphics/Crc32.h"

PngChunk::PngChunk(int length, const std::string& type) :
	length(length)
{
	if (type.size() != 4)
		throw std::runtime_error("Invalid chunk name");
	for (int i = 0; i < 4; i++)
		this->type[i] = type[(size_t)i];
	data.assign(length > 0 ? (size_t)length : 0, 0);
}

uint32_t PngChunk::CRC() const
{
	uint32_t crc = Crc32((const unsigned char*)type, 4);
	return Crc32(data.data(), data.size(), crc);
}
