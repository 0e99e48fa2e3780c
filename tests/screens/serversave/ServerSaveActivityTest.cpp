// The online save dialog against the fake service: the full form (what it starts with, what it
// sends, asking before publishing another's save, failures that keep the form), the quick form's
// background upload, and the game screen's uploads and votes through it.
#include <memory>
#include <string>
#include <vector>
#include "../client/FakeService.h"
#include "../client/WaitFor.h"
#include "../ui/ModalLoopSupport.h"
#include "../OnlineScreenSupport.h"
#include "client/Client.h"
#include "client/HTTP.h"
#include "client/User.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/GameView.h"
#include "save/GameSave.h"
#include "save/SaveInfo.h"
#include "save/WorldIO.h"
#include "screens/ScreenOpener.h"
#include "screens/serversave/ServerSaveActivity.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/Checkbox.h"
#include "ui/ConfirmPrompt.h"
#include "ui/CopyTextButton.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"
#include "ui/Input.h"
#include "ui/SaveIDMessage.h"
#include "ui/Textbox.h"

namespace
{
	// Copies every reported save into a list that belongs to the fixture. The dialog is handed
	// this object, so the results have to live outside it to be readable after the dialog has
	// gone.
	class RecordingUploads : public SaveUploadedCallback
	{
	public:
		explicit RecordingUploads(std::vector<std::unique_ptr<SaveInfo>>& reports) : reports(reports) {}
		void SaveUploaded(const SaveInfo& save) override { reports.push_back(std::make_unique<SaveInfo>(save)); }

	private:
		std::vector<std::unique_ptr<SaveInfo>>& reports;
	};

	class ServerSaveTest : public OnlineScreenTest
	{
	protected:
		void SetUp() override
		{
			OnlineScreenTest::SetUp();
			// A fatal failure in the base's SetUp returns from that function alone, so it has to
			// be checked here before going on.
			if (HasFatalFailure())
				return;
			// The smallest world with something in it: a single particle of dust. The simulation
			// is needed just to make the save and goes at the end of SetUp.
			auto sim = std::make_unique<Simulation>();
			sim->PartCreate(-1, 20, 20, PT_DUST);
			world.reset(Save(*sim));
			// Paused, so that the form's box starts checked and a test can show that unchecking it
			// changes what is sent.
			world->paused = true;
		}

		// A record by author holding a copy of the world.
		SaveInfo Record(const std::string& author, bool published = true, int id = 0)
		{
			SaveInfo record(id, 0, 0, 0, 0, author, "old title", "old words", published, {});
			// Each record gets its own copy, so no dialog works on the fixture's world.
			record.SetGameSave(new GameSave(*world));
			return record;
		}

		// The dialog puts itself on top when constructed, so nothing is pushed here. The pointer
		// isn't the test's to delete: a closed dialog is deleted by a later Tick and must not be
		// used after that.
		ServerSaveActivity* OpenForm(const SaveInfo& record)
		{
			return new ServerSaveActivity(record, new RecordingUploads(reports));
		}

		static ui::Textbox* Box(ui::Window* window, int index)
		{
			// The count goes down just for textboxes, since index-- is reached only after the cast
			// succeeds. In the form, 0 is the name and 1 the description.
			for (int i = 0; i < window->GetComponentCount(); i++)
				if (auto* box = dynamic_cast<ui::Textbox*>(window->GetComponent(i)); box && index-- == 0)
					return box;
			return nullptr;
		}

		// Matches the box's label exactly and gives null when there is none.
		static ui::Checkbox* Option(ui::Window* window, const std::string& text)
		{
			for (int i = 0; i < window->GetComponentCount(); i++)
				if (auto* box = dynamic_cast<ui::Checkbox*>(window->GetComponent(i)); box && box->GetText() == text)
					return box;
			return nullptr;
		}

		// What Return does depends on the top window: it sends a form, confirms a prompt or
		// dismisses a message. Tests with several presses in a row rely on that.
		static void PressReturn() { wm().KeyPressed(ui::KeyReturn, '\r', false, false, false); }
		static void PressEscape() { wm().KeyPressed(ui::KeyEscape, 0, false, false, false); }

