// The values of the console command language: a number, a point, a string or nothing, with
// the conversions between them, and the one error type the language raises. Values copy
// their point or text, so two values never share storage.
#pragma once
#include <stdexcept>
#include <string>
#include "ui/Point.h"

class NumberType;
class PointType;
class StringType;

// Type codes; the names in messages are TypeName's.
enum ValueType
{
	TypeNumber = 0,
	TypePoint = 1,
	TypeString = 2,
	TypeNull = 3,
	TypeFunction = 4, // named, never made
};

// The language's error: ends the line, and its message becomes the console's answer.
class GeneralException : public std::exception
{
public:
	explicit GeneralException(std::string message) : message(std::move(message)) {}
	std::string GetError() const { return message; }
	const char* what() const noexcept override { return message.c_str(); }

private:
	std::string message;
};

// "Invalid conversion from <source> to <wanted>".
class InvalidConversionException : public GeneralException
{
public:
	InvalidConversionException(int from, int to);
	const int from; // type code of the value
	const int to;   // type code that was wanted
};

class AnyType
{
public:
	AnyType() = default; // Null

	ValueType GetType() const { return type; }
	// "Number", "Point", "String", "Null", "Function", or "Unknown" for any other code.
	static const char* TypeName(int type);

	// Each throws InvalidConversionException from this value's type to the wanted one.
	NumberType ToNumber() const; // Numbers only
	PointType ToPoint() const;   // Points, and Strings that read as a point word
	StringType ToString() const; // Numbers as decimal text, and Strings

protected:
	ValueType type = TypeNull;
	int number = 0;  // a Number's value
	ui::Point point; // a Point's value
	std::string text; // a String's value
};

// The three kinds with a value add no fields, so they pass as AnyType by value.
class NumberType : public AnyType
{
public:
	explicit NumberType(int value);
	int Value() const { return number; }
};

class PointType : public AnyType
{
public:
	PointType(int x, int y);
	explicit PointType(ui::Point value) : PointType(value.x, value.y) {}
	ui::Point Value() const { return point; }
};

class StringType : public AnyType
{
public:
	explicit StringType(std::string value);
	std::string Value() const { return text; }
};
