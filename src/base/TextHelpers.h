// Text helpers shared across the program: URL escaping, telling web addresses, reading decimal
// numbers and POSIX regular-expression tests.
#pragma once
#include <string>

// Percent-escapes every byte except ASCII letters and digits, for URL query values.
std::string UrlEscape(const std::string& text);

// True for an address that starts with "http://" or "https://" (any case) and has something
// after it.
bool IsWebAddress(const std::string& url);

// Reads a decimal int as formatted input does: leading white space, an optional sign, the digits
// up to the first other character (the rest is ignored). 0 when no number can be read or it does
// not fit 32 bits.
int StringToNumber(const std::string& text);

// Tests text against a POSIX basic regular expression: 0 on a match, regexec's code when there
// is none, 1 when the pattern does not compile.
int RegexMatch(const char* text, const char* pattern);