		// The uploads the service got.
		std::vector<FakeService::Request> Uploads() const
		{
			std::vector<FakeService::Request> uploads;
			for (const FakeService::Request& request : service.Requests())
				if (request.path == "/Save.api")
					uploads.push_back(request);
			return uploads;
		}

		static std::string Part(const FakeService::Request& request, const std::string& name)
		{
			const FakeService::Request::Part* part = request.FindPart(name);
			return part ? part->data : "<none>";
		}

		// Ticks until the top window is no longer window (the quick form's task ends).
		static bool TickUntilGone(ui::Window* window)
		{
			// The window may already be deleted when the pointers are compared, so it is compared
			// and not dereferenced. False means the wait ran out.
			return WaitFor([window] {
				wm().Tick();
				return wm().GetWindow() != window;
			});
		}

		std::unique_ptr<GameSave> world;
		std::vector<std::unique_ptr<SaveInfo>> reports;
	};
}

TEST_F(ServerSaveTest, TheFormStartsFromTheRecordAndPublishesOnlyTheUsersOwnPublishedSave)
{
	LogIn();
	const struct
	{
		const char* author;
		bool published;
		bool publishChecked;
	} cases[] = { { "ann", true, true }, { "ann", false, false }, { "bob", true, false } };
	// Publish starts checked just for the first row, the user's own save that was already public.
	// The last row is public too, but it is bob's.
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::string(c.author) + (c.published ? " published" : " unpublished"));
		ServerSaveActivity* form = OpenForm(Record(c.author, c.published));
		EXPECT_EQ(Box(form, 0)->GetText(), "old title");
		EXPECT_EQ(Box(form, 1)->GetText(), "old words");
		EXPECT_EQ(Option(form, "Publish")->GetChecked(), c.publishChecked);
		EXPECT_TRUE(Option(form, "Paused")->GetChecked());
		// Escape drops the form without sending anything, and the Tick clears it away before the
		// next one opens.
		PressEscape();
		wm().Tick();
	}
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	EXPECT_TRUE(Uploads().empty());
	EXPECT_TRUE(reports.empty());
}

TEST_F(ServerSaveTest, AnUploadSendsTheFormShowsTheNewIdAndReportsTheSaveAsSent)
{
	LogIn();
	// The id 5 is there to be replaced: the report must carry the id the service gives, not this
	// one.
	ServerSaveActivity* form = OpenForm(Record("ann", false, 5));
	Box(form, 0)->SetText("Tower");
	Box(form, 1)->SetText("tall and thin");
	Option(form, "Publish")->SetChecked(true);
	Option(form, "Paused")->SetChecked(false);
	PressReturn();

	// No waiting is needed: the full form has finished its upload by the time the key press
	// returns.
	const std::vector<FakeService::Request> uploads = Uploads();
	ASSERT_EQ(uploads.size(), 1u);
	EXPECT_EQ(Part(uploads[0], "Name"), "Tower");
	EXPECT_EQ(Part(uploads[0], "Description"), "tall and thin");
	EXPECT_EQ(Part(uploads[0], "Publish"), "Public");
	const std::string data = Part(uploads[0], "Data");
	// The sent bytes are read back as a save. The record was paused, so an unpaused result shows
	// that the form's box was applied to the data.
	GameSave sent(std::vector<char>(data.begin(), data.end()));
	EXPECT_FALSE(sent.paused) << "the paused box decides";

	ASSERT_EQ(reports.size(), 1u);
	const SaveInfo& report = *reports[0];
	EXPECT_GT(report.GetID(), 0);
	EXPECT_NE(report.GetID(), 5);
	EXPECT_EQ(report.GetTitle(), "Tower");
	EXPECT_EQ(report.GetUserName(), "ann");
	EXPECT_TRUE(report.GetPublished());

	auto* shown = dynamic_cast<SaveIDMessage*>(wm().GetWindow());
	ASSERT_NE(shown, nullptr);
	std::string idText;
	// The id is shown on a button that copies it, so its text is what the user would paste.
	for (int i = 0; i < shown->GetComponentCount(); i++)
		if (auto* box = dynamic_cast<ui::CopyTextButton*>(shown->GetComponent(i)))
			idText = box->GetText();
	EXPECT_EQ(idText, std::to_string(report.GetID()));
	PressEscape();
	wm().Tick();
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView()) << "the form went before the id was shown";
}

