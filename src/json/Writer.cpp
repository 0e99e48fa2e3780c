/*
 * Prints a json tree by recursion: a container writes its brackets, separators and lines, and
 * hands each child to Accept, which comes back to the Visit for that child's kind. The levels
 * share the stream and the depth counter, which goes up after the opening bracket and down before
 * the closing one. Scalars write their text alone, so indentation, commas and line ends belong to
 * the container around them.
 */
#include "json/Writer.h"

#include "json/Elements.h"

#include <locale>
#include <ostream>

namespace json
{

void Writer::Write(const Object& object, std::ostream& output)
{
	output.imbue(std::locale::classic());
	output.precision(20);
	Writer writer(output);
	writer.Visit(object);
	output.flush();
}

void Writer::LineEnd()
{
	output << '\n';
	output.flush();
}

void Writer::Indent()
{
	for (int i = 0; i < depth; i++)
		output << '\t';
}

void Writer::Visit(const Object& object)
{
	if (object.Empty())
	{
		output << "{}";
		return;
	}
	output << '{';
	LineEnd();
	depth++;
	size_t left = object.Size();
	for (const Object::Member& member : object)
	{
		Indent();
		WriteString(member.name);
		output << " : ";
		member.element.Accept(*this);
		// left counts the members still to come, so the last one gets no comma: with two members
		// it falls to 1 (comma), then 0 (none).
		if (--left)
			output << ',';
		LineEnd();
	}
	depth--;
	Indent();
	output << '}';
}

void Writer::Visit(const Array& array)
{
	if (array.Empty())
	{
		output << "[]";
		return;
	}
	output << '[';
	LineEnd();
	depth++;
	size_t left = array.Size();
	for (const UnknownElement& element : array)
	{
		Indent();
		element.Accept(*this);
		if (--left)
			output << ',';
		LineEnd();
	}
	depth--;
	Indent();
	output << ']';
}

void Writer::Visit(const String& value)
{
	WriteString(value.Value());
}

void Writer::Visit(const Number& value)
{
	output << value.Value();
}

void Writer::Visit(const Boolean& value)
{
	output << (value.Value() ? "true" : "false");
}

void Writer::Visit(const Null&)
{
	output << "null";
}

// Only what the reader needs escaped is escaped; "/" and other control bytes pass unchanged.
void Writer::WriteString(const std::string& text)
{
	output << '"';
	for (char c : text)
	{
		switch (c)
		{
		case '\b': output << "\\b"; break;
		case '\t': output << "\\t"; break;
		case '\n': output << "\\n"; break;
		case '\f': output << "\\f"; break;
		case '\r': output << "\\r"; break;
		case '"': output << "\\\""; break;
		// Without this, a backslash followed by the letter n in the text would read back as a line
		// feed.
		case '\\': output << "\\\\"; break;
		default: output << c; break;
		}
	}
	output << '"';
}

} // namespace json
