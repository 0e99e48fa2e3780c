// Save and avatar buttons: what they ask the broker for and when, what they do with what
// arrives (and that a destroyed button hears nothing), the vote figures, and the pointer.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "UiTestSupport.h"
#include "client/RequestBroker.h"
#include "graphics/PixelBuffer.h"
#include "save/GameSave.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "simulation/Random.h"
#include "ui/AvatarButton.h"
#include "ui/Button.h"
#include "ui/ContextMenu.h"
#include "ui/Input.h"
#include "ui/PictureRequests.h"
#include "ui/SaveButton.h"

namespace
{
	// Tests look for this value on the raster to tell a delivered picture from the background and
	// from the placeholder frame.
	constexpr unsigned int kPictureColour = 0x123456;

	// A picture request that ends on its first step: with a picture of the size asked for, an
	// empty result, or as a failure; or it waits until the test lets it go.
	class PictureRequest : public RequestBroker::Request
	{
	public:
		enum Outcome { Picture, Empty, Fails, Waits };
		PictureRequest(Outcome outcome, int width, int height, std::atomic<int>& ended, std::atomic<bool>& release) :
			outcome(outcome), width(width), height(height), ended(ended), release(release) {}

		// Called through the broker, away from the test's thread, so the test learns of progress
		// only through the atomics. A failure returns before RequestComplete and leaves no result;
		// the other endings hand the request over first.
		RequestBroker::ProcessResult Process(RequestBroker& broker) override
		{
			// With release still false this ends nothing and counts nothing. Once it is true,
			// Waits passes the checks below and produces a picture just as Picture does.
			if (outcome == Waits && !release)
				return RequestBroker::Running;
			if (outcome == Fails)
			{
				ended++;
				return RequestBroker::Failed;
			}
			// True for Picture and for a released Waits. Empty skips the block and completes with
			// result as it was constructed.
			if (outcome != Empty)
			{
				auto picture = std::make_unique<PixelBuffer>(width, height);
				for (int i = 0; i < width * height; i++)
					picture->pixels[i] = kPictureColour;
				result = RequestResult(std::move(picture));
			}
			// The count goes up only after the broker has the result. In the other order a test
			// could see the count, flush at once and find nothing to deliver.
			broker.RequestComplete(this);
			ended++;
			return RequestBroker::Done;
		}

	private:
		Outcome outcome;
		int width, height;
		// Both atomics belong to the FakePictures that made the request, so no request may still
		// be running when that object is destroyed.
		std::atomic<int>& ended;
		std::atomic<bool>& release;
	};

	// Writes down every request asked for and makes it with the outcome set beforehand.
	class FakePictures : public ui::PictureRequests
	{
	public:
		std::unique_ptr<RequestBroker::Request> RetrieveThumbnail(int id, int version, int w, int h) override
		{
			return Make("thumbnail " + std::to_string(id) + " " + std::to_string(version), w, h);
		}
		std::unique_ptr<RequestBroker::Request> RenderThumbnail(const GameSave&, bool decorations, bool fire, int w, int h) override
		{
			return Make(std::string("render") + (decorations ? " decorations" : "") + (fire ? " fire" : ""), w, h);
		}
		std::unique_ptr<RequestBroker::Request> RetrieveAvatar(const std::string& user, int w, int h) override
		{
			return Make("avatar " + user, w, h);
		}

		// One line per request in the order made, ending in the size, such as "thumbnail 1234 2
		// 127x80". Comparing the whole vector therefore also catches extra requests.
		std::vector<std::string> asked;
		// Copied into a request when it is made, so a change affects later requests and not the
		// ones already running.
		PictureRequest::Outcome outcome = PictureRequest::Picture;
		// Counts failures as well as completions and is not reset between the cases of a test
		// unless that test does so. Deliver therefore expects a running total.
		std::atomic<int> ended{ 0 };
		std::atomic<bool> release{ false };

	private:
		std::unique_ptr<RequestBroker::Request> Make(const std::string& what, int w, int h)
		{
			asked.push_back(what + " " + std::to_string(w) + "x" + std::to_string(h));
			return std::make_unique<PictureRequest>(outcome, w, h, ended, release);
		}
	};

