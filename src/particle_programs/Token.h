// Tokens of the particle-update language: the token-name table, whose index is a token's type,
// and the token the scanner hands to the parser.
#pragma once
#include <string>

namespace qim
{
	namespace compiler
	{
		// Types by index into kTokenNames. The equality operator "==" is scanned as type 21 and
		// the inequality operator "!=" as type 20, the other way round from the names the table
		// keeps for those two entries; the parser maps them by type.
		enum TokenType
		{
			TokAssign = 0, TokFunction, TokOpen, TokClose, TokSlash, TokStar, TokPlus, TokMinus,
			TokPercent, TokInteger, TokDecimal, TokParticleWord, TokIntegerType, TokDecimalType,
			TokParticleType, TokIs, TokLess, TokLessEqual, TokGreater, TokGreaterEqual,
			TokNotEqual, TokEqual, TokNeighbour, TokDo, TokOf, TokBreak, TokContinue, TokIf,
			TokElse, TokElseIf, TokThen, TokEnd, TokKill, TokCreate, TokTransform, TokGet,
			TokMacro, TokIdentifier, TokComma, TokDot, TokInvalid,
			TokTypeCount
		};

		// Words are looked up here after lower-casing, so the upper-case entries (the token
		// classes) can never be matched by a word.
		extern const char* const kTokenNames[TokTypeCount];

		struct Token
		{
			int type = TokInvalid;
			int line = 0;      // the scanner's line count, from 0
			std::string text;
		};
	}
}
