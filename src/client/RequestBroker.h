// RequestBroker.h: runs background requests on one worker thread and hands each result to the
// listener that asked for it, on the main thread, during FlushRequests (the client's tick).
//
// Ownership: Start takes the request. A finished request's result goes to its listener, which
// then owns it; when the listener has detached meanwhile the result is freed with the request.
// A failed request is dropped without delivery.
//
// Threads: Start, Listen, DetachRequestListener, FlushRequests and Shutdown run on the main
// thread; Request::Process and RequestComplete on the worker. Four locks, never two at once
// except where the worker ends (running, then incoming). No lock is held while a listener runs,
// so a listener may start requests, detach or destroy other listeners, or flush again.
//
// The worker starts with the first request and ends by itself after kIdleMilliseconds without
// active requests, on ClientClock's milliseconds.
#pragma once

#include "client/RequestListener.h"
#include "client/RequestResult.h"
#include "client/ScopedRegistration.h"
#include "simulation/Singleton.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class RequestBroker : public Singleton<RequestBroker>
{
public:
	enum ProcessResult
	{
		Done = 0,    // handed to RequestComplete
		Running = 1, // call again later
		Failed = 3,  // give up; nothing is delivered
		Adopted = 4, // another active request holds it now
	};

	class Request
	{
	public:
		virtual ~Request() = default;
		// One step on the worker; never blocks for long. The base fails.
		virtual ProcessResult Process(RequestBroker& broker);
		// Frees a result that will not be delivered.
		virtual void Cleanup() { result.Reset(); }

	protected:
		RequestResult result; // empty until the request is done

	private:
		friend class RequestBroker;
		int identifier = 0;                  // the caller's, handed back with the result
		int listenerID = 0;                  // with listener, the registration it goes to
		RequestListener* listener = nullptr; // not owned
	};

	static constexpr uint64_t kIdleMilliseconds = 3000;
	static constexpr size_t kMaxActive = 6;

	// The program uses the one broker of Ref(); tests make their own.
	RequestBroker() = default;
	// Stops the worker; requests still queued are freed undelivered.
	~RequestBroker() override;

	// Registers listener and queues request; its result reaches listener.OnResponseReady with
	// identifier during a later FlushRequests.
	void Start(std::unique_ptr<Request> request, RequestListener* listener, int identifier);
	// Removes every registration of listener; its undelivered results are freed instead.
	void DetachRequestListener(RequestListener* listener);
	// Detaches its listener when it goes.
	using Registration = ScopedRegistration<RequestBroker, RequestListener, &RequestBroker::DetachRequestListener>;
	// A token that detaches listener when it is destroyed: hold it as a member of the listener,
	// made in its constructor, and no result can reach the listener once it is gone.
	Registration Listen(RequestListener* listener) { return Registration(*this, listener); }
	// Hands finished requests to their listeners, in the order they finished.
	void FlushRequests();
	// Stops the worker and frees the active requests; queued and finished ones stay.
	void Shutdown();

	// Called by a request on the worker as it finishes: the broker takes it over.
	void RequestComplete(Request* request);

	// True while a worker exists or is about to.
	bool IsRunning();

private:
	void StartWorker();
	void WorkerLoop();
	bool ProcessActive(); // false when nothing was active
	void TakeIncoming();
	bool EndWorkerUnlessWorkArrived();
	bool IsRegistered(int listenerID, RequestListener* listener);

	std::mutex listenersLock;
	std::mutex runningLock;
	std::mutex incomingLock;
	std::mutex finishedLock;
	std::thread worker;
	bool running = false;                                       // runningLock
	std::vector<std::pair<int, RequestListener*>> listeners;    // listenersLock; one per Start
	std::deque<std::unique_ptr<Request>> finished;              // finishedLock
	std::vector<std::unique_ptr<Request>> incoming;             // incomingLock, in arrival order
	std::vector<std::unique_ptr<Request>> active;               // the worker's, at most kMaxActive
};
