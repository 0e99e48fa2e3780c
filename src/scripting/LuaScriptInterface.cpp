/*
 * Builds a Lua state, publishes the game's objects through the shared script context and registers
 * the script tables, then routes game events into that state. Pointer and key events go straight
 * to the dispatchers, while mouse position, brush radii and tool identifiers are stored and handed
 * over in OnTick. Console lines are compiled and run in Command, with print and the returned
 * values both ending up in lastError. The legacy table stays at a fixed stack position, so methods
 * that push values must restore the stack top. The context points into the interface object, so
 * the destructor resets it unless another interface has taken it over.
 */
#include "scripting/LuaScriptInterface.h"
#include <lua.hpp>
#include "client/Client.h"
#include "game/GameModel.h"
#include "game/Tool.h"
#include "scripting/LuaHooks.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaTables.h"
#include "scripting/LuaValues.h"
#include "simulation/Simulation.h"
#include "ui/WindowManager.h"

extern "C" {
#include <lua-bitop.h>
int luaopen_socket_core(lua_State* L);
}

namespace
{
	// LuaSocket's Lua half, taken from the installed file when the program was built.
	const unsigned char socketModule[] = {
#include "scripting/SocketModule.inc"
	};

	constexpr int CountHookInstructions = 200;

	// Opens a C library the way require would, leaving its table nowhere on the stack.
	void OpenLibrary(lua_State* L, lua_CFunction open, const char* name)
	{
		lua_pushcfunction(L, open);
		lua_pushstring(L, name);
		lua_call(L, 1, 1);
		lua_getfield(L, LUA_GLOBALSINDEX, "package");
		lua_getfield(L, -1, "loaded");
		lua_pushstring(L, name);
		// The stack now holds the library, package, loaded and the name, so -4 is the library. The
		// rawset takes the name and the value, and the last pop removes the other three.
		lua_pushvalue(L, -4);
		lua_rawset(L, -3);
		lua_pop(L, 3);
	}

	// Takes the value from the top of the stack. A negative table index is counted with the key
	// pushed too: with the table right below the value, it is -3.
	void RawSetField(lua_State* L, int table, const char* key)
	{
		lua_pushstring(L, key);
		lua_insert(L, -2);
		lua_rawset(L, table);
	}

	// The button numbers scripts see: the right button is 4, as in a mask of buttons.
	int ScriptButton(int button)
	{
		return button == 3 ? 4 : button;
	}

	// On release the modifiers come from the three flags, as the left-hand keys' bits.
	int ReleaseModifiers(bool shift, bool ctrl, bool alt)
	{
		// Shift and alt together give 0x001 | 0x100 = 0x101.
		return (shift ? 0x001 : 0) | (ctrl ? 0x040 : 0) | (alt ? 0x100 : 0);
	}
}

