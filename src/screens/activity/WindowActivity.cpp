#include "screens/activity/WindowActivity.h"

#include "ui/WindowManager.h"

WindowActivity::WindowActivity(ui::Point position, ui::Point size) : ui::Window(position, size)
{
	// Not the virtual call: a subclass is not built yet, and this class's Show is the one meant.
	WindowActivity::Show();
}

void WindowActivity::Show()
{
	ui::WindowManager& manager = ui::WindowManager::Ref();
	if (manager.GetWindow() != this)
		manager.PushWindow(this);
}

void WindowActivity::Hide()
{
	ui::WindowManager& manager = ui::WindowManager::Ref();
	if (manager.GetWindow() == this)
		manager.PopWindow();
}

void WindowActivity::Exit()
{
	Hide();
	if (!IsDeletePending())
		DeleteLater();
}
