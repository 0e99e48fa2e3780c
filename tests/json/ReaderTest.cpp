/*
 * Checks the JSON stream reader: messages and locations of its errors, the forms it accepts, its
 * limits, and what the target holds after a failed read. Errors come in two kinds. A ScanException
 * concerns characters and has one location; a ParseException concerns tokens and has a begin and
 * an end. Read adds to the object or array it is given, and a scan error found anywhere in the
 * stream outranks a parse error before it. Several tests depend on that order.
 */
#include "json/Elements.h"
#include "json/Reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <sstream>
#include <streambuf>
#include <vector>
#include <string>

namespace
{

json::Object ReadObject(const std::string& text)
{
	json::Object object;
	std::istringstream in(text);
	json::Reader::Read(object, in);
	return object;
}

// The const parameter selects the lookup that throws, so a missing member or a value of another
// kind fails the test instead of being created as 0.
double NumberOf(const json::Object& object, const std::string& name)
{
	return static_cast<const json::Number&>(object[name]).Value();
}

std::string StringOf(const json::Object& object, const std::string& name)
{
	return static_cast<const json::String&>(object[name]).Value();
}

enum class Form { Object, Array };
enum class Failure { Scan, Parse };

struct ErrorCase
{
	const char* name;
	Form form;
	std::string input;
	Failure failure;
	std::string message;
	uint32_t beginOffset; // the scan location, or the parse exception's begin
	uint32_t endOffset;   // parse exceptions only
};

} // namespace

