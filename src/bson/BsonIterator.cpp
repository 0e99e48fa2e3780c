/*
 * Steps through a BSON document in place, checking each element before its value can be read. The
 * constructor checks the document's frame and calls Land, which measures the element at current;
 * Next jumps over that measured value and lands again. The accessors rely on this: they look at
 * the type byte first and then read through value without further bounds checks. The document's
 * bytes must outlive the iterator and the views it hands out.
 */
#include "bson/BsonIterator.h"
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include "bson/BsonException.h"

namespace
{
	int32_t ReadInt32(const unsigned char* p)
	{
		return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
	}

	int64_t ReadInt64(const unsigned char* p)
	{
		uint64_t v = 0;
		for (int i = 7; i >= 0; i--)
			v = v << 8 | p[i];
		return (int64_t)v;
	}

	double ReadDouble(const unsigned char* p)
	{
		// Assembled as an integer first, so neither alignment nor the host's byte order matters;
		// memcpy then carries the bits over unchanged.
		uint64_t bits = (uint64_t)ReadInt64(p);
		double d;
		std::memcpy(&d, &bits, sizeof d);
		return d;
	}

	[[noreturn]] void Fail(const std::string& what, const unsigned char* base, const unsigned char* at)
	{
		throw BsonException(what + " at offset " + std::to_string(at - base));
	}
}

BsonIterator::BsonIterator(const unsigned char* document_, size_t available) :
	BsonIterator(document_, available, document_)
{
}

BsonIterator::BsonIterator(const unsigned char* document_, size_t available, const unsigned char* origin_) :
	origin(origin_), document(document_), terminator(nullptr), current(nullptr), value(nullptr), valueSize(0), firstStep(true)
{
	// The smallest document is five bytes: a four-byte length that counts itself, and the final
	// zero.
	if (!document || available < 5)
		Fail("document shorter than 5 bytes", origin, document);
	int32_t length = ReadInt32(document);
	if (length < 5 || (size_t)length > available)
		Fail("document length " + std::to_string(length) + " does not fit in " + std::to_string(available) + " bytes",
		     origin, document);
	// This byte doubles as the end marker: when current reaches it, Type() reads 0 and iteration
	// stops. An empty document starts there at once.
	terminator = document + length - 1;
	if (*terminator != 0)
		Fail("document of " + std::to_string(length) + " bytes does not end in a zero byte", origin, document);
	current = document + 4;
	Land();
}

// Leaves value null at the end. Otherwise value and valueSize describe bytes that lie wholly
// before terminator, so the following step can reach terminator but not pass it.
void BsonIterator::Land()
{
	value = nullptr;
	valueSize = 0;
	int type = Type();
	if (current == terminator || type == 0)
		return;
	if (type < 0 || type > 18)
		Fail("unknown type: " + std::to_string(type), origin, current);

	const unsigned char* key = current + 1;
	// The search stops short of terminator, so the key's zero byte cannot be the document's own
	// and room cannot be negative.
	const void* keyEnd = std::memchr(key, 0, terminator - key);
	if (!keyEnd)
		Fail("key runs past the end of the document", origin, current);
	value = static_cast<const unsigned char*>(keyEnd) + 1;
	size_t room = terminator - value;

	// Sizes are 64-bit so that adding the header bytes to a length near INT_MAX cannot overflow
	// before the check against room.
	int64_t size = 0;
	auto lengthField = [&](int64_t minimum) -> int64_t {
		if (room < 4)
			Fail(std::string("length of \"") + Key() + "\" runs past the end of the document", origin, current);
		int64_t length = ReadInt32(value);
		if (length < minimum)
			Fail(std::string("bad length ") + std::to_string(length) + " of \"" + Key() + "\"", origin, current);
		return length;
	};
	switch (type)
	{
	case 1: case 9: case 17: case 18:
		size = 8;
		break;
	// The stored length counts the text and its zero byte but not itself, hence at least 1 and 4
	// more.
	case 2: case 13: case 14:
		size = lengthField(1) + 4;
		break;
	// Here the stored length already includes its own four bytes.
	case 3: case 4: case 15:
		size = lengthField(5);
		break;
	case 5:
		size = lengthField(0) + 5;
		// Subtype 2 nests a second length inside the data, so at least four bytes are needed. The
		// size test comes first because value[4] may otherwise lie outside the document.
		if (size <= (int64_t)room && value[4] == 2 && size - 5 < 4)
			Fail(std::string("bad old-style binary length of \"") + Key() + "\"", origin, current);
		break;
	case 6: case 10:
		size = 0;
		break;
	case 7:
		size = 12;
		break;
	case 8:
		size = 1;
		break;
	case 11:
	{
		// Two zero-terminated strings in a row; "a" followed by "i" takes 4 bytes.
		const void* first = std::memchr(value, 0, room);
		const void* second = first ? std::memchr(static_cast<const unsigned char*>(first) + 1, 0,
		                                         terminator - (static_cast<const unsigned char*>(first) + 1)) : nullptr;
		if (!second)
			Fail(std::string("pattern of \"") + Key() + "\" runs past the end of the document", origin, current);
		size = static_cast<const unsigned char*>(second) + 1 - value;
		break;
	}
	case 12:
		size = lengthField(0) + 16;
		break;
	case 16:
		size = 4;
		break;
	}
	if (size > (int64_t)room)
		Fail(std::string("value of \"") + Key() + "\" runs past the end of the document", origin, current);
	valueSize = (size_t)size;
}

