// Comments, tags and profiles against the fake service: what is sent (targets, escaping,
// authentication, the key), what comes back, and how refusals and damaged replies end.
#include "client/APIRequest.h"
#include "client/RequestBroker.h"
#include "client/RequestListener.h"
#include "client/SaveComment.h"
#include "client/UserInfo.h"

#include "ServiceTestFixture.h"
#include "WaitFor.h"

#include <functional>
#include <string>

namespace
{

using SocialTest = ServiceTest;

// Keeps what the broker hands over, by kind.
struct Receiver : public RequestListener
{
	// Listens from construction on, so a receiver must be made before its request is started. The
	// address of the object is what the broker gets, so it has to stay where it is while it
	// listens.
	explicit Receiver(RequestBroker& broker) : registration(broker.Listen(this)) {}
	// A result holds at most one of the three kinds, and all three are tried in turn. The tests
	// need a take of the wrong kind to give null and leave the value in place: a profile is still
	// there after comments were asked for. Each delivery overwrites all the fields, so a reused
	// receiver shows just its latest result.
	void OnResponseReady(RequestResult result, int identifier) override
	{
		delivered++;
		lastIdentifier = identifier;
		// Asked before the takes below, since they move the value out.
		empty = result.Empty();
		comments = result.Take<std::vector<SaveComment>>();
		profile = result.Take<UserInfo>();
		status = result.Take<int>();
	}

