/*
 * Checks how the JSON tree behaves as a set of values: access through non-const references creates
 * members or converts elements, while access through const references throws and changes nothing.
 * The tests therefore switch to const references whenever they want to look without altering the
 * tree. The rest covers insertion, equality, deep copies, and assignments whose source and target
 * lie in the same tree.
 */
#include "json/Elements.h"
#include "json/Exception.h"
#include "json/Writer.h"

#include <gtest/gtest.h>

#include <cmath>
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

// Takes a plain function pointer, so the lambdas passed in cannot capture and build their own
// data. An exception that is not a json::Exception passes through and fails the test.
std::string ThrownMessage(void (*action)())
{
	try
	{
		action();
	}
	catch (const json::Exception& error)
	{
		return error.what();
	}
	return "(nothing thrown)";
}

} // namespace

TEST(JsonElements, MutableIndexingAppendsMissingMemberAsNull)
{
	json::Object object;
	object["a"] = json::UnknownElement(1.0);
	// Fetching the reference is enough to append the member; nothing is assigned to it.
	json::UnknownElement& added = object["b"];
	EXPECT_EQ(added, json::UnknownElement(json::Null()));
	ASSERT_EQ(object.Size(), 2u);
	EXPECT_EQ(Written(object), "{\n\t\"a\" : 1,\n\t\"b\" : null\n}");
}

TEST(JsonElements, MutableConversionReplacesOtherKindByDefault)
{
	json::UnknownElement element("text");
	// Binding the reference converts the element on the spot: the text is dropped and the number
	// starts at 0.
	json::Number& number = element;
	EXPECT_EQ(number.Value(), 0.0);
	number = 5.0;
	// Back to a string: the old text is gone, the number too.
	json::String& text = element;
	EXPECT_EQ(text.Value(), "");

	json::UnknownElement scalar(3.0);
	scalar["member"] = json::UnknownElement(true);
	// The const cast selects the conversion that throws on a wrong kind; the mutable one would
	// turn the element into an object itself and hide a failure.
	const json::Object& object = static_cast<const json::UnknownElement&>(scalar);
	ASSERT_EQ(object.Size(), 1u);
	EXPECT_EQ(object.begin()->name, "member");
}

TEST(JsonElements, MutableArrayIndexGrowsWithNulls)
{
	json::Array array;
	// Writing index 5 of an empty array makes six elements, with nulls at 0 to 4.
	array[5] = json::UnknownElement("last");
	ASSERT_EQ(array.Size(), 6u);
	for (size_t i = 0; i < 5; i++)
		EXPECT_EQ(array[i], json::UnknownElement(json::Null())) << i;
	EXPECT_EQ(array[5], json::UnknownElement("last"));
}

TEST(JsonElements, ReadOnlyAccessThrowsAndLeavesTreeUnchanged)
{
	// The locals are const so that the throwing overloads are chosen; without it these accesses
	// would convert the element.
	EXPECT_EQ(ThrownMessage([] {
		const json::UnknownElement number(1.0);
		(void)number["name"];
	}), "Bad cast");
	EXPECT_EQ(ThrownMessage([] {
		const json::UnknownElement text("x");
		(void)static_cast<const json::Number&>(text);
	}), "Bad cast");
	EXPECT_EQ(ThrownMessage([] {
		json::Object object;
		object["present"] = json::UnknownElement(1.0);
		const json::UnknownElement element(object);
		(void)element["missing"];
	}), "Object member not found: missing");

	json::Object object;
	object["a"] = json::UnknownElement(1.0);
	const json::Object& readOnly = object;
	EXPECT_THROW((void)readOnly["b"], json::Exception);
	EXPECT_EQ(object.Size(), 1u);
}

TEST(JsonElements, InsertingDuplicateNameThrowsAndKeepsFirst)
{
	json::Object object;
	object.Insert(json::Object::Member("a", json::UnknownElement(1.0)));
	try
	{
		object.Insert(json::Object::Member("a", json::UnknownElement(2.0)));
		FAIL() << "duplicate accepted";
	}
	catch (const json::Exception& error)
	{
		EXPECT_STREQ(error.what(), "Object member already exists: a");
	}
	ASSERT_EQ(object.Size(), 1u);
	EXPECT_EQ(object["a"], json::UnknownElement(1.0));
}

TEST(JsonElements, InsertBeforePositionAndFind)
{
	json::Object object;
	object.Insert(json::Object::Member("b"));
	// The new member goes before the position given, so a ends up ahead of b.
	object.Insert(json::Object::Member("a"), object.Find("b"));
	ASSERT_EQ(object.Size(), 2u);
	EXPECT_EQ(object.begin()->name, "a");
	EXPECT_TRUE(object.Find("B") == object.end()); // case-sensitive
}

