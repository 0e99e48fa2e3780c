/*
 * Follows a login from both ends: what Client::Login writes into the User and the last error, and
 * what actually goes over the wire. The tests seed the fake service with an account, or with a
 * canned reply where the service itself would never answer that way, then log in and compare.
 * Users often start out with stale values, so that a field Login fails to set shows up. The hash
 * function is also checked on its own against fixed digests, without a service.
 */
#include "client/ClientService.h"

#include "client/ClientListener.h"
#include "client/HTTP.h"

#include "ServiceTestFixture.h"

namespace
{

using LoginTest = ServiceTest;

TEST_F(LoginTest, FillsTheUserFromTheReplyAndSendsOnlyTheNameAndHash)
{
	service.AddUser("ann", "secret pass", 42, "Mod");
	User user(7, "someone else");
	ASSERT_EQ(0, client->Login("ann", "secret pass", user)) << client->GetLastError();

	// The pair holds the session ID and the session key as the fake issued them. They must differ,
	// or the checks below could not notice the two being assigned the wrong way round.
	std::pair<std::string, std::string> session = service.Session(42);
	ASSERT_FALSE(session.first.empty());
	EXPECT_NE(session.first, session.second);
	EXPECT_EQ(42, user.ID);
	EXPECT_EQ("ann", user.Username);
	EXPECT_EQ(session.first, user.SessionID);
	EXPECT_EQ(session.second, user.SessionKey);
	EXPECT_EQ(User::ElevationModerator, user.Elevation);
	EXPECT_EQ("", client->GetLastError());
	EXPECT_EQ(0, client->GetAuthUser().ID); // the caller makes the user current

	FakeService::Request request = service.RequestAt(0);
	EXPECT_EQ("POST", request.method);
	EXPECT_EQ("/Login.json", request.path);
	ASSERT_EQ(2u, request.parts.size());
	EXPECT_EQ("Username", request.parts[0].name);
	EXPECT_EQ("ann", request.parts[0].data);
	EXPECT_EQ("Hash", request.parts[1].name);
	EXPECT_EQ(ServiceLoginHash("ann", "secret pass"), request.parts[1].data);
	// The user passed in had ID 7, yet a login must not carry authentication headers for it.
	EXPECT_EQ(nullptr, request.Header("X-Auth-User-Id"));
	EXPECT_EQ(nullptr, request.Header("X-Auth-User"));
	EXPECT_EQ(std::string::npos, service.AllRequestBytes().find("secret pass"));
}

TEST_F(LoginTest, FailuresLeaveTheUserLoggedOutWithTheirText)
{
	struct Case
	{
		const char* name;
		const char* password;   // what the user types (the service knows "right")
		int status;             // a canned reply instead of the service's, 0 for none
		const char* reply;
		const char* error;
	};
	// The row that needs the service's own answer comes first, before any canned reply is set for
	// the path. A status of 1.5 fails although it would truncate to 1. A reply with neither status
	// nor error fails with an empty text, so callers have to go by the return value, not the text.
	const Case cases[] = {
		{"wrong password", "wrong", 0, "", "Wrong password"},
		{"status must be exactly one", "right", 200, "{\"Status\":1.5,\"UserID\":42,\"Error\":\"half\"}", "half"},
		{"no status and no error", "right", 200, "{\"UserID\":42}", ""},
		{"page instead of a reply", "right", 200, "<html><body>Down</body></html>", "Could not read response"},
		{"array instead of an object", "right", 200, "[1]", "Could not read response"},
		{"not found", "right", 404, "<html>gone</html>", "Not Found"},
	};
	service.AddUser("ann", "right", 42);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		if (c.status)
			service.SetReply("/Login.json", c.status, c.reply);
		// Starts as a logged-in user, because a failed login must clear the old identity and not
		// just leave it alone. The UserID 42 in some of the canned replies must not get through
		// either.
		User user(9, "old");
		user.SessionID = "old id";
		EXPECT_EQ(1, client->Login("ann", c.password, user));
		EXPECT_EQ(c.error, client->GetLastError());
		EXPECT_EQ(0, user.ID);
		EXPECT_EQ("", user.Username);
		EXPECT_EQ("", user.SessionID);
		EXPECT_EQ("", user.SessionKey);
	}
}

