// The save preview against the fake service, driven through the window manager: the save and
// its comments arrive, the user opens it into the game, comments, favourites and reports, and
// each failure of the service shows its message without losing what was typed.
#include <memory>
#include <string>
#include <vector>

#include "../OnlineScreenSupport.h"
#include "../ControllerScreenSupport.h"
#include "game/GameModel.h"
#include "graphics/PixelBuffer.h"
#include "client/WebRequest.h"
#include "save/SaveInfo.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewModel.h"
#include "screens/preview/PreviewView.h"
#include "ui/Button.h"
#include "ui/CopyTextButton.h"
#include "ui/ErrorMessage.h"
#include "ui/Input.h"
#include "ui/ScrollPanel.h"
#include "ui/TextPrompt.h"
#include "ui/Textbox.h"

namespace
{
	const int kSaveID = 1234;

	class PreviewScreenTest : public OnlineScreenTest
	{
	protected:
		void SetUp() override
		{
			OnlineScreenTest::SetUp();
			FakeService::Save save;
			save.id = kSaveID;
			save.name = "Dust row";
			save.description = "Four grains";
			save.user = "bob";
			save.scoreUp = 3;
			save.scoreDown = 1;
			save.views = 7;
			save.data = SmallSaveData();
			service.AddSave(save);
		}

		void TearDown() override
		{
			preview.reset();
			OnlineScreenTest::TearDown();
		}

		// Opens the preview as the save browser would, without waiting for anything.
		void Start(bool instant = false)
		{
			preview.reset(static_cast<PreviewController*>(
				opener.OpenSavePreview(kSaveID, 0, instant, new CountingCallback(exits))));
			view = preview->GetView();
			model = preview->GetModel();
		}

		// Opens it and waits until the save and the comments are in.
		void Open()
		{
			Start();
			ASSERT_TRUE(Pump([this] { return view->GetSavePreview() && model->GetCommentsLoaded(); }));
		}

		// The comment as the service stores it, sent through the client as that user.
		void Comment(const std::string& name, int id, const std::string& text)
		{
			const User before = Client::Ref().GetAuthUser();
			LogIn(name, id);
			ASSERT_EQ(0, Client::Ref().AddComment(kSaveID, text)) << Client::Ref().GetLastError();
			Client::Ref().SetAuthUser(before);
		}

		// The top window is an error message with this title and text.
		static void ExpectMessage(const std::string& title, const std::string& text)
		{
			EXPECT_NE(nullptr, dynamic_cast<ErrorMessage*>(wm().GetWindow()));
			EXPECT_EQ(title + "|" + text + "|", TopLabels());
		}

		// Requests of that method ("GET" for a page, "POST" for a new comment) to the comments.
		size_t CommentRequests(const std::string& method) const
		{
			size_t count = 0;
			for (const FakeService::Request& request : RequestsTo("/Browse/Comments.json"))
				count += request.method == method;
			return count;
		}

		static void Press(ui::Button* button)
		{
			ASSERT_NE(nullptr, button);
			ui::Point at = button->GetScreenPos() + ui::Point(button->GetSize().x / 2, button->GetSize().y / 2);
			wm().MouseMoved(at.x, at.y);
			Click(at.x, at.y);
		}

		std::unique_ptr<PreviewController> preview;
		PreviewView* view = nullptr;
		PreviewModel* model = nullptr;
		int exits = 0;
	};
}

