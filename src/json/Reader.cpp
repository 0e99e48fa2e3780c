// Reader.cpp
//   [Scanner]  bytes -> tokens with locations, one at a time; refuses nesting beyond kMaxDepth
//   [Number]   a number token's text -> double, as a stream's formatted read does it
//   [Names]    duplicate member names, found in constant time per member
//   [Parser]   tokens -> tree, recursive descent (depth bounded by the scanner)
//   [Read]     the two public entry points
//
// The reader behaves as if the whole stream were scanned into a token list before parsing
// starts, but keeps neither the text nor the list: the parser pulls each token from the scanner
// as it needs it, so memory is a small buffer plus the tree. A scan error anywhere in the stream
// is what the two-pass form would report first: a parse error is only thrown once the rest of the
// stream scans cleanly, and a scan error takes back what the parse had added to the container.
#include "json/Reader.h"

#include "json/Elements.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <istream>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include <locale.h>

namespace json
{

using Token = Reader::Token;
using Location = Reader::Location;

// {==== Scanner ====

class Reader::Scanner
{
public:
	explicit Scanner(std::istream& input) : source(input.rdbuf()), buffer(new char[kBufferSize]) {}

	// The next token into token (its text buffer is reused); false at the end of the stream.
	bool Scan(Token& token);
	// Scans the rest of the stream for a scan error, dropping the tokens.
	void ScanToEnd();

private:
	static constexpr size_t kBufferSize = 1 << 16;

	bool Fill();
	bool AtEnd() { return position == filled && !Fill(); }
	char Next() const { return buffer[position]; }
	char Take();
	void Match(const char* expected);
	void ScanString(std::string& value);
	void ScanNumber(std::string& value);

