/*
 * Checks Client from the outside: what it asks for at start-up, how it applies the reply, whom it
 * notifies and what it keeps in vantorel.pref. The start-up tests script a loopback server, write
 * any preferences before constructing the Client, add listeners before Initialise, and then call
 * Tick until the reply has been taken, since a reply takes effect inside a tick. SetAuthUser and
 * AddServerNotification reach the listeners within the call itself, so the tests of listener
 * order, removal and tokens need neither server nor ticks. The fixture's scratch folder is what a
 * test's file writes and its clients share. One test adds a second thread that reads the user
 * while the main thread replaces it.
 */
#include "client/Client.h"
#include "client/ClientListener.h"
#include "client/HTTP.h"
#include "client/ProgramPath.h"
#include "client/UpdateCleanup.h"

#include "save/SaveInfo.h"

#include "ClientTestSupport.h"
#include "FakeService.h"
#include "TestHttpServer.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace
{

using Notification = std::pair<std::string, std::string>;

// Reads the user and message back from the sender during the callback, so a test sees the state as
// a listener would find it at that moment.
struct RecordingListener : public ClientListener
{
	void NotifyUpdateAvailable(Client*) override { updates++; }
	void NotifyAuthUserChanged(Client* sender) override
	{
		authChanges++;
		lastUserID = sender->GetAuthUser().ID;
	}
	void NotifyMessageOfTheDay(Client* sender) override
	{
		messages++;
		lastMessage = sender->GetMessageOfTheDay();
	}
	void NotifyNewNotification(Client*, Notification notification) override { notifications.push_back(notification); }

	int updates = 0;
	int authChanges = 0;
	// Starts at -1 because 0 is the ID of nobody logged in; a notified logout can then be told
	// from no notification.
	int lastUserID = -1;
	int messages = 0;
	std::string lastMessage;
	std::vector<Notification> notifications;
};

// Builds a complete HTTP reply whose Content-Length always fits the body: Reply(404, "") announces
// 0 bytes. A body of broken JSON therefore still arrives as an intact HTTP message, and only its
// content is unusable.
std::string Reply(int status, const std::string& body)
{
	return "HTTP/1.1 " + std::to_string(status) + " Whatever\r\nContent-Length: " + std::to_string(body.size()) +
	       "\r\nConnection: close\r\n\r\n" + body;
}

// SessionID and SessionKey hold different texts so that a test can tell which of the two went into
// a request.
const char kStoredUser[] = "{\"User\":{\"ID\":42,\"SessionID\":\"session-id\",\"SessionKey\":\"session-key\","
                           "\"Username\":\"ann\",\"Elevation\":\"None\"}}";

class ClientTest : public ::testing::Test
{
protected:
	// Sets only the folder and the service host; staticHost keeps its default, as the start-up
	// tests fetch nothing from it.
	ClientConfig ConfigFor(const TestHttpServer& server) const
	{
		ClientConfig config;
		config.workingFolder = folder.path;
		config.serviceHost = "127.0.0.1:" + std::to_string(server.Port());
		return config;
	}

	// Ticks as the frame loop does (faster) until done() holds; false after the time limit.
	static bool TickUntil(Client& client, const std::function<bool()>& done, int milliseconds = 5000)
	{
		// Counts only the sleeps, so 5000 means at most 1000 ticks, and the real time is longer by
		// whatever the ticks take. done() is first asked after a tick, never before one.
		for (int waited = 0; waited < milliseconds; waited += 5)
		{
			client.Tick();
			if (done())
				return true;
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		return false;
	}

	// Ticks until the client has taken the start-up reply, then a few times more: whatever the
	// reply does happens in the tick that takes it, and a retry would be pending again.
	static void TickPastReply(Client& client)
	{
		// A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
		ASSERT_TRUE(TickUntil(client, [&] { return !client.StartupReplyPending(); }, 20000))
			<< "the start-up reply was never taken";
		for (int i = 0; i < 10; i++)
			client.Tick();
		EXPECT_FALSE(client.StartupReplyPending()) << "the start-up request was sent again";
	}

	// GoogleTest builds a new fixture for each test, so preferences do not carry over between
	// tests. Rounds of a loop inside one test do share the folder, which is why such loops write
	// the file again.
	ScratchFolder folder;
};

} // namespace

TEST_F(ClientTest, SessionFalseWithNobodyLoggedInNotifiesOnce)
{
	TestHttpServer server({TestHttpServer::Reply(Reply(200, "{\"Session\":false}"))});
	REQUIRE_SERVER(server);
	Client client(ConfigFor(server));
	RecordingListener listener;
	client.AddListener(&listener);
	client.Initialise("");

	ASSERT_TRUE(TickUntil(client, [&] { return listener.messages > 0; }));
	TickPastReply(client);
	// The user was nobody before and after, yet a false Session still notifies once. The extra
	// ticks above would expose a second call.
	EXPECT_EQ(listener.authChanges, 1);
	EXPECT_EQ(listener.lastUserID, 0);
	EXPECT_EQ(listener.messages, 1); // a missing message of the day reads as empty text
	EXPECT_EQ(listener.lastMessage, "");
	EXPECT_TRUE(listener.notifications.empty());
	EXPECT_EQ(listener.updates, 0);

	std::string request = server.Request(0);
	// rfind with position 0 can match only at the start, so this tests for a prefix without
	// searching the rest of the request.
	EXPECT_EQ(request.rfind("GET /Startup.json HTTP/1.1\r\n", 0), 0u) << request;
	EXPECT_NE(request.find("Host: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"), std::string::npos);
	EXPECT_EQ(request.find("X-Auth"), std::string::npos) << request;
}

TEST_F(ClientTest, StoredUserStartupRequestCarriesBothAuthHeaders)
{
	// Has to be written before the Client exists, because the constructor already reads the
	// preferences.
	WriteBytes(folder.File("vantorel.pref"), kStoredUser);
	TestHttpServer server({TestHttpServer::Reply(Reply(200, "{\"Session\":true,\"MessageOfTheDay\":\"hello\"}"))});
	REQUIRE_SERVER(server);
	Client client(ConfigFor(server));
	RecordingListener listener;
	client.AddListener(&listener);
	client.Initialise("");

	ASSERT_TRUE(TickUntil(client, [&] { return listener.messages > 0; }));
	EXPECT_EQ(client.GetMessageOfTheDay(), "hello");
	EXPECT_EQ(listener.authChanges, 0); // a live session keeps the stored user
	EXPECT_EQ(client.GetAuthUser().ID, 42);

	std::string request = server.Request(0);
	// The line breaks on both sides pin the whole header line: a value of 421 or a longer header
	// name ending the same way would not match.
	EXPECT_NE(request.find("\r\nX-Auth-User-Id: 42\r\n"), std::string::npos) << request;
	// Despite the header's name, its value is the SessionID, not the SessionKey.
	EXPECT_NE(request.find("\r\nX-Auth-Session-Key: session-id\r\n"), std::string::npos) << request;
	EXPECT_EQ(request.find("session-key"), std::string::npos) << request; // the key is not for this request
}

TEST_F(ClientTest, ReplyWithoutSessionLogsOut)
{
	WriteBytes(folder.File("vantorel.pref"), kStoredUser);
	// Session is a text here, not a boolean. Only a real true keeps the stored user, so "yes" logs
	// user 42 out, while the message of the day is still delivered.
	TestHttpServer server({TestHttpServer::Reply(Reply(200, "{\"Session\":\"yes\",\"MessageOfTheDay\":\"m\"}"))});
	REQUIRE_SERVER(server);
	Client client(ConfigFor(server));
	RecordingListener listener;
	client.AddListener(&listener);
	client.Initialise("");

	ASSERT_TRUE(TickUntil(client, [&] { return listener.messages > 0; }));
	EXPECT_EQ(listener.authChanges, 1);
	EXPECT_EQ(client.GetAuthUser().ID, 0);
	EXPECT_EQ(client.GetAuthUser().SessionID, "");
}

TEST_F(ClientTest, NotificationsArriveInOrderAtEveryListener)
{
	TestHttpServer server({TestHttpServer::Reply(Reply(
		200, "{\"Session\":true,\"Notifications\":[{\"Text\":\"first\",\"Link\":\"http://a.example/1\"},"
		     "{\"Text\":\"second\"}],\"MessageOfTheDay\":\"m\"}"))});
	REQUIRE_SERVER(server);
	Client client(ConfigFor(server));
	RecordingListener one, two;
	client.AddListener(&one);
	client.AddListener(&two);
	client.Initialise("");

	// Waits on the listener added last: once it has the message, the one before it has been served
	// too.
	ASSERT_TRUE(TickUntil(client, [&] { return two.messages > 0; }));
	// The second notification has no Link in the reply and is expected with an empty one rather
	// than being dropped.
	const std::vector<Notification> expected = {{"first", "http://a.example/1"}, {"second", ""}};
	EXPECT_EQ(one.notifications, expected);
	EXPECT_EQ(two.notifications, expected);
}

TEST_F(ClientTest, OnlyWebLinksAreKept)
{
	struct Case
	{
		const char* link;
		const char* kept;
	} cases[] = {
		{"http://a.example/x", "http://a.example/x"},
		{"https://a.example/x", "https://a.example/x"},
		{"HTTPS://A.example/", "HTTPS://A.example/"},
		{"", ""},
		{"http://", ""},
		{"javascript:alert(1)", ""},
		{"file:///etc/passwd", ""},
		{"vtsave:1234", ""},
		{" http://a.example/", ""},
		{"-http://a.example/", ""},
	};
	ScratchFolder none;
	ClientConfig config;
	config.workingFolder = none.path;
	Client client(config);
	RecordingListener listener;
	client.AddListener(&listener);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.link);
		// Client and listener serve all the cases, so the list is emptied to make the size check
		// below count this case alone.
		listener.notifications.clear();
		client.AddServerNotification({"text", c.link});
		ASSERT_EQ(listener.notifications.size(), 1u);
		EXPECT_EQ(listener.notifications[0], (Notification{"text", c.kept}));
	}
}

