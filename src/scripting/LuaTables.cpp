/*
 * Registers a function array as a Lua table and can bind a second global to it.
 */
#include "scripting/LuaTables.h"
#include <lua.hpp>

void RegisterLuaTable(lua_State* L, const char* name, const char* alias, const luaL_Reg* functions)
{
	luaL_register(L, name, functions);
	if (alias)
	{
		lua_pushstring(L, alias);
		lua_pushvalue(L, -2);
		lua_rawset(L, LUA_GLOBALSINDEX);
	}
	lua_pop(L, 1);
}