	int delivered = 0;
	int lastIdentifier = -1;
	bool empty = true;
	std::unique_ptr<std::vector<SaveComment>> comments;
	std::unique_ptr<UserInfo> profile;
	std::unique_ptr<int> status;
	// Last member on purpose: it is initialised when the fields above already have their defaults,
	// and destroyed before them.
	RequestBroker::Registration registration;
};

// Starts the request and flushes until it has reached the receiver.
bool RunToDelivery(RequestBroker& broker, std::unique_ptr<APIRequest> request, Receiver& receiver)
{
	// One receiver may serve several requests, as in the profile round trip, so arrival is judged
	// by a change in the count and not by the count being above zero.
	int before = receiver.delivered;
	broker.Start(std::move(request), &receiver, 7);
	// Delivery depends on flushing, so the condition flushes each time it is tried. Merely waiting
	// on the count would never end well.
	bool arrived = WaitFor([&] {
		broker.FlushRequests();
		return receiver.delivered != before;
	});
	// A second delivery in the same flush would make the count before + 2 and fail here. The 7 is
	// the identifier given to Start and has to come back unchanged.
	return arrived && receiver.delivered == before + 1 && receiver.lastIdentifier == 7;
}

// The request carries the user's session: the ID and the session id (never the key).
void ExpectSession(const FakeService::Request& request, const User& user)
{
	// Header gives null for a header that was not sent, so each one is asserted before it is
	// dereferenced. The assert leaves just this helper; the calling test goes on with its own
	// checks.
	ASSERT_NE(nullptr, request.Header("X-Auth-User-Id"));
	EXPECT_EQ(std::to_string(user.ID), *request.Header("X-Auth-User-Id"));
	ASSERT_NE(nullptr, request.Header("X-Auth-Session-Key"));
	EXPECT_EQ(user.SessionID, *request.Header("X-Auth-Session-Key"));
}

FakeService::Save SaveNumbered(int id, std::vector<std::string> tags = {})
{
	FakeService::Save save;
	save.id = id;
	save.tags = std::move(tags);
	return save;
}

// {==== Comments ====

TEST_F(SocialTest, AddedCommentsComeBackInTheList)
{
	// The login is itself a request and takes index 0, which puts the two comments at 1 and 2 and
	// the list at 3.
	User user = LogIn();
	service.AddSave(SaveNumbered(5));
	// The ampersand and quotes would be altered by any query, JSON or HTML escaping that was not
	// undone again; the text is checked both as sent and as listed.
	ASSERT_EQ(0, client->AddComment(5, "first & \"best\"")) << client->GetLastError();
	ASSERT_EQ(0, client->AddComment(5, "second")) << client->GetLastError();
	EXPECT_EQ("", client->GetLastError());

	FakeService::Request post = service.RequestAt(1);
	EXPECT_EQ("POST", post.method);
	EXPECT_EQ("/Browse/Comments.json", post.path);
	EXPECT_EQ("5", post.Query("ID"));
	// The save goes in the query and the text in a form part of its own, so the text arrives byte
	// for byte with no URL escaping.
	ASSERT_EQ(1u, post.parts.size());
	EXPECT_EQ("Comment", post.parts[0].name);
	EXPECT_EQ("first & \"best\"", post.parts[0].data);
	ExpectSession(post, user);

	RequestBroker broker;
	Receiver receiver(broker);
	ASSERT_TRUE(RunToDelivery(broker, client->GetCommentsAsync(5, 0, 10), receiver));
	ASSERT_TRUE(receiver.comments);
	ASSERT_EQ(2u, receiver.comments->size());
	const SaveComment& newest = (*receiver.comments)[0]; // the service lists the newest first
	EXPECT_EQ(42, newest.AuthorID);
	EXPECT_EQ("ann", newest.AuthorName);
	EXPECT_EQ("ann", newest.AuthorNameFormatted);
	EXPECT_EQ("second", newest.Comment);
	EXPECT_EQ("first & \"best\"", (*receiver.comments)[1].Comment);

	FakeService::Request get = service.RequestAt(3);
	EXPECT_EQ("GET", get.method);
	EXPECT_EQ("/Browse/Comments.json?ID=5&Start=0&Count=10", get.target);
	EXPECT_EQ(nullptr, get.Header("X-Auth-User-Id")); // the list is public: no session on it
	EXPECT_EQ(nullptr, get.Header("X-Auth-Session-Key"));
}

TEST_F(SocialTest, AddCommentResults)
{
	LogIn();
	// The result is 0 for success and 1 for failure. The error text alone cannot tell them apart,
	// as a reply of {} fails with an empty text.
	struct Case
	{
		const char* name;
		int status; // a canned reply, 0 for the service's own
		const char* reply;
		int result;
		const char* error;
	};
	// The status is cut to a whole number and then compared with one: 1.75 becomes 1 and succeeds,
	// 2 fails, and a missing status fails like zero. An HTTP error gives its own text, and a body
	// that is no JSON object gives the reading error.
	const Case cases[] = {
		{"taken", 0, "", 0, ""},
		{"refused with the service's text", 200, "{\"Status\":0,\"Error\":\"Slow down\"}", 1, "Slow down"},
		{"status with a fraction", 200, "{\"Status\":1.75}", 0, ""},
		{"status other than one", 200, "{\"Status\":2,\"Error\":\"Odd\"}", 1, "Odd"},
		{"no status and no error", 200, "{}", 1, ""},
		{"page instead of a reply", 200, "<html>busy</html>", 1, "Could not read response"},
		{"array instead of an object", 200, "[{\"Status\":1}]", 1, "Could not read response"},
		{"not found", 404, "<html>gone</html>", 1, "Not Found"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Nothing in the loop takes a canned reply away again, so the case that wants the
		// service's own answer has to come first.
		if (c.status)
			service.SetReply("/Browse/Comments.json", c.status, c.reply);
		EXPECT_EQ(c.result, client->AddComment(5, "hello"));
		// The text belongs to the latest call: the success after "Slow down" must have cleared it.
		EXPECT_EQ(c.error, client->GetLastError());
	}
}

TEST_F(SocialTest, CommentListReplies)
{
	struct Case
	{
		const char* name;
		const char* reply;
		bool delivered; // a list at all
		std::vector<SaveComment> comments;
	};
	// A reply is taken whole or not at all: the array without its closing bracket fails although
	// its first comment is complete. Inside a good array each element gives one comment, so the
	// length is kept: 3.9 is cut to 3, the text 7 and the null name become empty, and the bare 5
	// becomes a comment with ID 0 and no texts.
	const Case cases[] = {
		{"object instead of an array", "{\"UserID\":1,\"Text\":\"x\"}", false, {}},
		{"not JSON", "<html>busy</html>", false, {}},
		{"broken off", "[{\"UserID\":1,\"Text\":\"x\"}", false, {}},
		{"empty", "[]", true, {}},
		{"missing keys and odd kinds read as empty",
		 "[{\"UserID\":3.9,\"Username\":\"bo\",\"FormattedUsername\":\"Bo\",\"Text\":\"hi\"},"
		 "{\"Text\":7,\"Username\":null},5]",
		 true, {SaveComment(3, "bo", "Bo", "hi"), SaveComment(0, "", "", ""), SaveComment(0, "", "", "")}},
	};
	RequestBroker broker;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		service.SetReply("/Browse/Comments.json", 200, c.reply);
		// A new receiver for each case, so that no list from the case before can pass for this
		// one's.
		Receiver receiver(broker);
		ASSERT_TRUE(RunToDelivery(broker, client->GetCommentsAsync(9, 20, 5), receiver));
		// The pointer tells failure from emptiness: null for a reply that could not be read, an
		// empty vector for a plain [].
		ASSERT_EQ(c.delivered, receiver.comments != nullptr);
		EXPECT_EQ(!c.delivered, receiver.empty); // a failure arrives empty
		if (!receiver.comments)
			continue;
		// Has to stop the test on a mismatch, because the loop below indexes both lists by the
		// expected size.
		ASSERT_EQ(c.comments.size(), receiver.comments->size());
		for (size_t i = 0; i < c.comments.size(); i++)
		{
			const SaveComment& got = (*receiver.comments)[i];
			EXPECT_EQ(c.comments[i].AuthorID, got.AuthorID);
			EXPECT_EQ(c.comments[i].AuthorName, got.AuthorName);
			EXPECT_EQ(c.comments[i].AuthorNameFormatted, got.AuthorNameFormatted);
			EXPECT_EQ(c.comments[i].Comment, got.Comment);
		}
	}
}

// }==== Comments ====

// {==== Tags ====

TEST_F(SocialTest, TagListWithAndWithoutSearch)
{
	// Four tags in a fixed order, each with its count. The one with a space and an ampersand is
	// there for the escaping.
	service.SetState("tags", "[[\"lava lamp\", 12], [\"a b&c\", 3], [\"water\", 40], [\"lava\", 7]]");
	struct Case
	{
		const char* query;
		int start;
		int count;
		const char* target;
		int total;
		std::vector<std::pair<std::string, int>> tags;
	};
	// The total counts all matches and not the page: start 1 and count 2 skip "lava lamp" and give
	// two tags, yet the total is 4. Searching "lava" finds two of the four, so the total is 2. An
	// empty query leaves Search_Query out of the target altogether.
	const Case cases[] = {
		{"", 1, 2, "/Browse/Tags.json?Start=1&Count=2", 4, {{"a b&c", 3}, {"water", 40}}},
		{"lava", 0, 10, "/Browse/Tags.json?Start=0&Count=10&Search_Query=lava", 2, {{"lava lamp", 12}, {"lava", 7}}},
		{"a b&c", 0, 10, "/Browse/Tags.json?Start=0&Count=10&Search_Query=a%20b%26c", 1, {{"a b&c", 3}}},
		{"nothing", 0, 10, "/Browse/Tags.json?Start=0&Count=10&Search_Query=nothing", 0, {}},
	};
	// No login happens here, so the first list request has index 0 and each case adds exactly one.
	int index = 0;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.target);
		// A value no reply gives, so the 0 expected for "nothing" proves that the call wrote it.
		int total = -1;
		std::vector<std::pair<std::string, int>> tags = client->GetTags(c.start, c.count, c.query, total);
		EXPECT_EQ(c.tags, tags);
		EXPECT_EQ(c.total, total);
		EXPECT_EQ("", client->GetLastError());
		FakeService::Request request = service.RequestAt(index++);
		EXPECT_EQ("GET", request.method);
		EXPECT_EQ(c.target, request.target);
	}
}

