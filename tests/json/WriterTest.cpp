/*
 * Checks the text json::Writer produces and whether json::Reader rebuilds the same values from it.
 * The tests build an Object in memory, turn it into a string with Written, and compare that with
 * literal text, so a change of indent, spacing or number format shows up here. Where the round
 * trip matters, the string goes on through ReadBack. Both helpers work on string streams and keep
 * no state between tests.
 */
#include "json/Elements.h"
#include "json/Reader.h"
#include "json/Writer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <sstream>
#include <string>

namespace
{

std::string Written(const json::Object& object)
{
	std::ostringstream out;
	json::Writer::Write(object, out);
	return out.str();
}

json::Object ReadBack(const std::string& text)
{
	json::Object object;
	std::istringstream in(text);
	json::Reader::Read(object, in);
	return object;
}

} // namespace

TEST(JsonWriter, TabIndentedLayout)
{
	json::Object object;
	object["Renderer"]["Decorations"] = json::UnknownElement(true);
	object["Renderer"]["RenderModes"] = json::UnknownElement(json::Array());
	object["Scale"] = json::UnknownElement("1");
	EXPECT_EQ(Written(object), "{\n"
	                           "\t\"Renderer\" : {\n"
	                           "\t\t\"Decorations\" : true,\n"
	                           "\t\t\"RenderModes\" : []\n"
	                           "\t},\n"
	                           "\t\"Scale\" : \"1\"\n"
	                           "}");
}

TEST(JsonWriter, ArraysAndEmptyContainers)
{
	EXPECT_EQ(Written(json::Object()), "{}");

	json::Object object;
	// Binding the new member to an Array reference makes it an array, which the indexes 0, 1 and 2
	// then grow one element at a time.
	json::Array& list = object["list"];
	list[0] = json::UnknownElement(1.0);
	list[1] = json::UnknownElement(json::Object());
	json::Array& inner = list[2];
	inner[0] = json::UnknownElement(json::Null());
	object["none"] = json::UnknownElement(false);
	const std::string text = Written(object);
	EXPECT_EQ(text, "{\n"
	                "\t\"list\" : [\n"
	                "\t\t1,\n"
	                "\t\t{},\n"
	                "\t\t[\n"
	                "\t\t\tnull\n"
	                "\t\t]\n"
	                "\t],\n"
	                "\t\"none\" : false\n"
	                "}");
	EXPECT_EQ(json::UnknownElement(ReadBack(text)), json::UnknownElement(object));
}

TEST(JsonWriter, NumbersUseTwentySignificantDigits)
{
	// Twenty digits show more than was typed: 0.1 prints as the double nearest to it. Trailing
	// zeros are dropped, 1e21 would need 22 digits and so takes the exponent form, and -0.0 keeps
	// its sign.
	struct Case
	{
		double value;
		const char* text;
	} cases[] = {
		{0.1, "0.10000000000000000555"},
		{12345, "12345"},
		{255, "255"},
		{-42, "-42"},
		{0.5, "0.5"},
		{1e21, "1e+21"},
		{-0.0, "-0"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.text);
		json::Object object;
		object["n"] = json::UnknownElement(c.value);
		EXPECT_EQ(Written(object), std::string("{\n\t\"n\" : ") + c.text + "\n}");
	}
}

TEST(JsonWriter, NumbersRoundTripExactly)
{
	// Seventeen significant digits identify a double, so twenty lose nothing, even at DBL_MAX or
	// the smallest denormal. The comparison below is therefore exact, with no tolerance.
	const double values[] = {0.1, 1.0 / 3.0, 3.141592653589793, -2.5e-7, 1e21, 123456789012345678.0,
	                         DBL_MAX, DBL_MIN, 4.9406564584124654e-324, 2147483647, -2147483648.0};
	for (double value : values)
	{
		SCOPED_TRACE(value);
		json::Object object;
		object["n"] = json::UnknownElement(value);
		json::Object back = ReadBack(Written(object));
		EXPECT_EQ(static_cast<const json::Number&>(static_cast<const json::Object&>(back)["n"]).Value(), value);
	}
}

TEST(JsonWriter, StringsEscapeOnlyWhatTheReaderNeeds)
{
	json::Object object;
	// Members come out in insertion order: "nul" is expected last although it would sort before
	// "raw".
	object["quote\"name"] = json::UnknownElement("say \"hi\" \\ to\tyou/me\b\f\n\r");
	object["raw"] = json::UnknownElement(std::string("\x01\x1f\x7f", 3));
	object["utf8"] = json::UnknownElement("\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80");
	// The explicit length keeps the zero byte; built from the pointer alone, the string would end
	// after "a". The expected text is pieced together for the same reason.
	object["nul"] = json::UnknownElement(std::string("a\0b", 3));
	const std::string text = Written(object);
	EXPECT_EQ(text, std::string("{\n"
	                            "\t\"quote\\\"name\" : \"say \\\"hi\\\" \\\\ to\\tyou/me\\b\\f\\n\\r\",\n"
	                            "\t\"raw\" : \"\x01\x1f\x7f\",\n"
	                            "\t\"utf8\" : \"\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80\",\n"
	                            "\t\"nul\" : \"a") +
	                    std::string(1, '\0') + "b\"\n}");
	EXPECT_EQ(json::UnknownElement(ReadBack(text)), json::UnknownElement(object));
}
