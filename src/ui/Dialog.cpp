/*
 * Supplies the frame, the stack checks and the ready-styled children from which the concrete
 * dialogues are put together. The Add methods hand each child to the window and return it, so that
 * a constructor can read its size or keep it as a default button. Closing starts with PopIfTop,
 * while IsOnStack lets a waiting loop notice that the dialogue has gone.
 */
#include "ui/Dialog.h"
#include "graphics/Graphics.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/WindowManager.h"

ui::Dialog::Dialog(Point position, Point size) :
	Window(position, size)
{
}

void ui::Dialog::OnDraw()
{
	Graphics* g = WindowManager::Ref().GetGraphics();
	if (!g)
		return;
	// ClearRect blacks out the inside of its rectangle, so this reaches one pixel beyond ours.
	g->ClearRect(position.x - 2, position.y - 2, size.x + 3, size.y + 3);
	g->DrawRect(position.x, position.y, size.x, size.y, 200, 200, 200, 255);
}

bool ui::Dialog::IsOnStack() const
{
	return WindowManager::Ref().IsOnStack(this);
}

// PopWindow acts on the top window, so without the check a covered dialogue would take down the
// window above it.
void ui::Dialog::PopIfTop()
{
	WindowManager& wm = WindowManager::Ref();
	if (wm.GetWindow() == this)
		wm.PopWindow();
}

ui::Label* ui::Dialog::AddTitle(const std::string& text, Point at, Point size, Colour colour)
{
	Label* title = new Label(at, size, text);
	title->Style().horizontalAlign = AlignLeft;
	title->Style().verticalAlign = AlignMiddle;
	title->textColour = colour;
	AddComponent(title);
	return title;
}

ui::Label* ui::Dialog::AddMessage(const std::string& text, Point at, int width)
{
	// The height of -1 switches on the label's automatic height. SetMultiline then wraps at once
	// and sets 12 pixels per line, so a three-line message is 36 high when this returns and
	// callers can lay out below it.
	Label* message = new Label(at, Point(width, -1), text);
	message->Style().horizontalAlign = AlignLeft;
	message->Style().verticalAlign = AlignTop;
	message->SetMultiline(true);
	AddComponent(message);
	return message;
}

ui::Button* ui::Dialog::AddButton(const std::string& text, Point at, Point size, ButtonAction* action)
{
	Button* button = new Button(at, size, text);
	button->Style().horizontalAlign = AlignLeft;
	button->Style().verticalAlign = AlignMiddle;
	button->FitText();
	button->SetActionCallback(action);
	AddComponent(button);
	return button;
}
