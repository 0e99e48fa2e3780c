// The online save browser opened from the game screen with the real screens, against the fake
// service: one browser serves every opening, and a save opened from it becomes the world.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../client/FakeService.h"
#include "../ui/ModalLoopSupport.h"
#include "OnlineScreenSupport.h"
#include "SaveButtonClicks.h"
#include "client/Client.h"
#include "client/HTTP.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "save/GameSave.h"
#include "save/SaveInfo.h"
#include "screens/ScreenOpener.h"
#include "screens/search/SearchController.h"
#include "screens/search/SearchModel.h"
#include "screens/preview/PreviewView.h"
#include "screens/search/SearchView.h"
#include "ui/Input.h"
#include "ui/SaveButton.h"
#include "ui/Textbox.h"

namespace
{
	// Fills the fake service with three saves before each test, ids 1 to 3, named "tower 1" to
	// "tower 3", so a search for "tower 2" can match just one of them.
	class ScreenOpenerOnlineSearchTest : public OnlineScreenTest
	{
	protected:
		void SetUp() override
		{
			OnlineScreenTest::SetUp();
			// A fatal assertion in the base SetUp returns only from that function, so without this
			// check the saves would be added to a half-built fixture.
			if (HasFatalFailure())
				return;
			for (int id = 1; id <= 3; id++)
			{
				FakeService::Save save;
				save.id = id;
				save.name = "tower " + std::to_string(id);
				save.user = "bob";
				// A blank but genuine save, so that opening one from the preview has data to load.
				std::vector<char> bytes = GameSave(4, 4).Serialise();
				save.data.assign(bytes.begin(), bytes.end());
				service.AddSave(save);
			}
		}

		// Null whenever the top window is something else, such as the game screen or a save's
		// preview.
		SearchView* Browser() const { return dynamic_cast<SearchView*>(wm().GetWindow()); }

		// Frames until the browser on top shows this many saves.
		void Settle(size_t shown)
		{
			// Gives up silently after 3000 frames, so callers assert the count themselves. A count
			// that already matches returns at once: waiting for 1 works after a search only
			// because 3 were shown before it.
			for (int i = 0; i < 3000; i++)
			{
				wm().Tick();
				SearchView* view = Browser();
				if (view && view->GetSaveButtons().size() == shown)
					return;
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
		}

		int Searches() const
		{
			int count = 0;
			for (const FakeService::Request& request : service.Requests())
				count += request.path == "/Browse.json";
			return count;
		}

	};
}

TEST_F(ScreenOpenerOnlineSearchTest, ReopeningShowsTheSameBrowserWithItsQuery)
{
	controller->OpenSearch();
	SearchView* first = Browser();
	ASSERT_NE(first, nullptr);
	Settle(3);
	first->Search("tower 2");
	Settle(1);
	ASSERT_EQ(first->GetSaveButtons().size(), 1u);
	// Counted once the results are in, as the baseline for the reopening below.
	const int searches = Searches();

	uitest::PressKey(ui::KeyEscape);
	EXPECT_EQ(wm().GetWindow(), controller->GetView());
	controller->OpenSearch();
	EXPECT_EQ(Browser(), first);
	EXPECT_EQ(first->GetSearchField()->GetText(), "tower 2");
	ASSERT_EQ(first->GetSaveButtons().size(), 1u);
	EXPECT_EQ(first->GetSaveButtons()[0]->GetSave()->GetID(), 2);
	// An unchanged count shows that the result came from the kept browser and not from a second
	// search.
	EXPECT_EQ(Searches(), searches);
}

TEST_F(ScreenOpenerOnlineSearchTest, TheSaveChosenInTheBrowserBecomesTheWorld)
{
	controller->OpenSearch();
	Settle(3);
	ASSERT_NE(Browser(), nullptr);
	ASSERT_EQ(Browser()->GetSaveButtons().size(), 3u);
	// The third button should be save 3, which the id and title checks at the end confirm.
	screentest::ClickOn(Browser()->GetSaveButtons()[2]);
	// The save's preview comes up; Return there opens the save once it has arrived.
	ASSERT_NE(dynamic_cast<PreviewView*>(wm().GetWindow()), nullptr);
	uitest::PressKey(ui::KeyReturn);
	// Bounded, so a save that never arrives fails the window check below instead of hanging the
	// test.
	for (int i = 0; i < 3000 && wm().GetWindow() != controller->GetView(); i++)
	{
		Client::Ref().Tick(); // the preview's requests are delivered here
		wm().Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	EXPECT_EQ(wm().GetWindow(), controller->GetView());
	ASSERT_NE(model->GetSave(), nullptr);
	EXPECT_EQ(model->GetSave()->GetID(), 3);
	EXPECT_EQ(model->GetSave()->GetTitle(), "tower 3");
}
