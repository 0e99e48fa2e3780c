// The simulation table (global sim too): the particle walks so far.
#include <lua.hpp>
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaTables.h"
#include "simulation/Simulation.h"

namespace
{
	// Upvalues: rx, ry, x, y, i, j. Offsets go row by row; the centre row and the centre column
	// are passed over, and only the ordinary particle map is read.
	int NeighbourStep(lua_State* L)
	{
		const int rx = lua_tointeger(L, lua_upvalueindex(1));
		const int ry = lua_tointeger(L, lua_upvalueindex(2));
		const int x = lua_tointeger(L, lua_upvalueindex(3));
		const int y = lua_tointeger(L, lua_upvalueindex(4));
		int i = lua_tointeger(L, lua_upvalueindex(5));
		int j = lua_tointeger(L, lua_upvalueindex(6));
		Simulation* sim = ScriptContext().sim;
		if (!sim)
			return 0;
		while (true)
		{
			i++;
			if (i > rx)
			{
				i = -rx;
				j++;
				if (j > ry)
					return 0;
			}
			if (i == 0 || j == 0)
				continue;
			const int px = x + i, py = y + j;
			if (px < 0 || px >= XRES || py < 0 || py >= YRES)
				continue;
			const int entry = sim->pmap[py][px];
			if (!entry)
				continue;
			lua_pushinteger(L, i);
			lua_replace(L, lua_upvalueindex(5));
			lua_pushinteger(L, j);
			lua_replace(L, lua_upvalueindex(6));
			lua_pushinteger(L, entry >> 8);
			lua_pushinteger(L, px);
			lua_pushinteger(L, py);
			return 3;
		}
	}

	int Neighbours(lua_State* L)
	{
		const int x = luaL_checkint(L, 1);
		const int y = luaL_checkint(L, 2);
		const int rx = luaL_optint(L, 3, 2);
		const int ry = luaL_optint(L, 4, 2);
		lua_pushinteger(L, rx);
		lua_pushinteger(L, ry);
		lua_pushinteger(L, x);
		lua_pushinteger(L, y);
		lua_pushinteger(L, -rx - 1);
		lua_pushinteger(L, -ry);
		lua_pushcclosure(L, NeighbourStep, 6);
		return 1;
	}

	// Upvalue: the last index given, from -1.
	int PartStep(lua_State* L)
	{
		Simulation* sim = ScriptContext().sim;
		int i = lua_tointeger(L, lua_upvalueindex(1));
		if (!sim || i >= NPART - 1)
			return 0;
		for (i++; i < NPART; i++)
		{
			if (sim->parts[i].type)
			{
				lua_pushinteger(L, i);
				lua_pushvalue(L, -1);
				lua_replace(L, lua_upvalueindex(1));
				return 1;
			}
		}
		lua_pushinteger(L, NPART - 1);
		lua_replace(L, lua_upvalueindex(1));
		return 0;
	}

	int Parts(lua_State* L)
	{
		lua_pushinteger(L, -1);
		lua_pushcclosure(L, PartStep, 1);
		return 1;
	}

	const luaL_Reg simulationFunctions[] = {
		{ "neighbours", Neighbours },
		{ "neighbors", Neighbours },
		{ "parts", Parts },
		{ nullptr, nullptr },
	};
}

void BuildSimulationTable(lua_State* L)
{
	RegisterLuaTable(L, "simulation", "sim", simulationFunctions);
}
