#include "app/Video.h"
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include "graphics/Graphics.h"
#include "graphics/PixelBuffer.h"
#include "graphics/ProgramIcon.h"

VideoState& Video()
{
	static VideoState state;
	return state;
}

namespace
{
	void SetIcon()
	{
		PixelBuffer icon = ProgramIcon();
		SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(icon.pixels, icon.width, icon.height, 32, icon.width * 4,
		                                                0xFF0000, 0x00FF00, 0x0000FF, 0);
		if (!surface)
			return;
		SDL_WM_SetIcon(surface, nullptr);
		SDL_FreeSurface(surface);
	}

	constexpr int X11Attempts = 5;       // a second in all
	constexpr Uint32 RetryDelayMs = 250;
	const char* const NoWindowHint = "Vantorel needs a window to draw in; SDL_VIDEODRIVER may name another video driver.";

	bool IsX11(const std::string& driver)
	{
		return strcasecmp(driver.c_str(), "x11") == 0; // SDL compares driver names without case
	}

	// A video system started by name is not SDL_Quit's to stop.
	void StopVideo()
	{
		SDL_VideoQuit();
		SDL_Quit();
	}
}

VideoDriverChoice ChooseVideoDriver(const char* named, const char* display)
{
	VideoDriverChoice choice;
	choice.driver = named && *named ? named : "x11";
	if (!IsX11(choice.driver))
		return choice;
	choice.attempts = X11Attempts;
	if (!display || !*display)
		choice.problem = "DISPLAY is not set, so there is no X display to open the window on";
	return choice;
}

int StartVideo()
{
	// The window's class, which the desktop entries name as StartupWMClass; SDL reads it when the
	// video system starts and would otherwise take the program file's name. A user's own value wins.
	setenv("SDL_VIDEO_X11_WMCLASS", "vantorel", 0);
	// Started already (a test's second fixture): SDL_Init would do nothing either.
	char running[32];
	if (!SDL_VideoDriverName(running, sizeof running))
	{
		VideoDriverChoice choice = ChooseVideoDriver(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"));
		if (!choice.problem.empty())
		{
			std::fprintf(stderr, "Initializing SDL: %s. %s\n", choice.problem.c_str(), NoWindowHint);
			return 1;
		}
		// No parachute: the program installs its own fatal-signal handlers, and SDL's would turn a
		// broken pipe into an exit. SDL_Init starts the clock; the video system is started by name,
		// so that SDL falls back to no other driver.
		if (SDL_Init(SDL_INIT_NOPARACHUTE) < 0)
		{
			std::fprintf(stderr, "Initializing SDL: %s\n", SDL_GetError());
			return 1;
		}
		int attempt = 1;
		while (SDL_VideoInit(choice.driver.c_str(), 0) < 0)
		{
			if (attempt == choice.attempts)
			{
				std::fprintf(stderr, "Initializing SDL: %s\n", SDL_GetError());
				if (IsX11(choice.driver))
					std::fprintf(stderr, "Couldn't open X11 display \"%s\" in %d tries. %s\n",
					             std::getenv("DISPLAY"), attempt, NoWindowHint);
				SDL_Quit();
				return 1;
			}
			attempt++;
			SDL_Delay(RetryDelayMs);
		}
		static bool stopsAtExit = false; // once, however often the tests start it again
		if (!stopsAtExit)
			std::atexit(StopVideo);
		stopsAtExit = true;
	}
	// Before any mode is set, the current size is the desktop's.
	if (const SDL_VideoInfo* info = SDL_GetVideoInfo())
	{
		Video().desktopWidth = info->current_w;
		Video().desktopHeight = info->current_h;
	}
	SDL_EnableUNICODE(1);
	// The icon must be set before the first mode is; X11 takes it from the window manager hints.
	SetIcon();
	SDL_WM_SetCaption("Vantorel", "Vantorel");
	return 0;
}

void SetVideoMode(int scale, bool fullscreen)
{
	VideoState& video = Video();
	video.scale = scale;
	video.fullscreen = fullscreen;
	video.pointerFactor = 1.0f / scale;
	video.surface = SDL_SetVideoMode(WINDOWW * scale, WINDOWH * scale, 32,
	                                 SDL_SWSURFACE | (fullscreen ? SDL_FULLSCREEN : 0));
}

bool CopyRasterToSurface(SDL_Surface* surface, const unsigned int* pixels, int factor)
{
	// The mode is always asked for at 32 bits; SDL converts from a 32-bit shadow otherwise.
	if (surface->format->BytesPerPixel != 4)
		return false;
	bool locked = SDL_MUSTLOCK(surface);
	if (locked && SDL_LockSurface(surface) < 0)
		return false;
	const SDL_PixelFormat* format = surface->format;
	// Never write past a surface smaller than the raster at this factor.
	int rows = std::min(WINDOWH, surface->h / factor);
	int columns = std::min(WINDOWW, surface->w / factor);
	bool sameLayout = SDL_MapRGB(surface->format, 51, 85, 119) == 0x335577;
	for (int y = 0; y < rows; y++)
	{
		const unsigned int* source = pixels + y * WINDOWW;
		for (int repeat = 0; repeat < factor; repeat++)
		{
			Uint32* target = (Uint32*)((Uint8*)surface->pixels + (size_t)(y * factor + repeat) * surface->pitch);
			if (sameLayout && factor == 1)
			{
				std::memcpy(target, source, columns * sizeof(Uint32));
				continue;
			}
			for (int x = 0; x < columns; x++)
			{
				Uint32 colour = source[x];
				if (!sameLayout)
					colour = ((((colour >> 16) & 0xFF) >> format->Rloss) << format->Rshift) |
					         ((((colour >> 8) & 0xFF) >> format->Gloss) << format->Gshift) |
					         (((colour & 0xFF) >> format->Bloss) << format->Bshift);
				for (int k = 0; k < factor; k++)
					target[x * factor + k] = colour;
			}
		}
	}
	if (locked)
		SDL_UnlockSurface(surface);
	return true;
}

void PresentFrame(const unsigned int* pixels)
{
	SDL_Surface* surface = Video().surface;
	if (!surface || !CopyRasterToSurface(surface, pixels, 1))
		return;
	SDL_UpdateRect(surface, 0, 0, 0, 0);
}

void PresentFrameDoubled(const unsigned int* pixels, int factor)
{
	SDL_Surface* surface = Video().surface;
	if (!surface || !CopyRasterToSurface(surface, pixels, factor))
		return;
	SDL_UpdateRect(surface, 0, 0, 0, 0);
}

void PresentRaster(const unsigned int* pixels)
{
	if (Video().scale == 2)
		PresentFrameDoubled(pixels, 2);
	else
		PresentFrame(pixels);
}

unsigned GetModifierState()
{
	return SDL_GetModState();
}
