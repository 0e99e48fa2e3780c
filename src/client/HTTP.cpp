// HTTP.cpp: the request state machine, the reply parser and the small helpers around them.
//
// [SECTION] Module state: started flag, proxy, User-Agent, stall limit
// [SECTION] Buffers: growable malloc'd byte buffers with size_t capacities
// [SECTION] URL and names: URL splitting and IPv4 resolution
// [SECTION] Reply parser: byte-by-byte parsing of status, headers, Content-Length and chunked bodies
// [SECTION] Request steps: HttpStartRequest, HttpPollRequest, HttpFinishRequest and friends
// [SECTION] Status texts
#include "client/HTTP.h"

#include "client/ClientClock.h"
#include "client/MD5.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// Steps of a request; see HttpPollRequest.
enum
{
	kStepResolve = 0,
	kStepStartClock = 1,
	kStepConnect = 2,
	kStepBuild = 3, // also where a kept-alive connection rests between requests
	kStepSend = 4,
	kStepReceive = 5,
	kStepDone = 6,
};

struct HttpConnection
{
	int step;                   // kStep*
	int64_t lastActivity;       // monotonic milliseconds of the last progress
	int keepAlive;              // keep the socket for a next request
	int status;                 // HTTP status of the reply, or 600..605
	char* host;                 // host part as written in the URL, port included
	char* path;                 // request target (whole URL through a proxy)
	char* extraHeaders;         // complete "name: value\r\n" lines
	size_t extraHeadersCapacity;
	size_t extraHeadersLength;
	char* requestBody;          // copy of the body; non-empty makes a POST
	size_t requestBodyLength;
	sockaddr_in address;        // where the socket connects
	char* requestText;          // the whole request while it is sent
	size_t requestLength;
	size_t requestSent;
	char* line;                 // current reply line, without CR LF
	size_t lineCapacity;
	size_t lineFill;
	char* reply;                // reply body received so far
	size_t replyCapacity;
	size_t replyFill;
	int chunked;                // reply uses chunked transfer coding
	int chunkSizeExpected;      // the next complete line is a chunk-size line
	size_t bytesRemaining;      // body bytes to take before line parsing resumes
	size_t contentLength;       // "Content-Length: " value, 0 until seen
	int closeFlag;              // reply carried "Connection: close"
	int lastChunkSeen;          // the size-0 chunk arrived; only trailers may follow
	int complete;               // the reply was parsed to its end (not ended by a failure)
	size_t replyBytes;          // every byte of this reply fed to the parser
	int socket;                 // -1 when none
	char* connectedHost;        // host part the socket is connected to, or null
};

