/*
 * Checks the stack machine's opcode handlers one at a time, without running a program. Each
 * handler is taken from vm::kHandlers by opcode number and called with a machine and an operand;
 * the tests then look at the stack, the registers, memory or the exception text. The first and
 * last tests are tables, and each row gets a fresh machine, so no state leaks between rows. The
 * other two run several handlers on one machine, where later steps depend on what earlier ones
 * left behind.
 */
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <string>
#include <vector>
#include "particle_programs/StackMachine.h"

namespace
{
	int32_t F(float f)
	{
		int32_t bits;
		// Copies the bit pattern unchanged, since the stack holds floats as 32-bit words; a cast
		// to int32_t would convert the value instead.
		std::memcpy(&bits, &f, 4);
		return bits;
	}

	// A 64-byte stack over 128 bytes of data; the values are pushed bottom first.
	vm::VirtualMachine With(const std::vector<int32_t>& values)
	{
		// Stack and data share one address space: the stack takes bytes 0 to 63, and 128 is the
		// end of memory, so a 4-byte load at 125 faults.
		vm::VirtualMachine m(64, 128);
		for (int32_t v : values)
			m.Push(v);
		return m;
	}

	// The stack, top first.
	std::vector<int32_t> Stack(vm::VirtualMachine& m)
	{
		std::vector<int32_t> values;
		// Popping empties the machine, so this has to be the last look at its stack. The loop
		// stops when less than a word is left, before Pop would underflow.
		while (m.sp + 4 <= int64_t(m.stackSize))
			values.push_back(m.Pop());
		return values;
	}
}

