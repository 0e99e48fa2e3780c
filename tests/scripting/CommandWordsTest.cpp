/*
 * Checks the path of a console word: a line is split at blanks, each word is classified, and
 * number and point words are read into values. The AnyType tests then cover how typed values
 * convert and what a refused conversion reports. The tests share no state; most walk a table of
 * cases, with a trace naming the row that failed. The type codes matter throughout the AnyType
 * part, because they index the tables of names and of expected answers.
 */
#include <gtest/gtest.h>
#include <climits>
#include <functional>
#include <string>
#include <vector>
#include "scripting/AnyType.h"
#include "scripting/CommandWords.h"

using namespace commandwords;

// Every blank ends a word, so n blanks give n + 1 words, empty ones included: " a " has two blanks
// and gives "", "a", "". Tabs, commas and newlines stay inside a word.
TEST(CommandWords, OnlyTheBlankSeparates)
{
	struct Case
	{
		std::string line;
		std::vector<std::string> words;
	} cases[] = {
		{"set tmp all 5", {"set", "tmp", "all", "5"}},
		{"", {""}},
		{" ", {"", ""}},
		{"a  b", {"a", "", "b"}},
		{" a ", {"", "a", ""}},
		{"a\tb,c\nd", {"a\tb,c\nd"}},
	};
	for (const Case& c : cases)
	{
		// The brackets make leading, trailing and lone blanks visible in a failure message.
		SCOPED_TRACE("[" + c.line + "]");
		EXPECT_EQ(c.words, Split(c.line));
	}
}

// Commands match in lower case only. An empty word counts as a number, and so does a lone minus or
// dot. In a point, the part before the comma may carry a minus or a dot, but the part after it may
// not have a minus: "-3,4" is a point and "10,-5" is a bare word.
TEST(CommandWords, KindOfEachWord)
{
	struct Case
	{
		const char* word;
		WordKind kind;
	} cases[] = {
		{"set", WordCommand}, {"create", WordCommand}, {"delete", WordCommand}, {"kill", WordCommand},
		{"load", WordCommand}, {"reset", WordCommand}, {"bubble", WordCommand}, {"quit", WordCommand},
		{"Set", WordBare}, {"QUIT", WordBare}, {"quits", WordBare},
		{"", WordNumber}, {"-", WordNumber}, {".", WordNumber}, {"12", WordNumber}, {"-3.9", WordNumber},
		{"1.2.3", WordNumber}, {"#ff0000", WordNumber}, {"0x1F", WordNumber}, {"5x3", WordNumber},
		{"x10", WordNumber}, {"12#aB", WordNumber},
		{"#", WordBare}, {"0x", WordBare}, {"0xg", WordBare}, {"#-1", WordBare}, {"--1", WordBare},
		{"1-2", WordBare}, {"+1", WordBare}, {"1e5", WordBare}, {"#ff x", WordBare},
		{"10,20", WordPoint}, {"-3,4", WordPoint}, {",5", WordPoint}, {"1.5,7", WordPoint},
		{"10,-5", WordBare}, {"10,", WordBare}, {"1,2,3", WordBare}, {"1,ff", WordBare}, {"dust", WordBare},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.word);
		EXPECT_EQ(c.kind, Classify(c.word));
	}
}

// A leading # or 0x switches to hexadecimal, so "#10" is 16. Anywhere else the decimal reading
// stops at the first character that does not fit: "12#ff" is 12 and "-0x10" is 0.
TEST(CommandWords, NumberWordValues)
{
	struct Case
	{
		const char* word;
		int value;
	} cases[] = {
		{"#10", 16}, {"0x10", 16}, {"-3", -3}, {"3.9", 3}, {"1.5", 1}, {"5x3", 5}, {"", 0}, {"-", 0},
		{".", 0}, {"#ffffffff", -1}, {"0xFFFFFFFF", -1}, {"#7fffffff", 2147483647}, {"#aBc", 0xabc},
		{"#123456789", 0x23456789}, // the low 32 bits
		{"12#ff", 12}, {"x10", 0}, {"-0x10", 0}, {"2147483647", 2147483647}, {"-2147483648", INT_MIN},
		{"4294967297", 1}, // wraps as the C library's atoi does on this system
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.word);
		EXPECT_EQ(c.value, ReadNumber(c.word));
	}
}