TEST(JsonReader, ErrorsCarryTheirMessageAndLocation)
{
	// Offsets count bytes from 0, and a token's end is one past its last byte: the second name in
	// the duplicate case covers 7 to 10, quotes included. At the end of the stream the location is
	// that of the last token, or 0 and 0 without one. An unexpected character is reported at its
	// own offset, but a misspelt word or bad escape one past the offending character: in trUe the
	// U is at 7 and the error at 8.
	const ErrorCase cases[] = {
		{"empty stream", Form::Object, "", Failure::Parse, "Unexpected end of token stream", 0, 0},
		{"only white space", Form::Object, " \t\r\n\v\f ", Failure::Parse, "Unexpected end of token stream", 0, 0},
		{"stream ends inside object", Form::Object, "{\"a\":", Failure::Parse, "Unexpected end of token stream", 4, 5},
		{"array given to object form", Form::Object, "[1]", Failure::Parse, "Unexpected token: [", 0, 1},
		{"object given to array form", Form::Array, "{}", Failure::Parse, "Unexpected token: {", 0, 1},
		{"string at top level", Form::Object, "\"x\"", Failure::Parse, "Unexpected token: x", 0, 3},
		{"comma before brace", Form::Object, "{\"a\":1,}", Failure::Parse, "Unexpected token: }", 7, 8},
		{"comma before bracket", Form::Array, "[1,]", Failure::Parse, "Unexpected token: ]", 3, 4},
		{"missing comma", Form::Object, "{\"a\":1 \"b\":2}", Failure::Parse, "Unexpected token: b", 7, 10},
		{"missing value", Form::Object, "{\"a\":}", Failure::Parse, "Unexpected token: }", 5, 6},
		{"missing colon", Form::Object, "{\"a\" 1}", Failure::Parse, "Unexpected token: 1", 5, 6},
		{"number as name", Form::Object, "{1:2}", Failure::Parse, "Unexpected token: 1", 1, 2},
		{"duplicate member", Form::Object, "{\"a\":1,\"a\":2}", Failure::Parse, "Duplicate object member token: a", 7,
		 10},
		{"number with inner minus", Form::Object, "{\"a\":1-2}", Failure::Parse,
		 "Unexpected character in NUMBER token: -", 5, 8},
		{"number with second point", Form::Object, "{\"a\":1.5.2}", Failure::Parse,
		 "Unexpected character in NUMBER token: .", 5, 10},
		{"double minus", Form::Object, "{\"a\":--1}", Failure::Parse, "Unexpected character in NUMBER token: -", 5, 8},
		{"lone minus", Form::Object, "{\"a\":-}", Failure::Parse, "Invalid NUMBER token: -", 5, 6},
		{"exponent without digits", Form::Object, "{\"a\":1e}", Failure::Parse, "Invalid NUMBER token: 1e", 5, 7},
		{"number beyond double", Form::Object, "{\"a\":1e999}", Failure::Parse, "Invalid NUMBER token: 1e999", 5,
		 10},
		{"number after object", Form::Object, "{\"a\":1} 25", Failure::Parse, "Expected End of token stream; found 25",
		 8, 10},
		{"extra closing brace", Form::Object, "{}}", Failure::Parse, "Expected End of token stream; found }", 2, 3},
		{"plus sign", Form::Object, "{\"a\":+1}", Failure::Scan, "Unexpected character in stream: +", 5, 0},
		{"leading point", Form::Object, "{\"a\":.5}", Failure::Scan, "Unexpected character in stream: .", 5, 0},
		{"bare word", Form::Object, "{\"a\":yes}", Failure::Scan, "Unexpected character in stream: y", 5, 0},
		{"truncated true", Form::Object, "{\"a\":tru", Failure::Scan, "Expected string: true", 8, 0},
		{"misspelt true", Form::Object, "{\"a\":trux}", Failure::Scan, "Expected string: true", 9, 0},
		{"t r u then not e", Form::Object, "{\"a\":trUe}", Failure::Scan, "Expected string: true", 8, 0},
		{"misspelt false", Form::Object, "{\"a\":fals}", Failure::Scan, "Expected string: false", 10, 0},
		{"misspelt null", Form::Object, "{\"a\":nul}", Failure::Scan, "Expected string: null", 9, 0},
		{"unicode escape", Form::Object, "{\"a\":\"\\u0041\"}", Failure::Scan,
		 "Unrecognized escape sequence found in string: \\u", 8, 0},
		{"unknown escape", Form::Object, "{\"a\":\"\\x\"}", Failure::Scan,
		 "Unrecognized escape sequence found in string: \\x", 8, 0},
		{"unterminated string", Form::Object, "{\"a\":\"abc", Failure::Scan, "Expected string: \"", 9, 0},
		{"backslash ends stream", Form::Object, "{\"a\":\"abc\\", Failure::Scan, "Expected string: \"", 10, 0},
		// The scanner reads the whole stream first, so its errors win over earlier parse errors.
		{"scan error after parse error", Form::Object, "{\"a\" 1} @", Failure::Scan,
		 "Unexpected character in stream: @", 8, 0},
	};
	for (const ErrorCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::istringstream in(c.input);
		json::Object object;
		json::Array array;
		try
		{
			if (c.form == Form::Object)
				json::Reader::Read(object, in);
			else
				json::Reader::Read(array, in);
			// ADD_FAILURE lets the remaining cases run, whereas FAIL would return from the test.
			ADD_FAILURE() << "read succeeded";
		}
		catch (const json::Reader::ScanException& error)
		{
			EXPECT_EQ(c.failure, Failure::Scan);
			EXPECT_EQ(error.what(), c.message);
			// A scan error has no end, so the 0 in the table's last column is not checked for
			// these cases.
			EXPECT_EQ(error.location.offset, c.beginOffset);
		}
		catch (const json::Reader::ParseException& error)
		{
			EXPECT_EQ(c.failure, Failure::Parse);
			EXPECT_EQ(error.what(), c.message);
			EXPECT_EQ(error.begin.offset, c.beginOffset);
			EXPECT_EQ(error.end.offset, c.endOffset);
		}
	}
}

TEST(JsonReader, ReaderErrorsAreJsonExceptions)
{
	std::istringstream in("{\"a\":@}");
	json::Object object;
	EXPECT_THROW(json::Reader::Read(object, in), json::Exception);
}

TEST(JsonReader, LocationsCountLinesAndColumns)
{
	// A raw line feed inside a string is kept and starts a new line; a carriage return is an
	// ordinary column.
	std::istringstream in("{\"a\" : \"x\ny\",\r\n  \"b\" : 1 2}");
	json::Object object;
	try
	{
		json::Reader::Read(object, in);
		FAIL() << "read succeeded";
	}
	catch (const json::Reader::ParseException& error)
	{
		EXPECT_STREQ(error.what(), "Unexpected token: 2");
		EXPECT_EQ(error.begin.line, 2u);
		EXPECT_EQ(error.begin.column, 10u);
		EXPECT_EQ(error.end.column, 11u);
		EXPECT_EQ(error.begin.offset, 25u);
	}
	// Member a was complete before the error, so it stays in the object.
	EXPECT_EQ(StringOf(object, "a"), "x\ny");
}

