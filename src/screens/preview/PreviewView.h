// The save preview window: the rendered save with its votes bar, title, author, date, views
// and description on the left; the comments in a scrolling panel on the right with a comment
// box under it that grows with its text; "Open", "Fav", "Report" and "Open in browser" at the
// bottom; the save id in a copy button under the window. It shows what the preview model holds
// and hands the user's actions to the preview controller.
#pragma once

#include <memory>
#include <vector>

#include "ui/Window.h"

class PixelBuffer;
class PreviewController;
class PreviewModel;

namespace ui
{
	class AvatarButton;
	class Button;
	class Component;
	class CopyTextButton;
	class Label;
	class ScrollPanel;
	class Textbox;
}

class PreviewView : public ui::Window
{
public:
	static constexpr int kWidth = 516;
	static constexpr int kHeight = 342;

	PreviewView();
	~PreviewView() override;

	// Also places the save id's copy button and its labels under the window.
	void AttachController(PreviewController* controller);

	void NotifySaveChanged(PreviewModel* sender);
	void NotifyCommentsChanged(PreviewModel* sender);
	void NotifyCommentsPageChanged(PreviewModel* sender);
	void NotifyCommentBoxEnabledChanged(PreviewModel* sender);

	void DispatchDraw() override; // the separators and the loading box go over the children
	void OnDraw() override;
	void OnTick(float dt) override;
	void OnTryExit(ui::ExitCause cause) override;
	void OnMouseUp(int x, int y, unsigned button) override;
	void OnMouseWheel(int x, int y, int d) override;
	void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override;

	// The steps of the view's own buttons and boxes.
	void ShowReportPrompt();
	void SubmitCommentFromBox();
	void CommentBoxAutoHeight();

	// Widths of the two votes bars, (0, 0) when the save has no votes; m is at least 10.
	static ui::Point VoteBarWidths(int votesUp, int votesDown);

	// For the tests.
	ui::Button* GetOpenButton() const { return openButton; }
	ui::Button* GetFavButton() const { return favButton; }
	ui::Button* GetReportButton() const { return reportButton; }
	ui::Button* GetBrowserOpenButton() const { return browserOpenButton; }
	ui::Button* GetSubmitButton() const { return submitButton; }
	ui::Textbox* GetCommentBox() const;
	ui::Label* GetSaveNameLabel() const { return saveNameLabel; }
	ui::Label* GetAuthorDateLabel() const { return authorDateLabel; }
	ui::Label* GetViewsLabel() const { return viewsLabel; }
	ui::Label* GetDescriptionLabel() const { return descriptionLabel; }
	ui::Label* GetPageLabel() const { return pageLabel; }
	ui::CopyTextButton* GetSaveIDButton() const { return saveIDButton; }
	ui::ScrollPanel* GetCommentsPanel() const { return commentsPanel; }
	const std::vector<ui::Label*>& GetCommentTexts() const { return commentTexts; }
	// The author label of each comment, in order.
	const std::vector<ui::Label*>& GetCommentAuthors() const { return commentAuthors; }
	const PixelBuffer* GetSavePreview() const { return savePreview.get(); }
	int GetCommentBoxHeight() const { return commentBoxHeight; }

private:
	class CommentBox;

	void ReplaceAvatar(const std::string& userName);

	PreviewController* controller = nullptr;  // not owned
	std::unique_ptr<PixelBuffer> savePreview; // the save drawn small, once it is complete
	ui::Button* openButton;
	ui::Button* browserOpenButton;
	ui::Button* favButton;
	ui::Button* reportButton = nullptr;
	ui::Button* submitButton = nullptr;       // "Submit", or "Login to comment"
	CommentBox* commentBox = nullptr;         // while a user is logged in
	ui::Label* saveNameLabel;
	ui::Label* authorDateLabel;
	ui::AvatarButton* avatarButton = nullptr; // with avatars only
	ui::Label* pageLabel;
	ui::Label* descriptionLabel;
	ui::Label* viewsLabel;
	ui::Label* saveIDHint = nullptr;
	ui::Label* saveIDCaption = nullptr;
	ui::CopyTextButton* saveIDButton = nullptr;
	ui::ScrollPanel* commentsPanel;
	std::vector<ui::Component*> commentComponents; // the panel's
	std::vector<ui::Label*> commentTexts;          // the text of each comment, in order
	std::vector<ui::Label*> commentAuthors;        // the author of each comment, in order
	std::vector<std::unique_ptr<ui::Component>> retired; // out of the panel, deleted at the next tick
	int votesUp = 0;
	int votesDown = 0;
	bool showAvatars;                              // the "ShowAvatars" preference
	bool scrollToEnd = false;                      // the previous page was asked for
	int commentBoxHeight = 20;                     // kept free under the comments panel
	float targetX = 0, targetY = 0, targetWidth = 0, targetHeight = 0; // where the comment box goes
};
