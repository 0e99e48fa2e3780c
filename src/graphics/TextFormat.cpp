/*
 * Turns text and timestamps into strings for display, keeping nothing between calls. Both cleaning
 * overloads share one cut-then-replace pass, and the relative date only picks a pattern before
 * handing the time to the general formatter, so both use the same local-time conversion.
 */
#include "graphics/TextFormat.h"
#include <ctime>

namespace
{
	std::tm LocalTime(int64_t time)
	{
		std::time_t t = (std::time_t)time;
		std::tm local = {};
		// The reentrant form: request workers format dates too.
		localtime_r(&t, &local);
		return local;
	}
}

std::string CleanString(std::string text, int maxWidth, int maxLength)
{
	if (maxLength != -1 && maxLength < (int)text.size())
		text.resize(maxLength > 0 ? (size_t)maxLength : 0);
	if (maxWidth != -1 && maxWidth < (int)text.size() * 10)
	{
		// Whole characters only: with maxWidth 35, four characters (40) are cut to 3.
		int keep = maxWidth / 10;
		text.resize(keep > 0 ? (size_t)keep : 0);
	}
	for (char& c : text)
		if ((unsigned char)c < 32 || (unsigned char)c >= 127)
			c = '?';
	return text;
}

std::string CleanString(const std::string& text, int maxLength)
{
	return CleanString(text, -1, maxLength);
}

std::string FormatTime(int64_t time, const char* pattern)
{
	std::tm local = LocalTime(time);
	char buffer[128];
	// strftime returns 0 when the result and its terminator do not fit and leaves the buffer
	// unspecified, so building from the length gives an empty string.
	size_t length = strftime(buffer, sizeof(buffer), pattern, &local);
	return std::string(buffer, length);
}

std::string FormatDateRelative(int64_t time)
{
	std::tm now = LocalTime((int64_t)std::time(nullptr));
	std::tm then = LocalTime(time);
	const char* pattern;
	if (now.tm_year != then.tm_year)
		pattern = "%b %Y";
	else if (now.tm_mon == then.tm_mon && now.tm_mday == then.tm_mday)
		pattern = "%H:%M:%S";
	else
		pattern = "%d %B";
	return FormatTime(time, pattern);
}
