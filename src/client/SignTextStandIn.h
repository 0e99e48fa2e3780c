// Stand-in for the graphics layer's CleanString(text, maximum length): cut to the length, then
// every byte below 32 or from 127 up becomes '?'. Remove once the graphics helper exists.
#pragma once
#include <string>

inline std::string CleanSignTextStandIn(const std::string& text, int maxLength)
{
	std::string clean = maxLength != -1 && maxLength < (int)text.size() ? text.substr(0, maxLength) : text;
	for (char& c : clean)
		if ((unsigned char)c < 32 || (unsigned char)c >= 127)
			c = '?';
	return clean;
}
