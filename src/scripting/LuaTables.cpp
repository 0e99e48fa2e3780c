#include "scripting/LuaTables.h"
#include <lua.hpp>

namespace
{
	const luaL_Reg noFunctions[] = { { nullptr, nullptr } };
}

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

// The tables below have no functions of their own yet; they exist so that scripts find them.
void BuildInterfaceTable(lua_State* L)
{
	RegisterLuaTable(L, "interface", "ui", noFunctions);
}

void BuildRendererTable(lua_State* L)
{
	RegisterLuaTable(L, "renderer", "ren", noFunctions);
}

void BuildGraphicsTable(lua_State* L)
{
	RegisterLuaTable(L, "graphics", "gfx", noFunctions);
}

void BuildFileSystemTable(lua_State* L)
{
	RegisterLuaTable(L, "fileSystem", "fs", noFunctions);
}