TEST(CommandWords, PointWordValues)
{
	struct Case
	{
		const char* word;
		int x, y;
	} cases[] = {
		{"10,20", 10, 20}, {"-3,4", -3, 4}, {"0,0", 0, 0}, {"611,383", 611, 383},
		// "%d,%d" stops at what it cannot read; the unread part stays 0.
		{",5", 0, 0}, {"1.5,7", 1, 0}, {"-,7", 0, 0},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.word);
		const ui::Point p = ReadPoint(c.word);
		EXPECT_EQ(c.x, p.x);
		EXPECT_EQ(c.y, p.y);
	}
}

TEST(AnyType, ConversionsAndTheirMessages)
{
	const AnyType values[] = {NumberType(-42), PointType(3, 4), StringType("dust"), AnyType()};
	// Rows follow the order of values, columns the target type codes 0 to 2.
	const char* expected[4][3] = {
		// to Number, to Point, to String: the value's text, or the error's message
		{"-42", "Invalid conversion from Number to Point", "-42"},
		{"Invalid conversion from Point to Number", "3,4", "Invalid conversion from Point to String"},
		{"Invalid conversion from String to Number", "Invalid conversion from String to Point", "dust"},
		{"Invalid conversion from Null to Number", "Invalid conversion from Null to Point",
		 "Invalid conversion from Null to String"},
	};
	for (int v = 0; v < 4; v++)
	{
		const AnyType& value = values[v];
		SCOPED_TRACE(AnyType::TypeName(value.GetType()));
		// Wrapped in lambdas so that a throwing conversion runs inside the try block below, not
		// while the array is built.
		const std::function<std::string()> conversions[3] = {
			[&] { return std::to_string(value.ToNumber().Value()); },
			[&] {
				const ui::Point p = value.ToPoint().Value();
				return std::to_string(p.x) + "," + std::to_string(p.y);
			},
			[&] { return value.ToString().Value(); },
		};
		for (int to = 0; to < 3; to++)
		{
			SCOPED_TRACE(to);
			std::string answer;
			try
			{
				answer = conversions[to]();
			}
			catch (const InvalidConversionException& error)
			{
				answer = error.GetError();
				EXPECT_EQ(value.GetType(), error.from);
				// The column index doubles as the target's type code, so it can be compared
				// directly with the exception's field.
				EXPECT_EQ(to, error.to);
			}
			EXPECT_EQ(expected[v][to], answer);
		}
	}
}

// Agrees with the word kinds above: "10,-5" is a bare word and "" a number word, so neither
// converts to a point.
TEST(AnyType, AStringReadsAsAPointOnlyWhenItIsAPointWord)
{
	EXPECT_EQ(ui::Point(7, 8), StringType("7,8").ToPoint().Value());
	EXPECT_THROW(StringType("10,-5").ToPoint(), InvalidConversionException);
	EXPECT_THROW(StringType("").ToPoint(), InvalidConversionException);
}

TEST(AnyType, TypeNames)
{
	const char* names[] = {"Number", "Point", "String", "Null", "Function", "Unknown"};
	for (int code = 0; code < 6; code++)
		EXPECT_STREQ(names[code], AnyType::TypeName(code));
	// Codes outside the known range, negative ones too, must give a name instead of reading past a
	// table; the exception's text relies on the same names.
	EXPECT_STREQ("Unknown", AnyType::TypeName(-1));
	EXPECT_EQ("Invalid conversion from Function to Number", InvalidConversionException(4, 0).GetError());
	EXPECT_EQ("Invalid conversion from Unknown to Point", InvalidConversionException(9, 1).GetError());
}
