/*
 * Drives the HTTP client against scripted servers on the loopback address and checks the exact
 * bytes it sends and the status, body and length it returns. A test either fetches in one call or
 * starts a request, perhaps adds headers or polls it, and then finishes it, which hands over the
 * body. Failures show up as statuses from 600 to 605 in place of a server's status. The fixture
 * starts and stops the client's global state around each of its tests, so a test that changes the
 * proxy or the stall limit does not affect the next one.
 */
#include "client/HTTP.h"

#include "FakeClock.h"
#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

using Server = TestHttpServer;

const std::string kAgent = "User-Agent: Vantorel/88.1 (WIN32; SSE2; M0) VTLPP/88.1.272R.0\r\n";

// What a request handed back. The null flag keeps a missing body apart from an empty one, which
// the string alone could not do.
struct Reply
{
	int status = -1;
	int length = -1;
	bool null = true;
	std::string body;
};

// Takes over a body from the client, checking the promised zero byte after it.
Reply Take(char* body, int status, int length)
{
	Reply reply;
	reply.status = status;
	reply.length = length;
	reply.null = body == nullptr;
	if (body)
	{
		// Reading at this index needs a buffer of length + 1 bytes, with the length already filled
		// in by the client.
		EXPECT_EQ(body[length], 0) << "no zero byte after the body";
		// The explicit size keeps zero bytes inside the body, where a plain text copy would stop
		// at the first one.
		reply.body.assign(body, size_t(length));
		free(body);
	}
	return reply;
}

// Fetches in one blocking call. Both outputs start at -1, so a test that expects length 0 also
// proves that the client wrote it.
Reply Get(const std::string& url)
{
	int status = -1, length = -1;
	char* body = HttpSimpleGet(url.c_str(), &status, &length);
	return Take(body, status, length);
}

// Blocks until the request has ended and collects its result. The handle may be used again
// afterwards if the request was started with a last argument of 1; after a 0 the tests do not
// touch it again.
Reply Finish(HttpConnection* connection)
{
	int status = -1, length = -1;
	char* body = HttpFinishRequest(connection, &status, &length);
	return Take(body, status, length);
}

std::string HostLine(const Server& server)
{
	return "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n";
}

// A local port nobody listens on: bound once to learn a free number, then released.
int ClosedPort()
{
	int probe = socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in address = {};
	address.sin_family = AF_INET;
	address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	// The port in the address is still zero, which asks the system to pick a free one; getsockname
	// then reads back which one it was.
	bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
	socklen_t size = sizeof(address);
	getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
	close(probe);
	return ntohs(address.sin_port);
}

class HttpTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		HttpInit(nullptr);
		HttpSetStallLimit(5000);
	}
	void TearDown() override
	{
		// The limit belongs to the whole client and not to one connection, so a test's own value
		// has to be replaced here.
		HttpSetStallLimit(15000);
		HttpShutdown();
	}
};

} // namespace

