/*
 * Carries out the operations of a 32-bit stack machine, one small handler per opcode, picked
 * through the table at the end. Handlers reach the shared byte buffer through four bounds-checked
 * accessors, except the block copy, which checks its own ranges. Two-operand handlers pop a pair,
 * apply a lambda, then either push the result or branch. Only jumps, calls, returns and taken
 * branches write pc, so stepping past other instructions is left to the caller. Failures are
 * exceptions, and values popped before one are not put back.
 */
#include "particle_programs/StackMachine.h"
#include <algorithm>
#include <cstring>

namespace vm
{
	// Stack and data both count from byte 0 of the same buffer, so they overlap: with sizes 64 and
	// 256, the stack uses bytes 0 to 63 and data accesses can reach those bytes too.
	VirtualMachine::VirtualMachine(uint32_t stackSize, uint32_t dataSize)
		: memory(std::max(stackSize, dataSize), 0), stackSize(stackSize), dataSize(dataSize), sp(stackSize)
	{
	}

	void VirtualMachine::Push(int32_t value)
	{
		// sp is a signed 64-bit value, so at sp 0 this gives -4 rather than wrapping to a huge
		// position.
		if (sp - 4 < 0)
			throw AccessViolationException(sp - 4);
		sp -= 4;
		std::memcpy(&memory[size_t(sp)], &value, 4);
	}

	int32_t VirtualMachine::Pop()
	{
		// An empty stack has sp equal to stackSize, so one more pop would end 4 bytes past it.
		if (sp + 4 > int64_t(stackSize))
			throw StackUnderflowException();
		int32_t value;
		std::memcpy(&value, &memory[size_t(sp)], 4);
		sp += 4;
		return value;
	}

	int32_t VirtualMachine::Read(int64_t address, int size) const
	{
		// The bound leaves room for four bytes whatever the size: with dataSize 16, the highest
		// address accepted is 12, even for a single byte.
		if (address < 0 || address > int64_t(dataSize) - 4)
			throw AccessViolationException(address);
		// Starting from zero clears the bytes a short read leaves alone, so a one-byte load of
		// 0xFF gives 255, not -1. The size must not exceed 4.
		uint32_t value = 0;
		std::memcpy(&value, &memory[size_t(address)], size_t(size)); // little-endian host
		return int32_t(value);
	}

	void VirtualMachine::Write(int64_t address, int size, int32_t value)
	{
		if (address < 0 || address > int64_t(dataSize) - 4)
			throw AccessViolationException(address);
		// Copies the low-order bytes on a little-endian host: 0x1234 written with size 1 stores
		// 0x34.
		std::memcpy(&memory[size_t(address)], &value, size_t(size));
	}

	namespace
	{
		// Copying the bytes reinterprets the word without breaking the aliasing rules, as a
		// pointer cast would; no numeric conversion takes place.
		float AsFloat(int32_t bits)
		{
			float f;
			std::memcpy(&f, &bits, 4);
			return f;
		}

		int32_t Bits(float f)
		{
			int32_t bits;
			std::memcpy(&bits, &f, 4);
			return bits;
		}

		// Pops b, then a, and keeps them in the scratch registers.
		void PopPair(VirtualMachine& m, int32_t& a, int32_t& b)
		{
			b = m.Pop();
			a = m.Pop();
			// Recorded before the operation runs, so a division that throws leaves its operands
			// here while registers[2] still holds the earlier result.
			m.registers[0] = a;
			m.registers[1] = b;
		}

		void PushResult(VirtualMachine& m, int32_t value)
		{
			m.registers[2] = value;
			m.Push(value);
		}

		// Opcodes 0 to 2 all lead here, and executing one throws with the default text.
		int NoOperation(VirtualMachine&, int32_t)
		{
			throw RuntimeException();
		}