TEST_F(PreviewScreenTest, ShowsTheSaveAndItsCommentsAsTheServiceHasThem)
{
	Comment("carl", 7, "first!");
	Comment("bob", 8, "thanks all");
	Open();
	EXPECT_EQ("Dust row", view->GetSaveNameLabel()->GetText());
	EXPECT_NE(std::string::npos, view->GetAuthorDateLabel()->GetText().find("bob"));
	EXPECT_EQ("\bgViews:\bw 7", view->GetViewsLabel()->GetText());
	EXPECT_EQ("Four grains", view->GetDescriptionLabel()->GetText());
	EXPECT_EQ("Page 1 of 1", view->GetPageLabel()->GetText());
	// The picture fits the thumbnail area and fills it one way.
	const PixelBuffer* picture = view->GetSavePreview();
	EXPECT_TRUE(picture->width == 306 || picture->height == 192);
	EXPECT_LE(picture->width, 306);
	EXPECT_LE(picture->height, 192);
	// Newest first, as the service lists them; the save's author stands out.
	ASSERT_EQ(2u, view->GetCommentTexts().size());
	EXPECT_EQ("thanks all", view->GetCommentTexts()[0]->GetText());
	EXPECT_EQ(ui::Colour(255, 100, 100), view->GetCommentAuthors()[0]->textColour);
	EXPECT_EQ("first!", view->GetCommentTexts()[1]->GetText());
	EXPECT_NE(ui::Colour(255, 100, 100), view->GetCommentAuthors()[1]->textColour);
	// Logged out: no comment box, and the favourite and report buttons are off.
	EXPECT_EQ(nullptr, view->GetCommentBox());
	EXPECT_EQ("Login to comment", view->GetSubmitButton()->GetText());
	EXPECT_FALSE(view->GetFavButton()->enabled);
	EXPECT_FALSE(view->GetReportButton()->enabled);
	EXPECT_EQ(std::to_string(kSaveID), view->GetSaveIDButton()->GetText());

	const std::vector<FakeService::Request> comments = RequestsTo("/Browse/Comments.json");
	ASSERT_FALSE(comments.empty());
	EXPECT_EQ("0", comments.back().Query("Start"));
	EXPECT_EQ("20", comments.back().Query("Count"));
	EXPECT_EQ(1u, RequestsTo("/Browse/View.json").size());
	EXPECT_EQ(1u, RequestsTo("/" + std::to_string(kSaveID) + ".qcs").size());
}

TEST_F(PreviewScreenTest, OpenInTheGameWaitsForTheSaveThenReplacesTheWorld)
{
	for (bool instant : { false, true })
	{
		SCOPED_TRACE(instant);
		controller->GetModel()->SetSave(nullptr);
		const int before = service.RequestCount();
		controller->OpenSavePreview(kSaveID, 0, instant);
		auto* shown = dynamic_cast<PreviewView*>(wm().GetWindow());
		ASSERT_NE(nullptr, shown);
		if (!instant)
			uitest::PressKey(ui::KeyReturn); // before anything has arrived
		ASSERT_TRUE(Pump([this] { return wm().GetWindow() == (ui::Window*)controller->GetView(); }));
		const SaveInfo* loaded = controller->GetModel()->GetSave();
		ASSERT_NE(nullptr, loaded);
		EXPECT_EQ(kSaveID, loaded->GetID());
		ASSERT_NE(nullptr, loaded->GetGameSave());
		Simulation* sim = controller->GetModel()->GetSimulation();
		int dust = 0;
		for (int i = 0; i <= sim->lastActiveIndex; i++)
			dust += sim->parts[i].type == PT_DUST;
		EXPECT_EQ(4, dust);
		// Opening asks for no comments, whenever it was chosen before they were asked for.
		int commentRequests = 0;
		for (int i = before; i < service.RequestCount(); i++)
			commentRequests += service.RequestAt(i).path == "/Browse/Comments.json";
		EXPECT_EQ(instant ? 0 : 1, commentRequests);
	}
}

