/*
 * Passes typed lines from the view to the command interface and records each with its answer in
 * the model, which then tells the view to redraw its list. The arrow keys only move the model's
 * index, and the view fetches the line found there.
 */
#include "screens/console/ConsoleController.h"
#include <exception>
#include "screens/ControllerScreen.h"
#include "screens/console/ConsoleModel.h"
#include "screens/console/ConsoleView.h"
#include "game/CommandInterface.h"

ConsoleController::ConsoleController(ControllerCallback* callback, CommandInterface* commands) :
	model(std::make_unique<ConsoleModel>()),
	callback(callback),
	commands(commands)
{
	// The model (and the history it loads) comes first, then the view it fills.
	view = std::make_unique<ConsoleView>();
	view->AttachController(this);
	model->AddObserver(view.get());
}

// The view must leave the stack before it is destroyed. Members go in reverse order of
// declaration, so the model goes before the view it points to.
ConsoleController::~ConsoleController()
{
	screens::PopIfCurrent(view.get());
}

ui::Window* ConsoleController::GetWindow() const
{
	return view.get();
}

void ConsoleController::EvaluateCommand(const std::string& command)
{
	if (command.empty())
	{
		CloseConsole();
		return;
	}
	// "!load 12" matches; a bare "!load" is too short and runs with the console open.
	if (command.compare(0, 6, "!load ") == 0)
		CloseConsole();
	ConsoleCommand entry;
	entry.Command = command;
	// Whatever an interpreter lets escape is this line's answer: the game goes on.
	try
	{
		entry.ReturnStatus = commands->Command(command);
		entry.ReturnValue = commands->GetLastError();
	}
	catch (const std::exception& error)
	{
		entry.ReturnStatus = -1;
		entry.ReturnValue = error.what();
	}
	model->AddLastCommand(entry);
}

std::string ConsoleController::FormatCommand(const std::string& command)
{
	return commands->FormatCommand(command);
}

void ConsoleController::NextCommand()
{
	int index = model->GetCurrentCommandIndex();
	// With three entries the index stops at 3, the empty line.
	if (index < (int)model->GetPreviousCommands().size())
		model->SetCurrentCommandIndex(index + 1);
}

void ConsoleController::PreviousCommand()
{
	int index = model->GetCurrentCommandIndex();
	if (index > 0)
		model->SetCurrentCommandIndex(index - 1);
}

void ConsoleController::CloseConsole()
{
	screens::PopIfCurrent(view.get());
}
