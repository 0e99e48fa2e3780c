// The particle-update language's parser: one pass of recursive descent that checks the grammar
// and drives the generator as it goes. Grammar (every variable is a 32-bit int whatever its type
// word says):
//
//   program   = function { function }      (tokens after the last "end" that are not "function" are ignored)
//   function  = "function" NAME "(" [ param { "," param } ] ")" block "end"
//   param     = type NAME                   type = "integer" | "decimal" | "particle"
//   block     = [ type NAME { "," NAME } ] { statement }      (one declaration line at most)
//   statement = "neighbour" NAME "of" expr "do" block "end"
//             | "if" cond "then" block { "elseif" cond "then" block } [ "else" block ] "end"
//             | action | "break" | "continue"
//             | NAME "=" expr | NAME "." NAME "=" expr | NAME
//   action    = "kill" "(" expr ")" | "create" "(" expr "," expr "," expr "," expr ")"
//             | "transform" "(" expr "," expr ")"
//   cond      = expr ( "<" | "<=" | ">" | ">=" | "==" | "!=" ) expr
//   expr      = term { ( "+" | "-" ) term }          term = factor { ( "*" | "/" ) factor }
//   factor    = [ "-" ] ( NUMBER | "(" expr ")" | primary )
//   primary   = NAME "(" expr { "," expr } ")" | NAME "." NAME | NAME | MACRO | action
//
// Errors throw (CompileErrors.h); nothing is caught here.
#pragma once
#include "particle_programs/Generator.h"
#include "particle_programs/Scanner.h"
#include <cstdint>
#include <iosfwd>
#include <stack>
#include <string>
#include <vector>

namespace qim
{
	namespace compiler
	{
		class Parser
		{
		public:
			// Sources come from scripts: nesting is bounded so that none can exhaust the stack.
			static constexpr int kMaxNesting = 200;

			explicit Parser(std::istream& input);                        // listing to standard output
			Parser(std::istream& input, std::ostream& listing);         // both streams outlive the parser

			// Where the image is dumped ("test.qvm" by default; empty writes none).
			void SetDumpPath(std::string path) { generator.SetDumpPath(std::move(path)); }
			// Parses the whole program and returns its image. Call once.
			std::vector<uint8_t> Compile();

		private:
			bool Accept(int type);
			void Expect(int type);
			Token Advance();
			void PutBack();
			bool IsTypeWord() const;
			void EnterNesting();

			void Program();
			void Function();
			void Parameter();
			void Block();
			void Statement();
			void Assignment();
			void IfStatement();
			void NeighbourLoop();
			void Action();
			void Condition(const std::string& falseTarget);
			void Chain(void (Parser::*operand)(), int first, void (Generator::*firstOperation)(), int second,
			           void (Generator::*secondOperation)());
			void Expression();
			void Term();
			void Factor();
			void Primary();
			void Call();

			Scanner scanner;
			Generator generator;
			Token currentToken;
			Token previousToken;
			std::string breakTarget;    // empty outside a loop: a jump there fails at Finish
			std::string continueTarget;
			std::stack<Token> pushedBack;
			int depth = 0;              // expressions and blocks being parsed, one inside another
		};
	}
}
