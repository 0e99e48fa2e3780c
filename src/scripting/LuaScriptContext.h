// The process-wide values the Lua API's C functions reach the game through. There is one
// interpreter per process: the Lua interface fills this once in its constructor, and the
// functions registered into the state read it, since a C function gets only the state.
#pragma once
#include <string>
#include "simulation/ScriptHooks.h"

class GameController;
class GameModel;
class Graphics;
class LuaScriptInterface;
class Renderer;
class Simulation;

struct LuaScriptContext
{
	GameModel* model = nullptr;
	GameController* controller = nullptr;
	Simulation* sim = nullptr;
	LuaScriptInterface* ci = nullptr;
	Graphics* raster = nullptr;
	Renderer* renderer = nullptr;

	bool* inCommand = nullptr;        // the interface's flag: print answers the console while set
	std::string* lastResult = nullptr; // the interface's answer text, which print appends to
	std::string pendingInput;         // console lines joined by "\n" until they compile

	// Rule overrides per element number, all 0 (none) until a script installs one. The update
	// modes live in the simulation's seam, which the particle pass reads.
	int updateRefs[PT_NUM] = {};   // registry reference of the update function
	int graphicsRefs[PT_NUM] = {}; // registry reference of the drawing function
	ElementScriptHooks elementHooks; // handed to the simulation; updateMode per element

	bool shortcuts = true; // false: the game hears no key at all (set_shortcuts)

	void* programs[PT_NUM] = {}; // compiled particle programs, by element number

	int vtlIndex = 0;           // stack position of the legacy table, for the life of the state
	int particleProxyRef = 0;   // registry reference of the hidden particle proxy
	int particleProxyIndex = 0; // the particle the proxy stands for
	int particleWalk = 0;       // where the legacy particle walk stands
	int screenshotNumber = 0;   // the number the scripts' next screenshot tries first

	// The platform's whole modifier state for key presses; the shell installs its own.
	unsigned (*modifierState)() = nullptr;
};

LuaScriptContext& ScriptContext();
