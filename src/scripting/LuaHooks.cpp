// Index
// [SECTION] Shared pieces: logging, the hook lists
// [SECTION] Element rule bridges
// [SECTION] Installers (Lua C functions)
// [SECTION] Registration
// [SECTION] Dispatches
// [SECTION] Watchdog
//
// Lua errors are longjmps here (the C build): a C function that may raise keeps no C++ object
// with a destructor alive, and nothing below throws. Host writes into tables scripts can reach
// are raw, so no metatable of theirs runs inside the host.
#include "scripting/LuaHooks.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <lua.hpp>
#include "scripting/LuaElementRecords.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/LuaValues.h"
#include "simulation/Particle.h"
#include "ui/Clock.h"
#include "ui/ConfirmPrompt.h"
#include "ui/WindowManager.h"

const char* const LuaNotRespondingError = "Error: Script not responding";

namespace
{
	constexpr int watchdogBudgetMs = 3000;

	const char* const stepList = "stepfunctions";
	const char* const mouseList = "mousefunctions";
	const char* const keyList = "keyfunctions";

	bool watchdogWaiting = false;     // the watchdog's question is up
	LuaWatchdogAnswer watchdogAnswer = nullptr;

	//-------------------------------------------------------------------------------------------
	// [SECTION] Shared pieces: logging, the hook lists
	//-------------------------------------------------------------------------------------------

	// Logs the error on top of the stack and pops it.
	void LogErrorAndPop(lua_State* L)
	{
		const std::string text = LuaErrorText(L);
		lua_pop(L, 1);
		if (ScriptContext().ci)
			ScriptContext().ci->Log(0, text);
	}

	// Pushes the hook list called name, made empty the first time one is needed.
	void PushHookList(lua_State* L, const char* name)
	{
		lua_pushstring(L, name);
		lua_rawget(L, LUA_REGISTRYINDEX);
		if (lua_istable(L, -1))
			return;
		lua_pop(L, 1);
		lua_newtable(L);
		lua_pushstring(L, name);
		lua_pushvalue(L, -2);
		lua_rawset(L, LUA_REGISTRYINDEX);
	}

	// Removes the entries of the list at index that are equal to the value at index value (every
	// one, or only the first), keeping the order of the others and closing the gaps.
	void RemoveEntries(lua_State* L, int list, int value, bool every)
	{
		const int n = (int)lua_objlen(L, list);
		int kept = 0;
		bool removed = false;
		for (int k = 1; k <= n; k++)
		{
			lua_rawgeti(L, list, k);
			if ((every || !removed) && lua_rawequal(L, -1, value))
			{
				lua_pop(L, 1);
				removed = true;
			}
			else
				lua_rawseti(L, list, ++kept);
		}
		for (int k = kept + 1; k <= n; k++)
		{
			lua_pushnil(L);
			lua_rawseti(L, list, k);
		}
	}

	// True when the named list still holds the value at index value. The list is looked up
	// again: a script may have replaced the whole table.
	bool StillRegistered(lua_State* L, const char* name, int value)
	{
		PushHookList(L, name);
		const int list = lua_gettop(L);
		const int n = (int)lua_objlen(L, list);
		bool found = false;
		for (int k = 1; k <= n && !found; k++)
		{
			lua_rawgeti(L, list, k);
			found = lua_rawequal(L, -1, value);
			lua_pop(L, 1);
		}
		lua_pop(L, 1);
		return found;
	}

