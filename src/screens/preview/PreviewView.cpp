/*
 * Builds the preview window's widgets and refills them each time the model reports a change. The
 * constructor makes the fixed widgets while there is still no controller; AttachController adds
 * the save ID row, and the button steps do nothing until then. The Notify methods read the model's
 * getters and rebuild what depends on them: the picture, the comment list, the comment box. User
 * actions go the other way, through small callback objects to the controller. OnTick drives what
 * happens over time: it deletes retired comment widgets, glides the comment box towards its target
 * and updates the controller.
 */
#include "screens/preview/PreviewView.h"

#include <algorithm>
#include <string>

#include "client/Client.h"
#include "client/SaveComment.h"
#include "client/User.h"
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/TextFormat.h"
#include "save/GameSave.h"
#include "save/SaveInfo.h"
#include "save/SaveRenderer.h"
#include "screens/preview/PreviewController.h"
#include "screens/preview/PreviewModel.h"
#include "ui/AvatarButton.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/CopyTextButton.h"
#include "ui/Input.h"
#include "ui/Label.h"
#include "ui/ScrollPanel.h"
#include "ui/TextPrompt.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"
#include "ui/WindowManager.h"

namespace
{
	const int W = PreviewView::kWidth;
	const int H = PreviewView::kHeight;

	// Adapts any callable to a button callback. The steps used here capture the view by pointer,
	// so a button must not be clicked after its view is gone.
	template <typename Step>
	class StepAction : public ui::ButtonAction
	{
	public:
		explicit StepAction(Step step) : step(step) {}
		void ActionCallback(ui::Button*) override { step(); }

	private:
		Step step;
	};

	// Lets the compiler deduce the type of a lambda, which has no name that could be written as
	// StepAction's argument.
	template <typename Step>
	ui::ButtonAction* Runs(Step step)
	{
		return new StepAction<Step>(step);
	}

	// A button of the row under the window's left half: text and icon on the left.
	ui::Button* RowButton(ui::Point at, ui::Point extent, const std::string& text, int icon, ui::ButtonAction* action)
	{
		ui::Button* button = new ui::Button(at, extent, text);
		button->Style().horizontalAlign = ui::AlignLeft;
		button->Style().verticalAlign = ui::AlignMiddle;
		button->SetIcon(icon);
		button->SetActionCallback(action);
		return button;
	}

	ui::Label* LeftLabel(ui::Point at, ui::Point extent, int verticalAlign = ui::AlignMiddle)
	{
		ui::Label* label = new ui::Label(at, extent, "");
		label->Style().horizontalAlign = ui::AlignLeft;
		label->Style().verticalAlign = verticalAlign;
		return label;
	}

	class ProfileAction : public ui::AvatarButtonAction
	{
	public:
		// Binds to the view's pointer itself instead of copying it: the first avatar is made in
		// the view's constructor, when the pointer is still null, and a copy would stay null after
		// AttachController.
		explicit ProfileAction(PreviewController* const& controller) : controller(controller) {}
		void ActionCallback(ui::AvatarButton* sender) override
		{
			if (controller)
				controller->ShowProfile(sender->GetUserName());
		}

	private:
		PreviewController* const& controller; // the view's field
	};

	class ReportPromptCallback : public TextDialogueCallback
	{
	public:
		// Takes a plain copy and does not test it later, so it must be given a controller that is
		// not null; ShowReportPrompt checks that first.
		explicit ReportPromptCallback(PreviewController* controller) : controller(controller) {}
		void TextCallback(PromptAnswer answer, std::string text) override
		{
			if (answer == PromptAccepted)
				controller->Report(text);
		}

	private:
		PreviewController* controller;
	};

	class AutoHeightAction : public ui::TextboxAction
	{
	public:
		explicit AutoHeightAction(PreviewView* view) : view(view) {}
		void TextChangedCallback(ui::Textbox*) override { view->CommentBoxAutoHeight(); }