TEST_F(ClientTest, UnusableRepliesChangeNothing)
{
	// Several replies carry a false Session or a message that would show if it were applied. In
	// "body breaks off" both come before the cut, so acting on fields before the whole body has
	// parsed would log the user out. "status 404" has a valid body and must be refused for its
	// status. The last case sends no HTTP reply at all.
	struct Case
	{
		const char* name;
		std::string reply;
	} cases[] = {
		{"body breaks off", Reply(200, "{\"Session\":false,\"MessageOfTheDay\":\"x\",\"Notifications\":[")},
		{"not json", Reply(200, "<html><body>Session false</body></html>")},
		{"array at top level", Reply(200, "[{\"Session\":false}]")},
		{"status 404", Reply(404, "{\"Session\":false,\"MessageOfTheDay\":\"x\"}")},
		{"no body", Reply(200, "")},
		{"connection closed", ""},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		WriteBytes(folder.File("vantorel.pref"), kStoredUser);
		TestHttpServer server({TestHttpServer::Reply(c.reply)});
		REQUIRE_SERVER(server);
		Client client(ConfigFor(server));
		RecordingListener listener;
		client.AddListener(&listener);
		client.Initialise("");
		// Nothing is supposed to be notified, so there is no callback to wait for; the end of the
		// pending state marks the moment to check.
		TickPastReply(client);
		// Without this, the expectations below would also hold if no request had ever been sent.
		EXPECT_FALSE(server.Request(0).empty()) << "the start-up request never arrived";
		EXPECT_EQ(listener.authChanges, 0);
		EXPECT_EQ(listener.messages, 0);
		EXPECT_TRUE(listener.notifications.empty());
		EXPECT_EQ(client.GetAuthUser().ID, 42);
		EXPECT_EQ(client.GetMessageOfTheDay(), "");
	}
}

