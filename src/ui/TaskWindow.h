// The modal window that runs a task: its title, a status line and a progress bar. It shows an
// error dialogue when the task reports an error and closes itself once the task is done; the
// user cannot close it. It owns the task: deleting the window deletes the task, which waits
// for a worker still running.
//
// Layout: 240 x 60, centred; title (4, 5, 232, 15) in WarningTitle; status (4, 23, 232, 15); a
// white line at y + H - 17 and the bar, 13 high, at y + H - 15, with the progress text over it.
#pragma once
#include <memory>
#include <string>
#include "ui/Dialog.h"
#include "ui/TaskListener.h"

class Task;

namespace ui
{
	class Label;
}

class TaskWindow : public ui::Dialog, public TaskListener
{
public:
	// Shows the window, listens to the task and starts it.
	TaskWindow(const std::string& title, Task* task);
	~TaskWindow() override; // deletes the task

	void NotifyDone(Task* task) override;
	void NotifyError(Task* task) override;
	void NotifyProgress(Task* task) override;
	void NotifyStatus(Task* task) override;

	void OnTick(float dt) override;
	void OnDraw() override;

	// Pops and deletes the window when it is the top one; otherwise nothing (a window covered
	// by its error dialogue closes on its first tick after that is dismissed).
	virtual void Exit();

	const std::string& GetProgressText() const { return progressText; }
	std::string GetStatusText() const;

private:
	std::unique_ptr<Task> task;
	std::string title;
	int progress;        // 0-100, or -1: the endless bar
	float barPosition;   // the endless block's place, 0-100 per cent of the bar
	bool done;
	ui::Label* statusLabel; // a child
	std::string progressText;
};
