// The save calls of the client against a scripted peer: the exact request each one sends, and
// what each kind of reply makes of its result and its last error.
#include "client/Client.h"
#include "client/HTTP.h"
#include "save/GameSave.h"
#include "save/SaveInfo.h"

#include "ClientTestSupport.h"
#include "TestHttpServer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Two values with no common part, so a search tells which of them turned up and where.
const char kSessionID[] = "sid0a1b2c";
const char kSessionKey[] = "key9z8y7x";

// Builds the text of an HTTP reply. TestHttpServer::Reply, used around it, turns such text into a
// scripted connection.
std::string Reply(int status, const std::string& body)
{
	return "HTTP/1.1 " + std::to_string(status) + " Whatever\r\nContent-Length: " + std::to_string(body.size()) +
	       "\r\nConnection: close\r\n\r\n" + body;
}

std::string FirstLine(const std::string& request)
{
	return request.substr(0, request.find("\r\n"));
}

// Looks for a complete header line and never into the body. The + 2 keeps the line break of the
// last header, so that one can match as well. The leading break excludes the request line, and the
// trailing one stops "X-Auth-User-Id: 42" from matching an id of 421. A request without a blank
// line is cut to a single character and matches nothing.
bool HasHeader(const std::string& request, const std::string& line)
{
	std::string head = request.substr(0, request.find("\r\n\r\n") + 2);
	return head.find("\r\n" + line + "\r\n") != std::string::npos;
}

// Moves on by one character after a hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
int Count(const std::string& text, const std::string& part)
{
	int count = 0;
	for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
		count++;
	return count;
}

// One connection per case, answered with the case's reply, in the order of the cases.
template <typename Case>
std::vector<TestHttpServer::Connection> RepliesOf(const std::vector<Case>& cases)
{
	// Works for any case type with a reply member. The server answers by position, so tests must
	// make exactly one request per case and keep the table's order.
	std::vector<TestHttpServer::Connection> replies;
	for (const Case& c : cases)
		replies.push_back(TestHttpServer::Reply(c.reply));
	return replies;
}

// A small save that serialises.
std::unique_ptr<SaveInfo> SaveToUpload()
{
	std::unique_ptr<SaveInfo> info(new SaveInfo(0, 0, 0, 0, "ann", "Title"));
	info->SetDescription("about it");
	info->SetGameSave(new GameSave(4, 3));
	return info;
}

// Supplies the HTTP layer and a scratch folder, and builds clients on demand. Clients are locals
// of the tests, so they are gone before either member is destroyed; http is declared first and
// goes last.
class ClientSavesTest : public ::testing::Test
{
protected:
	// A client whose both hosts are the server (or nothing listening), logged in or not.
	std::unique_ptr<Client> MakeClient(int port, bool loggedIn)
	{
		std::string host = "127.0.0.1:" + std::to_string(port);
		std::unique_ptr<Client> client(new Client(ClientConfig{folder.path, host, host}));
		// User id 0 stands for nobody logged in, and the session values are then left unset.
		User user(loggedIn ? 42 : 0, loggedIn ? "ann" : "");
		if (loggedIn)
		{
			user.SessionID = kSessionID;
			user.SessionKey = kSessionKey;
		}
		client->SetAuthUser(user);
		return client;
	}

	HttpLayerForTest http;
	ScratchFolder folder;
};

using Call = std::function<int(Client&)>;

// Gives a search the signature the case tables need. The fixed start of 20 and count of 10 are
// what the expected request lines contain.
int Search(Client& client, const std::string& query, const std::string& sort, const std::string& category)
{
	int total = -1;
	client.SearchSaves(20, 10, query, sort, category, total);
	return total;
}

// Returns the result alone; the id written into the save is lost with it. Tests that look at the
// id call UploadSave themselves.
int Upload(Client& client)
{
	std::unique_ptr<SaveInfo> save = SaveToUpload();
	return client.UploadSave(*save);
}

} // namespace

