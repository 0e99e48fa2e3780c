// The error the BSON codec raises when it runs out of memory or meets a document it cannot walk
// safely (unknown element type, a length that points outside the document).
#pragma once
#include <stdexcept>
#include <string>

class BsonException : public std::runtime_error
{
public:
	explicit BsonException(const std::string& message) : std::runtime_error(message) {}
};
