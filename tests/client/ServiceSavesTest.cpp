// The save calls end to end against the fake service: what it takes apart of the requests, what
// a whole upload, change and download cycle leaves behind, and how each misbehaviour ends.
#include "client/APIRequest.h"
#include "client/RequestBroker.h"
#include "client/WebRequest.h"
#include "save/GameSave.h"
#include "save/ParseException.h"
#include "save/SaveInfo.h"

#include "ServiceTestFixture.h"

#include <chrono>
#include <memory>
#include <thread>

namespace
{

using SavesTest = ServiceTest;

// The data holds an embedded null, kept by the length 12, followed by the name, so saves with
// different names have different data. The date does not enter the data.
FakeService::Save StoredSave(int id, const std::string& name, int date)
{
	FakeService::Save save;
	save.id = id;
	save.name = name;
	save.user = "bob";
	save.date = date;
	save.data = std::string("stored\0bytes", 12) + name;
	return save;
}

// Takes whatever one background request delivers.
struct Catcher : public RequestListener
{
	explicit Catcher(RequestBroker& broker) : registration(broker.Listen(this)) {}
	void OnResponseReady(RequestResult delivered, int identifier) override
	{
		result = std::move(delivered);
		id = identifier;
		// Counting deliveries lets a waiting test notice one even when its result is empty, as it
		// is for a failure.
		count++;
	}
	RequestResult result;
	int id = -1;
	int count = 0;
	// Declared last, so it is initialised after the members that a delivery writes to and
	// destroyed before them.
	RequestBroker::Registration registration;
};

// Flushes and sleeps in steps of 5 ms until the catcher has something, giving up after 1000 rounds
// so that a lost delivery fails the test instead of hanging it. Only the sleeps are counted, so
// the real wait can be longer. The count is a plain int read without a lock, which relies on
// deliveries happening inside FlushRequests on this thread.
bool FlushUntilDelivered(RequestBroker& broker, const Catcher& catcher)
{
	for (int waited = 0; waited < 5000 && catcher.count == 0; waited += 5)
	{
		broker.FlushRequests();
		if (catcher.count == 0)
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return catcher.count > 0;
}

} // namespace

TEST_F(SavesTest, UploadedSaveComesBackByteIdentical)
{
	testing::internal::CaptureStdout();
	User user = LogIn();
	// Handed to the SaveInfo by SetGameSave below; the test does not delete it.
	GameSave* game = new GameSave(6, 5);
	Particle particle = {};
	particle.type = 1;
	particle.x = 5;
	particle.y = 6;
	game->AddParticle(particle);
	// Taken before the upload, as the reference that both the uploaded part and the later
	// downloads must match byte for byte.
	std::vector<char> bytes = game->Serialise();
	ASSERT_FALSE(bytes.empty());
	// The ID starts at 0 and is filled in by UploadSave. The quotes in the title and the line
	// break in the description are characters that also structure a multipart body, so they must
	// arrive unchanged.
	SaveInfo save(0, 0, 0, 0, "ann", "My \"tower\"");
	save.SetDescription("line one\r\nline two");
	save.SetPublished(false);
	save.SetGameSave(game);

	ASSERT_EQ(0, client->UploadSave(save)) << client->GetLastError();
	EXPECT_GT(save.GetID(), 0);

	FakeService::Request request = service.RequestAt(1);
	EXPECT_EQ("POST", request.method);
	EXPECT_EQ("/Save.api", request.path);
	ASSERT_EQ(4u, request.parts.size());
	EXPECT_EQ("Name", request.parts[0].name);
	EXPECT_EQ("My \"tower\"", request.parts[0].data);
	EXPECT_EQ("Description", request.parts[1].name);
	EXPECT_EQ("line one\r\nline two", request.parts[1].data);
	EXPECT_EQ("Data", request.parts[2].name);
	EXPECT_EQ("save.bin", request.parts[2].filename);
	EXPECT_EQ(std::string(bytes.begin(), bytes.end()), request.parts[2].data);
	EXPECT_EQ("Publish", request.parts[3].name);
	EXPECT_EQ("Private", request.parts[3].data);

	std::unique_ptr<SaveInfo> fetched = client->GetSave(save.GetID(), 0);
	ASSERT_TRUE(fetched) << client->GetLastError();
	EXPECT_EQ("My \"tower\"", fetched->GetTitle());
	EXPECT_EQ("ann", fetched->GetUserName());
	EXPECT_FALSE(fetched->GetPublished());
	// Date 0 asks for the current data, and the save's own date names the same version. One second
	// later matches no version and must give empty data, not the nearest one.
	EXPECT_EQ(bytes, client->GetSaveData(save.GetID(), 0));
	EXPECT_EQ(bytes, client->GetSaveData(save.GetID(), fetched->GetDate()));
	EXPECT_TRUE(client->GetSaveData(save.GetID(), fetched->GetDate() + 1).empty());

	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(std::string::npos, out.find(user.SessionID));
	EXPECT_EQ(std::string::npos, out.find(user.SessionKey));
}

TEST_F(SavesTest, ChangesNeedTheSessionAndTheKey)
{
	service.AddSave(StoredSave(5, "Bridge", 1700000000));
	User user = LogIn();

	EXPECT_EQ(0, client->FavouriteSave(5, true)) << client->GetLastError();
	EXPECT_EQ(0, client->CastVote(5, 1)) << client->GetLastError();
	EXPECT_EQ(0, client->ReportSave(5, "copied from elsewhere")) << client->GetLastError();
	std::unique_ptr<SaveInfo> seen = client->GetSave(5, 0);
	ASSERT_TRUE(seen);
	EXPECT_TRUE(seen->GetFavourite());
	EXPECT_EQ(1, seen->GetVote());
	EXPECT_EQ(1, seen->GetVotesUp());
	EXPECT_NE(std::string::npos, service.State("saves").find("copied from elsewhere"));

	EXPECT_EQ(0, client->FavouriteSave(5, false));
	// A vote of 0 is read back as -1, not as 0.
	EXPECT_EQ(0, client->CastVote(5, 0));
	seen = client->GetSave(5, 0);
	ASSERT_TRUE(seen);
	EXPECT_FALSE(seen->GetFavourite());
	EXPECT_EQ(-1, seen->GetVote());

	// A stale key is refused: with the service's reason, except for a delete.
	User stale = user;
	// Only the key changes. The session ID stays valid, which is why the refusal reads "Bad key"
	// and not "Not authenticated".
	stale.SessionKey += "0";
	client->SetAuthUser(stale);
	EXPECT_EQ(1, client->FavouriteSave(5, true));
	EXPECT_EQ("Bad key", client->GetLastError());
	EXPECT_EQ(1, client->UnpublishSave(5));
	EXPECT_EQ("Bad key", client->GetLastError());
	EXPECT_EQ(1, client->DeleteSave(5));
	// The text of the refused unpublish must be gone, so after a failed delete the return value is
	// the only sign of failure.
	EXPECT_EQ("", client->GetLastError());

	// With the real key back, unpublishing and deleting work on the save, which also shows that
	// the refused delete left it in place. The delete comes last because nothing can be fetched
	// afterwards.
	client->SetAuthUser(user);
	EXPECT_EQ(0, client->UnpublishSave(5)) << client->GetLastError();
	seen = client->GetSave(5, 0);
	ASSERT_TRUE(seen);
	EXPECT_FALSE(seen->GetPublished());
	EXPECT_EQ(0, client->DeleteSave(5)) << client->GetLastError();
	EXPECT_FALSE(client->GetSave(5, 0));
	EXPECT_EQ("Not Found", client->GetLastError());
}

TEST_F(SavesTest, SearchByQuerySortAndCategory)
{
	service.AddSave(StoredSave(1, "Old tower", 1600000000));
	service.AddSave(StoredSave(2, "New tower", 1700000000));
	FakeService::Save own = StoredSave(3, "Towering", 1650000000);
	own.user = "ann";
	service.AddSave(own);
	service.AddSave(StoredSave(4, "Bridge", 1690000000));

	int total = 0;
	std::vector<std::unique_ptr<SaveInfo>> found = client->SearchSaves(0, 20, "tower", "date", "", total);
	ASSERT_EQ("", client->GetLastError());
	EXPECT_EQ(3, total);
	std::vector<int> ids;
	for (const auto& save : found)
		ids.push_back(save->GetID());
	// The match ignores case and finds "tower" inside "Towering" but not in "Bridge". Sorting by
	// date puts the newest first: 1700000000, 1650000000, 1600000000, which are saves 2, 3 and 1.
	EXPECT_EQ((std::vector<int>{2, 3, 1}), ids);
	// The sort order travels inside the search text as " sort:date", and Query gives the value
	// still escaped.
	EXPECT_EQ("tower%20sort%3Adate", service.RequestAt(0).Query("Search_Query"));

	found = client->SearchSaves(0, 20, "", "", "by:ann", total);
	EXPECT_EQ(1, total);
	ASSERT_EQ(1u, found.size());
	EXPECT_EQ("Towering", found[0]->GetTitle());

	// Starting at 1 with a count of 2 skips save 1 and returns two saves, while the total still
	// counts all four.
	found = client->SearchSaves(1, 2, "", "", "", total);
	EXPECT_EQ(4, total);
	ASSERT_EQ(2u, found.size());
	EXPECT_EQ(2, found[0]->GetID());
}

TEST_F(SavesTest, MisbehavingRepliesEndInTheirErrorTexts)
{
	HttpSetStallLimit(300);
	service.AddSave(StoredSave(5, "Bridge", 1700000000));
	struct Case
	{
		FakeService::Fault fault;
		std::string lastError; // empty: the call succeeds
	};
	const std::vector<Case> cases = {
		{FakeService::Fault::Stall, HttpStatusText(605)},
		{FakeService::Fault::CloseMidBody, HttpStatusText(600)},
		{FakeService::Fault::Chunked, ""},
		{FakeService::Fault::Continue, ""},
		{FakeService::Fault::BadStatusLine, HttpStatusText(603)},
		{FakeService::Fault::Html404, "Not Found"},
		{FakeService::Fault::Html200, "Could not read response"},
		{FakeService::Fault::EndlessHeader, HttpStatusText(603)},
		{FakeService::Fault::HugeLength, HttpStatusText(603)},
		{FakeService::Fault::NegativeLength, HttpStatusText(603)},
		{FakeService::Fault::JsonNestingBomb, "Could not read response"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(int(c.fault));
		service.SetFault("/Browse/View.json", c.fault);
		std::unique_ptr<SaveInfo> save = client->GetSave(5, 0);
		// Chunked comes right after a failing case, so a successful call must also clear the error
		// left by the one before.
		EXPECT_EQ(c.lastError, client->GetLastError());
		EXPECT_EQ(c.lastError.empty(), save != nullptr);
		service.ClearFaults();
	}
}

TEST_F(SavesTest, DamagedDownloadIsRefusedByTheSaveReader)
{
	service.AddSave(StoredSave(5, "Bridge", 1700000000));
	service.SetFault("/5.qcs", FakeService::Fault::DamagedSave);
	std::vector<char> data = client->GetSaveData(5, 0);
	// The download does not judge the content: damaged bytes are returned like good ones, and the
	// GameSave constructor is what rejects them.
	ASSERT_FALSE(data.empty());
	testing::internal::CaptureStdout();
	// The braces matter, since GameSave(data) as a statement would declare a new variable called
	// data instead of parsing the bytes.
	EXPECT_THROW(GameSave{data}, ParseException);
	testing::internal::GetCapturedStdout();
}

TEST_F(SavesTest, BackgroundFetchesDeliverTheDescriptionAndTheData)
{
	service.AddSave(StoredSave(5, "Bridge", 1700000000));
	// Declared before the catchers, so it is destroyed after them and their registrations never
	// outlast it.
	RequestBroker broker;

	Catcher description(broker);
	broker.Start(client->GetSaveAsync(5, 1700000000), &description, 11);
	ASSERT_TRUE(FlushUntilDelivered(broker, description));
	EXPECT_EQ(11, description.id);
	std::unique_ptr<SaveInfo> save = description.result.Take<SaveInfo>();
	ASSERT_TRUE(save);
	EXPECT_EQ("Bridge", save->GetTitle());
	EXPECT_EQ(1700000000, save->GetDate());
	FakeService::Request request = service.RequestAt(0);
	EXPECT_EQ("/Browse/View.json", request.path);
	EXPECT_EQ("1700000000", request.Query("Date"));
	EXPECT_EQ(nullptr, request.Header("X-Auth-User-Id"));

	Catcher data(broker);
	broker.Start(client->GetSaveDataAsync(5, 1700000000), &data, 12);
	ASSERT_TRUE(FlushUntilDelivered(broker, data));
	std::unique_ptr<WebRequest::Bytes> bytes = data.result.Take<WebRequest::Bytes>();
	ASSERT_TRUE(bytes);
	// Date 0 is good enough here because StoredSave builds the data from the name alone.
	const std::string expected = StoredSave(5, "Bridge", 0).data;
	EXPECT_EQ(expected, std::string(bytes->begin(), bytes->end()));
	// A date other than 0 becomes part of the file name, after an underscore.
	EXPECT_EQ("/5_1700000000.qcs", service.RequestAt(1).target);

	// A reply that is no description arrives as a failure.
	service.SetFault("/Browse/View.json", FakeService::Fault::Html200);
	Catcher failed(broker);
	testing::internal::CaptureStdout();
	broker.Start(client->GetSaveAsync(5, 0), &failed, 13);
	bool delivered = FlushUntilDelivered(broker, failed);
	testing::internal::GetCapturedStdout();
	// Asserted only after the capture has ended, because a failing assertion leaves the test at
	// once and would leave stdout captured.
	ASSERT_TRUE(delivered);
	EXPECT_TRUE(failed.result.Empty());
	broker.Shutdown();
}
