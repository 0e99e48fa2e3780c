// TestHttpServer.h: a scripted HTTP peer on 127.0.0.1 for the HTTP client tests. A Python 3
// standard-library script, written to a temporary folder and started as a child process, plays
// one list of actions per accepted connection, in order, and logs every request it reads. It
// ends by itself after its last connection or its lifetime, and is killed with this object.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

class TestHttpServer
{
public:
	struct Action
	{
		enum Kind { Read, Send, Sleep, Hold, Close } kind;
		std::string bytes; // Send: what to send
		int milliseconds;  // Sleep: how long
	};
	using Connection = std::vector<Action>;

	static Action Read() { return {Action::Read, "", 0}; }
	static Action Send(const std::string& bytes) { return {Action::Send, bytes, 0}; }
	static Action Sleep(int milliseconds) { return {Action::Sleep, "", milliseconds}; }
	// Waits until the test calls Release (or the server's lifetime ends): a reply held back for
	// exactly as long as the test needs, whatever the machine's load.
	static Action Hold() { return {Action::Hold, "", 0}; }
	static Action Close() { return {Action::Close, "", 0}; }
	// The usual connection: read one request, send the reply, close.
	static Connection Reply(const std::string& reply) { return {Read(), Send(reply)}; }

	explicit TestHttpServer(const std::vector<Connection>& connections, int lifetimeSeconds = 20);
	~TestHttpServer();
	TestHttpServer(const TestHttpServer&) = delete;
	TestHttpServer& operator=(const TestHttpServer&) = delete;

	// Lets every Hold action, past and future, go on.
	void Release() const;

	// False when python3 could not be started or never reported its port.
	bool Started() const { return port_ > 0; }
	int Port() const { return port_; }
	// "http://127.0.0.1:<port>" followed by path.
	std::string Url(const std::string& path) const;
	// The raw bytes of the index-th request the server read, waiting for it up to a few seconds;
	// empty when it never came.
	std::string Request(int index) const;

private:
	std::string folder_;
	pid_t child_ = -1;
	int port_ = 0;
};

// Fails the calling test when the server is not running: the set-up script installs python3,
// so a missing server is a fault of the machine, not a reason to pass quietly.
#define REQUIRE_SERVER(server) \
	ASSERT_TRUE((server).Started()) << "the scripted HTTP server (python3) did not start"
