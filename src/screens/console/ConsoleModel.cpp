/*
 * Holds the history and the selected index, and calls its observers when either changes. The
 * stored preference is read once at construction and written once at destruction, so lines added
 * in between reach it only then.
 */
#include "screens/console/ConsoleModel.h"
#include <string>
#include "client/Client.h"
#include "screens/console/ConsoleView.h"

namespace
{
	const char* const kHistoryPref = "Console.History";
}

ConsoleModel::ConsoleModel()
{
	// Of 40 stored lines the last 25 are kept, without status or answer.
	std::vector<std::string> stored = Client::Ref().GetPrefStringArray(kHistoryPref);
	// From the newest back, so a long stored array keeps its newest entries in their order.
	for (auto it = stored.rbegin(); it != stored.rend() && history.size() < HistoryLimit; ++it)
	{
		ConsoleCommand command;
		command.Command = *it;
		history.push_front(command);
	}
	currentIndex = (int)history.size();
}

ConsoleModel::~ConsoleModel()
{
	// Each entry becomes its typed line through ConsoleCommand's string conversion.
	std::vector<std::string> commands(history.begin(), history.end());
	Client::Ref().SetPrefStringArray(kHistoryPref, commands);
}

void ConsoleModel::AddObserver(ConsoleView* view)
{
	observers.push_back(view);
	view->NotifyPreviousCommandsChanged(this);
}

void ConsoleModel::AddLastCommand(const ConsoleCommand& command)
{
	history.push_back(command);
	if (history.size() > HistoryLimit)
		history.pop_front();
	// One step back from here selects the newest line.
	currentIndex = (int)history.size();
	for (ConsoleView* view : observers)
		view->NotifyPreviousCommandsChanged(this);
}

ConsoleCommand ConsoleModel::GetCurrentCommand() const
{
	if (currentIndex < 0 || currentIndex >= (int)history.size())
		return ConsoleCommand();
	return history[(size_t)currentIndex];
}

void ConsoleModel::SetCurrentCommandIndex(int index)
{
	// Not checked against the history; GetCurrentCommand answers an outside index with an empty
	// command.
	currentIndex = index;
	for (ConsoleView* view : observers)
		view->NotifyCurrentCommandChanged(this);
}
