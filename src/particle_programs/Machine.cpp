#include "particle_programs/Machine.h"
#include <cstring>
#include <iostream>
#include <ostream>
#include "particle_programs/ProgramImage.h"
#include "simulation/Element.h"
#include "simulation/Simulation.h"

namespace qim
{
	namespace
	{
		constexpr uint32_t kLastPropertyOffset = sizeof(Particle) - 4; // 52: a word inside the record

		bool IsJump(int opcode)
		{
			return opcode >= OpJumpE && opcode <= OpJump;
		}

		// Walks one name table of the image: entries of a 4-byte code position, a 1-byte length and
		// the name, while at least five bytes remain. Checks that each entry lies inside the table
		// and that its position leaves room for a 4-byte operand inside the code.
		template <typename Visit>
		void ForEachEntry(const std::vector<uint8_t>& image, size_t begin, size_t end, size_t codeLength, Visit visit)
		{
			size_t cursor = begin;
			while (cursor + 4 < end)
			{
				const uint32_t position = ReadWord(image.data(), cursor);
				const size_t length = image[cursor + 4];
				cursor += 5;
				if (length > end - cursor)
					throw InvalidProgramException();
				const std::string name(reinterpret_cast<const char*>(image.data()) + cursor, length);
				cursor += length;
				if (uint64_t(position) + 3 >= codeLength)
					throw InvalidProgramException();
				visit(position, name);
			}
		}

		// A float particle field as an integer coordinate, truncated toward zero; -1 where the value
		// has no int (a program may have written any bits there).
		int32_t Truncate(float v)
		{
			return v > -2147483648.0f && v < 2147483648.0f ? int32_t(v) : -1;
		}
	}

	const char* RunStatusText(RunStatus status)
	{
		switch (status)
		{
		case RunStatus::Finished: return "finished";
		case RunStatus::NoProgram: return "no program loaded";
		case RunStatus::StackOverflow: return "stack overflow";
		case RunStatus::StackUnderflow: return "stack underflow";
		case RunStatus::BadVariable: return "variable outside the stack";
		case RunStatus::BadFrame: return "frame outside the stack";
		case RunStatus::BadParticle: return "particle index out of range";
		case RunStatus::EmptySlot: return "slot holds no particle";
		case RunStatus::BadType: return "element number out of range";
		case RunStatus::DivideByZero: return "division by zero";
		case RunStatus::TooLong: return "ran too long";
		case RunStatus::TooManyArguments: return "too many arguments";
		}
		return "unknown";
	}

	Machine::Machine(Simulation* sim) : Machine(sim, std::cout) {}

	Machine::Machine(Simulation* sim, std::ostream& log) : sim(sim), log(log) {}

	//-------------------------------------------------------------------------------------------
	// [SECTION] Loading
	//-------------------------------------------------------------------------------------------

	void Machine::LoadProgram(std::vector<uint8_t> image)
	{
		loaded = false;
		instructions.clear();
		if (image.size() < kImageHeaderSize || std::memcmp(image.data(), kImageMagic, 4) != 0)
			throw InvalidProgramException();
		const uint64_t macroLength = ReadWord(image.data(), kMacroLengthOffset);
		const uint64_t propertyLength = ReadWord(image.data(), kPropertyLengthOffset);
		const uint64_t codeLength = ReadWord(image.data(), kCodeLengthOffset);
		if (kImageHeaderSize + macroLength + propertyLength + codeLength > image.size())
			throw InvalidProgramException();
		const size_t macros = kImageHeaderSize;
		const size_t properties = macros + size_t(macroLength);
		const size_t code = properties + size_t(propertyLength);

		ResolveMacros(image, macros, properties, code, size_t(codeLength));
		ResolveProperties(image, properties, code, code, size_t(codeLength));
		Decode(image.data() + code, size_t(codeLength));
		evaluationPosition = kEvaluationStart;
		argumentPosition = kArgumentStart;
		loaded = true;
	}

	void Machine::ResolveMacros(std::vector<uint8_t>& image, size_t begin, size_t end, size_t code, size_t codeLength)
	{
		ForEachEntry(image, begin, end, codeLength, [&](uint32_t position, const std::string& name) {
			// The highest enabled element with that identifier wins.
			int value = -1;
			for (int t = PT_NUM - 1; t >= 0 && value < 0 && sim; t--)
			{
				const Element& element = sim->elements[t];
				if (element.Enabled && element.Identifier && name == element.Identifier)
					value = t;
			}
			if (value < 0)
				throw UnresolvedValueException(name);
			log << "Macro insertion [" << name << "] at " << position << " with " << value << "\n";
			WriteWord(image, code + position, uint32_t(value));
		});
	}

