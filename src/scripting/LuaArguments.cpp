/*
 * Reads binding arguments from the Lua stack and checks them against the game reached through
 * ScriptContext. Element arguments come as numbers or names, and both end as an element number or
 * a Lua error.
 */
#include "scripting/LuaArguments.h"
#include <string>
#include <lua.hpp>
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaScriptInterface.h"
#include "simulation/Simulation.h"

Simulation& LuaSimulation(lua_State* L)
{
	Simulation* sim = ScriptContext().sim;
	// luaL_error doesn't return, so the dereference below never sees null.
	if (!sim)
		luaL_error(L, "No simulation");
	return *sim;
}

int LuaFindElement(const char* name)
{
	const LuaScriptContext& context = ScriptContext();
	if (!context.ci || !name)
		return -1;
	try
	{
		return context.ci->GetParticleType(name);
	}
	catch (...)
	{
		return -1;
	}
}

int LuaCheckElement(lua_State* L, int index, const char* defaultName)
{
	// Numeric strings pass too: "5" is element 5, not a name.
	if (lua_isnumber(L, index))
	{
		const int t = lua_tointeger(L, index);
		if (t < 0 || t >= PT_NUM || !LuaSimulation(L).elements[t].Enabled)
			return luaL_error(L, "Unrecognised element number '%d'", t);
		return t;
	}
	const char* name = luaL_optstring(L, index, defaultName);
	const int t = LuaFindElement(name);
	if (t < 0)
		return luaL_error(L, "Unrecognised element '%s'", name);
	return t;
}

bool LuaSwitchReads(lua_State* L, int index, int& value)
{
	value = luaL_optint(L, index, -1);
	return value == -1;
}
