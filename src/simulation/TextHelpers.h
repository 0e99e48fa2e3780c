// Text helpers shared across the program: URL escaping and POSIX regular-expression tests.
#pragma once
#include <string>

// Percent-escapes every byte except ASCII letters and digits, for URL query values.
std::string UrlEscape(const std::string& text);

// Tests text against a POSIX basic regular expression: 0 on a match, regexec's code when there
// is none, 1 when the pattern does not compile.
int RegexMatch(const char* text, const char* pattern);