TEST_F(ClientSavesTest, EachCallSendsItsTargetAndAuthentication)
{
	struct Case
	{
		const char* name;
		bool loggedIn;
		Call call;
		// The sort word is joined to the query before escaping: "a b&c" with "date" becomes "a b&c
		// sort:date" and then a%20b%26c%20sort%3Adate. Another sort word adds no text but still
		// sends the parameter, empty; without query and sort it is left out.
		std::string firstLine;
		// Kept apart from loggedIn because the two .qcs downloads go out without authentication
		// headers even for a logged-in user.
		bool authenticated;
	};
	// Serves twice: it builds the expected request lines, and its presence in one decides below
	// whether the key may appear in the request at all.
	const std::string key = std::string("&Key=") + kSessionKey;
	const std::vector<Case> cases = {
		{"search with query, date sort and category", true,
		 [](Client& c) { return Search(c, "a b&c", "date", "By ann"); },
		 "GET /Browse.json?Start=20&Count=10&Search_Query=a%20b%26c%20sort%3Adate&Category=By%20ann HTTP/1.1", true},
		{"search by date only", false, [](Client& c) { return Search(c, "", "date", ""); },
		 "GET /Browse.json?Start=20&Count=10&Search_Query=sort%3Adate HTTP/1.1", false},
		{"search with another sort word", false, [](Client& c) { return Search(c, "", "votes", ""); },
		 "GET /Browse.json?Start=20&Count=10&Search_Query= HTTP/1.1", false},
		{"plain search", false, [](Client& c) { return Search(c, "", "", ""); },
		 "GET /Browse.json?Start=20&Count=10 HTTP/1.1", false},
		{"description, current version", true, [](Client& c) { return c.GetSave(7, 0) ? 0 : 1; },
		 "GET /Browse/View.json?ID=7 HTTP/1.1", true},
		{"description of a version", false, [](Client& c) { return c.GetSave(7, 1600000000) ? 0 : 1; },
		 "GET /Browse/View.json?ID=7&Date=1600000000 HTTP/1.1", false},
		{"data, current version", true, [](Client& c) { return int(c.GetSaveData(7, 0).size()); },
		 "GET /7.qcs HTTP/1.1", false},
		{"data of a version", true, [](Client& c) { return int(c.GetSaveData(7, 99).size()); },
		 "GET /7_99.qcs HTTP/1.1", false},
		{"delete", true, [](Client& c) { return c.DeleteSave(7); },
		 "GET /Browse/Delete.json?ID=7&Mode=Delete" + key + " HTTP/1.1", true},
		{"unpublish", true, [](Client& c) { return c.UnpublishSave(7); },
		 "GET /Browse/Delete.json?ID=7&Mode=Unpublish" + key + " HTTP/1.1", true},
		{"favourite", true, [](Client& c) { return c.FavouriteSave(7, true); },
		 "GET /Browse/Favourite.json?ID=7" + key + " HTTP/1.1", true},
		{"unfavourite", true, [](Client& c) { return c.FavouriteSave(7, false); },
		 "GET /Browse/Favourite.json?ID=7" + key + "&Mode=Remove HTTP/1.1", true},
		{"vote", true, [](Client& c) { return c.CastVote(7, 1); }, "POST /Vote.api HTTP/1.1", true},
		{"report", true, [](Client& c) { return c.ReportSave(7, "spam"); },
		 "POST /Browse/Report.json?ID=7" + key + " HTTP/1.1", true},
		{"upload", true, Upload, "POST /Save.api HTTP/1.1", true},
	};
	// One connection per case, in order.
	TestHttpServer server(
		std::vector<TestHttpServer::Connection>(cases.size(), TestHttpServer::Reply(Reply(200, "{\"Status\":1}"))));
	REQUIRE_SERVER(server);
	for (size_t i = 0; i < cases.size(); i++)
	{
		const Case& c = cases[i];
		SCOPED_TRACE(c.name);
		std::unique_ptr<Client> client = MakeClient(server.Port(), c.loggedIn);
		testing::internal::CaptureStdout();
		// The result is ignored on purpose. Every case gets the same small JSON reply, which a
		// vote or an upload does not accept as success; only the request counts here.
		c.call(*client);
		std::string out = testing::internal::GetCapturedStdout();

		std::string request = server.Request(int(i));
		EXPECT_EQ(FirstLine(request), c.firstLine);
		EXPECT_EQ(HasHeader(request, "X-Auth-User-Id: 42"), c.authenticated);
		EXPECT_EQ(HasHeader(request, std::string("X-Auth-Session-Key: ") + kSessionID), c.authenticated);
		EXPECT_EQ(request.find("X-Auth-Hash"), std::string::npos);
		// The session id only in its header, the key only in the query.
		EXPECT_EQ(Count(request, kSessionID), c.authenticated ? 1 : 0);
		// Counts over the whole request, so a key that also slipped into a header or a form field
		// would raise the number to 2.
		EXPECT_EQ(Count(request, kSessionKey), c.firstLine.find(key) != std::string::npos ? 1 : 0);
		// Neither value may reach the user, whether through standard output or through the error
		// text.
		for (const std::string& shown : {out, client->GetLastError()})
		{
			EXPECT_EQ(shown.find(kSessionID), std::string::npos);
			EXPECT_EQ(shown.find(kSessionKey), std::string::npos);
		}
	}
}