TEST(StackMachine, HandlersComputeAsTheirOpcodeSays)
{
	struct Case
	{
		const char* name;
		int opcode;
		// The jump target for the branches, the value itself for opcode 8, and 0 in the rows that
		// don't depend on it.
		int32_t operand;
		std::vector<int32_t> before; // bottom first
		std::vector<int32_t> after;  // top first
		int32_t pc;                  // after; every case starts at pc 100
		// True just in the rows whose branch is taken.
		bool flag;
	};
	// Operands wrap to 32 bits: 65536 * 65537 is 2^32 + 65536, which leaves 65536. Unsigned rows
	// read -1 as 4294967295, hence a remainder of 5 by 10.
	const Case cases[] = {
		{ "exchange top and pc", 5, 0, { 7 }, { 100 }, 7, false },
		{ "push 0", 6, 0, {}, { 0 }, 100, false },
		{ "drop", 7, 0, { 1, 2 }, { 1 }, 100, false },
		{ "push the operand", 8, -9, {}, { -9 }, 100, false },
		{ "jump to the popped address", 10, 0, { 42 }, {}, 42, false },
		{ "equal branches", 11, 5, { 3, 3 }, {}, 5, true },
		{ "not equal holds not", 12, 5, { 3, 3 }, {}, 100, false },
		{ "signed less", 13, 5, { -1, 1 }, {}, 5, true },
		{ "signed less or equal", 14, 5, { 2, 1 }, {}, 100, false },
		{ "signed greater", 15, 5, { 1, -1 }, {}, 5, true },
		{ "signed greater or equal", 16, 5, { 1, 1 }, {}, 5, true },
		{ "unsigned below: -1 is the largest", 17, 5, { -1, 1 }, {}, 100, false },
		{ "unsigned below or equal", 18, 5, { 1, -1 }, {}, 5, true },
		{ "unsigned above", 19, 5, { -1, 1 }, {}, 5, true },
		{ "unsigned above or equal", 20, 5, { 0, 1 }, {}, 100, false },
		{ "float equal: -0 and 0", 21, 5, { F(-0.0f), F(0.0f) }, {}, 5, true },
		{ "float not equal", 22, 5, { F(1.5f), F(1.5f) }, {}, 100, false },
		{ "float less", 23, 5, { F(-2.0f), F(1.0f) }, {}, 5, true },
		{ "float less or equal", 24, 5, { F(2.0f), F(1.0f) }, {}, 100, false },
		{ "float greater", 25, 5, { F(2.0f), F(1.0f) }, {}, 5, true },
		{ "float greater or equal", 26, 5, { F(1.0f), F(1.0f) }, {}, 5, true },
		{ "sign-extend a byte", 35, 0, { 0x1ff }, { -1 }, 100, false },
		{ "sign-extend 16 bits", 36, 0, { 0x17fff }, { 0x7fff }, 100, false },
		{ "negate", 37, 0, { 5 }, { -5 }, 100, false },
		{ "add wraps", 38, 0, { INT_MAX, 1 }, { INT_MIN }, 100, false },
		{ "subtract is a - b", 39, 0, { 7, 2 }, { 5 }, 100, false },
		{ "signed divide", 40, 0, { -7, 2 }, { -3 }, 100, false },
		{ "unsigned divide", 41, 0, { -2, 2 }, { INT_MAX }, 100, false },
		{ "signed remainder", 42, 0, { -7, 2 }, { -1 }, 100, false },
		{ "unsigned remainder", 43, 0, { -1, 10 }, { 5 }, 100, false },
		{ "multiply", 44, 0, { -3, 4 }, { -12 }, 100, false },
		{ "multiply again", 45, 0, { 65536, 65537 }, { 65536 }, 100, false },
		{ "and", 46, 0, { 12, 10 }, { 8 }, 100, false },
		{ "or", 47, 0, { 12, 10 }, { 14 }, 100, false },
		{ "xor", 48, 0, { 12, 10 }, { 6 }, 100, false },
		{ "not", 49, 0, { 0 }, { -1 }, 100, false },
		{ "shift left by b & 31", 50, 0, { 1, 33 }, { 2 }, 100, false },
		{ "arithmetic shift right", 51, 0, { -8, 1 }, { -4 }, 100, false },
		{ "logical shift right", 52, 0, { -8, 28 }, { 15 }, 100, false },
		{ "float negate flips the sign bit", 53, 0, { F(2.5f) }, { F(-2.5f) }, 100, false },
		{ "float add", 54, 0, { F(1.5f), F(2.25f) }, { F(3.75f) }, 100, false },
		{ "float subtract", 55, 0, { F(1.5f), F(2.0f) }, { F(-0.5f) }, 100, false },
		{ "float divide", 56, 0, { F(1.0f), F(4.0f) }, { F(0.25f) }, 100, false },
		{ "float multiply", 57, 0, { F(1.5f), F(-2.0f) }, { F(-3.0f) }, 100, false },
		{ "int to float", 58, 0, { -3 }, { F(-3.0f) }, 100, false },
		{ "float to int truncates", 59, 0, { F(-2.75f) }, { -2 }, 100, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		vm::VirtualMachine m = With(c.before);
		// Differs from the branch target 5, so a branch not taken shows as an unchanged pc.
		m.pc = 100;
		EXPECT_EQ(vm::kHandlers[c.opcode](m, c.operand), 0);
		EXPECT_EQ(m.pc, c.pc);
		EXPECT_EQ(m.flag, c.flag);
		// Comparing the whole stack also catches operands that a handler failed to pop.
		EXPECT_EQ(Stack(m), c.after);
	}
}

TEST(StackMachine, MemoryHandlersLoadStoreAndCopy)
{
	vm::VirtualMachine m(64, 128);
	// Address 80 lies above the stack, so later pushes can't overwrite the stored data. The
	// address goes in first, the value on top.
	m.Push(80);
	m.Push(int32_t(0x11223344));
	vm::kHandlers[32](m, 0); // 32-bit store
	m.Push(80);
	vm::kHandlers[27](m, 0); // byte load, zero-extended
	EXPECT_EQ(m.Pop(), 0x44);
	// The store was little-endian: bytes 80 to 83 hold 44, 33, 22, 11, so 16 bits at 82 read as
	// 0x1122.
	m.Push(82);
	vm::kHandlers[28](m, 0);
	EXPECT_EQ(m.Pop(), 0x1122);
	m.Push(84);
	m.Push(0xabcd);
	vm::kHandlers[31](m, 0); // 16-bit store leaves the bytes above alone
	m.Push(84);
	vm::kHandlers[29](m, 0);
	EXPECT_EQ(m.Pop(), 0xabcd);

	m.Push(100); // destination
	m.Push(80);  // source
	EXPECT_EQ(vm::kHandlers[34](m, 8), -1);
	// The 8 bytes from 80 landed at 100, so 104 holds the word copied from 84.
	m.Push(104);
	vm::kHandlers[29](m, 0);
	EXPECT_EQ(m.Pop(), 0xabcd);

	m.fp = 40;
	m.Push(9);
	vm::kHandlers[33](m, 0x104); // the operand's low byte: frame + 4
	EXPECT_EQ(m.Read(44, 4), 9);
	// Pushes the address fp - 8 = 32, not the word stored there.
	vm::kHandlers[9](m, -8);
	EXPECT_EQ(m.Pop(), 32);
}

TEST(StackMachine, FramesAreSetUpAndTakenDown)
{
	vm::VirtualMachine m(64, 64);
	m.Push(111);                // below the frame
	m.Push(500);                // the return address a call leaves
	vm::kHandlers[3](m, 16);    // two frame words
	// Five words: 111, the two frame words, the return address moved below them, and one more word
	// under it. The size 16 counts all but 111.
	EXPECT_EQ(m.sp, 64 - 4 * 5);
	EXPECT_EQ(m.fp, m.sp + 4);  // at the return address
	EXPECT_EQ(m.Read(m.fp, 4), 500);
	EXPECT_EQ(m.Read(m.fp + 4, 4), 0);
	// A value other than 500, so the pc checked below must come from the frame.
	m.pc = 7;
	// Takes the same size as the entry, so that exactly the frame is dropped and 111 remains.
	vm::kHandlers[4](m, 16);
	EXPECT_EQ(m.pc, 500);
	EXPECT_EQ(Stack(m), std::vector<int32_t>{ 111 });
}

TEST(StackMachine, FaultsThrowWithTheirText)
{
	struct Case
	{
		const char* name;
		int opcode;
		int32_t operand;
		std::vector<int32_t> before;
		const char* text;
	};
	// The address in a text is where the access starts, not the first byte out of range: copying
	// 16 bytes from 120 reports 120.
	const Case cases[] = {
		{ "opcode 0", 0, 0, {}, "VirtualMachine runtime exception" },
		{ "opcode 2", 2, 0, {}, "VirtualMachine runtime exception" },
		{ "pop from an empty stack", 7, 0, {}, "VirtualMachine Stack underflow" },
		{ "binary operation on one value", 38, 0, { 1 }, "VirtualMachine Stack underflow" },
		{ "load at size - 3", 29, 0, { 125 }, "VirtualMachine Access violation at 125" },
		{ "byte load at -1", 27, 0, { -1 }, "VirtualMachine Access violation at -1" },
		{ "store past the data", 32, 0, { 200, 1 }, "VirtualMachine Access violation at 200" },
		{ "copy past the data", 34, 16, { 0, 120 }, "VirtualMachine Access violation at 120" },
		{ "signed division by zero", 40, 0, { 1, 0 }, "VirtualMachine division by zero" },
		{ "unsigned remainder by zero", 43, 0, { 1, 0 }, "VirtualMachine division by zero" },
		{ "INT_MIN / -1", 40, 0, { INT_MIN, -1 }, "VirtualMachine division overflow" },
		{ "frame smaller than 8", 3, 4, { 1 }, "VirtualMachine frame size below 8" },
		{ "NaN to int", 59, 0, { F(__builtin_nanf("")) }, "VirtualMachine float out of integer range" },
		{ "1e10 to int", 59, 0, { F(1e10f) }, "VirtualMachine float out of integer range" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		vm::VirtualMachine m = With(c.before);
		try
		{
			vm::kHandlers[c.opcode](m, c.operand);
			// Reached only when the handler returns normally, which would otherwise pass
			// unnoticed.
			ADD_FAILURE() << "no exception";
		}
		catch (const vm::RuntimeException& error)
		{
			EXPECT_STREQ(error.what(), c.text);
		}
	}

	// A full stack refuses the next push.
	vm::VirtualMachine m(8, 8);
	// Two 4-byte words fill the 8-byte stack, so the push by opcode 6 has no room.
	m.Push(1);
	m.Push(2);
	EXPECT_THROW(vm::kHandlers[6](m, 0), vm::AccessViolationException);
	EXPECT_STREQ(vm::AccessViolationException().what(), "VirtualMachine Access violation");
}