	private:
		PreviewView* view;
	};

	// One step of the comment box's glide: a fifth of the way, at least a pixel.
	int Glide(int current, float target)
	{
		const int d = int(target) - current;
		if (d == 0)
			return current;
		// Integer division drops the fraction, so distances under 5 give 0 and move by one pixel
		// instead. From 100 to 112 the first step is 12 / 5 = 2; from 109 it is 1, and the glide
		// ends exactly on 112.
		const int step = d / 5;
		return current + (step ? step : (d > 0 ? 1 : -1));
	}

	bool LoggedIn()
	{
		return Client::Ref().GetAuthUser().ID != 0;
	}
}

// The comment box, which the view lays out again while it glides to a new size.
class PreviewView::CommentBox : public ui::Textbox
{
public:
	using ui::Textbox::Textbox;
	// Needed after a size change made from outside, as in OnTick, so that the text is laid out for
	// the new width.
	void Relayout() { laidOut = false; }
};

PreviewView::PreviewView() :
	ui::Window(ui::Point(-1, -1), ui::Point(kWidth, kHeight)),
	showAvatars(Client::Ref().GetPrefBool("ShowAvatars", true))
{
	const bool loggedIn = LoggedIn();
	// The buttons exist before AttachController has run, which is why their steps test the
	// controller at the click and not here.
	favButton = RowButton(ui::Point(50, H - 19), ui::Point(51, 19), "Fav", 15, Runs([this] {
		if (controller)
			controller->FavouriteSave();
	}));
	// Only the state to start with: NotifySaveChanged sets it again for each save, and the report
	// button follows NotifyCommentBoxEnabledChanged.
	favButton->enabled = loggedIn;
	AddComponent(favButton);
	reportButton = RowButton(ui::Point(100, H - 19), ui::Point(51, 19), "Report", 19, Runs([this] { ShowReportPrompt(); }));
	reportButton->enabled = loggedIn;
	AddComponent(reportButton);
	openButton = RowButton(ui::Point(0, H - 19), ui::Point(51, 19), "Open", 1, Runs([this] {
		if (controller)
			controller->DoOpen();
	}));
	AddComponent(openButton);
	browserOpenButton = RowButton(ui::Point(199, H - 19), ui::Point(108, 19), "Open in browser", 1, Runs([this] {
		if (controller)
			controller->OpenInBrowser();
	}));
	AddComponent(browserOpenButton);

	// With avatars the text starts right of the picture, which covers x 4 to 38.
	const int left = showAvatars ? 39 : 5;
	saveNameLabel = LeftLabel(ui::Point(left, 196), ui::Point(100, 16));
	AddComponent(saveNameLabel);
	// Both forms end at H - 21, just above the button row at H - 19; a change of the top needs the
	// opposite change of the height.
	descriptionLabel = showAvatars ? LeftLabel(ui::Point(5, 232), ui::Point(296, H - 253), ui::AlignTop)
	                               : LeftLabel(ui::Point(5, 230), ui::Point(296, H - 251), ui::AlignTop);
	descriptionLabel->SetMultiline(true);
	descriptionLabel->textColour = ui::Colour(180, 180, 180);
	AddComponent(descriptionLabel);
	authorDateLabel = LeftLabel(ui::Point(left, 211), ui::Point(showAvatars ? 180 : 200, 16));
	AddComponent(authorDateLabel);
	if (showAvatars)
		ReplaceAvatar("");
	viewsLabel = new ui::Label(ui::Point(226, 211), ui::Point(80, 16), "");
	viewsLabel->Style().horizontalAlign = ui::AlignRight;
	viewsLabel->Style().verticalAlign = ui::AlignMiddle;
	AddComponent(viewsLabel);
	pageLabel = new ui::Label(ui::Point(391, H + 1), ui::Point(70, 16), "Page 1 of 1");
	pageLabel->Style().horizontalAlign = ui::AlignCentre;
	pageLabel->Style().verticalAlign = ui::AlignMiddle;
	AddComponent(pageLabel);
	// The height leaves commentBoxHeight free below the panel, and CommentBoxAutoHeight keeps to
	// the same sum when the box grows.
	commentsPanel = new ui::ScrollPanel(ui::Point(307, 1), ui::Point(W - 308, H - commentBoxHeight));
	AddComponent(commentsPanel);
}

