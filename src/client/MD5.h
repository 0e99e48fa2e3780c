// MD5.h: the MD5 message digest (RFC 1321) and its hexadecimal rendering, used for the
// service's authentication hashes. Not for anything that needs a secure hash.
#pragma once

#include <cstddef>
#include <cstdint>

struct Md5Context
{
	uint32_t state[4];        // A, B, C, D
	uint32_t bits[2];         // message length in bits, low word first
	unsigned char block[64];  // bytes of the current, incomplete block
};

void Md5Init(Md5Context* context);
void Md5Update(Md5Context* context, const unsigned char* data, size_t count);
void Md5Final(unsigned char digest[16], Md5Context* context);
// Compresses one 64-byte block into the four state words.
void Md5Transform(uint32_t state[4], const unsigned char block[64]);

// Writes the digest of data as 32 lower-case hex digits and a NUL into out (33 bytes).
// A length of 0 takes data as NUL-terminated text.
void Md5HexDigest(char out[33], const char* data, size_t length);
