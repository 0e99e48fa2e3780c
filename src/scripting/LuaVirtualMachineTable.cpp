// virtualMachine (global vm too): loadProgram(source) compiles particle-update source into a
// program image and loads it into a new machine bound to the game's simulation.
#include "scripting/LuaVirtualMachineTable.h"
#include <cstdio>
#include <new>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>
#include <lua.hpp>
#include "particle_programs/Machine.h"
#include "particle_programs/Parser.h"
#include "particle_programs/UpdateRule.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaTables.h"
#include "simulation/Simulation.h"

namespace
{
	const char* const kMachineType = "vantorel.machine";     // the records' metatable in the registry
	const char* const kMachineAnchor = "vantorel.machines";  // registry list that keeps every record alive

	// Addresses of the records not yet collected (every one until the interpreter closes).
	std::unordered_set<const void*>& LiveMachines()
	{
		static std::unordered_set<const void*> live;
		return live;
	}

	int CollectMachine(lua_State* L)
	{
		if (qim::Machine* machine = LuaToMachine(L, 1))
		{
			LiveMachines().erase(machine);
			machine->~Machine();
		}
		return 0;
	}

	// Compiles source and constructs a loaded machine in block. On failure block holds nothing
	// and message the exception's text. Exceptions stop here: Lua may not unwind C++ frames.
	bool BuildMachine(void* block, Simulation* sim, const char* source, size_t length, char* message, size_t size)
	{
		try
		{
			std::istringstream input(std::string(source, length));
			qim::compiler::Parser parser(input);
			std::vector<uint8_t> image = parser.Compile();
			qim::Machine* machine = new (block) qim::Machine(sim);
			try
			{
				machine->LoadProgram(std::move(image));
			}
			catch (...)
			{
				machine->~Machine();
				throw;
			}
			return true;
		}
		catch (const std::exception& error)
		{
			std::snprintf(message, size, "%s", error.what());
		}
		catch (...)
		{
			std::snprintf(message, size, "%s", "Could not compile the program");
		}
		return false;
	}

	// loadProgram(source): pushes the machine record; raises the compiler's or loader's message.
	int LoadProgram(lua_State* L)
	{
		size_t length = 0;
		const char* source = luaL_checklstring(L, 1, &length);
		Simulation* sim = ScriptContext().sim;
		if (!sim)
			return luaL_error(L, "No simulation to run the program in");
		void* block = lua_newuserdata(L, sizeof(qim::Machine));
		char message[512];
		if (!BuildMachine(block, sim, source, length, message, sizeof(message)))
		{
			lua_pushstring(L, message);
			return lua_error(L); // nothing with a destructor is alive in this frame
		}
		LiveMachines().insert(block);
		luaL_getmetatable(L, kMachineType);
		lua_setmetatable(L, -2);
		// Anchored for the life of the interpreter: an installed rule may outlive every script
		// reference to its machine.
		lua_getfield(L, LUA_REGISTRYINDEX, kMachineAnchor);
		lua_pushvalue(L, -2);
		lua_rawseti(L, -2, (int)lua_objlen(L, -2) + 1);
		lua_pop(L, 1);
		return 1;
	}

	const luaL_Reg virtualMachineFunctions[] = {
		{ "loadProgram", LoadProgram },
		{ nullptr, nullptr },
	};
}

qim::Machine* LuaToMachine(lua_State* L, int index)
{
	void* block = lua_touserdata(L, index);
	if (!block || lua_islightuserdata(L, index) || !lua_getmetatable(L, index))
		return nullptr;
	luaL_getmetatable(L, kMachineType);
	const bool ours = lua_rawequal(L, -1, -2) != 0;
	lua_pop(L, 2);
	return ours && LiveMachines().count(block) ? static_cast<qim::Machine*>(block) : nullptr;
}

bool LuaIsMachine(const void* value)
{
	return value && LiveMachines().count(value) != 0;
}

void LuaInstallProgram(int element, qim::Machine* machine)
{
	LuaScriptContext& context = ScriptContext();
	context.programs[element] = machine;
	if (context.sim)
		context.sim->elements[element].Update = machine ? LuaProgramUpdate : nullptr;
}

int LuaProgramUpdate(UPDATE_FUNC_ARGS)
{
	const int t = parts[i].type;
	if (t <= 0 || t >= PT_NUM)
		return 0;
	qim::Machine* machine = static_cast<qim::Machine*>(ScriptContext().programs[t]);
	if (!machine)
		return 0;
	return qim::RunUpdateRule(*machine, sim, i, x, y);
}

void BuildVirtualMachineTable(lua_State* L)
{
	luaL_newmetatable(L, kMachineType);
	lua_pushcfunction(L, CollectMachine);
	lua_setfield(L, -2, "__gc");
	lua_pushstring(L, "machine");
	lua_setfield(L, -2, "__metatable"); // scripts can neither see nor swap it
	lua_pop(L, 1);
	lua_newtable(L);
	lua_setfield(L, LUA_REGISTRYINDEX, kMachineAnchor);
	RegisterLuaTable(L, "virtualMachine", "vm", virtualMachineFunctions);
}