TEST(JsonReader, AcceptedForms)
{
	// The reader takes more than strict JSON: a leading zero, a point without digits after it, and
	// raw control characters inside strings. Bytes above 0x7F pass through unchanged.
	json::Object object = ReadObject("{\"exp\":1e5, \"lead\":01, \"point\":1., \"neg\":-2.5, \"tiny\":1e-400,"
	                                 "\"slash\":\"a\\/b\", \"escapes\":\"\\\"\\\\\\b\\f\\n\\r\\t\","
	                                 "\"raw\":\"\x01\x7f\t\", \"utf8\":\"\xc3\xa9\xe6\x97\xa5\","
	                                 "\"t\":true, \"f\":false, \"n\":null, \"o\":{}, \"a\":[]}");
	EXPECT_EQ(NumberOf(object, "exp"), 100000.0);
	EXPECT_EQ(NumberOf(object, "lead"), 1.0);
	EXPECT_EQ(NumberOf(object, "point"), 1.0);
	EXPECT_EQ(NumberOf(object, "neg"), -2.5);
	// Too small a number becomes 0, while one too large, such as 1e999, is an error.
	EXPECT_EQ(NumberOf(object, "tiny"), 0.0);
	EXPECT_EQ(StringOf(object, "slash"), "a/b");
	EXPECT_EQ(StringOf(object, "escapes"), "\"\\\b\f\n\r\t");
	EXPECT_EQ(StringOf(object, "raw"), "\x01\x7f\t");
	EXPECT_EQ(StringOf(object, "utf8"), "\xc3\xa9\xe6\x97\xa5");
	EXPECT_TRUE(static_cast<const json::Boolean&>(object["t"]).Value());
	EXPECT_FALSE(static_cast<const json::Boolean&>(object["f"]).Value());
	EXPECT_EQ(object["n"], json::UnknownElement(json::Null()));
	EXPECT_EQ(object["o"], json::UnknownElement(json::Object()));
	EXPECT_EQ(object["a"], json::UnknownElement(json::Array()));

	std::vector<std::string> order;
	for (const json::Object::Member& member : object)
		order.push_back(member.name);
	// Members keep the order of the document.
	EXPECT_EQ(order.front(), "exp");
	EXPECT_EQ(order.back(), "a");
}

TEST(JsonReader, TopLevelArray)
{
	std::istringstream in("[1, [\"x\"], {\"k\": null}]");
	json::Array array;
	json::Reader::Read(array, in);
	ASSERT_EQ(array.Size(), 3u);
	EXPECT_EQ(array[0], json::UnknownElement(1.0));
	json::Array inner;
	inner.Insert(json::UnknownElement("x"));
	EXPECT_EQ(array[1], json::UnknownElement(inner));
}

TEST(JsonReader, ReadAddsToExistingMembers)
{
	json::Object object;
	object["old"] = json::UnknownElement(1.0);
	std::istringstream in("{\"new\":2}");
	json::Reader::Read(object, in);
	ASSERT_EQ(object.Size(), 2u);
	EXPECT_EQ(object.begin()->name, "old");

	// The name old begins at offset 11. Because other comes before it, that member is already
	// added when the duplicate is found, and the existing old keeps its value of 1.
	std::istringstream again("{\"other\":3,\"old\":4}");
	try
	{
		json::Reader::Read(object, again);
		FAIL() << "duplicate of an existing member accepted";
	}
	catch (const json::Reader::ParseException& error)
	{
		EXPECT_STREQ(error.what(), "Duplicate object member token: old");
		EXPECT_EQ(error.begin.offset, 11u);
	}
	EXPECT_EQ(NumberOf(object, "old"), 1.0);
	EXPECT_EQ(NumberOf(object, "other"), 3.0);
}

