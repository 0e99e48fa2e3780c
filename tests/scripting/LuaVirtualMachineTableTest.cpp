/*
 * Follows a particle program from its source text to its effect on the world. vm.loadProgram
 * compiles the text into a machine held by a Lua userdata, elements.property installs that machine
 * as an element's Update rule, and the simulation's Update then runs it for the particles of that
 * element. The tests check the identity and lifetime of machines, the errors of bad sources, and
 * that programs writing impossible values leave the particle array, maps and free list consistent.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <lua.hpp>
#include "LuaScriptTest.h"
#include "game/GameModel.h"
#include "particle_programs/Machine.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/LuaVirtualMachineTable.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// One interpreter per test, working in the client's scratch folder (each compile writes
	// "test.qvm" there).
	class LuaVirtualMachine : public GameModelTest
	{
	protected:
		// The folder is entered before the interpreter is built, since members are initialised in
		// the order they are declared. There is no controller here, so scripts in these tests must
		// keep to what the model alone can do. The two raw pointers set below belong to the model
		// and the interpreter.
		LuaVirtualMachine() : work(client.folder.path), lua(std::make_unique<LuaScriptInterface>(nullptr, model.get()))
		{
			sim = model->GetSimulation();
			L = lua->GetState();
		}
		// Closes the interpreter while the model of the base class, which it was given as a plain
		// pointer, still exists.
		~LuaVirtualMachine() override { lua.reset(); }

		std::string Run(const std::string& line) { return RunLine(*lua, line); }
		std::string Fails(const std::string& line) { return FailLine(*lua, line); }

		// The machine in the global name, or null.
		qim::Machine* Global(const char* name)
		{
			// The stack is left as it was found. The pointer outlives the pop because the global
			// still refers to the userdata; once a script clears that global, a pointer taken
			// earlier may dangle.
			lua_getglobal(L, name);
			qim::Machine* machine = LuaToMachine(L, -1);
			lua_pop(L, 1);
			return machine;
		}

		// Compiles source into the global m and installs it as the element's rule, as a script does.
		void Install(int element, const std::string& source)
		{
			// The source is pasted between double quotes, so it must contain neither a double
			// quote nor a line break. A failed assertion here leaves this helper but not the test
			// that called it.
			Run("m = vm.loadProgram(\"" + source + "\")");
			ASSERT_NE(Global("m"), nullptr);
			Run("elements.property(" + std::to_string(element) + ", 'Update', m)");
			ASSERT_EQ(ScriptContext().programs[element], Global("m"));
		}

		// A row of insulator, which neither moves, conducts heat nor has a rule of its own.
		void Row(int y, int x0, int x1)
		{
			// Both ends are included: 50 to 59 makes ten particles.
			for (int x = x0; x <= x1; x++)
				ASSERT_GE(sim->PartCreate(-3, x, y, PT_INSL), 0);
		}

		WorkInFolder work;
		std::unique_ptr<LuaScriptInterface> lua;
		Simulation* sim;
		lua_State* L;
	};
}

TEST_F(LuaVirtualMachine, LoadProgramGivesADistinctMachineEachCall)
{
	const std::string source = "function f(integer i, integer x, integer y) end";
	Run("a = vm.loadProgram('" + source + "') b = virtualMachine.loadProgram('" + source + "')");
	// getmetatable answers a text instead of a table, which in Lua means the metatable is hidden
	// from scripts behind its __metatable field.
	EXPECT_EQ(Run("return type(a), a ~= b, vm == virtualMachine, getmetatable(a)"), "userdata, true, true, machine");
	EXPECT_NE(Global("a"), nullptr);
	EXPECT_NE(Global("a"), Global("b"));
	EXPECT_TRUE(LuaIsMachine(Global("a")));
}

TEST_F(LuaVirtualMachine, CompileAndLoadFailuresBecomeScriptErrors)
{
	struct Case
	{
		const char* call;
		const char* message;
	};
	// The number 5 gets as far as the compiler because Lua turns numbers into strings where a
	// string is wanted; a table is refused before that. Names in square brackets are looked up in
	// capitals, which is why the message shows NOSUCHTHING.
	const Case cases[] = {
		{ "vm.loadProgram('garbage')", "Expecting function got garbage" },
		{ "vm.loadProgram(5)", "Expecting function got 5" },
		{ "vm.loadProgram('function f() a = 1 end')", "Could not find the variable \"a\" in the current scope" },
		{ "vm.loadProgram('function f(integer i) i.name = 1 end')", "Unresolved value: name" },
		{ "vm.loadProgram('function f() integer a a = [nosuchthing] end')", "Unresolved value: NOSUCHTHING" },
		{ "vm.loadProgram({})", "string expected" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.call);
		const std::string error = Fails(c.call);
		EXPECT_NE(error.find(c.message), std::string::npos) << error;
	}
	// The interpreter goes on, and pcall sees the message.
	EXPECT_EQ(Run("local ok, e = pcall(vm.loadProgram, 'x') return ok, e"), "false, Expecting function got x");
}

TEST_F(LuaVirtualMachine, OnlyRecordsTheLoaderMadeAreMachines)
{
	Run("light = io.stdout r = vm.loadProgram('function f() end')");
	// The address is right but the value is a bare pointer without the loader's userdata around
	// it, so the lookup has to judge the Lua value and not the address.
	lua_pushlightuserdata(L, Global("r"));
	EXPECT_EQ(LuaToMachine(L, -1), nullptr) << "a light userdata with a machine's address";
	lua_pop(L, 1);
	EXPECT_EQ(Global("light"), nullptr) << "a userdata of another kind";
	EXPECT_EQ(Global("nothing"), nullptr);
	int local = 0;
	EXPECT_FALSE(LuaIsMachine(&local));
	EXPECT_FALSE(LuaIsMachine(nullptr));
}

TEST_F(LuaVirtualMachine, AnInstalledProgramRunsForEveryParticleOfItsElement)
{
	Row(100, 50, 59);
	// Every temperature is set well away from 0, so a 0 after the frame can only come from the
	// program. The last active index is itself in use, hence the inclusive loop.
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		sim->parts[i].temp = 500.0f;
	Install(PT_INSL, "function cool(integer i, integer x, integer y) i.temp = 0 end");
	sim->Update();
	int cooled = 0;
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		if (sim->parts[i].type == PT_INSL)
		{
			EXPECT_EQ(sim->parts[i].temp, 0.0f) << i;
			cooled++;
		}
	EXPECT_EQ(cooled, 10);

	// The rule stays when the script forgets its machine.
	Install(PT_INSL, "function grow(integer i, integer x, integer y) create(-1, x, y - 1, [default_pt_dust]) end");
	// With the global gone, a full collection would free the machine unless the installed rule
	// keeps it alive by itself.
	Run("m = nil collectgarbage('collect')");
	sim->Update();
	// The low eight bits of a map entry are the type and the bits above are the particle's index.
	// Each insulator in row 100 must have put dust directly above itself.
	for (int x = 50; x <= 59; x++)
		EXPECT_EQ(sim->pmap[99][x] & 0xff, PT_DUST) << x;
	EXPECT_EQ(sim->CheckMaps(true), "");
}

TEST_F(LuaVirtualMachine, TheRuleSeesItsParticleAndAnIfTakesOneBranch)
{
	Row(80, 30, 32);
	// The branch and the row are packed into one number: column 31 gives 1080, column 30 gives
	// 2080 and column 32 gives 3080. Had a second branch run as well, k would end with the wrong
	// thousand. tmp2 shows that i is the particle's own index.
	Install(PT_INSL, "function mark(integer i, integer x, integer y) integer k "
	                 "if x == 31 then k = 1 elseif x == 30 then k = 2 else k = 3 end "
	                 "i.tmp = k * 1000 + y  i.tmp2 = i end");
	sim->Update();
	for (int x = 30; x <= 32; x++)
	{
		SCOPED_TRACE(x);
		const int i = sim->pmap[80][x] >> 8;
		ASSERT_EQ(sim->parts[i].type, PT_INSL);
		EXPECT_EQ(sim->parts[i].tmp, (x == 31 ? 1 : x == 30 ? 2 : 3) * 1000 + 80);
		EXPECT_EQ(sim->parts[i].tmp2, i);
	}
}

TEST_F(LuaVirtualMachine, HostileProgramsLeaveTheWorldWhole)
{
	Row(120, 40, 44);
	// In turn: an index past the array, the index -1, a division by zero, a type that is no
	// element, and 2139095039, which is 0x7F7FFFFF, the bits of the largest finite float. Each
	// program replaces the one before in the same world, so damage from one would carry over to
	// the next.
	const char* const programs[] = {
		"function f(integer i, integer x, integer y) kill(300000) end",
		"function f(integer i, integer x, integer y) integer j  j = 0 - 1  j.life = 5 end",
		"function f(integer i, integer x, integer y) i.life = x / (y - y) end",
		"function f(integer i, integer x, integer y) i.type = 300 end",
		// a huge float's bits in its own position: the particle leaves the field
		"function f(integer i, integer x, integer y) i.x = 2139095039 end",
	};
	for (const char* source : programs)
	{
		SCOPED_TRACE(source);
		Install(PT_INSL, source);
		// Several frames run because a bad value written in one frame may do its harm when the
		// next one reads it.
		for (int frame = 0; frame < 3; frame++)
			sim->Update();
		EXPECT_EQ(sim->CheckMaps(true), "");
	}
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		EXPECT_NE(sim->parts[i].type, 300);
	EXPECT_EQ(sim->pmap[120][40], 0) << "the particle whose position went off the field is gone";
}

// The program of the report: it wrote the life of the free slot after its particle, and the
// next creation followed that link out of the array (the game crashed within a second).
TEST_F(LuaVirtualMachine, AProgramThatWritesAFreeSlotLeavesTheFreeListWhole)
{
	Run("local m = vm.loadProgram(\"function f(integer i, integer x, integer y) integer k k = i + 1 "
	    "k.life = 100000000 create(-1, x, y - 1, [default_pt_dust]) create(-1, x + 1, y - 1, [default_pt_dust]) end\") "
	    "elem.property(elem.DEFAULT_PT_STNE, 'Update', m) "
	    "sim.partCreate(-1, 100, 100, elem.DEFAULT_PT_STNE)");
	for (int frame = 0; frame < 30; frame++)
	{
		sim->Update();
		ASSERT_EQ(sim->CheckMaps(true), "") << "frame " << frame;
	}
	// Fifty ordinary creations take slots from the free list, so a link still pointing out of the
	// array would be followed here.
	for (int n = 0; n < 50; n++)
		EXPECT_GE(sim->PartCreate(SLOT_NORMAL, 200 + n, 200, PT_DMND), 0);
	EXPECT_EQ(sim->CheckMaps(), "");
}
