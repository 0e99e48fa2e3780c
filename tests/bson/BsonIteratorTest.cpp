/*
 * Checks that BsonIterator reads well-formed documents correctly and answers damaged ones with a
 * BsonException. Input comes either from BsonWriter or from the byte helpers below, which can also
 * build documents that break the format. An iterator starts before the first element: Next moves
 * to an element and returns its type, or 0 at the end, and the accessors then read that element.
 * WalkAll drives all of this recursively and is the probe for the damage tests.
 */
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>
#include "bson/BsonException.h"
#include "bson/BsonIterator.h"
#include "bson/BsonWriter.h"

namespace
{
	typedef std::vector<unsigned char> Bytes;

	// A document around hand-written elements: length field, the elements, the final zero.
	Bytes Document(const Bytes& elements)
	{
		// The first four bytes are reserved for the length, which is known only at the end and
		// counts itself and the final zero. With no elements the result is 5, 0, 0, 0, 0, the
		// smallest valid document.
		Bytes d(4);
		for (unsigned char b : elements)
			d.push_back(b);
		d.push_back(0);
		uint32_t n = (uint32_t)d.size();
		for (int i = 0; i < 4; i++)
			d[i] = (unsigned char)(n >> (8 * i));
		return d;
	}

	Bytes Le32(int32_t v)
	{
		// Converted to unsigned first, so that negative values shift as plain bits: -9 becomes F7
		// FF FF FF, low byte first.
		uint32_t u = (uint32_t)v;
		return { (unsigned char)u, (unsigned char)(u >> 8), (unsigned char)(u >> 16), (unsigned char)(u >> 24) };
	}

	Bytes Le64(uint64_t u)
	{
		Bytes b;
		for (int i = 0; i < 8; i++)
			b.push_back((unsigned char)(u >> (8 * i)));
		return b;
	}

	Bytes DoubleBytes(double d)
	{
		uint64_t u;
		// Copies the bit pattern; a cast would convert the number instead.
		std::memcpy(&u, &d, 8);
		return Le64(u);
	}

	Bytes Element(int type, const char* key, const Bytes& value)
	{
		Bytes e{ (unsigned char)type };
		// The loop runs up to and including strlen, so the key's terminating zero is written too.
		for (size_t i = 0; i <= std::strlen(key); i++)
			e.push_back((unsigned char)key[i]);
		for (unsigned char b : value)
			e.push_back(b);
		return e;
	}

	Bytes Cat(std::initializer_list<Bytes> parts)
	{
		Bytes all;
		for (const Bytes& p : parts)
			for (unsigned char b : p)
				all.push_back(b);
		return all;
	}

	// Visits every element and every accessor, descending into documents and arrays.
	int WalkAll(BsonIterator it, int depth = 0)
	{
		// The count also takes in bytes equal to 1, so that every byte of a string or binary is
		// really read and a view reaching outside the buffer would be touched.
		int count = 0;
		while (int type = it.Next())
		{
			count++;
			(void)std::strlen(it.Key());
			(void)it.Int();
			(void)it.Bool();
			std::string_view s = it.String();
			for (char c : s)
				count += c == 1;
			const unsigned char* data = it.BinaryData();
			for (int i = 0; data && i < it.BinaryLength(); i++)
				count += data[i] == 1;
			// Types 3 and 4 are documents and arrays, the two that SubIterator accepts. The depth
			// limit bounds the recursion.
			if ((type == 3 || type == 4) && depth < 8)
				count += WalkAll(it.SubIterator(), depth + 1);
		}
		EXPECT_EQ(0, it.Next()) << "the end is sticky";
		return count;
	}
}

