// The login screen against the fake service, opened from the game screen as the shell opens
// it: signing in, the service's refusals shown without losing what was typed, signing out, and
// dismissing the window, which changes nobody's login.
#include <string>
#include "../ControllerScreenSupport.h"
#include "../OnlineScreenSupport.h"
#include "game/GameView.h"
#include "screens/login/LoginController.h"
#include "screens/login/LoginModel.h"
#include "screens/login/LoginView.h"
#include "ui/Button.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ModalLoopSupport.h"

namespace
{
	class LoginScreenTest : public OnlineScreenTest
	{
	protected:
		// The login window on top, or null.
		static LoginView* TopLogin() { return dynamic_cast<LoginView*>(wm().GetWindow()); }

		// Types into the login window's boxes (replacing what they hold) and presses Return.
		static void SignIn(LoginView* view, const std::string& name, const std::string& password)
		{
			view->GetUserNameBox()->SetText(name);
			view->SetFocus(view->GetPasswordBox());
			Type(password);
			wm().KeyPressed(ui::KeyReturn, '\r', false, false, false);
		}

		// Ticks until the window has reached the height it aims at.
		static void Settle(LoginView* view)
		{
			for (int i = 0; i < 200 && view->size.y != view->GetTargetSize().y; i++)
				wm().Tick();
		}
	};
}

TEST_F(LoginScreenTest, SignInShowsTheOutcomeAndOnlySuccessChangesTheUser)
{
	const std::string web = "http://" + service.ServiceHost();
	const struct
	{
		const char* what;
		std::string password;
		std::function<void(FakeService&)> misbehave;
		std::string status; // the info label's text after the attempt ("" when the window closed)
	} cases[] = {
		{ "right password", "secret pass", nullptr, "" },
		{ "wrong password", "guess", nullptr, "Error: Wrong password" },
		{ "banned", "secret pass",
		  [](FakeService& s) { s.SetReply("/Login.json", 200, R"({"Status":0,"Error":"Spamming. Ban expire in 3 days"})"); },
		  "Error: Spamming. Login at " + web + " in order to see the full ban reason. Ban expires in 3 days" },
		{ "service page instead of a reply", "secret pass", [](FakeService& s) { s.SetFault("/Login.json", FakeService::Fault::Html404); },
		  "Error: " },
	};
	service.AddUser("ann", "secret pass", 42);
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		Client::Ref().SetAuthUser(User(0, ""));
		if (c.misbehave)
			c.misbehave(service);
		controller->OpenLogin();
		LoginView* view = TopLogin();
		ASSERT_NE(nullptr, view);
		SignIn(view, "ann", c.password);

		if (c.status.empty())
		{
			EXPECT_NE(view, wm().GetWindow());
			EXPECT_EQ(42, Client::Ref().GetAuthUser().ID);
			EXPECT_EQ("ann", model->GetUser().Username); // what the game screen shows
			controller->Update();                          // the exited screen is let go
			continue;
		}
		ASSERT_EQ(view, wm().GetWindow());
		const std::string shown = view->GetInfoLabel()->GetText();
		if (c.status == "Error: ")
		{
			EXPECT_GT(shown.size(), c.status.size()) << shown; // some reason follows
		}
		EXPECT_EQ(0u, shown.find(c.status)) << shown;
		EXPECT_TRUE(view->GetInfoLabel()->IsVisible());
		EXPECT_EQ(0, Client::Ref().GetAuthUser().ID);
		EXPECT_EQ("ann", view->GetUserNameBox()->GetText()); // nothing typed is lost
		EXPECT_EQ(c.password, view->GetPasswordBox()->GetText());
		service.ClearFaults();
		wm().KeyPressed(ui::KeyEscape, 0, false, false, false);
	}
	// The password went only into the login hash.
	EXPECT_EQ(std::string::npos, service.AllRequestBytes().find("secret pass"));
}

TEST_F(LoginScreenTest, SignOutLogsTheCurrentUserOutWithoutAskingTheService)
{
	LogIn();
	const int requests = service.RequestCount();
	controller->OpenLogin();
	LoginView* view = TopLogin();
	ASSERT_NE(nullptr, view);
	EXPECT_EQ("ann", view->GetUserNameBox()->GetText());
	EXPECT_TRUE(view->GetPasswordBox()->GetHidden());

	ASSERT_TRUE(uitest::ClickButton("Sign Out"));
	EXPECT_NE(view, wm().GetWindow());
	EXPECT_EQ(0, Client::Ref().GetAuthUser().ID);
	EXPECT_EQ(0, model->GetUser().ID);
	EXPECT_EQ(requests, service.RequestCount());
}