TEST_F(ClientSavesTest, CallsThatNeedALoginSendNothingWithoutOne)
{
	// Searching and reading are not in this list: they work without a login, as the cases above
	// show.
	const std::vector<std::pair<const char*, Call>> calls = {
		{"delete", [](Client& c) { return c.DeleteSave(7); }},
		{"unpublish", [](Client& c) { return c.UnpublishSave(7); }},
		{"favourite", [](Client& c) { return c.FavouriteSave(7, true); }},
		{"vote", [](Client& c) { return c.CastVote(7, 1); }},
		{"report", [](Client& c) { return c.ReportSave(7, "spam"); }},
		{"upload", Upload},
	};
	// Nothing listens on port 1: a call that sent anything would fail with a network text.
	std::unique_ptr<Client> client = MakeClient(1, false);
	for (const auto& call : calls)
	{
		SCOPED_TRACE(call.first);
		// These calls return 0 for success and 1 for failure.
		EXPECT_EQ(call.second(*client), 1);
		EXPECT_EQ(client->GetLastError(), "Not authenticated");
	}
}

TEST_F(ClientSavesTest, RepliesToTheCallsThatAct)
{
	struct Case
	{
		const char* name;
		Call call;
		std::string reply;
		int result;
		std::string lastError;
	};
	// The four calls read different replies. Delete, unpublish, favourite and report want a JSON
	// object whose Status, with its fraction dropped, is 1: both 1.5 and 1.9 pass, while 2 and the
	// text "1" do not. A vote wants plain text that begins with a capital "OK".
	auto deleteSave = [](Client& c) { return c.DeleteSave(7); };
	auto unpublish = [](Client& c) { return c.UnpublishSave(7); };
	auto favourite = [](Client& c) { return c.FavouriteSave(7, true); };
	auto report = [](Client& c) { return c.ReportSave(7, "spam"); };
	auto vote = [](Client& c) { return c.CastVote(7, -1); };
	const std::string html = "<html><body>Oops</body></html>";
	// The error text has three sources: the HTTP status for a failed transfer, a fixed sentence
	// for a reply of the wrong shape, and the server's own words for a refusal. Delete is the
	// exception and drops the server's reason.
	const std::vector<Case> cases = {
		{"delete done", deleteSave, Reply(200, "{\"Status\":1}"), 0, ""},
		{"delete, fraction dropped", deleteSave, Reply(200, "{\"Status\":1.5}"), 0, ""},
		{"delete refused: no reason shown", deleteSave, Reply(200, "{\"Status\":0,\"Error\":\"No\"}"), 1, ""},
		{"delete, status as text", deleteSave, Reply(200, "{\"Status\":\"1\"}"), 1, ""},
		{"delete, HTTP failure", deleteSave, Reply(404, html), 1, "Not Found"},
		{"delete, HTML page", deleteSave, Reply(200, html), 1, "Could not read response"},
		{"delete, array reply", deleteSave, Reply(200, "[1]"), 1, "Could not read response"},
		{"unpublish refused", unpublish, Reply(200, "{\"Status\":0,\"Error\":\"Not yours\"}"), 1, "Not yours"},
		{"unpublish done", unpublish, Reply(200, "{\"Status\":1}"), 0, ""},
		{"favourite done", favourite, Reply(200, "{\"Status\":1.9}"), 0, ""},
		{"favourite refused", favourite, Reply(200, "{\"Status\":2,\"Error\":\"Later\"}"), 1, "Later"},
		{"favourite refused without reason", favourite, Reply(200, "{}"), 1, ""},
		{"favourite, HTTP failure", favourite, Reply(500, "{}"), 1, "Internal Server Error"},
		{"report done", report, Reply(200, "{\"Status\":1}"), 0, ""},
		{"report refused", report, Reply(200, "{\"Status\":0,\"Error\":\"Again?\"}"), 1, "Again?"},
		{"report, HTML page", report, Reply(200, html), 1, "Could not read response"},
		{"vote done", vote, Reply(200, "OK"), 0, ""},
		{"vote done, more text", vote, Reply(200, "OK thanks"), 0, ""},
		{"vote refused", vote, Reply(200, "Already voted"), 1, "Already voted"},
		{"vote, lower case ok", vote, Reply(200, "ok"), 1, "ok"},
		{"vote, HTTP failure", vote, Reply(404, "OK"), 1, "Not Found"},
	};
	TestHttpServer server(RepliesOf(cases));
	REQUIRE_SERVER(server);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A new client for each case, so that no error text from the case before can satisfy the
		// check.
		std::unique_ptr<Client> client = MakeClient(server.Port(), true);
		EXPECT_EQ(c.call(*client), c.result);
		EXPECT_EQ(client->GetLastError(), c.lastError);
	}
}

