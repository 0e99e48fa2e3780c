// The online save browser against the fake service, driven through the window manager: the
// default listing with its tag cloud and paging, queries and sorts, the delayed search, errors,
// the bulk operations and opening a save.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../client/ClientTestSupport.h"
#include "../../client/FakeService.h"
#include "../../ui/ModalLoopSupport.h"
#include "../../ui/UiTestSupport.h"
#include "../SaveButtonClicks.h"
#include "../ControllerScreenSupport.h"
#include "client/Client.h"
#include "client/HTTP.h"
#include "save/GameSave.h"
#include "save/SaveInfo.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewView.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchModel.h"
#include "screens/search/SearchView.h"
#include "ui/Button.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/SaveButton.h"
#include "ui/TaskWindow.h"
#include "ui/Textbox.h"

namespace
{
	// The real preview in instant mode: it opens the save as soon as its data is in.
	SearchController::PreviewOpener FetchingPreview()
	{
		// The unnamed flag is ignored and instant mode is passed as true in its place. The opener
		// pushes the preview's view itself, then returns the controller to the browser.
		return [](int id, int date, bool, ControllerCallback* callback) -> SavePreviewScreen* {
			auto* preview = new PreviewController(id, date, true, callback, nullptr);
			ui::WindowManager::Ref().PushWindow(preview->GetView());
			return preview;
		};
	}