TEST_F(SocialTest, TagListFailuresAreEmptyWithTheirText)
{
	LogIn(); // the list goes without a session even when somebody is logged in
	struct Case
	{
		const char* name;
		int status;
		const char* reply;
		const char* error;
		int total;
		std::vector<std::pair<std::string, int>> tags;
	};
	// The broken reply names a total of 5 and holds one complete tag, but neither may come
	// through. In the last case the total is a string and reads as 0, 2.5 is cut to 2, the bare 7
	// gives an empty tag with count 0, and "b" lacks a count and gets 0.
	const Case cases[] = {
		{"not found", 404, "<html>gone</html>", "Not Found", 0, {}},
		{"page instead of a reply", 200, "<html>busy</html>", "Could not read response", 0, {}},
		{"broken off", 200, "{\"TagTotal\":5,\"Tags\":[{\"Count\":1,\"Tag\":\"a\"}", "Could not read response", 0, {}},
		{"odd kinds read as empty", 200, "{\"TagTotal\":\"5\",\"Tags\":[{\"Count\":2.5},7,{\"Tag\":\"b\"}]}", "", 0,
		 {{"", 2}, {"", 0}, {"b", 0}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		service.SetReply("/Browse/Tags.json", c.status, c.reply);
		// Starts at -1 to show that a failed call sets the total to 0 instead of leaving the
		// caller's value.
		int total = -1;
		EXPECT_EQ(c.tags, client->GetTags(0, 10, "", total));
		EXPECT_EQ(c.total, total);
		EXPECT_EQ(c.error, client->GetLastError());
	}
	// Index 0 is the login, so this is the request of the first case.
	FakeService::Request request = service.RequestAt(1);
	EXPECT_EQ(nullptr, request.Header("X-Auth-User-Id"));
	EXPECT_EQ(nullptr, request.Header("X-Auth-Session-Key"));
}

TEST_F(SocialTest, TagEditsSendTheKeyAndGiveTheSavesTags)
{
	User user = LogIn();
	service.AddSave(SaveNumbered(7, {"old"}));

	// What comes back is the save's whole tag list after the edit, not just the tag that was
	// added.
	std::unique_ptr<std::vector<std::string>> tags = client->AddTag(7, "red hot");
	ASSERT_TRUE(tags) << client->GetLastError();
	EXPECT_EQ(std::vector<std::string>({"old", "red hot"}), *tags);
	FakeService::Request add = service.RequestAt(1);
	EXPECT_EQ("GET", add.method);
	// Tag edits need the session key in the query on top of the two session headers, so both are
	// checked. The space in the tag becomes %20.
	EXPECT_EQ("/Browse/EditTag.json?Op=add&ID=7&Tag=red%20hot&Key=" + user.SessionKey, add.target);
	ExpectSession(add, user);

	tags = client->RemoveTag(7, "old");
	ASSERT_TRUE(tags) << client->GetLastError();
	EXPECT_EQ(std::vector<std::string>({"red hot"}), *tags);
	EXPECT_EQ("/Browse/EditTag.json?Op=delete&ID=7&Tag=old&Key=" + user.SessionKey, service.RequestAt(2).target);

	// A tag cannot rewrite the query: it arrives as one escaped value.
	tags = client->AddTag(7, "x&Op=delete&ID=8\r\nHost: y");
	ASSERT_TRUE(tags) << client->GetLastError();
	// The service has undone the escaping, so the tag is stored with its line break and ampersands
	// as typed.
	EXPECT_EQ(std::vector<std::string>({"red hot", "x&Op=delete&ID=8\r\nHost: y"}), *tags);
	FakeService::Request hostile = service.RequestAt(3);
	// Had the tag been pasted in raw, its own Op and ID would stand in the query as further
	// parameters, and the line break would split the request.
	EXPECT_EQ("add", hostile.Query("Op"));
	EXPECT_EQ("7", hostile.Query("ID"));
	// Query gives the value still escaped: & is %26, = is %3D, the line break is %0D%0A, the colon
	// is %3A and the space is %20.
	EXPECT_EQ("x%26Op%3Ddelete%26ID%3D8%0D%0AHost%3A%20y", hostile.Query("Tag"));
}

TEST_F(SocialTest, TagEditReplies)
{
	LogIn();
	struct Case
	{
		const char* name;
		int status; // a canned reply, 0 for the service's own
		const char* reply;
		bool listed;
		std::vector<std::string> tags;
		const char* error;
	};
	// Here any status but zero succeeds, so 2 is accepted, whereas AddComment refuses it. A
	// missing status counts as zero and leaves the error empty. A number among the tags becomes an
	// empty string and keeps its place, so "c" stays third.
	const Case cases[] = {
		{"refused by the service", 0, "", false, {}, "No such save"},
		{"any status but zero succeeds", 200, "{\"Status\":2,\"Tags\":[\"a\",\"b\"]}", true, {"a", "b"}, ""},
		{"a number among the tags reads as empty", 200, "{\"Status\":1,\"Tags\":[\"a\",3,\"c\"]}", true,
		 {"a", "", "c"}, ""},
		{"success without tags", 200, "{\"Status\":1}", true, {}, ""},
		{"status zero gives the service's text", 200, "{\"Status\":0,\"Error\":\"Tag too long\"}", false, {},
		 "Tag too long"},
		{"no status at all", 200, "{\"Tags\":[\"a\"]}", false, {}, ""},
		{"page instead of a reply", 200, "<html>busy</html>", false, {}, "Could not read response"},
		{"not found", 404, "<html>gone</html>", false, {}, "Not Found"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		if (c.status)
			service.SetReply("/Browse/EditTag.json", c.status, c.reply);
		std::unique_ptr<std::vector<std::string>> tags = client->RemoveTag(99, "a"); // no save 99 on the service
		// Null means the edit failed; success without a list in the reply gives an empty vector,
		// so callers have to test the pointer and not the size.
		ASSERT_EQ(c.listed, tags != nullptr);
		if (tags)
		{
			EXPECT_EQ(c.tags, *tags);
		}
		EXPECT_EQ(c.error, client->GetLastError());
	}
}

// }==== Tags ====

TEST_F(SocialTest, CallsThatNeedALoginSendNothingWithoutOne)
{
	// The save and its tag exist, so the missing login is the one reason left for the edits to
	// fail.
	service.AddSave(SaveNumbered(7, {"old"}));
	struct Case
	{
		const char* name;
		// Hides the different signs of failure behind one answer: AddComment returns 1, the tag
		// edits return null.
		std::function<bool()> fails;
	};
	const Case cases[] = {
		{"add a comment", [&] { return client->AddComment(7, "hi") == 1; }},
		{"add a tag", [&] { return client->AddTag(7, "new") == nullptr; }},
		{"remove a tag", [&] { return client->RemoveTag(7, "old") == nullptr; }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_TRUE(c.fails());
		EXPECT_EQ("Not authenticated", client->GetLastError());
	}
	int total = 0;
	client->GetTags(0, 1, "", total); // a call that needs none, so the count below is not just slow
	// Exactly the tag list arrived. A request from one of the three refused calls would raise the
	// count or take index 0.
	EXPECT_EQ(1, service.RequestCount());
	EXPECT_EQ("/Browse/Tags.json", service.RequestAt(0).path);
}

// {==== Profiles ====

TEST_F(SocialTest, ProfileSavedAndReadBack)
{
	// The form takes the session from the process-wide client.
	Client& current = Client::Reset(service.Config(folder.path));
	service.AddUser("ann lee", "pw", 42);
	User user(0, "");
	ASSERT_EQ(0, current.Login("ann lee", "pw", user)) << current.GetLastError();
	// Login fills the user; making it current is what lets the form below carry the session.
	current.SetAuthUser(user);

	RequestBroker broker;
	Receiver receiver(broker);
	// Output is captured around the save alone, to show that neither the session id nor the key is
	// printed. The result is kept in a bool and asserted after the capture has ended, since an
	// early return would leave stdout redirected.
	testing::internal::CaptureStdout();
	bool saved = RunToDelivery(broker, current.SaveUserInfoAsync(UserInfo(0, 0, "ann lee", "Builds\r\nclocks", "Deep & far")),
	                 receiver);
	std::string printed = testing::internal::GetCapturedStdout();
	ASSERT_TRUE(saved);
	ASSERT_TRUE(receiver.status);
	EXPECT_EQ(1, *receiver.status);
	EXPECT_EQ(std::string::npos, printed.find(user.SessionID));
	EXPECT_EQ(std::string::npos, printed.find(user.SessionKey));

	FakeService::Request post = service.RequestAt(1);
	EXPECT_EQ("POST", post.method);
	EXPECT_EQ("/Profile.json", post.target);
	// Only the biography and the location are sent. The ID, age and name in the UserInfo have no
	// part in the form, and the service knows whose profile it is from the session.
	ASSERT_EQ(2u, post.parts.size());
	EXPECT_EQ("Biography", post.parts[0].name);
	EXPECT_EQ("Builds\r\nclocks", post.parts[0].data);
	EXPECT_EQ("Location", post.parts[1].name);
	EXPECT_EQ("Deep & far", post.parts[1].data);
	ExpectSession(post, user);

	// Uses the same receiver again; its profile field was null after the save and is filled by
	// this second delivery.
	ASSERT_TRUE(RunToDelivery(broker, current.GetUserInfoAsync("ann lee"), receiver));
	ASSERT_TRUE(receiver.profile);
	EXPECT_EQ(42, receiver.profile->ID);
	EXPECT_EQ("ann lee", receiver.profile->Username);
	EXPECT_EQ("Builds\r\nclocks", receiver.profile->Biography);
	EXPECT_EQ("Deep & far", receiver.profile->Location);
	EXPECT_EQ(0, receiver.profile->Age);
	FakeService::Request get = service.RequestAt(2);
	EXPECT_EQ("GET", get.method);
	EXPECT_EQ("/User.json?Name=ann%20lee", get.target);
	EXPECT_EQ(nullptr, get.Header("X-Auth-User-Id"));

	// The process-wide client outlives this test, so it is replaced by one that no longer has the
	// fake service's configuration.
	Client::Reset(ClientConfig{folder.path});
}

TEST_F(SocialTest, ProfileSaveRefusedIsAFailure)
{
	Client::Reset(service.Config(folder.path)); // nobody logged in: the service refuses the form
	struct Case
	{
		const char* name;
		int status; // a canned reply, 0 for the service's own
		const char* reply;
	};
	// The status is compared without cutting it: 1.5 is a failure here, while AddComment takes
	// 1.75 for a one.
	const Case cases[] = {
		{"refused without a session", 0, ""},
		{"status zero", 200, "{\"Status\":0,\"Error\":\"No\"}"},
		{"status must be exactly one", 200, "{\"Status\":1.5}"},
		{"page instead of a reply", 200, "<html>busy</html>"},
		{"not found", 404, "<html>gone</html>"},
	};
	RequestBroker broker;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		if (c.status)
			service.SetReply("/Profile.json", c.status, c.reply);
		Receiver receiver(broker);
		ASSERT_TRUE(RunToDelivery(broker, Client::Ref().SaveUserInfoAsync(UserInfo(1, 2, "x", "bio", "here")), receiver));
		EXPECT_TRUE(receiver.empty); // never the value of a saved profile
		EXPECT_EQ(nullptr, receiver.status);
	}
	// A failed save is reported through the empty result alone; the client's error text stays
	// untouched.
	EXPECT_EQ("", Client::Ref().GetLastError());
	EXPECT_EQ(nullptr, service.RequestAt(0).Header("X-Auth-User-Id"));
	Client::Reset(ClientConfig{folder.path});
}

TEST_F(SocialTest, UserInfoReplies)
{
	struct Case
	{
		const char* name;
		const char* reply;
		bool delivered;
		UserInfo profile;
	};
	// Any JSON object gives a profile, even one without a usable User, which then has zeros and
	// empty texts. Null is kept for replies that are not JSON or not an object. ID 9.7 is cut to
	// 9, while the string "9" and the true given as age are of the wrong kind and read as 0.
	const Case cases[] = {
		{"whole", "{\"User\":{\"ID\":9.7,\"Username\":\"bo\",\"Biography\":\"b\",\"Location\":\"l\",\"Age\":30}}", true,
		 UserInfo(9, 30, "bo", "b", "l")},
		{"without the user", "{\"Status\":1}", true, UserInfo(0, 0, "", "", "")},
		{"user of another kind", "{\"User\":\"bo\"}", true, UserInfo(0, 0, "", "", "")},
		{"odd kinds read as empty", "{\"User\":{\"ID\":\"9\",\"Username\":5,\"Age\":true}}", true,
		 UserInfo(0, 0, "", "", "")},
		{"not JSON", "<html>busy</html>", false, UserInfo(0, 0, "", "", "")},
		{"array instead of an object", "[{\"User\":{}}]", false, UserInfo(0, 0, "", "", "")},
	};
	RequestBroker broker;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		service.SetReply("/User.json", 200, c.reply);
		Receiver receiver(broker);
		ASSERT_TRUE(RunToDelivery(broker, client->GetUserInfoAsync("bo/../x&Name=y"), receiver));
		ASSERT_EQ(c.delivered, receiver.profile != nullptr);
		EXPECT_EQ(!c.delivered, receiver.empty);
		if (!receiver.profile)
			continue;
		EXPECT_EQ(c.profile.ID, receiver.profile->ID);
		EXPECT_EQ(c.profile.Age, receiver.profile->Age);
		EXPECT_EQ(c.profile.Username, receiver.profile->Username);
		EXPECT_EQ(c.profile.Biography, receiver.profile->Biography);
		EXPECT_EQ(c.profile.Location, receiver.profile->Location);
	}
	// All cases ask for the same name, so the first request stands for them. Slashes, dots, the
	// ampersand and the equals sign are all escaped, so the name can neither change the path nor
	// add a second Name.
	EXPECT_EQ("/User.json?Name=bo%2F%2E%2E%2Fx%26Name%3Dy", service.RequestAt(0).target);
}

// }==== Profiles ====

} // namespace
