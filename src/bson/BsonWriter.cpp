/*
 * Builds a BSON document in one growing buffer. Each append goes through AppendHeader, which
 * reserves room for the whole element and writes its type and key; the caller then writes the
 * value unchecked. Lengths of documents are unknown at the start, so zeros hold their place until
 * FinishObject or Finish fills them in. Close each opened object or array before calling Finish.
 * Refusals return -1, many also setting a flag in errors, while failed allocations throw.
 */
#include "bson/BsonWriter.h"
#include <climits>
#include <cstdint>
#include <cstring>
#include "bson/BsonAllocator.h"
#include "bson/BsonException.h"

namespace
{
	constexpr int InitialCapacity = 128;

	enum ElementType
	{
		TypeString = 2,
		TypeObject = 3,
		TypeArray = 4,
		TypeBinary = 5,
		TypeBool = 8,
		TypeInt32 = 16,
	};

	// Sequence length by first byte, as the codec has always judged it: 0x80-0xBF count as
	// single bytes here and are refused by the first-byte test below.
	int SequenceLength(unsigned char first)
	{
		if (first < 0xC0) return 1;
		if (first < 0xE0) return 2;
		if (first < 0xF0) return 3;
		if (first < 0xF8) return 4;
		if (first < 0xFC) return 5;
		return 6;
	}

	bool LegalSequence(const unsigned char* s, size_t length)
	{
		unsigned char first = s[0];
		// 0x80-0xBF are continuation bytes, 0xC0 and 0xC1 could only start overlong forms, and
		// anything above 0xF4 lies beyond U+10FFFF.
		if ((first >= 0x80 && first <= 0xC1) || first > 0xF4)
			return false;
		if (length == 1)
			return true;
		for (size_t i = 1; i < length; i++)
			if (s[i] < 0x80 || s[i] > 0xBF)
				return false;
		// The second byte decides the remaining limits: after 0xE0 and 0xF0 a low one would be an
		// overlong form, after 0xF4 a high one would exceed U+10FFFF.
		if (first == 0xE0 && s[1] < 0xA0) return false;
		if (first == 0xF0 && s[1] < 0x90) return false;
		if (first == 0xF4 && s[1] > 0x8F) return false;
		return true;
	}

	bool ValidUtf8(const unsigned char* s, size_t length)
	{
		size_t i = 0;
		while (i < length)
		{
			size_t n = SequenceLength(s[i]);
			// Comparing with the bytes left comes before LegalSequence, which reads all n bytes; a
			// sequence cut off by the end is refused.
			if (n > 4 || n > length - i || !LegalSequence(s + i, n))
				return false;
			i += n;
		}
		return true;
	}
}

BsonWriter::BsonWriter() :
	data(nullptr), position(nullptr), capacity(0), finished(false), openStarts(), depth(0), errors(0)
{
	data = static_cast<unsigned char*>(BsonAllocate(InitialCapacity));
	if (!data)
		throw BsonException("malloc() failed");
	capacity = InitialCapacity;
	// The first four bytes are the total length, kept at zero until Finish.
	std::memset(data, 0, 4);
	position = data + 4;
}

// Takes over a complete document: the destructor releases it with BsonFree, and being finished it
// refuses appends.
BsonWriter::BsonWriter(unsigned char* ownedBytes) :
	data(ownedBytes), position(nullptr), capacity(0), finished(true), openStarts(), depth(0), errors(0)
{
}

BsonWriter::~BsonWriter()
{
	Destroy();
}

// May be called repeatedly. Afterwards the writer counts as finished, so appends are refused, and
// Size() answers 0.
void BsonWriter::Destroy()
{
	if (data)
		BsonFree(data);
	data = nullptr;
	position = nullptr;
	capacity = 0;
	errors = 0;
	depth = 0;
	finished = true;
}

int BsonWriter::Size() const
{
	if (!data)
		return 0;
	// Read from the document's own length field, so a document under construction reports 0 until
	// Finish.
	uint32_t v = data[0] | data[1] << 8 | data[2] << 16 | (uint32_t)data[3] << 24;
	return (int)v;
}

// Makes room for `bytes` more. The growth rule, (capacity + needed) x 1.5, keeps a document of a
// few megabytes to a handful of reallocations.
int BsonWriter::EnsureRoom(size_t bytes)
{
	if (!data || !position)
		return -1;
	int64_t used = position - data;
	int64_t needed = (int64_t)capacity + (int64_t)bytes;
	if (bytes <= (size_t)INT_MAX && used + (int64_t)bytes <= capacity)
		return 0;
	// With capacity 128, 120 bytes used and 20 wanted, needed is 148 and the new capacity 222.
	// Near the top the capacity is capped at INT_MAX, as sizes and offsets are ints.
	double grown = (double)needed * 1.5;
	int64_t newCapacity;
	if (grown > (double)INT_MAX)
	{
		if (needed >= INT_MAX)
		{
			errors = ErrorSizeOverflow;
			return -1;
		}
		newCapacity = INT_MAX;
	}
	else
		newCapacity = (int64_t)grown;
	if (used + (int64_t)bytes > newCapacity)
	{
		errors = ErrorSizeOverflow;
		return -1;
	}
	unsigned char* grownData = static_cast<unsigned char*>(BsonResize(data, (size_t)newCapacity));
	// data still holds the old block here, so the destructor can release it after the throw.
	if (!grownData)
		throw BsonException("realloc() failed");
	data = grownData;
	// The block may have moved, so position is rebuilt from its offset.
	position = data + used;
	capacity = (int)newCapacity;
	return 0;
}

