// An error: a red title, the message and "Dismiss" (pressed by Return and by Escape; a press
// outside does nothing). It pushes itself when made and deletes itself when dismissed.
//
// Layout (W = 200): title (4, 5, W - 8, 16) in ErrorTitle; the wrapped message at (4, 24);
// H = 35 + message height + 12; "Dismiss" (0, H - 16, W, 16). Centred on the screen.
#pragma once
#include <memory>
#include <string>
#include "ui/Dialog.h"

class ErrorMessageCallback
{
public:
	virtual void DismissCallback();
	virtual ~ErrorMessageCallback();
};

class ErrorMessage : public ui::Dialog
{
public:
	// callback may be null: the message then simply closes.
	ErrorMessage(const std::string& title, const std::string& message, ErrorMessageCallback* callback = nullptr);
	~ErrorMessage() override;

	// Shows the message and runs the frame loop until it is dismissed or leaves the screen.
	static void Blocking(const std::string& title, const std::string& message);

	// Off the stack, the callback, then DeleteLater.
	void Dismiss();

private:
	std::unique_ptr<ErrorMessageCallback> callback;
};
