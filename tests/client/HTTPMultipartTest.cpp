/*
 * Checks multipart uploads byte for byte against a scripted local server, along with the choice of
 * the boundary that separates the parts. The boundary is tested first as a function of its own, on
 * lists of strings and without the network. The upload tests then lean on its result: none of
 * their parts holds the digit 0, so the expected requests are written out with the boundary "0".
 * They share a fixture that starts the HTTP layer, shortens the stall limit and undoes both
 * afterwards.
 */
#include "client/HTTP.h"

#include "TestHttpServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using Server = TestHttpServer;

const std::string kAgent = "User-Agent: Vantorel/88.1 (WIN32; SSE2; M0) VTLPP/88.1.272R.0\r\n";
const std::string kAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Splits the strings into the pointer and length arrays the client takes, so parts may hold zero
// bytes. A failed call is reported with EXPECT_TRUE because the ASSERT macros cannot be used in a
// function that returns a value.
std::string Boundary(const std::vector<std::string>& parts)
{
	std::vector<const char*> pointers;
	std::vector<size_t> lengths;
	for (const std::string& part : parts)
	{
		pointers.push_back(part.data());
		lengths.push_back(part.size());
	}
	char boundary[32] = "unset";
	EXPECT_TRUE(HttpMultipartBoundary(boundary, pointers.data(), lengths.data(), parts.size()));
	return boundary;
}

class HttpMultipartTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		HttpInit(nullptr);
		HttpSetStallLimit(5000);
	}
	void TearDown() override
	{
		HttpSetStallLimit(15000);
		HttpShutdown();
	}
};

} // namespace

