/*
 * Keeps the code and text; what() points into message, so copy nothing.
 */
#include "save/ParseException.h"
#include <utility>

ParseException::ParseException(int code_, std::string message_) : message(std::move(message_)), code(code_)
{
}

const char* ParseException::what() const noexcept
{
	return message.c_str();
}
