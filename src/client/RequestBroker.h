// RequestBroker.h: runs background requests on one worker thread and hands each result to the
// listener that asked for it, on the main thread, during FlushRequests (the client's tick).
//
// Ownership: Start takes the request. A finished request's result goes to its listener, which
// then owns it; when the listener has detached meanwhile the result is freed with the request.
// A failed request reaches its listener with an empty result, so no screen waits for ever.
//
// Threads: Start, Retrieve*, RenderThumbnail*, Listen, DetachRequestListener, FlushRequests and
// Shutdown run on the main thread; Request::Process, RequestComplete and the image cache on the
// worker. Four locks, never two at once except where the worker ends (running, then incoming).
// No lock is held while a listener runs, so a listener may start requests, detach or destroy
// other listeners, or flush again.
//
// The worker starts with the first request and ends by itself after kIdleMilliseconds without
// active requests, on ClientClock's milliseconds. Between passes it sleeps on the sockets of its
// transfers (and a wake-up pipe for new work), never spinning.
#pragma once

#include "client/RequestListener.h"
#include "client/RequestResult.h"
#include "client/ScopedRegistration.h"
#include "base/Singleton.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class GameSave;
class PixelBuffer;
struct HttpConnection;

class RequestBroker : public Singleton<RequestBroker>
{
public:
	enum ProcessResult
	{
		Done = 0,    // handed to RequestComplete
		Running = 1, // call again later
		Failed = 3,  // give up; the listener gets an empty result
		Adopted = 4, // another active request holds it now
	};

	class Request
	{
	public:
		enum Kind
		{
			KindThumbnailRender = 0,
			KindImage = 1,
			KindWeb = 2, // service calls and plain downloads
		};
		// What the worker may sleep on before the next Process.
		struct Wait
		{
			enum Mode
			{
				Pause,  // nothing to wait on: call again after a short pause
				Now,    // call again at once
				Socket, // call again once descriptor is ready for events
			} mode = Pause;
			int descriptor = -1;
			short events = 0;
		};

		explicit Request(Kind kind = KindWeb) : kind(kind) {}
		virtual ~Request() = default; // deletes the children
		Request(const Request&) = delete;
		Request& operator=(const Request&) = delete;

		// One step on the worker; never blocks for long. The base fails.
		virtual ProcessResult Process(RequestBroker& broker);
		// Frees a result that will not be delivered, and those of the children.
		virtual void Cleanup();
		virtual Wait NextWait() const { return Wait(); }

		Kind GetKind() const { return kind; }

	protected:
		// Hands the children out (the list is emptied), for a parent finishing them.
		std::vector<std::unique_ptr<Request>> TakeChildren();
		void Adopt(std::unique_ptr<Request> child) { children.push_back(std::move(child)); }
		// The wait of a request running connection (Now when there is none yet).
		static Wait TransferWait(HttpConnection* connection);
		// A reply body from the HTTP layer, freed with free().
		using Body = std::unique_ptr<char, void (*)(void*)>;
		// Polls a running transfer once: false while it runs; once it has ended, true with its
		// status, body (null when none) and length, and connection null.
		static bool FinishTransfer(HttpConnection*& connection, int& status, Body& body, int& length);

		RequestResult result; // empty until the request is done

	private:
		friend class RequestBroker;
		Kind kind;
		int identifier = 0;                  // the caller's, handed back with the result
		int listenerID = 0;                  // with listener, the registration it goes to
		RequestListener* listener = nullptr; // not owned
		std::vector<std::unique_ptr<Request>> children; // wait for this request's result
	};

	static constexpr uint64_t kIdleMilliseconds = 3000;
	static constexpr size_t kMaxActive = 6;
	static constexpr size_t kImageCacheEntries = 256;

	// The program uses the one broker of Ref(); tests make their own.
	RequestBroker();
	// Stops the worker; requests still queued are freed undelivered.
	~RequestBroker() override;

	// Registers listener and queues request; its result reaches listener.OnResponseReady with
	// identifier during a later FlushRequests.
	void Start(std::unique_ptr<Request> request, RequestListener* listener, int identifier);
	// A picture (PixelBuffer) of url's VTi image, scaled to fit width x height; identifier 0.
	void RetrieveImage(const std::string& url, int width, int height, RequestListener* listener);
	// The user's avatar, or the save's small thumbnail, from the client's static host.
	void RetrieveAvatar(const std::string& userName, int width, int height, RequestListener* listener);
	void RetrieveThumbnail(int saveID, int saveDate, int width, int height, RequestListener* listener);
	// A picture of a copy of save (the caller keeps its own), scaled to fit width x height.
	void RenderThumbnail(const GameSave& save, bool decorations, bool fire, int width, int height,
	                     RequestListener* listener);
	void RenderThumbnailDecorated(const GameSave& save, int width, int height, RequestListener* listener)
	{
		RenderThumbnail(save, true, true, width, height, listener);
	}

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

	// {==== The worker's own (called from Request::Process) ====

	// The first active request other than except that match accepts (an image request looks for
	// one of its URL to join), or null.
	template <typename Match> Request* FindActive(const Request* except, Match match)
	{
		for (std::unique_ptr<Request>& request : active)
			if (request.get() != except && match(*request))
				return request.get();
		return nullptr;
	}
	// The cached picture of url (the last entry that matches), or null.
	const PixelBuffer* CachedImage(const std::string& url) const;
	// Appends {url, picture}, evicting the oldest entry when the cache is full; returns the
	// cached picture.
	const PixelBuffer* CacheImage(const std::string& url, std::unique_ptr<PixelBuffer> picture);
	size_t CachedImageCount() const { return imageCache.size(); }

	// }==== The worker's own ====

	// True while a worker exists or is about to.
	bool IsRunning();
	// Registrations held; one per queued request not yet delivered.
	size_t RegistrationCount();

private:
	void StartWorker();
	void WakeWorker();
	void WorkerLoop();
	bool ProcessActive(); // false when nothing was active
	void TakeIncoming();
	void WaitForWork();
	bool EndWorkerUnlessWorkArrived();
	void Fail(std::unique_ptr<Request> request);
	bool TakeRegistration(int listenerID, RequestListener* listener);

	std::mutex listenersLock;
	std::mutex runningLock;
	std::mutex incomingLock;
	std::mutex finishedLock;
	std::thread worker;
	bool running = false;                                       // runningLock
	std::vector<std::pair<int, RequestListener*>> listeners;    // listenersLock; one per Start
	std::deque<std::pair<std::string, std::unique_ptr<PixelBuffer>>> imageCache; // the worker's; oldest first
	std::deque<std::unique_ptr<Request>> finished;              // finishedLock
	std::vector<std::unique_ptr<Request>> incoming;             // incomingLock, in arrival order
	std::vector<std::unique_ptr<Request>> active;               // the worker's, at most kMaxActive
	int wakeRead = -1, wakeWrite = -1;                          // a byte on the pipe wakes the worker
};
