// The console over the game screen: runs each line typed through the game's command interface
// and keeps it, with the answer, in the model's history. Made once by the game controller and
// kept for the run; its window is pushed and popped many times, and it never exits.
#pragma once
#include <memory>
#include <string>
#include "game/SecondaryScreens.h"

class CommandInterface;
class ConsoleModel;
class ConsoleView;

class ConsoleController : public ConsoleScreen
{
public:
	// callback may be null and is owned (nothing calls it); commands is borrowed. Loads the
	// history and fills the view; the view is not pushed.
	ConsoleController(ControllerCallback* callback, CommandInterface* commands);
	// Off the screen when on top; the model stores the history.
	~ConsoleController() override;
	ConsoleController(const ConsoleController&) = delete;
	ConsoleController& operator=(const ConsoleController&) = delete;

	ui::Window* GetWindow() const override;
	ConsoleView* GetView() const { return view.get(); }
	ConsoleModel* GetModel() const { return model.get(); }
	bool HasExited() const override { return false; }

	// An empty line only closes the console; a "!load " line closes it before it runs (the
	// screen behind is replaced). The line and its answer then join the history.
	void EvaluateCommand(const std::string& command);
	// The line as the field shows it while typing (the interface's colouring).
	std::string FormatCommand(const std::string& command);
	void NextCommand();     // towards the newest, then an empty line
	void PreviousCommand(); // towards the oldest; stops there
	// Pops the window when it is on top; nothing is deleted.
	void CloseConsole();

private:
	std::unique_ptr<ConsoleView> view;
	std::unique_ptr<ConsoleModel> model;
	std::unique_ptr<ControllerCallback> callback; // may be null
	CommandInterface* commands;                   // borrowed
};