LuaScriptInterface::LuaScriptInterface(GameController* controller, GameModel* model, CommandInterface* consoleLanguage) :
	CommandInterface(controller, model),
	consoleLanguage(consoleLanguage ? consoleLanguage : new CommandInterface(controller, model))
{
	// The simulation and renderer come from the model and stay null without one, so readers of the
	// context must check them.
	LuaScriptContext& context = ScriptContext();
	context.model = model;
	context.controller = controller;
	context.sim = model ? model->GetSimulation() : nullptr;
	context.raster = ui::WindowManager::Ref().GetGraphics();
	context.renderer = model ? model->GetRenderer() : nullptr;
	context.ci = this;

	L = luaL_newstate();
	luaL_openlibs(L);
	OpenLibrary(L, luaopen_bit, "bit");
	OpenLibrary(L, luaopen_socket_core, "socket.core");
	// This LuaSocket's Lua half returns its table instead of setting a global: keep it as
	// require("socket") would, and as the global scripts expect.
	if (luaL_loadbuffer(L, reinterpret_cast<const char*>(socketModule), sizeof socketModule, "@builtin socket.lua") ||
	    lua_pcall(L, 0, 1, 0))
		Log(0, LuaErrorText(L));
	else if (lua_istable(L, -1))
	{
		lua_getfield(L, LUA_GLOBALSINDEX, "package");
		lua_getfield(L, -1, "loaded");
		lua_pushvalue(L, -3);
		lua_setfield(L, -2, "socket");
		lua_pop(L, 2);
		lua_setfield(L, LUA_GLOBALSINDEX, "socket");
		// Setting the global took the module's table off the stack; nil takes its place so that
		// the shared pop below has a value to remove.
		lua_pushnil(L);
	}
	lua_pop(L, 1);

	lua_pushstring(L, "Luacon_ci");
	lua_pushlightuserdata(L, this);
	lua_rawset(L, LUA_REGISTRYINDEX);

	BuildSimulationTable(L);
	BuildInterfaceTable(L);
	BuildRendererTable(L);
	BuildElementsTable(L);
	BuildVirtualMachineTable(L);
	BuildGraphicsTable(L);
	BuildFileSystemTable(L);

	mouseHeld = false;
	inCommand = false;
	heldButton = 0;
	// These two point at members of this object, so they must not outlive it.
	context.inCommand = &inCommand;
	context.lastResult = &lastError;
	context.pendingInput.clear();

	// print is vtl.log; the legacy table stays on the stack for the life of the state, so the
	// per-frame step writes into the very table scripts see.
	RegisterLuaTable(L, "vtl", nullptr, legacyInterfaceFunctions);
	// luaL_register adds to an existing global table of that name and leaves it on top of the
	// stack, which makes the next lua_gettop its absolute index.
	luaL_register(L, "vtl", legacyFunctions);
	context.vtlIndex = lua_gettop(L);
	LuaRegisterHookFunctions(L, context.vtlIndex);
	lua_getfield(L, context.vtlIndex, "log");
	lua_setfield(L, LUA_GLOBALSINDEX, "print");
	lua_pushinteger(L, 0);
	RawSetField(L, context.vtlIndex, "mousex");
	lua_pushinteger(L, 0);
	RawSetField(L, context.vtlIndex, "mousey");
	lua_pushstring(L, "");
	RawSetField(L, context.vtlIndex, "selectedl");
	lua_pushstring(L, "");
	RawSetField(L, context.vtlIndex, "selectedr");
	lua_pushstring(L, "");
	RawSetField(L, context.vtlIndex, "selecteda");

	lua_createtable(L, 0, 3);
	lua_pushinteger(L, 88);
	lua_setfield(L, -2, "major");
	lua_pushinteger(L, 1);
	lua_setfield(L, -2, "minor");
	lua_pushinteger(L, 272);
	lua_setfield(L, -2, "build");
	RawSetField(L, context.vtlIndex, "version");

	lua_sethook(L, LuaCountHook, LUA_MASKCOUNT, CountHookInstructions);
	BuildLegacyPropertyTables(L, context.vtlIndex);

	// The context outlives an interface, and registry references mean nothing outside the state
	// that made them, so whatever an earlier interface left is cleared before the hooks are
	// attached.
	for (int t = 0; t < PT_NUM; t++)
	{
		context.updateRefs[t] = 0;
		context.graphicsRefs[t] = 0;
		context.elementHooks.updateMode[t] = 0;
		context.elementHooks.graphicsScripted[t] = 0;
		context.programs[t] = nullptr;
	}
	context.elementHooks.update = LuaElementUpdateHook;
	context.elementHooks.graphics = LuaElementGraphicsHook;
	if (context.sim)
		context.sim->scriptHooks = &context.elementHooks;
}

LuaScriptInterface::~LuaScriptInterface()
{
	// Closing the state runs the collectors of the remaining script objects, so it comes before
	// the context is reset.
	lua_close(L);
	L = nullptr;
	// A newer interface may have taken the context over already (tests make one per case).
	LuaScriptContext& context = ScriptContext();
	if (context.ci != this)
		return;
	if (context.sim && context.sim->scriptHooks == &context.elementHooks)
		context.sim->scriptHooks = nullptr;
	context = LuaScriptContext();
}

void LuaScriptInterface::Init()
{
	if (initialised)
		return;
	// Set before the script runs, so a failing autorun.lua is not tried again on the next tick.
	initialised = true;
	if (!Client::FileExists("autorun.lua"))
		return;
	std::string error;
	if (!EvaluateString("dofile(\"autorun.lua\")", error))
		Log(0, error);
}

void LuaScriptInterface::SetWindow(ui::Window* scriptWindow)
{
	window = scriptWindow;
}

bool LuaScriptInterface::EvaluateString(const std::string& text, std::string& error)
{
	const int top = lua_gettop(L);
	RestartScriptClock();
	bool ok = !luaL_loadstring(L, text.c_str()) && !lua_pcall(L, 0, LUA_MULTRET, 0);
	if (!ok)
		error = LuaErrorText(L);
	// Drops whatever the chunk returned, and keeps the legacy table at its index.
	lua_settop(L, top);
	return ok;
}