TEST_F(ClientSavesTest, UploadTakesTheIdFromTheReply)
{
	struct Case
	{
		const char* name;
		std::string reply;
		int result;
		int id;
		std::string lastError;
	};
	// After "OK" one character of any kind is skipped and a number is read: "OK:77 trailing" gives
	// 77. A missing number, zero or one above 2147483647 counts as no id. Unlike the other calls,
	// a failed transfer leaves the error text empty.
	const std::vector<Case> cases = {
		{"id after one separator", Reply(200, "OK 1234"), 0, 1234, ""},
		{"any separator", Reply(200, "OK:77 trailing"), 0, 77, ""},
		{"OK alone", Reply(200, "OK"), 1, 0, "Server did not return Save ID"},
		{"OK and a separator", Reply(200, "OK "), 1, 0, "Server did not return Save ID"},
		{"no number", Reply(200, "OK abc"), 1, 0, "Server did not return Save ID"},
		{"zero", Reply(200, "OK 0"), 1, 0, "Server did not return Save ID"},
		{"beyond an int", Reply(200, "OK 99999999999"), 1, 0, "Server did not return Save ID"},
		{"refused: the whole reply", Reply(200, "Banned\nuntil May"), 1, 0, "Banned\nuntil May"},
		{"HTTP failure leaves no reason", Reply(500, "OK 5"), 1, 0, ""},
	};
	TestHttpServer server(RepliesOf(cases));
	REQUIRE_SERVER(server);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::unique_ptr<Client> client = MakeClient(server.Port(), true);
		std::unique_ptr<SaveInfo> save = SaveToUpload();
		// Starts with an id of its own, which shows that a failed upload resets it to 0 instead of
		// leaving the old one.
		save->SetID(555);
		EXPECT_EQ(client->UploadSave(*save), c.result);
		EXPECT_EQ(save->GetID(), c.id);
		EXPECT_EQ(client->GetLastError(), c.lastError);
	}
}

TEST_F(ClientSavesTest, UploadRefusesWhatItCannotSend)
{
	// Logged in, so the login check passes, and aimed at a port without a listener, so an attempt
	// to send would show up as a network error.
	std::unique_ptr<Client> client = MakeClient(1, true);
	SaveInfo empty(555, 0, 0, 0, "ann", "Title");
	EXPECT_EQ(client->UploadSave(empty), 1);
	EXPECT_EQ(client->GetLastError(), "Empty game save");
	// The check for a missing game save comes before the id is cleared, so the id survives. In the
	// next case the id is already 0 when the writer refuses.
	EXPECT_EQ(empty.GetID(), 555);

	// Wider than the world: the writer refuses it.
	SaveInfo tooWide(555, 0, 0, 0, "ann", "Title");
	tooWide.SetGameSave(new GameSave(1000, 4));
	EXPECT_EQ(client->UploadSave(tooWide), 1);
	EXPECT_EQ(client->GetLastError(), "Cannot upload game save");
	EXPECT_EQ(tooWide.GetID(), 0);
}

