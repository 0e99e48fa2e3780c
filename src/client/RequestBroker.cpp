// RequestBroker.cpp
//   [Queueing]  Start, DetachRequestListener, RequestComplete
//   [Delivery]  FlushRequests
//   [Worker]    starting, the loop, ending, Shutdown
#include "client/RequestBroker.h"

#include "client/ClientClock.h"

#include <algorithm>
#include <chrono>

RequestBroker::ProcessResult RequestBroker::Request::Process(RequestBroker&)
{
	return Failed;
}

RequestBroker::~RequestBroker()
{
	Shutdown();
}

// {==== Queueing ====

void RequestBroker::Start(std::unique_ptr<Request> request, RequestListener* listener, int identifier)
{
	{
		std::lock_guard<std::mutex> lock(listenersLock);
		listeners.emplace_back(listener->ListenerID, listener);
	}
	request->identifier = identifier;
	request->listenerID = listener->ListenerID;
	request->listener = listener;
	{
		std::lock_guard<std::mutex> lock(incomingLock);
		incoming.push_back(std::move(request));
	}
	StartWorker();
}

void RequestBroker::DetachRequestListener(RequestListener* listener)
{
	std::lock_guard<std::mutex> lock(listenersLock);
	const std::pair<int, RequestListener*> registration(listener->ListenerID, listener);
	listeners.erase(std::remove(listeners.begin(), listeners.end(), registration), listeners.end());
}

void RequestBroker::RequestComplete(Request* request)
{
	std::lock_guard<std::mutex> lock(finishedLock);
	finished.emplace_back(request);
}

bool RequestBroker::IsRegistered(int listenerID, RequestListener* listener)
{
	std::lock_guard<std::mutex> lock(listenersLock);
	return std::find(listeners.begin(), listeners.end(), std::make_pair(listenerID, listener)) != listeners.end();
}

// }==== Queueing ====

// {==== Delivery ====

// One request at a time, with no lock held while the listener runs: it may detach or destroy
// listeners whose results come next (they are then freed, not delivered), and a nested flush
// from a modal loop goes on in order.
void RequestBroker::FlushRequests()
{
	for (;;)
	{
		std::unique_ptr<Request> request;
		{
			std::lock_guard<std::mutex> lock(finishedLock);
			if (finished.empty())
				return;
			request = std::move(finished.front());
			finished.pop_front();
		}
		if (IsRegistered(request->listenerID, request->listener))
			request->listener->OnResponseReady(std::move(request->result), request->identifier);
		else
			request->Cleanup();
	}
}

// }==== Delivery ====

// {==== Worker ====

void RequestBroker::StartWorker()
{
	std::lock_guard<std::mutex> lock(runningLock);
	if (running)
		return;
	// A worker that ended by itself has cleared the flag and is leaving; wait for it.
	if (worker.joinable())
		worker.join();
	running = true;
	worker = std::thread(&RequestBroker::WorkerLoop, this);
}

bool RequestBroker::IsRunning()
{
	std::lock_guard<std::mutex> lock(runningLock);
	return running;
}

void RequestBroker::WorkerLoop()
{
	const ClientClock& clock = ClientClock::Get();
	uint64_t last = clock.Ticks();
	for (;;)
	{
		if (clock.Ticks() - last >= kIdleMilliseconds)
		{
			if (EndWorkerUnlessWorkArrived())
				return;
			last = clock.Ticks();
		}
		{
			std::lock_guard<std::mutex> lock(runningLock);
			if (!running)
				return; // Shutdown
		}
		if (ProcessActive())
			last = clock.Ticks();
		TakeIncoming();
		// Requests poll their transfers; a short pause keeps an idle or waiting worker off the CPU.
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
}

bool RequestBroker::ProcessActive()
{
	if (active.empty())
		return false;
	for (size_t i = 0; i < active.size();)
	{
		switch (active[i]->Process(*this))
		{
		case Running:
			i++;
			continue;
		case Done:    // the finished queue has it
		case Adopted: // its parent has it
			active[i].release();
			break;
		case Failed:
			break;
		}
		active.erase(active.begin() + i);
	}
	return true;
}

void RequestBroker::TakeIncoming()
{
	std::lock_guard<std::mutex> lock(incomingLock);
	size_t taken = 0;
	while (taken < incoming.size() && active.size() < kMaxActive)
		active.push_back(std::move(incoming[taken++]));
	incoming.erase(incoming.begin(), incoming.begin() + taken);
}

// Start queues before it looks at the flag, so a request queued after the worker's last look is
// either seen here or finds the flag cleared and starts a new worker.
bool RequestBroker::EndWorkerUnlessWorkArrived()
{
	std::lock_guard<std::mutex> runningGuard(runningLock);
	std::lock_guard<std::mutex> incomingGuard(incomingLock);
	if (!incoming.empty() || !active.empty())
		return false;
	running = false;
	return true;
}

void RequestBroker::Shutdown()
{
	{
		std::lock_guard<std::mutex> lock(runningLock);
		running = false;
	}
	if (worker.joinable())
		worker.join();
	for (std::unique_ptr<Request>& request : active)
		request->Cleanup();
	active.clear();
}

// }==== Worker ====
