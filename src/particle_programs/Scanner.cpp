/*
 * Turns source characters into tokens one call at a time, holding a single character of look-ahead
 * in current. The constructor fills current, and NextToken returns with it on the first character
 * the token did not use, so the next call resumes there. Blanks and comments are skipped inside
 * the same loop, which also counts lines for Make to stamp on the token. Unknown characters come
 * back as TokInvalid instead of throwing, leaving the parser to report them.
 */
#include "particle_programs/Scanner.h"
#include <istream>

namespace qim
{
	namespace compiler
	{
		// Indexed by token type, so the order must match the Tok constants: the parser quotes
		// these names in its errors and NextToken finds keywords here. Words are lower-cased
		// before the search, so upper-case entries such as "INTEGER" can never match one.
		const char* const kTokenNames[TokTypeCount] = {
			"=", "function", "(", ")", "/", "*", "+", "-", "%", "INTEGER", "DECIMAL", "PARTICLE",
			"integer", "decimal", "particle", "is", "<", "<=", ">", ">=", "==", "!=", "neighbour",
			"do", "of", "break", "continue", "if", "else", "elseif", "then", "end", "kill",
			"create", "transform", "get", "RUNTIMEMACRO", "IDENTIFIER", ",", ".", "INVALID SYMBOL"};
	}
}

namespace
{
	// ASCII only: bytes of 128 and above are never part of a word, whatever the locale.
	bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
	bool IsDigit(char c) { return c >= '0' && c <= '9'; }
	char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
	char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
}

namespace qim
{
	namespace compiler
	{
		Scanner::Scanner(std::istream& input) : input(input)
		{
			ReadCharacter();
		}

		void Scanner::ReadCharacter()
		{
			const int c = input.get();
			// Tested while still an int, because as a char the byte 255 could pass for end of
			// input.
			current = c == std::char_traits<char>::eof() ? 0 : char(c);
		}

		Token Scanner::Make(int type, std::string text) const
		{
			Token token;
			token.type = type;
			token.line = line;
			token.text = std::move(text);
			return token;
		}

		Token Scanner::NextToken()
		{
			for (;;)
			{
				// A copy, since ReadCharacter overwrites current while later branches still need
				// the character that began the token.
				const char c = current;
				switch (c)
				{
				case ' ':
				case '\t':
					ReadCharacter();
					continue;
				// A return plus line feed counts as one line; a lone return counts none.
				case '\r':
					ReadCharacter();
					if (current == '\n')
					{
						ReadCharacter();
						line++;
					}
					continue;
				case '\n':
					ReadCharacter();
					line++;
					continue;
				case '/':
					ReadCharacter();
					if (current != '/')
						return Make(TokSlash, "/");
					// The line break that ends the comment is counted by the cases above.
					while (current != '\r' && current != '\n' && current != 0)
						ReadCharacter();
					continue;
				case '[':
				{
					ReadCharacter();
					buffer.clear();
					while (IsLetter(current) || IsDigit(current) || current == '_' || current == '-')
					{
						buffer += Upper(current);
						ReadCharacter();
					}
					ReadCharacter(); // the closing character, whatever it is
					return Make(TokMacro, buffer);
				}
				case '=':
					ReadCharacter();
					if (current != '=')
						return Make(TokAssign, "=");
					ReadCharacter();
					return Make(TokEqual, "==");
				case '!':
					ReadCharacter();
					if (current != '=')
						return Make(TokInvalid, "!");
					ReadCharacter();
					return Make(TokNotEqual, "!=");
				case '<':
				case '>':
				{
					const bool less = c == '<';
					ReadCharacter();
					if (current != '=')
						return Make(less ? TokLess : TokGreater, std::string(1, c));
					ReadCharacter();
					return Make(less ? TokLessEqual : TokGreaterEqual, less ? "<=" : ">=");
				}
				case '(': ReadCharacter(); return Make(TokOpen, "(");
				case ')': ReadCharacter(); return Make(TokClose, ")");
				case '*': ReadCharacter(); return Make(TokStar, "*");
				case '+': ReadCharacter(); return Make(TokPlus, "+");
				case '-': ReadCharacter(); return Make(TokMinus, "-");
				case '%': ReadCharacter(); return Make(TokPercent, "%");
				case ',': ReadCharacter(); return Make(TokComma, ",");
				case '.': ReadCharacter(); return Make(TokDot, ".");
				default:
					break;
				}

				if (IsLetter(c))
				{
					buffer.clear();
					// Underscores end a word here, unlike in macros: "a_b" gives "a", an invalid
					// "_" and "b".
					while (IsLetter(current) || IsDigit(current))
					{
						buffer += Lower(current);
						ReadCharacter();
					}
					int type = TokIdentifier;
					for (int t = 0; t < TokTypeCount; t++)
						if (buffer == kTokenNames[t])
						{
							type = t;
							break;
						}
					return Make(type, buffer);
				}
				if (IsDigit(c))
				{
					// The sign is a separate token that the parser joins on. "12." is a decimal,
					// while ".5" gives a dot and then the integer 5.
					buffer.clear();
					int type = TokInteger;
					while (IsDigit(current))
					{
						buffer += current;
						ReadCharacter();
					}
					if (current == '.')
					{
						type = TokDecimal;
						buffer += current;
						ReadCharacter();
						while (IsDigit(current))
						{
							buffer += current;
							ReadCharacter();
						}
					}
					return Make(type, buffer);
				}
				// Anything else, the end of the input (0, with an empty text) among it.
				ReadCharacter();
				// At the end of input further calls return this same empty token.
				return Make(TokInvalid, c == 0 ? std::string() : std::string(1, c));
			}
		}
	}
}
