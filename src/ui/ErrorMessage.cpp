/*
 * Builds an error dialogue whose height follows its message, and offers a blocking form that waits
 * for the dismissal. Both forms close through Dismiss; in the blocking one the callback marks the
 * wait as answered, which ends its loop.
 */
#include "ui/ErrorMessage.h"
#include "ui/Button.h"
#include "ui/DialogWait.h"
#include "ui/Label.h"
#include "ui/WindowManager.h"

void ErrorMessageCallback::DismissCallback() {}
ErrorMessageCallback::~ErrorMessageCallback() = default;

namespace
{
	constexpr int kWidth = 200;

	// One object serves as the message's callback and as the wait's link. The message owns it, and
	// its destruction tells the wait that the dialogue is gone.
	class BlockingDismissCallback : public ErrorMessageCallback, public ui::DialogWait::Link
	{
	public:
		void DismissCallback() override { Answered(); }
	};
}

ErrorMessage::ErrorMessage(const std::string& title, const std::string& message, ErrorMessageCallback* callback) :
	ui::Dialog(ui::Centred, ui::Point(kWidth, 35)),
	callback(callback)
{
	AddTitle(title, ui::Point(4, 5), ui::Point(kWidth - 8, 16), ui::ErrorTitle);
	ui::Label* text = AddMessage(message, ui::Point(4, 24), kWidth - 8);
	// This must precede the button, which is placed from the bottom edge. A two-line message is 24
	// high, giving 35 + 24 + 12 = 71 and the button at y 55.
	size.y += text->GetSize().y + 12;

	okayButton = AddButton("Dismiss", ui::Point(0, size.y - 16), ui::Point(kWidth, 16),
		new ui::DismissAction<ErrorMessage>(this));
	cancelButton = okayButton;

	ui::WindowManager::Ref().PushWindow(this);
}

ErrorMessage::~ErrorMessage() = default;

void ErrorMessage::Dismiss()
{
	PopIfTop();
	if (callback)
		callback->DismissCallback();
	// Deletion comes last because the callback is a member and must still exist while it runs.
	DeleteLater();
}

void ErrorMessage::Blocking(const std::string& title, const std::string& message)
{
	// Not deleted here: the message takes ownership.
	BlockingDismissCallback* waiting = new BlockingDismissCallback;
	ui::DialogWait wait(new ErrorMessage(title, message, waiting), waiting);
	wait.Run();
}