TEST_F(ClientTest, StartupReplyIsAppliedOnceAndNeverRetried)
{
	// The second reply is bait for a retry: unlike the 404 it is a usable object, so taking it
	// would show up as a notification.
	TestHttpServer server({TestHttpServer::Reply(Reply(404, "")), TestHttpServer::Reply(Reply(200, "{}"))});
	REQUIRE_SERVER(server);
	Client client(ConfigFor(server));
	RecordingListener listener;
	client.AddListener(&listener);
	client.Initialise("");
	TickPastReply(client);
	EXPECT_EQ(listener.messages, 0);
	EXPECT_EQ(listener.authChanges, 0);
}

TEST_F(ClientTest, TickBeforeInitialiseOnlyFlushes)
{
	// The fields are working folder, service host and static host. Without Initialise no start-up
	// request is made, so the hosts are mere fillers.
	Client client(ClientConfig{folder.path, "127.0.0.1:1", "127.0.0.1:1"});
	RecordingListener listener;
	client.AddListener(&listener);
	EXPECT_EQ(client.Tick(), 0);
	EXPECT_EQ(listener.authChanges + listener.messages, 0);
}

TEST_F(ClientTest, ListenersInRegistrationOrderAndRemovalOfTheFirstOnly)
{
	Client client(ClientConfig{folder.path, "127.0.0.1:1", "127.0.0.1:1"});
	std::vector<int> calls;
	// Both objects append to the one vector, so it holds the order of calls across listeners and
	// not just a count for each.
	struct Ordered : public ClientListener
	{
		Ordered(std::vector<int>& calls, int id) : calls(calls), id(id) {}
		void NotifyAuthUserChanged(Client*) override { calls.push_back(id); }
		std::vector<int>& calls;
		int id;
	} a(calls, 1), b(calls, 2);
	client.AddListener(&a);
	client.AddListener(&b);
	// Adding the same listener twice is allowed and gives it two turns in a round.
	client.AddListener(&a);
	// Setting nobody over nobody still notifies, which makes this call a handy trigger in the
	// listener tests.
	client.SetAuthUser(User(0, ""));
	EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));

	calls.clear();
	client.RemoveListener(&a);
	client.SetAuthUser(User(0, ""));
	// Shows which registration went: taking the first from 1, 2, 1 leaves 2, 1, while taking the
	// last would leave 1, 2.
	EXPECT_EQ(calls, (std::vector<int>{2, 1}));

	calls.clear();
	client.RemoveListener(&a);
	client.RemoveListener(&a); // not registered any more: nothing happens
	client.SetAuthUser(User(0, ""));
	EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST_F(ClientTest, ListenersMayRemoveListenersWhileNotified)
{
	Client client(ClientConfig{folder.path, "127.0.0.1:1", "127.0.0.1:1"});
	// Changes the listener list from inside a notification, the case where a plain walk over the
	// list would skip an entry or call one already removed.
	struct Removing : public ClientListener
	{
		void NotifyAuthUserChanged(Client* sender) override
		{
			calls++;
			for (ClientListener* listener : remove)
				sender->RemoveListener(listener);
		}
		int calls = 0;
		std::vector<ClientListener*> remove;
	} leaving, remover;
	RecordingListener staying, removed;
	leaving.remove = {&leaving};
	remover.remove = {&removed};
	client.AddListener(&leaving);
	client.AddListener(&staying);
	client.AddListener(&remover);
	client.AddListener(&removed);

	client.SetAuthUser(User(0, ""));
	EXPECT_EQ(leaving.calls, 1);
	EXPECT_EQ(staying.authChanges, 1); // not skipped because the one before it left
	EXPECT_EQ(remover.calls, 1);
	EXPECT_EQ(removed.authChanges, 0); // removed before its turn: never called

	// The second round starts with only staying and remover registered. remover asks again for the
	// removal of a listener that is already gone, which has no effect.
	client.SetAuthUser(User(0, ""));
	EXPECT_EQ(leaving.calls, 1);
	EXPECT_EQ(staying.authChanges, 2);
}