	std::streambuf* source; // null for a stream without a buffer: it reads as empty
	std::unique_ptr<char[]> buffer;
	size_t position = 0; // next unread byte of the buffer
	size_t filled = 0;   // bytes in the buffer
	Location location;
	int depth = 0; // containers opened and not yet closed, as the parser will see them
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

bool Reader::Scanner::Fill()
{
	if (!source)
		return false;
	std::streamsize count = source->sgetn(buffer.get(), std::streamsize(kBufferSize));
	position = 0;
	filled = count > 0 ? size_t(count) : 0;
	return filled > 0;
}

char Reader::Scanner::Take()
{
	char c = buffer[position++];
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
void Reader::Scanner::Match(const char* expected)
{
	for (const char* wanted = expected; *wanted; wanted++)
		if (AtEnd() || Take() != *wanted)
			throw ScanException(std::string("Expected string: ") + expected, location);
}

void Reader::Scanner::ScanString(std::string& value)
{
	Match("\"");
	value.clear();
	while (!AtEnd() && Next() != '"')
	{
		if (Next() != '\\')
		{
			// A run of plain bytes at once; only line feeds need a look of their own.
			const char* run = buffer.get() + position;
			size_t length = 0;
			while (position + length < filled && run[length] != '"' && run[length] != '\\')
				length++;
			value.append(run, length);
			const char* lastLine = nullptr;
			for (const char* feed = run; (feed = static_cast<const char*>(memchr(feed, '\n', run + length - feed)));
			     feed++)
			{
				location.line++;
				lastLine = feed;
			}
			if (lastLine)
				location.column = uint32_t(run + length - lastLine - 1);
			else
				location.column += uint32_t(length);
			location.offset += uint32_t(length);
			position += length;
			continue;
		}
		Take();
		if (AtEnd())
		{
			// A backslash that ends the stream: the missing closing quote reports it.
			value += '\\';
			break;
		}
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
			throw ScanException(std::string("Unrecognized escape sequence found in string: \\") + escaped, location);
		}
	}
	Match("\"");
}

void Reader::Scanner::ScanNumber(std::string& value)
{
	value.clear();
	while (!AtEnd() && IsNumberCharacter(Next()))
		value += Take();
}

bool Reader::Scanner::Scan(Token& token)
{
	while (!AtEnd() && IsSpace(Next()))
		Take();
	if (AtEnd())
		return false;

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
		token.text.assign(1, c);
		Take();
		break;
	case '}':
	case ']':
		if (depth > 0)
			depth--;
		token.kind = c == '}' ? Token::ObjectEnd : Token::ArrayEnd;
		token.text.assign(1, c);
		Take();
		break;
	case ',':
		token.kind = Token::NextElement;
		token.text.assign(1, c);
		Take();
		break;
	case ':':
		token.kind = Token::MemberAssign;
		token.text.assign(1, c);
		Take();
		break;
	case '"':
		token.kind = Token::String;
		ScanString(token.text);
		break;
	case 't':
	case 'f':
		token.kind = Token::Boolean;
		token.text = c == 't' ? "true" : "false";
		Match(token.text.c_str());
		break;
	case 'n':
		token.kind = Token::Null;
		token.text = "null";
		Match("null");
		break;
	default:
		if (c == '-' || (c >= '0' && c <= '9'))
		{
			token.kind = Token::Number;
			ScanNumber(token.text);
			break;
		}
		throw ScanException(std::string("Unexpected character in stream: ") + c, location);
	}
	token.end = location;
	return true;
}

void Reader::Scanner::ScanToEnd()
{
	Token token;
	while (Scan(token))
	{
	}
}

// }==== Scanner ====

// {==== Number ====

namespace
{

// What a formatted stream read of a double does with the text, without building a stream for
// every number: it takes an optional sign, digits, one decimal point and, after at least one
// digit, an exponent with an optional sign, then converts what it took as strtod does in the
// "C" locale. used is how many bytes it took; false when the taken text is no number (no digit,
// an exponent without digits) or lies beyond a double's range, as the stream's fail state says.
bool ReadDouble(const std::string& text, size_t& used, double& value)
{
	const size_t length = text.size();
	size_t at = 0;
	bool negative = false;
	if (at < length && (text[at] == '-' || text[at] == '+'))
		negative = text[at++] == '-';
	size_t mantissaDigits = 0, exponentDigits = 0;
	bool point = false, exponent = false;
	while (at < length)
	{
		char c = text[at];
		if (c >= '0' && c <= '9')
		{
			if (exponent)
				exponentDigits++;
			else
				mantissaDigits++;
		}
		else if (c == '.' && !point && !exponent)
		{
			point = true;
		}
		else if ((c == 'e' || c == 'E') && !exponent && mantissaDigits > 0)
		{
			exponent = true;
			if (at + 1 < length && (text[at + 1] == '-' || text[at + 1] == '+'))
				at++;
		}
		else
		{
			break;
		}
		at++;
	}
	used = at;
	value = 0;
	if (mantissaDigits == 0 || (exponent && exponentDigits == 0))
		return false;

	// Whole numbers below 2^53 are exact as doubles: no need for the general conversion.
	if (!point && !exponent)
	{
		size_t first = negative || text[0] == '+' ? 1 : 0;
		while (first + 1 < used && text[first] == '0')
			first++;
		if (used - first <= 15)
		{
			uint64_t whole = 0;
			for (size_t i = first; i < used; i++)
				whole = whole * 10 + uint64_t(text[i] - '0');
			value = negative ? -double(whole) : double(whole);
			return true;
		}
	}

	static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
	std::string taken(text, 0, used);
	char* stop = nullptr;
	double read = strtod_l(taken.c_str(), &stop, cLocale);
	if (stop != taken.c_str() + taken.size())
		return false;
	if (read == HUGE_VAL || read == -HUGE_VAL)
		return false;
	value = read;
	return true;
}

} // namespace

// }==== Number ====

// {==== Names ====

namespace
{

// The names of one object's members, to refuse a duplicate without a linear search per member.
// Small objects are searched directly; larger ones get an open-addressing table of pointers to
// the names, which live in the object's list nodes and so never move.
class MemberNames
{
public:
	explicit MemberNames(const Object& object)
	{
		for (const Object::Member& member : object)
			names.push_back(&member.name);
		if (names.size() > kDirectSearch)
			Rebuild();
	}

	bool Contains(const std::string& name) const
	{
		if (table.empty())
		{
			for (const std::string* known : names)
				if (*known == name)
					return true;
			return false;
		}
		for (size_t slot = Hash(name) & (table.size() - 1);; slot = (slot + 1) & (table.size() - 1))
		{
			if (!table[slot])
				return false;
			if (*table[slot] == name)
				return true;
		}
	}

	void Add(const std::string& name)
	{
		names.push_back(&name);
		if (names.size() <= kDirectSearch)
			return;
		if (names.size() * 2 > table.size())
			Rebuild();
		else
			Place(&name);
	}

private:
	static constexpr size_t kDirectSearch = 8;

	static size_t Hash(const std::string& name) { return std::hash<std::string_view>()(name); }

	void Rebuild()
	{
		size_t size = 16;
		while (size < names.size() * 4)
			size *= 2;
		table.assign(size, nullptr);
		for (const std::string* name : names)
			Place(name);
	}

	void Place(const std::string* name)
	{
		size_t slot = Hash(*name) & (table.size() - 1);
		while (table[slot])
			slot = (slot + 1) & (table.size() - 1);
		table[slot] = name;
	}