namespace
{

//-----------------------------------------------------------------------------
// [SECTION] Module state
//-----------------------------------------------------------------------------

int started = 0;
int useProxy = 0;
sockaddr_in proxyAddress;
char userAgent[128];
std::atomic<int> stallLimitMs{15000};

// Bound on everything one reply may make the parser read, headers and chunk framing included,
// so that an endless stream of header or trailer lines cannot keep a request alive.
constexpr size_t kMaxReplyBytes = 2 * kHttpMaxBodyBytes;

// The client's monotonic clock, so that tests can stall a request without waiting for it.
int64_t NowMs()
{
	return int64_t(ClientClock::Get().Ticks());
}

//-----------------------------------------------------------------------------
// [SECTION] Buffers
//-----------------------------------------------------------------------------

// Appends count bytes to a malloc'd buffer that doubles from 256 bytes and always keeps one
// spare byte for a terminating NUL. False when memory runs out (the buffer is unchanged).
bool AppendBytes(char*& buffer, size_t& capacity, size_t& fill, const void* bytes, size_t count)
{
	if (fill + count + 1 > capacity)
	{
		size_t newCapacity = capacity ? capacity : 256;
		while (fill + count + 1 > newCapacity)
			newCapacity *= 2;
		char* grown = static_cast<char*>(realloc(buffer, newCapacity));
		if (!grown)
			return false;
		buffer = grown;
		capacity = newCapacity;
	}
	if (count)
		memcpy(buffer + fill, bytes, count);
	fill += count;
	buffer[fill] = 0;
	return true;
}

bool AppendText(char*& buffer, size_t& capacity, size_t& fill, const char* text)
{
	return AppendBytes(buffer, capacity, fill, text, strlen(text));
}

void FreeAndClear(char*& buffer)
{
	free(buffer);
	buffer = nullptr;
}

//-----------------------------------------------------------------------------
// [SECTION] URL and names
//-----------------------------------------------------------------------------

// Splits "[http://]host[:port][/path]" into its host part and path. False when the host part is
// empty or ends in ":" (which also turns away every other scheme) or when the URL holds CR or
// LF, which would let the URL write extra request lines.
bool SplitUrl(const char* url, std::string& host, std::string& path)
{
	if (strpbrk(url, "\r\n"))
		return false;
	if (!strncmp(url, "http://", 7))
		url += 7;
	const char* slash = strchr(url, '/');
	if (slash)
	{
		host.assign(url, slash - url);
		path = slash;
	}
	else
	{
		host = url;
		path = "/";
	}
	return !host.empty() && host.back() != ':';
}

void SplitHostPort(const std::string& hostPart, std::string& name, std::string& port)
{
	size_t colon = hostPart.find(':');
	if (colon == std::string::npos)
	{
		name = hostPart;
		port = "80";
	}
	else
	{
		name = hostPart.substr(0, colon);
		port = hostPart.substr(colon + 1);
	}
}

bool ResolveName(const std::string& name, const std::string& port, sockaddr_in& address)
{
	addrinfo hints;
	memset(&hints, 0, sizeof(hints));
	hints.ai_family = AF_INET;
	hints.ai_socktype = SOCK_STREAM;
	addrinfo* result = nullptr;
	if (getaddrinfo(name.c_str(), port.c_str(), &hints, &result) != 0 || !result)
		return false;
	bool ok = result->ai_family == AF_INET && result->ai_addrlen >= sizeof(sockaddr_in);
	if (ok)
		memcpy(&address, result->ai_addr, sizeof(sockaddr_in));
	freeaddrinfo(result);
	return ok;
}

bool Resolve(const char* hostPart, sockaddr_in& address)
{
	if (useProxy)
	{
		address = proxyAddress;
		return true;
	}
	std::string name, port;
	SplitHostPort(hostPart, name, port);
	return ResolveName(name, port, address);
}

//-----------------------------------------------------------------------------
// [SECTION] Reply parser
//-----------------------------------------------------------------------------

void Fail(HttpConnection* connection, int status)
{
	connection->status = status;
	connection->step = kStepDone;
}

void Complete(HttpConnection* connection)
{
	connection->complete = 1;
	connection->step = kStepDone;
}

bool StartsWith(const char* text, const char* prefix)
{
	return !strncmp(text, prefix, strlen(prefix));
}

const char* SkipBlanks(const char* text)
{
	while (*text == ' ' || *text == '\t')
		text++;
	return text;
}

// Reads a decimal count; false when it is signed negative or larger than limit. A text without
// digits reads as 0, as the reply grammar has always been read leniently.
bool ParseDecimal(const char* text, size_t limit, size_t& value)
{
	if (*text == '+')
		text++;
	else if (*text == '-')
		return false;
	value = 0;
	for (; *text >= '0' && *text <= '9'; text++)
	{
		value = value * 10 + size_t(*text - '0');
		if (value > limit)
			return false;
	}
	return true;
}

bool ParseHex(const char* text, size_t limit, size_t& value)
{
	value = 0;
	for (;; text++)
	{
		int digit;
		if (*text >= '0' && *text <= '9')
			digit = *text - '0';
		else if (*text >= 'a' && *text <= 'f')
			digit = *text - 'a' + 10;
		else if (*text >= 'A' && *text <= 'F')
			digit = *text - 'A' + 10;
		else
			break;
		value = value * 16 + size_t(digit);
		if (value > limit)
			return false;
	}
	return true;
}

void ParseLine(HttpConnection* connection, char* line)
{
	if (connection->chunkSizeExpected)
	{
		// The same line goes on through the tests below, so an empty size line also ends a block.
		char* extension = strchr(line, ';');
		if (extension)
			*extension = 0;
		size_t size;
		if (!ParseHex(SkipBlanks(line), kHttpMaxBodyBytes - connection->replyFill, size))
		{
			Fail(connection, 603);
			return;
		}
		connection->bytesRemaining = size;
		connection->chunkSizeExpected = 0;
		if (size == 0)
		{
			connection->chunked = 0;
			connection->lastChunkSeen = 1;
		}
	}

	if (!line[0])
	{
		connection->bytesRemaining = connection->contentLength;
		connection->chunkSizeExpected = connection->chunked;
		if (!connection->contentLength && !connection->chunked && connection->status != 100)
			Complete(connection);
	}
	else if (StartsWith(line, "HTTP/"))
	{
		const char* blank = strchr(line, ' ');
		size_t status;
		if (!blank || !ParseDecimal(blank + 1, 99999, status))
			Fail(connection, 603);
		else
			connection->status = int(status);
	}
	else if (StartsWith(line, "Content-Length: "))
	{
		size_t length;
		if (!ParseDecimal(SkipBlanks(line + 16), kHttpMaxBodyBytes, length))
			Fail(connection, 603);
		else
			connection->contentLength = length;
	}
	else if (StartsWith(line, "Transfer-Encoding: "))
	{
		if (!strcmp(SkipBlanks(line + 19), "chunked"))
			connection->chunked = 1;
	}
	else if (StartsWith(line, "Connection: "))
	{
		if (!strcmp(SkipBlanks(line + 12), "close"))
			connection->closeFlag = 1;
	}
}

void ReceiveByte(HttpConnection* connection, char byte)
{
	if (++connection->replyBytes > kMaxReplyBytes)
	{
		Fail(connection, 603);
		return;
	}
	if (connection->bytesRemaining > 0)
	{
		if (connection->replyFill >= kHttpMaxBodyBytes)
		{
			Fail(connection, 603);
			return;
		}
		if (!AppendBytes(connection->reply, connection->replyCapacity, connection->replyFill, &byte, 1))
		{
			Fail(connection, 600);
			return;
		}
		if (--connection->bytesRemaining == 0 && !connection->chunked)
			Complete(connection);
		return;
	}

	if (byte == '\r')
		return;
	if (byte == '\n')
	{
		connection->line[connection->lineFill] = 0;
		connection->lineFill = 0;
		ParseLine(connection, connection->line);
		return;
	}
	if (connection->lineFill >= kHttpMaxLineBytes)
	{
		Fail(connection, 603);
		return;
	}
	if (!AppendBytes(connection->line, connection->lineCapacity, connection->lineFill, &byte, 1))
		Fail(connection, 600);
}

//-----------------------------------------------------------------------------
// [SECTION] Request steps
//-----------------------------------------------------------------------------

void CloseSocket(HttpConnection* connection)
{
	if (connection->socket >= 0)
		close(connection->socket);
	connection->socket = -1;
	FreeAndClear(connection->connectedHost);
}

// Frees everything a request holds between HttpStartRequest and HttpFinishRequest.
void FreeRequestTexts(HttpConnection* connection)
{
	FreeAndClear(connection->host);
	FreeAndClear(connection->path);
	FreeAndClear(connection->requestBody);
	connection->requestBodyLength = 0;
	FreeAndClear(connection->requestText);
	connection->requestLength = 0;
	connection->requestSent = 0;
	FreeAndClear(connection->line);
	connection->lineCapacity = 0;
	connection->lineFill = 0;
	FreeAndClear(connection->extraHeaders);
	connection->extraHeadersCapacity = 0;
	connection->extraHeadersLength = 0;
}

void DestroyConnection(HttpConnection* connection)
{
	FreeRequestTexts(connection);
	FreeAndClear(connection->reply);
	CloseSocket(connection);
	free(connection);
}

bool BuildRequest(HttpConnection* connection)
{
	char* text = nullptr;
	size_t capacity = 0, fill = 0;
	bool post = connection->requestBodyLength != 0;
	const char* close = connection->keepAlive ? "" : "Connection: close\r\n";
	const char* extra = connection->extraHeaders ? connection->extraHeaders : "";

	bool ok = AppendText(text, capacity, fill, post ? "POST " : "GET ") &&
	          AppendText(text, capacity, fill, connection->path) &&
	          AppendText(text, capacity, fill, " HTTP/1.1\r\nHost: ") &&
	          AppendText(text, capacity, fill, connection->host) &&
	          AppendText(text, capacity, fill, "\r\n");
	if (post)
	{
		char length[48];
		snprintf(length, sizeof(length), "Content-Length: %zu\r\n", connection->requestBodyLength);
		ok = ok && AppendText(text, capacity, fill, close) && AppendText(text, capacity, fill, extra) &&
		     AppendText(text, capacity, fill, length);
	}
	else
	{
		ok = ok && AppendText(text, capacity, fill, extra) && AppendText(text, capacity, fill, close);
	}
	ok = ok && AppendText(text, capacity, fill, "User-Agent: ") &&
	     AppendText(text, capacity, fill, userAgent) && AppendText(text, capacity, fill, "\r\n\r\n");
	if (post)
		ok = ok && AppendBytes(text, capacity, fill, connection->requestBody, connection->requestBodyLength);
	if (!ok)
	{
		free(text);
		return false;
	}

	FreeAndClear(connection->extraHeaders);
	connection->extraHeadersCapacity = 0;
	connection->extraHeadersLength = 0;
	FreeAndClear(connection->requestBody);
	connection->requestBodyLength = 0;
	connection->requestText = text;
	connection->requestLength = fill;
	connection->requestSent = 0;
	return true;
}

bool TransientSocketError(int error)
{
	return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// Result of a step that can stall: 605 once nothing has moved for longer than the limit.
int StallCheck(HttpConnection* connection)
{
	if (NowMs() - connection->lastActivity > stallLimitMs.load(std::memory_order_relaxed))
	{
		Fail(connection, 605);
		return 1;
	}
	return 0;
}

int PollConnect(HttpConnection* connection)
{
	if (connection->socket < 0)
	{
		connection->socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		if (connection->socket < 0)
		{
			Fail(connection, 600);
			return 1;
		}
		connection->connectedHost = DuplicateString(connection->host);
		int flags = fcntl(connection->socket, F_GETFL, 0);
		if (!connection->connectedHost || flags < 0 ||
		    fcntl(connection->socket, F_SETFL, flags | O_NONBLOCK) < 0)
		{
			Fail(connection, 600);
			return 1;
		}
	}
	if (connect(connection->socket, reinterpret_cast<const sockaddr*>(&connection->address),
	            sizeof(connection->address)) == 0 ||
	    errno == EISCONN)
	{
		connection->step = kStepBuild;
	}
	else if (errno != EINPROGRESS && errno != EALREADY && !TransientSocketError(errno))
	{
		Fail(connection, 600);
		return 1;
	}
	return StallCheck(connection);
}

int PollSend(HttpConnection* connection)
{
	ssize_t sent = send(connection->socket, connection->requestText + connection->requestSent,
	                    connection->requestLength - connection->requestSent, MSG_NOSIGNAL);
	if (sent < 0)
	{
		if (!TransientSocketError(errno))
		{
			Fail(connection, 600);
			return 1;
		}
	}
	else if (sent > 0)
	{
		connection->requestSent += size_t(sent);
		if (connection->requestSent == connection->requestLength)
		{
			FreeAndClear(connection->requestText);
			connection->requestLength = 0;
			connection->requestSent = 0;
			connection->step = kStepReceive;
		}
		connection->lastActivity = NowMs();
	}
	return StallCheck(connection);
}

int PollReceive(HttpConnection* connection)
{
	char buffer[4096];
	ssize_t received = recv(connection->socket, buffer, sizeof(buffer), 0);
	if (received > 0)
	{
		for (ssize_t i = 0; i < received; i++)
		{
			ReceiveByte(connection, buffer[i]);
			if (connection->step == kStepDone)
				return 1; // the rest of this read belongs to nothing we asked for
		}
		connection->lastActivity = NowMs();
	}
	else if (received == 0)
	{
		// The peer closed. Only trailers can still be missing after the last chunk; anything
		// else is a cut-off reply, and waiting for the stall limit would gain nothing.
		if (connection->lastChunkSeen)
			Complete(connection);
		else
			Fail(connection, 600);
		return 1;
	}
	else if (!TransientSocketError(errno))
	{
		Fail(connection, 600);
		return 1;
	}
	return StallCheck(connection);
}

// Sleeps until the socket can move the current step on or the stall limit may have passed.
void WaitForProgress(HttpConnection* connection)
{
	short events;
	int socket = HttpWaitDescriptor(connection, &events);
	if (socket < 0)
		return;
	int64_t untilStall = connection->lastActivity + stallLimitMs.load(std::memory_order_relaxed) + 1 - NowMs();
	int timeout = untilStall < 1 ? 1 : untilStall > 1000 ? 1000 : int(untilStall);
	pollfd descriptor = {socket, events, 0};
	poll(&descriptor, 1, timeout);
}

} // namespace

int HttpWaitDescriptor(HttpConnection* connection, short* events)
{
	if (connection->socket < 0)
		return -1;
	if (connection->step == kStepConnect || connection->step == kStepSend)
		*events = POLLOUT;
	else if (connection->step == kStepReceive)
		*events = POLLIN;
	else
		return -1;
	return connection->socket;
}

void HttpAbortRequest(HttpConnection* connection)
{
	if (connection)
		DestroyConnection(connection);
}

void HttpInit(const char* proxy)
{
	started = 1; // BSD sockets need no start-up
	useProxy = 0;
	if (proxy)
	{
		std::string name, port;
		SplitHostPort(proxy, name, port);
		if (ResolveName(name, port, proxyAddress))
			useProxy = 1;
		else
			started = 0;
	}
	snprintf(userAgent, sizeof(userAgent), "Vantorel/%d.%d (%s; %s; M0) VTLPP/%d.%d.%d%s.%d", 88, 1,
	         "WIN32", "SSE2", 88, 1, 272, "R", 0);
}

void HttpShutdown()
{
	started = 0;
}

void HttpSetStallLimit(int milliseconds)
{
	stallLimitMs.store(milliseconds, std::memory_order_relaxed);
}

int HttpGetStallLimit()
{
	return stallLimitMs.load(std::memory_order_relaxed);
}

HttpConnection* HttpStartRequest(HttpConnection* connection, const char* url, const char* body,
                                 int bodyLength, int keepAlive)
{
	bool reused = connection != nullptr;
	if (!connection)
	{
		connection = static_cast<HttpConnection*>(calloc(1, sizeof(HttpConnection)));
		if (!connection)
			return nullptr;
		connection->socket = -1;
	}
	if (!connection->line)
	{
		connection->line = static_cast<char*>(malloc(256));
		if (!connection->line)
		{
			Fail(connection, 600);
			return connection;
		}
		connection->lineCapacity = 256;
		connection->lineFill = 0;
	}
	connection->complete = 0; // until this request's reply has been read to its end

	if (!started)
	{
		Fail(connection, 604);
		return connection;
	}
	if (reused && connection->step != kStepResolve && connection->step != kStepBuild)
	{
		fprintf(stderr, "HTTP: unclean request restart state.\n");
		exit(1);
	}

	connection->keepAlive = keepAlive;
	connection->status = 600;

	std::string host, path;
	if (!url || !SplitUrl(url, host, path))
	{
		Fail(connection, 601);
		return connection;
	}
	if (useProxy)
		path = url;
	free(connection->host);
	free(connection->path);
	connection->host = DuplicateString(host.c_str());
	connection->path = DuplicateString(path.c_str());

	if (connection->connectedHost && (!connection->host || strcmp(connection->connectedHost, connection->host)))
	{
		CloseSocket(connection);
		connection->step = kStepResolve;
	}

	FreeAndClear(connection->requestBody);
	connection->requestBodyLength = 0;
	if (!connection->host || !connection->path || bodyLength < 0)
	{
		Fail(connection, 600);
		return connection;
	}
	if (body)
	{
		size_t length = bodyLength ? size_t(bodyLength) : strlen(body);
		connection->requestBody = static_cast<char*>(malloc(length + 1));
		if (!connection->requestBody)
		{
			Fail(connection, 600);
			return connection;
		}
		memcpy(connection->requestBody, body, length);
		connection->requestBody[length] = 0;
		connection->requestBodyLength = length;
	}

	connection->contentLength = 0;
	connection->chunked = 0;
	connection->chunkSizeExpected = 0;
	connection->bytesRemaining = 0;
	connection->closeFlag = 0;
	connection->lastChunkSeen = 0;
	connection->replyBytes = 0;
	FreeAndClear(connection->requestText);
	connection->requestLength = 0;
	connection->requestSent = 0;
	connection->lastActivity = NowMs();
	return connection;
}

int HttpPollRequest(HttpConnection* connection)
{
	switch (connection->step)
	{
	case kStepResolve:
		if (!Resolve(connection->host, connection->address))
		{
			Fail(connection, 602);
			return 1;
		}
		connection->step = kStepStartClock;
		return 0;
	case kStepStartClock:
		connection->lastActivity = NowMs();
		connection->step = kStepConnect;
		return 0;
	case kStepConnect:
		return PollConnect(connection);
	case kStepBuild:
		if (!BuildRequest(connection))
		{
			Fail(connection, 600);
			return 1;
		}
		connection->lastActivity = NowMs();
		connection->step = kStepSend;
		return 0;
	case kStepSend:
		return PollSend(connection);
	case kStepReceive:
		return PollReceive(connection);
	default:
		return 1;
	}
}

char* HttpFinishRequest(HttpConnection* connection, int* status, int* length)
{
	while (!HttpPollRequest(connection))
		WaitForProgress(connection);

	FreeRequestTexts(connection);

	if (status)
		*status = connection->status;
	if (length)
		*length = int(connection->replyFill);
	char* body = connection->reply;
	if (body)
		body[connection->replyFill] = 0; // the buffer always keeps one spare byte
	connection->reply = nullptr;
	connection->replyCapacity = 0;
	connection->replyFill = 0;
	connection->contentLength = 0;

	if (connection->keepAlive)
	{
		// A socket that did not end with a whole reply is in an unknown state: a late reply to
		// this request must never be taken as the answer to the next one.
		if (connection->closeFlag || !connection->complete)
		{
			CloseSocket(connection);
			connection->step = kStepResolve;
		}
		else
		{
			connection->step = kStepBuild;
		}
	}
	else
	{
		DestroyConnection(connection);
	}
	return body;
}

void HttpCloseRequest(HttpConnection* connection)
{
	if (!connection)
		return;
	bool resting = (connection->step == kStepResolve || connection->step == kStepBuild) && !connection->host;
	if (!resting)
	{
		connection->keepAlive = 1;
		free(HttpFinishRequest(connection, nullptr, nullptr));
	}
	DestroyConnection(connection);
}

void HttpGetProgress(HttpConnection* connection, int* total, int* received)
{
	if (total)
		*total = connection->chunked ? 0 : int(connection->contentLength);
	if (received)
		*received = int(connection->replyFill);
}

void HttpAppendHeader(HttpConnection* connection, const char* name, const char* value)
{
	if (!connection || !name || !value || strpbrk(name, "\r\n") || strpbrk(value, "\r\n"))
		return;
	// Build the line apart first, so that a failed allocation leaves no half line behind.
	std::string line = std::string(name) + ": " + value + "\r\n";
	AppendBytes(connection->extraHeaders, connection->extraHeadersCapacity,
	            connection->extraHeadersLength, line.data(), line.size());
}

void HttpAddAuthHeaders(HttpConnection* connection, const char* user, const char* password,
                        const char* session)
{
	if (!user)
		return;
	if (password)
	{
		std::string hashed = std::string(user) + "-" + password;
		char digest[33];
		Md5HexDigest(digest, hashed.c_str(), hashed.size());
		HttpAppendHeader(connection, "X-Auth-Hash", digest);
	}
	if (session)
	{
		HttpAppendHeader(connection, "X-Auth-User-Id", user);
		HttpAppendHeader(connection, "X-Auth-Session-Key", session);
	}
	else
	{
		HttpAppendHeader(connection, "X-Auth-User", user);
	}
}

char* HttpSimpleGet(const char* url, int* status, int* length)
{
	return HttpAuthenticatedGet(url, nullptr, nullptr, nullptr, status, length);
}

char* HttpAuthenticatedGet(const char* url, const char* user, const char* password,
                           const char* session, int* status, int* length)
{
	HttpConnection* connection = HttpStartRequest(nullptr, url, nullptr, 0, 0);
	if (!connection)
	{
		if (status)
			*status = 600;
		if (length)
			*length = 0;
		return nullptr;
	}
	HttpAddAuthHeaders(connection, user, password, session);
	return HttpFinishRequest(connection, status, length);
}

char* DuplicateString(const char* text)
{
	if (!text)
		return nullptr;
	size_t length = strlen(text);
	char* copy = static_cast<char*>(malloc(length + 1));
	if (copy)
		memcpy(copy, text, length + 1);
	return copy;
}

//-----------------------------------------------------------------------------
// [SECTION] Status texts
//-----------------------------------------------------------------------------

namespace
{

struct StatusText
{
	int code;
	const char* text;
};

const StatusText kStatusTexts[] = {
	{100, "Continue"}, {101, "Switching Protocols"}, {102, "Processing"},
	{200, "OK"}, {201, "Created"}, {202, "Accepted"}, {203, "Non-Authoritative Information"},
	{204, "No Content"}, {205, "Reset Content"}, {206, "Partial Content"}, {207, "Multi-Status"},
	{300, "Multiple Choices"}, {301, "Moved Permanently"}, {302, "Found"}, {303, "See Other"},
	{304, "Not Modified"}, {305, "Use Proxy"}, {306, "Switch Proxy"}, {307, "Temporary Redirect"},
	{400, "Bad Request"}, {401, "Unauthorized"}, {402, "Payment Required"}, {403, "Forbidden"},
	{404, "Not Found"}, {405, "Method Not Allowed"}, {406, "Not Acceptable"},
	{407, "Proxy Authentication Required"}, {408, "Request Timeout"}, {409, "Conflict"},
	{410, "Gone"}, {411, "Length Required"}, {412, "Precondition Failed"},
	{413, "Request Entity Too Large"}, {414, "Request URI Too Long"},
	{415, "Unsupported Media Type"}, {416, "Requested Range Not Satisfiable"},
	{417, "Expectation Failed"}, {418, "I'm a teapot"}, {422, "Unprocessable Entity"},
	{423, "Locked"}, {424, "Failed Dependency"}, {425, "Unordered Collection"},
	{426, "Upgrade Required"}, {444, "No Response"}, {450, "Blocked by Windows Parental Controls"},
	{499, "Client Closed Request"}, {500, "Internal Server Error"}, {501, "Not Implemented"},
	{502, "Bad Gateway"}, {503, "Service Unavailable"}, {504, "Gateway Timeout"},
	{505, "HTTP Version Not Supported"}, {506, "Variant Also Negotiates"},
	{507, "Insufficient Storage"}, {509, "Bandwidth Limit Exceeded"}, {510, "Not Extended"},
	{600, "Internal Client Error"}, {601, "Unsupported Protocol"}, {602, "Server Not Found"},
	{603, "Malformed Response"}, {604, "Network Not Available"}, {605, "Request Timed Out"},
};

} // namespace

const char* HttpStatusText(int status)
{
	for (const StatusText& entry : kStatusTexts)
		if (entry.code == status)
			return entry.text;
	return "Unknown Status Code";
}