	// Records what a save button's action hears.
	class RecordingSaveAction : public ui::SaveButtonAction
	{
	public:
		explicit RecordingSaveAction(std::vector<std::string>& log) : log(log) {}
		void ActionCallback(ui::SaveButton*) override { log.push_back("open"); }
		void AltActionCallback(ui::SaveButton*) override { log.push_back("history"); }
		void AltActionCallback2(ui::SaveButton*) override { log.push_back("by author"); }
		// The state is read from the button during the call, so the log also shows that the button
		// had already switched when it reported.
		void SelectedCallback(ui::SaveButton* b) override { log.push_back(b->GetSelected() ? "selected" : "deselected"); }

	private:
		std::vector<std::string>& log;
	};

	// The default of 10 up and 2 down gives bars of 32 and 5, which the drawing test relies on. An
	// id of 0 makes a save that has nothing to fetch by.
	SaveInfo* OnlineSave(int id, int up = 10, int down = 2)
	{
		return new SaveInfo(id, 1500000000, up, down, "author", "Bridge");
	}

	// Without a game save there is nothing to render, which is how the tests get a local file that
	// asks for no picture.
	SaveFile* LocalFile(bool withSave)
	{
		auto* file = new SaveFile("Saves/bridge.qcs");
		file->SetDisplayName("bridge");
		if (withSave)
			file->SetGameSave(new GameSave(10, 10));
		return file;
	}

	class SaveButtons : public uitest::UiTest
	{
	protected:
		void SetUp() override
		{
			uitest::UiTest::SetUp();
			// Must come before a button's first tick, because that is when the button asks for its
			// picture.
			ui::SetPictureRequests(&pictures, &broker);
			window = new ui::Window(ui::Point(0, 0), ui::Point(WINDOWW, WINDOWH));
			wm().PushWindow(window);
		}
		void TearDown() override
		{
			uitest::UiTest::TearDown(); // deletes the window and its buttons
			// Done after the buttons are gone and before the fixture's members are destroyed, so
			// the global setting does not keep pointing at pictures.
			ui::SetPictureRequests(nullptr);
			// Shut down while pictures still exists, since requests write to its counters. Members
			// are destroyed in reverse order, so pictures would go before the broker.
			broker.Shutdown();
		}

		// Returns the pointer with its own type for further calls. A button still in the window at
		// the end is deleted with it; a test that removes one must delete it itself.
		template <typename B>
		B* Add(B* button)
		{
			window->AddComponent(button);
			return button;
		}

		// Waits until the worker has ended n requests, then delivers what finished.
		void Deliver(int n)
		{
			// Gives up after 20000 sleeps of a millisecond, so a stuck request fails the test
			// after roughly 20 seconds instead of hanging it.
			for (int i = 0; i < 20000 && pictures.ended < n; i++)
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			// Also fails if more than n have ended. The assertion leaves only this helper, so the
			// flush is skipped but the calling test goes on.
			ASSERT_EQ(pictures.ended, n);
			broker.FlushRequests();
		}

		RequestBroker broker; // before the window: buttons detach from it when they go
		FakePictures pictures;
		ui::Window* window = nullptr;
		std::vector<std::string> heard;
	};
}