TEST_F(HttpTest, GetSendsTheExactRequestAndReturnsTheBody)
{
	Server server({Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello")});
	REQUIRE_SERVER(server);

	// A null connection asks for a new one, a null body makes the request a GET, and the final 0
	// asks for the connection to be closed after the reply.
	HttpConnection* connection = HttpStartRequest(nullptr, server.Url("/a/b?c=d").c_str(), nullptr, 0, 0);
	HttpAppendHeader(connection, "X-Extra", "one");
	Reply reply = Finish(connection);

	// In a GET the added header stands before the close line. The POST test below expects the
	// opposite order.
	EXPECT_EQ(server.Request(0), "GET /a/b?c=d HTTP/1.1\r\n" + HostLine(server) +
	                                 "X-Extra: one\r\nConnection: close\r\n" + kAgent + "\r\n");
	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body, "hello");
	EXPECT_EQ(reply.length, 5);
}

TEST_F(HttpTest, PostSendsTheExactRequestWithTheBody)
{
	const std::string ok = "HTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok";
	Server server({Server::Reply(ok), Server::Reply(ok)});
	REQUIRE_SERVER(server);

	// Bytes with a NUL inside, then a text body whose length is taken from the text.
	HttpConnection* binary = HttpStartRequest(nullptr, server.Url("/post").c_str(), "a\0b", 3, 0);
	HttpAppendHeader(binary, "X-Extra", "one");
	Reply first = Finish(binary);
	// Length 0 with a body means the text is measured: "key=value" gives Content-Length 9. The
	// binary body above needs its explicit 3, or it would end at the zero byte after the a.
	HttpConnection* text = HttpStartRequest(nullptr, server.Url("/text").c_str(), "key=value", 0, 0);
	Reply second = Finish(text);

	EXPECT_EQ(server.Request(0), "POST /post HTTP/1.1\r\n" + HostLine(server) +
	                                 "Connection: close\r\nX-Extra: one\r\nContent-Length: 3\r\n" + kAgent +
	                                 "\r\n" + std::string("a\0b", 3));
	EXPECT_EQ(server.Request(1), "POST /text HTTP/1.1\r\n" + HostLine(server) +
	                                 "Connection: close\r\nContent-Length: 9\r\n" + kAgent + "\r\nkey=value");
	EXPECT_EQ(first.status, 201);
	EXPECT_EQ(first.body, "ok");
	EXPECT_EQ(second.status, 201);
}

TEST_F(HttpTest, RequestTargetsFollowTheUrl)
{
	struct Case
	{
		const char* name;
		std::string url;
		std::string requestLine;
	};
	// Empty replies are enough here, since the test is about the request line alone.
	const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
	Server server({Server::Reply(ok), Server::Reply(ok), Server::Reply(ok)});
	REQUIRE_SERVER(server);
	const std::string hostPart = "127.0.0.1:" + std::to_string(server.Port());
	const Case cases[] = {
		{"no path asks for the root", "http://" + hostPart, "GET / HTTP/1.1\r\n"},
		{"path and query kept", "http://" + hostPart + "/x/y.json?a=1&b", "GET /x/y.json?a=1&b HTTP/1.1\r\n"},
		{"scheme may be left out", hostPart + "/bare", "GET /bare HTTP/1.1\r\n"},
	};
	int index = 0;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Get(c.url).status, 200);
		EXPECT_EQ(server.Request(index++), c.requestLine + HostLine(server) + "Connection: close\r\n" + kAgent + "\r\n");
	}
}

TEST_F(HttpTest, AuthenticationHeaderForms)
{
	struct Case
	{
		const char* name;
		const char* user;
		const char* password;
		const char* session;
		std::string headers; // between the host line and the close line
	};
	// Without a user nothing is sent, even if a password and a session are given. A session
	// changes the user line from X-Auth-User to X-Auth-User-Id and adds the key, and a password
	// puts the hash in front, with or without a session.
	const Case cases[] = {
		{"no user sends nothing", nullptr, "p", "s", ""},
		{"user alone", "7", nullptr, nullptr, "X-Auth-User: 7\r\n"},
		{"password hashes user-password", "user", "pass", nullptr,
		 "X-Auth-Hash: ddbc86084c882c9a522f0272a9b13029\r\nX-Auth-User: user\r\n"},
		{"session", "42", nullptr, "SESSION", "X-Auth-User-Id: 42\r\nX-Auth-Session-Key: SESSION\r\n"},
		{"password and session", "user", "pass", "S",
		 "X-Auth-Hash: ddbc86084c882c9a522f0272a9b13029\r\nX-Auth-User-Id: user\r\nX-Auth-Session-Key: S\r\n"},
	};
	const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
	// One scripted connection per case, counted from the table so that a new case gets its reply
	// without further changes.
	std::vector<Server::Connection> connections(std::size(cases), Server::Reply(ok));
	Server server(connections);
	REQUIRE_SERVER(server);

	int index = 0;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		int status = 0, length = -1;
		free(HttpAuthenticatedGet(server.Url("/auth").c_str(), c.user, c.password, c.session, &status, &length));
		EXPECT_EQ(status, 200);
		EXPECT_EQ(server.Request(index++), "GET /auth HTTP/1.1\r\n" + HostLine(server) + c.headers +
		                                       "Connection: close\r\n" + kAgent + "\r\n");
	}
}

