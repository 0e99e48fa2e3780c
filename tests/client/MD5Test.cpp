/*
 * Compares MD5 digests with known values, mostly at lengths around the 64-byte block, and checks
 * that a message fed in pieces gives the same digest as one fed whole. Hex uses the single call,
 * while HexInPieces goes through init, update and final and formats the bytes itself, so the two
 * paths check each other.
 */
#include "client/MD5.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string Hex(const std::string& message)
{
	// 32 hex digits and the closing NUL.
	char out[33];
	Md5HexDigest(out, message.data(), message.size());
	return out;
}

std::string HexInPieces(const std::string& message, size_t piece)
{
	Md5Context context;
	Md5Init(&context);
	for (size_t at = 0; at < message.size(); at += piece)
	{
		// The last piece may be shorter: 300 bytes in pieces of 127 go in as 127, 127 and 46.
		size_t count = std::min(piece, message.size() - at);
		Md5Update(&context, reinterpret_cast<const unsigned char*>(message.data()) + at, count);
	}
	unsigned char digest[16];
	Md5Final(digest, &context);
	static const char kHex[] = "0123456789abcdef";
	std::string hex;
	for (unsigned char byte : digest)
	{
		// High half first, so the byte 0xd4 becomes "d4".
		hex += kHex[byte >> 4];
		hex += kHex[byte & 15];
	}
	return hex;
}

} // namespace

TEST(Md5, PublishedTestSuiteAndPaddingLengths)
{
	struct Case
	{
		std::string message;
		const char* digest;
	};
	const Case cases[] = {
		{"", "d41d8cd98f00b204e9800998ecf8427e"},
		{"a", "0cc175b9c0f1b6a831c399e269772661"},
		{"abc", "900150983cd24fb0d6963f7d28e17f72"},
		{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
		{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
		{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
		{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
		 "57edf4a22be3c955ac49da2e2107b67a"},
		// 55 bytes leave room for the length in the last block, 56 and 64 need an extra block.
		{std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
		{std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
		{std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
		{std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
		{std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.message.size() > 20 ? std::to_string(c.message.size()) + " bytes" : c.message);
		EXPECT_EQ(Hex(c.message), c.digest);
	}
}

TEST(Md5, ZeroLengthTakesTheDataAsText)
{
	char out[33];
	Md5HexDigest(out, "message digest", 0);
	EXPECT_STREQ(out, "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(Md5, PiecesOfAnySizeGiveTheSameDigest)
{
	std::string message;
	// 37 and 90 share no factor, so the pattern repeats only after 90 bytes and neighbouring
	// 64-byte blocks differ. A block that is skipped or taken twice would change the digest.
	for (int i = 0; i < 300; i++)
		message += char('!' + (i * 37) % 90);
	const std::string whole = Hex(message);
	for (size_t piece : {1, 3, 55, 56, 63, 64, 65, 127, 128, 129, 300})
	{
		SCOPED_TRACE(piece);
		EXPECT_EQ(HexInPieces(message, piece), whole);
	}
}