TEST(SaveButtonVotes, BarsBadgeAndScore)
{
	struct Case
	{
		// The bars fit a scale on the larger count, cut to a whole number and less one. For 10 and
		// 2 the scale is 33 / 10 = 3.3, giving 33 and 6.6, so 32 and 5. A side without votes gets
		// -1, but no votes at all gives 0 and 0.
		int up, down;
		int upBar, downBar;
		std::string score; // as shown: small digits, a plain '-'
		// The frame grows with the score: each character after the first adds one more middle
		// piece.
		std::string badge;
	} cases[] = {
		{ 10, 2, 32, 5, "\xb7", "\xbb\xb9\xba" },
		{ 3, 0, 5, -1, "\xb2", "\xbb\xb9\xba" },      // 33 / 3 / 5 = 2.2
		{ 1, 1, 3, 3, "\xaf", "\xbb\xb9\xba" },
		{ 0, 0, 0, 0, "\xaf", "\xbb\xb9\xba" },
		{ 0, 12, -1, 32, "-\xb0\xb1", "\xbb\xbc\xbc\xb9\xba" },
		{ 100, 50, 32, 15, "\xb4\xaf", "\xbb\xbc\xb9\xba" }, // 1 / (100 * 0.030303031)
		{ 7, 7, 32, 32, "\xaf", "\xbb\xb9\xba" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.up) + " up, " + std::to_string(c.down) + " down");
		// There is no window and no tick here, so the figures have to be ready once the
		// constructor returns.
		ui::SaveButton button(ui::Point(0, 0), ui::Point(153, 105), OnlineSave(1, c.up, c.down));
		EXPECT_EQ(button.GetUpBar(), c.upBar);
		EXPECT_EQ(button.GetDownBar(), c.downBar);
		EXPECT_EQ(button.GetVotesText(), c.score);
		EXPECT_EQ(button.GetBadgeFrame(), c.badge);
		std::string fill = c.badge;
		// The fill uses the same pieces as the frame, each 14 codes lower: 0xbb becomes 0xad.
		for (char& ch : fill)
			ch = (char)(ch - 14);
		EXPECT_EQ(button.GetBadgeFill(), fill);
	}
}

TEST(SaveButtonVotes, LongNamesAreCutToTheButton)
{
	ui::SaveButton button(ui::Point(0, 0), ui::Point(60, 105), new SaveInfo(1, 0, 0, 0, "a", "A rather long save title"));
	const std::string& name = button.GetName();
	// Stops the test before size() - 3, which is unsigned and would wrap round for a shorter name.
	ASSERT_GT(name.size(), 3u);
	EXPECT_EQ(name.substr(name.size() - 3), "...");
	EXPECT_EQ(name.substr(0, name.size() - 3), std::string("A rather long save title").substr(0, name.size() - 3));
	// The limit of 60 - 22 = 38 pixels is checked for the text before the dots; the dots
	// themselves are not measured.
	EXPECT_LE(Graphics::TextWidth(name.substr(0, name.size() - 3)), 60 - 22);
}

TEST_F(SaveButtons, TheFirstTickAsksForTheRightPictureOnce)
{
	struct Case
	{
		const char* name;
		// A function rather than a button, so each button is made only when its case runs.
		std::function<ui::SaveButton*()> make;
		std::vector<std::string> asked;
	} cases[] = {
		{ "online save by id", [] {
			SaveInfo* save = OnlineSave(1234);
			save->SetVersion(2);
			return new ui::SaveButton(ui::Point(0, 0), ui::Point(153, 105), save);
		}, { "thumbnail 1234 2 127x80" } },
		{ "online save holding its data", [] {
			SaveInfo* save = OnlineSave(1234);
			// The save now has both an id and its data. The data wins: it is rendered, and no
			// thumbnail is fetched by id.
			save->SetGameSave(new GameSave(10, 10));
			return new ui::SaveButton(ui::Point(0, 0), ui::Point(153, 105), save);
		}, { "render decorations fire 127x80" } },
		{ "local file", [] { return new ui::SaveButton(ui::Point(0, 0), ui::Point(153, 105), LocalFile(true)); },
		  { "render decorations 127x80" } },
		{ "local file not loaded", [] { return new ui::SaveButton(ui::Point(0, 0), ui::Point(153, 105), LocalFile(false)); }, {} },
		{ "online save with neither", [] { return new ui::SaveButton(ui::Point(0, 0), ui::Point(153, 105), OnlineSave(0)); }, {} },
	};
	// Running total over the cases: 1, 2, 3, then still 3 for the two that ask for nothing, where
	// Deliver returns without waiting.
	int ended = 0;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		pictures.asked.clear();
		// Buttons of earlier cases stay in the window and tick along, so one of them asking again
		// would show up in this case's list too.
		ui::SaveButton* button = Add(c.make());
		EXPECT_EQ(button->ThumbnailSize(), ui::Point(127, 80));
		wm().Tick();
		// The second tick comes before anything is delivered, so a button must remember that it
		// has asked and not just look for a missing picture.
		wm().Tick();
		EXPECT_EQ(pictures.asked, c.asked);
		ended += (int)c.asked.size();
		Deliver(ended);
		EXPECT_EQ(button->GetThumbnail() != nullptr, !c.asked.empty());
		wm().Tick();
		EXPECT_EQ(pictures.asked, c.asked); // a delivered picture is kept, nothing more asked
	}
}

