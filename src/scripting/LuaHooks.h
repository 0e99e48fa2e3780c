// Scripted element rules and the step, pointer and key hooks of the Lua interface, with the
// watchdog that offers to stop a script that runs too long. The per-element references live in
// the script context; the hook lists are tables in the registry. Main thread only.
#pragma once
#include <string>
#include "simulation/Element.h"

struct lua_State;
struct lua_Debug;

// The error a script stopped through the watchdog unwinds with; the dispatches drop a hook
// that ends with exactly this text.
extern const char* const LuaNotRespondingError;

// Bridges the particle pass and the renderer call through the simulation's seam.
// The update rule: 1 only when the element's script function returned the boolean true.
int LuaElementUpdateHook(UPDATE_FUNC_ARGS);
// The drawing rule: each of the script's ten results that is not nil replaces its out value.
int LuaElementGraphicsHook(GRAPHICS_FUNC_ARGS, int i);

// Adds the installers (element_func, graphics_func, register_*, unregister_*, set_shortcuts)
// to the table at index; the state must be the context's.
void LuaRegisterHookFunctions(lua_State* L, int index);

// Dispatches: true lets the game handle the event. event is 1 press, 2 release (and 3 a held
// button, 0 the wheel, for the pointer).
bool LuaKeyDispatch(lua_State* L, int key, int modifiers, int event);
bool LuaMouseDispatch(lua_State* L, int x, int y, int button, int event, int wheel);
// Publishes the pointer, tools and brush in the legacy table, then runs every step function.
void LuaStepDispatch(lua_State* L, int mouseX, int mouseY, const std::string& left, const std::string& right,
                     const std::string& alternate, int brushRadiusX, int brushRadiusY);

// The watchdog: a count hook, installed every 200 instructions, that asks whether to stop a
// script once more than 3000 ms have passed since the clock was last restarted. The clock is
// the window manager's last-tick time (ui::Now() milliseconds).
void LuaCountHook(lua_State* L, lua_Debug* ar);
// Starts the watchdog's time from now.
void RestartScriptClock();
// Who answers the watchdog: true stops the script. Null restores the blocking prompt; tests
// install their own answer.
using LuaWatchdogAnswer = bool (*)();
void LuaSetWatchdogAnswer(LuaWatchdogAnswer answer);
// True while the watchdog's question waits. The prompt runs a nested frame loop; nothing may
// enter the interpreter or touch the world then, since a Lua call (and perhaps a particle
// pass) is half done beneath it. Every entry into the interpreter checks this.
bool LuaWatchdogWaiting();
