/*
 * Answers HTTP requests on a loopback port, using one accepting thread and one more thread per
 * connection. AcceptLoop hands each peer to Serve, which reads one request, logs it, waits while
 * replies are held, then sends what the reply function returns. The mutex covers the log, the
 * accepted count, the hold flag and the thread list; the other counts are atomics. Destruction
 * sets the stop flag, releases held replies, then joins the acceptor before the serving threads.
 */
#include "HeldReplyServer.h"

#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

HeldReplyServer::HeldReplyServer(std::function<std::string(const std::string& request)> reply)
	: reply(std::move(reply))
{
	listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
	if (listener < 0)
		return;
	sockaddr_in address;
	memset(&address, 0, sizeof(address));
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	socklen_t size = sizeof(address);
	// The zeroed port lets the kernel choose a free one, which getsockname reads back. On failure
	// port stays 0, so Started() is false and no thread begins.
	if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(listener, 32) != 0 ||
	    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
		return;
	port = ntohs(address.sin_port);
	acceptor = std::thread(&HeldReplyServer::AcceptLoop, this);
}

HeldReplyServer::~HeldReplyServer()
{
	stopping = true;
	// The wait in Serve looks only at holding, so without this a held thread would sleep on and
	// the joins below would hang.
	Release();
	if (acceptor.joinable())
		acceptor.join();
	// With the acceptor joined, the list can't grow after the swap. The joins run outside the lock
	// because Serve needs it to log a request.
	std::vector<std::thread> serving;
	{
		std::lock_guard<std::mutex> guard(lock);
		serving.swap(threads);
	}
	for (std::thread& thread : serving)
		thread.join();
	if (listener >= 0)
		close(listener);
}

std::string HeldReplyServer::Url(const std::string& path) const
{
	return "http://127.0.0.1:" + std::to_string(port) + path;
}

void HeldReplyServer::Hold()
{
	std::lock_guard<std::mutex> guard(lock);
	holding = true;
}

void HeldReplyServer::Release()
{
	{
		std::lock_guard<std::mutex> guard(lock);
		holding = false;
	}
	released.notify_all();
}

std::vector<std::string> HeldReplyServer::Requests()
{
	std::lock_guard<std::mutex> guard(lock);
	return requests;
}

int HeldReplyServer::Accepted()
{
	std::lock_guard<std::mutex> guard(lock);
	return accepted;
}

void HeldReplyServer::AcceptLoop()
{
	while (!stopping)
	{
		// The 20 ms limit lets the loop look at stopping even when nobody connects.
		pollfd descriptor = {listener, POLLIN, 0};
		if (poll(&descriptor, 1, 20) <= 0)
			continue;
		int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
		if (peer < 0)
			continue;
		int now = ++open;
		for (int most = mostOpen; now > most && !mostOpen.compare_exchange_weak(most, now);)
		{
		}
		std::lock_guard<std::mutex> guard(lock);
		accepted++;
		threads.emplace_back(&HeldReplyServer::Serve, this, peer);
	}
}

void HeldReplyServer::Serve(int peer)
{
	// The head, then as many body bytes as it announces.
	std::string text;
	size_t headEnd = std::string::npos, wanted = 0;
	char buffer[4096];
	while (!stopping)
	{
		if (headEnd == std::string::npos && (headEnd = text.find("\r\n\r\n")) != std::string::npos)
		{
			size_t at = text.find("Content-Length: ");
			// 16 is the length of "Content-Length: ". With the head ending at 60 and a length of
			// 5, wanted is 60 + 4 + 5 = 69. A match past headEnd belongs to the body and is
			// ignored.
			wanted = headEnd + 4 + (at != std::string::npos && at < headEnd ? std::stoul(text.substr(at + 16)) : 0);
		}
		if (headEnd != std::string::npos && text.size() >= wanted)
			break;
		pollfd descriptor = {peer, POLLIN, 0};
		if (poll(&descriptor, 1, 20) <= 0)
			continue;
		ssize_t got = recv(peer, buffer, sizeof(buffer), 0);
		if (got <= 0)
			break;
		text.append(buffer, size_t(got));
	}
	if (headEnd != std::string::npos)
	{
		waiting++;
		std::unique_lock<std::mutex> guard(lock);
		requests.push_back(text);
		released.wait(guard, [this] { return !holding; });
		guard.unlock();
		waiting--;
	}
	// Counted as closed before the reply goes out: the client may open its next connection as
	// soon as it has read it.
	open--;
	if (headEnd != std::string::npos)
	{
		const std::string answer = reply(text);
		// Without MSG_NOSIGNAL, a client that has hung up would end the test process with SIGPIPE.
		send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
	}
	close(peer);
}
