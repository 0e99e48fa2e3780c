#include "scripting/LuaHooks.h"
#include <lua.hpp>
#include "scripting/LuaScriptContext.h"
#include "ui/Clock.h"
#include "ui/WindowManager.h"

namespace
{
	void RawSetString(lua_State* L, int table, const char* key, const std::string& value)
	{
		lua_pushstring(L, key);
		lua_pushlstring(L, value.data(), value.size());
		lua_rawset(L, table);
	}

	void RawSetInteger(lua_State* L, int table, const char* key, int value)
	{
		lua_pushstring(L, key);
		lua_pushinteger(L, value);
		lua_rawset(L, table);
	}
}

// No hook lists yet: every event passes to the game.
bool LuaMouseDispatch(lua_State*, int, int, int, int, int)
{
	return true;
}

bool LuaKeyDispatch(lua_State*, int, int, int)
{
	return true;
}

void LuaStepDispatch(lua_State* L, int mouseX, int mouseY, const std::string& left, const std::string& right,
                     const std::string& alternate, int brushRadiusX, int brushRadiusY)
{
	const int vtl = ScriptContext().vtlIndex;
	if (vtl == 0 || !lua_istable(L, vtl))
		return;
	// Raw writes: a script's metatable on vtl must not make the host raise outside a pcall.
	RawSetInteger(L, vtl, "mousex", mouseX);
	RawSetInteger(L, vtl, "mousey", mouseY);
	RawSetString(L, vtl, "selectedl", left);
	RawSetString(L, vtl, "selectedr", right);
	RawSetString(L, vtl, "selecteda", alternate);
	RawSetInteger(L, vtl, "brushx", brushRadiusX);
	RawSetInteger(L, vtl, "brushy", brushRadiusY);
}

void LuaCountHook(lua_State*, lua_Debug*)
{
}

void RestartScriptClock()
{
	ui::WindowManager::Ref().SetLastTick(ui::Now());
}
