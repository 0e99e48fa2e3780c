// Reader.h: JSON text into a json::Object or json::Array, in two passes: a scanner turns the whole
// stream into tokens with their positions, then a recursive-descent parser builds the tree.
//
// The language is JSON with these differences: no \u escapes; raw control bytes are allowed in
// strings; a number is any run of "0123456789.eE-+" starting with "-" or a digit, read as a
// stream reads a double (so 01 and 1. are accepted).
//
// Input may come from the network: nothing in it is trusted. Containers nested deeper than
// kMaxDepth are refused while scanning, which also bounds the parser's recursion. The first error
// ends the read with a ScanException or ParseException (both json::Exception); members and
// elements added before it stay in the container. A scan error anywhere in the stream is reported
// before any parse error and adds nothing, as if the whole stream were scanned first.
//
// Time is linear in the input and memory is the tree plus a small buffer: neither the text nor
// a token list is kept. Running out of memory ends the read with a json::Exception too.
#pragma once

#include "json/Exception.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace json
{

class Object;
class Array;

class Reader
{
public:
	// Where a token starts or ends, all counted from 0. A line feed starts a new line; every other
	// byte, carriage return included, is one column.
	struct Location
	{
		uint32_t line = 0;
		uint32_t column = 0;
		uint32_t offset = 0; // bytes from the start of the document
	};

	struct Token
	{
		enum Kind
		{
			ObjectBegin,  // "{"
			ObjectEnd,    // "}"
			ArrayBegin,   // "["
			ArrayEnd,     // "]"
			NextElement,  // ","
			MemberAssign, // ":"
			String,       // content with escapes resolved, without the quotes
			Number,       // as written
			Boolean,      // "true" or "false"
			Null,         // "null"
		};

		Kind kind;
		std::string text;
		Location begin; // before its first byte
		Location end;   // after its last byte
	};

	class ScanException : public Exception
	{
	public:
		ScanException(const std::string& message, const Location& location)
			: Exception(message), location(location) {}
		Location location; // where scanning stopped
	};

	class ParseException : public Exception
	{
	public:
		ParseException(const std::string& message, const Location& begin, const Location& end)
			: Exception(message), begin(begin), end(end) {}
		Location begin; // of the offending token
		Location end;
	};

	// Far deeper than preferences or any service reply go.
	static constexpr int kMaxDepth = 128;

	// Reads the whole stream; its top level must be an object (respectively an array), followed
	// by nothing. Parsed members and elements are added to what the container already holds.
	static void Read(Object& object, std::istream& input);
	static void Read(Array& array, std::istream& input);

private:
	class Scanner;
	class Parser;

	template <typename Container, typename Parse>
	static void ReadTopLevel(Container& container, std::istream& input, Parse parse);
};

} // namespace json