	// Frames, with the client's deliveries, until done or about three seconds have passed.
	void FramesUntil(const std::function<bool()>& done)
	{
		// The condition is tested before each frame, so one that already holds costs nothing.
		// Running out of time is not reported, so callers must check the outcome themselves
		// afterwards.
		for (int i = 0; i < 3000 && !done(); i++)
		{
			Client::Ref().Tick();
			ui::WindowManager::Ref().Tick();
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	}

	// The members are public because a test's table of actions takes a SaveBrowserTest&. The test
	// body is a class derived from this one, and C++ gives it no access to protected members
	// through a reference to the base.
	class SaveBrowserTest : public uitest::UiTest
	{
	public:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			REQUIRE_FAKE_SERVICE(service);
			Client::Reset(service.Config(folder.path));
			HttpInit(nullptr);
			// This limit is global and outlasts the fixture, so TearDown puts 15000 back.
			HttpSetStallLimit(2000);
		}
		void TearDown() override
		{
			// The browser goes while the window manager, the HTTP layer and the client it works
			// with are still up.
			browser.reset();
			uitest::UiTest::TearDown();
			HttpSetStallLimit(15000);
			HttpShutdown();
			// The client is a singleton that outlives the fixture, while the fake service and the
			// scratch folder end with it. It is therefore configured away from both.
			Client::Reset(ClientConfig{ "/nonexistent-vantorel-folder" });
		}

		// Ids run from 1 to count and appear in the names, so "save 2" has id 2. All belong to
		// bob, which makes them another user's saves once ann is logged in.
		void AddSaves(int count, const std::string& prefix = "save")
		{
			for (int i = 1; i <= count; i++)
			{
				FakeService::Save save;
				save.id = i;
				save.name = prefix + " " + std::to_string(i);
				save.user = "bob";
				save.data = SaveData();
				service.AddSave(save);
			}
		}

		static std::string SaveData()
		{
			// A real serialised save, so that the preview has something it can parse and open.
			std::vector<char> bytes = GameSave(4, 4).Serialise();
			return std::string(bytes.begin(), bytes.end());
		}

		// Registers ann with the service before logging in as her; the elevation is what the
		// service will report for her. A failed ASSERT leaves this helper but not the test that
		// called it.
		void LogIn(const std::string& elevation = "")
		{
			service.AddUser("ann", "secret pass", 42, elevation);
			User user(0, "");
			ASSERT_EQ(0, Client::Ref().Login("ann", "secret pass", user)) << Client::Ref().GetLastError();
			Client::Ref().SetAuthUser(user);
		}

		// Returns once the first listing and its tags are in, so request counts taken afterwards
		// include that first search.
		void Open()
		{
			browser = std::make_unique<SearchController>(new CountingCallback(exits), FetchingPreview());
			wm().PushWindow(browser->GetView());
			Settle();
		}

		// Frames until no search or tag fetch runs (a few seconds at most).
		void Settle()
		{
			for (int i = 0; i < 3000; i++)
			{
				// A frame runs before the first check, so a search asked for just now gets a
				// chance to start.
				wm().Tick();
				// The pending check matters between two searches: when one has ended and a queued
				// one has not yet been sent, nothing is running but the browser isn't finished.
				if (!Model()->GetSearchRunning() && !Model()->GetTagFetchRunning() && !browser->GetSearchPending())
					break;
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
			wm().Tick();
			ASSERT_FALSE(Model()->GetSearchRunning());
		}

		// Frames until the top window is no task window.
		void RunTaskWindow()
		{
			// Returns at once when the top window is no task window. Whatever the task leaves on
			// top, such as an error message, is for the caller to look at.
			for (int i = 0; i < 3000 && dynamic_cast<TaskWindow*>(wm().GetWindow()); i++)
			{
				wm().Tick();
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
		}

		static void ClickOn(ui::Component* component) { screentest::ClickOn(component); }
		static void Select(ui::SaveButton* button) { screentest::Select(button); }

		// The listing requests in the order the service holds them, so back() is the latest. Tag
		// requests have another path and are left out.
		std::vector<FakeService::Request> Searches() const
		{
			std::vector<FakeService::Request> searches;
			for (const FakeService::Request& request : service.Requests())
				if (request.path == "/Browse.json")
					searches.push_back(request);
			return searches;
		}
		std::vector<int> ShownIDs() const
		{
			std::vector<int> ids;
			for (ui::SaveButton* button : View()->GetSaveButtons())
				ids.push_back(button->GetSave()->GetID());
			return ids;
		}
		// Both ends are included: Range(16, 20) gives five ids.
		static std::vector<int> Range(int first, int last)
		{
			std::vector<int> ids;
			for (int id = first; id <= last; id++)
				ids.push_back(id);
			return ids;
		}

		// Looked up through the browser on each call, so it needs Open to have run.
		SearchView* View() const { return browser->GetView(); }
		SearchModel* Model() const { return browser->GetModel(); }
		// Having no error label reads as empty text.
		std::string ErrorText() const { return View()->GetErrorLabel() ? View()->GetErrorLabel()->GetText() : ""; }

		// The service and the folder are declared before the browser and are therefore destroyed
		// after it.
		FakeService service;
		ScratchFolder folder;
		int exits = 0;
		std::unique_ptr<SearchController> browser;
	};
}

TEST(SaveBrowserPaging, PageCountsAndWindows)
{
	struct Case
	{
		int results;
		bool defaultListing;
		int pages;
	};
	// An ordinary page holds 20 saves. The default listing gives up room for the tags on its first
	// page, which holds 15, and has 20 on the later ones: 35 results fill 15 + 20, and the 36th
	// needs a third page. No results still count as one page.
	const Case cases[] = {
		{ 0, false, 1 }, { 20, false, 1 }, { 21, false, 2 }, { 100, false, 5 },
		{ 0, true, 1 }, { 15, true, 1 }, { 16, true, 2 }, { 35, true, 2 }, { 36, true, 3 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.results) + (c.defaultListing ? " default" : ""));
		EXPECT_EQ(search::PageCount(c.results, c.defaultListing), c.pages);
	}
	// Every save of the default listing lies on exactly one page.
	int next = 0;
	for (int page = 1; page <= 4; page++)
	{
		// Each window must start where the last one ended. With 15 and then 20 a page, the starts
		// are 0, 15, 35 and 55.
		search::PageWindow window = search::WindowOfPage(page, true);
		EXPECT_EQ(window.start, next);
		next += window.count;
	}
	// Without the short first page, two full pages of 20 come before page 3.
	EXPECT_EQ(search::WindowOfPage(3, false).start, 40);
	EXPECT_EQ(search::SortParameter("best"), "votes");
	EXPECT_EQ(search::SortParameter("new"), "date");
}

TEST_F(SaveBrowserTest, DefaultListingShowsTagsAndNoSaveIsSkippedBetweenPages)
{
	AddSaves(20);
	service.SetState("tags", R"([["alpha", 10], ["beta", 5], ["gamma", 0]])");
	Open();
	EXPECT_EQ(ShownIDs(), Range(1, 15));
	ASSERT_TRUE(View()->TagsShown());
	ASSERT_EQ(View()->GetTagButtons().size(), 3u);
	EXPECT_EQ(View()->GetTagButtons()[0]->GetText(), "alpha");
	EXPECT_EQ(View()->GetTagButtons()[0]->Style().text.normal.red, 255);
	// A tag's brightness follows its count relative to the others: alpha has the highest count and
	// gets full 255, beta with half of it gets 191.
	EXPECT_EQ(View()->GetTagButtons()[1]->Style().text.normal.red, 191);
	EXPECT_EQ(View()->GetTagButtons()[0]->GetPosition(), ui::Point(2, 61));
	// The tags push the saves down to y 121; on page 2, which has none, they start at y 29.
	EXPECT_EQ(View()->GetSaveButtons()[0]->GetPosition(), ui::Point(2, 121));
	EXPECT_EQ(View()->GetSaveButtons()[0]->GetSize(), ui::Point(123, 93));
	EXPECT_EQ(View()->GetPageLabel()->GetText(), "Page 1 of 2");

	ClickOn(View()->GetNextButton());
	Settle();
	EXPECT_EQ(ShownIDs(), Range(16, 20));
	EXPECT_FALSE(View()->TagsShown());
	EXPECT_EQ(View()->GetSaveButtons()[0]->GetPosition(), ui::Point(2, 29));
	EXPECT_EQ(View()->GetPageLabel()->GetText(), "Page 2 of 2");

	std::vector<FakeService::Request> searches = Searches();
	ASSERT_EQ(searches.size(), 2u);
	EXPECT_EQ(searches[0].Query("Start") + "/" + searches[0].Query("Count"), "0/15");
	// The second page starts at 15, where the short first page ended, and asks for a full 20
	// although just five saves are left. A start of 20 would skip saves 16 to 20.
	EXPECT_EQ(searches[1].Query("Start") + "/" + searches[1].Query("Count"), "15/20");
	int tagRequests = 0;
	for (const FakeService::Request& request : service.Requests())
		if (request.path == "/Browse/Tags.json")
		{
			tagRequests++;
			EXPECT_EQ(request.Query("Start") + "/" + request.Query("Count"), "0/24");
		}
	// Turning the page must not fetch the tags again.
	EXPECT_EQ(tagRequests, 1);
}

TEST_F(SaveBrowserTest, QueriesAndSortsShowTwentyWithoutTags)
{
	AddSaves(25, "rock");
	Open();
	struct Case
	{
		const char* what;
		std::function<void(SaveBrowserTest&)> act;
		const char* sortSent;
		const char* sortText;
	};
	// The rows run on one browser, so the sort click acts on the query the first row left. The
	// sort is looked for as it was sent, with the colon escaped as %3A.
	const Case cases[] = {
		{ "query", [](SaveBrowserTest& t) { t.View()->Search("rock"); }, "", "By votes" },
		{ "sort", [](SaveBrowserTest& t) { ClickOn(t.View()->GetSortButton()); }, "sort%3Adate", "By date" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		c.act(*this);
		Settle();
		EXPECT_EQ(ShownIDs().size(), 20u);
		EXPECT_FALSE(View()->TagsShown());
		EXPECT_EQ(View()->GetSortButton()->GetText(), c.sortText);
		std::string query = Searches().back().Query("Search_Query");
		EXPECT_NE(query.find(c.sortSent), std::string::npos) << query;
		EXPECT_EQ(View()->GetPageLabel()->GetText(), "Page 1 of 2");
	}
}

TEST_F(SaveBrowserTest, TypingSearchesOnceSixHundredMillisecondsAfterTheLastKey)
{
	AddSaves(3);
	Open();
	// Open has already searched once, so the test counts from here.
	const size_t before = Searches().size();
	View()->SetFocus(View()->GetSearchField());
	for (char letter : std::string("rocks"))
	{
		// The clock is moved by hand. The first key comes at 100 and the last at 500, so a delay
		// that didn't restart with each key would have run out before the check at 1099.
		uitest::FakeNow() += 100;
		wm().KeyPressed(letter, letter, false, false, false);
		wm().KeyReleased(letter, letter, false, false, false);
		wm().Tick();
	}
	uitest::FakeNow() += 599;
	wm().Tick();
	EXPECT_EQ(Searches().size(), before);
	// Now 601 after the last key, just over the delay.
	uitest::FakeNow() += 2;
	wm().Tick();
	Settle();
	ASSERT_EQ(Searches().size(), before + 1);
	EXPECT_EQ(Model()->GetLastQuery(), "rocks");
}

TEST_F(SaveBrowserTest, AQueryAskedWhileASearchRunsIsSentWhenItEnds)
{
	AddSaves(3);
	Open();
	// The slow answer keeps the first search running long enough for the second query to arrive
	// meanwhile.
	service.SetState("delay", "300");
	View()->Search("save 1");
	ASSERT_TRUE(Model()->GetSearchRunning());
	View()->Search("save 2"); // refused by the model while the first runs
	// This waits for the queued query too, because Settle also looks at GetSearchPending.
	Settle();
	service.SetState("delay", "0");
	Settle();
	EXPECT_EQ(Model()->GetLastQuery(), "save 2");
	// Just the second query's result may be left on the page.
	EXPECT_EQ(ShownIDs(), std::vector<int>{ 2 });
}

TEST_F(SaveBrowserTest, AFailedSearchShowsItsErrorAndAnEmptySuccessClearsIt)
{
	service.SetFault("/Browse.json", FakeService::Fault::Html404);
	Open();
	EXPECT_TRUE(View()->GetSaveButtons().empty());
	const std::string failed = ErrorText();
	EXPECT_EQ(failed.substr(0, 2), "\bo");
	// A failed search must not look like one that found nothing.
	EXPECT_NE(failed, "\boNo saves found");

	View()->Search("nothing like this");
	Settle();
	// This search succeeds with no results, so the failure's text has to give way to the plain
	// message.
	EXPECT_EQ(ErrorText(), "\boNo saves found");
}

TEST_F(SaveBrowserTest, DeletesThatFailAreReportedAsAFailureAndThePageIsSearchedAgain)
{
	AddSaves(3);
	LogIn("Mod");
	Open();
	Select(View()->GetSaveButtons()[0]);
	Select(View()->GetSaveButtons()[1]);
	ASSERT_EQ(Model()->GetSelected(), (std::vector<int>{ 1, 2 }));
	ClickOn(View()->GetDeleteButton());
	// The label texts are joined in component order with a bar after each, so one comparison
	// covers the title and the question.
	std::string texts;
	ui::Window* prompt = wm().GetWindow();
	for (int i = 0; i < prompt->GetComponentCount(); i++)
		if (auto* label = dynamic_cast<ui::Label*>(prompt->GetComponent(i)))
			texts += label->GetText() + "|";
	EXPECT_EQ(texts, "Delete saves|Are you sure you want to delete 2 saves?|");

	// The canned refusal meets the first delete; the second one reaches the service's normal
	// handling. Save 1 therefore stays and save 2 is really deleted, which is why the page shows 1
	// and 3 at the end.
	service.SetReply("/Browse/Delete.json", 200, R"({"Status":0,"Error":"not yours"})");
	const size_t searchesBefore = Searches().size();
	// Return confirms the prompt and starts the task that does the deletes.
	uitest::PressKey(ui::KeyReturn);
	RunTaskWindow();
	auto* failure = dynamic_cast<ErrorMessage*>(wm().GetWindow());
	ASSERT_NE(failure, nullptr) << "a failed delete must not pass as a success";
	std::string shown;
	for (int i = 0; i < failure->GetComponentCount(); i++)
		if (auto* label = dynamic_cast<ui::Label*>(failure->GetComponent(i)))
			shown += label->GetText() + "|";
	EXPECT_NE(shown.find("Failed to delete [1] ..."), std::string::npos) << shown;
	// The save that was deleted must not be named among the failures.
	EXPECT_EQ(shown.find("[2]"), std::string::npos) << shown;
	uitest::PressKey(ui::KeyReturn);
	RunTaskWindow();
	Settle();

	int deletes = 0;
	// The comparison counts as 1 or 0, so this adds up the matching requests.
	for (const FakeService::Request& request : service.Requests())
		deletes += request.path == "/Browse/Delete.json";
	EXPECT_EQ(deletes, 2);
	// One new search for the whole batch, not one for each save.
	EXPECT_EQ(Searches().size(), searchesBefore + 1);
	EXPECT_EQ(ShownIDs(), (std::vector<int>{ 1, 3 }));
	EXPECT_TRUE(Model()->GetSelected().empty());
}

TEST_F(SaveBrowserTest, LoggingOutClearsTheSelectionAndTheOwnFilter)
{
	AddSaves(3);
	LogIn();
	Open();
	ClickOn(View()->GetOwnButton());
	Settle();
	ASSERT_TRUE(Model()->GetShowOwn());
	// The own filter travels as a category naming the logged-in user, again with the colon
	// escaped.
	EXPECT_EQ(Searches().back().Query("Category"), "by%3Aann");
	View()->Search("save");
	Settle();

	// A user with id 0 stands for being logged out. The browser hears of it from the client, drops
	// the filter and searches again without the category.
	Client::Ref().SetAuthUser(User(0, ""));
	Settle();
	EXPECT_FALSE(Model()->GetShowOwn());
	EXPECT_FALSE(View()->GetOwnButton()->GetToggleState());
	EXPECT_FALSE(View()->GetOwnButton()->enabled);
	EXPECT_TRUE(Model()->GetSelected().empty());
	EXPECT_EQ(Searches().back().Query("Category"), "");
	// Selecting has no effect while nobody is logged in.
	Select(View()->GetSaveButtons()[0]);
	EXPECT_TRUE(Model()->GetSelected().empty());
}

TEST_F(SaveBrowserTest, OpeningASaveHandsItOverAndTheBrowserCloses)
{
	AddSaves(2);
	Open();
	ClickOn(View()->GetSaveButtons()[1]);
	// Settle wouldn't do here: the preview fetches the save on its own and depends on the client's
	// deliveries, which FramesUntil also runs.
	FramesUntil([this] { return exits == 1; });
	EXPECT_EQ(exits, 1);
	ASSERT_NE(browser->GetLoadedSave(), nullptr);
	EXPECT_EQ(browser->GetLoadedSave()->GetID(), 2);
	EXPECT_NE(wm().GetWindow(), View());
	// Emptied so that the second half can tell whether a failed opening leaves a save behind.
	browser->ReleaseLoadedSave();
	EXPECT_EQ(browser->GetLoadedSave(), nullptr);

	// A save that cannot be fetched opens nothing and says why.
	wm().PushWindow(View());
	service.SetFault("/Browse/View.json", FakeService::Fault::Html404);
	ClickOn(View()->GetSaveButtons()[0]);
	FramesUntil([] { return dynamic_cast<ErrorMessage*>(ui::WindowManager::Ref().GetWindow()) != nullptr; });
	// Still the one exit from the first half, as the failure must not close the browser.
	EXPECT_EQ(exits, 1);
	EXPECT_EQ(browser->GetLoadedSave(), nullptr);
	EXPECT_NE(dynamic_cast<ErrorMessage*>(wm().GetWindow()), nullptr);
}
