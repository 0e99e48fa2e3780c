/*
 * Feeds short strings to the Scanner and checks the type, text and line of the tokens it returns.
 * Scan collects tokens until the end of input, and the table tests compare that list entry by
 * entry. The last test calls the Scanner directly, because Scan stops at the first end token and
 * could not show what follows it.
 */
#include "particle_programs/Scanner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace qim::compiler;

namespace
{

// Every token up to (not including) the first end-of-input token.
std::vector<Token> Scan(const std::string& source)
{
	std::istringstream in(source);
	Scanner scanner(in);
	std::vector<Token> tokens;
	for (;;)
	{
		Token token = scanner.NextToken();
		// Both checks are needed: an unknown character such as "?" is also TokInvalid but carries
		// its text, and it must stay in the list.
		if (token.type == TokInvalid && token.text.empty())
			return tokens;
		tokens.push_back(token);
	}
}

} // namespace

TEST(Scanner, TokensOfEdgeCases)
{
	struct Case
	{
		const char* source;
		std::vector<std::pair<int, std::string>> tokens;
	};
	// Names and keywords come out in lower case, macro names in upper case without their bracket.
	// The character that ends a macro is consumed with it: the ")" in "[a-b_9)q" disappears, and
	// in "[dust x]" the space ends the macro, leaving the "]" as an invalid token. A number may
	// end in a dot but not start with one. The split literal before "b" keeps the compiler from
	// reading that letter as another hex digit.
	const Case cases[] = {
		{"If IF if", {{TokIf, "if"}, {TokIf, "if"}, {TokIf, "if"}}},
		{"Speed speed", {{TokIdentifier, "speed"}, {TokIdentifier, "speed"}}},
		{"a<=b", {{TokIdentifier, "a"}, {TokLessEqual, "<="}, {TokIdentifier, "b"}}},
		{"a<b>c>=d", {{TokIdentifier, "a"}, {TokLess, "<"}, {TokIdentifier, "b"}, {TokGreater, ">"},
		              {TokIdentifier, "c"}, {TokGreaterEqual, ">="}, {TokIdentifier, "d"}}},
		{"a==b!=c=d", {{TokIdentifier, "a"}, {TokEqual, "=="}, {TokIdentifier, "b"}, {TokNotEqual, "!="},
		               {TokIdentifier, "c"}, {TokAssign, "="}, {TokIdentifier, "d"}}},
		{"3.x", {{TokDecimal, "3."}, {TokIdentifier, "x"}}},
		{"12.50 007", {{TokDecimal, "12.50"}, {TokInteger, "007"}}},
		{".5", {{TokDot, "."}, {TokInteger, "5"}}},
		{"x2y", {{TokIdentifier, "x2y"}}},
		{"speed_x", {{TokIdentifier, "speed"}, {TokInvalid, "_"}, {TokIdentifier, "x"}}},
		{"[default_pt_dust]", {{TokMacro, "DEFAULT_PT_DUST"}}},
		{"[dust x]", {{TokMacro, "DUST"}, {TokIdentifier, "x"}, {TokInvalid, "]"}}},
		{"[a-b_9)q", {{TokMacro, "A-B_9"}, {TokIdentifier, "q"}}},
		{"? !x", {{TokInvalid, "?"}, {TokInvalid, "!"}, {TokIdentifier, "x"}}},
		{"()*+-%,./", {{TokOpen, "("}, {TokClose, ")"}, {TokStar, "*"}, {TokPlus, "+"}, {TokMinus, "-"},
		               {TokPercent, "%"}, {TokComma, ","}, {TokDot, "."}, {TokSlash, "/"}}},
		{"a/b", {{TokIdentifier, "a"}, {TokSlash, "/"}, {TokIdentifier, "b"}}},
		{"a//b c\nd", {{TokIdentifier, "a"}, {TokIdentifier, "d"}}},
		{"a // the last line", {{TokIdentifier, "a"}}},
		// The upper-case class names are only reached through their lower-case spelling.
		{"INTEGER Particle DECIMAL identifier runtimemacro",
		 {{TokIntegerType, "integer"}, {TokParticleType, "particle"}, {TokDecimalType, "decimal"},
		  {TokIdentifier, "identifier"}, {TokIdentifier, "runtimemacro"}}},
		{"is get elseif else", {{TokIs, "is"}, {TokGet, "get"}, {TokElseIf, "elseif"}, {TokElse, "else"}}},
		// Bytes of 128 and above are never letters.
		{"a\xC3\xA9" "b", {{TokIdentifier, "a"}, {TokInvalid, "\xC3"}, {TokInvalid, "\xA9"}, {TokIdentifier, "b"}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.source);
		const std::vector<Token> tokens = Scan(c.source);
		// Stops here on a length mismatch, since the loop indexes both lists.
		ASSERT_EQ(tokens.size(), c.tokens.size());
		for (size_t i = 0; i < tokens.size(); i++)
		{
			EXPECT_EQ(tokens[i].type, c.tokens[i].first) << "token " << i;
			EXPECT_EQ(tokens[i].text, c.tokens[i].second) << "token " << i;
		}
	}
}

TEST(Scanner, LinesCountLineFeedsAndCrLfOnce)
{
	struct Case
	{
		const char* source;
		// One line number per token, counted from 0.
		std::vector<int> lines;
	};
	const Case cases[] = {
		{"a\r\nb\r\nc", {0, 1, 2}},
		{"a\rb\rc", {0, 0, 0}},
		{"a\nb\n\nc", {0, 1, 3}},
		{"a // note\r\nb // note\nc", {0, 1, 2}},
		{"a\n\r\r\nb", {0, 2}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.source);
		const std::vector<Token> tokens = Scan(c.source);
		ASSERT_EQ(tokens.size(), c.lines.size());
		for (size_t i = 0; i < tokens.size(); i++)
			EXPECT_EQ(tokens[i].line, c.lines[i]) << "token " << i;
	}
}

TEST(Scanner, EndOfInputRepeatsAnEmptyInvalidToken)
{
	// No space follows the word, so the end of input itself has to finish the token.
	std::istringstream in("end");
	Scanner scanner(in);
	EXPECT_EQ(scanner.NextToken().type, TokEnd);
	// Asking again past the end must neither fail nor bring back an earlier token.
	for (int i = 0; i < 3; i++)
	{
		const Token token = scanner.NextToken();
		EXPECT_EQ(token.type, TokInvalid);
		EXPECT_EQ(token.text, "");
	}
}
