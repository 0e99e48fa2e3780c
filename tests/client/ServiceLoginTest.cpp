#include "client/ClientService.h"

#include "ServiceTestFixture.h"

namespace
{

using LoginTest = ServiceTest;

TEST_F(LoginTest, FillsTheUserFromTheReplyAndSendsOnlyTheNameAndHash)
{
	service.AddUser("ann", "secret pass", 42, "Mod");
	User user(7, "someone else");
	ASSERT_EQ(0, client->Login("ann", "secret pass", user)) << client->GetLastError();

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
	EXPECT_EQ(nullptr, request.Header("X-Auth-User-Id"));
	EXPECT_EQ(nullptr, request.Header("X-Auth-User"));
	EXPECT_EQ(std::string::npos, service.AllRequestBytes().find("secret pass"));
}

} // namespace
