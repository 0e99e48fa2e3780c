// One background job on a worker thread of its own. The worker reports progress, status and
// error into copies guarded by a mutex; the main thread copies them out once a frame (Poll)
// and passes each change to the listener, so a listener never runs on the worker.
//
// Life: made by its owner -> SetListener -> Start (before(), then the thread) -> doWork runs
// unlocked on the worker -> each frame Poll -> done seen: the thread is joined, after(), then
// NotifyDone as the very last step, so the listener may delete the task from there. Deleting
// a task whose work still runs waits for the worker to end, but only in the base destructor,
// after a subclass's own members are gone: an owner that may delete a running task whose work
// uses such members calls Wait first (the task window does).
//
// Progress is a percentage 0-100, or -1 for an amount nobody knows.
#pragma once
#include <mutex>
#include <string>
#include <thread>

class TaskListener;

class Task
{
public:
	Task();
	// Waits for a started worker that has not been seen done; leaves its listener.
	virtual ~Task();
	Task(const Task&) = delete;
	Task& operator=(const Task&) = delete;

	// Not owned. Tells the new listener the current progress and status at once.
	void SetListener(TaskListener* newListener);
	// Clears the main-thread state, runs before() and starts the worker. Once per task.
	void Start();
	// The main thread's step: copies the worker's reports and passes on what changed, in the
	// order progress, error, status, done. Does nothing once done was seen.
	void Poll();

	// Blocks until a started worker has ended; Poll still reports what it said.
	void Wait();

	// The main thread's copies, as of the last Poll.
	int GetProgress() const { return progress; }
	std::string GetStatus() const { return status; }
	std::string GetError() const { return error; }
	bool GetSuccess() const { return success; }
	bool GetDone() const { return done; }

protected:
	virtual void before(); // main thread, in Start, before the thread is made
	virtual void after();  // main thread, once done is seen, after the thread was joined
	// The job, on the worker; its result becomes the success flag. Default: "Fake progress".
	virtual bool doWork();

	// For doWork, on the worker: each sets the worker's copy under the lock.
	virtual void notifyProgress(int newProgress);
	virtual void notifyError(const std::string& newError);
	virtual void notifyStatus(const std::string& newStatus);

	// On the main thread: the listener's matching call, when there is a listener.
	virtual void notifyProgressMain();
	virtual void notifyErrorMain();
	virtual void notifyStatusMain();
	virtual void notifyDoneMain();

private:
	friend class TaskListener;
	void WorkerBody();
	void Forget(TaskListener* gone); // a listener that is going away

	// Main-thread copies.
	int progress;
	bool done;
	bool success;
	std::string status;
	std::string error;

	// Worker copies, under reportLock.
	int workerProgress;
	bool workerDone;
	bool workerSuccess;
	std::string workerStatus;
	std::string workerError;

	TaskListener* listener; // not owned; cleared when it goes
	std::thread worker;
	std::mutex reportLock;  // guards the worker copies
	bool started;
	bool* deletedFlag;      // set while Poll runs: tells it that a listener deleted the task
};