TEST(JsonReader, FailedReadKeepsWhatWasAddedBefore)
{
	// A member whose value fails is not added; an array element that fails half-way stays.
	json::Object object;
	std::istringstream in("{\"a\":1, \"b\":{\"c\":2,");
	EXPECT_THROW(json::Reader::Read(object, in), json::Reader::ParseException);
	// Member b is missing although c had already been read into its value, because the stream
	// ended before the inner object closed.
	ASSERT_EQ(object.Size(), 1u);
	EXPECT_EQ(NumberOf(object, "a"), 1.0);

	json::Array array;
	std::istringstream list("[1, [2, 3");
	EXPECT_THROW(json::Reader::Read(array, list), json::Reader::ParseException);
	// The unfinished inner array counts as an element and holds the 2 and 3 read so far.
	ASSERT_EQ(array.Size(), 2u);
	json::Array partial;
	partial.Insert(json::UnknownElement(2.0));
	partial.Insert(json::UnknownElement(3.0));
	EXPECT_EQ(array[1], json::UnknownElement(partial));
}

TEST(JsonReader, NestingAtTheLimitIsRead)
{
	const int depth = json::Reader::kMaxDepth;
	std::string text = "{\"v\":";
	// The outer object is the first level, so both loops start at 1 and add depth - 1 arrays.
	// Together they reach kMaxDepth exactly.
	for (int i = 1; i < depth; i++)
		text += "[";
	text += "7";
	for (int i = 1; i < depth; i++)
		text += "]";
	text += "}";
	json::Object object = ReadObject(text);
	const json::UnknownElement* element = &object["v"];
	// Steps down as many levels as arrays were opened. The const cast and begin() read the first
	// element without growing or converting anything.
	for (int i = 1; i < depth; i++)
		element = &static_cast<const json::Array&>(*element).begin()[0];
	EXPECT_EQ(*element, json::UnknownElement(7.0));
}

// With the limit of 128, the last case opens 129 brackets after 50 closing ones. A depth counter
// allowed to fall to -50 would peak at 79 and miss them. Several inputs also break the array
// grammar early, but the nesting error must still be the one reported, since scan errors win.
TEST(JsonReader, DepthBombIsRefused)
{
	struct Case
	{
		const char* name;
		std::string input;
	} cases[] = {
		{"arrays", std::string(1000000, '[')},
		{"objects", [] {
			 std::string text;
			 for (int i = 0; i < 100000; i++)
				 text += "{\"a\":";
			 return text;
		 }()},
		{"one past the limit, closed", std::string(json::Reader::kMaxDepth + 1, '[') +
		                                   std::string(json::Reader::kMaxDepth + 1, ']')},
		// Closing brackets first must not buy extra depth.
		{"closers first", std::string(50, ']') + std::string(json::Reader::kMaxDepth + 1, '[')},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::istringstream in(c.input);
		json::Array array;
		try
		{
			json::Reader::Read(array, in);
			ADD_FAILURE() << "read succeeded";
		}
		catch (const json::Reader::ScanException& error)
		{
			EXPECT_EQ(error.what(), "Nesting deeper than " + std::to_string(json::Reader::kMaxDepth) + " levels");
		}
		catch (const json::Exception& error)
		{
			// Handlers are tried in order, so this one for the base class has to follow the
			// ScanException handler, or it would catch that as well.
			ADD_FAILURE() << "unexpected error: " << error.what();
		}
	}
}