TEST_F(LoginTest, ElevationAndNotificationsComeFromTheReply)
{
	struct Case
	{
		const char* elevation; // member of the reply, null for none
		int expected;
	};
	// Only the exact spellings "Admin" and "Mod" raise the elevation; other case, other words or
	// no member at all give none.
	const Case cases[] = {
		{"Admin", User::ElevationAdmin}, {"Mod", User::ElevationModerator}, {"admin", User::ElevationNone},
		{"MOD", User::ElevationNone},    {"None", User::ElevationNone},     {nullptr, User::ElevationNone},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.elevation ? c.elevation : "missing");
		// A null elevation leaves the member out altogether instead of sending it empty. The reply
		// carries no user name either.
		std::string reply = "{\"Status\":1,\"UserID\":3,\"SessionID\":\"i\",\"SessionKey\":\"k\"" +
		                    (c.elevation ? ",\"Elevation\":\"" + std::string(c.elevation) + "\"" : std::string()) + "}";
		service.SetReply("/Login.json", 200, reply);
		User user(0, "");
		// Starting from the highest elevation shows that an unknown or missing value resets it;
		// otherwise the old rights would survive a new login.
		user.Elevation = User::ElevationAdmin;
		ASSERT_EQ(0, client->Login("bob", "pw", user));
		EXPECT_EQ(c.expected, user.Elevation);
		EXPECT_EQ("bob", user.Username); // from the input, whatever the reply says
	}

	struct Recorder : ClientListener
	{
		void NotifyNewNotification(Client*, std::pair<std::string, std::string> n) override { got.push_back(n); }
		std::vector<std::pair<std::string, std::string>> got;
	} recorder;
	// Listening starts before the login, whose reply brings the notifications. The recorder is
	// declared first, so it outlives the registration.
	Client::Registration registration = client->Listen(&recorder);
	// The second entry names its members in the opposite order, so they must be looked up by name.
	// The entries are expected to be delivered in list order.
	service.SetState("notifications", "[{\"Text\":\"New\",\"Link\":\"http://a.example/1\"},"
	                                  "{\"Link\":\"http://a.example/2\",\"Text\":\"Old\"}]");
	service.AddUser("ann", "pw", 42);
	User user(0, "");
	ASSERT_EQ(0, client->Login("ann", "pw", user));
	std::vector<std::pair<std::string, std::string>> expected = {{"New", "http://a.example/1"},
	                                                              {"Old", "http://a.example/2"}};
	EXPECT_EQ(expected, recorder.got);
}

// The password goes nowhere but into its hash; the session never reaches the output.
TEST_F(LoginTest, SecretsStayOutOfRequestsAndOutput)
{
	// Capturing begins before the login, so anything printed while the session is being set up is
	// searched as well.
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	User user = LogIn("ann", "pa55word", 42);
	// This URL carries the key and asks for a save that was never added, so a message quoting the
	// failed URL would give the key away.
	ServiceGet(ServiceUrlWithKey(ServiceUrl(service.ServiceHost(), "/Browse/Favourite.json?ID=404"), user), &user);
	std::string url = ServiceUrl(service.ServiceHost(), "/Browse/Comments.json?ID=1");
	// A page in place of a reply takes the path where parsing fails, and the resulting error text
	// is searched too.
	service.SetFault("/Browse/Comments.json", FakeService::Fault::Html200);
	ServiceReply reply = ServicePost(url, {{"Comment", "x"}}, &user);
	json::Object object;
	std::string error;
	ServiceReadObject(reply, object, error);
	std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr() + error +
	                     client->GetLastError();

	ASSERT_FALSE(user.SessionID.empty());
	for (const std::string& secret : {user.SessionID, user.SessionKey})
		EXPECT_EQ(std::string::npos, output.find(secret));
	std::vector<FakeService::Request> requests = service.Requests();
	ASSERT_EQ(3u, requests.size());
	for (const FakeService::Request& request : requests)
	{
		SCOPED_TRACE(request.path);
		EXPECT_EQ(std::string::npos, request.raw.find("pa55word"));
		// The login is the one request that may carry the hash; the others must prove themselves
		// with the session instead.
		if (request.path != "/Login.json")
		{
			EXPECT_EQ(std::string::npos, request.raw.find(ServiceLoginHash("ann", "pa55word")));
		}
	}
}

TEST(LoginHash, IsTheDigestOfNameDashAndThePasswordDigest)
{
	struct Case
	{
		std::string user, password, hash;
	};
	// FillsTheUserFromTheReplyAndSendsOnlyTheNameAndHash compares with ServiceLoginHash itself, so
	// these fixed digests are what pins the function's result. The third name holds a byte that is
	// not valid UTF-8 there and must be hashed as it stands; the last row puts the separating dash
	// inside both inputs.
	const Case cases[] = {
		{"", "", "11d558cc3091a4c4a1124778567e3feb"},
		{"ann", "secret pass", "301d87bec2ada92f1c36390a637ce548"},
		{"Z\xe9ro", "pw", "e2ddd80fa71e6d6709fd95828940b10c"},
		{"a-b", "-", "efa34f683fbd804f13fc8b50271e814b"},
	};
	for (const Case& c : cases)
		EXPECT_EQ(c.hash, ServiceLoginHash(c.user, c.password)) << c.user;
}

} // namespace
