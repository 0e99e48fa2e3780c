// The desktop's clipboard behind the toolkit's (ui/Clipboard.h): the X11 CLIPBOARD selection,
// owned through SDL's window, so text copied here pastes in other programs and back. Without
// an X window (the dummy driver) it is the toolkit's private copy alone.
#pragma once

struct SDL_SysWMmsg;

// Installs the desktop clipboard as the toolkit's; call once the video system has started.
// The last text copied here is also kept privately: it answers a paste when the desktop's
// clipboard holds no text.
void InstallDesktopClipboard();
// Puts the toolkit back on its private copy.
void RemoveDesktopClipboard();

// A native event from SDL (SDL_SYSWMEVENT): answers other programs asking for our text.
void HandleDesktopClipboardEvent(const SDL_SysWMmsg& message);