// Numbers are read as a formatted stream read of a double reads them; checked against one for
// every text of up to four number characters and a few longer ones.
TEST(JsonReader, NumbersReadAsAStreamReadsThem)
{
	// With these 15 characters plus "no character", n is read as a three-digit number in base 16,
	// lowest digit first. For n = 177 the digits are 1, 11 and 0, which append 0 and a point, so a
	// first character of 7 gives "70.". A digit of 0 adds nothing, which makes some texts occur
	// more than once.
	const std::string alphabet = "0123456789.eE-+";
	std::vector<std::string> texts = {"123456789012345", "1234567890123456789", "0000000000000000012", "-0",
	                                  "2.2250738585072014e-308", "4.9e-324", "1e-400", "1.7976931348623157e308",
	                                  "1.7976931348623159e308", "-1e309", "0.1", "9007199254740993", "1.e5", "01.50e+2"};
	for (char first : std::string("-0123456789"))
		for (size_t n = 0; n < (alphabet.size() + 1) * (alphabet.size() + 1) * (alphabet.size() + 1); n++)
		{
			std::string text(1, first);
			for (size_t rest = n, length = 0; rest > 0 && length < 3; rest /= alphabet.size() + 1, length++)
				if (rest % (alphabet.size() + 1))
					text += alphabet[rest % (alphabet.size() + 1) - 1];
			texts.push_back(text);
		}

	for (const std::string& text : texts)
	{
		std::istringstream stream(text);
		double expected = 0;
		stream >> expected;
		// The failure must be noted before clear() wipes it, and clear() must come before peek(),
		// which returns EOF on a stream in a failed or end state. After that, left is the first
		// character the stream did not take, or EOF if it took them all.
		bool failed = stream.fail();
		stream.clear();
		int left = stream.peek();

		json::Array array;
		// The number is wrapped in an array because the reader refuses a bare value at the top
		// level.
		std::istringstream in("[" + text + "]");
		try
		{
			json::Reader::Read(array, in);
			ASSERT_TRUE(left == EOF && !failed) << text << " was read as " << static_cast<json::Number&>(array[0]).Value();
			double read = static_cast<json::Number&>(array[0]).Value();
			// The bytes are compared because == would treat -0 and 0 as equal; the sign has to
			// survive too.
			ASSERT_EQ(memcmp(&read, &expected, sizeof read), 0) << text << ": " << read << " instead of " << expected;
		}
		catch (const json::Reader::ParseException& error)
		{
			// A character left over is named in the message, even if the conversion failed as
			// well; otherwise the whole text is reported as invalid.
			std::string message = left != EOF ? "Unexpected character in NUMBER token: " + std::string(1, char(left))
			                                  : "Invalid NUMBER token: " + text;
			ASSERT_TRUE(left != EOF || failed) << text << " refused: " << error.what();
			ASSERT_EQ(error.what(), message) << text;
		}
	}
}

// A scan error anywhere wins over a parse error before it and adds nothing, as if the whole
// stream had been scanned first; parse errors keep what came before them.
TEST(JsonReader, ScanErrorsComeFirstAndAddNothing)
{
	struct Case
	{
		const char* name;
		std::string input;
		std::string message;
		// The object starts with a. In the first case b and c are well formed, yet the stray @
		// later in the stream keeps both out and the size stays 1. The same text without it ends
		// at 3, because a parse error keeps earlier members. In the clean duplicate case b alone
		// is added, giving 2.
		size_t sizeAfter; // members of the object, which held one before
	} cases[] = {
		{"after a parse error", "{\"b\":1,\"c\":2,} @", "Unexpected character in stream: @", 1},
		{"after a complete object", "{\"b\":1} [tru", "Expected string: true", 1},
		{"inside a later member", "{\"b\":1,\"c\":{\"d\":\"\\u0041\"}}", "Unrecognized escape sequence found in string: \\u", 1},
		{"nesting after a duplicate", "{\"b\":1,\"a\":2," + std::string(200, '['), "Nesting deeper than 128 levels", 1},
		{"parse error, clean scan", "{\"b\":1,\"c\":2,}", "Unexpected token: }", 3},
		{"duplicate, clean scan", "{\"b\":1,\"a\":2}", "Duplicate object member token: a", 2},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		json::Object object;
		object["a"] = json::UnknownElement(0.0);
		std::istringstream in(c.input);
		try
		{
			json::Reader::Read(object, in);
			ADD_FAILURE() << "read succeeded";
		}
		catch (const json::Exception& error)
		{
			EXPECT_EQ(error.what(), c.message);
		}
		EXPECT_EQ(object.Size(), c.sizeAfter);
		EXPECT_EQ(NumberOf(object, "a"), 0.0);
	}
}

