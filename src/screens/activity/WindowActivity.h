// A screen that is its own window: whoever opens one makes it with new and forgets it. It puts
// itself on top while being constructed (before the subclass adds its components, which are
// placed relative to the window's size) and deletes itself after it exits. Subclasses own the
// report callback they are given and delete it in their destructor. Numbers typed into their
// boxes are read with StringToNumber (base/TextHelpers.h).
#pragma once
#include "screens/activity/Activity.h"
#include "ui/Window.h"

class WindowActivity : public ui::Window, public Activity
{
public:
	// A coordinate of -1 is centred by the window manager.
	WindowActivity(ui::Point position, ui::Point size);

	// Pushes the window unless it is already the top one.
	void Show() override;
	// Pops the window when it is the top one; a covered window stays.
	void Hide() override;
	// Hide, then delete once no dispatch of the window is running: at once after the running
	// event, or at the next frame's tick when called from outside one (a prompt's answer, a
	// request's delivery). Calling it again changes nothing.
	void Exit() override;
};