PreviewView::~PreviewView() = default; // the window deletes its children

ui::Textbox* PreviewView::GetCommentBox() const
{
	return commentBox;
}

void PreviewView::ReplaceAvatar(const std::string& userName)
{
	// The save is announced again after changes such as a new favourite, so an avatar of the same
	// user is kept instead of being built anew.
	if (avatarButton && avatarButton->GetUserName() == userName)
		return;
	if (avatarButton)
	{
		// Taken out of the window first, because the window deletes the children it still holds.
		RemoveComponent(avatarButton);
		delete avatarButton;
	}
	avatarButton = new ui::AvatarButton(ui::Point(4, 196), ui::Point(34, 34), userName);
	avatarButton->SetActionCallback(new ProfileAction(controller));
	AddComponent(avatarButton);
}

void PreviewView::AttachController(PreviewController* newController)
{
	// To be called once, with a controller that already knows its save: the ID is read here and
	// not refreshed later, and each call adds a new set of widgets.
	controller = newController;
	const std::string hint = "Click the box below to copy the save ID";
	const int hintWidth = Graphics::TextWidth(hint);
	saveIDHint = new ui::Label(ui::Point((W - hintWidth - 20) / 2, H + 5), ui::Point(hintWidth + 20, 16), hint);
	saveIDHint->textColour = ui::Colour(150, 150, 150);
	saveIDHint->Style().horizontalAlign = ui::AlignCentre;
	saveIDHint->Style().verticalAlign = ui::AlignMiddle;
	const std::string id = std::to_string(controller->GetSaveID());
	const int w = Graphics::TextWidth(id);
	// Placed to end 2 pixels left of the button whatever the width of the ID. For an ID 40 pixels
	// wide the caption covers x 191 to 231 and the button starts at 233.
	saveIDCaption = new ui::Label(ui::Point((W - w - 20) / 2 - 37, H + 22), ui::Point(40, 16), "Save ID:");
	saveIDButton = new ui::CopyTextButton(ui::Point((W - w - 10) / 2, H + 20), ui::Point(w + 10, 18), id, saveIDHint);
	AddComponent(saveIDHint);
	AddComponent(saveIDCaption);
	AddComponent(saveIDButton);
}

// {==== What the model tells ====

