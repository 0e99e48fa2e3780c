// The error every reader of encoded saves raises; callers show `what` to the user.
#pragma once
#include <exception>
#include <string>

class ParseException : public std::exception
{
public:
	enum ErrorCode
	{
		Corrupt = 1,           // damaged or unreadable data
		WrongVersion = 2,      // written by a newer version
		InvalidDimensions = 3, // size or cell size out of range
		OutOfMemory = 4,
	};

	std::string message;
	int code;

	ParseException(int code, std::string message);
	ParseException(const ParseException&) = default;
	~ParseException() override = default;
	const char* what() const noexcept override;
};