TEST(JsonElements, Equality)
{
	json::Object ab, ba;
	ab["a"] = json::UnknownElement(1.0);
	ab["b"] = json::UnknownElement(2.0);
	ba["b"] = json::UnknownElement(2.0);
	ba["a"] = json::UnknownElement(1.0);
	EXPECT_FALSE(json::UnknownElement(ab) == json::UnknownElement(ba)); // member order matters

	json::Array one, two;
	one.Insert(json::UnknownElement(1.0));
	one.Insert(json::UnknownElement(2.0));
	two.Insert(json::UnknownElement(1.0));
	two.Insert(json::UnknownElement(2.0));
	EXPECT_EQ(json::UnknownElement(one), json::UnknownElement(two));
	two.Insert(json::UnknownElement(3.0));
	EXPECT_NE(json::UnknownElement(one), json::UnknownElement(two));

	// Numbers compare as doubles do, so an element holding NaN differs from itself.
	json::UnknownElement nan(std::nan(""));
	EXPECT_FALSE(nan == nan);
	EXPECT_EQ(json::UnknownElement(), json::UnknownElement(json::Null()));

	// Kinds never compare equal to each other, whatever their values.
	EXPECT_NE(json::UnknownElement(1.0), json::UnknownElement("1"));
	EXPECT_NE(json::UnknownElement(1.0), json::UnknownElement(true));
	EXPECT_NE(json::UnknownElement(""), json::UnknownElement(json::Null()));
	EXPECT_NE(json::UnknownElement(json::Object()), json::UnknownElement(json::Array()));
	// The explicit length keeps the byte after the NUL. The next pair differs in that byte alone,
	// which a C string comparison would miss.
	EXPECT_EQ(json::UnknownElement(std::string("a\0b", 3)), json::UnknownElement(std::string("a\0b", 3)));
	EXPECT_NE(json::UnknownElement(std::string("a\0b", 3)), json::UnknownElement(std::string("a\0c", 3)));
}

TEST(JsonElements, CopiesAreDeep)
{
	json::UnknownElement original;
	static_cast<json::Array&>(original["list"])[0] = json::UnknownElement("kept");
	json::UnknownElement copy = original;
	static_cast<json::Array&>(copy["list"])[0] = json::UnknownElement("changed");
	copy["extra"] = json::UnknownElement(true);

	// Read through a const reference: the mutable operator would append the missing extra member,
	// and the check for its absence could not throw.
	const json::UnknownElement& readOnly = original;
	EXPECT_EQ(static_cast<const json::String&>(static_cast<const json::Array&>(readOnly["list"]).begin()[0]).Value(),
	          "kept");
	EXPECT_THROW((void)readOnly["extra"], json::Exception);
}

TEST(JsonElements, AssignmentFromItselfOrItsOwnSubtree)
{
	json::UnknownElement element("value");
	json::UnknownElement& alias = element;
	element = alias;
	EXPECT_EQ(element, json::UnknownElement("value"));
	// Moving an element onto itself must keep the value, not leave it null.
	element = std::move(alias);
	EXPECT_EQ(element, json::UnknownElement("value"));

	// The source lives inside the old content that the assignment deletes.
	json::UnknownElement parent;
	parent["child"]["leaf"] = json::UnknownElement(7.0);
	// The child has to be copied or detached before the old content is released, otherwise the
	// source would vanish during the assignment.
	parent = parent["child"];
	EXPECT_EQ(parent["leaf"], json::UnknownElement(7.0));

	json::UnknownElement moved;
	moved["child"]["leaf"] = json::UnknownElement(8.0);
	moved = std::move(moved["child"]);
	EXPECT_EQ(moved["leaf"], json::UnknownElement(8.0));

	// And the other way round: a child given a copy of its parent.
	json::UnknownElement root;
	root["a"] = json::UnknownElement(1.0);
	// The copy is taken while a still holds 1, so the result is a finite tree, an object in a
	// whose own a is 1, and not a cycle.
	root["a"] = root;
	json::Object expected;
	expected["a"]["a"] = json::UnknownElement(1.0);
	EXPECT_EQ(root, json::UnknownElement(expected));
}

TEST(JsonElements, MovedFromElementIsNull)
{
	json::UnknownElement source("text");
	json::UnknownElement target(std::move(source));
	EXPECT_EQ(target, json::UnknownElement("text"));
	// Null is a promise of this class; the language itself guarantees nothing about a moved-from
	// value.
	EXPECT_EQ(source, json::UnknownElement(json::Null())); // NOLINT(bugprone-use-after-move)
}
