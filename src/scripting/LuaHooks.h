// The scripts' event hooks and the watchdog, as the Lua interface drives them. Each dispatch
// answers true when the game should handle the event as usual.
#pragma once
#include <string>

struct lua_State;
struct lua_Debug;

// event: 1 press, 2 release, 3 held (every frame), 0 wheel.
bool LuaMouseDispatch(lua_State* L, int x, int y, int button, int event, int wheel);
// event: 1 press, 2 release.
bool LuaKeyDispatch(lua_State* L, int key, int modifiers, int event);
// Publishes the pointer, tools and brush into vtl, then runs the per-frame functions.
void LuaStepDispatch(lua_State* L, int mouseX, int mouseY, const std::string& left, const std::string& right,
                     const std::string& alternate, int brushRadiusX, int brushRadiusY);

// Installed as the count hook every 200 instructions.
void LuaCountHook(lua_State* L, lua_Debug* ar);
// Starts the watchdog's time from now.
void RestartScriptClock();