void PreviewView::NotifySaveChanged(PreviewModel* sender)
{
	// The old picture goes first, so the early returns below cannot leave it standing beside
	// another save's text.
	savePreview.reset();
	const SaveInfo* save = sender->GetSave();
	if (!save)
	{
		votesUp = votesDown = 0;
		saveNameLabel->SetText("");
		authorDateLabel->SetText("");
		descriptionLabel->SetText("");
		favButton->enabled = false;
		return;
	}
	votesUp = save->GetVotesUp();
	votesDown = save->GetVotesDown();
	saveNameLabel->SetText(save->GetTitle());
	const std::string date = FormatDateRelative(save->GetDate());
	if (showAvatars)
	{
		ReplaceAvatar(save->GetUserName());
		authorDateLabel->SetText("\bw" + save->GetUserName() + " \bgDate:\bw " + date);
	}
	else
		authorDateLabel->SetText("\bgAuthor:\bw " + save->GetUserName() + " \bgDate:\bw " + date);
	viewsLabel->SetText("\bgViews:\bw " + std::to_string(save->GetViews()));
	descriptionLabel->SetText(save->GetDescription());
	// A save that is already a favourite can be taken off whatever LoggedIn says; adding one
	// depends on the login.
	if (save->GetFavourite())
	{
		favButton->enabled = true;
		favButton->SetText("Unfav");
	}
	else
	{
		favButton->SetText("Fav");
		favButton->enabled = LoggedIn();
	}
	// The description may be here before the data is, for instance when the favourite changes in
	// between. The texts are then shown without a picture.
	if (!save->GetGameSave())
		return;
	std::unique_ptr<PixelBuffer> picture(SaveRenderer::Ref().Render(save->GetGameSave(), false, true));
	if (!picture || !picture->pixels || picture->width <= 0 || picture->height <= 0)
		return;
	// The smaller ratio makes the picture fit the 306 by 192 area with its proportions kept. A
	// picture of 306 by 384 has ratios 0.5 and 1, so it becomes 153 by 192; one smaller than the
	// area is enlarged.
	const float scale = std::min(192.0f / float(picture->height), 306.0f / float(picture->width));
	const int width = int(float(picture->width) * scale), height = int(float(picture->height) * scale);
	std::unique_ptr<unsigned int[]> small(
		Graphics::ResampleImage(picture->pixels, picture->width, picture->height, width, height));
	if (small)
		savePreview = std::make_unique<PixelBuffer>(small.get(), width, height);
	else
		savePreview = std::move(picture); // shown clipped rather than not at all
}

void PreviewView::NotifyCommentsPageChanged(PreviewModel* sender)
{
	pageLabel->SetText("Page " + std::to_string(sender->GetCommentsPageNum()) + " of " +
	                   std::to_string(sender->GetCommentsPageCount()));
}

void PreviewView::NotifyCommentBoxEnabledChanged(PreviewModel* sender)
{
	// Both are rebuilt in either state, since the button's place, text and step depend on the
	// login. The pointers are cleared below because other methods take a null commentBox to mean
	// that there is none.
	for (ui::Component* gone : { (ui::Component*)submitButton, (ui::Component*)commentBox })
		if (gone)
		{
			RemoveComponent(gone);
			delete gone;
		}
	submitButton = nullptr;
	commentBox = nullptr;
	// Reporting, like commenting, follows the login (one made from this preview too).
	if (reportButton)
		reportButton->enabled = sender->GetCommentBoxEnabled();
	if (sender->GetCommentBoxEnabled())
	{
		// The targets must match the new box's own place and size, or OnTick would start to glide
		// it away at once.
		targetX = 310;
		targetY = H - 19;
		targetWidth = W - 354;
		targetHeight = 17;
		commentBox = new CommentBox(ui::Point(310, H - 19), ui::Point(W - 354, 17), "", "Add Comment");
		commentBox->SetActionCallback(new AutoHeightAction(this));
		commentBox->Style().horizontalAlign = ui::AlignLeft;
		commentBox->Style().verticalAlign = ui::AlignMiddle;
		commentBox->SetMultiline(true);
		AddComponent(commentBox);
		submitButton = new ui::Button(ui::Point(W - 40, H - 19), ui::Point(40, 19), "Submit");
		submitButton->SetActionCallback(Runs([this] { SubmitCommentFromBox(); }));
	}
	else
	{
		submitButton = new ui::Button(ui::Point(306, H - 19), ui::Point(W - 306, 19), "Login to comment");
		submitButton->SetActionCallback(Runs([this] {
			if (controller)
				controller->ShowLogin();
		}));
	}
	AddComponent(submitButton);
}

