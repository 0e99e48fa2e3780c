/*
 * Checks the document builder from the outside: each test appends elements to a fresh BsonWriter,
 * closes it with Finish and compares return codes, error flags, capacity or the finished bytes.
 * Appends and Finish answer 0 or -1 and leave details in Errors(), while memory failures come as
 * exceptions. Finishing is a one-way step, so the tests append first and read the bytes
 * afterwards. The allocator hooks are shared by the whole process, which is why the one test that
 * replaces them holds a guard.
 */
#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>
#include "bson/BsonAllocator.h"
#include "bson/BsonException.h"
#include "bson/BsonWriter.h"

namespace
{
	std::vector<unsigned char> Bytes(const BsonWriter& w)
	{
		return std::vector<unsigned char>(w.Data(), w.Data() + w.Size());
	}

	// Restores the C library's allocator even when a test fails half way.
	struct AllocatorGuard
	{
		~AllocatorGuard() { BsonSetAllocator(nullptr, nullptr, nullptr); }
	};

	void* RefuseAllocate(size_t) { return nullptr; }
	void* RefuseResize(void*, size_t) { return nullptr; }
}

TEST(BsonWriterTest, EmptyDocumentIsFiveBytes)
{
	BsonWriter w;
	ASSERT_EQ(0, w.Finish());
	// Four bytes of little-endian total, which counts itself, then the closing zero: 4 + 1 = 5.
	EXPECT_EQ((std::vector<unsigned char>{ 5, 0, 0, 0, 0 }), Bytes(w));
	EXPECT_TRUE(w.Finished());
	EXPECT_EQ(0, w.Finish()) << "finishing twice changes nothing";
	EXPECT_EQ(5, w.Size());
}

TEST(BsonWriterTest, WireLayoutOfEveryWrittenType)
{
	BsonWriter w;
	const unsigned char blob[3] = { 0xAA, 0x00, 0xBB };
	ASSERT_EQ(0, w.AppendInt("i", -2));
	ASSERT_EQ(0, w.AppendBool("b", 7));
	ASSERT_EQ(0, w.AppendString("s", "hi"));
	ASSERT_EQ(0, w.AppendBinary("x", 0x80, blob, 3));
	ASSERT_EQ(0, w.AppendBinary("o", 2, blob, 3));
	ASSERT_EQ(0, w.StartObject("d"));
	ASSERT_EQ(0, w.AppendBool("f", 0));
	ASSERT_EQ(0, w.FinishObject());
	ASSERT_EQ(0, w.StartArray("a"));
	ASSERT_EQ(0, w.FinishObject());
	ASSERT_EQ(0, w.Finish());
	// Lengths follow three rules. The string's 3 counts "hi" and its zero byte. Binary counts the
	// payload alone, except subtype 2, which repeats the length inside: 4 + 3 = 7. A nested
	// document counts itself: 4 + 4 + 1 = 9 for "d". The bool given as 7 is written as 1.
	const std::vector<unsigned char> expected = {
		0, 0, 0, 0, // total, patched below
		16, 'i', 0, 0xFE, 0xFF, 0xFF, 0xFF,
		8, 'b', 0, 1,
		2, 's', 0, 3, 0, 0, 0, 'h', 'i', 0,
		5, 'x', 0, 3, 0, 0, 0, 0x80, 0xAA, 0x00, 0xBB,
		5, 'o', 0, 7, 0, 0, 0, 2, 3, 0, 0, 0, 0xAA, 0x00, 0xBB,
		3, 'd', 0, 9, 0, 0, 0, 8, 'f', 0, 0, 0,
		4, 'a', 0, 5, 0, 0, 0, 0,
		0,
	};
	std::vector<unsigned char> want = expected;
	// One byte is enough because the total is 72, below 256.
	want[0] = (unsigned char)want.size();
	EXPECT_EQ(want, Bytes(w));
}

TEST(BsonWriterTest, GrowsByHalfAgainPlusWhatIsNeeded)
{
	BsonWriter w;
	EXPECT_EQ(128, w.Capacity());
	// The 205 is a four-byte length, a subtype byte and 200 bytes of data. 339 x 1.5 = 508.5, and
	// the fraction is dropped.
	std::vector<unsigned char> blob(200, 7);
	ASSERT_EQ(0, w.AppendBinary("data", 0x80, blob.data(), 200));
	EXPECT_EQ(508, w.Capacity()); // room for 1 + 4 + 1 + 205 bytes: (128 + 211) x 1.5
}

