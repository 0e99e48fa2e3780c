// The updater's screen: a task window running the UpdateDownloadTask, and the prompt shown
// when it fails. It is no window itself. It deletes itself once the update has ended, either
// way, and stops the frame loop then: on success the new program is already running, on
// failure the user is sent to the download page (or not) and the program ends all the same.
// The task window owns the task.
#pragma once

#include <string>

class Task;
class TaskWindow;
class UpdateDownloadTask;

class UpdateActivity
{
public:
	// The update the client announced: the package at "http://" + service host + its file,
	// in place of the running program.
	UpdateActivity();
	// The package at packageUrl in place of the program file at programPath.
	UpdateActivity(const std::string& packageUrl, const std::string& programPath);
	virtual ~UpdateActivity();
	UpdateActivity(const UpdateActivity&) = delete;
	UpdateActivity& operator=(const UpdateActivity&) = delete;

	// From the task. On success: the window closes, the frame loop stops, the activity goes.
	// On failure nothing: the error's prompt ends the update.
	virtual void NotifyDone(Task* task);
	// Asks "Autoupdate failed" with the task's error; any answer ends the update, and
	// confirming opens the service's download page first.
	virtual void NotifyError(Task* task);

	TaskWindow* GetWindow() const { return window; }

private:
	class FailurePromptAnswer;

	void End(); // the window's Exit, the frame loop's Quit, then delete this

	UpdateDownloadTask* task; // owned by the window
	TaskWindow* window;       // deletes itself once closed
	std::string downloadPage;
};

// Runs the updater for the update the client announced. Only for an update the user has just
// accepted: it downloads and starts the new program at once.
void StartUpdater();