TEST_F(LoginScreenTest, LeavingTellsTheCallbackOnlyThroughTheButtons)
{
	LogIn();
	const struct
	{
		const char* what;
		std::function<void(LoginView*)> leave;
		int userAfter;
		int exits;
	} cases[] = {
		{ "escape", [](LoginView*) { uitest::PressKey(ui::KeyEscape); }, 42, 0 },
		{ "press outside", [](LoginView*) { Click(2, 2); }, 42, 0 },
		{ "sign out", [](LoginView*) { uitest::ClickButton("Sign Out"); }, 0, 1 },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		int exits = 0;
		CountingCallback callback(exits);
		{
			LoginController login(&callback);
			wm().PushWindow(login.GetView());
			c.leave(login.GetView());
			EXPECT_NE(login.GetView(), wm().GetWindow());
			EXPECT_TRUE(login.HasExited()); // so whoever opened it can let it go
		}
		EXPECT_EQ(c.userAfter, Client::Ref().GetAuthUser().ID);
		EXPECT_EQ(c.exits, exits);
	}
}

TEST_F(LoginScreenTest, WindowHeightFollowsTheLatestMessageWithoutDrifting)
{
	service.AddUser("ann", "secret pass", 42);
	controller->OpenLogin();
	LoginView* view = TopLogin();
	ASSERT_NE(nullptr, view);
	const std::string longReason(150, 'x');
	const std::string reasons[] = { longReason, "short", longReason + " again", "short" };
	for (const std::string& reason : reasons)
	{
		SCOPED_TRACE(reason);
		service.SetReply("/Login.json", 200, R"({"Status":0,"Error":")" + reason + "\"}");
		SignIn(view, "ann", "");
		const int label = view->GetInfoLabel()->GetSize().y;
		EXPECT_EQ(LoginView::Height + label + 2, view->GetTargetSize().y);
		Settle(view);
		EXPECT_EQ(view->GetTargetSize().y, view->size.y);
		EXPECT_EQ(view->size.y - 17, uitest::FindButton("Sign in")->GetPosition().y);
		EXPECT_EQ(view->size.y - 17, uitest::FindButton("Sign Out")->GetPosition().y);
	}
	// Each tick goes a fifth of the way, and at least a pixel.
	service.SetReply("/Login.json", 200, R"({"Status":0,"Error":")" + longReason + "\"}");
	SignIn(view, "ann", "");
	service.SetReply("/Login.json", 200, R"({"Status":0,"Error":"short"})");
	SignIn(view, "ann", "");
	Settle(view);
	int height = view->size.y;
	service.SetReply("/Login.json", 200, R"({"Status":0,"Error":")" + longReason + "\"}");
	SignIn(view, "ann", "");
	const int target = view->GetTargetSize().y;
	while (height != target)
	{
		const int step = (target - height) / 5 ? (target - height) / 5 : 1;
		wm().Tick();
		EXPECT_EQ(height + step, view->size.y);
		height = view->size.y;
	}
}

TEST_F(LoginScreenTest, TabMovesBetweenTheBoxes)
{
	controller->OpenLogin();
	LoginView* view = TopLogin();
	ASSERT_NE(nullptr, view);
	EXPECT_TRUE(view->HasFocus(view->GetUserNameBox()));
	uitest::PressKey(ui::KeyTab);
	EXPECT_TRUE(view->HasFocus(view->GetPasswordBox()));
	Type("pw");
	uitest::PressKey(ui::KeyTab);
	EXPECT_TRUE(view->HasFocus(view->GetUserNameBox()));
	EXPECT_EQ("pw", view->GetPasswordBox()->GetText());
	EXPECT_EQ("", view->GetUserNameBox()->GetText());
}

TEST(LoginModelText, BanNoticePointsAtTheWebSite)
{
	const struct
	{
		std::string error;
		std::string shown;
	} cases[] = {
		{ "Wrong password", "Wrong password" },
		{ "Abuse. Ban expire in 2 hours", "Abuse. Login at http://w in order to see the full ban reason. Ban expires in 2 hours" },
		{ ". Ban expire in", ". Login at http://w in order to see the full ban reason. Ban expires in" },
		{ "Ban expire in 2 hours", "Ban expire in 2 hours" }, // the phrase starts with the full stop
	};
	for (const auto& c : cases)
		EXPECT_EQ(c.shown, LoginModel::RewriteBanNotice(c.error, "http://w")) << c.error;
}
