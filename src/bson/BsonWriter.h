// Builds one BSON document in a growing buffer (int32, boolean, string, binary, embedded
// documents and arrays), or wraps finished bytes for reading. Costs 128 bytes until the first
// append that needs more; the buffer then grows by half again plus what is needed.
//
// Appends return 0 on success and -1 on failure. A key or string that is not valid UTF-8 fails
// its append and leaves ErrorUtf8 set, after which Finish fails too: check every result.
// Running out of memory throws BsonException.
#pragma once
#include <cstddef>
#include <string_view>

class BsonWriter
{
public:
	enum ErrorFlag
	{
		ErrorSizeOverflow = 1,    // the buffer would pass 2,147,483,647 bytes
		ErrorUtf8 = 2,            // a key or string value was not valid UTF-8
		ErrorKeyDot = 4,          // a key contained "." (written anyway)
		ErrorKeyDollar = 8,       // a key began with "$" (written anyway)
		ErrorAppendFinished = 16, // append after Finish
	};

	static constexpr int MaxDepth = 32; // open embedded documents and arrays

	BsonWriter();
	~BsonWriter();
	BsonWriter(const BsonWriter&) = delete;
	BsonWriter& operator=(const BsonWriter&) = delete;

	// Wraps finished document bytes from BsonAllocate for reading only: the record owns and
	// frees them, and every append fails.
	explicit BsonWriter(unsigned char* ownedBytes);

	int AppendInt(const char* key, int value);
	int AppendBool(const char* key, int value);
	int AppendString(const char* key, std::string_view text);
	int AppendBinary(const char* key, int subtype, const void* bytes, int length);
	int StartObject(const char* key);
	int StartArray(const char* key);
	int FinishObject(); // closes the innermost open object or array
	int Finish();

	const unsigned char* Data() const { return data; }
	int Size() const; // the length field at the start; 0 without a buffer
	int Capacity() const { return capacity; }
	int Errors() const { return errors; }
	bool Finished() const { return finished; }
	void Destroy();

private:
	unsigned char* data;     // the document; its first four bytes get the total length
	unsigned char* position; // where the next byte goes
	int capacity;            // bytes allocated for data
	bool finished;           // no more appends
	int openStarts[MaxDepth]; // offset of each open document's length field
	int depth;
	int errors;              // ErrorFlag bits

	int EnsureRoom(size_t bytes);
	int AppendHeader(int type, const char* key, size_t dataSize);
	int StartDocument(int type, const char* key);
	void WriteBytes(const void* bytes, size_t length);
	void WriteInt32(int value);
};