TEST_F(ClientTest, ShutdownWritesThePreferencesLast)
{
	WriteBytes(folder.File("vantorel.pref"), "{\"version\":{\"update\":true}}");
	TestHttpServer server({TestHttpServer::Reply(Reply(200, "{\"Session\":false}"))});
	REQUIRE_SERVER(server);
	Client client(ConfigFor(server));
	RecordingListener listener;
	client.AddListener(&listener);
	client.Initialise("");
	// The fallback is true, so false can only come from the stored value: Initialise has cleared
	// the flag that the file had set.
	EXPECT_FALSE(client.GetPrefBool("version.update", true));
	// The reply must be taken before the user is set below. Its false Session logs out, so
	// arriving later it would replace bob with nobody.
	ASSERT_TRUE(TickUntil(client, [&] { return listener.messages > 0; }));

	User user(7, "bob");
	user.SessionID = "sid";
	user.SessionKey = "key";
	client.SetAuthUser(user);
	client.SetPrefInteger("Scale", 2);
	EXPECT_EQ(ReadBytes(folder.File("vantorel.pref")), "{\"version\":{\"update\":true}}"); // setters stay in memory

	client.Shutdown();
	// Everything set up to the shutdown is in the file, and the HTTP layer has ended.
	EXPECT_EQ(ReadBytes(folder.File("vantorel.pref")), "{\n"
	                                                    "\t\"version\" : {\n"
	                                                    "\t\t\"update\" : false\n"
	                                                    "\t},\n"
	                                                    "\t\"User\" : {\n"
	                                                    "\t\t\"ID\" : 7,\n"
	                                                    "\t\t\"SessionID\" : \"sid\",\n"
	                                                    "\t\t\"SessionKey\" : \"key\",\n"
	                                                    "\t\t\"Username\" : \"bob\",\n"
	                                                    "\t\t\"Elevation\" : \"None\"\n"
	                                                    "\t},\n"
	                                                    "\t\"Scale\" : \"2\"\n"
	                                                    "}");
	// The file holds the session key, so only its owner may read or write it.
	EXPECT_EQ(ModeOf(folder.File("vantorel.pref")), 0600);
	int status = 0;
	// Goes straight to the HTTP layer, past the client. The status 604 lies outside the 1xx to 5xx
	// classes of HTTP, so it cannot be confused with an answer from a server.
	free(HttpFinishRequest(HttpStartRequest(nullptr, server.Url("/").c_str(), nullptr, 0, 0), &status, nullptr));
	EXPECT_EQ(status, 604);
}