void PreviewView::NotifyCommentsChanged(PreviewModel* sender)
{
	for (ui::Component* gone : commentComponents)
	{
		commentsPanel->RemoveChild(gone);
		retired.emplace_back(gone); // the retry button may be running its own click

	}
	// These lists only point at the panel's children. They have to be emptied along with it, as
	// DispatchDraw walks commentTexts on each draw.
	commentComponents.clear();
	commentTexts.clear();
	commentAuthors.clear();
	commentsPanel->innerSize = ui::Point(0, 0);

	// The top of the next entry. With a text 24 pixels high, the first comment has its author at 3
	// and its text at 21, and the second comment starts at 16 + 24 + 4 = 44.
	int y = 0;
	const int textX = showAvatars ? 31 : 5;
	// Both widths end at x 202 of the panel, with or without the avatar column.
	const int textWidth = showAvatars ? W - 345 : W - 319;
	auto add = [this](ui::Component* component) {
		commentComponents.push_back(component);
		commentsPanel->AddChild(component);
	};
	// A null list stands for two cases: a failed page gets the retry button below, while a page
	// still on its way leaves the panel empty.
	if (const std::vector<SaveComment>* comments = sender->GetComments())
	{
		const User user = Client::Ref().GetAuthUser();
		const SaveInfo* save = sender->GetSave();
		for (const SaveComment& comment : *comments)
		{
			if (showAvatars)
			{
				auto* avatar = new ui::AvatarButton(ui::Point(2, y + 7), ui::Point(26, 26), comment.AuthorName);
				avatar->SetActionCallback(new ProfileAction(controller));
				add(avatar);
			}
			ui::Label* author = LeftLabel(ui::Point(textX, y + 3), ui::Point(textWidth, 16), ui::AlignBottom);
			author->SetText(comment.AuthorNameFormatted);
			// The user's own name is tested first, so that colour wins when the user is also the
			// save's author. The save can still be null here if the comments came first; the model
			// then announces them again.
			if (user.ID && comment.AuthorName == user.Username)
				author->textColour = ui::Colour(255, 255, 100);
			else if (save && comment.AuthorName == save->GetUserName())
				author->textColour = ui::Colour(255, 100, 100);
			add(author);
			commentAuthors.push_back(author);
			y += 16;

			// Made with height -1 and measured further down, so the text and the multiline mode
			// are set before GetSize is read for the next entry.
			ui::Label* text = LeftLabel(ui::Point(textX, y + 5), ui::Point(textWidth, -1), ui::AlignTop);
			text->SetText(comment.Comment);
			text->SetMultiline(true);
			text->textColour = ui::Colour(180, 180, 180);
			add(text);
			commentTexts.push_back(text);
			y += text->GetSize().y + 4;
		}
	}
	else if (sender->GetCommentsFailed())
	{
		// A page that could not be fetched can be asked for again from here.
		auto* retry = new ui::Button(ui::Point(textX, y + 3), ui::Point(textWidth, 16), "Comments failed: retry");
		retry->SetActionCallback(Runs([this] {
			if (controller)
				controller->RetryComments();
		}));
		add(retry);
		y += 20;
	}
	commentsPanel->innerSize = ui::Point(commentsPanel->GetSize().x, y + 4);
	if (scrollToEnd)
	{
		// Works once: later rebuilds of the list leave the scroll position alone.
		scrollToEnd = false;
		commentsPanel->SetScrollPosition(y);
	}
}

// }====

// {==== Drawing ====

ui::Point PreviewView::VoteBarWidths(int up, int down)
{
	if (up == 0 && down == 0)
		return ui::Point(0, 0);
	// The larger count fills 50 pixels and the other is drawn in proportion, but under 10 votes
	// the bar stays short. 3 up and 1 down give m = 10, factor 5 and widths 15 and 5; 100 and 40
	// give factor 0.5 and widths 50 and 20.
	const int m = std::max(std::max(up, down), 10);
	const float factor = m < 50 ? 50.0f / float(m) : 1.0f / (float(m) * 0.02f);
	return ui::Point(std::min(50, int(float(up) * factor)), std::min(50, int(float(down) * factor)));
}

