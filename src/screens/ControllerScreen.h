// What every controller screen does the same way when it closes: its view leaves the screen
// only when it is the top window (a dialogue flow may have popped it already, or covered it),
// the callback hears of it once, and the opener sees the exited flag at its next update.
#pragma once
#include "game/GameController.h"
#include "ui/WindowManager.h"

namespace screens
{
	// Also for a controller's destructor: a covered view leaves the stack from its own destructor.
	inline void PopIfCurrent(ui::Window* view)
	{
		ui::WindowManager& manager = ui::WindowManager::Ref();
		if (manager.GetWindow() == view)
			manager.PopWindow();
	}

	inline void ExitScreen(ui::Window* view, ControllerCallback* callback, bool& exited)
	{
		PopIfCurrent(view);
		if (callback)
			callback->ControllerExit();
		exited = true;
	}
}
