// The profile window against the fake service, opened from the game screen: one's own profile
// is edited and saved, anyone else's is shown read-only, and every failure of the service is
// shown while nothing typed is lost.
#include <chrono>
#include <string>
#include <thread>
#include <vector>
#include "../OnlineScreenSupport.h"
#include "ModalLoopSupport.h"
#include "screens/login/LoginView.h"
#include "screens/profile/ProfileActivity.h"
#include "ui/Button.h"
#include "ui/ErrorMessage.h"
#include "ui/Label.h"
#include "ui/OpenLink.h"
#include "ui/ScrollPanel.h"
#include "ui/Textbox.h"

namespace
{
	// Held in a static so that RecordLink, a free function with no fixture to write into, can
	// reach it. The list outlives a test, so a test that reads it clears it first.
	std::vector<std::string>& OpenedLinks()
	{
		static std::vector<std::string> links;
		return links;
	}
	void RecordLink(const std::string& url) { OpenedLinks().push_back(url); }

	// Tests hold the profile window as a raw pointer while the window manager deletes it: once it
	// has closed and a Tick has run, the pointer must not be dereferenced.
	class ProfileActivityTest : public OnlineScreenTest
	{
	protected:
		void TearDown() override
		{
			// The link opener is global, so RecordLink is removed before the next test.
			ui::SetLinkOpener(nullptr);
			OnlineScreenTest::TearDown();
		}

		// Sets the service's stored profiles, as JSON: {"name": {"Biography", "Location"}}.
		void Profiles(const std::string& json) { service.SetState("profiles", json); }

		// The profile window opened from the game screen for the logged-in user, or through the
		// seam for name; null when none came up.
		ProfileActivity* Open(const std::string& name = "")
		{
			if (name.empty())
				controller->OpenProfile();
			else
				opener.OpenProfile(name);
			// The cast also gives null when another window came up instead, such as the login
			// window for a logged-out user.
			return dynamic_cast<ProfileActivity*>(wm().GetWindow());
		}

		// Loading ends on failure as well as success, so a true result says only that the fetch is
		// over. Tests of failed fetches wait with it too.
		static bool Loaded(ProfileActivity* profile)
		{
			return Pump([&] { return !profile->IsLoading(); });
		}

		// The texts of the window's labels (not the boxes), one after the other.
		static std::string Texts(ui::Window* window)
		{
			std::string texts;
			// A Textbox is itself a Label, hence the second cast to leave boxes out. Only direct
			// children are visited, so a label inside a scroll panel is missing from the result. A
			// null window gives an empty string.
			for (int i = 0; window && i < window->GetComponentCount(); i++)
				if (auto* label = dynamic_cast<ui::Label*>(window->GetComponent(i)); label && !dynamic_cast<ui::Textbox*>(label))
					texts += label->GetText() + "|";
			return texts;
		}

		// The last request the service got for path, with an empty method when there was none.
		FakeService::Request LastRequestTo(const std::string& path) const
		{
			// Later matches overwrite earlier ones, which leaves the most recent.
			FakeService::Request last;
			for (const FakeService::Request& request : service.Requests())
				if (request.path == path)
					last = request;
			return last;
		}
	};
}

TEST_F(ProfileActivityTest, OwnProfileIsEditedAndSaved)
{
	LogIn();
	Profiles(R"({"ann": {"Biography": "I like sand", "Location": "Coast"}})");
	ProfileActivity* profile = Open();
	ASSERT_NE(nullptr, profile);
	EXPECT_TRUE(profile->IsEditable());
	ASSERT_TRUE(Loaded(profile));

	auto* location = dynamic_cast<ui::Textbox*>(profile->GetLocation());
	auto* bio = dynamic_cast<ui::Textbox*>(profile->GetBiography());
	ASSERT_NE(nullptr, location);
	ASSERT_NE(nullptr, bio);
	EXPECT_EQ("Coast", location->GetText());
	EXPECT_EQ("I like sand", bio->GetText());
	// The editable biography starts at y = 69 + 17 = 86, 5 pixels lower than the 64 + 17 = 81 of
	// the read-only layout checked in the next test.
	EXPECT_EQ(69, bio->GetPosition().y - 17); // the biography's heading sits under the box

	location->SetText("Hills");
	bio->SetText("I like lava");
	ASSERT_TRUE(uitest::ClickButton("Save"));
	// Looked up before anything is pumped, so this sees the state between sending and the reply.
	// The lock keeps a second click from sending the profile again.
	ui::Button* saving = uitest::FindButton("Saving...");
	ASSERT_NE(nullptr, saving);
	EXPECT_TRUE(saving->IsLocked());
	// A successful save closes the window by itself; from here profile is only compared, not used.
	ASSERT_TRUE(Pump([&] { return wm().GetWindow() != profile; }));

	const FakeService::Request sent = LastRequestTo("/Profile.json");
	ASSERT_NE(nullptr, sent.FindPart("Location"));
	ASSERT_NE(nullptr, sent.FindPart("Biography"));
	EXPECT_EQ("Hills", sent.FindPart("Location")->data);
	EXPECT_EQ("I like lava", sent.FindPart("Biography")->data);
	// The parts above show what was sent; this shows that the service stored it.
	EXPECT_NE(std::string::npos, service.State("profiles").find("I like lava"));
}