		int FrameCount(int32_t operand)
		{
			if (operand < 8)
				throw RuntimeException("VirtualMachine frame size below 8");
			// Eight bytes are the return address and the zero above it on the stack; the rest are
			// frame words, rounded down: 16 gives 2 words, 11 gives 0.
			return (operand - 8) / 4;
		}

		int EnterFrame(VirtualMachine& m, int32_t operand)
		{
			const int words = FrameCount(operand);
			// The return address is lifted off and pushed again below the words. With operand 16
			// and sp 100, sp goes to 104, 96 after two zeros, 92 after the address (now fp), then
			// 88; the words sit at fp + 4 and fp + 8.
			const int32_t returnAddress = m.Pop();
			for (int k = 0; k < words; k++)
				m.Push(0);
			m.Push(returnAddress);
			m.fp = m.sp;
			m.Push(0);
			return 0;
		}

		int LeaveFrame(VirtualMachine& m, int32_t operand)
		{
			const int words = FrameCount(operand);
			// Expects sp exactly where EnterFrame left it; a value still on the stack would shift
			// these pops and put a wrong word in pc. Continuing that example, sp goes 88, 92, 96,
			// then 104.
			m.Pop();
			m.pc = m.Pop();
			for (int k = 0; k < words; k++)
				m.Pop();
			return 0;
		}

		int ExchangeWithPc(VirtualMachine& m, int32_t)
		{
			// Acts as a call: the target is replaced on the stack by the current pc, which is
			// where EnterFrame expects the return address.
			const int32_t target = m.Pop();
			m.Push(m.pc);
			m.pc = target;
			return 0;
		}

		int PushZero(VirtualMachine& m, int32_t) { m.Push(0); return 0; }
		int Drop(VirtualMachine& m, int32_t) { m.Pop(); return 0; }
		int PushOperand(VirtualMachine& m, int32_t n) { m.Push(n); return 0; }
		int PushFrameAddress(VirtualMachine& m, int32_t n) { m.Push(int32_t(m.fp + n)); return 0; }
		int JumpToPopped(VirtualMachine& m, int32_t) { m.pc = m.Pop(); return 0; }

		// Compare and branch: the flag records the condition; the branch goes to the operand.
		template <typename Compare>
		int Branch(VirtualMachine& m, int32_t target, Compare holds)
		{
			int32_t a, b;
			PopPair(m, a, b);
			// The flag is updated whether or not the branch is taken; when it is not, pc stays
			// untouched. Pushing 3 and then 5 makes BranchLess test 3 < 5 and jump.
			m.flag = holds(a, b);
			if (m.flag)
				m.pc = target;
			return 0;
		}

