// HeldReplyServer.h: a loopback HTTP peer for the request broker's tests. Unlike the scripted
// TestHttpServer it serves many connections at once, one thread each, so a test can see how
// many of the client's transfers are open together. Each request is answered by the test's
// function (one connection, one request, then close); while held, replies wait for Release.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HeldReplyServer
{
public:
	// reply: the whole reply for the raw request text (head and body).
	explicit HeldReplyServer(std::function<std::string(const std::string& request)> reply);
	~HeldReplyServer();
	HeldReplyServer(const HeldReplyServer&) = delete;
	HeldReplyServer& operator=(const HeldReplyServer&) = delete;

	bool Started() const { return port > 0; }
	// "http://127.0.0.1:<port>" followed by path.
	std::string Url(const std::string& path) const;

	// Replies wait (after the request was read) until Release; Hold again to hold later ones.
	void Hold();
	void Release();

	// Every request read so far, in arrival order.
	std::vector<std::string> Requests();
	// Requests read and not yet answered; the most connections ever open at once.
	int Waiting() const { return waiting; }
	int MostOpen() const { return mostOpen; }
	// Connections accepted so far, whether or not their request has come.
	int Accepted();

private:
	void AcceptLoop();
	void Serve(int peer);

	std::function<std::string(const std::string&)> reply;
	int listener = -1;
	int port = 0;
	std::atomic<bool> stopping{false};
	std::atomic<int> open{0}, mostOpen{0}, waiting{0};
	std::mutex lock;
	std::condition_variable released;
	bool holding = false;              // lock
	std::vector<std::string> requests; // lock
	int accepted = 0;                  // lock
	std::vector<std::thread> threads;  // lock
	std::thread acceptor;
};
