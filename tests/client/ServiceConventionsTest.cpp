/*
 * Runs the free functions that the client's calls are built on (URLs, GET and POST, reply parsing,
 * typed reads, picture decoding) against the fixture's fake service. A test seeds the fake with a
 * login, saves or faults, makes an exchange, then checks the reply, the request the fake recorded,
 * or both. Recorded requests are indexed in order of arrival, so a LogIn takes index 0 and moves
 * the later ones up by one. The key escaping, login check and typed read tests make no exchange of
 * their own and work on values built by hand.
 */
#include "client/ClientService.h"

#include "graphics/PlanarImage.h"

#include "ServiceTestFixture.h"

#include <algorithm>
#include <climits>

namespace
{

using ServiceConventionsTest = ServiceTest;
using Fault = FakeService::Fault;

TEST_F(ServiceConventionsTest, AuthenticationFollowsTheUser)
{
	User user = LogIn();
	// ID 0 means not logged in, so this user must lead to the same bare request as the null
	// pointer in the next call but one.
	User nobody(0, "");
	ServiceGet(ServiceUrl(service.ServiceHost(), "/Browse.json?Start=0&Count=1"), &user);
	ServiceGet(ServiceUrl(service.ServiceHost(), "/Browse.json?Start=0&Count=2"), &nobody);
	ServiceGet(ServiceUrl(service.ServiceHost(), "/Browse.json?Start=0&Count=3"), nullptr);
	ServicePost(ServiceUrl(service.ServiceHost(), "/Browse/Comments.json?ID=5"), {{"Comment", "hi"}}, &user);

	std::vector<FakeService::Request> requests = service.Requests();
	ASSERT_EQ(5u, requests.size()); // the login first
	const FakeService::Request& withUser = requests[1];
	ASSERT_NE(nullptr, withUser.Header("X-Auth-User-Id"));
	EXPECT_EQ("42", *withUser.Header("X-Auth-User-Id"));
	ASSERT_NE(nullptr, withUser.Header("X-Auth-Session-Key"));
	EXPECT_EQ(user.SessionID, *withUser.Header("X-Auth-Session-Key"));
	// Index 0 is the login and 1 the logged-in GET, which leaves 2 for the user with ID 0 and 3
	// for the null pointer.
	for (int plain : {2, 3})
	{
		SCOPED_TRACE(plain);
		EXPECT_EQ(nullptr, requests[plain].Header("X-Auth-User-Id"));
		EXPECT_EQ(nullptr, requests[plain].Header("X-Auth-Session-Key"));
		EXPECT_EQ(nullptr, requests[plain].Header("X-Auth-User"));
	}
	const FakeService::Request& post = requests[4];
	EXPECT_EQ("POST", post.method);
	// Header returns a pointer that is null when the header is absent, so the assertion has to
	// come before the dereference.
	ASSERT_NE(nullptr, post.Header("X-Auth-Session-Key"));
	EXPECT_EQ(user.SessionID, *post.Header("X-Auth-Session-Key"));
	EXPECT_EQ(nullptr, post.Header("X-Auth-Hash")); // no call signs with a password
	ASSERT_EQ(1u, post.parts.size());
	EXPECT_EQ("hi", post.parts[0].data);
}

TEST_F(ServiceConventionsTest, TheKeyIsTheSessionKeyAndTheServiceChecksIt)
{
	User user = LogIn();
	FakeService::Save save;
	save.id = 7;
	service.AddSave(save);

	std::string url = ServiceUrl(service.ServiceHost(), "/Browse/Favourite.json?ID=7");
	// The expected text appends the key unescaped, which holds only while the keys the fake hands
	// out contain nothing that needs escaping.
	EXPECT_EQ(url + "&Key=" + user.SessionKey, ServiceUrlWithKey(url, user));
	std::string error;
	json::Object accepted, refused;
	ASSERT_TRUE(ServiceReadObject(ServiceGet(ServiceUrlWithKey(url, user), &user), accepted, error));
	EXPECT_TRUE(ServiceStatusOk(accepted, error));
	// Both values stay genuine and only trade places, so a mix-up between the session in the
	// header and the key in the URL cannot go unnoticed.
	User swapped = user;
	std::swap(swapped.SessionID, swapped.SessionKey);
	// A refusal is still a well-formed object: reading it succeeds, and only the status check
	// turns it into a failure and supplies the text.
	ASSERT_TRUE(ServiceReadObject(ServiceGet(ServiceUrlWithKey(url, swapped), &swapped), refused, error));
	EXPECT_FALSE(ServiceStatusOk(refused, error));
	EXPECT_EQ("Not authenticated", error);
}

// A key the service handed out is data: whatever it holds stays one value of the query.
TEST(ServiceUrls, TheKeyCannotAddToTheQuery)
{
	User user(5, "someone");
	user.SessionKey = "k&ID=9 /x";
	// The ampersand, equals sign, space and slash become %26, %3D, %20 and %2F, so the embedded
	// ID=9 cannot act as a second ID parameter.
	EXPECT_EQ("http://h/Browse/Delete.json?ID=1&Key=k%26ID%3D9%20%2Fx",
		ServiceUrlWithKey("http://h/Browse/Delete.json?ID=1", user));
}

// The service's own parser takes the body apart: every part comes back byte for byte, whatever
// it holds, and the boundary never occurs in one.
TEST_F(ServiceConventionsTest, MultipartPartsArriveWhole)
{
	std::string everyByte;
	for (int byte = 0; byte < 256; byte++)
		everyByte += char(byte);
	// The length 15 counts the fourteen characters written plus the literal's terminating null;
	// without it the string would end at the leading null and the part would lose its
	// boundary-like lines. The Alphabet part contains every digit and ASCII letter, so no single
	// one of them could serve as the boundary.
	const std::vector<ServicePart> parts = {
		{"Name", "plain"},
		{"Empty", ""},
		{"Data:save.bin", std::string("\0--0\r\n--0--\r\n\0", 15) + everyByte},
		{"Lines", "\r\n\r\ncontent-disposition: form-data; name=\"Forged\"\r\n\r\n"},
		{"Alphabet", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"},
	};
	User user = LogIn();
	ServiceReply reply = ServicePost(ServiceUrl(service.ServiceHost(), "/Vote.api"), parts, &user);
	EXPECT_EQ(200, reply.status);

	FakeService::Request request = service.RequestAt(1);
	ASSERT_EQ(parts.size(), request.parts.size());
	for (size_t i = 0; i < parts.size(); i++)
	{
		SCOPED_TRACE(parts[i].name);
		// A colon in a part's name separates the form name from a file name: "Data:save.bin" must
		// arrive as name "Data" and filename "save.bin". Without a colon, find gives npos and
		// substr keeps the whole name.
		std::string name = parts[i].name.substr(0, parts[i].name.find(':'));
		std::string file = parts[i].name.find(':') == std::string::npos ? "" : "save.bin";
		EXPECT_EQ(name, request.parts[i].name);
		EXPECT_EQ(file, request.parts[i].filename);
		EXPECT_EQ(parts[i].bytes, request.parts[i].data);
	}
	EXPECT_EQ(nullptr, request.Header("X-Auth-Objects"));
}

TEST_F(ServiceConventionsTest, RequireLoginRefusesNobody)
{
	std::string error = "earlier";
	// The ID alone decides: a name with ID 0 is refused, and ID 3 with no name passes. The text
	// set beforehand shows that a refusal replaces an older error.
	EXPECT_FALSE(ServiceRequireLogin(User(0, "ann"), error));
	EXPECT_EQ("Not authenticated", error);
	error.clear();
	EXPECT_TRUE(ServiceRequireLogin(User(3, ""), error));
	EXPECT_EQ("", error);
}

// Every way the peer can go wrong ends in a status and a text, never a crash or a hang.
TEST_F(ServiceConventionsTest, MisbehavingServiceEndsInStatusAndText)
{
	struct Case
	{
		Fault fault;
		int status;        // what the exchange reports
		const char* error; // what reading the reply as an object leaves, "" when it reads
	};
	// The 6xx statuses are the client's own, for exchanges that never gave a usable reply. Html200
	// and JsonNestingBomb transfer correctly, so they keep status 200 and fail only when the body
	// is parsed.
	const Case cases[] = {
		{Fault::Stall, 605, "Request Timed Out"},
		{Fault::CloseMidBody, 600, "Internal Client Error"},
		{Fault::Chunked, 200, ""},
		{Fault::Continue, 200, ""},
		{Fault::BadStatusLine, 603, "Malformed Response"},
		{Fault::Html404, 404, "Not Found"},
		{Fault::Html200, 200, "Could not read response"},
		{Fault::EndlessHeader, 603, "Malformed Response"},
		{Fault::HugeLength, 603, "Malformed Response"},
		{Fault::NegativeLength, 603, "Malformed Response"},
		{Fault::JsonNestingBomb, 200, "Could not read response"},
	};
	// The Stall case ends only when this limit runs out, so the value decides how long the test
	// waits there.
	HttpSetStallLimit(400);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(int(c.fault));
		service.SetFault("/Browse.json", c.fault);
		ServiceReply reply = ServiceGet(ServiceUrl(service.ServiceHost(), "/Browse.json?Start=0&Count=1"), nullptr);
		EXPECT_EQ(c.status, reply.status);
		json::Object object;
		std::string error;
		// The comparison is true for an empty error text, so reading must succeed in exactly the
		// rows that expect no error.
		EXPECT_EQ(*c.error == 0, ServiceReadObject(reply, object, error));
		EXPECT_EQ(c.error, error);
		if (!*c.error)
		{
			// Reached for Chunked and Continue only, where it shows that the body itself came
			// through the unusual framing.
			EXPECT_EQ(1, ServiceNumber(object, "Status"));
		}
	}
}

TEST_F(ServiceConventionsTest, StaticHostServesPicturesAndData)
{
	struct Case
	{
		const char* path;
		bool damaged;     // the DamagedImage fault first
		bool huge;        // the HugeImage fault first
		int width, height; // 0 when the picture must be refused
		unsigned int pixel;
	};
	// Faults are set per path, so the intact rows for a path stand before its faulty one. The
	// first two rows expect 5 by 2 because that is the thumbnail size given to save 12 below.
	const Case cases[] = {
		{"/12_small.vti", false, false, 5, 2, 0xFF0000},
		{"/12_1700000000_small.vti", false, false, 5, 2, 0xFF0000},
		{"/avatars/ann.vti", false, false, 8, 8, 0x0000FF},
		{"/12_small.vti", true, false, 0, 0, 0},
		{"/avatars/ann.vti", false, true, 0, 0, 0},
	};
	FakeService::Save save;
	save.id = 12;
	save.thumbWidth = 5;
	save.thumbHeight = 2;
	save.data = "saved";
	service.AddSave(save);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.path);
		if (c.damaged)
			service.SetFault(c.path, FakeService::Fault::DamagedImage);
		if (c.huge)
			service.SetFault(c.path, FakeService::Fault::HugeImage);
		ServiceReply reply = ServiceGet(ServiceUrl(service.StaticHost(), c.path), nullptr);
		// The damaged and oversized pictures also arrive with status 200, so it falls to the
		// decoder to refuse them by returning null.
		ASSERT_EQ(200, reply.status);
		int width = 0, height = 0;
		unsigned int* pixels = DecodePlanarImage(reply.body.data(), int(reply.body.size()), width, height);
		EXPECT_EQ(c.width != 0, pixels != nullptr);
		if (pixels)
		{
			EXPECT_EQ(c.width, width);
			EXPECT_EQ(c.height, height);
			// The mask drops the top byte, so only the lower 24 bits of the pixel are compared.
			EXPECT_EQ(c.pixel, pixels[0] & 0xFFFFFF);
		}
		// The caller owns the decoded buffer and releases it with free, which does nothing for the
		// null of a refused picture.
		free(pixels);
	}
	EXPECT_EQ("saved", ServiceGet(ServiceUrl(service.StaticHost(), "/12.qcs"), nullptr).body);
	// The number after the underscore selects a date. The save has no data for date 5, so the
	// request must fail rather than fall back to the current data.
	EXPECT_EQ(404, ServiceGet(ServiceUrl(service.StaticHost(), "/12_5.qcs"), nullptr).status);
	service.SetFault("/12.qcs", FakeService::Fault::DamagedSave);
	// The damage shows neither in the status nor as an error; only the bytes differ, and noticing
	// that is left to whatever reads the save.
	ServiceReply damaged = ServiceGet(ServiceUrl(service.StaticHost(), "/12.qcs"), nullptr);
	EXPECT_EQ(200, damaged.status);
	EXPECT_NE("saved", damaged.body);
}

