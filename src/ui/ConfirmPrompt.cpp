/*
 * Builds a question dialogue whose height follows its message and passes the answer to a callback.
 * Both buttons lead to Close, which takes the prompt off the stack, reports and then disposes of
 * it. Blocking uses the same path with a callback that stores the answer for the waiting caller.
 */
#include "ui/ConfirmPrompt.h"
#include "ui/Button.h"
#include "ui/DialogWait.h"
#include "ui/Label.h"
#include "ui/WindowManager.h"

void ConfirmDialogueCallback::ConfirmCallback(PromptAnswer) {}
ConfirmDialogueCallback::~ConfirmDialogueCallback() = default;

namespace
{
	constexpr int kWidth = 250;

	class BlockingPromptCallback : public ConfirmDialogueCallback, public ui::DialogWait::Link
	{
	public:
		explicit BlockingPromptCallback(bool* confirmed) : confirmed(confirmed) {}
		void ConfirmCallback(PromptAnswer answer) override
		{
			// Once the wait is over the caller's bool may be gone, so a late answer must not write
			// to it.
			if (!Waiting())
				return;
			*confirmed = answer == PromptAccepted;
			// Comes after the write, so the result is in place when the wait ends.
			Answered();
		}

	private:
		bool* confirmed; // the caller's, valid while Waiting()
	};
}

ConfirmPrompt::ConfirmPrompt(const std::string& title, const std::string& message, ConfirmDialogueCallback* callback) :
	ConfirmPrompt(title, message, "Continue", 35, callback)
{
}

ConfirmPrompt::ConfirmPrompt(const std::string& title, const std::string& message, const std::string& buttonText,
                             ConfirmDialogueCallback* callback) :
	ConfirmPrompt(title, message, buttonText, 50, callback)
{
}

ConfirmPrompt::ConfirmPrompt(const std::string& title, const std::string& message, const std::string& buttonText,
                             int startHeight, ConfirmDialogueCallback* callback) :
	ui::Dialog(ui::Centred, ui::Point(kWidth, startHeight)),
	callback(callback)
{
	AddTitle(title, ui::Point(4, 5), ui::Point(kWidth - 8, 15), ui::WarningTitle);
	ui::Label* text = AddMessage(message, ui::Point(4, 25), kWidth - 8);
	// The buttons are placed from this final height: a start of 35 and a message 14 high give 61,
	// with the buttons at y 45.
	size.y += text->GetSize().y + 12;

	cancelButton = AddButton("Cancel", ui::Point(0, size.y - 16), ui::Point(kWidth - 75, 16),
		new ui::CloseAction<ConfirmPrompt>(this, PromptCancelled));
	// Starts at x 174, the last column of the 175-wide Cancel button, so the two share one border
	// line.
	okayButton = AddButton(buttonText, ui::Point(kWidth - 76, size.y - 16), ui::Point(76, 16),
		new ui::CloseAction<ConfirmPrompt>(this, PromptAccepted));
	okayButton->Style().text.normal = ui::WarningTitle;

	ui::WindowManager::Ref().PushWindow(this);
}

ConfirmPrompt::~ConfirmPrompt() = default;

void ConfirmPrompt::Close(PromptAnswer answer)
{
	// Popped before the callback runs; a window pushed there would otherwise be on top and keep
	// the prompt on the stack.
	PopIfTop();
	if (callback)
		callback->ConfirmCallback(answer);
	DeleteLater();
}

bool ConfirmPrompt::Blocking(const std::string& title, const std::string& message, const std::string& buttonText)
{
	// Stays false when the prompt goes away without an answer.
	bool confirmed = false;
	BlockingPromptCallback* waiting = new BlockingPromptCallback(&confirmed);
	// The prompt owns the callback; the wait is only linked to it, so nothing is deleted here.
	ui::DialogWait wait(new ConfirmPrompt(title, message, buttonText, waiting), waiting);
	wait.Run();
	return confirmed;
}