	// Calls the entries of the named list with the nargs values on top of the stack, which it
	// pops. The entries are those of the list when the call begins, each run only if it is still
	// registered when its turn comes: an entry may unregister itself or others, and one
	// registered meanwhile waits for the next dispatch. With wantAnswer, each entry gives one
	// result: a non-nil one sets the answer to its truth, and the walk stops once the answer is
	// false. An entry the watchdog stopped is removed; every error is logged.
	bool RunHookList(lua_State* L, const char* name, int nargs, bool wantAnswer)
	{
		const int args = lua_gettop(L) - nargs + 1;
		lua_checkstack(L, nargs + 8); // the lists, the entry, its arguments and the lookups
		PushHookList(L, name);
		const int n = (int)lua_objlen(L, -1);
		lua_createtable(L, n, 0);
		for (int k = 1; k <= n; k++)
		{
			lua_rawgeti(L, -2, k);
			lua_rawseti(L, -2, k);
		}
		const int entries = lua_gettop(L);
		bool answer = true;
		for (int i = 1; i <= n && answer; i++)
		{
			lua_rawgeti(L, entries, i);
			const int function = lua_gettop(L);
			if (!StillRegistered(L, name, function))
			{
				lua_pop(L, 1);
				continue;
			}
			lua_pushvalue(L, function);
			for (int a = 0; a < nargs; a++)
				lua_pushvalue(L, args + a);
			if (lua_pcall(L, nargs, wantAnswer ? 1 : 0, 0))
			{
				if (lua_isstring(L, -1) && !std::strcmp(lua_tostring(L, -1), LuaNotRespondingError))
				{
					RestartScriptClock();
					PushHookList(L, name);
					RemoveEntries(L, lua_gettop(L), function, false);
					lua_pop(L, 1);
				}
				LogErrorAndPop(L);
			}
			else if (wantAnswer)
			{
				if (!lua_isnil(L, -1))
					answer = lua_toboolean(L, -1);
				lua_pop(L, 1);
			}
			lua_pop(L, 1); // the function
		}
		lua_settop(L, args - 1);
		return answer;
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] Installers (Lua C functions)
	//-------------------------------------------------------------------------------------------

	bool ValidElement(int element)
	{
		return element > 0 && element < PT_NUM;
	}

	// Replaces the reference in slot by the function at index 1, or by none for nil.
	void StoreFunction(lua_State* L, int& slot)
	{
		if (slot)
			luaL_unref(L, LUA_REGISTRYINDEX, slot);
		slot = 0;
		if (lua_isfunction(L, 1))
		{
			lua_pushvalue(L, 1);
			slot = luaL_ref(L, LUA_REGISTRYINDEX);
		}
	}

	// Argument checks shared by both installers: raises, or answers the element number.
	int CheckInstallerArguments(lua_State* L)
	{
		const int element = luaL_optint(L, 2, 0);
		if (!lua_isfunction(L, 1) && !lua_isnil(L, 1))
			return luaL_error(L, "Not a function");
		if (!ValidElement(element))
			return luaL_error(L, "Invalid element");
		return element;
	}

	int InstallElementFunc(lua_State* L)
	{
		const int element = CheckInstallerArguments(L);
		const int replace = luaL_optint(L, 3, 0);
		LuaScriptContext& context = ScriptContext();
		StoreFunction(L, context.updateRefs[element]);
		int mode = ScriptUpdateNone;
		if (context.updateRefs[element])
			mode = replace ? ScriptUpdateReplace : ScriptUpdateAfter;
		context.elementHooks.updateMode[element] = mode;
		return 0;
	}

	int InstallGraphicsFunc(lua_State* L)
	{
		const int element = CheckInstallerArguments(L);
		LuaScriptContext& context = ScriptContext();
		StoreFunction(L, context.graphicsRefs[element]);
		context.elementHooks.graphicsScripted[element] = context.graphicsRefs[element] != 0;
		LuaForgetElementDrawing(element);
		return 0;
	}

	// Upvalue 1: the name of the list.
	int RegisterHook(lua_State* L)
	{
		if (!lua_isfunction(L, 1))
			return 0;
		PushHookList(L, lua_tostring(L, lua_upvalueindex(1)));
		const int n = (int)lua_objlen(L, -1);
		lua_pushvalue(L, 1);
		lua_rawseti(L, -2, n + 1);
		return 0;
	}

	// Upvalue 1: the name of the list. Removes every entry equal to the function.
	int UnregisterHook(lua_State* L)
	{
		if (!lua_isfunction(L, 1))
			return 0;
		PushHookList(L, lua_tostring(L, lua_upvalueindex(1)));
		RemoveEntries(L, lua_gettop(L), 1, true);
		return 0;
	}

