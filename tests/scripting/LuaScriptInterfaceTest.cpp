/*
 * Feeds lines to the Lua interface and checks the status that Command returns and the text that
 * GetLastError holds afterwards. The tests share the fixture's model, so some prepare particles in
 * C++ and read them through Lua, while others call into Lua and look at the model's log. Globals
 * and pending input last as long as the interpreter, so the order of lines within a test matters.
 * Tests that need a first tick or a console language replace the fixture's interface with a new
 * one.
 */
#include <gtest/gtest.h>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <lua.hpp>
#include "../client/FifoSupport.h"
#include "LuaScriptTest.h"
#include "scripting/LuaClasses.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/VTLScriptInterface.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

TEST_F(LuaScriptTest, ConsoleLineAnswers)
{
	// Status 0 is success, LUA_ERRRUN an error while running, and -1 a line that never ran. Values
	// are joined with ", ", while "; " separates each print and the returned values. An error
	// replaces what was printed before it. Numbers show up to 14 significant digits, so 2^53 loses
	// its last ones.
	struct Case
	{
		const char* line;
		int status;
		const char* answer;
	} cases[] = {
		{ "1+1", 0, "2" },
		{ "return 1, nil, 'a'", 0, "1, nil, a" },
		{ "print('x')", 0, "x" },
		{ "print('x') return 5", 0, "x; 5" },
		{ "print(1, nil, true)", 0, "1, nil, true" },
		{ "local a = 1", 0, "" },
		{ "0.5", 0, "0.5" },
		{ "2^53", 0, "9.007199254741e+15" },
		{ "true, false, 'text'", 0, "true, false, text" },
		{ "error('boom')", LUA_ERRRUN, "console:1: boom" },
		{ "print('lost') error('after')", LUA_ERRRUN, "console:1: after" },
		{ "error()", LUA_ERRRUN, "failed to execute" },
		{ "x = = 1", -1, "console:1: unexpected symbol near '='" },
		{ "!anything", -1, "No interpreter" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.line);
		EXPECT_EQ(c.status, lua->Command(c.line));
		EXPECT_EQ(c.answer, lua->GetLastError());
	}
}

TEST_F(LuaScriptTest, OtherValuesAnswerTheirTypeAndAddress)
{
	for (const char* line : { "{}", "print", "coroutine.create(function() end)" })
	{
		SCOPED_TRACE(line);
		const std::string answer = Answer(line);
		// The address differs from run to run, so only the type name before the colon and the "0x"
		// after it are checked.
		const std::string type = answer.substr(0, answer.find(':'));
		EXPECT_TRUE(type == "table" || type == "function" || type == "thread") << answer;
		EXPECT_NE(answer.find(": 0x"), std::string::npos) << answer;
	}
	// A metatable's __tostring is not asked.
	EXPECT_EQ(Answer("setmetatable({}, {__tostring = function() return 'mine' end})").rfind("table: ", 0), 0u);
}

TEST_F(LuaScriptTest, IncompleteLinesWaitForTheRest)
{
	// A line that merely ends too early is kept, and the next one is added to it. Here "print(i)
	// end" completes the loop, whose two prints give "1; 2".
	EXPECT_EQ(-1, lua->Command("for i=1,2 do"));
	EXPECT_EQ("...", lua->GetLastError());
	// A "!" line leaves the pending Lua input alone.
	lua->Command("!set");
	EXPECT_EQ(0, lua->Command("print(i) end"));
	EXPECT_EQ("1; 2", lua->GetLastError());
	// The input was used up: the next line stands alone.
	EXPECT_EQ("3", Answer("3"));

	// Another error drops the pending input.
	EXPECT_EQ("...", Answer("if true then"));
	// Joined to the pending "if true then" this is a real syntax error, not an unfinished line, so
	// waiting for more would not help.
	EXPECT_EQ(-1, lua->Command("= ="));
	EXPECT_NE("...", lua->GetLastError());
	EXPECT_EQ("4", Answer("4"));
}

TEST_F(LuaScriptTest, PrintOutsideACommandGoesToTheLog)
{
	ASSERT_EQ(0, lua->Command("function f() print('from a hook', 7) end"));
	// Calling f straight through the Lua state bypasses Command, so there is no answer for print
	// to add to.
	lua_State* L = lua->GetState();
	lua_getglobal(L, "f");
	ASSERT_EQ(0, lua_pcall(L, 0, 0, 0));
	EXPECT_EQ(model->GetLog().front(), "from a hook, 7");
}

