#include "particle_programs/Parser.h"
#include "particle_programs/CompileErrors.h"

namespace qim
{
	namespace compiler
	{
		Parser::Parser(std::istream& input) : scanner(input)
		{
			currentToken = scanner.NextToken();
			generator.SetLine(currentToken.line);
		}

		Parser::Parser(std::istream& input, std::ostream& listing) : scanner(input), generator(listing)
		{
			currentToken = scanner.NextToken();
			generator.SetLine(currentToken.line);
		}

		std::vector<uint8_t> Parser::Compile()
		{
			Program();
			return generator.Finish();
		}

		// {==== tokens

		Token Parser::Advance()
		{
			previousToken = currentToken;
			if (!pushedBack.empty())
			{
				currentToken = pushedBack.top();
				pushedBack.pop();
			}
			else
				currentToken = scanner.NextToken();
			// Code is emitted once its last token has been read: its line is that token's.
			generator.SetLine(previousToken.line);
			return previousToken;
		}

		// Makes the previous token current again; the current one is read next.
		void Parser::PutBack()
		{
			pushedBack.push(currentToken);
			currentToken = previousToken;
		}

		bool Parser::Accept(int type)
		{
			if (currentToken.type != type)
				return false;
			Advance();
			return true;
		}

		void Parser::Expect(int type)
		{
			if (!Accept(type))
				throw ParserExpectException(kTokenNames[type], currentToken.text, currentToken.line);
		}

		bool Parser::IsTypeWord() const
		{
			return currentToken.type == TokIntegerType || currentToken.type == TokDecimalType ||
			       currentToken.type == TokParticleType;
		}

		// Every nested construct passes through Block or Expression, which call this first and
		// lower the depth when they return.
		void Parser::EnterNesting()
		{
			if (++depth > kMaxNesting)
				throw NestingTooDeepException(kMaxNesting, currentToken.line);
		}

		// }====

		// {==== functions, blocks and statements

		void Parser::Program()
		{
			Function();
			while (currentToken.type == TokFunction)
				Function();
		}

		void Parser::Function()
		{
			Expect(TokFunction);
			generator.BeginFunction(currentToken.text);
			Expect(TokIdentifier);
			Expect(TokOpen);
			if (!Accept(TokClose))
			{
				Parameter();
				while (Accept(TokComma))
					Parameter();
				Expect(TokClose);
			}
			Block();
			Expect(TokEnd);
			generator.Return();
		}

		void Parser::Parameter()
		{
			if (!IsTypeWord())
				throw ParserExpectException("type name", currentToken.text, currentToken.line);
			Advance();
			generator.Declare(currentToken.text);
			Expect(TokIdentifier);
		}

		void Parser::Block()
		{
			EnterNesting();
			if (IsTypeWord())
			{
				Advance();
				generator.Declare(currentToken.text);
				Expect(TokIdentifier);
				while (Accept(TokComma))
				{
					generator.Declare(currentToken.text);
					Expect(TokIdentifier);
				}
			}
			for (;;)
			{
				switch (currentToken.type)
				{
				case TokNeighbour:
				case TokIf:
				case TokKill:
				case TokCreate:
				case TokTransform:
				case TokBreak:
				case TokContinue:
				case TokIdentifier:
					Statement();
					break;
				default:
					depth--;
					return; // the caller expects what must follow
				}
			}
		}

		void Parser::Statement()
		{
			switch (currentToken.type)
			{
			case TokNeighbour:
				NeighbourLoop();
				break;
			case TokIf:
				IfStatement();
				break;
			case TokBreak:
				Advance();
				generator.Jump(breakTarget);
				break;
			case TokContinue:
				Advance();
				generator.Jump(continueTarget);
				break;
			case TokIdentifier:
				Assignment();
				break;
			default:
				Action();
				generator.Discard();
				break;
			}
		}

