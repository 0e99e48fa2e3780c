/*
 * Exercises qim::Machine from loading an image to running it against a real Simulation. Images
 * come either from the compiler or from the Code and Image helpers, which can build byte sequences
 * the compiler does not write. The fixture owns the world and the log; a machine gets a pointer to
 * the world, so particle changes are checked directly in sim. Loading comes first and either
 * resolves names into operands or throws. Call then runs the code and reports a RunStatus, after
 * which a test can inspect the stack, the variables and the world.
 */
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "particle_programs/Machine.h"
#include "particle_programs/Parser.h"
#include "particle_programs/ProgramImage.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

using qim::Machine;
using qim::RunStatus;

namespace
{
	// Hand-made images, for what the compiler never writes.
	struct Entry
	{
		// Byte offset of the operand to fill in, counted from the start of the code and not of the
		// image. For a leading const that is 1, just after its opcode.
		uint32_t position;
		std::string name;
	};

	// Builds code by chained calls, as Op returns the object itself. Nothing checks that an opcode
	// gets the operand it needs; the caller picks the overload, and the cut-off operand test
	// depends on that freedom.
	struct Code
	{
		std::vector<uint8_t> bytes;
		Code& Op(uint8_t opcode)
		{
			bytes.push_back(opcode);
			return *this;
		}
		Code& Op(uint8_t opcode, int32_t operand)
		{
			bytes.push_back(opcode);
			qim::AppendWord(bytes, uint32_t(operand));
			return *this;
		}
	};

	void AppendTable(std::vector<uint8_t>& image, const std::vector<Entry>& entries)
	{
		for (const Entry& entry : entries)
			qim::AppendEntry(image, entry.position, entry.name);
	}

	// The two table lengths are unknown until the entries are appended, so they go in as zeros and
	// are overwritten afterwards. With one macro DEFAULT_PT_DUST the entry takes 4 + 1 + 15 = 20
	// bytes, so macroEnd is 36 and the word at 4 becomes 20.
	std::vector<uint8_t> Image(const Code& code, const std::vector<Entry>& macros = {},
	                           const std::vector<Entry>& properties = {})
	{
		std::vector<uint8_t> image = { 'Q', 'V', 'M', '1' };
		qim::AppendWord(image, 0);
		qim::AppendWord(image, 0);
		qim::AppendWord(image, uint32_t(code.bytes.size()));
		AppendTable(image, macros);
		const size_t macroEnd = image.size();
		AppendTable(image, properties);
		qim::WriteWord(image, 4, uint32_t(macroEnd - 16));
		qim::WriteWord(image, 8, uint32_t(image.size() - macroEnd));
		image.insert(image.end(), code.bytes.begin(), code.bytes.end());
		return image;
	}

	class MachineTest : public ::testing::Test
	{
	protected:
		// GoogleTest makes a new fixture for each test, so particles and changed elements do not
		// leak from one test to another. The fixed seed makes draws from the shared random
		// generator repeatable.
		void SetUp() override
		{
			SeedRand(1);
			sim.reset(new Simulation());
		}

		std::vector<uint8_t> Compile(const std::string& source)
		{
			std::istringstream input(source);
			std::ostringstream listing;
			qim::compiler::Parser parser(input, listing);
			parser.SetDumpPath("");
			return parser.Compile();
		}

		// A machine over the world with image loaded; its loader messages go to log.
		std::unique_ptr<Machine> Load(std::vector<uint8_t> image)
		{
			// Emptying the log first means a check sees this load's messages alone. Without it, a
			// line left by an earlier load could satisfy a later search.
			log.str("");
			auto machine = std::make_unique<Machine>(sim.get(), log);
			machine->LoadProgram(std::move(image));
			return machine;
		}

		// The loader's message for a refused image, or "" when it loads.
		std::string Refusal(std::vector<uint8_t> image)
		{
			// A refused image must also leave the machine without a program, so the handler checks
			// that a call answers NoProgram before it returns the message.
			Machine machine(sim.get(), log);
			try
			{
				machine.LoadProgram(std::move(image));
			}
			catch (const std::exception& error)
			{
				EXPECT_EQ(machine.Call(0), RunStatus::NoProgram);
				return error.what();
			}
			return "";
		}

		// Machines are given this as a bare pointer, so it has to outlive them; those made inside
		// a test body are gone before the fixture is.
		std::unique_ptr<Simulation> sim;
		std::ostringstream log;
	};

