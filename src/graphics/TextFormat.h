// Text helpers for display: cleaning texts of unprintable bytes and formatting times.
#pragma once
#include <cstdint>
#include <string>

// Cuts the text to maxLength characters (unless -1), then to maxWidth / 10 characters when
// maxWidth (unless -1) is below its length x 10, and turns every byte below 32 or from 127
// up into '?'.
std::string CleanString(std::string text, int maxWidth, int maxLength);
std::string CleanString(const std::string& text, int maxLength);

// The local time through a strftime pattern (at most 127 characters of result).
std::string FormatTime(int64_t time, const char* pattern);
// "%H:%M:%S" for today, "%d %B" for another day this year, "%b %Y" for another year.
std::string FormatDateRelative(int64_t time);
