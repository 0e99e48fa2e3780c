/*
 * Implements the console values' conversions and constructors. A conversion checks the type code
 * first and either returns a new value or throws with both type names.
 */
#include "scripting/AnyType.h"
#include "scripting/CommandWords.h"

InvalidConversionException::InvalidConversionException(int from, int to) :
	GeneralException(std::string("Invalid conversion from ") + AnyType::TypeName(from) + " to " + AnyType::TypeName(to)),
	from(from),
	to(to)
{
}

const char* AnyType::TypeName(int type)
{
	switch (type)
	{
	case TypeNumber:
		return "Number";
	case TypePoint:
		return "Point";
	case TypeString:
		return "String";
	case TypeNull:
		return "Null";
	case TypeFunction:
		return "Function";
	default:
		return "Unknown";
	}
}

NumberType AnyType::ToNumber() const
{
	// Text is not parsed: the String "12" throws here, although the Number 12 does convert to a
	// String.
	if (type != TypeNumber)
		throw InvalidConversionException(type, TypeNumber);
	return NumberType(number);
}

PointType AnyType::ToPoint() const
{
	if (type == TypePoint)
		return PointType(point);
	// A bare word that reached a position (such as "10,-5") is no point word, so it fails.
	if (type == TypeString && commandwords::Classify(text) == commandwords::WordPoint)
		return PointType(commandwords::ReadPoint(text));
	throw InvalidConversionException(type, TypePoint);
}

StringType AnyType::ToString() const
{
	if (type == TypeNumber)
		return StringType(std::to_string(number));
	if (type == TypeString)
		return StringType(text);
	throw InvalidConversionException(type, TypeString);
}

NumberType::NumberType(int value)
{
	// Set in the body because these fields belong to AnyType, and an initializer list cannot name
	// a base's members. The base starts as Null, so the type must be set along with the value.
	type = TypeNumber;
	number = value;
}

PointType::PointType(int x, int y)
{
	type = TypePoint;
	point = ui::Point(x, y);
}

StringType::StringType(std::string value)
{
	type = TypeString;
	text = std::move(value);
}
