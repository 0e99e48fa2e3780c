#include "ui/DialogWait.h"
#include "ui/Dialog.h"
#include "ui/ModalLoop.h"
#include "ui/WindowManager.h"

ui::DialogWait::Link::~Link()
{
	if (wait)
	{
		wait->dialog = nullptr;
		wait->link = nullptr;
	}
}

void ui::DialogWait::Link::Answered()
{
	if (wait)
		wait->answered = true;
}

ui::DialogWait::DialogWait(Dialog* dialog, Link* link) :
	dialog(dialog),
	link(link),
	answered(false)
{
	link->wait = this;
}

ui::DialogWait::~DialogWait()
{
	Unlink();
}

void ui::DialogWait::Unlink()
{
	if (link)
		link->wait = nullptr;
	link = nullptr;
}

bool ui::DialogWait::Finished() const
{
	return answered || !dialog || !dialog->IsOnStack();
}

bool ui::DialogWait::Run()
{
	RunModalLoop([this] { return Finished(); });
	if (answered || !dialog)
		return answered;

	// Unanswered and still there: nothing more is stored, and a dialogue that is (or now
	// goes) off the stack is deleted once no dispatch uses it. One still covered by another
	// window stays for whoever closes that; the window manager deletes it at exit.
	Unlink();
	if (WindowManager::Ref().GetWindow() == dialog)
		WindowManager::Ref().PopWindow();
	if (!dialog->IsOnStack())
		dialog->DeleteLater();
	return false;
}