TEST_F(SaveButtons, ADeliveredThumbnailIsDrawnInItsFrame)
{
	ui::SaveButton* button = Add(new ui::SaveButton(ui::Point(20, 30), ui::Point(153, 105), OnlineSave(7)));
	wm().Tick();
	Deliver(1);
	ASSERT_NE(button->GetThumbnail(), nullptr);
	wm().Draw();
	// The picture sits 3 pixels left of centre, making room for the vote bar.
	const int left = 20 + (153 - 127) / 2 - 3, top = 30 + (105 - 80 - 21) / 2;
	// Here left is 20 + 13 - 3 = 30 and top is 30 + 2 = 32, so this is one pixel inside the
	// picture's corner.
	EXPECT_EQ(Pixel(left + 1, top + 1), kPictureColour);
	EXPECT_EQ(Pixel(left + 123, top + 78), kPictureColour);
	EXPECT_EQ(Pixel(left - 1, top + 40), 0u);
	// The up bar: 32 pixels in (57, 187, 57) ending at the middle line.
	const int barX = 20 + (153 - 127) / 2 + 127 - 2, middle = 30 + (105 - 20) / 2;
	// The bar stands at x 20 + 13 + 127 - 2 = 158 and the middle line is 30 + 42 = 72. The 32
	// pixels cover y 40 to 71, whose two ends are checked.
	EXPECT_EQ(Pixel(barX, middle - 1), 0x39BB39u);
	EXPECT_EQ(Pixel(barX, middle - 32), 0x39BB39u);
	EXPECT_EQ(Pixel(barX, middle), 0xBB3939u); // the down bar starts there
}

TEST_F(SaveButtons, AFailedOrEmptyFetchKeepsThePlaceholderAndIsNotRetried)
{
	const PictureRequest::Outcome outcomes[] = { PictureRequest::Fails, PictureRequest::Empty };
	int ended = 0;
	for (PictureRequest::Outcome outcome : outcomes)
	{
		SCOPED_TRACE(outcome);
		pictures.outcome = outcome;
		pictures.asked.clear();
		ui::SaveButton* button = Add(new ui::SaveButton(ui::Point(20, 30), ui::Point(153, 105), OnlineSave(0)));
		// The id is changed after construction, yet the request still goes out, so the button
		// reads it at the tick and not when it is made.
		button->GetSave()->SetID(99);
		wm().Tick();
		Deliver(++ended);
		for (int i = 0; i < 3; i++)
			wm().Tick();
		EXPECT_EQ(pictures.asked.size(), 1u);
		EXPECT_EQ(button->GetThumbnail(), nullptr);
		wm().Draw();
		// The placeholder frame around the thumbnail's place, in the resting grey.
		const int left = 20 + (153 - 127) / 2 - 3, top = 30 + (105 - 80 - 21) / 2;
		EXPECT_EQ(Pixel(left, top), 0xB4B4B4u);
		EXPECT_EQ(Pixel(left + 126, top + 79), 0xB4B4B4u);
		// Taken out before deletion so the window neither draws it under the next button nor
		// deletes it a second time.
		window->RemoveComponent(button);
		delete button;
	}
}