		void Parser::Assignment()
		{
			const std::string name = currentToken.text;
			Expect(TokIdentifier);
			if (Accept(TokAssign))
			{
				Expression();
				generator.Store(name);
			}
			else if (Accept(TokDot))
			{
				const std::string property = currentToken.text;
				Expect(TokIdentifier);
				Expect(TokAssign);
				Expression();
				generator.Load(name);
				generator.StoreProp(property);
			}
			// A bare name is a statement that does nothing.
		}

		void Parser::IfStatement()
		{
			// Each condition jumps to the next numbered label when false; a branch that another
			// follows jumps past the rest to base + "End", so only one branch ever runs.
			const std::string base = generator.UniqueLabel("if");
			const std::string end = base + "End";
			bool jumpsToEnd = false;
			int branch = 0;
			Expect(TokIf);
			Condition(base + std::to_string(branch));
			Expect(TokThen);
			Block();
			while (currentToken.type == TokElseIf)
			{
				generator.Jump(end);
				jumpsToEnd = true;
				Advance();
				generator.DefineLabel(base + std::to_string(branch));
				branch++;
				Condition(base + std::to_string(branch));
				Expect(TokThen);
				Block();
			}
			if (currentToken.type == TokElse)
			{
				generator.Jump(end);
				jumpsToEnd = true;
				Advance();
				generator.DefineLabel(base + std::to_string(branch));
				Block();
			}
			else
				generator.DefineLabel(base + std::to_string(branch));
			if (jumpsToEnd)
				generator.DefineLabel(end);
			Expect(TokEnd);
		}

		// Visits the 3 x 3 cells around a particle row by row, centre included, binding the loop
		// variable to the index of the particle in each (-1 for an empty or off-field cell).
		void Parser::NeighbourLoop()
		{
			const std::string base = generator.UniqueLabel("neighbour");
			const std::string x = base + "X", y = base + "Y";
			const std::string minX = base + "minX", maxX = base + "maxX", maxY = base + "maxY";
			const std::string savedBreak = breakTarget, savedContinue = continueTarget;
			// "continue" lands on the step that advances the cell, not on the test before it.
			breakTarget = base + "End";
			continueTarget = base + "Step";

			Expect(TokNeighbour);
			generator.BeginBlock(base + "Start");
			const std::string variable = currentToken.text;
			Expect(TokIdentifier);
			for (const std::string* name : {&variable, &x, &y, &minX, &maxX, &maxY})
				generator.Declare(*name);
			generator.Enter();

			// Centre (x, y) -> Y = y - 1, maxY = y + 1, X = minX = x - 1, maxX = x + 1.
			Expect(TokOf);
			Expression();
			generator.GetPos();
			generator.Duplicate();
			generator.Inc("-1");
			generator.Store(y);
			generator.Inc("1");
			generator.Store(maxY);
			generator.Duplicate();
			generator.Inc("-1");
			generator.Duplicate();
			generator.Store(x);
			generator.Store(minX);
			generator.Inc("1");
			generator.Store(maxX);

			Expect(TokDo);
			generator.DefineLabel(base + "Next");
			generator.Load(x);
			generator.Load(maxX);
			generator.JumpLE(base + "Begin");
			generator.Load(minX);
			generator.Store(x);
			generator.Load(y);
			generator.Inc("1");
			generator.Duplicate();
			generator.Store(y);
			generator.Load(maxY);
			generator.JumpG(base + "End");

			generator.DefineLabel(base + "Begin");
			generator.Load(x);
			generator.Load(y);
			generator.GetPart();
			generator.Store(variable);
			Block();
			generator.DefineLabel(base + "Step");
			generator.Load(x);
			generator.Inc("1");
			generator.Store(x);
			generator.Jump(base + "Next");

			generator.DefineLabel(base + "End");
			generator.Return();
			Expect(TokEnd);
			breakTarget = savedBreak;
			continueTarget = savedContinue;
		}