TEST_F(ProfileActivityTest, SomeoneElsesProfileIsReadOnly)
{
	LogIn();
	service.AddUser("bob", "x", 7);
	// Long enough to outgrow the window, which forces the scrolling layout.
	const std::string longBio(900, 'w');
	const struct
	{
		const char* what;
		std::string profiles;
		// The long biography is absent from its row because its label sits in the scroll panel,
		// where Texts does not look.
		std::string texts; // of the window's labels once loaded
		bool scrolls;
	} cases[] = {
		{ "empty", "{}", "bob|Location|\bg(no location)|Biography|\bg(no bio)|", false },
		{ "filled", R"({"bob": {"Biography": "Hi", "Location": "Town"}})", "bob|Location|Town|Biography|Hi|", false },
		{ "long biography", R"({"bob": {"Biography": ")" + longBio + R"(", "Location": "Town"}})",
		  "bob|Location|Town|Biography|", true },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		Profiles(c.profiles);
		ProfileActivity* profile = Open("bob");
		ASSERT_NE(nullptr, profile);
		EXPECT_FALSE(profile->IsEditable());
		ASSERT_TRUE(Loaded(profile));
		EXPECT_EQ(c.texts, Texts(profile));
		EXPECT_EQ(nullptr, uitest::FindButton("Save"));
		EXPECT_EQ(nullptr, uitest::FindButton("Edit Avatar"));
		// With no "Save" beside it, "Close" takes the full width.
		EXPECT_EQ(ProfileActivity::Width, uitest::FindButton("Close")->GetSize().x);
		EXPECT_EQ(nullptr, dynamic_cast<ui::Textbox*>(profile->GetBiography()));

		ui::Component* bio = profile->GetBiography();
		ASSERT_NE(nullptr, bio);
		// The parent tells the two layouts apart: a long biography hangs in a scroll panel, a
		// short one does not.
		auto* panel = dynamic_cast<ui::ScrollPanel*>(bio->GetParent());
		EXPECT_EQ(c.scrolls, panel != nullptr);
		if (panel)
		{
			EXPECT_EQ(longBio, static_cast<ui::Label*>(bio)->GetText());
			// The scrolled area is the label's height plus 8 pixels, so it follows the length of
			// the text.
			EXPECT_EQ(bio->GetSize().y + 8, panel->innerSize.y);
			// The panel must leave the bottom 20 pixels of the window free.
			EXPECT_LE(panel->GetPosition().y + panel->GetSize().y, ProfileActivity::Height - 20);
		}
		else
			EXPECT_EQ(64 + 17, bio->GetPosition().y);
		EXPECT_TRUE(uitest::ClickButton("Close"));
		// Lets the closed window be deleted before the next row opens its own.
		wm().Tick();
	}
}

TEST_F(ProfileActivityTest, ARefusedSaveIsReportedAndKeepsTheEdits)
{
	LogIn();
	Profiles(R"({"ann": {"Biography": "old", "Location": "old"}})");
	const struct
	{
		const char* what;
		// Makes the service fail the next save in one particular way. The "refused" row answers
		// with HTTP 200 and Status 0, so the window has to go by the reply's content, not by the
		// HTTP code.
		std::function<void(FakeService&)> misbehave;
	} cases[] = {
		{ "refused", [](FakeService& s) { s.SetReply("/Profile.json", 200, R"({"Status":0,"Error":"Not allowed"})"); } },
		{ "page instead of a reply", [](FakeService& s) { s.SetFault("/Profile.json", FakeService::Fault::Html404); } },
		{ "cut off", [](FakeService& s) { s.SetFault("/Profile.json", FakeService::Fault::CloseMidBody); } },
		{ "no answer", [](FakeService& s) { s.SetFault("/Profile.json", FakeService::Fault::Stall); } },
	};
	// One window serves all four failures, so each row also shows that the window still works
	// after the one before.
	ProfileActivity* profile = Open();
	ASSERT_NE(nullptr, profile);
	ASSERT_TRUE(Loaded(profile));
	auto* bio = static_cast<ui::Textbox*>(profile->GetBiography());
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		c.misbehave(service);
		bio->SetText(std::string("typed while ") + c.what);
		ASSERT_TRUE(uitest::ClickButton("Save"));
		// Saving ends on failure too; the message on top is what tells the outcomes apart.
		ASSERT_TRUE(Pump([&] { return !profile->IsSaving(); }));
		ui::Window* top = wm().GetWindow();
		ASSERT_NE(nullptr, dynamic_cast<ErrorMessage*>(top));
		EXPECT_NE(std::string::npos, Texts(top).find("Could not save the profile")) << Texts(top);
		ASSERT_TRUE(uitest::ClickButton("Dismiss"));
		wm().Tick();

		ASSERT_EQ(profile, wm().GetWindow());
		EXPECT_EQ(std::string("typed while ") + c.what, bio->GetText());
		ui::Button* save = uitest::FindButton("Save");
		ASSERT_NE(nullptr, save);
		EXPECT_FALSE(save->IsLocked());
		// The stored profile must still hold its old text after the failed save.
		EXPECT_NE(std::string::npos, service.State("profiles").find("old"));
		// Removes this row's fault so that it cannot affect the next row or the final save.
		service.ClearFaults();
	}
	// Sent again, the edits arrive.
	ASSERT_TRUE(uitest::ClickButton("Save"));
	ASSERT_TRUE(Pump([&] { return wm().GetWindow() != profile; }));
	// The last row's text is the one still in the box, so that is what arrives.
	EXPECT_NE(std::string::npos, service.State("profiles").find("typed while no answer"));
}