TEST_F(SaveButtons, ADestroyedButtonReceivesNothing)
{
	// Finished before the button goes, or still running when it goes.
	const PictureRequest::Outcome outcomes[] = { PictureRequest::Picture, PictureRequest::Waits };
	for (PictureRequest::Outcome outcome : outcomes)
	{
		SCOPED_TRACE(outcome);
		pictures.outcome = outcome;
		// Deliver(2) has seen both requests of the previous round end, so no late one can add to
		// the fresh count.
		pictures.ended = 0;
		pictures.release = false;
		auto* button = Add(new ui::SaveButton(ui::Point(0, 0), ui::Point(153, 105), OnlineSave(5)));
		auto* avatar = Add(new ui::AvatarButton(ui::Point(200, 0), ui::Point(40, 40), "author"));
		wm().Tick();
		// Waits without flushing. Calling Deliver here would hand the pictures over before the
		// buttons are destroyed, and the case would be lost.
		if (outcome == PictureRequest::Picture)
			for (int i = 0; i < 20000 && pictures.ended < 2; i++)
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
		window->RemoveComponent(button);
		window->RemoveComponent(avatar);
		// Holds in both rounds: a finished request keeps its registration until the flush.
		ASSERT_EQ(broker.RegistrationCount(), 2u) << "each button waits for its picture";
		delete button;
		delete avatar;
		EXPECT_EQ(broker.RegistrationCount(), 0u) << "a button takes its registration with it";
		// Lets the requests of the second round finish after their buttons are gone. In the first
		// round it changes nothing.
		pictures.release = true;
		Deliver(2); // the results are freed, not delivered (the sanitizer run sees both)
		EXPECT_EQ(broker.RegistrationCount(), 0u);
	}
}

