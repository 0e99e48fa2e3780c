// A general stack machine's operation set: 60 handlers in one table indexed by opcode, the
// machine state they work on and the exceptions they throw. It stands apart from the particle
// programs (Machine.h), which never use it; nothing here runs a program or loads one.
//
// Memory is one byte buffer. Stack positions must lie below stackSize (the stack grows down,
// 4 bytes per value, from stackSize); data accesses must lie inside dataSize. Values are 32-bit
// integers or floats, little-endian. Binary operations pop b (the top) and then a.
//
// Frames: opcode 3 (operand = frame size in bytes, at least 8) turns
//     ... return-address              into   ... 0 * ((size-8)/4)  return-address  0
// with the frame position at the return address, so the frame's words lie above it; opcode 4
// with the same operand undoes that and jumps to the return address.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vm
{
	class RuntimeException : public std::exception
	{
	public:
		RuntimeException() = default;
		explicit RuntimeException(std::string text) : text(std::move(text)) {}
		const char* what() const noexcept override
		{
			return text.empty() ? "VirtualMachine runtime exception" : text.c_str();
		}

	private:
		std::string text;
	};

	class StackUnderflowException : public RuntimeException
	{
	public:
		StackUnderflowException() : RuntimeException("VirtualMachine Stack underflow") {}
	};

	class AccessViolationException : public RuntimeException
	{
	public:
		AccessViolationException() : RuntimeException("VirtualMachine Access violation") {}
		explicit AccessViolationException(int64_t address)
			: RuntimeException("VirtualMachine Access violation at " + std::to_string(address)) {}
	};

	struct VirtualMachine
	{
		// Zero-filled memory of max(stackSize, dataSize) bytes; the stack starts empty at stackSize.
		VirtualMachine(uint32_t stackSize, uint32_t dataSize);

		std::vector<uint8_t> memory;
		uint32_t stackSize;
		uint32_t dataSize;
		int32_t registers[3] = {}; // scratch: the last binary operation's a, b and result
		int64_t sp;                // stack position: the top value's byte
		int64_t fp = 0;            // frame position
		int32_t pc = 0;            // program counter, a memory address
		bool flag = false;         // whether the last comparison's condition held

		void Push(int32_t value);  // throws AccessViolationException when the stack is full
		int32_t Pop();             // throws StackUnderflowException when it is empty
		int32_t Read(int64_t address, int size) const;         // data access, zero-extended
		void Write(int64_t address, int size, int32_t value);  // data access
	};

	// Every handler takes the machine and the instruction's operand and returns 0, except the
	// copy (34), which returns -1.
	typedef int (*Handler)(VirtualMachine& machine, int32_t operand);
	constexpr int kHandlerCount = 60;
	extern const Handler kHandlers[kHandlerCount];
}
