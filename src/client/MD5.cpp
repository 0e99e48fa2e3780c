/*
 * Computes MD5 digests of data fed in pieces of any size and renders them as hex text. A context
 * must pass through Md5Init, then Md5Update for each piece in order, then Md5Final; Md5HexDigest
 * runs that sequence for one buffer. Whole blocks are compressed straight from the caller's data,
 * and only an incomplete tail waits in the context's block. The bit count serves both as the
 * length put in the padding and as the fill position of that block.
 */
#include "client/MD5.h"

#include <cstring>

namespace
{

uint32_t LoadLittleEndian(const unsigned char* bytes)
{
	// Each byte is widened before its shift, as a promoted int could overflow at << 24. Assembling
	// bytewise makes the result independent of host byte order and alignment.
	return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
	       uint32_t(bytes[3]) << 24;
}

void StoreLittleEndian(unsigned char* bytes, uint32_t value)
{
	bytes[0] = value & 0xFF;
	bytes[1] = (value >> 8) & 0xFF;
	bytes[2] = (value >> 16) & 0xFF;
	bytes[3] = (value >> 24) & 0xFF;
}

uint32_t RotateLeft(uint32_t value, int shift)
{
	// The shift must be 1 to 31, since 0 would shift right by the full 32 bits; kShift stays
	// within 4 to 23.
	return (value << shift) | (value >> (32 - shift));
}

// Per-step shift amounts and the sine-derived constants floor(abs(sin(i + 1)) * 2^32).
const int kShift[64] = {
	7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
	5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
	4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
	6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

const uint32_t kSine[64] = {
	0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
	0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
	0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
	0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
	0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
	0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
	0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
	0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

} // namespace

void Md5Init(Md5Context* context)
{
	context->state[0] = 0x67452301;
	context->state[1] = 0xefcdab89;
	context->state[2] = 0x98badcfe;
	context->state[3] = 0x10325476;
	context->bits[0] = 0;
	context->bits[1] = 0;
}

void Md5Transform(uint32_t state[4], const unsigned char block[64])
{
	uint32_t words[16];
	for (int i = 0; i < 16; i++)
		words[i] = LoadLittleEndian(block + 4 * i);

	uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
	for (int i = 0; i < 64; i++)
	{
		// Round function and message word order of each of the four rounds.
		uint32_t f;
		int word;
		switch (i / 16)
		{
		case 0:  f = (b & c) | (~b & d); word = i; break;
		// Step 17, for example, reads word (5 * 17 + 1) % 16 = 6.
		case 1:  f = (d & b) | (~d & c); word = (5 * i + 1) % 16; break;
		case 2:  f = b ^ c ^ d;          word = (3 * i + 5) % 16; break;
		default: f = c ^ (b | ~d);       word = (7 * i) % 16; break;
		}
		uint32_t rotated = RotateLeft(a + f + kSine[i] + words[word], kShift[i]);
		a = d;
		d = c;
		c = b;
		b = b + rotated;
	}
	state[0] += a;
	state[1] += b;
	state[2] += c;
	state[3] += d;
}

void Md5Update(Md5Context* context, const unsigned char* data, size_t count)
{
	// Bytes already waiting in block: after 70 bytes the count is 560 bits, and 70 & 0x3F gives 6.
	size_t used = (context->bits[0] >> 3) & 0x3F;

	// 64-bit bit count kept in two words; the shifted high part carries lengths above 512 MiB.
	uint32_t low = context->bits[0] + uint32_t(count << 3);
	// An unsigned sum smaller than one of its operands has wrapped, so a carry is due.
	if (low < context->bits[0])
		context->bits[1]++;
	context->bits[0] = low;
	context->bits[1] += uint32_t(uint64_t(count) >> 29);

	if (used)
	{
		size_t room = 64 - used;
		// Exactly filling the block falls through to compression, so block is never left full and
		// Md5Final has room for its 0x80.
		if (count < room)
		{
			memcpy(context->block + used, data, count);
			return;
		}
		memcpy(context->block + used, data, room);
		Md5Transform(context->state, context->block);
		data += room;
		count -= room;
	}
	while (count >= 64)
	{
		Md5Transform(context->state, data);
		data += 64;
		count -= 64;
	}
	if (count)
		memcpy(context->block, data, count);
}

void Md5Final(unsigned char digest[16], Md5Context* context)
{
	size_t used = (context->bits[0] >> 3) & 0x3F;
	context->block[used++] = 0x80;
	// The length takes the last 8 bytes: a 55-byte tail plus 0x80 just fits, a 56-byte one needs a
	// second block.
	if (used > 56)
	{
		// No room for the length: pad out this block and start another.
		memset(context->block + used, 0, 64 - used);
		Md5Transform(context->state, context->block);
		used = 0;
	}
	memset(context->block + used, 0, 56 - used);
	StoreLittleEndian(context->block + 56, context->bits[0]);
	StoreLittleEndian(context->block + 60, context->bits[1]);
	Md5Transform(context->state, context->block);

	for (int i = 0; i < 4; i++)
		StoreLittleEndian(digest + 4 * i, context->state[i]);
	// The zeroed state is not MD5's starting state, so reusing the context requires Md5Init.
	memset(context, 0, sizeof(*context));
}

void Md5HexDigest(char out[33], const char* data, size_t length)
{
	// Even an empty message needs data to point at a NUL, because strlen reads it.
	if (length == 0)
		length = strlen(data);
	Md5Context context;
	Md5Init(&context);
	Md5Update(&context, reinterpret_cast<const unsigned char*>(data), length);
	unsigned char digest[16];
	Md5Final(digest, &context);

	static const char kHex[] = "0123456789abcdef";
	for (int i = 0; i < 16; i++)
	{
		// High nibble first: 0x3c becomes "3c".
		out[2 * i] = kHex[digest[i] >> 4];
		out[2 * i + 1] = kHex[digest[i] & 0xF];
	}
	out[32] = 0;
}
