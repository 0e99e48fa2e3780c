// The console's history: the last 25 lines with their answers, oldest first, and which one the
// input field shows. The commands (not their answers) survive restarts in the preference
// "Console.History": loaded at construction, stored at destruction. What is typed is kept in
// the preferences file as it was typed.
#pragma once
#include <cstddef>
#include <deque>
#include <vector>
#include "screens/console/ConsoleCommand.h"

class ConsoleView;

class ConsoleModel
{
public:
	static constexpr size_t HistoryLimit = 25;

	// Loads the newest HistoryLimit entries of the stored array; the index points past them.
	ConsoleModel();
	virtual ~ConsoleModel(); // stores the commands, oldest first
	ConsoleModel(const ConsoleModel&) = delete;
	ConsoleModel& operator=(const ConsoleModel&) = delete;

	// Not owned; hears at once that the history changed.
	void AddObserver(ConsoleView* view);

	// Appends, drops the oldest beyond the limit, points the index past the newest, tells the
	// observers.
	void AddLastCommand(const ConsoleCommand& command);
	// The entry at the index, or an empty command when the index is outside the history.
	ConsoleCommand GetCurrentCommand() const;
	std::deque<ConsoleCommand> GetPreviousCommands() const { return history; }

	// The history's length means no earlier command is selected.
	int GetCurrentCommandIndex() const { return currentIndex; }
	void SetCurrentCommandIndex(int index);

private:
	int currentIndex = 0;
	std::vector<ConsoleView*> observers; // not owned
	std::deque<ConsoleCommand> history;  // oldest first
};