	const char* const kCool = "function cool(integer i, integer x, integer y) i.temp = 0 end";
	const char* const kGrow = "function grow(integer i, integer x, integer y) create(-1, x, y - 1, [default_pt_dust]) end";
}

//-----------------------------------------------------------------------------------------------
// Loading
//-----------------------------------------------------------------------------------------------

TEST_F(MachineTest, LoadingResolvesPropertiesToOffsetsAndSaysSo)
{
	// The log first lists offsets in steps of four up to 28, where temp is found. The value then
	// goes into the operand at byte 11, and the last four lines are the operands of the four
	// instructions, with 28 now in the third.
	auto machine = Load(Compile(kCool));
	EXPECT_EQ(log.str(), "0\n4\n8\n12\n16\n20\n24\n28\n"
	                     "Property insertion [temp] at 11 with 28\n"
	                     "Got integer 0\nGot integer 0\nGot integer 28\nGot integer 12\n");
	EXPECT_EQ(machine->InstructionCount(), 4);
}

TEST_F(MachineTest, LoadingResolvesMacrosToTheHighestEnabledElement)
{
	const std::string dust = std::to_string(PT_DUST);
	Load(Compile(kGrow));
	// Position 22 follows from the code: four five-byte instructions and a one-byte sub fill bytes
	// 0 to 20, the const opcode is byte 21, and its operand comes next.
	EXPECT_NE(log.str().find("Macro insertion [DEFAULT_PT_DUST] at 22 with " + dust + "\n"), std::string::npos) << log.str();

	// A later element with the same identifier wins only while it is enabled.
	sim->elements[200].Identifier = "DEFAULT_PT_DUST";
	sim->elements[200].Enabled = 1;
	Load(Compile(kGrow));
	EXPECT_NE(log.str().find("Macro insertion [DEFAULT_PT_DUST] at 22 with 200\n"), std::string::npos) << log.str();
	sim->elements[200].Enabled = 0;
	Load(Compile(kGrow));
	EXPECT_NE(log.str().find("with " + dust + "\n"), std::string::npos) << log.str();
}

TEST_F(MachineTest, AnEmptyImageLoadsAndRunsNothing)
{
	// With no code at all the run is over before its first instruction, which counts as finished
	// and not as a missing program.
	auto machine = Load(Image(Code()));
	EXPECT_EQ(machine->InstructionCount(), 0);
	EXPECT_EQ(machine->Call(0), RunStatus::Finished);
	EXPECT_EQ(machine->StackDepth(), 0);
}