TEST(BsonWriterTest, KeyChecks)
{
	// The result and the flags are separate answers: a dot or a leading dollar raises a flag but
	// the element is still written, while bad UTF-8 also blocks Finish.
	struct Case { const char* name; const char* key; int result; int flags; bool finishes; };
	const Case cases[] = {
		{ "plain", "abc", 0, 0, true },
		{ "dot inside is written", "a.b", 0, BsonWriter::ErrorKeyDot, true },
		{ "leading dollar is written", "$a", 0, BsonWriter::ErrorKeyDollar, true },
		{ "dollar later is fine", "a$", 0, 0, true },
		{ "byte 0xC0 fails", "a\xC0", -1, BsonWriter::ErrorUtf8, false },
		{ "two-byte letter", "\xC3\xA9", 0, 0, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		BsonWriter w;
		EXPECT_EQ(c.result, w.AppendInt(c.key, 1));
		EXPECT_EQ(c.flags, w.Errors());
		EXPECT_EQ(c.finishes ? 0 : -1, w.Finish());
	}
}

TEST(BsonWriterTest, StringValuesMustBeUtf8)
{
	struct Case { const char* name; std::string text; bool valid; };
	// The explicit length 3 in the embedded-zero case is needed, since a string made from the bare
	// literal would end at the zero.
	const Case cases[] = {
		{ "ascii", "Hello", true },
		{ "empty", "", true },
		{ "embedded zero is one byte", std::string("a\0b", 3), true },
		{ "two bytes", "\xC3\xA9", true },
		{ "three bytes", "\xE2\x82\xAC", true },
		{ "four bytes", "\xF0\x9F\x98\x80", true },
		{ "highest code point", "\xF4\x8F\xBF\xBF", true },
		{ "lone continuation", "\x80", false },
		{ "overlong lead C1", "\xC1\x81", false },
		{ "truncated sequence", "\xE2\x82", false },
		{ "bad continuation", "\xC3\x41", false },
		{ "overlong three-byte", "\xE0\x80\x80", false },
		{ "overlong four-byte", "\xF0\x80\x80\x80", false },
		{ "above U+10FFFF", "\xF4\x90\x80\x80", false },
		{ "lead above F4", "\xF5\x80\x80\x80", false },
		{ "five-byte form", "\xF8\x88\x80\x80\x80", false },
		{ "Latin-1 e acute", "caf\xE9", false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		BsonWriter w;
		EXPECT_EQ(c.valid ? 0 : -1, w.AppendString("t", c.text));
		EXPECT_EQ(c.valid ? 0 : (int)BsonWriter::ErrorUtf8, w.Errors());
		EXPECT_EQ(c.valid ? 0 : -1, w.Finish());
	}
}

TEST(BsonWriterTest, AppendAfterFinishFails)
{
	BsonWriter w;
	ASSERT_EQ(0, w.Finish());
	EXPECT_EQ(-1, w.AppendInt("late", 1));
	EXPECT_EQ(-1, w.StartObject("late"));
	EXPECT_EQ(BsonWriter::ErrorAppendFinished, w.Errors() & BsonWriter::ErrorAppendFinished);
	EXPECT_EQ(5, w.Size());
}

TEST(BsonWriterTest, NestingIsLimitedAndBalanced)
{
	BsonWriter w;
	// Neither this refusal nor the one at full depth spoils the document: Finish still returns 0
	// at the end. Arrays and objects count against the same limit.
	EXPECT_EQ(-1, w.FinishObject()) << "nothing open";
	for (int i = 0; i < BsonWriter::MaxDepth; i++)
		ASSERT_EQ(0, w.StartObject("n"));
	EXPECT_EQ(-1, w.StartArray("n"));
	for (int i = 0; i < BsonWriter::MaxDepth; i++)
		ASSERT_EQ(0, w.FinishObject());
	EXPECT_EQ(0, w.Finish());
}

TEST(BsonWriterTest, SizeOverflowFailsWithoutAllocating)
{
	BsonWriter w;
	ASSERT_EQ(0, w.AppendInt("a.b", 1)); // sets the dot flag, which the overflow replaces
	static const unsigned char byte = 0;
	// Hidden from the optimiser: the length is refused before anything is read from it.
	const unsigned char* volatile source = &byte;
	// The length alone fits an int. With ten bytes of element header it is INT_MAX - 90, and
	// adding the capacity of 128, as growing does, goes past INT_MAX.
	EXPECT_EQ(-1, w.AppendBinary("big", 0, source, INT_MAX - 100));
	EXPECT_EQ(BsonWriter::ErrorSizeOverflow, w.Errors());
	EXPECT_EQ(128, w.Capacity());
	EXPECT_EQ(0, w.Finish()) << "the document stays usable without the refused element";
}

TEST(BsonWriterTest, MemoryFailuresThrow)
{
	// Declared before the writers, so it is destroyed after them, also when FAIL() returns early.
	AllocatorGuard guard;
	BsonSetAllocator(RefuseAllocate, nullptr, nullptr);
	try
	{
		BsonWriter w;
		FAIL() << "no exception";
	}
	catch (const BsonException& e)
	{
		EXPECT_STREQ("malloc() failed", e.what());
	}

	// Null for the first hook brings the normal allocation back, so the constructor succeeds and
	// only growing past 128 bytes fails.
	BsonSetAllocator(nullptr, RefuseResize, nullptr);
	BsonWriter w;
	std::vector<unsigned char> blob(500);
	try
	{
		w.AppendBinary("b", 0x80, blob.data(), (int)blob.size());
		FAIL() << "no exception";
	}
	catch (const BsonException& e)
	{
		EXPECT_STREQ("realloc() failed", e.what());
	}
}

TEST(BsonWriterTest, WrapOwnsFinishedBytes)
{
	// The writer takes these bytes over, so they come from the allocator it releases them with. No
	// size is passed: it is read from the document's own length prefix.
	unsigned char* bytes = static_cast<unsigned char*>(BsonAllocate(5));
	const unsigned char empty[5] = { 5, 0, 0, 0, 0 };
	std::copy(empty, empty + 5, bytes);
	BsonWriter w(bytes);
	EXPECT_EQ(5, w.Size());
	EXPECT_EQ(bytes, w.Data());
	EXPECT_EQ(-1, w.AppendInt("x", 1));
	w.Destroy();
	EXPECT_EQ(0, w.Size());
	EXPECT_EQ(nullptr, w.Data());
}
