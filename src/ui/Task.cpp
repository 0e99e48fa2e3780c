// Task: the worker's body, the main thread's poll, and the listener link.
#include "ui/Task.h"
#include <algorithm>
#include <cassert>
#include <exception>
#include "ui/TaskListener.h"

void TaskListener::NotifyDone(Task*) {}
void TaskListener::NotifyError(Task*) {}
void TaskListener::NotifyProgress(Task*) {}
void TaskListener::NotifyStatus(Task*) {}

TaskListener::~TaskListener()
{
	// Clears the back pointers, so a task that outlives its listener polls on without calling it.
	for (Task* task : watched)
		task->listener = nullptr;
}

// Progress, done and success exist twice: the worker writes its own set under reportLock, and Poll
// copies it to the main thread's set.
Task::Task() :
	progress(0),
	done(false),
	success(false),
	workerProgress(0),
	workerDone(false),
	workerSuccess(false),
	listener(nullptr),
	started(false),
	deletedFlag(nullptr)
{
}

Task::~Task()
{
	// Joins first, because the worker still uses the members; destroying a running task therefore
	// blocks until its work ends.
	Wait();
	Forget(listener);
	// Tells a Poll further up the call stack that its object is gone.
	if (deletedFlag)
		*deletedFlag = true;
}

void Task::Forget(TaskListener* gone)
{
	if (!gone)
		return;
	gone->watched.erase(std::remove(gone->watched.begin(), gone->watched.end(), this), gone->watched.end());
	if (listener == gone)
		listener = nullptr;
}

void Task::Wait()
{
	// False before the start and after a join, so waiting repeatedly does no harm.
	if (worker.joinable())
		worker.join();
}

void Task::SetListener(TaskListener* newListener)
{
	Forget(listener);
	listener = newListener;
	if (listener)
		listener->watched.push_back(this);
	// A listener attached late is brought up to date at once.
	notifyProgressMain();
	notifyStatusMain();
}

void Task::Start()
{
	assert(!started && "a task runs once");
	started = true;
	done = false;
	progress = 0;
	status = "";
	{
		std::lock_guard<std::mutex> lock(reportLock);
		workerDone = false;
	}
	// Runs on the caller's thread before the worker exists, so what it prepares is visible to
	// doWork without a lock.
	before();
	worker = std::thread(&Task::WorkerBody, this);
}

void Task::WorkerBody()
{
	bool result = false;
	// Nothing the work throws may leave the thread: it ends the task as a failure.
	try
	{
		result = doWork();
	}
	catch (const std::exception& e)
	{
		notifyError(e.what());
	}
	// Result and end are published under one lock, so Poll cannot see the end without its result.
	std::lock_guard<std::mutex> lock(reportLock);
	workerSuccess = result;
	workerDone = true;
}

void Task::Poll()
{
	if (!started || done)
		return;
	int newProgress;
	bool newDone, newSuccess;
	std::string newStatus, newError;
	{
		// Copies everything and lets go of the lock before any listener is called, so the worker
		// is not held up by one.
		std::lock_guard<std::mutex> lock(reportLock);
		newProgress = workerProgress;
		newDone = workerDone;
		newSuccess = workerSuccess;
		newStatus = workerStatus;
		newError = workerError;
	}
	success = newSuccess;

	// A listener may delete the task from any of its calls: stop touching it then.
	bool deleted = false;
	deletedFlag = &deleted;
	if (newProgress != progress)
	{
		progress = newProgress;
		notifyProgressMain();
		if (deleted)
			return;
	}
	if (newError != error)
	{
		error = newError;
		notifyErrorMain();
		if (deleted)
			return;
	}
	if (newStatus != status)
	{
		status = newStatus;
		notifyStatusMain();
		if (deleted)
			return;
	}
	// The flag is a local of this call and must not stay reachable after it returns.
	deletedFlag = nullptr;
	if (newDone != done)
	{
		done = newDone;
		// The thread is joined before after() runs, so after() may use the worker's results
		// without a lock.
		Wait();
		after();
		// Last: the listener may delete the task here.
		notifyDoneMain();
	}
}

void Task::before() {}
void Task::after() {}

// A stand-alone demonstration run; Poll samples the latest value, so a listener may miss some of
// the hundred steps.
bool Task::doWork()
{
	notifyStatus("Fake progress");
	for (int i = 0; i < 100; i++)
		notifyProgress(i);
	return true;
}

// The three reporters called from doWork just overwrite the last report; the Main versions below
// call the listener on the polling thread.
void Task::notifyProgress(int newProgress)
{
	std::lock_guard<std::mutex> lock(reportLock);
	workerProgress = newProgress;
}

void Task::notifyError(const std::string& newError)
{
	std::lock_guard<std::mutex> lock(reportLock);
	workerError = newError;
}

void Task::notifyStatus(const std::string& newStatus)
{
	std::lock_guard<std::mutex> lock(reportLock);
	workerStatus = newStatus;
}

void Task::notifyProgressMain()
{
	if (listener)
		listener->NotifyProgress(this);
}

void Task::notifyErrorMain()
{
	if (listener)
		listener->NotifyError(this);
}

void Task::notifyStatusMain()
{
	if (listener)
		listener->NotifyStatus(this);
}

void Task::notifyDoneMain()
{
	if (listener)
		listener->NotifyDone(this);
}
