// Elements.h: the JSON document model. One value type, json::UnknownElement, holds any of the six
// kinds (null, boolean, string, number, object, array); json::Object and json::Array own their
// children by value, so copies are deep and nothing in a tree is ever shared.
//
// Every typed access comes in two forms, and callers rely on the difference:
//   mutable   (non-const element): converts. Asking a string for a Number replaces it by 0 and
//             hands out that 0; indexing a missing member appends it as null. Never throws.
//   read-only (const element): checks. The wrong kind throws json::Exception("Bad cast"), a
//             missing member "Object member not found: <name>". The tree is left unchanged.
// Note that a conversion to a const reference from a non-const element picks the mutable form.
#pragma once

#include "json/Visitor.h"

#include <algorithm>
#include <cstddef>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace json
{

// The null kind: no state, and every null equals every other.
class Null
{
public:
	bool operator==(const Null&) const { return true; }
};

// A boolean, string or number value. There is no integer kind: every number is a double, and
// strings are byte strings with no character-set handling.
template <typename T>
class TrivialType_T
{
public:
	TrivialType_T(const T& value = T()) : value(value) {}
	TrivialType_T(T&& value) : value(std::move(value)) {}

	operator T&() { return value; }
	operator const T&() const { return value; }
	T& Value() { return value; }
	const T& Value() const { return value; }

	bool operator==(const TrivialType_T& other) const { return value == other.value; } // NaN != NaN

private:
	T value;
};

class UnknownElement
{
public:
	UnknownElement(); // null
	UnknownElement(const UnknownElement& other);
	UnknownElement(UnknownElement&& other) noexcept; // leaves other null
	UnknownElement(double number);
	UnknownElement(bool boolean);
	UnknownElement(const std::string& text);
	UnknownElement(std::string&& text);
	UnknownElement(const char* text); // without it a literal would pick the bool constructor
	UnknownElement(const Object& object);
	UnknownElement(const Array& array);
	UnknownElement(const Null& null);
	~UnknownElement();

	// Deep copy of the source first, then the old content goes: assigning an element its own
	// child, or itself, is safe.
	UnknownElement& operator=(const UnknownElement& other);
	UnknownElement& operator=(UnknownElement&& other) noexcept;

	// Mutable conversions: an element of another kind becomes the default of the kind asked for
	// (null, false, empty text, 0, no members, no elements); its old content is lost.
	operator Null&();
	operator Boolean&();
	operator String&();
	operator Number&();
	operator Object&();
	operator Array&();

	// Read-only conversions: throw json::Exception("Bad cast") for another kind.
	operator const Null&() const;
	operator const Boolean&() const;
	operator const String&() const;
	operator const Number&() const;
	operator const Object&() const;
	operator const Array&() const;

	// Mutable: converts to an object, then appends the member as null when missing.
	UnknownElement& operator[](const std::string& name);
	// Read-only: "Bad cast" when not an object, "Object member not found: <name>" when missing.
	const UnknownElement& operator[](const std::string& name) const;

	void Accept(Visitor& visitor);
	void Accept(ConstVisitor& visitor) const;

	// Same kind and equal value; objects compare member by member in order.
	bool operator==(const UnknownElement& other) const;
	bool operator!=(const UnknownElement& other) const { return !(*this == other); }

private:
	class Imp;
	template <typename T> class Imp_T;
	class CastVisitor;
	template <typename T> class CastVisitor_T;
	class ConstCastVisitor;
	template <typename T> class ConstCastVisitor_T;

	template <typename T> T& ConvertTo();
	template <typename T> const T& CastTo() const;

	// Every null shares one holder that is never deleted: a null costs no allocation, and a move
	// can leave its source null without one (so it cannot throw).
	static Imp* NullHolder();
	static Imp* CopyOf(const Imp* holder);
	static void Release(Imp* holder);

	Imp* imp; // never null; owns the value and with it the whole subtree, unless NullHolder()
};

class Object
{
public:
	struct Member
	{
		Member(const std::string& name = std::string(), const UnknownElement& element = UnknownElement());
		explicit Member(std::string&& name) : name(std::move(name)) {}
		bool operator==(const Member& other) const { return name == other.name && element == other.element; }

		std::string name;
		UnknownElement element;
	};
	using Members = std::list<Member>; // insertion order; lookups search from the front
	using iterator = Members::iterator;
	using const_iterator = Members::const_iterator;

	iterator begin() { return members.begin(); }
	iterator end() { return members.end(); }
	const_iterator begin() const { return members.begin(); }
	const_iterator end() const { return members.end(); }
	size_t Size() const { return members.size(); }
	bool Empty() const { return members.empty(); }

	// The member with exactly this name (case-sensitive, byte for byte), or end().
	iterator Find(const std::string& name);
	const_iterator Find(const std::string& name) const;

	// Inserts before where (at the end without it). A name already present throws
	// json::Exception("Object member already exists: <name>") and the object is unchanged.
	iterator Insert(Member member);
	iterator Insert(Member member, iterator where);

	// Mutable: appends a null member when the name is missing.
	UnknownElement& operator[](const std::string& name);
	// Read-only: throws json::Exception("Object member not found: <name>") when missing.
	const UnknownElement& operator[](const std::string& name) const;

	// Same count and, in order, equal names and elements: member order matters.
	bool operator==(const Object& other) const { return members == other.members; }

private:
	// The reader refuses duplicate names itself, with a hash table: checking each member by the
	// linear search of Insert would make a reply with many members quadratic to read.
	friend class Reader;
	Member& AppendUnchecked(Member&& member)
	{
		members.push_back(std::move(member));
		return members.back();
	}
	void TruncateTo(size_t size) { members.resize(std::min(size, members.size())); }

	Members members;
};

class Array
{
public:
	// A vector rather than a deque: a deque takes over half a kilobyte for even one element,
	// which made a reply full of short lists many times its size in memory. References to
	// elements do not survive an insertion.
	using Elements = std::vector<UnknownElement>;
	using iterator = Elements::iterator;
	using const_iterator = Elements::const_iterator;

	iterator begin() { return elements.begin(); }
	iterator end() { return elements.end(); }
	const_iterator begin() const { return elements.begin(); }
	const_iterator end() const { return elements.end(); }
	size_t Size() const { return elements.size(); }
	bool Empty() const { return elements.empty(); }

	// Inserts before where (at the end without it).
	iterator Insert(UnknownElement element);
	iterator Insert(UnknownElement element, iterator where);

	// Mutable: an index at or beyond the end first grows the array with nulls up to it.
	UnknownElement& operator[](size_t index);

	bool operator==(const Array& other) const { return elements == other.elements; }

private:
	friend class Reader; // takes back what a failed read added
	void TruncateTo(size_t size) { elements.resize(std::min(size, elements.size())); }

	Elements elements;
};

} // namespace json
