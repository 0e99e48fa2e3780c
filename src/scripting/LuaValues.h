// Script values as the console and the log show them.
#pragma once
#include <string>

struct lua_State;

// nil, true/false, numbers in Lua's own format, strings unchanged, anything else "type: address".
// Metatables are not consulted and nothing is raised.
std::string LuaValueText(lua_State* L, int index);
// The error a failed call left on top, or "failed to execute" when it left none.
std::string LuaErrorText(lua_State* L);