	int SetShortcuts(lua_State* L)
	{
		const int flag = luaL_optint(L, 1, -1);
		if (flag == -1)
		{
			lua_pushinteger(L, ScriptContext().shortcuts ? 1 : 0);
			return 1;
		}
		ScriptContext().shortcuts = flag != 0;
		return 0;
	}

	void SetField(lua_State* L, int table, const char* name)
	{
		lua_pushstring(L, name);
		lua_insert(L, -2);
		lua_rawset(L, table);
	}

	// The watchdog's question. Kept apart from the hook so that no string is alive where the hook raises.
	bool AskToStop()
	{
		if (watchdogAnswer)
			return watchdogAnswer();
		try
		{
			return ConfirmPrompt::Blocking("Script not responding",
			                               "The Lua script may have stopped responding. There might be an infinite "
			                               "loop. Press \"Stop\" to stop it",
			                               "Stop");
		}
		catch (...)
		{
			return true; // no way to ask: a runaway script is worse than a stopped one
		}
	}
}

//-----------------------------------------------------------------------------------------------
// [SECTION] Element rule bridges
//-----------------------------------------------------------------------------------------------

int LuaElementUpdateHook(UPDATE_FUNC_ARGS)
{
	LuaScriptContext& context = ScriptContext();
	lua_State* L = context.ci ? context.ci->GetState() : nullptr;
	const int t = parts[i].type;
	if (!L || watchdogWaiting || t <= 0 || t >= PT_NUM || !context.updateRefs[t])
		return 0;
	lua_rawgeti(L, LUA_REGISTRYINDEX, context.updateRefs[t]);
	lua_pushinteger(L, i);
	lua_pushinteger(L, x);
	lua_pushinteger(L, y);
	lua_pushinteger(L, surround_space);
	lua_pushinteger(L, nt);
	if (lua_pcall(L, 5, 1, 0))
	{
		LogErrorAndPop(L);
		return 0;
	}
	const int answer = lua_isboolean(L, -1) && lua_toboolean(L, -1);
	lua_pop(L, 1);
	return answer;
}

int LuaElementGraphicsHook(GRAPHICS_FUNC_ARGS, int i)
{
	LuaScriptContext& context = ScriptContext();
	lua_State* L = context.ci ? context.ci->GetState() : nullptr;
	const int t = cpart->type;
	if (!L || watchdogWaiting || t <= 0 || t >= PT_NUM || !context.graphicsRefs[t])
		return 0;
	lua_rawgeti(L, LUA_REGISTRYINDEX, context.graphicsRefs[t]);
	lua_pushinteger(L, i);
	lua_pushinteger(L, *colr);
	lua_pushinteger(L, *colg);
	lua_pushinteger(L, *colb);
	if (lua_pcall(L, 4, 10, 0))
	{
		LogErrorAndPop(L);
		return 0;
	}
	int cache = 0;
	int* const outs[10] = { &cache, pixel_mode, cola, colr, colg, colb, firea, firer, fireg, fireb };
	for (int k = 0; k < 10; k++)
		if (!lua_isnil(L, k - 10))
			*outs[k] = (int)lua_tointeger(L, k - 10);
	lua_pop(L, 10);
	return cache;
}

//-----------------------------------------------------------------------------------------------
// [SECTION] Registration
//-----------------------------------------------------------------------------------------------