TEST(BsonIteratorTest, WalksWhatTheWriterBuilt)
{
	BsonWriter w;
	const unsigned char blob[4] = { 1, 2, 3, 4 };
	w.AppendInt("n", 42);
	w.AppendBool("yes", 1);
	w.AppendString("text", "sign");
	w.AppendBinary("parts", 0x80, blob, 4);
	w.AppendBinary("old", 2, blob, 3);
	w.StartArray("list");
	w.AppendInt("k1", 1);
	w.StartObject("inner");
	w.AppendInt("deep", -5);
	// The first call closes the inner object and the second the array around it; arrays have no
	// closing call of their own.
	w.FinishObject();
	w.FinishObject();
	w.StartArray("empty");
	w.FinishObject();
	ASSERT_EQ(0, w.Finish());

	BsonIterator it(w.Data(), w.Size());
	ASSERT_EQ(16, it.Next());
	EXPECT_STREQ("n", it.Key());
	EXPECT_EQ(42, it.Int());
	ASSERT_EQ(8, it.Next());
	EXPECT_EQ(1, it.Bool());
	ASSERT_EQ(2, it.Next());
	EXPECT_EQ("sign", it.String());
	ASSERT_EQ(5, it.Next());
	EXPECT_EQ(0x80, it.BinarySubtype());
	ASSERT_EQ(4, it.BinaryLength());
	EXPECT_EQ(0, std::memcmp(blob, it.BinaryData(), 4));
	// From the element's start to its data: one type byte, six for "parts" with its zero, four of
	// length and one subtype make 12.
	EXPECT_EQ(w.Data() + it.Offset() + 12, it.BinaryData()) << "data is not copied";
	ASSERT_EQ(5, it.Next());
	EXPECT_EQ(2, it.BinarySubtype());
	// The old subtype 2 stores a second length in front of its data. The accessors hide it: the
	// length is the 3 bytes appended, and the pointer is at the first of them.
	ASSERT_EQ(3, it.BinaryLength());
	EXPECT_EQ(0, std::memcmp(blob, it.BinaryData(), 3));
	ASSERT_EQ(4, it.Next());
	EXPECT_STREQ("list", it.Key());
	{
		BsonIterator sub = it.SubIterator();
		ASSERT_EQ(16, sub.Next());
		EXPECT_STREQ("k1", sub.Key());
		ASSERT_EQ(3, sub.Next());
		BsonIterator inner = sub.SubIterator();
		ASSERT_EQ(16, inner.Next());
		EXPECT_EQ(-5, inner.Int());
		EXPECT_EQ(0, inner.Next());
		EXPECT_EQ(0, sub.Next());
	}
	ASSERT_EQ(4, it.Next());
	EXPECT_EQ(0, it.SubIterator().Next()) << "an empty array ends at once";
	EXPECT_EQ(0, it.Next());
	EXPECT_EQ(0, it.Next());
}

TEST(BsonIteratorTest, StepsOverEveryTypeUpTo18)
{
	// One element of each type in ascending order, so the loop counter below is also the expected
	// type. A wrong size for any value would make the next type byte come from the wrong place. In
	// type 15 the leading 14 counts the whole value: 4 + 4 + 1 for the string + 5 for the empty
	// document.
	const Bytes doc = Document(Cat({
		Element(1, "dbl", DoubleBytes(-3.75)),
		Element(2, "str", Cat({ Le32(3), { 'a', 'b', 0 } })),
		Element(3, "obj", Document({})),
		Element(4, "arr", Document({})),
		Element(5, "bin", Cat({ Le32(2), { 0, 9, 9 } })),
		Element(6, "undef", {}),
		Element(7, "oid", Bytes(12, 0x11)),
		Element(8, "bool", { 0 }),
		Element(9, "date", Le64(1)),
		Element(10, "null", {}),
		Element(11, "regex", { 'x', 0, 'i', 0 }),
		Element(12, "dbptr", Cat({ Le32(2), { 'c', 0 }, Bytes(12, 0) })),
		Element(13, "code", Cat({ Le32(1), { 0 } })),
		Element(14, "sym", Cat({ Le32(2), { 's', 0 } })),
		Element(15, "cws", Cat({ Le32(14), Le32(1), { 0 }, Document({}) })),
		Element(16, "int", Le32(7)),
		Element(17, "ts", Le64(2)),
		Element(18, "long", Le64(0x1234567800000005ULL)),
		Element(16, "last", Le32(99)),
	}));
	BsonIterator it(doc.data(), doc.size());
	for (int type = 1; type <= 18; type++)
	{
		SCOPED_TRACE(type);
		ASSERT_EQ(type, it.Next());
	}
	// Reached only if the eight bytes of the type 18 value were stepped over exactly.
	ASSERT_EQ(16, it.Next());
	EXPECT_STREQ("last", it.Key());
	EXPECT_EQ(99, it.Int());
	EXPECT_EQ(0, it.Next());
}