TEST_F(PreviewScreenTest, FailedFetchesCloseWithTheirMessageOrOfferTheCommentsAgain)
{
	const struct
	{
		const char* path;
		FakeService::Fault fault;
		const char* message;
	} cases[] = {
		{ "/Browse/View.json", FakeService::Fault::Html404, "Could not download the save" },
		{ "/1234.qcs", FakeService::Fault::Html404, "Could not download the save" },
		{ "/1234.qcs", FakeService::Fault::DamagedSave, "Save file corrupt or from newer version" },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::string(c.path) + " " + c.message);
		// Every request of this case gets the fault: a fetch the last case's preview left in
		// flight must not use it up.
		service.SetFault(c.path, c.fault, -1);
		exits = 0;
		Start();
		wm().PushWindow(view);
		ASSERT_TRUE(Pump([this] { return preview->HasExited(); }));
		EXPECT_EQ(1, exits);
		ExpectMessage("Error", c.message);
		uitest::PressKey(ui::KeyReturn);
		preview.reset();
		service.ClearFaults();
	}

	// A comments page that failed leaves the save on show and can be asked for again.
	Comment("carl", 7, "still here");
	service.SetFault("/Browse/Comments.json", FakeService::Fault::Html404);
	Start();
	wm().PushWindow(view);
	ASSERT_TRUE(Pump([this] { return view->GetSavePreview() && model->GetCommentsLoaded(); }));
	EXPECT_TRUE(model->GetCommentsFailed());
	EXPECT_TRUE(view->GetCommentTexts().empty());
	ui::ScrollPanel* panel = view->GetCommentsPanel();
	ASSERT_EQ(1, panel->GetChildCount());
	auto* retry = dynamic_cast<ui::Button*>(panel->GetChild(0));
	ASSERT_NE(nullptr, retry);
	Press(retry); // the button goes with the page it stood for
	ASSERT_TRUE(Pump([this] { return model->GetCommentsLoaded(); }));
	ASSERT_EQ(1u, view->GetCommentTexts().size());
	EXPECT_EQ("still here", view->GetCommentTexts()[0]->GetText());
	EXPECT_FALSE(preview->HasExited());
}

TEST_F(PreviewScreenTest, CommentsAreCheckedSentAndKeptWhenRefused)
{
	LogIn("ann", 42);
	Open();
	wm().PushWindow(view);
	ui::Textbox* box = view->GetCommentBox();
	ASSERT_NE(nullptr, box);
	EXPECT_EQ("Submit", view->GetSubmitButton()->GetText());

	const struct
	{
		const char* text;
		const char* refusal; // the service's error, or null to let it take the comment
		const char* title;   // of the message shown, or null for none
		const char* message;
		bool sent;
	} cases[] = {
		{ "abc", nullptr, "Error", "Comment is too short", false },
		{ "nice", "Too many comments", "Error Submitting comment", "Too many comments", true },
		{ "nice save", nullptr, nullptr, nullptr, true },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.text);
		if (c.refusal)
			service.SetReply("/Browse/Comments.json", 200,
			                 std::string("{\"Status\":0,\"Error\":\"") + c.refusal + "\"}");
		const size_t posts = CommentRequests("POST"), pages = CommentRequests("GET");
		box->SetText(c.text);
		view->SubmitCommentFromBox();
		// The comment is sent before the call returns; the page asked for after it goes through
		// the broker's worker and may or may not have arrived by now.
		EXPECT_EQ(posts + (c.sent ? 1 : 0), CommentRequests("POST"));
		EXPECT_EQ("Add comment", view->GetSubmitButton()->GetText());
		EXPECT_TRUE(view->GetSubmitButton()->enabled);
		if (c.title)
		{
			ExpectMessage(c.title, c.message);
			uitest::PressKey(ui::KeyReturn);
			EXPECT_EQ(c.text, box->GetText()); // nothing typed is lost
			EXPECT_EQ(pages, CommentRequests("GET"));
			continue;
		}
		EXPECT_EQ("", box->GetText());
		// Page 1 comes again with the new comment, its author shown as the one logged in.
		ASSERT_TRUE(Pump([this] { return model->GetCommentsLoaded(); }));
		EXPECT_EQ(pages + 1, CommentRequests("GET")); // asked for once
		ASSERT_EQ(1u, view->GetCommentTexts().size());
		EXPECT_EQ(c.text, view->GetCommentTexts()[0]->GetText());
		EXPECT_EQ(ui::Colour(255, 255, 100), view->GetCommentAuthors()[0]->textColour);
		FakeService::Request post;
		for (const FakeService::Request& request : RequestsTo("/Browse/Comments.json"))
			if (request.method == "POST")
				post = request;
		ASSERT_NE(nullptr, post.FindPart("Comment"));
		EXPECT_EQ(c.text, post.FindPart("Comment")->data);
	}
}

