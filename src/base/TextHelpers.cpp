/*
 * Recognises web addresses, escapes text for URLs, reads numbers and tests regular expressions.
 * The functions keep no state between calls and report bad input through their return values, not
 * by throwing.
 */
#include "base/TextHelpers.h"
#include <cctype>
#include <sstream>
#include <regex.h>
#include <sys/types.h>

namespace
{
	// Only text is lowered, so prefix must be given in lower case.
	bool StartsWithNoCase(const std::string& text, const char* prefix)
	{
		size_t i = 0;
		for (; prefix[i]; i++)
			if (i >= text.size() || std::tolower((unsigned char)text[i]) != prefix[i])
				return false;
		return true;
	}
}

bool IsWebAddress(const std::string& url)
{
	if (StartsWithNoCase(url, "http://"))
		return url.size() > 7;
	if (StartsWithNoCase(url, "https://"))
		return url.size() > 8;
	return false;
}

std::string UrlEscape(const std::string& text)
{
	static const char hex[] = "0123456789ABCDEF";
	std::string out;
	out.reserve(text.size() * 3);
	for (char ch : text)
	{
		unsigned char c = (unsigned char)ch;
		// Escaping ends at the first zero byte; what follows it is dropped.
		if (c == 0)
			break;
		if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
			out += (char)c;
		else
		{
			out += '%';
			// High half first: '/' is 0x2F and becomes "%2F".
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
	// A pattern that failed to compile leaves nothing to free, hence the return before regfree.
	if (regcomp(&expression, pattern, 0) != 0)
		return 1;
	int result = regexec(&expression, text, 0, nullptr, 0);
	regfree(&expression);
	return result;
}