int LuaScriptInterface::Command(const std::string& command)
{
	// Handled ahead of the watchdog check, so these lines are answered even while a script waits,
	// and a half-typed Lua chunk stays pending.
	if (!command.empty() && command[0] == '!')
	{
		lastError.clear();
		const int result = consoleLanguage->Command(command.substr(1));
		lastError = consoleLanguage->GetLastError();
		return result;
	}
	lastError.clear();
	// Returns before the line joins the pending input, so a refused line is not kept.
	if (LuaWatchdogWaiting())
	{
		lastError = "A script is still running";
		return -1;
	}
	inCommand = true;
	const int top = lua_gettop(L);
	std::string& pending = ScriptContext().pendingInput;
	if (!pending.empty())
		pending += "\n";
	pending += command;
	RestartScriptClock();

	// An expression alone answers its value; a statement fails after "return" and runs as is.
	const std::string returned = "return " + pending;
	int status = luaL_loadbuffer(L, returned.data(), returned.size(), "@console");
	if (status)
	{
		lua_pop(L, 1);
		status = luaL_loadbuffer(L, pending.data(), pending.size(), "@console");
	}
	int result;
	if (status)
	{
		const std::string error = LuaErrorText(L);
		// Lua reports an unfinished chunk this way: "if x then" gives "'end' expected near
		// '<eof>'". The text stays pending and the next line is added to it; any other error
		// discards it.
		if (error.find("near '<eof>'") != std::string::npos)
			lastError = "...";
		else
		{
			lastError = error;
			pending.clear();
		}
		result = -1;
	}
	else
	{
		pending.clear();
		// The stack top without the chunk. With the chunk at 2, base is 1 and the results start at
		// 2, where the chunk was.
		const int base = lua_gettop(L) - 1;
		status = lua_pcall(L, 0, LUA_MULTRET, 0);
		if (status)
		{
			// Replaces anything print wrote before the error.
			lastError = LuaErrorText(L);
			result = status;
		}
		else
		{
			std::string joined;
			for (int i = base + 1; i <= lua_gettop(L); i++)
			{
				if (i > base + 1)
					joined += ", ";
				joined += LuaValueText(L, i);
			}
			// Two results with the texts 1 and 2 answer "1, 2". If print already wrote "a" and the
			// chunk returns 5, the answer is "a; 5".
			if (!joined.empty())
				lastError += lastError.empty() ? joined : "; " + joined;
			result = 0;
		}
	}
	inCommand = false;
	lua_settop(L, top);
	return result;
}

std::string LuaScriptInterface::FormatCommand(const std::string& command)
{
	// The console language sees the line without its "!", which is put back on the result.
	if (!command.empty() && command[0] == '!')
		return "!" + consoleLanguage->FormatCommand(command.substr(1));
	return command;
}

bool LuaScriptInterface::OnBrushChanged(int, int radiusX, int radiusY)
{
	brushRadiusX = radiusX;
	brushRadiusY = radiusY;
	return true;
}

bool LuaScriptInterface::OnActiveToolChanged(int selection, Tool* tool)
{
	// No tool is stored as an empty identifier; a selection other than 0, 1 or 2 changes nothing.
	const std::string identifier = tool ? tool->GetIdentifier() : std::string();
	if (selection == 0)
		selectedLeft = identifier;
	else if (selection == 1)
		selectedRight = identifier;
	else if (selection == 2)
		selectedAlternate = identifier;
	return true;
}

bool LuaScriptInterface::OnMouseMove(int x, int y, int, int)
{
	// Only stored: scripts get the position with the next tick, also as the place of a held
	// button's event.
	mouseX = x;
	mouseY = y;
	return true;
}

bool LuaScriptInterface::OnMouseDown(int x, int y, int button)
{
	// The number stays after release, so mouseHeld decides whether it still counts. The argument
	// after the button is the event kind: 1 press, 2 release, 3 held, 0 wheel.
	heldButton = ScriptButton(button);
	mouseHeld = true;
	return LuaMouseDispatch(L, x, y, heldButton, 1, 0);
}

bool LuaScriptInterface::OnMouseUp(int x, int y, int button)
{
	mouseHeld = false;
	return LuaMouseDispatch(L, x, y, ScriptButton(button), 2, 0);
}

bool LuaScriptInterface::OnMouseWheel(int x, int y, int steps)
{
	return LuaMouseDispatch(L, x, y, mouseHeld ? heldButton : 0, 0, steps);
}

bool LuaScriptInterface::OnKeyPress(int key, int, bool, bool, bool)
{
	const LuaScriptContext& context = ScriptContext();
	// The flags passed in are ignored here; without an installed modifier source, scripts get 0.
	const int modifiers = context.modifierState ? int(context.modifierState()) : 0;
	return LuaKeyDispatch(L, key, modifiers, 1);
}

bool LuaScriptInterface::OnKeyRelease(int key, int, bool shift, bool ctrl, bool alt)
{
	return LuaKeyDispatch(L, key, ReleaseModifiers(shift, ctrl, alt), 2);
}

void LuaScriptInterface::OnTick()
{
	// The stop prompt of a runaway script is open: the interpreter is still inside that script.
	if (LuaWatchdogWaiting())
		return;
	if (!initialised)
		Init();
	// Raw reads and writes: a script may have replaced simulation, or given it a metatable.
	lua_pushstring(L, "simulation");
	lua_rawget(L, LUA_GLOBALSINDEX);
	if (lua_istable(L, -1))
	{
		Simulation* sim = ScriptContext().sim;
		lua_pushinteger(L, sim ? sim->NUM_PARTS : 0);
		RawSetField(L, -3, "NUM_PARTS");
	}
	lua_pop(L, 1);
	// Restarted once more because Init may just have run autorun.lua on the clock started for it.
	RestartScriptClock();
	// The held event goes out once per tick, ahead of the step.
	if (mouseHeld)
		LuaMouseDispatch(L, mouseX, mouseY, heldButton, 3, 0);
	LuaStepDispatch(L, mouseX, mouseY, selectedLeft, selectedRight, selectedAlternate, brushRadiusX, brushRadiusY);
}