// Does no bounds check; room must have been reserved. The zero-length test avoids handing memcpy a
// null pointer for empty input.
void BsonWriter::WriteBytes(const void* bytes, size_t length)
{
	if (length)
		std::memcpy(position, bytes, length);
	position += length;
}

void BsonWriter::WriteInt32(int value)
{
	uint32_t v = (uint32_t)value;
	unsigned char b[4] = { (unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16), (unsigned char)(v >> 24) };
	WriteBytes(b, 4);
}

// dataSize is the size of the value the caller will write next. Failures return before a byte is
// written, so a refused element leaves the contents as they were.
int BsonWriter::AppendHeader(int type, const char* key, size_t dataSize)
{
	if (finished)
	{
		errors |= ErrorAppendFinished;
		return -1;
	}
	size_t keyLength = std::strlen(key);
	if (keyLength > (size_t)INT_MAX || dataSize > (size_t)INT_MAX - keyLength - 2)
	{
		errors |= ErrorSizeOverflow;
		return -1;
	}
	if (EnsureRoom(1 + keyLength + 1 + dataSize))
		return -1;
	const unsigned char* k = reinterpret_cast<const unsigned char*>(key);
	if (!ValidUtf8(k, keyLength))
	{
		errors |= ErrorUtf8;
		return -1;
	}
	// These two flags are only a record: the element is still written and Finish does not refuse
	// because of them.
	if (keyLength && key[0] == '$')
		errors |= ErrorKeyDollar;
	if (std::memchr(key, '.', keyLength))
		errors |= ErrorKeyDot;
	*position++ = (unsigned char)type;
	WriteBytes(key, keyLength + 1);
	return 0;
}

int BsonWriter::AppendInt(const char* key, int value)
{
	if (AppendHeader(TypeInt32, key, 4))
		return -1;
	WriteInt32(value);
	return 0;
}

int BsonWriter::AppendBool(const char* key, int value)
{
	if (AppendHeader(TypeBool, key, 1))
		return -1;
	*position++ = value ? 1 : 0;
	return 0;
}

int BsonWriter::AppendString(const char* key, std::string_view text)
{
	const unsigned char* t = reinterpret_cast<const unsigned char*>(text.data());
	// Checked before the header goes out, or bad text would leave a key without a value.
	if (!ValidUtf8(t, text.size()))
	{
		errors |= ErrorUtf8;
		return -1;
	}
	if (text.size() > (size_t)INT_MAX - 5)
	{
		errors |= ErrorSizeOverflow;
		return -1;
	}
	if (AppendHeader(TypeString, key, 4 + text.size() + 1))
		return -1;
	// The stored length includes the zero byte: "ab" stores 3.
	WriteInt32((int)text.size() + 1);
	WriteBytes(text.data(), text.size());
	*position++ = 0;
	return 0;
}

int BsonWriter::AppendBinary(const char* key, int subtype, const void* bytes, int length)
{
	if (length < 0)
		return -1;
	// Subtype 2 carries a second length inside its data: 3 bytes are stored with an outer length
	// of 7 and an inner length of 3.
	size_t dataSize = (size_t)length + 5 + (subtype == 2 ? 4 : 0);
	if (AppendHeader(TypeBinary, key, dataSize))
		return -1;
	if (subtype == 2)
	{
		WriteInt32((int)(dataSize - 5));
		*position++ = (unsigned char)subtype;
		WriteInt32(length);
	}
	else
	{
		WriteInt32(length);
		*position++ = (unsigned char)subtype;
	}
	WriteBytes(bytes, (size_t)length);
	return 0;
}

int BsonWriter::StartDocument(int type, const char* key)
{
	if (depth >= MaxDepth)
		return -1;
	if (AppendHeader(type, key, 5))
		return -1;
	// An offset rather than a pointer, because later appends may move the buffer.
	openStarts[depth++] = (int)(position - data);
	WriteInt32(0);
	return 0;
}

int BsonWriter::StartObject(const char* key)
{
	return StartDocument(TypeObject, key);
}

int BsonWriter::StartArray(const char* key)
{
	return StartDocument(TypeArray, key);
}

// Closes the innermost open object or array. Its length runs from the length field through the
// closing zero, so an empty one is 5.
int BsonWriter::FinishObject()
{
	if (finished)
	{
		errors |= ErrorAppendFinished;
		return -1;
	}
	if (depth == 0 || EnsureRoom(1))
		return -1;
	*position++ = 0;
	int start = openStarts[--depth];
	unsigned char* saved = position;
	position = data + start;
	WriteInt32((int)(saved - (data + start)));
	position = saved;
	return 0;
}

int BsonWriter::Finish()
{
	// Text or a key refused as invalid UTF-8 was left out of the document, so it cannot be
	// completed.
	if (errors & ErrorUtf8)
		return -1;
	// A repeated call must not add another closing zero.
	if (finished)
		return 0;
	if (EnsureRoom(1))
		return -1;
	*position++ = 0;
	int total = (int)(position - data);
	unsigned char* saved = position;
	position = data;
	WriteInt32(total);
	position = saved;
	finished = true;
	return 0;
}
