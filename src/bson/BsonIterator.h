// Walks the elements of one BSON document (or embedded document or array) in place: keys,
// strings and binary data are returned as views into the document, never copied.
//
// Unlike the wire format's own promise, nothing inside the document is trusted: the iterator is
// given the bytes really available, checks every element it lands on against them, and throws
// BsonException for an unknown element type or any length that points past the document.
// Accessors of the wrong element type answer 0 or empty instead of reading the bytes as if.
#pragma once
#include <cstddef>
#include <string_view>

class BsonIterator
{
public:
	// document: the length field of the document; available: bytes readable from there.
	BsonIterator(const unsigned char* document, size_t available);

	// An iterator over the current element's embedded document or array.
	BsonIterator SubIterator() const;

	// The first call answers the first element's type without moving; later calls move to the
	// next element and answer its type. 0 at the end, where it stays.
	int Next();

	int Type() const;          // the current element's type byte, signed
	const char* Key() const;   // zero-terminated inside the document
	int Int() const;           // double (truncated, clamped to int), int32, low half of int64; else 0
	int Bool() const;          // boolean byte; numbers compare with 0; null and end are false; else 1
	std::string_view String() const; // string, code or symbol value without its zero byte
	int BinarySubtype() const; // 0-255; 0 when the element is not binary
	int BinaryLength() const;  // data bytes (the inner length for subtype 2); 0 when not binary
	const unsigned char* BinaryData() const; // null when not binary

	int Offset() const;        // of the current element from the outermost document's start

private:
	const unsigned char* origin;     // the outermost document, for offsets in messages
	const unsigned char* document;   // this document's length field
	const unsigned char* terminator; // its final zero byte: no element may reach it
	const unsigned char* current;    // type byte of the current element
	const unsigned char* value;      // value of the current element
	size_t valueSize;
	bool firstStep;

	BsonIterator(const unsigned char* document, size_t available, const unsigned char* origin);
	void Land(); // checks the element at current and finds its value
};
