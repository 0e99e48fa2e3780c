// The program machine: loads a program image (ProgramImage.h) against one simulation and runs
// it as an element's update rule. Loading checks the layout, resolves macro names to element
// numbers and property names to byte offsets in the particle record, and decodes the code once
// into a flat array of (opcode, operand) pairs; a run is one loop over that array on a
// 1024-byte stack. Costs 1 KiB plus 8 bytes per instruction; a run allocates nothing.
//
// Programs come from scripts and downloads, so a run trusts nothing: every stack access,
// variable slot and particle index is checked (a particle's fields only while the slot is
// live), jump targets are checked at load, a run has an instruction budget, and a fault stops
// the run with a status instead of throwing. Every run starts from fresh stack positions.
//
// Stack layout (byte positions; values are 32-bit little-endian, not aligned):
//
//   0 ............ 768 ............ 1023   1024
//   | variables    | evaluation stack |
//          frame = 764: the variable at offset k lives at 764 - k
//          argument position starts at 768 and moves down as arguments are pushed
//          evaluation position starts at 1023 and moves down by 4 per push, never below 768
#pragma once
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <string>
#include <vector>

class Simulation;

namespace qim
{
	// A malformed image: bad magic, lengths past its end, a table entry or operand out of range.
	class InvalidProgramException : public std::exception
	{
	public:
		const char* what() const noexcept override { return "Invalid program"; }
	};

	// A macro naming no enabled element, or a property naming no 32-bit particle field.
	class UnresolvedValueException : public std::exception
	{
	public:
		explicit UnresolvedValueException(const std::string& name) : message("Unresolved value: " + name) {}
		const char* what() const noexcept override { return message.c_str(); }

	private:
		std::string message;
	};

	// How a run ended. Anything but Finished stopped it at the faulting instruction; what the
	// program wrote before that stays written.
	enum class RunStatus
	{
		Finished,        // the program counter reached the end of the code
		NoProgram,       // nothing was loaded
		StackOverflow,   // a push below the evaluation stack's floor (768)
		StackUnderflow,  // a pop from an empty evaluation stack
		BadVariable,     // a load or store outside the stack
		BadFrame,        // enter or return moved the argument position outside the stack
		BadParticle,     // a particle index outside 0..NPART-1, or a slot request PartCreate refuses
		EmptySlot,       // a read or write of a slot that holds no particle (a free slot's life is the free list)
		BadType,         // a store that would leave a particle's type outside 0..PT_NUM-1
		DivideByZero,    // div or remainder by 0
		TooLong,         // the run used up its instruction budget (kRunBudget)
		TooManyArguments // the caller pushed more arguments than the variable area holds
	};

	const char* RunStatusText(RunStatus status);

	class Machine
	{
	public:
		static constexpr int kStackSize = 1024;
		static constexpr int kEvaluationStart = kStackSize - 1; // 1023, as the image format has it
		static constexpr int kEvaluationFloor = 768;
		static constexpr int kArgumentStart = 768;
		static constexpr int kFramePosition = 764;
		// Instructions one run may execute: jumps may go back, and neighbour loops nest, so
		// without a bound one particle's program could hold the particle pass for ever. Three
		// nested neighbour loops (729 cells) over a body of some 70 instructions fit.
		static constexpr int kRunBudget = 1 << 16;

		// The simulation is borrowed and must outlive the machine. Loader messages go to
		// standard output, or to log (which must outlive the machine too).
		explicit Machine(Simulation* sim);
		Machine(Simulation* sim, std::ostream& log);
		Machine(const Machine&) = delete;
		Machine& operator=(const Machine&) = delete;

		// Checks, resolves and decodes the image. Throws InvalidProgramException or
		// UnresolvedValueException; the machine then holds no program. Call once.
		void LoadProgram(std::vector<uint8_t> image);

		// Resets the stack positions, pushes the arguments at the argument position (the first
		// becomes the variable at offset 0), then runs from instruction entry to the end of the
		// code. An entry past the end runs nothing.
		RunStatus Call(int entry, const int32_t* arguments, int count);
		RunStatus Call(int entry) { return Call(entry, nullptr, 0); }

		// For tests and diagnostics: the state the last run left.
		int InstructionCount() const { return (int)instructions.size(); }
		int EvaluationPosition() const { return evaluationPosition; }
		int ArgumentPosition() const { return argumentPosition; }
		int StackDepth() const { return (kEvaluationStart - evaluationPosition) / 4; }
		int32_t StackValue(int depth) const; // 0 is the top; the caller keeps depth < StackDepth()
		int32_t Variable(int offset) const;  // the word at frame - offset; offset in -256..764

	private:
		struct Instruction
		{
			int32_t opcode;
			int32_t operand;
		};

		RunStatus Run(int entry);
		void ResolveMacros(std::vector<uint8_t>& image, size_t begin, size_t end, size_t code, size_t codeLength);
		void ResolveProperties(std::vector<uint8_t>& image, size_t begin, size_t end, size_t code, size_t codeLength);
		void Decode(const uint8_t* code, size_t length);

		Simulation* sim;
		std::ostream& log;
		std::vector<Instruction> instructions;
		bool loaded = false;
		int evaluationPosition = kEvaluationStart;
		int argumentPosition = kArgumentStart;
		uint8_t stack[kStackSize] = {};
	};
}
