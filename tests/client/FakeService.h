// FakeService.h: a stand-in for the online service and its static file host on 127.0.0.1, for
// tests that drive the client end to end. tests/client/fake_service.py (Python 3 standard
// library) runs as a child process with one port per host; the test points a ClientConfig at
// them (Config), adds users and saves, asks for misbehaviour, and reads back every request the
// service got, with its multipart parts taken apart by the service's own parser.
//
// The service keeps its state (users, sessions, saves, comments, tags, profiles) in memory:
// a login issues a session id and a different session key; calls that change something check
// "X-Auth-User-Id" / "X-Auth-Session-Key" against the session id and "&Key=" against the key,
// and the login hash is checked with Python's own MD5.
#pragma once

#include "client/ClientConfig.h"

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

class FakeService
{
public:
	// One request as the service read it.
	struct Request
	{
		struct Part
		{
			std::string name;     // field name; "!bad-..." when the body broke the layout there
			std::string filename; // empty for a field part
			std::string data;
		};

		std::string role; // "service" or "static": which host it was sent to
		std::string method;
		std::string target; // as sent: the path and query, or the whole URL through a proxy
		std::string path;   // without the query
		std::vector<std::pair<std::string, std::string>> headers; // in order, as sent
		std::vector<Part> parts;                                  // of a multipart body
		std::string body;
		std::string raw; // head and body as received

		// The first header of exactly this name, or null.
		const std::string* Header(const std::string& name) const;
		// The raw (still escaped) value of key in the target's query; empty when absent.
		std::string Query(const std::string& key) const;
		// The first part of this field name, or null.
		const Part* FindPart(const std::string& name) const;
	};

	// What a request can be answered with instead of the service's reply.
	enum class Fault
	{
		Stall,          // accepted and never answered (any path: taken by the next connection)
		CloseMidBody,   // length 100 announced, a few bytes sent, then closed
		Chunked,        // a valid reply in chunked coding with chunk extensions
		Continue,       // a "100 Continue" preface before a valid reply
		BadStatusLine,  // "HTTP/1.1200": a status line without a blank
		Html404,        // status 404 with an HTML page
		Html200,        // status 200 with an HTML page
		EndlessHeader,  // one header line of a megabyte, then silence
		HugeLength,     // Content-Length of 14 digits
		NegativeLength, // Content-Length: -5
		JsonNestingBomb, // 200000 nested arrays
		DamagedImage,   // a picture header with a broken compressed stream
		HugeImage,      // a picture claiming 65535 x 65535
		DamagedSave,    // save data that is not a save
	};

	// Saves known to the service before the test starts.
	struct Save
	{
		int id = 0;
		int date = 1700000000;
		std::string name;
		std::string description;
		std::string user;
		bool published = true;
		int scoreUp = 0;
		int scoreDown = 0;
		int version = 0;
		int views = 0;
		std::vector<std::string> tags;
		std::string data;          // the bytes of "/<id>.qcs" on the static host
		int thumbWidth = 4, thumbHeight = 3; // of the red "/<id>_small.vti"
	};

	explicit FakeService(int lifetimeSeconds = 60);
	~FakeService();
	FakeService(const FakeService&) = delete;
	FakeService& operator=(const FakeService&) = delete;

	// False when python3 or the script could not be started.
	bool Started() const { return servicePort_ > 0; }
	// "127.0.0.1:<port>" of each host, for ClientConfig or URLs.
	std::string ServiceHost() const;
	std::string StaticHost() const;
	// A configuration with both hosts pointed at this service.
	ClientConfig Config(const std::string& workingFolder) const;

	// elevation: the reply's "Elevation" text ("Admin", "Mod", or anything).
	void AddUser(const std::string& name, const std::string& password, int id,
	             const std::string& elevation = "");
	void AddSave(const Save& save);
	// The next times requests whose path begins with pathPrefix get the fault (times -1: all).
	void SetFault(const std::string& pathPrefix, Fault fault, int times = 1);
	// The next times requests whose path begins with pathPrefix get this reply, framed with
	// Content-Length, instead of the service's (times -1: all).
	void SetReply(const std::string& pathPrefix, int status, const std::string& body, int times = 1);
	// Replaces a piece of the service's state with JSON text: "motd" (a text), "notifications"
	// ([{"Text","Link"}]), "tags" ([[tag, count]]), "delay" (milliseconds before every reply).
	void SetState(const std::string& name, const std::string& json);
	// Forgets every pending fault and canned reply.
	void ClearFaults();

	// The session (id, key) issued at the last login of the user id; empty texts before one.
	std::pair<std::string, std::string> Session(int userID) const;
	// A piece of the state as JSON text ("saves", "comments", "profiles", "most_active",
	// "connections", "requests", ...).
	std::string State(const std::string& name) const;
	// Largest number of connections the service held open at one time.
	int MostConcurrentConnections() const;

	// Requests read so far (a request is logged before it is answered).
	int RequestCount() const;
	// The index-th request, waiting for it up to a few seconds; a request with an empty method
	// when it never came.
	Request RequestAt(int index) const;
	std::vector<Request> Requests() const;
	// Every byte of every request read so far, for checks that a text was never sent.
	std::string AllRequestBytes() const;

private:
	std::string Command(const std::string& line) const;

	std::string folder_;
	pid_t child_ = -1;
	int servicePort_ = 0;
	int staticPort_ = 0;
	int control_ = -1; // connected socket to the control port
};

// Fails the calling test when the service is not running: the set-up script installs python3.
#define REQUIRE_FAKE_SERVICE(service) \
	ASSERT_TRUE((service).Started()) << "the fake service (python3) did not start"