TEST_F(ServerSaveTest, PublishingAnotherUsersSaveAsksFirstAndUnpublishedGoesUpWithoutAsking)
{
	LogIn();
	ServerSaveActivity* form = OpenForm(Record("bob"));
	// The box starts off for another user's save, so it has to be checked before the question can
	// come up.
	Option(form, "Publish")->SetChecked(true);
	PressReturn();
	ASSERT_NE(dynamic_cast<ConfirmPrompt*>(wm().GetWindow()), nullptr);
	EXPECT_EQ(TopWindowTexts(), "Publish|This save was created by bob, you're about to publish this under your own "
	                            "name; If you haven't been given permission by the author to do so, please uncheck "
	                            "the publish box, otherwise continue|");
	PressEscape();
	// Declining goes back to the same form with nothing sent, and the publish box is still checked
	// for the next try.
	EXPECT_EQ(wm().GetWindow(), form);
	EXPECT_TRUE(Uploads().empty());

	// The first press raises the question again and the second confirms it.
	PressReturn();
	PressReturn(); // confirmed
	ASSERT_EQ(Uploads().size(), 1u);
	EXPECT_EQ(Part(Uploads()[0], "Publish"), "Public");
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_EQ(reports[0]->GetUserName(), "ann") << "published under the user's own name";
	wm().Tick();

	form = OpenForm(Record("bob"));
	PressReturn(); // the publish box starts off: no question
	ASSERT_EQ(Uploads().size(), 2u);
	// Left unchecked, the upload goes up as private even though bob's record was published.
	EXPECT_EQ(Part(Uploads()[1], "Publish"), "Private");
	EXPECT_EQ(reports.size(), 2u);
}

TEST_F(ServerSaveTest, AFailedUploadSaysWhyAndKeepsTheFormWithWhatWasTyped)
{
	const struct
	{
		const char* name;
		// Prepares the service for the failure; the logged out row needs nothing because its
		// upload fails for want of a user.
		std::function<void(FakeService&)> fault;
		bool loggedIn;
		std::string message;
	} cases[] = {
		{ "refused", [](FakeService& s) { s.SetReply("/Save.api", 200, "Save is too large"); }, true,
		  "Upload failed with error:\nSave is too large" },
		{ "not found", [](FakeService& s) { s.SetFault("/Save.api", FakeService::Fault::Html404); }, true,
		  "Upload failed with error:\nThe service gave no answer." },
		{ "stalled", [](FakeService& s) { s.SetFault("/Save.api", FakeService::Fault::Stall); }, true,
		  "Upload failed with error:\nThe service gave no answer." },
		{ "logged out", [](FakeService&) {}, false, "Upload failed with error:\nNot authenticated" },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Undoes the login of the case before, so that the logged out row really runs without a
		// user.
		Client::Ref().SetAuthUser(User(0, ""));
		if (c.loggedIn)
			LogIn();
		c.fault(service);
		ServerSaveActivity* form = OpenForm(Record("ann"));
		Box(form, 0)->SetText("typed name");
		Box(form, 1)->SetText("typed words");
		PressReturn();
		ASSERT_NE(dynamic_cast<ErrorMessage*>(wm().GetWindow()), nullptr);
		EXPECT_EQ(TopWindowTexts(), "Error|" + c.message + "|");
		// Dismisses the error, which must uncover the same form and not a new one.
		PressReturn();
		ASSERT_EQ(wm().GetWindow(), form) << "the form stays for another try";
		EXPECT_EQ(Box(form, 0)->GetText(), "typed name");
		EXPECT_EQ(Box(form, 1)->GetText(), "typed words");
		EXPECT_TRUE(reports.empty());

		// The retry has to succeed, so whatever made the first try fail is removed: the fault
		// here, the missing login below.
		service.ClearFaults();
		if (!c.loggedIn)
			LogIn();
		PressReturn(); // the same form again, now the service takes it
		ASSERT_EQ(reports.size(), 1u);
		EXPECT_EQ(reports[0]->GetTitle(), "typed name");
		// The list is shared by all rows, and the next one again expects exactly one report.
		reports.clear();
		PressEscape(); // the id message
		wm().Tick();
		EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	}
}