TEST_F(ClientTest, InitialiseRemovesTheUpdateLeftoverWhenAsked)
{
	// Depends on the path of the running test program and not on the scratch folder, so the test
	// has to clear this file away itself.
	const std::string leftover = UpdateLeftoverPath(ProgramPath());
	ASSERT_FALSE(leftover.empty());
	WriteBytes(leftover, "old program");
	WriteBytes(folder.File("vantorel.pref"), "{\"version\":{\"update\":false}}");
	{
		Client client(ClientConfig{folder.path, "127.0.0.1:1", "127.0.0.1:1"});
		client.Initialise("");
		EXPECT_NE(ModeOf(leftover), -1); // not asked: left alone
		TickPastReply(client); // let the refused start-up request end
	}
	// The first client has been destroyed by now, so the file is rewritten between two clients and
	// not underneath one.
	WriteBytes(folder.File("vantorel.pref"), "{\"version\":{\"update\":true}}");
	Client client(ClientConfig{folder.path, "127.0.0.1:1", "127.0.0.1:1"});
	client.Initialise("");
	// ModeOf gives -1 for a file that does not exist. The removal happens within Initialise,
	// before any tick.
	EXPECT_EQ(ModeOf(leftover), -1);
	EXPECT_FALSE(client.GetPrefBool("version.update", true));
	TickPastReply(client);
	// Matters only when the check above has failed; otherwise the file is gone and the call does
	// nothing.
	remove(leftover.c_str());
}

TEST_F(ClientTest, ResetPointsTheSharedClientAtAFolder)
{
	WriteBytes(folder.File("vantorel.pref"), "{\"Scale\":\"2\"}");
	ClientConfig config;
	config.workingFolder = folder.path;
	Client& fresh = Client::Reset(config);
	EXPECT_EQ(&fresh, &Client::Ref());
	// The fallback 1 differs from the stored 2, so the result proves that the folder's file was
	// read. The stored text is converted to a number.
	EXPECT_EQ(Client::Ref().GetPrefInteger("Scale", 1), 2);
	EXPECT_EQ(Client::Ref().Config().workingFolder, folder.path);
}