TEST_F(ClientSavesTest, SearchReadsTheListAndTheTotal)
{
	TestHttpServer server({TestHttpServer::Reply(Reply(
		200, "{\"Count\":31.7,\"Saves\":[{\"ID\":5,\"Date\":100,\"ScoreUp\":3,\"ScoreDown\":1,\"Username\":\"ann\","
		     "\"Name\":\"Tower\",\"Version\":2,\"Published\":true},"
		     "{\"ID\":6,\"Name\":17,\"Published\":\"yes\"}]}"))});
	REQUIRE_SERVER(server);
	std::unique_ptr<Client> client = MakeClient(server.Port(), false);
	int total = 0;
	std::vector<std::unique_ptr<SaveInfo>> saves = client->SearchSaves(0, 20, "", "", "", total);
	EXPECT_EQ(client->GetLastError(), "");
	// The total is the reply's Count with its fraction dropped, not the length of the list: 31
	// matches, of which two are on this page.
	EXPECT_EQ(total, 31);
	ASSERT_EQ(saves.size(), 2u);
	const SaveInfo& first = *saves[0];
	EXPECT_EQ(first.GetID(), 5);
	EXPECT_EQ(first.GetDate(), 100);
	EXPECT_EQ(first.GetVotesUp(), 3);
	EXPECT_EQ(first.GetVotesDown(), 1);
	EXPECT_EQ(first.GetUserName(), "ann");
	EXPECT_EQ(first.GetTitle(), "Tower");
	EXPECT_EQ(first.GetVersion(), 2);
	EXPECT_TRUE(first.GetPublished());
	// Missing keys and values of another kind read as empty.
	const SaveInfo& second = *saves[1];
	EXPECT_EQ(second.GetID(), 6);
	EXPECT_EQ(second.GetTitle(), "");
	EXPECT_EQ(second.GetVersion(), 0);
	EXPECT_FALSE(second.GetPublished());
}

TEST_F(ClientSavesTest, FailedSearchesGiveAnEmptyList)
{
	struct Case
	{
		const char* name;
		std::string reply;
		std::string lastError;
	};
	// A missing list is not an error, and the total is still read. The 404 reply has a perfectly
	// readable body, which must be ignored, and the cut-off one must not yield its first save.
	const std::vector<Case> cases = {
		{"no saves key", Reply(200, "{\"Count\":3}"), ""},
		{"HTTP failure", Reply(404, "{\"Count\":3,\"Saves\":[{\"ID\":1}]}"), "Not Found"},
		{"cut off", Reply(200, "{\"Count\":3,\"Saves\":[{\"ID\":1}"), "Could not read response"},
	};
	TestHttpServer server(RepliesOf(cases));
	REQUIRE_SERVER(server);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		std::unique_ptr<Client> client = MakeClient(server.Port(), false);
		// Starts at -1, a value no reply here gives, so both 3 and 0 prove that the call wrote it.
		int total = -1;
		EXPECT_TRUE(client->SearchSaves(0, 20, "x", "", "", total).empty());
		EXPECT_EQ(client->GetLastError(), c.lastError);
		if (c.lastError.empty())
			EXPECT_EQ(total, 3);
		else
			EXPECT_EQ(total, 0);
	}
}