// The names of a large object are checked by hash, including those it held before the read.
TEST(JsonReader, DuplicatesInLargeObjects)
{
	std::string text = "{";
	for (int i = 0; i < 1000; i++)
		text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
	// Taken before the duplicate is appended, so it is the offset of that name's opening quote.
	const uint32_t duplicateAt = uint32_t(text.size());
	text += "\"m500\":1}";
	struct Case
	{
		const char* name;
		std::string input;
		// With 30 the object holds m-1 to m-30 and so includes m-20; with 3 it still includes m-2.
		int before; // members m-1, m-2, ... held before the read
		std::string message;
		uint32_t offset;
	} cases[] = {
		{"within the document", text, 0, "Duplicate object member token: m500", duplicateAt},
		{"of a member held before", "{\"x\":1,\"m-20\":2}", 30, "Duplicate object member token: m-20", 7},
		{"small object held before", "{\"m-2\":2}", 3, "Duplicate object member token: m-2", 1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		json::Object object;
		for (int i = 1; i <= c.before; i++)
			object["m-" + std::to_string(i)] = json::UnknownElement(0.0);
		std::istringstream in(c.input);
		try
		{
			json::Reader::Read(object, in);
			ADD_FAILURE() << "read succeeded";
		}
		catch (const json::Reader::ParseException& error)
		{
			EXPECT_EQ(error.what(), c.message);
			EXPECT_EQ(error.begin.offset, c.offset);
		}
	}

	json::Object fine;
	// The cut falls right after a comma, so one more member and a brace complete the document:
	// 1000 members plus last.
	std::istringstream in(text.substr(0, duplicateAt) + "\"last\":1}");
	json::Reader::Read(fine, in);
	EXPECT_EQ(fine.Size(), 1001u);
	EXPECT_EQ(NumberOf(fine, "m999"), 999.0);
}

// Strings longer than the reader's buffer, with line feeds on both sides of its edges.
TEST(JsonReader, LongStringsKeepTheirBytesAndLocations)
{
	// Every thousandth character is a line feed, which makes 300 of them in 300000 characters. The
	// four bytes added afterwards are two escapes, a quote and an n.
	std::string value;
	for (int i = 0; i < 300000; i++)
		value += i % 1000 == 999 ? '\n' : char('a' + i % 26);
	value += "\\\"\\n";
	std::string text = "{\"s\":\"" + value + "\",\n  x}";
	json::Object object;
	std::istringstream in(text);
	try
	{
		json::Reader::Read(object, in);
		FAIL() << "read succeeded";
	}
	catch (const json::Reader::ScanException& error)
	{
		EXPECT_STREQ(error.what(), "Unexpected character in stream: x");
		EXPECT_EQ(error.location.offset, uint32_t(text.size() - 2));
		// The 300 raw line feeds and the one after the comma give 301; the escaped one in the
		// string is no line break in the source. Two spaces before x make its column 2.
		EXPECT_EQ(error.location.line, 300000u / 1000 + 1);
		EXPECT_EQ(error.location.column, 2u);
	}

	// The same object can be used again: the scan error above added no s, so this read meets no
	// duplicate.
	std::istringstream good("{\"s\":\"" + value + "\"}");
	json::Reader::Read(object, good);
	// Drops the four source bytes of the escapes and adds the two characters they stand for.
	std::string expected = value.substr(0, value.size() - 4) + "\"\n";
	EXPECT_EQ(StringOf(object, "s"), expected);
}

namespace
{

// A stream whose buffer runs out of memory once its bytes are read.
class ExhaustingBuffer : public std::streambuf
{
public:
	explicit ExhaustingBuffer(std::string bytes) : bytes(std::move(bytes)) {}

protected:
	// The first call hands out the whole text at once. The second comes when the reader has used
	// it up and wants more, and throws in the middle of the document.
	int_type underflow() override
	{
		if (handedOut)
			throw std::bad_alloc();
		handedOut = true;
		// The read area points into the member string, so this object must outlive the stream that
		// reads from it.
		setg(&bytes[0], &bytes[0], &bytes[0] + bytes.size());
		return traits_type::to_int_type(bytes[0]);
	}

private:
	std::string bytes;
	bool handedOut = false;
};

} // namespace

// The reader must turn std::bad_alloc into a json::Exception, so callers need to catch one type
// only. Unlike a scan error, this failure keeps what was already read. The text must be longer
// than one fill of the reader's buffer, so that parsing has begun by the time the stream fails.
TEST(JsonReader, RunningOutOfMemoryIsAReadError)
{
	std::string text = "{\"a\":1,\"b\":[1";
	while (text.size() < 200000) // more than the reader takes in one go
		text += ",1";
	ExhaustingBuffer buffer(text);
	std::istream in(&buffer);
	json::Object object;
	try
	{
		json::Reader::Read(object, in);
		FAIL() << "read succeeded";
	}
	catch (const json::Exception& error)
	{
		EXPECT_STREQ(error.what(), "Not enough memory to read the document");
	}
	EXPECT_EQ(NumberOf(object, "a"), 1.0); // what was read before stays
}
