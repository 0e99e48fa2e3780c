// One chunk of a PNG file: its data length, four-letter type and data, with its CRC-32.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class PngChunk
{
public:
	int length;                 // number of data bytes
	char type[4];
	std::vector<unsigned char> data; // zero-filled at construction

	// Throws std::runtime_error("Invalid chunk name") unless type has exactly 4 characters.
	PngChunk(int length, const std::string& type);

	// CRC-32 over the type followed by the data.
	uint32_t CRC() const;
};