TEST_F(ClientTest, HostsComeFromThePreferencesWhenSet)
{
	const ClientConfig defaults{folder.path, "service.default", "static.default"};
	// A setting that is missing, empty or not a text falls back to the default silently. A text
	// that cannot be a host with an optional port also falls back, but is reported. The escaped
	// line break in one case would otherwise end the Host header and begin another.
	struct Case
	{
		const char* name;
		std::string prefs;
		std::string service, statics;
		bool reported; // a line on standard error says a setting was refused
	};
	const Case cases[] = {
		{ "none set", "{}", "service.default", "static.default", false },
		{ "both set", "{\"ServiceHost\":\"127.0.0.1:8123\",\"StaticHost\":\"files.example.org:81\"}", "127.0.0.1:8123",
		  "files.example.org:81", false },
		{ "one set", "{\"StaticHost\":\"[::1]:9000\"}", "service.default", "[::1]:9000", false },
		{ "empty text", "{\"ServiceHost\":\"\"}", "service.default", "static.default", false },
		{ "not a text", "{\"ServiceHost\":5,\"StaticHost\":{\"a\":1}}", "service.default", "static.default", false },
		{ "a header smuggled in", "{\"ServiceHost\":\"evil.example\\r\\nX-Injected: 1\"}", "service.default",
		  "static.default", true },
		{ "a path", "{\"StaticHost\":\"cdn.example/saves?\"}", "service.default", "static.default", true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		WriteBytes(folder.File("vantorel.pref"), c.prefs);
		// Only the constructor runs while standard error is captured, so hosts are both chosen and
		// reported there, without waiting for Initialise.
		testing::internal::CaptureStderr();
		Client client(defaults);
		std::string message = testing::internal::GetCapturedStderr();
		EXPECT_EQ(client.Config().serviceHost, c.service);
		EXPECT_EQ(client.Config().staticHost, c.statics);
		EXPECT_EQ(!message.empty(), c.reported) << message;
	}
}

// The program's own hosts are placeholders: a service named in the preferences is the one that
// is asked, for descriptions on one host and save data on the other.
TEST_F(ClientTest, APreferredServiceIsTheOneAsked)
{
	FakeService service;
	REQUIRE_FAKE_SERVICE(service);
	FakeService::Save save;
	save.id = 1234;
	save.name = "Sand castle";
	save.data = "the bytes of a save";
	service.AddSave(save);
	WriteBytes(folder.File("vantorel.pref"),
	           "{\"ServiceHost\":\"" + service.ServiceHost() + "\",\"StaticHost\":\"" + service.StaticHost() + "\"}");
	// No host is set here, so requests can reach the fake service only through the preferences.
	ClientConfig config;
	config.workingFolder = folder.path;
	Client client(config);
	HttpLayerForTest http;

	std::unique_ptr<SaveInfo> info = client.GetSave(1234, 0);
	ASSERT_NE(info, nullptr) << client.GetLastError();
	EXPECT_EQ(info->GetTitle(), "Sand castle");
	std::vector<char> data = client.GetSaveData(1234, 0);
	EXPECT_EQ(std::string(data.begin(), data.end()), save.data);
	std::vector<FakeService::Request> requests = service.Requests();
	// Initialise was never called, so no start-up request mixes with these two and the count can
	// be exact.
	ASSERT_EQ(requests.size(), 2u);
	EXPECT_EQ(requests[0].role, "service");
	EXPECT_EQ(requests[0].path, "/Browse/View.json");
	EXPECT_EQ(requests[1].role, "static");
	EXPECT_EQ(requests[1].path, "/1234.qcs");
}

TEST_F(ClientTest, WorkerAlwaysReadsAWholeUser)
{
	Client client(ClientConfig{folder.path, "127.0.0.1:1", "127.0.0.1:1"});
	// The two users differ in ID, in letter and in length (100 against 50), so a copy mixing parts
	// of both fails the comparison below.
	User first(1, std::string(100, 'a'));
	first.SessionID = std::string(100, 'a');
	User second(2, std::string(50, 'b'));
	second.SessionID = std::string(50, 'b');
	std::atomic<bool> stop(false);
	std::atomic<int> torn(0);
	std::atomic<int> reads(0);
	std::thread reader([&] {
		while (!stop)
		{
			User user = client.GetAuthUser();
			// Three states count as whole: nobody, seen only before the first SetAuthUser, and
			// either user with ID, name and session all matching. first and second are not changed
			// while the thread runs, so reading them here needs no lock.
			bool whole = (user.ID == 0 && user.Username.empty()) || (user.ID == 1 && user.Username == first.Username &&
			                                                         user.SessionID == first.SessionID) ||
			             (user.ID == 2 && user.Username == second.Username && user.SessionID == second.SessionID);
			if (!whole)
				torn++;
			reads++;
		}
	});
	// Runs until the reader has made 20000 reads, so that reads and writes really overlap. The cap
	// on i ends the loop even if the reader hardly gets a turn. Even values of i set second, odd
	// ones first.
	for (int i = 0; reads < 20000 && i < 10000000; i++)
		client.SetAuthUser(i % 2 ? first : second);
	stop = true;
	// The thread uses this function's locals by reference and has to end before they do, and
	// before torn is judged.
	reader.join();
	EXPECT_EQ(torn, 0);
}

namespace
{

// A listener that registers itself through the token and counts into a tally that outlives it.
struct ScopedListener : public ClientListener
{
	ScopedListener(Client& client, int& heard) : heard(heard), registration(client.Listen(this)) {}
	void NotifyAuthUserChanged(Client*) override
	{
		heard++;
		// Empty unless a test sets it, and calling an empty std::function throws.
		if (onNotify)
			onNotify();
	}
	int& heard;
	std::function<void()> onNotify;
	// Declared last on purpose of order: members are built in declaration order and destroyed in
	// reverse, so the listener is registered once heard and onNotify exist and unregistered before
	// they go.
	Client::Registration registration;
};

} // namespace

TEST_F(ClientTest, ListenerDestroyedBeforeANotificationHearsNothing)
{
	Client client(ClientConfig{folder.path, "127.0.0.1:1", "127.0.0.1:1"});
	int goneHeard = 0, stayingHeard = 0;
	auto gone = std::make_unique<ScopedListener>(client, goneHeard);
	ScopedListener staying(client, stayingHeard);
	// Destroying the object drops its token and so its registration. It was registered first, so
	// the check on staying also shows that the rest of the list survives.
	gone.reset();

	client.SetAuthUser(User(0, ""));
	EXPECT_EQ(goneHeard, 0);
	EXPECT_EQ(stayingHeard, 1);
}

TEST_F(ClientTest, ListenerDeletingAnotherWhileNotifiedNeverReachesIt)
{
	Client client(ClientConfig{folder.path, "127.0.0.1:1", "127.0.0.1:1"});
	int killerHeard = 0, victimHeard = 0;
	ScopedListener killer(client, killerHeard);
	// Registered after killer, so in the round below its turn is still to come when killer
	// destroys it.
	auto victim = std::make_unique<ScopedListener>(client, victimHeard);
	killer.onNotify = [&] { victim.reset(); };

	client.SetAuthUser(User(0, ""));
	EXPECT_EQ(killerHeard, 1);
	EXPECT_EQ(victimHeard, 0); // removed before its turn (the sanitizer run sees any call into it)
	EXPECT_EQ(victim, nullptr);
}

TEST_F(ClientTest, RegistrationTokenMovesAndRemovesOnce)
{
	Client client(ClientConfig{folder.path, "127.0.0.1:1", "127.0.0.1:1"});
	std::vector<int> calls;
	struct Counting : public ClientListener
	{
		explicit Counting(std::vector<int>& calls) : calls(calls) {}
		void NotifyAuthUserChanged(Client*) override { calls.push_back(1); }
		std::vector<int>& calls;
	} listener(calls);
	client.AddListener(&listener); // a plain registration beside the token's
	{
		Client::Registration first = client.Listen(&listener);
		// The move hands over the one registration without adding or dropping any, so the round
		// below makes two calls: the plain registration and the token's.
		Client::Registration second = std::move(first);
		EXPECT_FALSE(first.Active());
		EXPECT_TRUE(second.Active());
		client.SetAuthUser(User(0, ""));
		EXPECT_EQ(calls.size(), 2u);
		// first is already empty after the move, so this assignment must leave the registration
		// held by second alone. That one ends with the block.
		first = Client::Registration(); // an empty token removes nothing
	}
	calls.clear();
	client.SetAuthUser(User(0, ""));
	EXPECT_EQ(calls.size(), 1u) << "the token removed one registration, the plain one stays";
	// The plain registration has no token to end it, and listener is destroyed before client, so
	// it is taken out by hand.
	client.RemoveListener(&listener);
}