void LuaRegisterHookFunctions(lua_State* L, int index)
{
	const int table = index > 0 || index <= LUA_REGISTRYINDEX ? index : lua_gettop(L) + index + 1;
	lua_pushcfunction(L, InstallElementFunc);
	SetField(L, table, "element_func");
	lua_pushcfunction(L, InstallGraphicsFunc);
	SetField(L, table, "graphics_func");
	lua_pushcfunction(L, SetShortcuts);
	SetField(L, table, "set_shortcuts");

	struct ListNames
	{
		const char* list;
		const char* names[2]; // the second may be null
	};
	const ListNames lists[] = {
		{ stepList, { "step", nullptr } },
		{ mouseList, { "mouseclick", "mouseevent" } },
		{ keyList, { "keypress", "keyevent" } },
	};
	// A second name is the very same function value as the first.
	char name[32];
	for (const ListNames& entry : lists)
	{
		const struct
		{
			const char* prefix;
			lua_CFunction function;
		} kinds[] = { { "register", RegisterHook }, { "unregister", UnregisterHook } };
		for (const auto& kind : kinds)
		{
			lua_pushstring(L, entry.list);
			lua_pushcclosure(L, kind.function, 1);
			for (const char* suffix : entry.names)
			{
				if (!suffix)
					continue;
				std::snprintf(name, sizeof name, "%s_%s", kind.prefix, suffix);
				lua_pushvalue(L, -1);
				SetField(L, table, name);
			}
			lua_pop(L, 1);
		}
	}
}

//-----------------------------------------------------------------------------------------------
// [SECTION] Dispatches
//-----------------------------------------------------------------------------------------------

bool LuaKeyDispatch(lua_State* L, int key, int modifiers, int event)
{
	if (watchdogWaiting)
		return true;
	const char character = (char)(key & 255);
	lua_pushlstring(L, &character, 1);
	lua_pushinteger(L, key);
	lua_pushinteger(L, modifiers);
	lua_pushinteger(L, event);
	const bool answer = RunHookList(L, keyList, 4, true);
	return answer && ScriptContext().shortcuts;
}

bool LuaMouseDispatch(lua_State* L, int x, int y, int button, int event, int wheel)
{
	if (watchdogWaiting)
		return true;
	lua_pushinteger(L, x);
	lua_pushinteger(L, y);
	lua_pushinteger(L, button);
	lua_pushinteger(L, event);
	lua_pushinteger(L, wheel);
	return RunHookList(L, mouseList, 5, true);
}

void LuaStepDispatch(lua_State* L, int mouseX, int mouseY, const std::string& left, const std::string& right,
                     const std::string& alternate, int brushRadiusX, int brushRadiusY)
{
	if (watchdogWaiting)
		return;
	const int vtl = ScriptContext().vtlIndex;
	if (vtl != 0 && lua_istable(L, vtl))
	{
		const struct
		{
			const char* name;
			int value;
		} numbers[] = { { "mousex", mouseX }, { "mousey", mouseY }, { "brushx", brushRadiusX }, { "brushy", brushRadiusY } };
		for (const auto& field : numbers)
		{
			lua_pushinteger(L, field.value);
			SetField(L, vtl, field.name);
		}
		const struct
		{
			const char* name;
			const std::string& value;
		} tools[] = { { "selectedl", left }, { "selectedr", right }, { "selecteda", alternate } };
		for (const auto& field : tools)
		{
			lua_pushlstring(L, field.value.data(), field.value.size());
			SetField(L, vtl, field.name);
		}
	}
	RunHookList(L, stepList, 0, false);
}

//-----------------------------------------------------------------------------------------------
// [SECTION] Watchdog
//-----------------------------------------------------------------------------------------------

void LuaCountHook(lua_State* L, lua_Debug* ar)
{
	(void)ar;
	if (watchdogWaiting)
		return;
	const uint64_t now = ui::Now(), since = ui::WindowManager::Ref().GetLastTick();
	if (now <= since || now - since <= (uint64_t)watchdogBudgetMs)
		return;
	watchdogWaiting = true;
	const bool stop = AskToStop();
	watchdogWaiting = false;
	if (!stop)
	{
		RestartScriptClock();
		return;
	}
	// Not luaL_error: the dispatches know the stopped script by this exact text.
	lua_pushstring(L, LuaNotRespondingError);
	lua_error(L);
}

void RestartScriptClock()
{
	ui::WindowManager::Ref().SetLastTick(ui::Now());
}

void LuaSetWatchdogAnswer(LuaWatchdogAnswer answer)
{
	watchdogAnswer = answer;
}

bool LuaWatchdogWaiting()
{
	return watchdogWaiting;
}
