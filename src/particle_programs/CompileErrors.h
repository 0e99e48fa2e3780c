// What the particle-program compiler throws. what() is the message alone; line() is the
// scanner's line count (from 0) where the fault was found, or -1 when no line applies.
#pragma once
#include <stdexcept>
#include <string>

namespace qim
{
	namespace compiler
	{
		class CompileException : public std::runtime_error
		{
		public:
			CompileException(const std::string& message, int line)
				: std::runtime_error(message), where(line) {}
			int line() const { return where; }

		private:
			int where;
		};

		// "Expecting <what> got <found text>".
		class ParserExpectException : public CompileException
		{
		public:
			ParserExpectException(const std::string& expected, const std::string& found, int line)
				: CompileException("Expecting " + expected + " got " + found, line) {}
		};

		class VariableNotFoundException : public CompileException
		{
		public:
			VariableNotFoundException(const std::string& name, int line)
				: CompileException("Could not find the variable \"" + name + "\" in the current scope", line) {}
		};

		// A jump to a label that is never defined ("break" outside a loop jumps to "").
		class SymbolNotFoundException : public CompileException
		{
		public:
			SymbolNotFoundException(const std::string& name, int line)
				: CompileException("Could not find the symbol \"" + name + "\".", line) {}
		};

		// Brackets, arguments or blocks nested deeper than the parser follows.
		class NestingTooDeepException : public CompileException
		{
		public:
			NestingTooDeepException(int limit, int line)
				: CompileException("The program nests more than " + std::to_string(limit) + " levels deep", line) {}
		};

		// A macro or property name that does not fit the image's one-byte length field.
		class NameTooLongException : public CompileException
		{
		public:
			NameTooLongException(const std::string& name, int line)
				: CompileException("The name \"" + name.substr(0, 32) + "...\" is longer than 255 bytes", line) {}
		};
	}
}
