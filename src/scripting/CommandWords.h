// Cutting a console-language line into words and telling the words apart. Only the blank
// (character 32) separates words, so two blanks in a row, or one at either end, make an empty
// word, which reads as the number 0.
#pragma once
#include <string>
#include <vector>
#include "ui/Point.h"

namespace commandwords
{
	enum WordKind
	{
		WordCommand, // set create delete kill load reset bubble quit (case matters)
		WordNumber,  // [-][0-9.]* , or that run then '#' or 'x' and hexadecimal digits to the end
		WordPoint,   // the same run, ',' and decimal digits to the end (no sign after the comma)
		WordBare,    // anything else: a string
	};

	// n blanks give n + 1 words, the empty line one empty word.
	std::vector<std::string> Split(const std::string& line);
	WordKind Classify(const std::string& word);

	// A number word's value: "#..." and "0x..." as 32-bit hexadecimal (wrapping, so
	// "#ffffffff" is -1), anything else by its leading decimal integer as atoi reads it
	// ("1.5" 1, "5x3" 5, "-" and "" 0).
	int ReadNumber(const std::string& word);
	// A point word read as "%d,%d" would be; a part that does not read stays 0 (",5" and
	// "1.5,7" give (0, 0) and (1, 0)).
	ui::Point ReadPoint(const std::string& word);
}
