// The particle-update language's scanner: turns a byte stream into tokens with one byte of
// lookahead. It never fails: a byte without a meaning becomes an INVALID SYMBOL token, which the
// parser rejects where it appears.
#pragma once
#include "particle_programs/Token.h"
#include <iosfwd>

namespace qim
{
	namespace compiler
	{
		class Scanner
		{
		public:
			explicit Scanner(std::istream& input); // the stream must outlive the scanner
			// After the input ends, every call gives INVALID SYMBOL with an empty text.
			Token NextToken();

		private:
			void ReadCharacter();
			Token Make(int type, std::string text) const;

			std::istream& input;
			char current = 0;     // the lookahead byte; 0 once the input is exhausted
			int line = 0;         // line feeds seen (a CR LF pair counts once, a lone CR never)
			std::string buffer;   // word, number and macro text being collected
		};
	}
}
