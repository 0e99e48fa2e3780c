// Reader.cpp
//   [Scanner]  bytes -> tokens with locations; refuses nesting beyond kMaxDepth
//   [Parser]   tokens -> tree, recursive descent (depth bounded by the scanner)
//   [Read]     the two public entry points
#include "json/Reader.h"

#include "json/Elements.h"

#include <istream>
#include <iterator>
#include <locale>
#include <sstream>
#include <unordered_set>
#include <vector>

namespace json
{

using Token = Reader::Token;
using Location = Reader::Location;

// {==== Scanner ====

class Reader::Scanner
{
public:
	explicit Scanner(std::istream& input)
		: text(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()) {}

	std::vector<Token> Scan();

private:
	bool AtEnd() const { return position == text.size(); }
	char Next() const { return text[position]; }
	char Take();
	void Match(const std::string& expected);
	std::string ScanString();
	std::string ScanNumber();

	const std::string text;
	size_t position = 0;
	Location location;
};

namespace
{

// White space as the C library's isspace sees it in the "C" locale, whatever the global one is.
bool IsSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsNumberCharacter(char c)
{
	return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
}

} // namespace

char Reader::Scanner::Take()
{
	char c = text[position++];
	location.offset++;
	if (c == '\n')
	{
		location.line++;
		location.column = 0;
	}
	else
	{
		location.column++;
	}
	return c;
}

// The differing byte is taken before the throw, so the location is just after it.
void Reader::Scanner::Match(const std::string& expected)
{
	for (char wanted : expected)
		if (AtEnd() || Take() != wanted)
			throw ScanException("Expected string: " + expected, location);
}

std::string Reader::Scanner::ScanString()
{
	Match("\"");
	std::string value;
	while (!AtEnd() && Next() != '"')
	{
		char c = Take();
		if (c == '\\' && !AtEnd())
		{
			char escaped = Take();
			switch (escaped)
			{
			case '"': value += '"'; break;
			case '/': value += '/'; break;
			case '\\': value += '\\'; break;
			case 'b': value += '\b'; break;
			case 'f': value += '\f'; break;
			case 'n': value += '\n'; break;
			case 'r': value += '\r'; break;
			case 't': value += '\t'; break;
			default:
				throw ScanException(std::string("Unrecognized escape sequence found in string: \\") + escaped,
				                    location);
			}
		}
		else
		{
			// Also a backslash that ends the stream: the missing closing quote reports it.
			value += c;
		}
	}
	Match("\"");
	return value;
}

std::string Reader::Scanner::ScanNumber()
{
	size_t start = position;
	while (!AtEnd() && IsNumberCharacter(Next()))
		Take();
	return text.substr(start, position - start);
}

std::vector<Token> Reader::Scanner::Scan()
{
	std::vector<Token> tokens;
	int depth = 0; // containers opened and not yet closed, as the parser will see them
	while (true)
	{
		while (!AtEnd() && IsSpace(Next()))
			Take();
		if (AtEnd())
			return tokens;

		Token token;
		token.begin = location;
		char c = Next();
		switch (c)
		{
		case '{':
		case '[':
			if (depth == kMaxDepth)
				throw ScanException("Nesting deeper than " + std::to_string(kMaxDepth) + " levels", location);
			depth++;
			token.kind = c == '{' ? Token::ObjectBegin : Token::ArrayBegin;
			token.text = std::string(1, c);
			Match(token.text);
			break;
		case '}':
		case ']':
			if (depth > 0)
				depth--;
			token.kind = c == '}' ? Token::ObjectEnd : Token::ArrayEnd;
			token.text = std::string(1, c);
			Match(token.text);
			break;
		case ',':
			token.kind = Token::NextElement;
			token.text = ",";
			Match(token.text);
			break;
		case ':':
			token.kind = Token::MemberAssign;
			token.text = ":";
			Match(token.text);
			break;
		case '"':
			token.kind = Token::String;
			token.text = ScanString();
			break;
		case 't':
		case 'f':
			token.kind = Token::Boolean;
			token.text = c == 't' ? "true" : "false";
			Match(token.text);
			break;
		case 'n':
			token.kind = Token::Null;
			token.text = "null";
			Match(token.text);
			break;
		default:
			if (c == '-' || (c >= '0' && c <= '9'))
			{
				token.kind = Token::Number;
				token.text = ScanNumber();
				break;
			}
			throw ScanException(std::string("Unexpected character in stream: ") + c, location);
		}
		token.end = location;
		tokens.push_back(std::move(token));
	}
}

// }==== Scanner ====

// {==== Parser ====

// The scanner refused any prefix of tokens that opens more than kMaxDepth containers, and the
// parser only gets past a closing token that matches, so its recursion is bounded by that too.
class Reader::Parser
{
public:
	explicit Parser(const std::vector<Token>& tokens) : tokens(tokens) {}