		int BranchEqual(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return a == b; }); }
		int BranchNotEqual(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return a != b; }); }
		int BranchLess(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return a < b; }); }
		int BranchLessEqual(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return a <= b; }); }
		int BranchGreater(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return a > b; }); }
		int BranchGreaterEqual(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return a >= b; }); }
		// The Below and Above forms compare the same bits as unsigned, so -1 counts as 4294967295
		// and is above 1.
		int BranchBelow(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return uint32_t(a) < uint32_t(b); }); }
		int BranchBelowEqual(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return uint32_t(a) <= uint32_t(b); }); }
		int BranchAbove(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return uint32_t(a) > uint32_t(b); }); }
		int BranchAboveEqual(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return uint32_t(a) >= uint32_t(b); }); }
		// Comparing as floats differs from comparing bits: 0.0 equals -0.0, and with a NaN every
		// ordered test and equality fail while not-equal holds.
		int BranchFloatEqual(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return AsFloat(a) == AsFloat(b); }); }
		int BranchFloatNotEqual(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return AsFloat(a) != AsFloat(b); }); }
		int BranchFloatLess(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return AsFloat(a) < AsFloat(b); }); }
		int BranchFloatLessEqual(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return AsFloat(a) <= AsFloat(b); }); }
		int BranchFloatGreater(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return AsFloat(a) > AsFloat(b); }); }
		int BranchFloatGreaterEqual(VirtualMachine& m, int32_t n) { return Branch(m, n, [](int32_t a, int32_t b) { return AsFloat(a) >= AsFloat(b); }); }

		template <int Size>
		int LoadFrom(VirtualMachine& m, int32_t)
		{
			// The address is popped first, so its slot is free for the result. Short loads are
			// zero-extended; a signed value needs SignExtend8 or SignExtend16 afterwards.
			m.Push(m.Read(m.Pop(), Size));
			return 0;
		}

		template <int Size>
		int StoreTo(VirtualMachine& m, int32_t)
		{
			// The value lies on top of the address, so it must come off first.
			const int32_t value = m.Pop();
			const int32_t address = m.Pop();
			m.Write(address, Size, value);
			return 0;
		}

		int StoreToFrame(VirtualMachine& m, int32_t n)
		{
			// Only the operand's low byte counts, giving offsets 0 to 255 above fp;
			// PushFrameAddress uses the whole signed operand.
			m.Write(m.fp + (n & 0xff), 4, m.Pop());
			return 0;
		}

		int Copy(VirtualMachine& m, int32_t n)
		{
			const int64_t source = m.Pop();
			const int64_t destination = m.Pop();
			const int64_t size = m.dataSize;
			// Sums are done in 64 bits so that they cannot wrap. A negative count is reported with
			// the source address.
			if (n < 0 || source < 0 || source + n > size)
				throw AccessViolationException(source);
			if (destination < 0 || destination + n > size)
				throw AccessViolationException(destination);
			// memmove keeps the result right when the two ranges overlap.
			std::memmove(&m.memory[size_t(destination)], &m.memory[size_t(source)], size_t(n));
			return -1;
		}

		// The low byte 200 becomes -56; higher bits of the popped value are ignored.
		int SignExtend8(VirtualMachine& m, int32_t) { m.Push(int32_t(int8_t(m.Pop() & 0xff))); return 0; }
		int SignExtend16(VirtualMachine& m, int32_t) { m.Push(int32_t(int16_t(m.Pop() & 0xffff))); return 0; }
		// Unsigned subtraction avoids signed overflow, so INT32_MIN negates to itself.
		int Negate(VirtualMachine& m, int32_t) { m.Push(int32_t(0u - uint32_t(m.Pop()))); return 0; }
		int Not(VirtualMachine& m, int32_t) { m.Push(~m.Pop()); return 0; }

		// Integer operations on the bits, wrapping at 32 bits.
		template <typename Operation>
		int Binary(VirtualMachine& m, Operation operation)
		{
			int32_t a, b;
			PopPair(m, a, b);
			PushResult(m, operation(a, b));
			return 0;
		}

		void CheckDivisor(int32_t a, int32_t b, bool isSigned)
		{
			if (b == 0)
				throw RuntimeException("VirtualMachine division by zero");
			// The quotient 2147483648 does not fit in 32 bits. Remainder is refused too, because
			// C++ leaves it undefined whenever the quotient cannot be represented.
			if (isSigned && b == -1 && a == INT32_MIN)
				throw RuntimeException("VirtualMachine division overflow");
		}

		int Add(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return int32_t(uint32_t(a) + uint32_t(b)); }); }
		int Subtract(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return int32_t(uint32_t(a) - uint32_t(b)); }); }
		int Multiply(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return int32_t(uint32_t(a) * uint32_t(b)); }); }
		int Divide(VirtualMachine& m, int32_t)
		{
			return Binary(m, [](int32_t a, int32_t b) { CheckDivisor(a, b, true); return a / b; });
		}
		int DivideUnsigned(VirtualMachine& m, int32_t)
		{
			return Binary(m, [](int32_t a, int32_t b) { CheckDivisor(a, b, false); return int32_t(uint32_t(a) / uint32_t(b)); });
		}
		int Remainder(VirtualMachine& m, int32_t)
		{
			return Binary(m, [](int32_t a, int32_t b) { CheckDivisor(a, b, true); return a % b; });
		}
		int RemainderUnsigned(VirtualMachine& m, int32_t)
		{
			return Binary(m, [](int32_t a, int32_t b) { CheckDivisor(a, b, false); return int32_t(uint32_t(a) % uint32_t(b)); });
		}
		int And(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return a & b; }); }
		int Or(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return a | b; }); }
		int Xor(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return a ^ b; }); }
		// Masking keeps the count in 0 to 31, as C++ leaves larger shifts undefined; a count of 33
		// shifts by 1.
		int ShiftLeft(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return int32_t(uint32_t(a) << (b & 31)); }); }
		// Copies the sign bit in from the left, so -8 shifted by 1 gives -4; the unsigned form
		// gives 2147483644.
		int ShiftRight(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return a >> (b & 31); }); }
		int ShiftRightUnsigned(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return int32_t(uint32_t(a) >> (b & 31)); }); }

		// Flips just the sign bit, which also turns 0.0 into -0.0.
		int FloatNegate(VirtualMachine& m, int32_t) { m.Push(int32_t(uint32_t(m.Pop()) ^ 0x80000000u)); return 0; }
		int FloatAdd(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return Bits(AsFloat(a) + AsFloat(b)); }); }
		int FloatSubtract(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return Bits(AsFloat(a) - AsFloat(b)); }); }
		int FloatDivide(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return Bits(AsFloat(a) / AsFloat(b)); }); }
		int FloatMultiply(VirtualMachine& m, int32_t) { return Binary(m, [](int32_t a, int32_t b) { return Bits(AsFloat(a) * AsFloat(b)); }); }
		int IntToFloat(VirtualMachine& m, int32_t) { m.Push(Bits(float(m.Pop()))); return 0; }
		int FloatToInt(VirtualMachine& m, int32_t)
		{
			const float f = AsFloat(m.Pop());
			// The lower limit is the nearest float below -2147483648, so that value itself passes;
			// 2147483648 does not. The negated test also catches NaN. Accepted values are cut
			// towards zero: -2.75 gives -2.
			if (!(f > -2147483904.0f && f < 2147483648.0f))
				throw RuntimeException("VirtualMachine float out of integer range");
			m.Push(int32_t(f));
			return 0;
		}
	}

	// A handler's position is its opcode, so inserting or reordering entries changes what programs
	// mean. Multiply fills both 44 and 45 because the low 32 bits of a product are the same for
	// signed and unsigned operands.
	const Handler kHandlers[kHandlerCount] = {
		NoOperation, NoOperation, NoOperation, EnterFrame, LeaveFrame,           // 0-4
		ExchangeWithPc, PushZero, Drop, PushOperand, PushFrameAddress,           // 5-9
		JumpToPopped, BranchEqual, BranchNotEqual, BranchLess, BranchLessEqual,  // 10-14
		BranchGreater, BranchGreaterEqual, BranchBelow, BranchBelowEqual,        // 15-18
		BranchAbove, BranchAboveEqual, BranchFloatEqual, BranchFloatNotEqual,    // 19-22
		BranchFloatLess, BranchFloatLessEqual, BranchFloatGreater,               // 23-25
		BranchFloatGreaterEqual, LoadFrom<1>, LoadFrom<2>, LoadFrom<4>,          // 26-29
		StoreTo<1>, StoreTo<2>, StoreTo<4>, StoreToFrame, Copy,                  // 30-34
		SignExtend8, SignExtend16, Negate, Add, Subtract,                        // 35-39
		Divide, DivideUnsigned, Remainder, RemainderUnsigned, Multiply,          // 40-44
		Multiply, And, Or, Xor, Not,                                             // 45-49
		ShiftLeft, ShiftRight, ShiftRightUnsigned, FloatNegate, FloatAdd,        // 50-54
		FloatSubtract, FloatDivide, FloatMultiply, IntToFloat, FloatToInt,       // 55-59
	};
}