TEST_F(ServerSaveTest, AnEmptyNameSendsNothingAndTheDescriptionStopsAt254Characters)
{
	LogIn();
	ServerSaveActivity* form = OpenForm(Record("ann"));
	Box(form, 0)->SetText("");
	PressReturn();
	EXPECT_EQ(TopWindowTexts(), "Error|You must specify a save name.|");
	PressReturn();
	EXPECT_EQ(wm().GetWindow(), form);
	// The name is checked before anything is sent, so the service sees no request at all.
	EXPECT_TRUE(Uploads().empty());

	ui::Textbox* description = Box(form, 1);
	description->SetText("");
	// The text is typed, not set, so it goes through the keyboard path and needs the focus on the
	// box. Of 300 characters the first 254 stay.
	form->SetFocus(description);
	Type(std::string(300, 'w'));
	EXPECT_EQ(description->GetText(), std::string(254, 'w'));
}

TEST_F(ServerSaveTest, TheHelpButtonsShowTheirTexts)
{
	OpenForm(Record("ann"));
	// Each title is both the caption of the button and the heading of the message it opens.
	for (const char* title : { "Publishing Info", "Save Uploading Rules" })
	{
		ASSERT_TRUE(uitest::ClickButton(title)) << title;
		ASSERT_NE(dynamic_cast<InformationMessage*>(wm().GetWindow()), nullptr);
		// Searching backwards from position 0 can match at the start alone, so this tests that the
		// texts begin with the title without repeating the long text.
		EXPECT_EQ(TopWindowTexts().rfind(std::string(title) + "|", 0), 0u) << TopWindowTexts();
		PressReturn();
	}
	EXPECT_NE(dynamic_cast<ServerSaveActivity*>(wm().GetWindow()), nullptr);
}

TEST_F(ServerSaveTest, TheQuickFormUploadsInTheBackgroundAndReportsTheIdTheServiceGave)
{
	LogIn();
	// The true picks the quick form, which shows no fields and starts uploading at once with the
	// record's own title.
	auto* quick = new ServerSaveActivity(Record("ann", true, 5), true, new RecordingUploads(reports));
	EXPECT_EQ(TopWindowTexts(), "Saving to server...|");
	PressEscape();
	EXPECT_EQ(wm().GetWindow(), quick) << "nothing closes it but the end of the upload";
	// Ticking lets the finished task close the dialog; the report is checked after that.
	ASSERT_TRUE(TickUntilGone(quick));
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	ASSERT_EQ(Uploads().size(), 1u);
	EXPECT_EQ(Part(Uploads()[0], "Name"), "old title");
	ASSERT_EQ(reports.size(), 1u);
	EXPECT_GT(reports[0]->GetID(), 0);
	EXPECT_NE(reports[0]->GetID(), 5) << "the service's id, not the one the dialog was given";
}

TEST_F(ServerSaveTest, AFailedQuickUploadShowsTheReasonAloneAndReportsNothing)
{
	const struct
	{
		const char* name;
		bool loggedIn;
		std::string message;
	} cases[] = { { "refused", true, "Save is too large" }, { "logged out", false, "Not authenticated" } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		Client::Ref().SetAuthUser(User(0, ""));
		if (c.loggedIn)
			LogIn();
		// Set for both rows, but the logged out one must fail with its own message before this
		// reply plays a part.
		service.SetReply("/Save.api", 200, "Save is too large");
		auto* quick = new ServerSaveActivity(Record("ann", true, 5), true, new RecordingUploads(reports));
		ASSERT_TRUE(TickUntilGone(quick));
		ASSERT_NE(dynamic_cast<ErrorMessage*>(wm().GetWindow()), nullptr);
		// The reason stands alone here, without the "Upload failed with error:" line that the full
		// form puts in front.
		EXPECT_EQ(TopWindowTexts(), "Error|" + c.message + "|");
		PressReturn();
		wm().Tick();
		EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
		EXPECT_TRUE(reports.empty());
		// Takes away the reply in case the upload never used it up.
		service.ClearFaults();
	}
}

