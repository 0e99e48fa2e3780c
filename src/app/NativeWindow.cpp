/*
 * Asks SDL for its X11 window and holds SDL's display lock for a scope.
 */
#include "app/NativeWindow.h"
#include <SDL.h>
#include <SDL_syswm.h>

bool GetNativeWindow(SDL_SysWMinfo& info)
{
	// SDL_GetWMInfo checks this version, so it must be set first.
	SDL_VERSION(&info.version);
	if (SDL_GetWMInfo(&info) <= 0)
		return false;
	return info.subsystem == SDL_SYSWM_X11 && info.info.x11.display && info.info.x11.wmwindow;
}

NativeDisplayLock::NativeDisplayLock(const SDL_SysWMinfo& info) :
	unlock(info.info.x11.unlock_func)
{
	if (info.info.x11.lock_func)
		info.info.x11.lock_func();
}

NativeDisplayLock::~NativeDisplayLock()
{
	if (unlock)
		unlock();
}
