// Visitor.h: double dispatch over the six kinds of JSON value. An element has no kind tag of its
// own; typed access, comparison and the writer all find the kind by visiting.
#pragma once

#include <string>

namespace json
{

class Null;
class Object;
class Array;
template <typename T> class TrivialType_T;
using Number = TrivialType_T<double>;
using Boolean = TrivialType_T<bool>;
using String = TrivialType_T<std::string>;

class Visitor
{
public:
	virtual ~Visitor() = default;
	virtual void Visit(Null& value) = 0;
	virtual void Visit(Boolean& value) = 0;
	virtual void Visit(String& value) = 0;
	virtual void Visit(Number& value) = 0;
	virtual void Visit(Object& value) = 0;
	virtual void Visit(Array& value) = 0;
};

class ConstVisitor
{
public:
	virtual ~ConstVisitor() = default;
	virtual void Visit(const Null& value) = 0;
	virtual void Visit(const Boolean& value) = 0;
	virtual void Visit(const String& value) = 0;
	virtual void Visit(const Number& value) = 0;
	virtual void Visit(const Object& value) = 0;
	virtual void Visit(const Array& value) = 0;
};

} // namespace json
