// RequestBroker.cpp
//   [Queueing]  Start, the picture requests, DetachRequestListener, RequestComplete
//   [Delivery]  FlushRequests
//   [Cache]     the worker's image cache
//   [Worker]    starting, the loop, waiting, ending, Shutdown
#include "client/RequestBroker.h"

#include "client/ClientClock.h"
#include "client/HTTP.h"
#include "client/ImageRequest.h"
#include "client/ThumbRenderRequest.h"
#include "graphics/PixelBuffer.h"
#include "save/GameSave.h"

#include <algorithm>
#include <cstdio>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace
{

// Longest sleep of the worker: it looks at its clock (idle end, transfer stalls) at least this
// often, so a test's fake clock is noticed soon too.
constexpr int kLongestWaitMs = 100;
// Sleep between passes over requests that have no socket to wait on.
constexpr int kPauseMs = 2;

} // namespace

RequestBroker::ProcessResult RequestBroker::Request::Process(RequestBroker&)
{
	return Failed;
}

void RequestBroker::Request::Cleanup()
{
	result.Reset();
	for (std::unique_ptr<Request>& child : children)
		child->Cleanup();
}

RequestBroker::Request::Wait RequestBroker::Request::TransferWait(HttpConnection* connection)
{
	Wait wait;
	wait.mode = Wait::Now;
	if (connection)
	{
		wait.descriptor = HttpWaitDescriptor(connection, &wait.events);
		if (wait.descriptor >= 0)
			wait.mode = Wait::Socket;
	}
	return wait;
}

bool RequestBroker::Request::FinishTransfer(HttpConnection*& connection, int& status, Body& body, int& length)
{
	if (!HttpPollRequest(connection))
		return false;
	status = 0;
	length = 0;
	body.reset(HttpFinishRequest(connection, &status, &length));
	connection = nullptr;
	return true;
}

std::vector<std::unique_ptr<RequestBroker::Request>> RequestBroker::Request::TakeChildren()
{
	std::vector<std::unique_ptr<Request>> taken;
	taken.swap(children);
	return taken;
}

RequestBroker::RequestBroker()
{
	int ends[2];
	if (pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0)
	{
		wakeRead = ends[0];
		wakeWrite = ends[1];
	}
}

RequestBroker::~RequestBroker()
{
	Shutdown();
	if (wakeRead >= 0)
		close(wakeRead);
	if (wakeWrite >= 0)
		close(wakeWrite);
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
	WakeWorker();
}

void RequestBroker::RetrieveImage(const std::string& url, int width, int height, RequestListener* listener)
{
	Start(std::make_unique<ImageRequest>(url, width, height), listener, 0);
}

void RequestBroker::RetrieveAvatar(const std::string& userName, int width, int height, RequestListener* listener)
{
	RetrieveImage(ImageRequest::AvatarUrl(userName), width, height, listener);
}

void RequestBroker::RetrieveThumbnail(int saveID, int saveDate, int width, int height, RequestListener* listener)
{
	RetrieveImage(ImageRequest::ThumbnailUrl(saveID, saveDate), width, height, listener);
}

void RequestBroker::RenderThumbnail(const GameSave& save, bool decorations, bool fire, int width, int height,
                                    RequestListener* listener)
{
	Start(std::make_unique<ThumbRenderRequest>(std::make_unique<GameSave>(save), decorations, fire, width, height),
	      listener, 0);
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

// A failed request and every child waiting on it reach their listeners empty.
void RequestBroker::Fail(std::unique_ptr<Request> request)
{
	std::vector<std::unique_ptr<Request>> children = request->TakeChildren();
	request->Cleanup();
	std::lock_guard<std::mutex> lock(finishedLock);
	finished.push_back(std::move(request));
	for (std::unique_ptr<Request>& child : children)
	{
		child->Cleanup();
		finished.push_back(std::move(child));
	}
}

// Each Start made one registration; delivery uses it up, so the registry holds only what is
// still on its way.
bool RequestBroker::TakeRegistration(int listenerID, RequestListener* listener)
{
	std::lock_guard<std::mutex> lock(listenersLock);
	auto found = std::find(listeners.begin(), listeners.end(), std::make_pair(listenerID, listener));
	if (found == listeners.end())
		return false;
	listeners.erase(found);
	return true;
}

size_t RequestBroker::RegistrationCount()
{
	std::lock_guard<std::mutex> lock(listenersLock);
	return listeners.size();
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
		if (!TakeRegistration(request->listenerID, request->listener))
		{
			request->Cleanup();
			continue;
		}
		try
		{
			request->listener->OnResponseReady(std::move(request->result), request->identifier);
		}
		catch (...)
		{
			// A listener's fault; the others still get theirs.
			fprintf(stderr, "A request listener failed on its result\n");
		}
	}
}

// }==== Delivery ====

// {==== Cache ====

const PixelBuffer* RequestBroker::CachedImage(const std::string& url) const
{
	for (auto entry = imageCache.rbegin(); entry != imageCache.rend(); ++entry)
		if (entry->first == url)
			return entry->second.get();
	return nullptr;
}

const PixelBuffer* RequestBroker::CacheImage(const std::string& url, std::unique_ptr<PixelBuffer> picture)
{
	if (imageCache.size() >= kImageCacheEntries)
		imageCache.pop_front();
	imageCache.emplace_back(url, std::move(picture));
	return imageCache.back().second.get();
}

// }==== Cache ====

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

void RequestBroker::WakeWorker()
{
	if (wakeWrite < 0)
		return;
	const char byte = 1;
	// A full pipe already holds a wake-up.
	ssize_t ignored = write(wakeWrite, &byte, 1);
	(void)ignored;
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
		WaitForWork();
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
			Fail(std::move(active[i]));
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

// Sleeps until a transfer can move on, new work or Shutdown wakes it, or a time-out passes.
void RequestBroker::WaitForWork()
{
	pollfd descriptors[kMaxActive + 1];
	nfds_t count = 0;
	int timeout = kLongestWaitMs;
	if (wakeRead >= 0)
		descriptors[count++] = {wakeRead, POLLIN, 0};
	else
		timeout = kPauseMs;
	for (const std::unique_ptr<Request>& request : active)
	{
		const Request::Wait wait = request->NextWait();
		if (wait.mode == Request::Wait::Now)
			return;
		if (wait.mode == Request::Wait::Socket && wait.descriptor >= 0)
			descriptors[count++] = {wait.descriptor, wait.events, 0};
		else
			timeout = std::min(timeout, kPauseMs);
	}
	if (poll(descriptors, count, timeout) > 0 && wakeRead >= 0 && (descriptors[0].revents & POLLIN))
	{
		char drained[64];
		while (read(wakeRead, drained, sizeof(drained)) > 0)
		{
		}
	}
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
	WakeWorker();
	if (worker.joinable())
		worker.join();
	for (std::unique_ptr<Request>& request : active)
		request->Cleanup();
	active.clear();
}

// }==== Worker ====