TEST_F(PreviewScreenTest, EnterOpensTheSaveUnlessTheCommentBoxHasTheFocus)
{
	LogIn("ann", 42);
	Open();
	wm().PushWindow(view);
	view->SetFocus(view->GetCommentBox());
	uitest::PressKey(ui::KeyReturn);
	EXPECT_FALSE(preview->GetDoOpen());
	view->SetFocus(nullptr);
	uitest::PressKey(ui::KeyKeypadEnter);
	EXPECT_TRUE(preview->GetDoOpen());
	ASSERT_TRUE(Pump([this] { return preview->HasExited(); }));
	EXPECT_EQ(1, exits);
}

TEST_F(PreviewScreenTest, FavouriteFlipsOnTheServiceOrSaysWhyNot)
{
	LogIn("ann", 42);
	Open();
	wm().PushWindow(view);
	ui::Button* fav = view->GetFavButton();
	ASSERT_TRUE(fav->enabled);

	service.SetReply("/Browse/Favourite.json", 200, "{\"Status\":0,\"Error\":\"No\"}");
	Press(fav);
	ExpectMessage("Error", "Error, could not fav. the save, are you logged in?");
	uitest::PressKey(ui::KeyReturn);
	EXPECT_EQ("Fav", fav->GetText());
	EXPECT_FALSE(model->GetSave()->GetFavourite());

	Press(fav);
	EXPECT_EQ("Unfav", fav->GetText());
	EXPECT_TRUE(model->GetSave()->GetFavourite());
	Press(fav);
	EXPECT_EQ("Fav", fav->GetText());
	const std::vector<FakeService::Request> sent = RequestsTo("/Browse/Favourite.json");
	ASSERT_EQ(3u, sent.size());
	EXPECT_EQ("Remove", sent[2].Query("Mode"));
	EXPECT_EQ(wm().GetWindow(), (ui::Window*)view);
}

TEST_F(PreviewScreenTest, AReportSentClosesThePreviewAndARefusedOneKeepsIt)
{
	LogIn("ann", 42);
	for (bool refused : { true, false })
	{
		SCOPED_TRACE(refused);
		exits = 0;
		Open();
		wm().PushWindow(view);
		if (refused)
			service.SetReply("/Browse/Report.json", 200, "{\"Status\":0,\"Error\":\"No\"}");
		Press(view->GetReportButton());
		auto* prompt = dynamic_cast<TextPrompt*>(wm().GetWindow());
		ASSERT_NE(nullptr, prompt);
		prompt->GetTextbox()->SetText("copied from 99");
		prompt->Close(PromptAccepted);
		if (refused)
		{
			ExpectMessage("Error", "Unable file report");
			uitest::PressKey(ui::KeyReturn);
			EXPECT_EQ(wm().GetWindow(), (ui::Window*)view);
			EXPECT_EQ(0, exits);
		}
		else
		{
			EXPECT_TRUE(preview->HasExited());
			EXPECT_EQ(1, exits);
			ExpectMessage("Information", "Report submitted");
			uitest::PressKey(ui::KeyReturn);
		}
		const FakeService::Request sent = RequestsTo("/Browse/Report.json").back();
		ASSERT_NE(nullptr, sent.FindPart("Reason"));
		EXPECT_EQ("copied from 99", sent.FindPart("Reason")->data);
		EXPECT_EQ(std::to_string(kSaveID), sent.Query("ID"));
		preview.reset();
	}
}

TEST_F(PreviewScreenTest, LoggingInWhileOpenBringsTheCommentBoxAndReport)
{
	Open();
	EXPECT_EQ(nullptr, view->GetCommentBox());
	EXPECT_FALSE(view->GetReportButton()->enabled);
	User ann = LogIn("ann", 42);
	ASSERT_NE(nullptr, view->GetCommentBox());
	EXPECT_EQ("Submit", view->GetSubmitButton()->GetText());
	EXPECT_TRUE(view->GetReportButton()->enabled);
	Client::Ref().SetAuthUser(User(0, ""));
	EXPECT_EQ(nullptr, view->GetCommentBox());
	EXPECT_EQ("Login to comment", view->GetSubmitButton()->GetText());
	EXPECT_FALSE(view->GetReportButton()->enabled);
}

