// Writer.h: a json::Object as tab-indented text, the form of the preferences file. Nested
// containers open on their member's line; empty ones are written "{}" and "[]"; nothing follows
// the closing brace. Numbers use general notation with 20 significant digits, so integral
// values print without a fraction (255) and others exactly enough to read back.
#pragma once

#include "json/Visitor.h"

#include <iosfwd>

namespace json
{

class Writer : public ConstVisitor
{
public:
	// Writes the object and flushes. The stream is left at precision 20 and the "C" locale (the
	// file must not depend on the user's number format). Stream failures are the caller's to check.
	static void Write(const Object& object, std::ostream& output);

private:
	explicit Writer(std::ostream& output) : output(output) {}

	void Visit(const Null& value) override;
	void Visit(const Boolean& value) override;
	void Visit(const String& value) override;
	void Visit(const Number& value) override;
	void Visit(const Object& value) override;
	void Visit(const Array& value) override;

	void WriteString(const std::string& text);
	void LineEnd();
	void Indent();

	std::ostream& output;
	int depth = 0; // tabs before a member or element line
};

} // namespace json
