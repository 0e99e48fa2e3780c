/*
 * Carries the window's place from one run to the next through the WindowX and WindowY preferences.
 * RestoreWindowPosition reads them, has ChooseWindowPlace check them against the monitors and
 * passes the result to SDL in an environment variable, so it must run before the mode is set.
 * RememberWindowPosition goes the other way, from the X server to the preferences.
 * ChooseWindowPlace itself works on plain numbers and touches neither X nor SDL.
 */
#include "app/WindowPlacement.h"
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <climits>
#include <cstdlib>
#include <string>
#include "app/NativeWindow.h"
#include "app/Video.h"
#include "client/Client.h"
#include "graphics/Graphics.h"

namespace
{
	// The default for a missing preference. Zero and negative values are possible coordinates, so
	// they can't mark absence.
	const int NotStored = INT_MAX;

	// Squared distance from a point to a half-open rectangle; 0 inside.
	long long DistanceSquared(const ScreenRect& r, int x, int y)
	{
		// The right edge is exclusive, hence the - 1: for a span of 0 to 100, x = 99 is at
		// distance 0 and x = 100 at distance 1.
		long long dx = x < r.left ? r.left - x : x >= r.right ? x - (r.right - 1) : 0;
		long long dy = y < r.top ? r.top - y : y >= r.bottom ? y - (r.bottom - 1) : 0;
		return dx * dx + dy * dy;
	}

	bool Inside(const ScreenRect& r, int x, int y)
	{
		return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
	}

	// The monitors' rectangles: Xinerama's screens, or the whole root window without it.
	std::vector<ScreenRect> Monitors(Display* display)
	{
		std::vector<ScreenRect> monitors;
		int count = 0;
		if (XineramaIsActive(display))
			if (XineramaScreenInfo* screens = XineramaQueryScreens(display, &count))
			{
				for (int i = 0; i < count; i++)
					monitors.push_back({ screens[i].x_org, screens[i].y_org, screens[i].x_org + screens[i].width,
					                     screens[i].y_org + screens[i].height });
				XFree(screens);
			}
		// Also reached when the Xinerama query gives nothing, so the returned list has at least
		// one entry.
		if (monitors.empty())
		{
			int screen = DefaultScreen(display);
			monitors.push_back({ 0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen) });
		}
		return monitors;
	}

	// The window manager's frame around our window: left and top widths, 0 without one.
	void FrameExtents(Display* display, ::Window window, int& left, int& top)
	{
		left = top = 0;
		// True looks the atom up without creating it; None then means the server doesn't know the
		// name, and the extents stay 0.
		Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
		if (extents == None)
			return;
		Atom type;
		int format;
		unsigned long count, remaining;
		unsigned char* data = nullptr;
		if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count,
		                       &remaining, &data) == Success && data && format == 32 && count == 4)
		{
			const long* values = (const long*)data; // 32-bit properties come as longs
			// The property's order is left, right, top, bottom, so the top width is at index 2.
			left = (int)values[0];
			top = (int)values[2];
		}
		if (data)
			XFree(data);
	}
}

WindowPlace ChooseWindowPlace(bool stored, int x, int y, int width, int height, int desktopWidth,
                              int desktopHeight, const std::vector<ScreenRect>& monitors)
{
	WindowPlace place = { (desktopWidth - width) / 2, (desktopHeight - height) / 2, false };
	if (!stored || monitors.empty())
		return place;
	const ScreenRect* nearest = &monitors[0];
	// The comparison is strict, so of two monitors equally near the earlier one stays.
	for (const ScreenRect& monitor : monitors)
		if (DistanceSquared(monitor, x, y) < DistanceSquared(*nearest, x, y))
			nearest = &monitor;
	if (Inside(*nearest, x, y) && Inside(*nearest, x + width, y + height))
		return { x, y, true };
	// Centred on the nearest monitor: if it spans x 1920 to 3840, a window 629 wide goes to 1920 +
	// 1291 / 2 = 2565.
	return { nearest->left + (nearest->right - nearest->left - width) / 2,
	         nearest->top + (nearest->bottom - nearest->top - height) / 2, false };
}

bool RestoreWindowPosition(int scale)
{
	SDL_SysWMinfo info;
	if (!GetNativeWindow(info))
		return false;
	int x = Client::Ref().GetPrefInteger("WindowX", NotStored);
	int y = Client::Ref().GetPrefInteger("WindowY", NotStored);
	std::vector<ScreenRect> monitors;
	{
		NativeDisplayLock lock(info);
		monitors = Monitors(info.info.x11.display);
	}
	const VideoState& video = Video();
	// Both coordinates must be stored; with one missing the window is centred on the desktop.
	WindowPlace place = ChooseWindowPlace(x != NotStored && y != NotStored, x, y, WINDOWW * scale, WINDOWH * scale,
	                                      video.desktopWidth, video.desktopHeight, monitors);
	// SDL moves its window there when it sets the mode.
	std::string position = std::to_string(place.x) + "," + std::to_string(place.y);
	setenv("SDL_VIDEO_WINDOW_POS", position.c_str(), 1);
	return place.remembered;
}

void ForgetWindowPositionRequest()
{
	unsetenv("SDL_VIDEO_WINDOW_POS");
}

bool RememberWindowPosition()
{
	// A full-screen window sits at the screen's corner: the windowed place stays as stored.
	SDL_SysWMinfo info;
	if (Video().fullscreen || !GetNativeWindow(info))
		return false;
	int x, y, left, top;
	{
		NativeDisplayLock lock(info);
		Display* display = info.info.x11.display;
		::Window window = info.info.x11.wmwindow, child;
		// Gives the window's own origin in root coordinates, which lies inside the frame.
		if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
			return false;
		FrameExtents(display, window, left, top);
	}
	// Stores the frame's corner: a window at x 105 with a left border of 5 gives 100.
	Client::Ref().SetPrefInteger("WindowX", x - left);
	Client::Ref().SetPrefInteger("WindowY", y - top);
	return true;
}