TEST_F(ProfileActivityTest, AFailedFetchIsShownAndTheWindowStillCloses)
{
	LogIn();
	const FakeService::Fault faults[] = { FakeService::Fault::Html404, FakeService::Fault::CloseMidBody,
	                                      FakeService::Fault::Stall };
	for (FakeService::Fault fault : faults)
	{
		SCOPED_TRACE(int(fault));
		service.SetFault("/User.json", fault);
		ProfileActivity* profile = Open();
		ASSERT_NE(nullptr, profile);
		ASSERT_TRUE(Loaded(profile));
		EXPECT_NE(std::string::npos, Texts(profile).find("Could not load the profile of ann.")) << Texts(profile);
		// No biography component is built without a loaded profile, so callers must expect null
		// here.
		EXPECT_EQ(nullptr, profile->GetBiography());
		// Nothing to save, so "Save" sends nothing.
		const int requests = service.RequestCount();
		EXPECT_TRUE(uitest::ClickButton("Save"));
		EXPECT_FALSE(profile->IsSaving());
		// The count was taken just before the click, so a request sent by "Save" would show.
		EXPECT_EQ(requests, service.RequestCount());
		EXPECT_TRUE(uitest::ClickButton("Close"));
		wm().Tick();
		EXPECT_NE(profile, wm().GetWindow());
		service.ClearFaults();
	}
}

TEST_F(ProfileActivityTest, ClosedWhileLoadingHearsNothingLater)
{
	LogIn();
	// Holds replies back for 300 milliseconds, which leaves time to click "Save" and "Close" while
	// the fetch is still under way.
	service.SetState("delay", "300");
	ProfileActivity* profile = Open();
	ASSERT_NE(nullptr, profile);
	// Save before the profile is there does nothing.
	EXPECT_TRUE(uitest::ClickButton("Save"));
	EXPECT_FALSE(profile->IsSaving());
	EXPECT_TRUE(uitest::ClickButton("Close"));
	wm().Tick(); // deleted now
	// Deleting the window must take its registration out of the broker, or the late reply would be
	// delivered to a destroyed object.
	EXPECT_EQ(0u, RequestBroker::Ref().RegistrationCount());
	// The reply still comes, after the delay, and goes nowhere.
	ASSERT_TRUE(WaitFor([&] { return service.RequestCount() > 1; }));
	// 700 milliseconds outlasts the 300 of the delay. The loop keeps ticking the client and the
	// windows, so a reply that still had a listener would reach it here.
	const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
	while (std::chrono::steady_clock::now() < until)
	{
		Client::Ref().Tick();
		wm().Tick();
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	EXPECT_EQ(controller->GetView(), wm().GetWindow());
	// The profile fetch is still the last request, so the early "Save" sent nothing after it.
	EXPECT_EQ("/User.json", service.RequestAt(service.RequestCount() - 1).path);
}

TEST_F(ProfileActivityTest, OpenedWhileLoggedOutAsksForALoginAndEscapeDoesNotClose)
{
	controller->OpenProfile();
	EXPECT_NE(nullptr, dynamic_cast<LoginView*>(wm().GetWindow()));
	EXPECT_EQ(0, service.RequestCount());
	// This Escape goes to the login window; the one below goes to the profile.
	uitest::PressKey(ui::KeyEscape);

	LogIn();
	ProfileActivity* profile = Open();
	ASSERT_NE(nullptr, profile);
	uitest::PressKey(ui::KeyEscape);
	// A press outside the profile must not close it either. The Tick after it gives a closed
	// window the chance to go before the check.
	Click(1, 1);
	wm().Tick();
	EXPECT_EQ(profile, wm().GetWindow());
}

TEST_F(ProfileActivityTest, EditAvatarOpensTheServicePage)
{
	// Must be set before the click, so that the address lands in the list instead of being opened.
	ui::SetLinkOpener(RecordLink);
	OpenedLinks().clear();
	LogIn();
	ProfileActivity* profile = Open();
	ASSERT_NE(nullptr, profile);
	ASSERT_TRUE(Loaded(profile));
	ASSERT_TRUE(uitest::ClickButton("Edit Avatar"));
	// Comparing the whole list also proves that exactly one link was opened.
	EXPECT_EQ(std::vector<std::string>{ "http://" + service.ServiceHost() + "/Profile/Avatar.html" }, OpenedLinks());
}
