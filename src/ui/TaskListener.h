// What a task tells the one who watches it: progress, status and error changes and the end,
// always on the main thread from Task::Poll. A listener that goes away first is forgotten by
// its tasks, so none of them calls it afterwards.
#pragma once
#include <vector>

class Task;

class TaskListener
{
public:
	virtual void NotifyDone(Task* task);
	virtual void NotifyError(Task* task);
	virtual void NotifyProgress(Task* task);
	virtual void NotifyStatus(Task* task);
	// Leaves every task that still reports to it.
	virtual ~TaskListener();

	TaskListener() = default;
	TaskListener(const TaskListener&) = delete;
	TaskListener& operator=(const TaskListener&) = delete;

private:
	friend class Task;
	std::vector<Task*> watched; // the tasks whose listener this is (not owned)
};