	void Machine::ResolveProperties(std::vector<uint8_t>& image, size_t begin, size_t end, size_t code, size_t codeLength)
	{
		const std::vector<PropertyDescriptor> fields = Particle::GetPropertyList();
		ForEachEntry(image, begin, end, codeLength, [&](uint32_t position, const std::string& name) {
			// Only the 32-bit kinds: a program reads and writes whole words.
			int offset = -1;
			for (const PropertyDescriptor& field : fields)
			{
				log << field.Offset << "\n";
				if (name == field.Name && field.Type >= StructProperty_ParticleType && field.Type <= StructProperty_Float)
				{
					offset = field.Offset;
					break;
				}
			}
			if (offset < 0)
				throw UnresolvedValueException(name);
			log << "Property insertion [" << name << "] at " << position << " with " << offset << "\n";
			WriteWord(image, code + position, uint32_t(offset));
		});
	}

	void Machine::Decode(const uint8_t* code, size_t length)
	{
		// Capacity: the smallest power of two not below the code length.
		size_t capacity = 1;
		while (capacity < length)
			capacity *= 2;
		instructions.reserve(capacity);
		for (size_t at = 0; at < length;)
		{
			Instruction instruction = { code[at++], 0 };
			if (HasOperand(unsigned(instruction.opcode)))
			{
				if (length - at < kOperandSize)
					at = length; // a cut-off operand: the instruction keeps 0, the stray bytes are not code
				else
				{
					instruction.operand = int32_t(ReadWord(code, at));
					at += kOperandSize;
					log << "Got integer " << instruction.operand << "\n";
				}
			}
			if ((instruction.opcode == OpLoadProp || instruction.opcode == OpStoreProp) &&
			    uint32_t(instruction.operand) > kLastPropertyOffset)
				throw InvalidProgramException();
			instructions.push_back(instruction);
		}
		// A jump may land on any instruction or on the end of the code, nowhere else.
		for (const Instruction& instruction : instructions)
			if (IsJump(instruction.opcode) && uint32_t(instruction.operand) > instructions.size())
				throw InvalidProgramException();
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] Running
	//-------------------------------------------------------------------------------------------

	int32_t Machine::StackValue(int depth) const
	{
		int32_t value;
		std::memcpy(&value, stack + evaluationPosition + 4 * depth, 4);
		return value;
	}

	int32_t Machine::Variable(int offset) const
	{
		int32_t value;
		std::memcpy(&value, stack + kFramePosition - offset, 4);
		return value;
	}

	RunStatus Machine::Call(int entry, const int32_t* arguments, int count)
	{
		if (!loaded)
			return RunStatus::NoProgram;
		evaluationPosition = kEvaluationStart;
		argumentPosition = kArgumentStart;
		if (count < 0 || count > kArgumentStart / 4)
			return RunStatus::TooManyArguments;
		for (int k = 0; k < count; k++)
		{
			argumentPosition -= 4;
			std::memcpy(stack + argumentPosition, &arguments[k], 4);
		}
		return Run(entry);
	}

