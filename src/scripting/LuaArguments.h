// Argument readers shared by the script tables. Each raises a Lua error (a longjmp) on bad
// input, so callers hold no C++ object with a destructor when they call one.
#pragma once

struct lua_State;
class Simulation;

// The context's simulation; raises "No simulation" when the interface runs without a model.
Simulation& LuaSimulation(lua_State* L);

// The element number for a display name as the command interface finds it (aliases C4, C5 and
// NONE included), or -1. Never raises.
int LuaFindElement(const char* name);

// An element argument: a number must be an enabled element 0-255 ("Unrecognised element
// number '%d'"), anything else is a name, defaultName when absent ("Unrecognised element '%s'").
int LuaCheckElement(lua_State* L, int index, const char* defaultName);

// A switch argument: true when it asks for the state (absent, nil or -1), else false with the
// new value in value.
bool LuaSwitchReads(lua_State* L, int index, int& value);
