// Where the window opens: at the place remembered in "WindowX"/"WindowY" when the whole window
// fits on the monitor nearest that point, else centred on that monitor, or on the desktop when
// nothing is remembered. Under X11 the place is handed to SDL (SDL_VIDEO_WINDOW_POS) before
// the first video mode is set; without an X window nothing is placed or remembered.
#pragma once
#include <vector>

// Restores the place for a window of WINDOWW x WINDOWH times scale; call after StartVideo and
// before the first SetVideoMode. True only when the remembered place was used.
bool RestoreWindowPosition(int scale);
// After the first mode is set: later mode changes leave the window where it is.
void ForgetWindowPositionRequest();
// Stores the window's top-left screen corner (its frame's, under a window manager) in
// "WindowX"/"WindowY". False, storing nothing, when there is no native window or the window is
// full screen (its windowed place stays remembered).
bool RememberWindowPosition();

// The choice itself, apart from the desktop. Rectangles are half-open: the right and bottom
// edges lie outside.
struct ScreenRect
{
	int left, top, right, bottom;
};

struct WindowPlace
{
	int x, y;
	bool remembered; // the stored place was used
};

// stored: whether both coordinates were remembered. monitors may be empty (then the desktop
// centre is used whatever was stored).
WindowPlace ChooseWindowPlace(bool stored, int x, int y, int width, int height, int desktopWidth,
                              int desktopHeight, const std::vector<ScreenRect>& monitors);