	std::vector<const std::string*> names;
	std::vector<const std::string*> table; // empty while the object is small
};

} // namespace

// }==== Names ====

// {==== Parser ====

// The scanner refuses any prefix of tokens that opens more than kMaxDepth containers, and the
// parser only gets past a closing token that matches, so its recursion is bounded by that too.
class Reader::Parser
{
public:
	explicit Parser(Scanner& scanner) : scanner(scanner) {}

	void ParseObject(Object& object);
	void ParseArray(Array& array);
	void ExpectEnd();

private:
	bool TokensLeft();
	const Token& Peek();
	Token& Match(Token::Kind kind);
	void ParseElement(UnknownElement& element);
	double ParseNumber(const Token& token);

	Scanner& scanner;
	Token token;          // the token at the cursor, when ahead is set
	bool ahead = false;   // token has been scanned and not yet matched
	bool atEnd = false;   // the scanner has no token left
	Location lastBegin;   // of the last token scanned, for the end-of-stream error
	Location lastEnd;
};

bool Reader::Parser::TokensLeft()
{
	if (!ahead && !atEnd)
	{
		ahead = scanner.Scan(token);
		atEnd = !ahead;
		if (ahead)
		{
			lastBegin = token.begin;
			lastEnd = token.end;
		}
	}
	return ahead;
}

const Token& Reader::Parser::Peek()
{
	if (!TokensLeft())
		throw ParseException("Unexpected end of token stream", lastBegin, lastEnd);
	return token;
}

// The token stays valid until the next Peek or Match.
Token& Reader::Parser::Match(Token::Kind kind)
{
	Peek();
	ahead = false;
	if (token.kind != kind)
		throw ParseException("Unexpected token: " + token.text, token.begin, token.end);
	return token;
}

// Characters the read leaves are an error; so is a token it takes whole but cannot turn into a
// double ("-", "1e", "1e999"), rather than a made-up value.
double Reader::Parser::ParseNumber(const Token& token)
{
	size_t used = 0;
	double value = 0;
	bool read = ReadDouble(token.text, used, value);
	if (used < token.text.size())
		throw ParseException(std::string("Unexpected character in NUMBER token: ") + token.text[used], token.begin,
		                     token.end);
	if (!read)
		throw ParseException("Invalid NUMBER token: " + token.text, token.begin, token.end);
	return value;
}

void Reader::Parser::ParseElement(UnknownElement& element)
{
	Peek();
	switch (token.kind)
	{
	case Token::ObjectBegin:
		ParseObject(element);
		break;
	case Token::ArrayBegin:
		ParseArray(element);
		break;
	case Token::String:
		element = UnknownElement(std::move(Match(Token::String).text));
		break;
	case Token::Number:
		element = UnknownElement(ParseNumber(Match(Token::Number)));
		break;
	case Token::Boolean:
		element = UnknownElement(Match(Token::Boolean).text == "true");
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
		MemberNames names(object);
		while (true)
		{
			Location nameBegin = Peek().begin;
			Location nameEnd = token.end;
			Object::Member member(std::move(Match(Token::String).text));
			Match(Token::MemberAssign);
			ParseElement(member.element);
			if (names.Contains(member.name))
				throw ParseException("Duplicate object member token: " + member.name, nameBegin, nameEnd);
			names.Add(object.AppendUnchecked(std::move(member)).name);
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
		throw ParseException("Expected End of token stream; found " + token.text, token.begin, token.end);
}

// }==== Parser ====

// {==== Read ====

// Parses one container of the top level, then the end of the stream. Scan errors win over parse
// errors wherever they stand, and leave the container as it was; running out of memory is a
// json::Exception like any other failure to read, with what was added before it kept.
template <typename Container, typename Parse>
void Reader::ReadTopLevel(Container& container, std::istream& input, Parse parse)
{
	const size_t before = container.Size();
	try
	{
		Scanner scanner(input);
		Parser parser(scanner);
		try
		{
			parse(parser, container);
			parser.ExpectEnd();
		}
		catch (const ParseException&)
		{
			scanner.ScanToEnd();
			throw;
		}
	}
	catch (const ScanException&)
	{
		container.TruncateTo(before);
		throw;
	}
	catch (const std::bad_alloc&)
	{
		throw Exception("Not enough memory to read the document");
	}
}

void Reader::Read(Object& object, std::istream& input)
{
	ReadTopLevel(object, input, [](Parser& parser, Object& into) { parser.ParseObject(into); });
}

void Reader::Read(Array& array, std::istream& input)
{
	ReadTopLevel(array, input, [](Parser& parser, Array& into) { parser.ParseArray(into); });
}

// }==== Read ====

} // namespace json
