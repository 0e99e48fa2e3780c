// The update package as the service sends it, little-endian:
//   0  4   magic "BuTT"
//   4  4   length of the unpacked program file
//   8  ... bzip2 stream of the program file
// and at least 16 bytes in all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Largest program file a package may announce. A program is a few tens of megabytes; the
// length comes from the network, so a larger one is refused like memory that cannot be had.
constexpr uint32_t kMaxUpdateProgramBytes = 256u * 1024u * 1024u;

// Checks and unpacks a package into program. The package must unpack to exactly the length it
// announces. On failure program is left empty and error gets the reason (the text shown after
// "Downloaded update is corrupted\n").
bool UnpackUpdatePackage(const char* body, size_t length, std::vector<char>& program, std::string& error);