TEST_F(LuaScriptTest, LibrariesAndTablesAreThere)
{
	ExpectAnswers({
		{ "bit.band(0xff, 0x0f)", "15" },
		{ "type(socket.gettime), type(package.loaded['socket.core'])", "function, table" },
		{ "sim == simulation, elem == elements, ren == renderer, gfx == graphics", "true, true, true, true" },
		{ "fs == fileSystem, vm == virtualMachine, ui == interface", "true, true, true" },
		{ "print == vtl.log", "true" },
		{ "vtl.version.major, vtl.version.minor, vtl.version.build", "88, 1, 272" },
		{ "vtl.mousex, vtl.mousey, vtl.selectedl == ''", "0, 0, true" },
		{ "elem.DEFAULT_PT_DUST", "1" },
		{ "type(debug.getregistry().Luacon_ci)", "userdata" },
	});
}

TEST_F(LuaScriptTest, NeighboursPassOverTheCentreRowAndColumn)
{
	Simulation& sim = *model->GetSimulation();
	// Fills the whole 3 by 3 block, so the particles missing from the answers were passed over,
	// not absent.
	for (int dy = -1; dy <= 1; dy++)
		for (int dx = -1; dx <= 1; dx++)
			ASSERT_GE(sim.PartCreate(-1, 10 + dx, 10 + dy, PT_DUST), 0);
	for (auto [x, y] : { std::pair{ 1, 0 }, { 0, 1 }, { 1, 1 } })
		ASSERT_GE(sim.PartCreate(-1, x, y, PT_DUST), 0);
	// pmap is indexed by row first, so this is the particle at x 11, y 9; its index lies above the
	// low 8 bits. The walk meets it before the one at 11,11.
	const int diagonal = sim.pmap[9][11] >> 8;
	struct Case
	{
		const char* arguments;
		std::string visited;
	} cases[] = {
		{ "10, 10, 1, 1", "9,9 11,9 9,11 11,11 " }, // row by row, the diagonals only
		{ "0, 0, 1, 1", "1,1 " },                   // off the field skipped
		{ "10, 10, 1, 0", "" },                     // a radius of 0 leaves only the centre row
		{ "10, 10", "9,9 11,9 9,11 11,11 " },       // radii 2 by default: nothing further out
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.arguments);
		EXPECT_EQ(c.visited, Answer(std::string("local s = '' for i, x, y in sim.neighbours(") + c.arguments +
		                            ") do s = s .. x .. ',' .. y .. ' ' end return s"));
	}
	EXPECT_EQ(std::to_string(diagonal), Answer("for i, x, y in sim.neighbours(10, 10, 1, 1) do if x == 11 then return i end end"));
	EXPECT_EQ(LUA_ERRRUN, lua->Command("sim.neighbours('a', 1)"));
}

TEST_F(LuaScriptTest, PartsWalkLiveSlotsInOrder)
{
	EXPECT_EQ("", Answer("local s = '' for i in sim.parts() do s = s .. i .. ' ' end return s"));
	Simulation& sim = *model->GetSimulation();
	const int a = sim.PartCreate(-1, 5, 5, PT_DUST);
	const int b = sim.PartCreate(-1, 6, 5, PT_DUST);
	const int c = sim.PartCreate(-1, 7, 5, PT_DUST);
	// Killing the middle particle leaves a gap between two live slots, which the walk must step
	// over.
	sim.PartKill(b);
	EXPECT_EQ(std::to_string(a) + " " + std::to_string(c) + " ",
	          Answer("local s = '' for i in sim.parts() do s = s .. i .. ' ' end return s"));
}

// "autorun.lua" runs once, on the first tick, from the working folder; its errors go to the log
// and the program goes on.
TEST_F(LuaScriptTest, AutorunRunsOnTheFirstTick)
{
	struct Case
	{
		const char* script; // null: no file
		std::deque<std::string> log;
		const char* counted;
	} cases[] = {
		{ nullptr, {}, "nil" },
		{ "runs = (runs or 0) + 1", {}, "1" },
		{ "runs = (runs or 0) + 1 error('boom')", { "autorun.lua:1: boom" }, "1" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.script ? c.script : "no file");
		ScratchFolder folder;
		// The working folder has to change before the first tick, which looks for the script
		// there. Locals are destroyed in reverse, so this one goes before the folder it points to.
		WorkInFolder work(folder.path);
		if (c.script)
			std::ofstream("autorun.lua") << c.script;
		// The script runs once per interface, so every case needs a new one.
		lua = std::make_unique<LuaScriptInterface>(nullptr, model.get());
		const size_t before = model->GetLog().size();
		lua->OnTick();
		// The second tick must not run the script again; otherwise "runs" would reach 2.
		lua->OnTick();
		std::deque<std::string> added = model->GetLog();
		// Cutting off the tail drops the older entries: with 3 before and 4 after, one remains,
		// the new one at the front.
		added.resize(added.size() - before); // newest first
		EXPECT_EQ(c.log, added);
		EXPECT_EQ(c.counted, Answer("runs"));
	}
}