TEST_F(MachineTest, BadImagesAreRefusedWithTheLoadersMessage)
{
	// The base image is a 16-byte header, empty tables and two five-byte instructions, 26 bytes in
	// total. Claiming 11 bytes of code, or a one-byte macro table, therefore reaches one byte too
	// far.
	const std::vector<uint8_t> good = Image(Code().Op(qim::OpLoadProp, 52).Op(qim::OpReturn, 12));
	auto with = [&](size_t at, uint32_t value) {
		std::vector<uint8_t> image = good;
		qim::WriteWord(image, at, value);
		return image;
	};
	std::vector<uint8_t> badMagic = good;
	badMagic[3] = '2';
	// One const of five bytes, with its operand in bytes 1 to 4. A four-byte value written at
	// position 2 would need byte 5, which lies past the code.
	const Code constant = Code().Op(qim::OpConst, 0);
	// The identifier exists in the element table but its element is disabled, so the name has to
	// stay unresolved.
	sim->elements[201].Identifier = "DEFAULT_PT_SPARE";
	sim->elements[201].Enabled = 0;
	struct Case
	{
		const char* name;
		std::vector<uint8_t> image;
		const char* message;
	};
	// In the wrapping case 0xfffffff6 is 2^32 - 10. Added to the 10 bytes of code in 32 bits it
	// gives 0, and the lengths would seem to fit, so the loader must not rely on a wrapped sum.
	// Property offsets stop at 52 because the access covers four bytes, 52 to 55. A jump in a
	// one-instruction program may go to 1, the end, but not to 2.
	const Case cases[] = {
		{ "property offset 52 is the last word", good, "" },
		{ "bad magic", badMagic, "Invalid program" },
		{ "shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 15), "Invalid program" },
		{ "code length past the end", with(12, 11), "Invalid program" },
		{ "macro length past the end", with(4, 1), "Invalid program" },
		{ "lengths that wrap 32 bits", with(8, 0xfffffff6u), "Invalid program" },
		{ "property offset 53", Image(Code().Op(qim::OpStoreProp, 53)), "Invalid program" },
		{ "property offset -4", Image(Code().Op(qim::OpLoadProp, -4)), "Invalid program" },
		{ "jump past the end", Image(Code().Op(qim::OpJump, 2)), "Invalid program" },
		{ "jump to the end", Image(Code().Op(qim::OpJump, 1)), "" },
		{ "negative jump", Image(Code().Op(qim::OpJumpE, -1)), "Invalid program" },
		{ "macro position past the code", Image(constant, { { 2, "DEFAULT_PT_DUST" } }), "Invalid program" },
		{ "macro in a const operand", Image(constant, { { 1, "DEFAULT_PT_DUST" } }), "" },
		{ "unknown macro", Image(constant, { { 1, "DEFAULT_PT_NOSUCHTHING" } }), "Unresolved value: DEFAULT_PT_NOSUCHTHING" },
		{ "disabled element", Image(constant, { { 1, "DEFAULT_PT_SPARE" } }), "Unresolved value: DEFAULT_PT_SPARE" },
		{ "unknown property", Image(constant, {}, { { 1, "name" } }), "Unresolved value: name" },
		{ "property names match exactly", Image(constant, {}, { { 1, "Temp" } }), "Unresolved value: Temp" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Refusal(c.image), c.message);
	}

	// An entry whose name runs past the table's end.
	std::vector<uint8_t> cut = Image(constant, { { 1, "DEFAULT_PT_DUST" } });
	// Byte 20 is the entry's name length, after the header and the four-byte position. Raising it
	// from 15 to 40 makes the name longer than its 20-byte table.
	cut[20] = 40;
	EXPECT_EQ(Refusal(cut), "Invalid program");
}

//-----------------------------------------------------------------------------------------------
// Running
//-----------------------------------------------------------------------------------------------

TEST_F(MachineTest, OperationsComputeAsTheTableSays)
{
	using namespace qim;
	struct Case
	{
		const char* name;
		Code code;
		std::vector<int32_t> stack; // top first
	};
	// Arithmetic wraps at 32 bits: 65536 * 65536 is 2^32 and leaves 0. INT_MIN / -1 would be
	// 2147483648, which does not fit; the plain C++ division is undefined there, so the machine
	// has to treat it apart. In the jump cases the target counts instructions, so 4 after three
	// instructions and a const is the end of the code, and the 99 is pushed only if the jump falls
	// through.
	const Case cases[] = {
		{ "sub is a - b", Code().Op(OpConst, 7).Op(OpConst, 2).Op(OpSub), { 5 } },
		{ "div truncates toward zero", Code().Op(OpConst, -7).Op(OpConst, 2).Op(OpDiv), { -3 } },
		{ "remainder has the sign of a", Code().Op(OpConst, -7).Op(OpConst, 2).Op(OpRemainder), { -1 } },
		{ "INT_MIN / -1 wraps", Code().Op(OpConst, INT_MIN).Op(OpConst, -1).Op(OpDiv), { INT_MIN } },
		{ "INT_MIN mod -1", Code().Op(OpConst, INT_MIN).Op(OpConst, -1).Op(OpRemainder), { 0 } },
		{ "add wraps", Code().Op(OpConst, INT_MAX).Op(OpConst, 1).Op(OpAdd), { INT_MIN } },
		{ "mul wraps", Code().Op(OpConst, 65536).Op(OpConst, 65536).Op(OpMul), { 0 } },
		{ "neg of INT_MIN", Code().Op(OpConst, INT_MIN).Op(OpNeg), { INT_MIN } },
		{ "inc adds in place", Code().Op(OpConst, 5).Op(OpInc, -7), { -2 } },
		{ "duplicate and discard", Code().Op(OpConst, 4).Op(OpDuplicate).Op(OpConst, 9).Op(OpDiscard), { 4, 4 } },
		{ "store and load a variable", Code().Op(OpConst, 11).Op(OpStore, 20).Op(OpLoad, 20).Op(OpLoad, 20), { 11, 11 } },
		{ "transform: two in, -1 out", Code().Op(OpConst, 1).Op(OpConst, 2).Op(OpTransform), { -1 } },
		{ "jumpl after 2, 3 jumps", Code().Op(OpConst, 2).Op(OpConst, 3).Op(OpJumpL, 4).Op(OpConst, 99), {} },
		{ "jumpl after 3, 2 falls", Code().Op(OpConst, 3).Op(OpConst, 2).Op(OpJumpL, 4).Op(OpConst, 99), { 99 } },
		{ "jumps compare signed", Code().Op(OpConst, -1).Op(OpConst, 1).Op(OpJumpG, 4).Op(OpConst, 99), { 99 } },
		{ "jumpe and jumpne", Code().Op(OpConst, 5).Op(OpConst, 5).Op(OpJumpNE, 5).Op(OpConst, 1).Op(OpConst, 2), { 2, 1 } },
		{ "jump to the start of a later instruction", Code().Op(OpJump, 2).Op(OpConst, 1).Op(OpConst, 2), { 2 } },
		{ "opcodes past 27 do nothing", Code().Op(OpConst, 3).Op(200).Op(28).Op(255), { 3 } },
		{ "getpart off the right edge", Code().Op(OpConst, XRES).Op(OpConst, 0).Op(OpGetPart), { -1 } },
		{ "getpart left of the field", Code().Op(OpConst, -1).Op(OpConst, 5).Op(OpGetPart), { -1 } },
		{ "getpart of an empty pixel", Code().Op(OpConst, 100).Op(OpConst, 100).Op(OpGetPart), { -1 } },
		{ "getpos of an empty slot", Code().Op(OpConst, 7).Op(OpGetPos), { -1, -1 } },
		{ "getpos of a slot past the array", Code().Op(OpConst, NPART).Op(OpGetPos), { -1, -1 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		auto machine = Load(Image(c.code));
		// The assertions stop the test here on a wrong status or depth, because the values
		// compared below exist only on a stack of the expected size.
		ASSERT_EQ(machine->Call(0), RunStatus::Finished);
		ASSERT_EQ(machine->StackDepth(), (int)c.stack.size());
		for (size_t k = 0; k < c.stack.size(); k++)
			EXPECT_EQ(machine->StackValue((int)k), c.stack[k]) << "depth " << k;
	}
}

TEST_F(MachineTest, ParticleOperationsReachTheWorld)
{
	using namespace qim;
	const int i = sim->PartCreate(-3, 40, 50, PT_DMND);
	ASSERT_GE(i, 0);
	sim->parts[i].x = 40.25f; // getpos truncates; the pixel stays 40
	// getpos leaves x under y. storeprop takes its value from below and the particle index from
	// the top, so 1234 is pushed before the load of i. The load at offset 0 reads the call's first
	// argument.
	auto machine = Load(Image(Code()
	                              .Op(OpConst, 40).Op(OpConst, 50).Op(OpGetPart)  // i
	                              .Op(OpDuplicate).Op(OpGetPos)                    // i x y
	                              .Op(OpConst, 1234).Op(OpLoad, 0).Op(OpStoreProp, 44) // tmp = 1234
	                              .Op(OpLoad, 0).Op(OpLoadProp, 28)));             // the temp's bits
	const int32_t arguments[] = { i };
	ASSERT_EQ(machine->Call(0, arguments, 1), RunStatus::Finished);
	// i, x, y and the temperature remain, since storeprop used up both of its inputs.
	ASSERT_EQ(machine->StackDepth(), 4);
	int32_t tempBits;
	// loadprop hands over the raw four bytes without converting the float to an integer, so the
	// expected value is copied bit by bit as well.
	std::memcpy(&tempBits, &sim->parts[i].temp, 4);
	EXPECT_EQ(machine->StackValue(0), tempBits);
	EXPECT_EQ(machine->StackValue(1), 50);
	EXPECT_EQ(machine->StackValue(2), 40);
	EXPECT_EQ(machine->StackValue(3), i);
	EXPECT_EQ(sim->parts[i].tmp, 1234);

	auto killer = Load(Image(Code().Op(OpLoad, 0).Op(OpKill)));
	ASSERT_EQ(killer->Call(0, arguments, 1), RunStatus::Finished);
	EXPECT_EQ(killer->StackValue(0), 0);
	EXPECT_EQ(sim->parts[i].type, 0);
	// pmap is indexed by row first: y is 50 and x is 40.
	EXPECT_EQ(sim->pmap[50][40], 0);
	EXPECT_EQ(sim->CheckMaps(), "");
}

TEST_F(MachineTest, TheWorkedProgramsChangeTheWorldAsWritten)
{
	const int i = sim->PartCreate(-3, 30, 60, PT_DMND);
	ASSERT_GE(i, 0);
	// A temperature other than 0 makes the effect of the program visible. Its integer 0 is stored
	// as raw bits, and those are also the bits of 0.0f.
	sim->parts[i].temp = 500.0f;
	const int32_t arguments[] = { i, 30, 60 };

	auto cool = Load(Compile(kCool));
	ASSERT_EQ(cool->Call(0, arguments, 3), RunStatus::Finished);
	EXPECT_EQ(sim->parts[i].temp, 0.0f);

	auto grow = Load(Compile(kGrow));
	ASSERT_EQ(grow->Call(0, arguments, 3), RunStatus::Finished);
	// The program creates at y - 1, so the row is 59 and not 60. The mask keeps the low byte of
	// the map entry, which holds the type.
	EXPECT_EQ(sim->pmap[59][30] & 0xff, PT_DUST);
	EXPECT_EQ(grow->StackDepth(), 0); // create's answer was discarded
}

TEST_F(MachineTest, EveryRunStartsFromFreshStackPositions)
{
	// A local variable makes the function's return raise the argument position by 16 while
	// the caller lowered it by 12, and the code runs on through the second function's return.
	auto machine = Load(Compile("function f(integer i, integer x, integer y) integer a "
	                            "a = x * 1000 + y end "
	                            "function g(integer b) end"));
	// In a single call the position ends 8 bytes above its start: down 12, then up 16 and 4.
	// Carried over from call to call that would add up to 800 bytes, so repeating the call shows
	// that the start is reset. The arguments change with the call number, so values left from the
	// call before would not match.
	for (int call = 0; call < 100; call++)
	{
		SCOPED_TRACE(call);
		const int32_t arguments[] = { call, 7 * call, 3 };
		ASSERT_EQ(machine->Call(0, arguments, 3), RunStatus::Finished);
		EXPECT_EQ(machine->Variable(0), call);
		EXPECT_EQ(machine->Variable(4), 7 * call);
		EXPECT_EQ(machine->Variable(8), 3);
		EXPECT_EQ(machine->Variable(12), 7 * call * 1000 + 3);
		EXPECT_EQ(machine->ArgumentPosition(), Machine::kArgumentStart - 12 + 16 + 4);
	}
}

//-----------------------------------------------------------------------------------------------
// Hostile programs: each stops with a status, and the machine runs the next call as new
//-----------------------------------------------------------------------------------------------

TEST_F(MachineTest, HostileProgramsStopWithAStatus)
{
	using namespace qim;
	// Storing to a real particle gets past the slot checks, so the two bad-type cases fail on the
	// type alone.
	const int live = sim->PartCreate(-3, 20, 20, PT_DMND);
	ASSERT_GE(live, 0);
	// Each round pushes a value and jumps back. The expected status is StackOverflow, so the stack
	// has to fill before the limit on instructions is reached.
	Code flood; // pushes until something gives
	flood.Op(OpConst, 1).Op(OpJump, 0);
	struct Case
	{
		const char* name;
		Code code;
		RunStatus status;
	};
	// A property offset need not be a multiple of four. Storing -1 at offset 2 covers the upper
	// half of type and the lower half of life, so the type that would result must be checked, not
	// just stores at offset 0.
	const Case cases[] = {
		{ "pop from an empty stack", Code().Op(OpDiscard), RunStatus::StackUnderflow },
		{ "binary operation on one value", Code().Op(OpConst, 1).Op(OpAdd), RunStatus::StackUnderflow },
		{ "create on three values", Code().Op(OpConst, 1).Op(OpConst, 1).Op(OpConst, 1).Op(OpCreate), RunStatus::StackUnderflow },
		{ "store with nothing pushed", Code().Op(OpStore, 0), RunStatus::StackUnderflow },
		{ "endless pushes", flood, RunStatus::StackOverflow },
		{ "divide by zero", Code().Op(OpConst, 1).Op(OpConst, 0).Op(OpDiv), RunStatus::DivideByZero },
		{ "remainder by zero", Code().Op(OpConst, 1).Op(OpConst, 0).Op(OpRemainder), RunStatus::DivideByZero },
		{ "kill past the array", Code().Op(OpConst, 300000).Op(OpKill), RunStatus::BadParticle },
		{ "kill at -1", Code().Op(OpConst, -1).Op(OpKill), RunStatus::BadParticle },
		{ "storeprop at -1", Code().Op(OpConst, 5).Op(OpConst, -1).Op(OpStoreProp, 4), RunStatus::BadParticle },
		{ "loadprop past the array", Code().Op(OpConst, NPART).Op(OpLoadProp, 0), RunStatus::BadParticle },
		{ "create in a slot past the array", Code().Op(OpConst, NPART).Op(OpConst, 9).Op(OpConst, 9).Op(OpConst, 1).Op(OpCreate),
		  RunStatus::BadParticle },
		{ "create with a bad selector", Code().Op(OpConst, -4).Op(OpConst, 9).Op(OpConst, 9).Op(OpConst, 1).Op(OpCreate),
		  RunStatus::BadParticle },
		{ "type outside the element table", Code().Op(OpConst, PT_NUM).Op(OpConst, live).Op(OpStoreProp, 0), RunStatus::BadType },
		{ "type made from a word across it", Code().Op(OpConst, -1).Op(OpConst, live).Op(OpStoreProp, 2), RunStatus::BadType },
		{ "variable below the stack", Code().Op(OpLoad, 768), RunStatus::BadVariable },
		{ "variable above the stack", Code().Op(OpConst, 1).Op(OpStore, -257), RunStatus::BadVariable },
		{ "variable far away", Code().Op(OpLoad, INT_MIN), RunStatus::BadVariable },
		{ "enter past the stack", Code().Op(OpEnter, 769), RunStatus::BadFrame },
		{ "return past the stack", Code().Op(OpReturn, INT_MAX), RunStatus::BadFrame },
		{ "enter by INT_MIN", Code().Op(OpEnter, INT_MIN), RunStatus::BadFrame },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		auto machine = Load(Image(c.code));
		EXPECT_EQ(machine->Call(0), c.status);
		// A failed run must leave the evaluation position inside its area, whatever instruction
		// stopped it.
		EXPECT_GE(machine->EvaluationPosition(), Machine::kEvaluationFloor);
		EXPECT_LE(machine->EvaluationPosition(), Machine::kEvaluationStart);
		// INT_MAX lies beyond the last instruction, so this call has nothing to execute. That it
		// finishes with an empty stack shows that nothing from the failed run carried over.
		EXPECT_EQ(machine->Call(INT_MAX), RunStatus::Finished);
		EXPECT_EQ(machine->StackDepth(), 0);
	}
	// The refused type stores must not have written first and checked afterwards.
	EXPECT_EQ(sim->parts[live].type, PT_DMND);
	EXPECT_EQ(sim->CheckMaps(), "");

	// Pushing the whole variable area as arguments is the most a caller may do.
	auto machine = Load(Image(Code()));
	// An argument takes four bytes, so kArgumentStart / 4 of them fill the area exactly. The
	// vector holds one more, which is refused; passing one fewer reaches the limit and runs.
	std::vector<int32_t> arguments(Machine::kArgumentStart / 4 + 1, 1);
	EXPECT_EQ(machine->Call(0, arguments.data(), (int)arguments.size()), RunStatus::TooManyArguments);
	EXPECT_EQ(machine->Call(0, arguments.data(), (int)arguments.size() - 1), RunStatus::Finished);
}

// A free slot's life is the free list's link: a program that wrote it sent the next creation
// out of the array. Every read or write of a slot that holds no particle now stops the run and
// leaves the slot as it was.
TEST_F(MachineTest, ReadsAndWritesOfAFreeSlotStopTheRun)
{
	using namespace qim;
	// The middle one of three particles, so the freed slot has live neighbours on both sides.
	const int freed = 1;
	struct Case
	{
		const char* name;
		Code code;
	};
	// The case at offset 2 slips past a look at the type alone: on a little-endian machine the
	// zero half of the word falls on type and PT_DUST lands in life, so the type would still read
	// 0.
	const Case cases[] = {
		{ "life of a free slot", Code().Op(OpConst, 100000000).Op(OpConst, freed).Op(OpStoreProp, 4) },
		{ "type of a free slot", Code().Op(OpConst, PT_DUST).Op(OpConst, freed).Op(OpStoreProp, 0) },
		{ "word across a free slot's type", Code().Op(OpConst, PT_DUST << 16).Op(OpConst, freed).Op(OpStoreProp, 2) },
		{ "read of a free slot", Code().Op(OpConst, freed).Op(OpLoadProp, 4) },
		{ "create in a free slot", Code().Op(OpConst, freed).Op(OpConst, 9).Op(OpConst, 9).Op(OpConst, PT_DUST).Op(OpCreate) },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Starting from an empty world makes creation hand out slots 0, 1 and 2 in order, which
		// the assertion in the loop confirms.
		sim->ClearSim();
		for (int k = 0; k < 3; k++)
			ASSERT_EQ(sim->PartCreate(SLOT_FORCED, 10 + k, 10, PT_DMND), k);
		sim->PartKill(freed);
		// The whole particle is copied, so the memcmp after the run notices a change in any field
		// and not just in the one the program aimed at.
		const Particle before = sim->parts[freed];
		auto machine = Load(Image(c.code));
		EXPECT_EQ(machine->Call(0), RunStatus::EmptySlot);
		EXPECT_EQ(std::memcmp(&before, &sim->parts[freed], sizeof before), 0);
		EXPECT_EQ(sim->CheckMaps(), "");
		// Two creations test the free list itself. The first has to reuse slot 1 and the second
		// has to go on to 3, the first slot not yet used; a damaged link would send one of them
		// elsewhere.
		EXPECT_EQ(sim->PartCreate(SLOT_FORCED, 20, 20, PT_DMND), freed);
		EXPECT_EQ(sim->PartCreate(SLOT_FORCED, 21, 20, PT_DMND), 3);
	}
}

// A jump back to itself ran for ever, and so, for all practical purposes, did neighbour loops
// nested eight deep (9^8 cells): the particle pass never ended. A run now stops after a fixed
// number of instructions, which three nested loops over a small body stay well inside.
TEST_F(MachineTest, AProgramThatRunsTooLongStops)
{
	using namespace qim;
	auto spin = Load(Image(Code().Op(OpJump, 0)));
	EXPECT_EQ(spin->Call(0), RunStatus::TooLong);
	// The limit applies to one run, so the machine can be called again after it was reached.
	EXPECT_EQ(spin->Call(INT_MAX), RunStatus::Finished);

	const int i = sim->PartCreate(SLOT_FORCED, 50, 50, PT_DMND);
	ASSERT_GE(i, 0);
	const int32_t arguments[] = { i, 50, 50 };
	// For depth 1 this gives a loop over na around the increment. A loop visits the 3 by 3 block
	// around the particle, its own cell included, so the body runs 9^depth times: 729 at depth 3
	// and 43046721 at depth 8.
	auto nested = [](int depth) {
		std::string source = "function f(integer i, integer x, integer y) ";
		for (int d = 0; d < depth; d++)
			source += "neighbour n" + std::string(1, char('a' + d)) + " of i do ";
		source += "i.tmp = i.tmp + 1";
		for (int d = 0; d < depth; d++)
			source += " end";
		return source + " end";
	};
	auto three = Load(Compile(nested(3)));
	EXPECT_EQ(three->Call(0, arguments, 3), RunStatus::Finished);
	// The exact count shows that the run was not cut short; a status alone would not tell how
	// often the body ran.
	EXPECT_EQ(sim->parts[i].tmp, 9 * 9 * 9);
	auto eight = Load(Compile(nested(8)));
	EXPECT_EQ(eight->Call(0, arguments, 3), RunStatus::TooLong);
}

TEST_F(MachineTest, ACutOffOperandIsNoInstructionOfItsOwn)
{
	// The code ends after one byte of the second operand. That instruction still counts, with 0 as
	// its operand and not the stray 1. Decoded as an opcode, the byte 1 would be a store, which
	// would raise the count to three and take a value off the stack.
	Code code;
	code.Op(qim::OpConst, 3).Op(qim::OpConst);
	code.bytes.push_back(1); // one byte of a four-byte operand
	auto machine = Load(Image(code));
	EXPECT_EQ(machine->InstructionCount(), 2);
	ASSERT_EQ(machine->Call(0), RunStatus::Finished);
	EXPECT_EQ(machine->StackValue(0), 0);
	EXPECT_EQ(machine->StackValue(1), 3);
}