void PreviewView::OnDraw()
{
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const int X = position.x, Y = position.y;
	g->ClearRect(X - 2, Y - 2, W + 4, H + 4);
	// Centred in the 306 by 192 area inside the frame: a picture 153 pixels wide starts 76 pixels
	// in.
	if (savePreview)
		g->DrawImage(savePreview.get(), X + 1 + (306 - savePreview->width) / 2, Y + 1 + (192 - savePreview->height) / 2,
		             255);
	g->DrawRect(X, Y, 307, 193, 255, 255, 255, 100);
	g->DrawLine(X + 306, Y + 1, X + 306, Y + H - 2, 200, 200, 200, 255);
	if (votesUp == 0 && votesDown == 0)
		return;
	const ui::Point bars = VoteBarWidths(votesUp, votesDown);
	g->FillRect(X + 251, Y + 195, 53, 7, 0, 107, 10, 255);
	g->FillRect(X + 251, Y + 201, 53, 7, 107, 10, 0, 255);
	g->DrawRect(X + 251, Y + 195, 53, 7, 128, 128, 128, 255);
	g->DrawRect(X + 251, Y + 201, 53, 7, 128, 128, 128, 255);
	// The bars grow leftwards from x 302, up votes above and down votes below; the full 50 pixels
	// start at 252, just inside the frame drawn at 251.
	g->FillRect(X + 302 - bars.x, Y + 197, bars.x, 3, 57, 187, 57, 255);
	g->FillRect(X + 302 - bars.y, Y + 203, bars.y, 3, 187, 57, 57, 255);
}

void PreviewView::DispatchDraw()
{
	ui::Window::DispatchDraw();
	Graphics* g = ui::WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	const int X = position.x, Y = position.y;
	for (ui::Label* text : commentTexts)
	{
		// The line's height in the window: the text's bottom moved by the panel's scroll offset. A
		// text at 21, 24 high, with an offset of -30 gives 19. The window draws these lines
		// itself, so those outside the panel's height have to be skipped here.
		const int t = text->GetPosition().y + text->GetSize().y + commentsPanel->viewOffset.y + 4;
		if (t > 0 && t < H - commentBoxHeight)
			g->DrawLine(X + 307, Y + t, X + W - 2, Y + t, 255, 255, 255, 100);
	}
	if (controller && controller->GetDoOpen())
	{
		const std::string loading = "Loading save...";
		g->FillRect(X + W / 2 - 101, Y + H / 2 - 26, 202, 52, 0, 0, 0, 210);
		g->DrawRect(X + W / 2 - 100, Y + H / 2 - 25, 200, 50, 255, 255, 255, 180);
		g->DrawText(X + W / 2 - Graphics::TextWidth(loading) / 2, Y + H / 2 - 5, loading, ui::InformationTitle.red,
		            ui::InformationTitle.green, ui::InformationTitle.blue, 255);
	}
	// Drawn last so that neither the children nor the loading box cover the window's border.
	g->DrawRect(X, Y, W, H, 255, 255, 255, 255);
}

// }====

// {==== The comment box ====

void PreviewView::CommentBoxAutoHeight()
{
	if (!commentBox)
		return;
	const int textWidth = Graphics::TextWidth(commentBox->GetText());
	// The limit is the box's width beside the Submit button, 162 pixels: a text of 147 still fits
	// on the row, one of 148 makes the box grow.
	if (textWidth + 15 > W - 354)
	{
		// Measured at its size now, then put back: the tick glides it to the new one.
		commentBox->Style().verticalAlign = ui::AlignTop;
		const ui::Point was = commentBox->GetSize();
		commentBox->AutoHeight();
		const int h = commentBox->GetSize().y;
		commentBox->SetSize(was);
		// The grown box sits above the button row and can use the full width. With h = 36 the
		// panel is cut to 342 - 63 = 279, and the box goes from 280 to 321, clear of the button at
		// 323.
		commentBoxHeight = h + 27;
		targetY = float(H - h - 26);
		targetWidth = float(W - 314);
		targetHeight = float(h + 5);
	}
	else
	{
		commentBoxHeight = 20;
		commentBox->Style().verticalAlign = ui::AlignMiddle;
		targetY = float(H - 19);
		targetWidth = float(W - 354);
		targetHeight = 17;
	}
	targetX = 310;
	// The panel takes its new height at once, while the box reaches its own over the next ticks.
	commentsPanel->SetSize(ui::Point(commentsPanel->GetSize().x, H - commentBoxHeight));
}