// The boundary grows by the character that follows the text so far least often, the earlier digit
// winning a tie. In the alphabet plus "00", 0 occurs three times and 1 once, so 1 is taken first;
// "10" occurs nowhere, so adding 0 ends the search.
TEST(HttpMultipartBoundary, GrowsFromTheRarestContinuation)
{
	struct Case
	{
		const char* name;
		std::vector<std::string> parts;
		std::string boundary;
	};
	const Case cases[] = {
		{"no parts", {}, "0"},
		{"parts without a zero digit", {"abc", "hello world"}, "0"},
		{"only other bytes count", {std::string("\0\xff-_ ", 5)}, "0"},
		{"zero taken, first unused wins", {"0", "01"}, "2"},
		{"every character once", {kAlphabet}, "00"},
		{"every character once and extra zeros", {kAlphabet + "00"}, "10"},
		{"occurrences are counted within parts only", {kAlphabet, "1"}, "00"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::string boundary = Boundary(c.parts);
		EXPECT_EQ(boundary, c.boundary);
		// A boundary found inside a part would make the receiver end that part too early.
		for (const std::string& part : c.parts)
			EXPECT_EQ(part.find(boundary), std::string::npos);
	}
}

TEST_F(HttpMultipartTest, LoggedInUploadSendsTheExactRequest)
{
	Server server({Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nOK")});
	REQUIRE_SERVER(server);

	const char* names[] = {"Name", "Data:save.bin", nullptr};
	const char* parts[] = {"abc", "x\0y"};
	// The second part has a zero byte inside, so its size must be given; measured as text it would
	// end after the x.
	const int lengths[] = {3, 3};
	int status = 0, length = 0;
	char* body = HttpMultipartPost(server.Url("/Save.api").c_str(), names, parts, lengths, "42", nullptr, "sess",
	                               &status, &length);

	const std::string expectedBody = "--0\r\nContent-transfer-encoding: binary\r\n"
	                                 "content-disposition: form-data; name=\"Name\"\r\n\r\nabc\r\n"
	                                 "--0\r\nContent-transfer-encoding: binary\r\n"
	                                 "content-disposition: form-data; name=\"Data\"; filename=\"save.bin\"\r\n\r\n" +
	                                 std::string("x\0y", 3) + "\r\n--0--\r\n";
	EXPECT_EQ(server.Request(0),
	          "POST /Save.api HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
	              "\r\nConnection: close\r\nX-Auth-User-Id: 42\r\nX-Auth-Session-Key: sess\r\n"
	              "Content-type: multipart/form-data, boundary=0\r\nContent-Length: " +
	              std::to_string(expectedBody.size()) + "\r\n" + kAgent + "\r\n" + expectedBody);
	EXPECT_EQ(status, 200);
	ASSERT_NE(body, nullptr);
	EXPECT_STREQ(body, "OK");
	free(body);
}

TEST_F(HttpMultipartTest, HeaderLinesFollowTheGivenCredentials)
{
	struct Case
	{
		const char* name;
		bool withNames;
		const char* user;
		const char* password;
		const char* session;
		std::string headers; // between the close line and the length line (or agent line)
		std::string body;
	};
	// Both cases expect the same X-Auth-Hash for u and p, while X-Auth-Objects appears only when
	// there are field names.
	const Case cases[] = {
		{"password signs the field names", true, "u", "p", nullptr,
		 "X-Auth-Objects: Name Data\r\nX-Auth-Hash: " + std::string("5e210f3d5a19336af96e19d9e68bf46f") +
		     "\r\nX-Auth-User: u\r\nContent-type: multipart/form-data, boundary=0\r\n",
		 "--0\r\nContent-transfer-encoding: binary\r\ncontent-disposition: form-data; name=\"Name\"\r\n\r\nv\r\n"
		 "--0\r\nContent-transfer-encoding: binary\r\n"
		 "content-disposition: form-data; name=\"Data\"; filename=\"f\"\r\n\r\nw\r\n--0--\r\n"},
		{"no names is a get with the credentials", false, "u", "p", "s",
		 "X-Auth-Hash: 5e210f3d5a19336af96e19d9e68bf46f\r\nX-Auth-User-Id: u\r\nX-Auth-Session-Key: s\r\n", ""},
	};
	const std::string ok = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n";
	Server server({Server::Reply(ok), Server::Reply(ok)});
	REQUIRE_SERVER(server);
	const std::string host = "Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n";

	const char* names[] = {"Name", "Data:f", nullptr};
	const char* parts[] = {"v", "w"};
	int index = 0;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		int status = 0;
		// With no length array the parts are measured as text. The reply has no body, so free may
		// get a null pointer, which it accepts.
		free(HttpMultipartPost(server.Url("/x").c_str(), c.withNames ? names : nullptr, parts, nullptr, c.user,
		                       c.password, c.session, &status, nullptr));
		EXPECT_EQ(status, 200);
		// The close line moves with the method: a POST has it before the credentials, a GET after
		// them.
		std::string expected =
			c.body.empty()
				? "GET /x HTTP/1.1\r\n" + host + c.headers + "Connection: close\r\n" + kAgent + "\r\n"
				: "POST /x HTTP/1.1\r\n" + host + "Connection: close\r\n" + c.headers + "Content-Length: " +
				      std::to_string(c.body.size()) + "\r\n" + kAgent + "\r\n" + c.body;
		EXPECT_EQ(server.Request(index++), expected);
	}
}

TEST_F(HttpMultipartTest, EmptyNameListSendsOnlyTheClosingLine)
{
	Server server({Server::Reply("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")});
	REQUIRE_SERVER(server);

	// A list holding just the terminator still makes a POST, unlike a null list, which makes a
	// GET. The body is then "--0--" and a line end, 5 + 2 = 7 bytes.
	const char* names[] = {nullptr};
	HttpConnection* connection =
		HttpStartMultipartPost(server.Url("/e").c_str(), names, nullptr, nullptr, nullptr, nullptr, nullptr);
	ASSERT_NE(connection, nullptr);
	int status = 0;
	free(HttpFinishRequest(connection, &status, nullptr));

	EXPECT_EQ(status, 200);
	EXPECT_EQ(server.Request(0), "POST /e HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
	                                 "\r\nConnection: close\r\nContent-type: multipart/form-data, boundary=0\r\n"
	                                 "Content-Length: 7\r\n" +
	                                 kAgent + "\r\n--0--\r\n");
}
