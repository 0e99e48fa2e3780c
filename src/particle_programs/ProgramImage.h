// The program image the compiler writes and the machine loads, and the instruction set both
// share. Header only: constants, the opcode list and little-endian word helpers, no state.
//
// Layout (every integer a little-endian unsigned 32-bit word):
//
//   offset        size  field
//   0             4     magic "QVM1"
//   4             4     M, byte length of the macro table
//   8             4     P, byte length of the property table
//   12            4     C, byte length of the code
//   16            M     macro table: entries back to back
//   16 + M        P     property table: entries of the same form
//   16 + M + P    C     code
//
// A table entry is a 4-byte code position (relative to the start of the code, pointing at the
// 4-byte operand the loader fills in), a 1-byte name length n and the n name bytes with no
// terminator. Macro names are element identifiers ("DEFAULT_PT_DUST"), resolved to element
// numbers; property names are particle fields ("temp"), resolved to byte offsets in the record.
//
// Code: one opcode byte, followed for the opcodes with HasOperand by a 4-byte little-endian
// operand. Jump operands are instruction indices (the n-th opcode), not byte positions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qim
{
	constexpr char kImageMagic[4] = {'Q', 'V', 'M', '1'};
	constexpr size_t kImageHeaderSize = 16;
	constexpr size_t kMacroLengthOffset = 4;
	constexpr size_t kPropertyLengthOffset = 8;
	constexpr size_t kCodeLengthOffset = 12;
	constexpr size_t kMaxNameLength = 255;      // the entry's length field is one byte
	constexpr size_t kOperandSize = 4;

	// Stack effects use b for the top and a for the value below it ("pop b, pop a").
	enum Opcode : uint8_t
	{
		OpLoad = 0,       // k: push the variable at frame - k
		OpStore = 1,      // k: pop into the variable at frame - k
		OpConst = 2,      // n: push n (a macro operand is filled in at load)
		OpInc = 3,        // n: top += n
		OpDiscard = 4,    // pop
		OpDuplicate = 5,  // push a copy of the top
		OpAdd = 6,        // push a + b
		OpSub = 7,        // push a - b
		OpMul = 8,        // push a * b
		OpDiv = 9,        // push a / b, truncating
		OpRemainder = 10, // push a mod b, sign of a; no source construct produces it
		OpNeg = 11,       // top = -top
		OpCreate = 12,    // pop type, y, x, slot; push the new particle's index or -1
		OpTransform = 13, // two values in, -1 out
		OpGetPart = 14,   // pop y, x; push the index of the particle there or -1
		OpGetPos = 15,    // pop i; push x, y of particle i, or -1, -1
		OpKill = 16,      // pop i; kill particle i; push 0
		OpLoadProp = 17,  // k: pop i; push the 32-bit word at byte k of particle i
		OpStoreProp = 18, // k: pop i, pop v; write v at byte k of particle i
		OpJumpE = 19,     // label: pop b, pop a; jump when a == b
		OpJumpNE = 20,    // a != b
		OpJumpG = 21,     // a > b
		OpJumpGE = 22,    // a >= b
		OpJumpL = 23,     // a < b
		OpJumpLE = 24,    // a <= b
		OpJump = 25,      // label: jump
		OpReturn = 26,    // n: argument position += n
		OpEnter = 27,     // n: argument position -= n
		OpCount = 28      // opcode bytes from here on decode as instructions that do nothing
	};

	// Mnemonics as the compiler's listing writes them, by opcode; "remainder" is never listed.
	constexpr const char* kOpcodeNames[OpCount] = {
		"load", "store", "const", "inc", "discard", "duplicate", "add", "sub", "mul", "div",
		"remainder", "neg", "create", "transform", "getpart", "getpos", "kill", "loadprop",
		"storeprop", "jumpe", "jumpne", "jumpg", "jumpge", "jumpl", "jumple", "jump", "return",
		"enter"};

	constexpr bool HasOperand(unsigned opcode)
	{
		return opcode <= OpInc || (opcode >= OpLoadProp && opcode <= OpEnter);
	}

	inline void WriteWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
	{
		bytes[at] = uint8_t(value);
		bytes[at + 1] = uint8_t(value >> 8);
		bytes[at + 2] = uint8_t(value >> 16);
		bytes[at + 3] = uint8_t(value >> 24);
	}

	inline void AppendWord(std::vector<uint8_t>& bytes, uint32_t value)
	{
		bytes.resize(bytes.size() + 4);
		WriteWord(bytes, bytes.size() - 4, value);
	}

	// One table entry; the caller keeps the name within kMaxNameLength.
	inline void AppendEntry(std::vector<uint8_t>& bytes, uint32_t position, const std::string& name)
	{
		AppendWord(bytes, position);
		bytes.push_back(uint8_t(name.size()));
		bytes.insert(bytes.end(), name.begin(), name.end());
	}

	// The caller checks that four bytes lie at `at`.
	inline uint32_t ReadWord(const uint8_t* bytes, size_t at)
	{
		return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
		       uint32_t(bytes[at + 3]) << 24;
	}
}
