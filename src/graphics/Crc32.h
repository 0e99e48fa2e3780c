// CRC-32 of PNG and zlib: reflected polynomial 0xEDB88320, initial value and final
// complement 0xFFFFFFFF.
#pragma once
#include <cstddef>
#include <cstdint>

// Continues a running checksum: pass 0 for the first range, then the previous result.
uint32_t Crc32(const unsigned char* data, size_t length, uint32_t previous = 0);