BsonIterator BsonIterator::SubIterator() const
{
	int type = Type();
	if (type != 3 && type != 4)
		Fail("element is not a document or array", origin, current);
	// The constructor checks the embedded document afresh within valueSize; passing origin keeps
	// reported offsets relative to the outermost document.
	return BsonIterator(value, valueSize, origin);
}

int BsonIterator::Next()
{
	// The constructor has already landed on the first element, so a loop on Next() must not skip
	// it.
	if (firstStep)
	{
		firstStep = false;
		return Type();
	}
	if (Type() == 0)
		return 0;
	current = value + valueSize;
	Land();
	return Type();
}

int BsonIterator::Type() const
{
	return (signed char)*current;
}

const char* BsonIterator::Key() const
{
	if (current == terminator)
		return "";
	return reinterpret_cast<const char*>(current + 1);
}

int BsonIterator::Offset() const
{
	return (int)(current - origin);
}

int BsonIterator::Int() const
{
	switch (Type())
	{
	case 1:
	{
		double d = ReadDouble(value);
		if (std::isnan(d))
			return 0;
		// Clamped before the cast, because converting a double outside int's range is undefined.
		if (d >= 2147483647.0)
			return INT_MAX;
		if (d <= -2147483648.0)
			return INT_MIN;
		return (int)d;
	}
	case 16:
		return ReadInt32(value);
	case 18:
		// Keeps the low 32 bits: 0x100000005 gives 5.
		return (int32_t)(uint32_t)(uint64_t)ReadInt64(value);
	default:
		return 0;
	}
}

int BsonIterator::Bool() const
{
	switch (Type())
	{
	case 8:
		return *value;
	case 16:
		return ReadInt32(value) != 0;
	case 18:
		return ReadInt64(value) != 0;
	case 1:
		return ReadDouble(value) != 0;
	case 0:
	case 10:
		return 0;
	default:
		return 1;
	}
}

std::string_view BsonIterator::String() const
{
	int type = Type();
	if (type != 2 && type != 13 && type != 14)
		return {};
	// Drops the four length bytes and the closing zero: "ab" has valueSize 7 and yields 2
	// characters. Land's minimum length of 1 keeps this from going negative.
	return std::string_view(reinterpret_cast<const char*>(value + 4), valueSize - 5);
}

int BsonIterator::BinarySubtype() const
{
	return Type() == 5 ? value[4] : 0;
}

int BsonIterator::BinaryLength() const
{
	if (Type() != 5)
		return 0;
	int length = ReadInt32(value);
	// For subtype 2 the outer length also counts the inner length field: an outer 7 means 3 data
	// bytes.
	return value[4] == 2 ? length - 4 : length;
}

const unsigned char* BsonIterator::BinaryData() const
{
	if (Type() != 5)
		return nullptr;
	// Skips the length and subtype, 5 bytes, and for subtype 2 the inner length, 4 more.
	return value[4] == 2 ? value + 9 : value + 5;
}