TEST(BsonIteratorTest, NumberAndTruthConversions)
{
	struct Case { const char* name; Bytes element; int asInt; int asBool; };
	// Int takes the low 32 bits of an int64 while Bool looks at the whole value, so 0x100000000
	// reads as 0 yet is true. NaN is true because it does not equal zero. A stored bool comes back
	// as its raw byte, here 2, and types without a number read as 0.
	const Case cases[] = {
		{ "double truncates", Element(1, "v", DoubleBytes(-3.75)), -3, 1 },
		{ "double zero is false", Element(1, "v", DoubleBytes(0.0)), 0, 0 },
		{ "huge double clamps", Element(1, "v", DoubleBytes(1e300)), INT_MAX, 1 },
		{ "NaN reads as 0", Element(1, "v", DoubleBytes(std::nan(""))), 0, 1 },
		{ "int32", Element(16, "v", Le32(-9)), -9, 1 },
		{ "int32 zero", Element(16, "v", Le32(0)), 0, 0 },
		{ "int64 low half", Element(18, "v", Le64(0x0000000100000000ULL)), 0, 1 },
		{ "int64 negative", Element(18, "v", Le64((uint64_t)-2)), -2, 1 },
		{ "bool byte as stored", Element(8, "v", { 2 }), 0, 2 },
		{ "null", Element(10, "v", {}), 0, 0 },
		{ "string is true", Element(2, "v", Cat({ Le32(1), { 0 } })), 0, 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Bytes doc = Document(c.element);
		BsonIterator it(doc.data(), doc.size());
		it.Next();
		EXPECT_EQ(c.asInt, it.Int());
		EXPECT_EQ(c.asBool, it.Bool());
	}
}

TEST(BsonIteratorTest, AccessorsOfAnotherTypeReadNothing)
{
	Bytes doc = Document(Element(16, "v", Le32(5)));
	BsonIterator it(doc.data(), doc.size());
	it.Next();
	EXPECT_TRUE(it.String().empty());
	EXPECT_EQ(0, it.BinaryLength());
	EXPECT_EQ(0, it.BinarySubtype());
	EXPECT_EQ(nullptr, it.BinaryData());
	// The other accessors have an empty answer for a wrong type; SubIterator has none to give and
	// throws.
	EXPECT_THROW(it.SubIterator(), BsonException);
}

TEST(BsonIteratorTest, DamagedDocumentsThrow)
{
	// An available size of 0 stands for the whole byte vector; the cases about the document's own
	// length state it explicitly.
	struct Case { const char* name; Bytes bytes; size_t available; };
	auto doc = [](const Bytes& elements) { return Document(elements); };
	Bytes notTerminated = doc(Element(16, "v", Le32(1)));
	notTerminated.back() = 7;
	// Each case breaks one rule: a length must be positive where a string needs its zero, at least
	// five for a document, and must fit in what is left. The old binary claims 2 bytes although
	// its inner length alone takes 4, and the dbpointer lacks the 12 bytes after its string.
	const Case cases[] = {
		{ "shorter than five bytes", { 4, 0, 0, 0 }, 4 },
		{ "length below five", { 4, 0, 0, 0, 0 }, 5 },
		{ "length past the buffer", { 50, 0, 0, 0, 0 }, 5 },
		{ "negative length", { 0xFF, 0xFF, 0xFF, 0xFF, 0 }, 5 },
		{ "no final zero", notTerminated, notTerminated.size() },
		{ "unknown type 19", doc(Element(19, "v", {})), 0 },
		{ "unknown type -1", doc(Element(0xFF, "v", {})), 0 },
		{ "unknown type 127", doc(Element(127, "v", {})), 0 },
		{ "key without end", doc({ 16, 'k', 'e', 'y' }), 0 },
		{ "int32 cut short", doc(Element(16, "v", { 1, 2 })), 0 },
		{ "double cut short", doc(Element(1, "v", { 1, 2, 3 })), 0 },
		{ "string length past the end", doc(Element(2, "v", Cat({ Le32(100), { 'a', 0 } }))), 0 },
		{ "string length zero", doc(Element(2, "v", Cat({ Le32(0), { 0 } }))), 0 },
		{ "string length negative", doc(Element(2, "v", Cat({ Le32(-20), { 0 } }))), 0 },
		{ "binary length past the end", doc(Element(5, "v", Cat({ Le32(10), { 0x80, 1 } }))), 0 },
		{ "binary length negative", doc(Element(5, "v", Cat({ Le32(-6), { 0x80, 1 } }))), 0 },
		{ "binary length field cut", doc(Element(5, "v", { 1, 0 })), 0 },
		{ "old binary too short", doc(Element(5, "v", Cat({ Le32(2), { 2, 0, 0 } }))), 0 },
		{ "sub-document past the end", doc(Element(3, "v", Cat({ Le32(40), { 0 } }))), 0 },
		{ "sub-document length four", doc(Element(4, "v", Cat({ Le32(4) }))), 0 },
		{ "regex without end", doc(Element(11, "v", { 'a', 0, 'b' })), 0 },
		{ "dbpointer past the end", doc(Element(12, "v", Cat({ Le32(1), { 0 } }))), 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		size_t available = c.available ? c.available : c.bytes.size();
		// Construction and walk are both inside the check, so it does not matter which of them
		// detects the damage.
		EXPECT_THROW(WalkAll(BsonIterator(c.bytes.data(), available)), BsonException);
	}
}

TEST(BsonIteratorTest, UnknownTypeNamesTheType)
{
	Bytes doc = Document(Cat({ Element(16, "ok", Le32(1)), Element(42, "bad", {}) }));
	BsonIterator it(doc.data(), doc.size());
	// The damaged element comes second: the one before it must still be readable, and the error
	// appears only on reaching the bad type.
	ASSERT_EQ(16, it.Next());
	try
	{
		it.Next();
		FAIL() << "no exception";
	}
	catch (const BsonException& e)
	{
		EXPECT_NE(std::string::npos, std::string(e.what()).find("unknown type: 42")) << e.what();
	}
}

TEST(BsonIteratorTest, SubDocumentIsHeldToItsOwnLength)
{
	// The inner document claims 5 bytes but its first element would need more: it must not
	// borrow bytes of the outer document.
	Bytes inner = { 5, 0, 0, 0, 16 };
	Bytes doc = Document(Cat({ Element(3, "d", inner), Element(16, "x", Le32(0)) }));
	BsonIterator it(doc.data(), doc.size());
	ASSERT_EQ(3, it.Next());
	// Next accepts the element, as its 5 bytes fit in the outer document. Opening it fails,
	// because its fifth byte is 16 where the final zero belongs.
	EXPECT_THROW(it.SubIterator(), BsonException);
}

// Every single-byte change of a valid document either walks or throws, and never reads outside
// the buffer (the sanitizer build checks the latter).
TEST(BsonIteratorTest, EveryByteChangeIsSafe)
{
	BsonWriter w;
	const unsigned char blob[6] = { 1, 2, 3, 4, 5, 6 };
	w.AppendInt("n", 1);
	w.AppendString("s", "abc");
	w.AppendBinary("b", 0x80, blob, 6);
	w.StartArray("a");
	w.StartObject("sign");
	w.AppendString("text", "hi");
	w.AppendInt("x", 3);
	w.FinishObject();
	w.FinishObject();
	ASSERT_EQ(0, w.Finish());
	const Bytes original(w.Data(), w.Data() + w.Size());
	// Small values turn up as lengths and known types, 0x13 is the unknown type 19, and 0x7F, 0x80
	// and 0xFF lie around the sign bit of a byte.
	const unsigned char values[] = { 0, 1, 2, 3, 4, 5, 0x10, 0x13, 0x7F, 0x80, 0xFF };
	for (size_t i = 0; i < original.size(); i++)
		for (unsigned char v : values)
		{
			// A copy exactly as long as the document, so that any over-read is outside the heap block.
			Bytes damaged = original;
			damaged[i] = v;
			try
			{
				// Finishing normally is just as acceptable as throwing, since a changed digit or
				// letter leaves the document valid. Any other exception type would escape and fail
				// the test.
				WalkAll(BsonIterator(damaged.data(), damaged.size()));
			}
			catch (const BsonException&)
			{
			}
		}
}