TEST_F(ServiceConventionsTest, TypedReadsNeverFail)
{
	json::Object reply;
	std::string error;
	ServiceReply body{200, true, "{\"Status\":1.9,\"Big\":1e300,\"Small\":-1e300,\"Text\":\"t\",\"Flag\":true,"
	                             "\"List\":[\"a\",3],\"User\":{\"ID\":5}}"};
	ASSERT_TRUE(ServiceReadObject(body, reply, error));
	// The integer read cuts the fraction off, so 1.9 gives 1, while the exact read keeps 1.9.
	EXPECT_EQ(1, ServiceNumber(reply, "Status"));
	EXPECT_DOUBLE_EQ(1.9, ServiceExactNumber(reply, "Status"));
	// Values beyond the range of int are clamped to its ends; converting 1e300 directly to int
	// would be undefined behaviour.
	EXPECT_EQ(INT_MAX, ServiceNumber(reply, "Big"));
	EXPECT_EQ(INT_MIN, ServiceNumber(reply, "Small"));
	// A member of the wrong type and a missing one both read as 0, so a caller cannot tell them
	// apart by the result.
	EXPECT_EQ(0, ServiceNumber(reply, "Text"));
	EXPECT_EQ(0, ServiceNumber(reply, "Missing"));
	EXPECT_EQ("t", ServiceText(reply, "Text"));
	EXPECT_EQ("", ServiceText(reply, "Status"));
	EXPECT_TRUE(ServiceFlag(reply, "Flag"));
	EXPECT_FALSE(ServiceFlag(reply, "Text"));
	json::Array& list = ServiceList(reply, "List");
	ASSERT_EQ(2u, list.Size());
	EXPECT_EQ("a", ServiceElementText(list[0]));
	EXPECT_EQ("", ServiceElementText(list[1]));
	// Asking for a list or an object where another type stands gives an empty one, so callers can
	// loop or read on without checking first.
	EXPECT_EQ(0u, ServiceList(reply, "Text").Size());
	EXPECT_EQ(5, ServiceNumber(ServiceMember(reply, "User"), "ID"));
	EXPECT_TRUE(ServiceMember(reply, "Flag").Empty());
	// The status check accepts 1.9, whereas Client::Login refuses 1.5 in the login tests.
	EXPECT_TRUE(ServiceStatusOk(reply, error));

	json::Array array;
	EXPECT_FALSE(ServiceReadArray(body, array, error));
	EXPECT_EQ("Could not read response", error);
	EXPECT_TRUE(ServiceParseArray("[1,2]", 5, array));
	// The second argument is the text's length, 5 for "[1,2]". A valid array is still no object,
	// and a null pointer with length 0 is refused like any unreadable text.
	EXPECT_FALSE(ServiceParseObject("[1,2]", 5, reply));
	EXPECT_FALSE(ServiceParseObject(nullptr, 0, reply));
}