void PreviewView::SubmitCommentFromBox()
{
	if (!commentBox || !controller)
		return;
	// Copied before the box is emptied, so that a refused comment can be put back for another try.
	const std::string comment = commentBox->GetText();
	submitButton->enabled = false;
	commentBox->SetText("");
	submitButton->SetText("Submitting comment");
	SetFocus(nullptr);
	// Both pointers are tested again after the controller's call: a change of the login during it
	// would replace the box and the button.
	if (!controller->SubmitComment(comment) && commentBox)
		commentBox->SetText(comment);
	if (submitButton)
	{
		submitButton->SetText("Add comment");
		submitButton->enabled = true;
	}
	// Sizes the box for what it holds now, either nothing or the text put back.
	CommentBoxAutoHeight();
}

void PreviewView::ShowReportPrompt()
{
	// The prompt's callback uses its controller without a test, so no prompt is opened without
	// one.
	if (!controller)
		return;
	new TextPrompt("Report Save",
	               "Things to consider when reporting:\n"
	               "\bw1)\bg When reporting stolen saves, please include the ID of the original save.\n"
	               "\bw2)\bg Do not waste staff time with fake or bogus reports, doing so may result in a ban.",
	               "", "[reason]", true, new ReportPromptCallback(controller)); // deletes itself
}

// }====

// {==== Window hooks ====

void PreviewView::OnTick(float)
{
	// No click of a retired widget is still running by now, so this is where they can be deleted.
	retired.clear();
	if (commentBox)
	{
		const ui::Point at = commentBox->GetPosition(), extent = commentBox->GetSize();
		const ui::Point newAt(Glide(at.x, targetX), Glide(at.y, targetY));
		const ui::Point newExtent(Glide(extent.x, targetWidth), Glide(extent.y, targetHeight));
		commentBox->SetPosition(newAt);
		// Moving alone needs no new layout; only a changed size does.
		if (!(newExtent == extent))
		{
			commentBox->SetSize(newExtent);
			commentBox->Relayout();
		}
	}
	if (controller)
		controller->Update();
}

void PreviewView::OnTryExit(ui::ExitCause)
{
	if (controller)
		controller->Exit();
}

void PreviewView::OnMouseUp(int, int, unsigned)
{
	if (!controller)
		return;
	const int limit = commentsPanel->GetScrollLimit();
	// At the bottom a release asks for the next page, at the top for the previous one, which is
	// then shown from its end. The flag is set after PrevCommentPage returns, so a notification
	// during that call, with the page just cleared, does not use it up.
	if (limit == 1)
		controller->NextCommentPage();
	else if (limit == -1 && controller->PrevCommentPage())
		scrollToEnd = true;
}

void PreviewView::OnMouseWheel(int, int, int d)
{
	if (!controller)
		return;
	const int limit = commentsPanel->GetScrollLimit();
	// The direction has to match the limit too, so that wheeling away from an end scrolls the
	// panel and does not turn the page.
	if (limit == 1 && d < 0)
		controller->NextCommentPage();
	else if (limit == -1 && d > 0 && controller->PrevCommentPage())
		scrollToEnd = true;
}

void PreviewView::OnKeyPress(int key, uint16_t, bool, bool, bool)
{
	// Enter belongs to the text while the comment box has the focus; otherwise it takes the same
	// path as a click on "Open".
	if ((key == ui::KeyReturn || key == ui::KeyKeypadEnter) && !(commentBox && commentBox->HasFocus()))
		openButton->DoAction();
}

// }====
