// Compiling sources in the particle-program tests, and a small stand-in for the machine that
// runs compiled code over a fake field, so the generated code's meaning can be checked
// without a simulation. Particle fields are not modelled: loadprop gives 0, storeprop drops.
#pragma once
#include "particle_programs/Parser.h"
#include "particle_programs/ProgramImage.h"

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct Compiled
{
	std::vector<uint8_t> image;
	std::string listing;
};

// A compile error leaves here as the parser's exception, with no Compiled returned; CompileError
// turns it into text.
inline Compiled CompileSource(const std::string& source)
{
	std::istringstream in(source);
	std::ostringstream listing;
	qim::compiler::Parser parser(in, listing);
	parser.SetDumpPath("");
	Compiled compiled;
	compiled.image = parser.Compile();
	compiled.listing = listing.str();
	return compiled;
}

// The text of what compiling throws, or "(compiled)".
inline std::string CompileError(const std::string& source)
{
	try
	{
		CompileSource(source);
	}
	catch (const std::exception& error)
	{
		return error.what();
	}
	return "(compiled)";
}

struct FakeField
{
	// A cell holds one particle: a second Put at the same x and y replaces the index there.
	std::map<std::pair<int, int>, int> particleAt; // (x, y) -> index
	void Put(int index, int x, int y) { particleAt[{x, y}] = index; }
};

struct RunResult
{
	std::string fault;                        // empty when the run reached the end of the code
	std::vector<int32_t> variables;           // by offset / 4
	std::vector<std::pair<int, int>> visited; // getpart's cells in order
	std::vector<int> killed;
	size_t stackLeft = 0;
};

// Runs from instruction 0 to the end with the parameters as the first variables.
inline RunResult RunImage(const std::vector<uint8_t>& image, const std::vector<int32_t>& parameters,
                          const FakeField& field = FakeField())
{
	RunResult result;
	// The words at 4, 8 and 12 hold the byte lengths of the macro table, the property table and
	// the code, so the code starts after the header and both tables.
	const size_t codeStart = qim::kImageHeaderSize + qim::ReadWord(image.data(), 4) + qim::ReadWord(image.data(), 8);
	const size_t codeEnd = codeStart + qim::ReadWord(image.data(), 12);
	// Jump operands count instructions, not bytes, so the bytes are first decoded into a list that
	// a jump can index directly.
	std::vector<std::pair<int, int32_t>> code;
	for (size_t at = codeStart; at < codeEnd;)
	{
		const int opcode = image[at++];
		int32_t operand = 0;
		if (qim::HasOperand(opcode))
		{
			operand = int32_t(qim::ReadWord(image.data(), at));
			at += 4;
		}
		code.emplace_back(opcode, operand);
	}

	// Sixty-four slots cover the byte offsets 0 to 255, so at most 64 parameters fit.
	result.variables.assign(64, 0);
	for (size_t i = 0; i < parameters.size(); i++)
		result.variables[i] = parameters[i];
	std::vector<int32_t> stack;
	// An empty stack sets the fault and yields 0, so the current instruction still completes; the
	// loop condition then ends the run before the next one.
	const auto pop = [&stack, &result]() {
		if (stack.empty())
		{
			result.fault = "stack underflow";
			return 0;
		}
		const int32_t value = stack.back();
		stack.pop_back();
		return value;
	};
	long steps = 0;
	for (size_t pc = 0; pc < code.size() && result.fault.empty(); pc++)
	{
		if (++steps > 100000)
		{
			result.fault = "runs for ever";
			break;
		}
		const int opcode = code[pc].first;
		const int32_t n = code[pc].second;
		// The sign needs its own test because -1 / 4 is 0 in C++ and would pass as slot 0.
		if ((opcode == qim::OpLoad || opcode == qim::OpStore) && (n < 0 || n / 4 >= 64))
		{
			result.fault = "variable out of range";
			break;
		}
		// A target equal to the instruction count is allowed and ends the run normally. The range
		// test relies on the jump opcodes being numbered in one block.
		if (opcode >= qim::OpJumpE && opcode <= qim::OpJump && (n < 0 || size_t(n) > code.size()))
		{
			result.fault = "jump out of the code";
			break;
		}
		int32_t a, b;
		switch (opcode)
		{
		case qim::OpLoad: stack.push_back(result.variables[n / 4]); break;
		case qim::OpStore: result.variables[n / 4] = pop(); break;
		case qim::OpConst: stack.push_back(n); break;
		case qim::OpInc: stack.push_back(pop() + n); break;
		case qim::OpDiscard: pop(); break;
		case qim::OpDuplicate: a = pop(); stack.push_back(a); stack.push_back(a); break;
		case qim::OpAdd: b = pop(); a = pop(); stack.push_back(a + b); break;
		// The right operand was pushed last and comes off first: after pushing 7 and 2, b is 2 and
		// a is 7, leaving 5.
		case qim::OpSub: b = pop(); a = pop(); stack.push_back(a - b); break;
		case qim::OpMul: b = pop(); a = pop(); stack.push_back(a * b); break;
		case qim::OpDiv:
			b = pop();
			a = pop();
			if (b == 0)
				result.fault = "division by zero";
			else
				stack.push_back(a / b);
			break;
		case qim::OpNeg: stack.push_back(-pop()); break;
		case qim::OpCreate: pop(); pop(); pop(); pop(); stack.push_back(-1); break;
		case qim::OpTransform: pop(); pop(); stack.push_back(-1); break;
		case qim::OpGetPart:
		{
			// y was pushed after x, so b is y. The cell is recorded even when it is empty, which
			// lets a test follow a loop's whole path.
			b = pop();
			a = pop();
			result.visited.emplace_back(a, b);
			const auto found = field.particleAt.find({a, b});
			stack.push_back(found == field.particleAt.end() ? -1 : found->second);
			break;
		}
		case qim::OpGetPos:
		{
			a = pop();
			int x = -1, y = -1;
			for (const auto& cell : field.particleAt)
				if (cell.second == a)
				{
					x = cell.first.first;
					y = cell.first.second;
				}
			stack.push_back(x);
			stack.push_back(y);
			break;
		}
		// The field stays as it was, so a later getpart still finds a killed particle.
		case qim::OpKill: result.killed.push_back(pop()); stack.push_back(0); break;
		case qim::OpLoadProp: pop(); stack.push_back(0); break;
		case qim::OpStoreProp: pop(); pop(); break;
		// The loop's pc++ follows, hence the minus one. For target 0 the unsigned value wraps to
		// its maximum and the increment brings it back to 0.
		case qim::OpJump: pc = size_t(n) - 1; break;
		case qim::OpJumpE: case qim::OpJumpNE: case qim::OpJumpG:
		case qim::OpJumpGE: case qim::OpJumpL: case qim::OpJumpLE:
		{
			b = pop();
			a = pop();
			// The order must match the opcodes from OpJumpE to OpJumpLE, since their difference is
			// the index: OpJumpG gives 2, which is a > b.
			const bool taken[] = {a == b, a != b, a > b, a >= b, a < b, a <= b};
			if (taken[opcode - qim::OpJumpE])
				pc = size_t(n) - 1;
			break;
		}
		default: break; // return and enter move the argument position, which is not modelled
		}
	}
	result.stackLeft = stack.size();
	return result;
}
