/*
 * Turns text into other forms with standalone functions that share no state: one escapes bytes for
 * a URL, one reads a leading integer, one tests a pattern.
 */
#include "simulation/TextHelpers.h"
#include <sstream>
#include <regex.h>
#include <sys/types.h>

std::string UrlEscape(const std::string& text)
{
	static const char hex[] = "0123456789ABCDEF";
	std::string out;
	out.reserve(text.size() * 3);
	for (char ch : text)
	{
		// Unsigned, so that c >> 4 stays within 0 to 15 as an index; the byte 0x2F comes out as
		// %2F.
		unsigned char c = (unsigned char)ch;
		if (c == 0)
			break;
		if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
			out += (char)c;
		else
		{
			out += '%';
			out += hex[c >> 4];
			out += hex[c & 15];
		}
	}
	return out;
}

int StringToNumber(const std::string& text)
{
	std::istringstream in(text);
	int value = 0;
	if (!(in >> value))
		return 0; // also an overflow: the stream refuses it
	return value;
}

int RegexMatch(const char* text, const char* pattern)
{
	regex_t expression;
	if (regcomp(&expression, pattern, 0) != 0)
		return 1;
	int result = regexec(&expression, text, 0, nullptr, 0);
	regfree(&expression);
	return result;
}
