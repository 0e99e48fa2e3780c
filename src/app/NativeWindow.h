// The X11 window under SDL's, for the desktop glue (clipboard, window placement). SDL gives it
// only with its X11 driver: under the dummy driver there is none and the glue does nothing.
#pragma once

struct SDL_SysWMinfo;

// Fills info with SDL's X11 window information; false when there is no X11 window.
bool GetNativeWindow(SDL_SysWMinfo& info);

// Holds SDL's lock on its X display for the life of the object (SDL may use the display from
// its own event thread).
class NativeDisplayLock
{
public:
	explicit NativeDisplayLock(const SDL_SysWMinfo& info);
	~NativeDisplayLock();
	NativeDisplayLock(const NativeDisplayLock&) = delete;
	NativeDisplayLock& operator=(const NativeDisplayLock&) = delete;

private:
	void (*unlock)(void);
};
