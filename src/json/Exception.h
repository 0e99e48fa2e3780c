// Exception.h: the one error type of the JSON model; the reader's scan and parse errors derive
// from it. Its text is the message only; where it happened travels in the derived types.
#pragma once

#include <stdexcept>
#include <string>

namespace json
{

class Exception : public std::runtime_error
{
public:
	explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

} // namespace json