TEST_F(SaveButtons, PointerOpensSelectsAndFollowsTheAuthorAndHistory)
{
	const int W = 153, H = 105;
	struct Case
	{
		const char* name;
		bool selectable, showVotes;
		// With a button of 153 x 105, the box is hit at (141, 12), the author line at y 100 and
		// the history mark at y 81.
		ui::Point at;    // own coordinates
		unsigned button;
		std::vector<std::string> heard;
		bool selected;
	} cases[] = {
		{ "left click opens", false, false, { 70, 40 }, ui::ButtonLeft, { "open" }, false },
		{ "left click on a selectable button opens", true, false, { 70, 40 }, ui::ButtonLeft, { "open" }, false },
		{ "middle click selects without opening", true, false, { 70, 40 }, ui::ButtonMiddle, { "selected" }, true },
		{ "middle click on a plain button does nothing", false, false, { 70, 40 }, ui::ButtonMiddle, {}, false },
		{ "left click in the box selects", true, false, { W - 12, 12 }, ui::ButtonLeft, { "selected" }, true },
		{ "the box is only a box when selectable", false, false, { W - 12, 12 }, ui::ButtonLeft, { "open" }, false },
		{ "the author line", false, false, { 70, H - 5 }, ui::ButtonLeft, { "by author" }, false },
		{ "the history mark", false, true, { 4, H - 24 }, ui::ButtonLeft, { "history" }, false },
		{ "no history mark without votes", false, false, { 4, H - 24 }, ui::ButtonLeft, { "open" }, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		heard.clear();
		auto* button = Add(new ui::SaveButton(ui::Point(100, 100), ui::Point(W, H), OnlineSave(5)));
		button->SetActionCallback(new RecordingSaveAction(heard));
		button->SetSelectable(c.selectable);
		button->SetShowVotes(c.showVotes);
		const ui::Point p = ui::Point(100, 100) + c.at;
		// The first move already lands inside the button and the second moves within it, so it
		// knows where the pointer is before the press.
		wm().MouseMoved(p.x - 1, p.y);
		wm().MouseMoved(p.x, p.y);
		Click(p.x, p.y, c.button);
		EXPECT_EQ(heard, c.heard);
		EXPECT_EQ(button->GetSelected(), c.selected);
		window->RemoveComponent(button);
		delete button;
	}
}

TEST_F(SaveButtons, ContextMenuEntriesAndTheSelectEntry)
{
	struct Case
	{
		int kind;
		std::vector<std::string> entries;
	} cases[] = {
		{ 0, { "Open", "Select", "View History", "More by this user" } },
		{ 1, { "Open", "Rename", "Delete" } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.kind);
		ui::SaveButton button(ui::Point(0, 0), ui::Point(153, 105), OnlineSave(5));
		button.AddContextMenu(c.kind);
		std::vector<std::string> texts;
		for (const ui::ContextMenuEntry& e : button.GetContextMenu()->GetEntries())
			texts.push_back(e.text);
		EXPECT_EQ(texts, c.entries);
	}

	auto* button = Add(new ui::SaveButton(ui::Point(100, 100), ui::Point(153, 105), OnlineSave(5)));
	button->SetActionCallback(new RecordingSaveAction(heard));
	button->SetSelectable(true);
	button->AddContextMenu(0);
	// The point lies inside the button, which covers x 100 to 252 and y 100 to 204. The menu is
	// expected to open exactly there.
	Click(150, 140, ui::ButtonRight);
	ui::ContextMenu* menu = button->GetContextMenu();
	ASSERT_EQ(wm().GetWindow(), menu);
	EXPECT_EQ(menu->position, ui::Point(150, 140));
	// Choose "Select": the menu closes, the button is selected and the entry says so.
	ui::Button* select = menu->GetButtons()[1];
	// Taken from the entry's screen position, because the menu is a window of its own placed at
	// the pointer.
	ui::Point at = select->GetScreenPos() + ui::Point(5, 5);
	wm().MouseMoved(at.x, at.y);
	Click(at.x, at.y);
	EXPECT_EQ(wm().GetWindow(), window);
	EXPECT_TRUE(button->GetSelected());
	// Exactly one report: choosing the entry must not also count as a click that opens the save.
	EXPECT_EQ(heard, (std::vector<std::string>{ "selected" }));
	// The menu object outlives its closing, so the changed text can be read from it here.
	EXPECT_EQ(menu->GetEntries()[1].text, "Deselect");
}

TEST_F(SaveButtons, AvatarIsFetchedOnceDrawnAndClicked)
{
	class Clicked : public ui::AvatarButtonAction
	{
	public:
		explicit Clicked(int& count) : count(count) {}
		void ActionCallback(ui::AvatarButton*) override { count++; }

	private:
		int& count;
	};
	// An empty user name asks for nothing, which is why the list below holds a single request for
	// two buttons.
	auto* nobody = Add(new ui::AvatarButton(ui::Point(0, 0), ui::Point(40, 40), ""));
	auto* avatar = Add(new ui::AvatarButton(ui::Point(300, 200), ui::Point(40, 40), "author"));
	int clicks = 0;
	avatar->SetActionCallback(new Clicked(clicks));
	wm().Tick();
	wm().Tick();
	EXPECT_EQ(pictures.asked, (std::vector<std::string>{ "avatar author 40x40" }));
	Deliver(1);
	ASSERT_NE(avatar->GetAvatar(), nullptr);
	EXPECT_EQ(nobody->GetAvatar(), nullptr);
	wm().Draw();
	EXPECT_EQ(Pixel(300, 200), kPictureColour);
	// The 40 x 40 picture covers x 300 to 339 and y 200 to 239, so this is its last pixel and
	// (340, 240) is the first one beyond.
	EXPECT_EQ(Pixel(339, 239), kPictureColour);
	EXPECT_EQ(Pixel(340, 240), 0u);
	wm().MouseMoved(310, 210);
	Click(310, 210);
	Click(310, 210, ui::ButtonMiddle); // presses, but only the left release acts
	EXPECT_EQ(clicks, 1);
}

TEST_F(SaveButtons, ListenerIdsLeaveTheSimulationsRandomNumbersAlone)
{
	SeedRand(12345);
	// Values in a braced list are evaluated from left to right, so the three draws are stored in
	// sequence order.
	const int expected[3] = { Rand(), Rand(), Rand() };
	SeedRand(12345);
	{
		// Both buttons are made and destroyed between seeding and drawing. A single Rand() call in
		// either would shift the sequence, and the first comparison would meet the second number.
		ui::SaveButton save(ui::Point(0, 0), ui::Point(153, 105), OnlineSave(5));
		ui::AvatarButton avatar(ui::Point(0, 0), ui::Point(40, 40), "author");
	}
	for (int e : expected)
		EXPECT_EQ(Rand(), e);
}
