// The command interface the game actually runs: one Lua 5.1 state for the life of the process,
// with the standard, bit and socket libraries and the script tables. It answers console lines
// (Lua, or the console command language behind a leading "!"), offers pointer and key events to
// the scripts' hooks, and runs the per-frame step and, on the first tick, "autorun.lua".
//
// Lua errors are longjmps in the C build: a C function that may raise keeps no C++ object with
// a destructor alive at that point, and no C++ exception leaves a function Lua calls.
#pragma once
#include <memory>
#include <string>
#include "game/CommandInterface.h"

struct lua_State;
namespace ui { class Window; }

class LuaScriptInterface : public CommandInterface
{
public:
	// consoleLanguage is the interpreter of "!" lines, owned from here on; none gives the plain
	// command interface, which answers "No interpreter".
	LuaScriptInterface(GameController* controller, GameModel* model, CommandInterface* consoleLanguage = nullptr);

	bool OnBrushChanged(int brushShape, int radiusX, int radiusY) override;
	bool OnActiveToolChanged(int selection, Tool* tool) override;
	bool OnMouseMove(int x, int y, int dx, int dy) override;
	bool OnMouseDown(int x, int y, int button) override;
	bool OnMouseUp(int x, int y, int button) override;
	bool OnMouseWheel(int x, int y, int steps) override;
	bool OnKeyPress(int key, int character, bool shift, bool ctrl, bool alt) override;
	bool OnKeyRelease(int key, int character, bool shift, bool ctrl, bool alt) override;
	// Runs "autorun.lua" first when Init has not run yet, then the per-frame step.
	void OnTick() override;
	// 0 when a Lua line ran, Lua's status when it raised, -1 when it does not compile or is
	// incomplete (answer "..."); a "!" line answers what the console language answers.
	int Command(const std::string& command) override;
	std::string FormatCommand(const std::string& command) override;
	// Closes the state, so every script object is collected.
	~LuaScriptInterface() override;

	// Runs "autorun.lua" from the working folder once; a missing file is silent, an error goes
	// to the game log.
	virtual void Init();
	// The window scripts add their components to (the game view); not owned.
	virtual void SetWindow(ui::Window* window);

	lua_State* GetState() const { return L; }
	ui::Window* GetWindow() const { return window; }

private:
	// Runs text as a chunk; false with the error text in error when it fails to compile or run.
	bool EvaluateString(const std::string& text, std::string& error);

	int mouseX = 0, mouseY = 0;
	int heldButton = 0;                // script button number of the last press
	int brushRadiusX = 0, brushRadiusY = 0;
	std::string selectedLeft, selectedRight, selectedAlternate; // tool identifiers
	bool mouseHeld = false;
	bool inCommand = false;            // print answers the console while set
	bool initialised = false;          // Init has run
	std::unique_ptr<CommandInterface> consoleLanguage;
	ui::Window* window = nullptr;
	lua_State* L = nullptr;
};
