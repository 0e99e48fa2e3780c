// A question with a text box, "Cancel" (Escape) and "Okay" (Return). It pushes itself when
// made and deletes itself once answered; the answer and the box's text reach its callback,
// which it owns.
//
// Layout (W = 200, 300 when multiline): title (4, 5, W - 8, 18) in WarningTitle; the wrapped
// message at (4, 25); H = 65 + message height + 4 (+ 45 when multiline); the text box
// (4, message bottom + 7, W - 8, 16; 60 high and aligned top when multiline) has the focus;
// "Cancel" (0, H - 16, W / 2 + 1, 16) answers 0, "Okay" (W / 2, H - 16, W / 2, 16) answers 1.
#pragma once
#include <memory>
#include <string>
#include "ui/Dialog.h"
#include "ui/PromptAnswer.h"

namespace ui
{
	class Textbox;
}

class TextDialogueCallback
{
public:
	virtual void TextCallback(PromptAnswer answer, std::string text);
	virtual ~TextDialogueCallback();
};

class TextPrompt : public ui::Dialog
{
public:
	// callback may be null.
	TextPrompt(const std::string& title, const std::string& message, const std::string& text,
	           const std::string& placeholder, bool multiline, TextDialogueCallback* callback);
	~TextPrompt() override;

	// Shows the prompt and runs the frame loop until it is answered: the entered text, or ""
	// when cancelled (whatever was typed) or when the prompt left the screen unanswered.
	static std::string Blocking(const std::string& title, const std::string& message, const std::string& text,
	                            const std::string& placeholder, bool multiline);

	// The close path of both buttons: off the stack, the callback with the box's text, then
	// DeleteLater.
	void Close(PromptAnswer answer);

	ui::Textbox* GetTextbox() const { return textbox; }

private:
	ui::Textbox* textbox; // a child
	std::unique_ptr<TextDialogueCallback> callback;
};
