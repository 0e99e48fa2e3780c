/*
 * Cuts a console line into words, sorts each word into a kind, and reads number and point words
 * into values. Split comes first and Classify picks the reader. The readers don't check the kind
 * themselves: they take the leading part that reads and fall back to 0. Nothing is kept between
 * calls.
 */
#include "scripting/CommandWords.h"
#include <cstdint>
#include <cstdlib>

namespace commandwords
{
	namespace
	{
		const char* const commandWords[] = {"set", "create", "delete", "kill", "load", "reset", "bubble", "quit"};

		bool IsDigit(char c)
		{
			return c >= '0' && c <= '9';
		}

		bool IsHexDigit(char c)
		{
			return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
		}

		int HexValue(char c)
		{
			if (IsDigit(c))
				return c - '0';
			// Setting bit 0x20 folds upper case to lower: 'B' (0x42) becomes 'b' (0x62) and gives
			// 11. Only meaningful after IsHexDigit has passed.
			return (c | 0x20) - 'a' + 10;
		}

		// The end of the leading run of digits and dots, after an optional '-'.
		size_t RunEnd(const std::string& word)
		{
			size_t at = 0;
			if (at < word.size() && word[at] == '-')
				at++;
			while (at < word.size() && (IsDigit(word[at]) || word[at] == '.'))
				at++;
			return at;
		}

		// Whether word[from..] is one or more characters, all passing test.
		template <typename Test>
		bool RestIs(const std::string& word, size_t from, Test test)
		{
			if (from >= word.size())
				return false;
			for (size_t at = from; at < word.size(); at++)
				if (!test(word[at]))
					return false;
			return true;
		}

		// strtol wraps to int as glibc's atoi does; unlike atoi it is defined for any length.
		int LeadingInt(const char* text, const char** end)
		{
			char* stop = nullptr;
			const long value = std::strtol(text, &stop, 10);
			*end = stop;
			// Keeps the low 32 bits: where long has 64 bits, "4294967297" gives 1.
			return (int)(uint32_t)(unsigned long)value;
		}
	}

	std::vector<std::string> Split(const std::string& line)
	{
		std::vector<std::string> words;
		size_t start = 0;
		for (;;)
		{
			const size_t blank = line.find(' ', start);
			if (blank == std::string::npos)
			{
				words.push_back(line.substr(start));
				return words;
			}
			words.push_back(line.substr(start, blank - start));
			// After a trailing blank start equals the line's size, which substr still accepts,
			// giving the empty last word.
			start = blank + 1;
		}
	}

	WordKind Classify(const std::string& word)
	{
		for (const char* command : commandWords)
			if (word == command)
				return WordCommand;
		const size_t run = RunEnd(word);
		// Also takes the empty word, so word[run] below is always a real character.
		if (run == word.size())
			return WordNumber;
		if ((word[run] == '#' || word[run] == 'x') && RestIs(word, run + 1, IsHexDigit))
			return WordNumber;
		if (word[run] == ',' && RestIs(word, run + 1, IsDigit))
			return WordPoint;
		return WordBare;
	}

	int ReadNumber(const std::string& word)
	{
		size_t digits = std::string::npos;
		if (word.size() > 1 && word[0] == '#')
			digits = 1;
		else if (word.size() > 2 && word[0] == '0' && word[1] == 'x')
			digits = 2;
		if (digits != std::string::npos)
		{
			uint32_t value = 0;
			// "0x1F" goes 1, then 1 * 16 + 15 = 31. Reading stops at the first character that
			// isn't a hexadecimal digit.
			for (size_t at = digits; at < word.size() && IsHexDigit(word[at]); at++)
				value = value * 16 + (uint32_t)HexValue(word[at]);
			return (int)value;
		}
		const char* end = nullptr;
		return LeadingInt(word.c_str(), &end);
	}

	ui::Point ReadPoint(const std::string& word)
	{
		ui::Point point;
		const char* end = nullptr;
		const char* text = word.c_str();
		const int x = LeadingInt(text, &end);
		if (end == text)
			return point;
		point.x = x;
		if (*end != ',')
			return point;
		// strtol takes a sign here, so "3,-4" reads as (3, -4) although Classify calls that word
		// bare.
		text = end + 1;
		const int y = LeadingInt(text, &end);
		if (end != text)
			point.y = y;
		return point;
	}
}
