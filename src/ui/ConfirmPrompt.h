// A question with "Cancel" and a confirm button. It pushes itself when made and deletes itself
// once answered; the answer reaches its callback, which it owns.
//
// Layout (W = 250): title (4, 5, W - 8, 15) in WarningTitle; the wrapped message at (4, 25);
// H = 35 (50 when a button text is given) + message height + 12; "Cancel" (0, H - 16,
// W - 75, 16) answers 0 and is pressed by Escape; the confirm button (W - 76, H - 16, 76, 16)
// answers 1 and is pressed by Return. Centred on the screen.
#pragma once
#include <memory>
#include <string>
#include "ui/Dialog.h"
#include "ui/PromptAnswer.h"

class ConfirmDialogueCallback
{
public:
	virtual void ConfirmCallback(PromptAnswer answer);
	virtual ~ConfirmDialogueCallback();
};

class ConfirmPrompt : public ui::Dialog
{
public:
	// The confirm button reads "Continue". callback may be null.
	ConfirmPrompt(const std::string& title, const std::string& message, ConfirmDialogueCallback* callback);
	ConfirmPrompt(const std::string& title, const std::string& message, const std::string& buttonText,
	              ConfirmDialogueCallback* callback);
	~ConfirmPrompt() override;

	// Shows the prompt and runs the frame loop until it is answered: true when confirmed;
	// false when cancelled, or when the prompt left the screen unanswered.
	static bool Blocking(const std::string& title, const std::string& message, const std::string& buttonText);

	// The close path of both buttons: off the stack, the callback, then DeleteLater.
	void Close(PromptAnswer answer);

private:
	ConfirmPrompt(const std::string& title, const std::string& message, const std::string& buttonText,
	              int startHeight, ConfirmDialogueCallback* callback);

	std::unique_ptr<ConfirmDialogueCallback> callback;
};