TEST_F(LuaScriptTest, AnAutorunThatIsNoFileIsSkippedWithoutWaiting)
{
	ScratchFolder folder;
	WorkInFolder work(folder.path);
	// Opening a named pipe for reading normally blocks until a writer appears, which would hang
	// the tick.
	ASSERT_TRUE(MakeFifo("autorun.lua"));
	lua = std::make_unique<LuaScriptInterface>(nullptr, model.get());
	const size_t before = model->GetLog().size();
	ExpectNoWaitOn("autorun.lua", [&] { lua->OnTick(); });
	EXPECT_EQ(before, model->GetLog().size());
}

TEST_F(LuaScriptTest, TickPublishesTheParticleCount)
{
	model->GetSimulation()->NUM_PARTS = 42;
	lua->OnTick();
	EXPECT_EQ("42", Answer("sim.NUM_PARTS"));
	// A script's own simulation table, or none at all, must not stop the tick.
	for (const char* replacement : { "simulation = setmetatable({}, {__newindex = function() error('no') end})",
	                                 "simulation = 5", "setmetatable(_G, {__index = function() error('no') end}) simulation = nil" })
	{
		SCOPED_TRACE(replacement);
		ASSERT_EQ(0, lua->Command(replacement));
		// Each replacement makes a plain access to the table raise or fail, so the tick has to
		// cope with all three.
		lua->OnTick();
	}
	// rawget is needed because the global table's __index now raises for missing names. The nil
	// shows that the tick didn't put the table back.
	EXPECT_EQ("nil", Answer("rawget(_G, 'simulation')"));
}

namespace
{
	// A class as the scripted interface components are made: a userdata holding a pointer.
	class Counter
	{
	public:
		static const char* className;
		static const LuaMethodRow<Counter> methods[];
		static int instances;

		// Arguments start at index 2, since both Counter(5) and Counter:new(2) pass the class
		// itself first. The userdata holds just a pointer; the object lives on the C++ heap until
		// Collect deletes it.
		static int Construct(lua_State* L)
		{
			Counter** slot = static_cast<Counter**>(lua_newuserdata(L, sizeof(Counter*)));
			*slot = new Counter;
			(*slot)->value = luaL_optint(L, 2, 0);
			instances++;
			luaL_getmetatable(L, className);
			lua_setmetatable(L, -2);
			return 1;
		}
		static Counter* Check(lua_State* L, int index)
		{
			// luaL_checkudata raises unless the value carries this class's metatable, so a foreign
			// value never reaches the cast.
			return *static_cast<Counter**>(luaL_checkudata(L, index, className));
		}
		static int ToString(lua_State* L)
		{
			lua_pushfstring(L, "Counter at %d", Check(L, 1)->value);
			return 1;
		}
		static int Collect(lua_State* L)
		{
			delete Check(L, 1);
			instances--;
			return 0;
		}

		int Add(lua_State* L)
		{
			// The object is no longer on the stack here, so the first argument is at index 1.
			// Without one, 1 is added: 5, then add() and add(3), gives 9.
			value += luaL_optint(L, 1, 1);
			return 0;
		}
		int Value(lua_State* L)
		{
			lua_pushinteger(L, value);
			return 1;
		}

		int value = 0;
	};
	const char* Counter::className = "Counter";
	// The null row marks the end of the table.
	const LuaMethodRow<Counter> Counter::methods[] = { { "add", &Counter::Add }, { "value", &Counter::Value }, { nullptr, nullptr } };
	int Counter::instances = 0;
}

TEST_F(LuaScriptTest, ScriptedClassesConstructAndCallTheirRows)
{
	LuaClass<Counter>::Register(lua->GetState());
	ExpectAnswers({
		{ "c = Counter(5) c:add() c:add(3) return c:value()", "9" },
		{ "d = Counter:new(2) return d:value()", "2" },
		{ "tostring(c)", "Counter at 9" },
		{ "getmetatable(c) == Counter, Counter.new ~= nil", "true, true" },
		{ "pcall(Counter.add, {})", "false, bad argument #1 to '?' (Counter expected, got table)" },
	});
	// Both objects are held by globals, so neither can have been collected yet.
	EXPECT_EQ(2, Counter::instances);
	lua.reset(); // closing the state collects every object
	EXPECT_EQ(0, Counter::instances);
}

// With the console language handed in, "!" lines are its lines and its answers come back.
TEST_F(LuaScriptTest, BangLinesGoToTheConsoleLanguage)
{
	// Closes the old interface first, so that it clears the shared script context before the new
	// one fills it.
	lua.reset();
	lua = std::make_unique<LuaScriptInterface>(nullptr, model.get(), new VTLScriptInterface(nullptr, model.get()));
	ExpectAnswers({ { "!#10", "16" }, { "!reset temps", "Unknown reset command" }, { "1+1", "2" } });
}
