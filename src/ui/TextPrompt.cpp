/*
 * Asks for text and hands the answer to a callback. The constructor builds the window and pushes
 * it; both buttons lead to Close, which calls the callback and schedules the deletion. Blocking
 * turns this into a plain call: its own callback copies the answer into a local string while a
 * DialogWait runs.
 */
#include "ui/TextPrompt.h"
#include "ui/Button.h"
#include "ui/DialogWait.h"
#include "ui/Label.h"
#include "ui/Textbox.h"
#include "ui/WindowManager.h"

void TextDialogueCallback::TextCallback(PromptAnswer, std::string) {}
TextDialogueCallback::~TextDialogueCallback() = default;

namespace
{
	class BlockingTextCallback : public TextDialogueCallback, public ui::DialogWait::Link
	{
	public:
		explicit BlockingTextCallback(std::string* entered) : entered(entered) {}
		void TextCallback(PromptAnswer answer, std::string text) override
		{
			// Once the wait is over the string in Blocking may be gone, so a late answer must not
			// write through the pointer.
			if (!Waiting())
				return;
			*entered = answer == PromptAccepted ? text : "";
			Answered();
		}

	private:
		std::string* entered; // the caller's, valid while Waiting()
	};
}

TextPrompt::TextPrompt(const std::string& title, const std::string& message, const std::string& text,
                       const std::string& placeholder, bool multiline, TextDialogueCallback* callback) :
	ui::Dialog(ui::Centred, ui::Point(multiline ? 300 : 200, 65)),
	callback(callback)
{
	const int width = size.x;
	AddTitle(title, ui::Point(4, 5), ui::Point(width - 8, 18), ui::WarningTitle);
	ui::Label* messageLabel = AddMessage(message, ui::Point(4, 25), width - 8);
	size.y += messageLabel->GetSize().y + 4;

	// With a message 12 high the box starts at 44 and ends at 60, or 104 when multiline; the
	// height grows to 81 or 126, so the buttons start below it, at 65 or 110.
	const int boxY = messageLabel->GetPosition().y + messageLabel->GetSize().y + 7;
	textbox = new ui::Textbox(ui::Point(4, boxY), ui::Point(width - 8, 16), text, placeholder);
	textbox->Style().horizontalAlign = ui::AlignLeft;
	textbox->Style().verticalAlign = ui::AlignMiddle;
	if (multiline)
	{
		textbox->SetSize(ui::Point(width - 8, 60));
		textbox->Style().verticalAlign = ui::AlignTop;
		textbox->SetMultiline(true);
		size.y += 45;
	}
	AddComponent(textbox);
	SetFocus(textbox);

	cancelButton = AddButton("Cancel", ui::Point(0, size.y - 16), ui::Point(width / 2 + 1, 16),
		new ui::CloseAction<TextPrompt>(this, PromptCancelled));
	okayButton = AddButton("Okay", ui::Point(width / 2, size.y - 16), ui::Point(width / 2, 16),
		new ui::CloseAction<TextPrompt>(this, PromptAccepted));
	okayButton->Style().horizontalAlign = ui::AlignRight;
	okayButton->Style().text.normal = ui::WarningTitle;
	okayButton->FitText();

	ui::WindowManager::Ref().PushWindow(this);
}

TextPrompt::~TextPrompt() = default;

void TextPrompt::Close(PromptAnswer answer)
{
	// Popped first, so that a window opened by the callback is not stacked on top of the prompt.
	PopIfTop();
	if (callback)
		callback->TextCallback(answer, textbox->GetText());
	DeleteLater();
}

std::string TextPrompt::Blocking(const std::string& title, const std::string& message, const std::string& text,
                                 const std::string& placeholder, bool multiline)
{
	// Stays empty if the prompt goes unanswered. Declared before the wait, so it is destroyed
	// after it.
	std::string entered;
	BlockingTextCallback* waiting = new BlockingTextCallback(&entered);
	ui::DialogWait wait(new TextPrompt(title, message, text, placeholder, multiline, waiting), waiting);
	wait.Run();
	return entered;
}