TEST_F(HttpTest, HeaderTextWithLineBreaksIsRefused)
{
	Server server({Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")});
	REQUIRE_SERVER(server);

	HttpConnection* connection = HttpStartRequest(nullptr, server.Url("/").c_str(), nullptr, 0, 0);
	HttpAppendHeader(connection, "X-Good", "1");
	// A value with a line break would otherwise start a header line of its own. The client drops
	// such a header and still sends the request, so the status below is 200 and X-Good arrives.
	HttpAppendHeader(connection, "X-Bad", "1\r\nX-Injected: yes");
	HttpAddAuthHeaders(connection, "9", nullptr, "key\r\nX-Injected: yes");
	EXPECT_EQ(Finish(connection).status, 200);

	std::string request = server.Request(0);
	EXPECT_NE(request.find("X-Good: 1\r\n"), std::string::npos);
	EXPECT_EQ(request.find("X-Injected"), std::string::npos);
}

TEST_F(HttpTest, ReplyFraming)
{
	struct Case
	{
		const char* name;
		std::string reply;
		int status;
		bool nullBody;
		std::string body;
		size_t piece; // sent in pieces of this many bytes with pauses between, 0 for at once
	};
	const std::string chunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
	// The body ends where the length or the last chunk says. A reply with neither has no body, so
	// "not read" is ignored, and a lower-case content-length counts as neither. Chunk sizes are
	// hexadecimal: "a" announces the ten bytes 0123456789. A null body goes with length 0.
	const Case cases[] = {
		{"content length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", 200, false, "hello", 0},
		{"content length with blanks and NULs",
		 "HTTP/1.1 200 OK\r\nContent-Length: \t 4\r\n\r\n" + std::string("a\0\0b", 4), 200, false,
		 std::string("a\0\0b", 4), 0},
		{"length 0 ends at the blank line", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", 200, true, "", 0},
		{"no length ends at the blank line", "HTTP/1.1 200 OK\r\n\r\nnot read", 200, true, "", 0},
		{"one chunk", chunkedHead + "5\r\nhello\r\n0\r\n\r\n", 200, false, "hello", 0},
		{"chunk extension", chunkedHead + "a;name=value\r\n0123456789\r\n0\r\n\r\n", 200, false, "0123456789", 0},
		{"chunks and trailer in pieces", chunkedHead + "3\r\nabc\r\n2\r\nde\r\n0\r\nX-Trailer: 1\r\n\r\n", 200,
		 false, "abcde", 3},
		{"closed right after the last chunk", chunkedHead + "4\r\nlast\r\n0\r\n", 200, false, "last", 0},
		{"transfer coding beyond chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n5\r\nhello",
		 200, true, "", 0},
		{"length header in other case", "HTTP/1.1 200 OK\r\ncontent-length: 5\r\n\r\nhello", 200, true, "", 0},
		{"interim 100 skipped", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", 200,
		 false, "ok", 0},
		{"error status keeps its body", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope", 404, false,
		 "nope", 0},
		{"long body in pieces", "HTTP/1.1 200 OK\r\nContent-Length: 3000\r\n\r\n" + std::string(3000, 'z'), 200,
		 false, std::string(3000, 'z'), 1000},
	};
	std::vector<Server::Connection> connections;
	for (const Case& c : cases)
	{
		Server::Connection connection = {Server::Read()};
		// Piece 0 turns into the whole reply, so the loop below sends once and its step is never
		// zero. For the 3000-byte body the headers add 41 bytes, so pieces of 1000 make four
		// sends, the last one of 41 bytes.
		size_t piece = c.piece ? c.piece : c.reply.size();
		for (size_t at = 0; at < c.reply.size(); at += piece)
		{
			connection.push_back(Server::Send(c.reply.substr(at, piece)));
			// The pause makes it likely that the pieces arrive apart, so that the client has to
			// resume in the middle of a header, a chunk size or a body.
			connection.push_back(Server::Sleep(c.piece ? 20 : 0));
		}
		connections.push_back(connection);
	}
	Server server(connections);
	REQUIRE_SERVER(server);

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reply reply = Get(server.Url("/"));
		EXPECT_EQ(reply.status, c.status);
		EXPECT_EQ(reply.null, c.nullBody);
		EXPECT_EQ(reply.body, c.body);
		EXPECT_EQ(reply.length, int(c.body.size()));
	}
}

// No timing here: with the fixture's 5-second stall limit, a failure the client did not see would
// end as 605, or as 600 once the server gives up, never with the expected status.
TEST_F(HttpTest, FailuresFromThePeer)
{
	struct Case
	{
		const char* name;
		Server::Connection connection;
		int status;
	};
	// Replies that break the format or a size bound give 603, and a connection lost before the
	// reply is complete gives 600. The bounds are tested just past their edge: the body length is
	// one over the maximum, and the header line reaches its maximum in x characters alone, with
	// the name in front and no line end. The chunk size of twenty f digits needs 80 bits and fits
	// no 64-bit integer.
	const Case cases[] = {
		{"status line without a blank", Server::Reply("HTTP/1.1\r\n\r\n"), 603},
		{"length beyond any int", Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\n\r\n"),
		 603},
		{"length beyond the body bound",
		 Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kHttpMaxBodyBytes + 1) + "\r\n\r\n"),
		 603},
		{"negative length", Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nhello"), 603},
		{"huge chunk size",
		 Server::Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffffffff\r\nabc"), 603},
		{"endless header line", Server::Reply("HTTP/1.1 200 OK\r\nX-Long: " + std::string(kHttpMaxLineBytes, 'x')),
		 603},
		{"closed in the middle of the body",
		 {Server::Read(), Server::Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"), Server::Close()}, 600},
		{"closed before replying", {Server::Read(), Server::Close()}, 600},
	};
	std::vector<Server::Connection> connections;
	for (const Case& c : cases)
		connections.push_back(c.connection);
	Server server(connections, 60);
	REQUIRE_SERVER(server);

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(Get(server.Url("/")).status, c.status);
	}
}

// On a fake clock a stall is exact: the request runs while the clock stands at most the limit
// past its last progress and fails with 605 one millisecond later. The peer holds on meanwhile.
TEST_F(HttpTest, StalledPeerTimesOutOnTheClientClock)
{
	const int kStall = 1000;
	Server server({{Server::Read(), Server::Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nab"), Server::Hold()},
	               {Server::Hold()}},
	              60);
	REQUIRE_SERVER(server);
	// The fake clock has to be in place before the first request starts, so that the request's
	// progress and the later checks are measured on the same clock.
	FakeClock clock;
	HttpSetStallLimit(kStall);

	{
		SCOPED_TRACE("stalls after the headers");
		HttpConnection* connection = HttpStartRequest(nullptr, server.Url("/").c_str(), nullptr, 0, 0);
		int received = -1, total = -1;
		// This waits in real time for the two body bytes while the fake clock stands still, so the
		// stall limit cannot strike here however slow the machine is.
		for (int pass = 0; pass < 20000 && received != 2; pass++)
		{
			ASSERT_FALSE(HttpPollRequest(connection)) << "ended before the first body bytes";
			HttpGetProgress(connection, &total, &received);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		ASSERT_EQ(received, 2);
		// The last progress was at the current fake time. After 1000 ticks the limit is reached
		// but not passed, and the one extra tick below makes 1001, which ends the request.
		clock.AdvanceTicks(kStall);
		EXPECT_FALSE(HttpPollRequest(connection)) << "timed out at the limit, not past it";
		clock.AdvanceTicks(1);
		EXPECT_TRUE(HttpPollRequest(connection));
		EXPECT_EQ(Finish(connection).status, 605);
	}
	{
		SCOPED_TRACE("never reads the request");
		HttpConnection* connection = HttpStartRequest(nullptr, server.Url("/").c_str(), nullptr, 0, 0);
		// Connecting and sending count as progress, so the clock moves on until a poll sees none.
		bool done = false;
		for (int pass = 0; pass < 100 && !done; pass++)
		{
			// Each step alone is past the limit, so the first poll that finds no progress since
			// the one before must report the timeout.
			clock.AdvanceTicks(kStall + 1);
			done = HttpPollRequest(connection);
		}
		ASSERT_TRUE(done);
		EXPECT_EQ(Finish(connection).status, 605);
	}
	// Lets the held scripts run on, now that both requests have ended.
	server.Release();
}

TEST_F(HttpTest, FailuresBeforeAnyReply)
{
	struct Case
	{
		const char* name;
		std::string url;
		int status;
	};
	const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
	// The URL is checked first, so a bad scheme, an empty host or port and a line break give 601
	// without a connection. A port name that cannot be looked up gives 602, and a refused
	// connection gives 600.
	const Case cases[] = {
		{"secure scheme", "https://127.0.0.1/", 601},
		{"empty host", "http:///path", 601},
		{"host ending in a colon", "http://127.0.0.1:/path", 601},
		{"empty url", "", 601},
		{"line break in the url", "http://127.0.0.1/a\r\nX-Injected: 1", 601},
		{"port that is no service", "http://127.0.0.1:noport/", 602},
		{"nobody listening", closed, 600},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reply reply = Get(c.url);
		EXPECT_EQ(reply.status, c.status);
		EXPECT_TRUE(reply.null);
		// Get starts with -1, so the 0 shows that the client sets the length on failure too.
		EXPECT_EQ(reply.length, 0);
	}
}

TEST_F(HttpTest, NetworkNotAvailableAfterShutdownOrWithAnUnresolvableProxy)
{
	// The fixture has already started the layer, so this takes it down in the middle of the test.
	// It must be started again before the end, because the last check expects an answer other than
	// 604.
	HttpShutdown();
	EXPECT_EQ(Get("http://127.0.0.1/").status, 604);

	HttpInit("127.0.0.1:noport");
	EXPECT_EQ(Get("http://127.0.0.1/").status, 604);

	HttpInit(nullptr);
	// The unsupported scheme is refused without a server, which makes it a simple sign that the
	// client gets past the 604 check.
	EXPECT_EQ(Get("https://127.0.0.1/").status, 601); // the layer works again
}

TEST_F(HttpTest, ProxyGetsTheWholeUrlAsTarget)
{
	Server server({Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok")});
	REQUIRE_SERVER(server);
	// Replaces the fixture's start without a proxy. The server has to exist first, because its
	// port is part of the proxy address.
	HttpInit(("127.0.0.1:" + std::to_string(server.Port())).c_str());

	// Names under .invalid are reserved and never resolve, so this can succeed only if the client
	// connects to the proxy and leaves the name to it. The Host line still names the target and
	// not the proxy.
	Reply reply = Get("http://example.invalid:8080/x/y?z=1");

	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body, "ok");
	EXPECT_EQ(server.Request(0), "GET http://example.invalid:8080/x/y?z=1 HTTP/1.1\r\nHost: example.invalid:8080\r\n"
	                             "Connection: close\r\n" + kAgent + "\r\n");
}

TEST_F(HttpTest, KeptAliveConnectionCarriesTheNextRequest)
{
	// The server serves one connection after the other, so the second request only gets an
	// answer if it travels over the first socket.
	Server server({{Server::Read(), Server::Send("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\none"), Server::Read(),
	                Server::Send("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 3\r\n\r\ntwo")},
	               Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nthree")});
	REQUIRE_SERVER(server);

	HttpConnection* connection = HttpStartRequest(nullptr, server.Url("/1").c_str(), nullptr, 0, 1);
	EXPECT_EQ(Finish(connection).body, "one");
	// Passing the finished handle back in reuses it, so the return value is not needed.
	HttpStartRequest(connection, server.Url("/2").c_str(), nullptr, 0, 1);
	EXPECT_EQ(Finish(connection).body, "two");
	// "Connection: close" ended the socket, so the next request connects anew.
	HttpStartRequest(connection, server.Url("/3").c_str(), nullptr, 0, 0);
	EXPECT_EQ(Finish(connection).body, "three");

	// Requests are numbered in order of arrival across connections: 0 and 1 came over the first
	// socket, 2 over the second. The close line is missing where the connection was to be kept.
	EXPECT_EQ(server.Request(0), "GET /1 HTTP/1.1\r\n" + HostLine(server) + kAgent + "\r\n");
	EXPECT_EQ(server.Request(1), "GET /2 HTTP/1.1\r\n" + HostLine(server) + kAgent + "\r\n");
	EXPECT_EQ(server.Request(2), "GET /3 HTTP/1.1\r\n" + HostLine(server) + "Connection: close\r\n" + kAgent + "\r\n");
}

TEST_F(HttpTest, KeptAliveConnectionThatFailedIsNotReused)
{
	// The first reply stalls half-way; its rest must never be read as the answer to request 2.
	Server server({{Server::Read(), Server::Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nstale"),
	                Server::Hold(), Server::Send("-rest"), Server::Read(),
	                Server::Send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nwrong")},
	               Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nfresh")});
	REQUIRE_SERVER(server);

	// This test runs on the real clock, so a short limit keeps the wait for the timeout down to
	// about 200 milliseconds.
	HttpSetStallLimit(200);
	HttpConnection* connection = HttpStartRequest(nullptr, server.Url("/1").c_str(), nullptr, 0, 1);
	EXPECT_EQ(Finish(connection).status, 605);
	// Released only after the timeout, or the ten bytes would be complete and the first request
	// would succeed. The old connection then offers "-rest" and an answer of "wrong", so a client
	// that kept the socket would not return "fresh".
	server.Release();
	// The second request gets the longer limit back, so a slow machine does not make it time out
	// as well.
	HttpSetStallLimit(5000);
	HttpStartRequest(connection, server.Url("/2").c_str(), nullptr, 0, 0);
	Reply second = Finish(connection);

	EXPECT_EQ(second.status, 200);
	EXPECT_EQ(second.body, "fresh");
}

namespace
{

// Polls until done() holds or the request ends; the bound only keeps a broken client from
// hanging the test. True when done() held.
bool PollUntil(HttpConnection* connection, const std::function<bool()>& done)
{
	// With a sleep of one millisecond per pass, the bound amounts to at least 20 seconds.
	for (int pass = 0; pass < 20000; pass++)
	{
		if (done())
			return true;
		// The last poll may have brought in what done() waits for, so the condition is checked
		// once more after the request has ended.
		if (HttpPollRequest(connection))
			return done();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	return false;
}

} // namespace

TEST_F(HttpTest, PolledRequestNeverBlocksAndReportsProgress)
{
	Server server({{Server::Read(), Server::Send("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n0123"),
	                Server::Hold(), Server::Send("456789")}});
	REQUIRE_SERVER(server);

	HttpConnection* connection = HttpStartRequest(nullptr, server.Url("/slow").c_str(), nullptr, 0, 0);
	int total = -1, received = -1;
	// Asks for both numbers: 10 comes from the length header and 4 from the body bytes that
	// arrived, so this holds only between the first send and the held one.
	auto partial = [&] {
		HttpGetProgress(connection, &total, &received);
		return total == 10 && received == 4;
	};
	ASSERT_TRUE(PollUntil(connection, partial));
	// The rest is held back until the release below. A poll that waited for it would come back
	// only when the server gives up, with the request failed.
	for (int pass = 0; pass < 20; pass++)
		EXPECT_FALSE(HttpPollRequest(connection));
	server.Release();
	Reply reply = Finish(connection);

	EXPECT_EQ(reply.status, 200);
	EXPECT_EQ(reply.body, "0123456789");
}

TEST_F(HttpTest, TwoPolledRequestsRunSideBySide)
{
	// Two servers are needed because one server handles its connections one after the other, and
	// the held reply would block the fast one.
	Server slow({{Server::Read(), Server::Hold(), Server::Send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nslow")}});
	Server fast({Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nfast")});
	REQUIRE_SERVER(slow);
	REQUIRE_SERVER(fast);

	HttpConnection* first = HttpStartRequest(nullptr, slow.Url("/").c_str(), nullptr, 0, 0);
	HttpConnection* second = HttpStartRequest(nullptr, fast.Url("/").c_str(), nullptr, 0, 0);
	// The slow reply is held until the fast one is in, so only a client that serves one request
	// at a time could see them in the other order.
	bool firstDone = false, secondDone = false;
	for (int pass = 0; pass < 20000 && !secondDone; pass++)
	{
		// Once the first request has ended it is not polled again, and the flag keeps its result
		// for the check after the loop.
		firstDone = firstDone || HttpPollRequest(first);
		secondDone = HttpPollRequest(second);
		if (!secondDone)
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ASSERT_TRUE(secondDone);
	EXPECT_FALSE(firstDone);
	// Finish blocks, so the slow reply must be released before the first request is collected.
	slow.Release();

	EXPECT_EQ(Finish(first).body, "slow");
	EXPECT_EQ(Finish(second).body, "fast");
}

TEST_F(HttpTest, CloseRequestWaitsForARunningRequestAndFreesIt)
{
	Server server({Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\ndata")});
	REQUIRE_SERVER(server);

	HttpConnection* connection = HttpStartRequest(nullptr, server.Url("/thumb").c_str(), nullptr, 0, 0);
	// One poll gets the request under way without finishing it, so the close below meets a running
	// request.
	HttpPollRequest(connection);
	HttpCloseRequest(connection); // the sanitizer build checks that nothing leaks

	// The request line is 21 characters long with its line end. Its arrival shows that closing let
	// the request go out instead of dropping it.
	EXPECT_EQ(server.Request(0).substr(0, 21), "GET /thumb HTTP/1.1\r\n");
}

TEST_F(HttpTest, PeerClosingDuringSendRaisesNoSignal)
{
	// The peer closes without reading. Writing to such a socket raises SIGPIPE by default, which
	// would end the whole test program, so reaching a status at all is part of the check.
	Server server({{Server::Close()}});
	REQUIRE_SERVER(server);

	// Far more than the socket buffers hold, so the send runs into the closed peer.
	std::string body(16 * 1024 * 1024, 'b');
	HttpConnection* connection =
		HttpStartRequest(nullptr, server.Url("/upload").c_str(), body.data(), int(body.size()), 0);

	EXPECT_EQ(Finish(connection).status, 600);
}

TEST_F(HttpTest, RestartingARunningRequestEndsTheProgram)
{
	// The statement runs in a child process, so its exit does not end the test program. Nothing
	// has to listen on the port, since a single poll is enough to take the connection out of its
	// resting state. The message is matched as a pattern against the child's error output.
	EXPECT_EXIT(
		{
			HttpConnection* connection = HttpStartRequest(nullptr, "http://127.0.0.1:1/", nullptr, 0, 1);
			HttpPollRequest(connection); // resolved, no longer at rest
			HttpStartRequest(connection, "http://127.0.0.1:1/", nullptr, 0, 1);
		},
		::testing::ExitedWithCode(1), "HTTP: unclean request restart state.");
}

// Needs no fixture, because the lookup works without the client being started. Codes 600 to 605
// are the client's own failures. 299, 0 and 508 check numbers without an entry, 508 lying between
// known ones, and they must give a fixed text and not a null pointer.
TEST(HttpStatusText, KnownAndUnknownCodes)
{
	struct Case
	{
		int code;
		const char* text;
	};
	const Case cases[] = {
		{100, "Continue"}, {200, "OK"}, {404, "Not Found"}, {418, "I'm a teapot"},
		{450, "Blocked by Windows Parental Controls"}, {510, "Not Extended"}, {600, "Internal Client Error"},
		{601, "Unsupported Protocol"}, {602, "Server Not Found"}, {603, "Malformed Response"},
		{604, "Network Not Available"}, {605, "Request Timed Out"}, {299, "Unknown Status Code"},
		{0, "Unknown Status Code"}, {508, "Unknown Status Code"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.code);
		EXPECT_STREQ(HttpStatusText(c.code), c.text);
	}
}