// Through a proxy the request names the whole URL, and the service tells the hosts apart by it.
TEST_F(ServiceConventionsTest, ThroughAProxyBothHostsAreServed)
{
	// The proxy is given to HttpInit, so the HTTP layer is shut down first and started again with
	// the fake service standing in as the proxy.
	HttpShutdown();
	HttpInit(service.ServiceHost().c_str());
	FakeService::Save save;
	save.id = 12;
	// The explicit length keeps the null in the middle: four characters, the null and five more
	// make 10.
	save.data = std::string("save\0bytes", 10);
	service.AddSave(save);
	ClientConfig defaults;

	ServiceReply data = ServiceGet(ServiceUrl(defaults.staticHost, "/12.qcs"), nullptr);
	ServiceReply view = ServiceGet(ServiceUrl(defaults.serviceHost, "/Browse/View.json?ID=12"), nullptr);
	EXPECT_EQ(200, data.status);
	EXPECT_EQ(save.data, data.body);
	json::Object object;
	std::string error;
	ASSERT_TRUE(ServiceReadObject(view, object, error)) << error;
	EXPECT_EQ(12, ServiceNumber(object, "ID"));
	// This test does not log in, so its first download is request 0.
	FakeService::Request request = service.RequestAt(0);
	EXPECT_EQ("static", request.role);
	EXPECT_EQ("http://" + defaults.staticHost + "/12.qcs", request.target);
	EXPECT_EQ("service", service.RequestAt(1).role);
}

} // namespace