TEST_F(PreviewScreenTest, PagesOfTwentyFollowTheScrollingAtEitherEnd)
{
	LogIn("ann", 42);
	for (int i = 0; i < 25; i++)
		ASSERT_EQ(0, Client::Ref().AddComment(kSaveID, "comment number " + std::to_string(i)));
	Open();
	wm().PushWindow(view);
	EXPECT_EQ("Page 1 of 2", view->GetPageLabel()->GetText());
	ASSERT_EQ(20u, view->GetCommentTexts().size());
	ui::ScrollPanel* panel = view->GetCommentsPanel();
	ASSERT_GT(panel->GetMaxScroll(), 0);

	// At the top nothing comes before page 1.
	EXPECT_FALSE(preview->PrevCommentPage());
	const ui::Point inside = panel->GetScreenPos() + ui::Point(20, 20);
	panel->SetScrollPosition(panel->GetMaxScroll() + 10); // past the end: the tick puts it at the end
	wm().Tick();
	ASSERT_EQ(1, panel->GetScrollLimit());
	wm().MouseWheel(inside.x, inside.y, -1);
	EXPECT_EQ("Page 2 of 2", view->GetPageLabel()->GetText());
	EXPECT_FALSE(preview->NextCommentPage()); // still loading
	ASSERT_TRUE(Pump([this] { return model->GetCommentsLoaded(); }));
	EXPECT_EQ(5u, view->GetCommentTexts().size());
	EXPECT_EQ("20", RequestsTo("/Browse/Comments.json").back().Query("Start"));
	EXPECT_FALSE(preview->NextCommentPage()); // the last page
}

TEST(PreviewVotes, BarsScaleToTheLargerCountWithATenVoteFloor)
{
	const struct
	{
		int up, down, upWidth, downWidth;
	} cases[] = {
		{ 0, 0, 0, 0 }, { 3, 1, 15, 5 }, { 10, 10, 50, 50 }, { 200, 0, 50, 0 }, { 60, 30, 50, 25 }, { 49, 1, 50, 1 },
	};
	for (const auto& c : cases)
		EXPECT_EQ(ui::Point(c.upWidth, c.downWidth), PreviewView::VoteBarWidths(c.up, c.down))
			<< c.up << "/" << c.down;
}

TEST_F(PreviewScreenTest, TheSaveIsCompleteWhenTheSecondOfDescriptionAndDataArrivesInEitherOrder)
{
	const std::string bytes = SmallSaveData();
	const struct
	{
		bool dataFirst;
		int comments;
		int pages;
	} cases[] = { { true, 0, 1 }, { false, 20, 1 }, { true, 21, 2 }, { false, 100, 5 } };
	for (const auto& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.dataFirst) + " " + std::to_string(c.comments));
		RequestBroker broker; // nothing is started on it: the test delivers by hand
		PreviewModel delivered(broker);
		auto description = [&] {
			auto info = std::make_unique<SaveInfo>(kSaveID, 0, 3, 1, 0, "bob", "Dust row", "", true,
			                                       std::vector<std::string>());
			info->SetComments(c.comments);
			delivered.OnResponseReady(RequestResult(std::move(info)), PreviewModel::RequestDescription);
		};
		auto data = [&] {
			delivered.OnResponseReady(RequestResult(std::make_unique<WebRequest::Bytes>(bytes.begin(), bytes.end())),
			                          PreviewModel::RequestData);
		};
		if (c.dataFirst)
			data();
		else
			description();
		EXPECT_TRUE(!delivered.GetSave() || !delivered.GetSave()->GetGameSave());
		EXPECT_EQ(1, delivered.GetCommentsPageCount());
		if (c.dataFirst)
			description();
		else
			data();
		ASSERT_NE(nullptr, delivered.GetSave());
		EXPECT_NE(nullptr, delivered.GetSave()->GetGameSave());
		EXPECT_EQ(c.pages, delivered.GetCommentsPageCount());
		EXPECT_NO_THROW(delivered.Update());
	}
}