TEST_F(ServerSaveTest, AQuickFormClosedWhileItsUploadStallsWaitsForItAndReportsNothing)
{
	LogIn();
	service.SetFault("/Save.api", FakeService::Fault::Stall);
	auto* quick = new ServerSaveActivity(Record("ann"), true, new RecordingUploads(reports));
	// Closed from code, because the quick form ignores Escape.
	quick->Exit();
	wm().Tick(); // deletes it: the task is waited for
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	// The upload ends while the dialog is being deleted, and that must not produce a report.
	EXPECT_TRUE(reports.empty());
}

// From the game screen, through the screens the shell hands in.
TEST_F(ServerSaveTest, FromTheGameAnUploadBecomesTheHeldSaveWithTheAuthorsOwnVote)
{
	LogIn();
	controller->OpenSaveWindow();
	ASSERT_NE(dynamic_cast<ServerSaveActivity*>(wm().GetWindow()), nullptr);
	// The text goes in without setting a focus, so the form has to open with the cursor in the
	// name box.
	Type("My tower");
	PressReturn();
	ASSERT_NE(dynamic_cast<SaveIDMessage*>(wm().GetWindow()), nullptr);
	const SaveInfo* held = model->GetSave();
	ASSERT_TRUE(held);
	EXPECT_GT(held->GetID(), 0);
	EXPECT_EQ(held->GetTitle(), "My tower");
	// The record held after an upload already counts the author's vote: one up, and cast by this
	// user.
	EXPECT_EQ(held->GetVote(), 1);
	EXPECT_EQ(held->GetVotesUp(), 1);

	// Saving again is the author's quick resave.
	PressEscape();
	wm().Tick();
	// The held save now has an id and belongs to the logged-in user, so this opens the quick form
	// with no fields to fill in.
	controller->SaveAsCurrent();
	ui::Window* quick = wm().GetWindow();
	ASSERT_NE(dynamic_cast<ServerSaveActivity*>(quick), nullptr);
	ASSERT_TRUE(TickUntilGone(quick));
	EXPECT_EQ(Uploads().size(), 2u);
	EXPECT_EQ(Part(Uploads()[1], "Name"), "My tower");
}

TEST_F(ServerSaveTest, VotingTwiceSendsOneVoteAndARefusedVoteSaysWhy)
{
	LogIn();
	FakeService::Save save;
	save.id = 9;
	save.name = "theirs";
	save.user = "bob";
	service.AddSave(save);
	const struct
	{
		const char* name;
		int direction;
		const char* refusal; // null: the service takes the vote
		int voteAfter;
	} cases[] = { { "up", 1, nullptr, 1 }, { "down", -1, nullptr, -1 }, { "refused", 1, "Cannot vote", 0 } };
	int votesSent = 0;
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The service knows save 9 but not 12345, so the last row's vote is refused. A new record
		// without a vote is made for each row; otherwise the down vote would be held back as
		// already voted.
		SaveInfo held(c.refusal ? 12345 : 9, 0, 0, 0, 0, "bob", "theirs", "", true, {});
		model->SetSave(&held);
		controller->Vote(c.direction);
		votesSent++;
		if (c.refusal)
		{
			EXPECT_EQ(TopWindowTexts(), std::string("Error while voting|Could not vote: ") + c.refusal + "|");
			PressReturn();
		}
		else
			controller->Vote(c.direction); // voted already: not sent again
		// Counts all votes since the start of the test, so the totals must be 1, 2 and 3. The
		// refused vote did reach the service, and the repeated ones did not.
		int sent = 0;
		for (const FakeService::Request& request : service.Requests())
			sent += request.path == "/Vote.api";
		EXPECT_EQ(sent, votesSent);
		EXPECT_EQ(Part(service.Requests().back(), "Action"), c.direction == 1 ? "Up" : "Down");
		// A refused vote leaves the held save at 0.
		EXPECT_EQ(model->GetSave()->GetVote(), c.voteAfter);
		EXPECT_EQ(wm().GetWindow(), (ui::Window*)controller->GetView());
	}
}