TEST_F(ClientSavesTest, GetSaveReadsTheDescription)
{
	// Views is 1e12 to pass the range of an int, and one tag is a number. The closing Status of 0
	// must not turn a readable description into a failure.
	TestHttpServer server({TestHttpServer::Reply(Reply(
		200, "{\"ID\":7,\"ScoreUp\":10,\"ScoreDown\":2,\"ScoreMine\":-1,\"Username\":\"bob\",\"Name\":\"Bridge\","
		     "\"Description\":\"Long one\",\"Date\":1600000000,\"Published\":true,\"Favourite\":true,"
		     "\"Comments\":4,\"Views\":1e12,\"Version\":1,\"Tags\":[\"steel\",3,\"tall\"],\"Status\":0}"))});
	REQUIRE_SERVER(server);
	std::unique_ptr<Client> client = MakeClient(server.Port(), false);
	std::unique_ptr<SaveInfo> save = client->GetSave(7, 0);
	ASSERT_TRUE(save);
	EXPECT_EQ(client->GetLastError(), "");
	EXPECT_EQ(save->GetID(), 7);
	EXPECT_EQ(save->GetVotesUp(), 10);
	EXPECT_EQ(save->GetVotesDown(), 2);
	EXPECT_EQ(save->GetVote(), -1);
	EXPECT_EQ(save->GetUserName(), "bob");
	EXPECT_EQ(save->GetTitle(), "Bridge");
	EXPECT_EQ(save->GetDescription(), "Long one");
	EXPECT_EQ(save->GetDate(), 1600000000);
	EXPECT_TRUE(save->GetPublished());
	EXPECT_TRUE(save->GetFavourite());
	EXPECT_EQ(save->GetComments(), 4);
	EXPECT_EQ(save->GetViews(), 2147483647) << "numbers beyond an int stop at its end";
	EXPECT_EQ(save->GetVersion(), 1);
	// The numeric tag becomes an empty text and keeps its place, so the positions of the others do
	// not shift.
	EXPECT_EQ(save->GetTags(), (std::vector<std::string>{"steel", "", "tall"}));
}

TEST_F(ClientSavesTest, GetSaveFailures)
{
	// Each pair is the reply and the error it must leave. The last reply is valid JSON but a bare
	// string, and a description has to be an object.
	const std::vector<std::pair<std::string, std::string>> cases = {
		{Reply(404, "<html>gone</html>"), "Not Found"},
		{Reply(200, "<html>fine</html>"), "Could not read response"},
		{Reply(200, "\"just text\""), "Could not read response"},
	};
	std::vector<TestHttpServer::Connection> replies;
	for (const auto& c : cases)
		replies.push_back(TestHttpServer::Reply(c.first));
	TestHttpServer server(replies);
	REQUIRE_SERVER(server);
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.second);
		std::unique_ptr<Client> client = MakeClient(server.Port(), false);
		EXPECT_FALSE(client->GetSave(7, 0));
		EXPECT_EQ(client->GetLastError(), c.second);
	}
}

TEST_F(ClientSavesTest, DataDownloadHandsOverTheBytesOrNothing)
{
	// The literal is split before "binary" because b is a hex digit and would be read as part of
	// the \x01 escape. The length is given since the bytes contain zeros.
	const std::string bytes("ZRX1\0\x58\x04\x01\x01" "binary\r\n\0tail", 21);
	// One connection for each download below: the raw form, the vector form and the failure.
	TestHttpServer server({TestHttpServer::Reply(Reply(200, bytes)), TestHttpServer::Reply(Reply(200, bytes)),
	                       TestHttpServer::Reply(Reply(404, "<html>no such save</html>"))});
	REQUIRE_SERVER(server);
	std::unique_ptr<Client> client = MakeClient(server.Port(), true);

	int length = -1;
	// The pointer brings its own release function, so the buffer is freed by the matching routine
	// whatever allocated it.
	std::unique_ptr<char, void (*)(void*)> raw = client->GetSaveDataRaw(7, 0, length);
	ASSERT_TRUE(raw);
	EXPECT_EQ(std::string(raw.get(), size_t(length)), bytes);
	// The extra byte is not part of length, which the comparison above confirms.
	EXPECT_EQ(raw.get()[length], 0) << "a zero byte follows the data";

	std::vector<char> data = client->GetSaveData(7, 0);
	EXPECT_EQ(std::string(data.begin(), data.end()), bytes);

	raw = client->GetSaveDataRaw(7, 0, length);
	// A failed download gives null and sets length back to 0, so a size left from the earlier call
	// cannot be used with it. The error text stays empty, where GetSave would report "Not Found".
	EXPECT_FALSE(raw);
	EXPECT_EQ(length, 0);
	EXPECT_EQ(client->GetLastError(), "");
}
