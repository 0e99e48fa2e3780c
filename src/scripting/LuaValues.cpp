/*
 * Turns Lua stack slots into display text by switching on the raw type, so no metamethod runs; the
 * error reader uses the same conversion for the value on top.
 */
#include "scripting/LuaValues.h"
#include <cstdio>
#include <lua.hpp>

std::string LuaValueText(lua_State* L, int index)
{
	char buffer[64];
	switch (lua_type(L, index))
	{
	case LUA_TNIL:
	case LUA_TNONE:
		return "nil";
	case LUA_TBOOLEAN:
		return lua_toboolean(L, index) ? "true" : "false";
	case LUA_TNUMBER:
		// Formatted here rather than by lua_tostring, which would turn the slot into a string.
		snprintf(buffer, sizeof buffer, LUA_NUMBER_FMT, lua_tonumber(L, index));
		return buffer;
	case LUA_TSTRING:
	{
		// The explicit length keeps strings with embedded zero bytes whole.
		size_t length = 0;
		const char* text = lua_tolstring(L, index, &length);
		return std::string(text, length);
	}
	default:
		snprintf(buffer, sizeof buffer, "%s: %p", luaL_typename(L, index), lua_topointer(L, index));
		return buffer;
	}
}

std::string LuaErrorText(lua_State* L)
{
	if (lua_gettop(L) == 0 || lua_isnil(L, -1))
		return "failed to execute";
	return LuaValueText(L, -1);
}