	void ParseObject(Object& object);
	void ParseArray(Array& array);
	void ExpectEnd();

private:
	bool TokensLeft() const { return cursor < tokens.size(); }
	const Token& Peek() const;
	const std::string& Match(Token::Kind kind);
	void ParseElement(UnknownElement& element);
	double ParseNumber(const Token& token);

	const std::vector<Token>& tokens;
	size_t cursor = 0;
};

const Token& Reader::Parser::Peek() const
{
	if (!TokensLeft())
	{
		if (tokens.empty())
			throw ParseException("Unexpected end of token stream", Location(), Location());
		throw ParseException("Unexpected end of token stream", tokens.back().begin, tokens.back().end);
	}
	return tokens[cursor];
}

const std::string& Reader::Parser::Match(Token::Kind kind)
{
	const Token& token = Peek();
	cursor++;
	if (token.kind != kind)
		throw ParseException("Unexpected token: " + token.text, token.begin, token.end);
	return token.text;
}

// A stream read of a double, locale-independent. Characters it leaves are an error; so is a
// token it takes whole but cannot turn into a double ("-", "1e", "1e999"), rather than a
// made-up value.
double Reader::Parser::ParseNumber(const Token& token)
{
	std::istringstream input(token.text);
	input.imbue(std::locale::classic());
	double value = 0;
	input >> value;
	bool failed = input.fail();
	input.clear();
	int left = input.peek();
	if (left != std::char_traits<char>::eof())
		throw ParseException(std::string("Unexpected character in NUMBER token: ") + char(left), token.begin,
		                     token.end);
	if (failed)
		throw ParseException("Invalid NUMBER token: " + token.text, token.begin, token.end);
	return value;
}

void Reader::Parser::ParseElement(UnknownElement& element)
{
	const Token& token = Peek();
	switch (token.kind)
	{
	case Token::ObjectBegin:
		ParseObject(element);
		break;
	case Token::ArrayBegin:
		ParseArray(element);
		break;
	case Token::String:
		element = UnknownElement(Match(Token::String));
		break;
	case Token::Number:
		Match(Token::Number);
		element = UnknownElement(ParseNumber(token));
		break;
	case Token::Boolean:
		element = UnknownElement(Match(Token::Boolean) == "true");
		break;
	case Token::Null:
		Match(Token::Null);
		element = UnknownElement(Null());
		break;
	default:
		throw ParseException("Unexpected token: " + token.text, token.begin, token.end);
	}
}

void Reader::Parser::ParseObject(Object& object)
{
	Match(Token::ObjectBegin);
	if (TokensLeft() && Peek().kind != Token::ObjectEnd)
	{
		std::unordered_set<std::string> names;
		for (const Object::Member& member : object)
			names.insert(member.name);
		while (true)
		{
			const Token& nameToken = Peek();
			Object::Member member(Match(Token::String));
			Match(Token::MemberAssign);
			ParseElement(member.element);
			if (!names.insert(member.name).second)
				throw ParseException("Duplicate object member token: " + member.name, nameToken.begin,
				                     nameToken.end);
			object.AppendUnchecked(std::move(member));
			if (!TokensLeft() || Peek().kind != Token::NextElement)
				break;
			Match(Token::NextElement);
		}
	}
	Match(Token::ObjectEnd);
}

void Reader::Parser::ParseArray(Array& array)
{
	Match(Token::ArrayBegin);
	if (TokensLeft() && Peek().kind != Token::ArrayEnd)
	{
		while (true)
		{
			// Appended before it is parsed: an element that fails half-way stays in the array.
			ParseElement(array[array.Size()]);
			if (!TokensLeft() || Peek().kind != Token::NextElement)
				break;
			Match(Token::NextElement);
		}
	}
	Match(Token::ArrayEnd);
}

void Reader::Parser::ExpectEnd()
{
	if (TokensLeft())
	{
		const Token& token = tokens[cursor];
		throw ParseException("Expected End of token stream; found " + token.text, token.begin, token.end);
	}
}

// }==== Parser ====

void Reader::Read(Object& object, std::istream& input)
{
	std::vector<Token> tokens = Scanner(input).Scan();
	Parser parser(tokens);
	parser.ParseObject(object);
	parser.ExpectEnd();
}

void Reader::Read(Array& array, std::istream& input)
{
	std::vector<Token> tokens = Scanner(input).Scan();
	Parser parser(tokens);
	parser.ParseArray(array);
	parser.ExpectEnd();
}

} // namespace json
