#include "graphics/Crc32.h"

namespace
{
	struct Crc32Table
	{
		uint32_t entries[256];

		Crc32Table()
		{
			for (uint32_t n = 0; n < 256; n++)
			{
				uint32_t c = n;
				for (int k = 0; k < 8; k++)
					c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
				entries[n] = c;
			}
		}
	};
}

uint32_t Crc32(const unsigned char* data, size_t length, uint32_t previous)
{
	// Built on first use; a function-local static is safe to reach from any thread.
	static const Crc32Table table;
	uint32_t c = previous ^ 0xFFFFFFFFu;
	for (size_t i = 0; i < length; i++)
		c = table.entries[(c ^ data[i]) & 0xFF] ^ (c >> 8);
	return c ^ 0xFFFFFFFFu;
}