	RunStatus Machine::Run(int entry)
	{
		// Hot values live in locals and are written back on every way out.
		const Instruction* const code = instructions.data();
		const int count = (int)instructions.size();
		uint8_t* const s = stack;
		int ep = evaluationPosition;
		int64_t ap = argumentPosition;
		RunStatus status = RunStatus::Finished;

		auto depth = [&]() { return (kEvaluationStart - ep) / 4; };
		auto push = [&](int32_t v) { ep -= 4; std::memcpy(s + ep, &v, 4); };
		auto pop = [&]() { int32_t v; std::memcpy(&v, s + ep, 4); ep += 4; return v; };
		auto top = [&]() { int32_t v; std::memcpy(&v, s + ep, 4); return v; };
		auto setTop = [&](int32_t v) { std::memcpy(s + ep, &v, 4); };
		auto room = [&](int pushes) { return ep - 4 * pushes >= kEvaluationFloor; };
		// The byte of the variable at offset k, or -1 when its word is not inside the stack.
		auto variable = [&](int32_t k) {
			const int64_t at = int64_t(kFramePosition) - k;
			return at >= 0 && at <= kStackSize - 4 ? int(at) : -1;
		};
		auto particle = [&](int32_t i) { return i >= 0 && i < NPART; };
		// Wrapping 32-bit arithmetic, without signed overflow.
		auto wrap = [](uint32_t v) { return int32_t(v); };

		int budget = kRunBudget;
		for (int pc = entry < 0 ? count : entry; pc < count; pc++)
		{
			if (--budget < 0)
			{
				status = RunStatus::TooLong;
				break;
			}
			const int32_t op = code[pc].opcode;
			const int32_t n = code[pc].operand;
			// Pops the instruction needs from the evaluation stack and pushes beyond them.
			static constexpr int8_t kPops[OpCount] = {
				0, 1, 0, 1, 1, 1, 2, 2, 2, 2, 2, 1, 4, 2, 2, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 0, 0, 0};
			static constexpr int8_t kGrowth[OpCount] = {
				1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
			if (op >= OpCount)
				continue; // decoded as an instruction that does nothing
			if (depth() < kPops[op])
			{
				status = RunStatus::StackUnderflow;
				break;
			}
			if (kGrowth[op] && !room(kGrowth[op]))
			{
				status = RunStatus::StackOverflow;
				break;
			}
			switch (op)
			{
			case OpLoad:
			case OpStore:
			{
				const int at = variable(n);
				if (at < 0)
				{
					status = RunStatus::BadVariable;
					break;
				}
				if (op == OpLoad)
				{
					int32_t v;
					std::memcpy(&v, s + at, 4);
					push(v);
				}
				else
				{
					const int32_t v = pop();
					std::memcpy(s + at, &v, 4);
				}
				break;
			}
			case OpConst: push(n); break;
			case OpInc: setTop(wrap(uint32_t(top()) + uint32_t(n))); break;
			case OpDiscard: pop(); break;
			case OpDuplicate: push(top()); break;
			case OpAdd: { const int32_t b = pop(); setTop(wrap(uint32_t(top()) + uint32_t(b))); break; }
			case OpSub: { const int32_t b = pop(); setTop(wrap(uint32_t(top()) - uint32_t(b))); break; }
			case OpMul: { const int32_t b = pop(); setTop(wrap(uint32_t(top()) * uint32_t(b))); break; }
			case OpDiv:
			case OpRemainder:
			{
				const int32_t b = pop(), a = top();
				if (b == 0)
				{
					status = RunStatus::DivideByZero;
					break;
				}
				if (b == -1) // INT_MIN / -1 wraps to INT_MIN like the other operations
					setTop(op == OpDiv ? wrap(0u - uint32_t(a)) : 0);
				else
					setTop(op == OpDiv ? a / b : a % b);
				break;
			}
			case OpNeg: setTop(wrap(0u - uint32_t(top()))); break;
			case OpCreate:
			{
				const int32_t t = pop(), y = pop(), x = pop(), p = pop();
				if (p < SLOT_FORCED || p >= NPART)
				{
					status = RunStatus::BadParticle;
					break;
				}
				if (p >= 0 && !sim->parts[p].type)
				{
					// Reusing a slot that is on the free list would leave it there under a live particle.
					status = RunStatus::EmptySlot;
					break;
				}
				push(sim->PartCreate(p, x, y, t));
				break;
			}
			case OpTransform: pop(); setTop(-1); break;
			case OpGetPart:
			{
				const uint32_t y = uint32_t(pop()), x = uint32_t(top());
				const int r = x < XRES && y < YRES ? sim->pmap[y][x] : 0;
				setTop(r ? r >> 8 : -1);
				break;
			}
			case OpGetPos:
			{
				const int32_t i = top();
				if (particle(i) && sim->parts[i].type)
				{
					setTop(Truncate(sim->parts[i].x));
					push(Truncate(sim->parts[i].y));
				}
				else
				{
					setTop(-1);
					push(-1);
				}
				break;
			}
			case OpKill:
			{
				const int32_t i = top();
				if (!particle(i))
				{
					status = RunStatus::BadParticle;
					break;
				}
				sim->PartKill(i);
				setTop(0);
				break;
			}
			case OpLoadProp:
			{
				const int32_t i = top();
				if (!particle(i))
				{
					status = RunStatus::BadParticle;
					break;
				}
				if (!sim->parts[i].type)
				{
					status = RunStatus::EmptySlot;
					break;
				}
				// Raw words: a float field gives its bit pattern.
				int32_t v;
				std::memcpy(&v, reinterpret_cast<const uint8_t*>(&sim->parts[i]) + n, 4);
				setTop(v);
				break;
			}
			case OpStoreProp:
			{
				const int32_t i = pop(), v = pop();
				if (!particle(i))
				{
					status = RunStatus::BadParticle;
					break;
				}
				// A free slot's life is the free list's link, and a type written there would
				// bring the slot to life while the list still holds it.
				if (!sim->parts[i].type)
				{
					status = RunStatus::EmptySlot;
					break;
				}
				uint8_t* record = reinterpret_cast<uint8_t*>(&sim->parts[i]);
				if (n < 4)
				{
					// The word overlaps the type: the pass indexes element records by it.
					uint8_t head[8];
					std::memcpy(head, record, 8);
					std::memcpy(head + n, &v, 4);
					int32_t type;
					std::memcpy(&type, head, 4);
					if (type < 0 || type >= PT_NUM)
					{
						status = RunStatus::BadType;
						break;
					}
				}
				std::memcpy(record + n, &v, 4);
				break;
			}
			case OpJumpE:
			case OpJumpNE:
			case OpJumpG:
			case OpJumpGE:
			case OpJumpL:
			case OpJumpLE:
			{
				const int32_t b = pop(), a = pop();
				const bool taken = op == OpJumpE ? a == b : op == OpJumpNE ? a != b : op == OpJumpG ? a > b
				                 : op == OpJumpGE ? a >= b : op == OpJumpL ? a < b : a <= b;
				if (taken)
					pc = n - 1; // targets were checked at load: 0..count
				break;
			}
			case OpJump: pc = n - 1; break;
			case OpReturn:
			case OpEnter:
			{
				const int64_t moved = op == OpReturn ? ap + n : ap - n;
				if (moved < 0 || moved > kStackSize)
				{
					status = RunStatus::BadFrame;
					break;
				}
				ap = moved;
				break;
			}
			}
			if (status != RunStatus::Finished)
				break;
		}
		evaluationPosition = ep;
		argumentPosition = int(ap);
		return status;
	}
}