		// Leaves the action's value on the stack: the new particle's index for create, 0 for
		// kill, -1 for transform.
		void Parser::Action()
		{
			const int action = currentToken.type;
			Advance();
			Expect(TokOpen);
			const int arguments = action == TokKill ? 1 : action == TokCreate ? 4 : 2;
			for (int argument = 0; argument < arguments; argument++)
			{
				if (argument > 0)
					Expect(TokComma);
				Expression();
			}
			Expect(TokClose);
			if (action == TokKill)
				generator.Kill();
			else if (action == TokCreate)
				generator.Create();
			else
				generator.Transform();
		}

		// }====

		// {==== conditions and expressions

		void Parser::Condition(const std::string& falseTarget)
		{
			Expression();
			const Token comparison = Advance();
			// Checked before the right-hand side, so the message names the operator's place.
			switch (comparison.type)
			{
			case TokLess:
			case TokLessEqual:
			case TokGreater:
			case TokGreaterEqual:
			case TokEqual:
			case TokNotEqual:
				break;
			default:
				throw ParserExpectException("conditional operator", comparison.text, comparison.line);
			}
			Expression();
			switch (comparison.type)
			{
			case TokLess: generator.JumpGE(falseTarget); break;
			case TokLessEqual: generator.JumpG(falseTarget); break;
			case TokGreater: generator.JumpLE(falseTarget); break;
			case TokGreaterEqual: generator.JumpL(falseTarget); break;
			case TokEqual: generator.JumpNE(falseTarget); break;
			default: generator.JumpE(falseTarget); break;
			}
		}

		// operand { (first | second) operand }, each operator applied to the value so far and
		// the next operand, left to right.
		void Parser::Chain(void (Parser::*operand)(), int first, void (Generator::*firstOperation)(),
		                   int second, void (Generator::*secondOperation)())
		{
			(this->*operand)();
			for (;;)
			{
				void (Generator::*operation)() = nullptr;
				if (Accept(first))
					operation = firstOperation;
				else if (Accept(second))
					operation = secondOperation;
				else
					return;
				(this->*operand)();
				(generator.*operation)();
			}
		}

		void Parser::Expression()
		{
			EnterNesting();
			Chain(&Parser::Term, TokPlus, &Generator::Add, TokMinus, &Generator::Sub);
			depth--;
		}

		void Parser::Term()
		{
			Chain(&Parser::Factor, TokStar, &Generator::Mul, TokSlash, &Generator::Div);
		}

		void Parser::Factor()
		{
			const bool negative = Accept(TokMinus);
			if (currentToken.type == TokInteger || currentToken.type == TokDecimal)
			{
				generator.Const(negative ? "-" + currentToken.text : currentToken.text);
				Advance();
				return;
			}
			if (Accept(TokOpen))
			{
				Expression();
				Expect(TokClose);
			}
			else
				Primary();
			if (negative)
				generator.Neg();
		}

		void Parser::Primary()
		{
			switch (currentToken.type)
			{
			case TokIdentifier:
			{
				const std::string name = Advance().text;
				if (currentToken.type == TokOpen)
				{
					PutBack();
					Call();
				}
				else if (Accept(TokDot))
				{
					const std::string property = currentToken.text;
					Expect(TokIdentifier);
					generator.Load(name);
					generator.LoadProp(property);
				}
				else
					generator.Load(name);
				return;
			}
			case TokMacro:
				generator.ConstMacro(Advance().text);
				return;
			case TokKill:
			case TokCreate:
			case TokTransform:
				Action();
				return;
			default:
				// An operand that is not there would be read from an empty stack at run time.
				throw ParserExpectException("value", currentToken.text, currentToken.line);
			}
		}

		// Nothing can be called: the arguments are evaluated for what they do, dropped, and the
		// call gives 0, so the stack stays balanced.
		void Parser::Call()
		{
			Expect(TokIdentifier);
			Expect(TokOpen);
			int arguments = 0;
			do
			{
				Expression();
				arguments++;
			} while (Accept(TokComma));
			Expect(TokClose);
			for (int argument = 0; argument < arguments; argument++)
				generator.Discard();
			generator.Const("0");
		}

		// }====
	}
}
