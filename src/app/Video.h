// The one SDL 1.2 window: starting the video system with the caption and icon, setting the
// video mode, and presenting the raster in it. The state is process-wide because every frame
// loop, nested ones included, and the crash screen present through it.
#pragma once
#include <string>

struct SDL_Surface;

struct VideoState
{
	int scale = 1;             // the scale of the mode set last (1 or 2)
	bool fullscreen = false;   // full screen in the mode set last
	float pointerFactor = 1;   // 1 / scale: window pixels to raster pixels
	SDL_Surface* surface = nullptr; // the window surface of the last mode change, or null
	int desktopWidth = 0;      // read when the video system starts; 0 under the dummy driver
	int desktopHeight = 0;
};

VideoState& Video();

// Which video driver to start. Left to itself SDL falls back, when no X display answers, to a
// driver that draws in the terminal or to the dummy one nobody sees; only a driver that
// SDL_VIDEODRIVER names explicitly (the tests' dummy) is taken instead of the X11 window.
struct VideoDriverChoice
{
	std::string driver;  // SDL's name of the driver to start
	int attempts = 1;    // tries, 250 ms apart: an X server now and then refuses a connection
	std::string problem; // not empty: start nothing, this says why
};

// named is SDL_VIDEODRIVER's value and display DISPLAY's (either may be null).
VideoDriverChoice ChooseVideoDriver(const char* named, const char* display);

// Starts SDL's video system with the chosen driver and unicode key translation, sets the icon
// and the caption "Vantorel" and registers SDL's shutdown at exit. 0 on success, 1 (after a
// message on standard error) when there is no window to draw in.
int StartVideo();

// Sets a mode of WINDOWW x WINDOWH times scale at 32 bits, full screen or windowed, and makes
// it the video state (a failed change leaves a null surface: presenting then does nothing).
void SetVideoMode(int scale, bool fullscreen);

// Copies the WINDOWW x WINDOWH raster (0x00RRGGBB) to the window and shows it; Doubled draws
// every raster pixel as a 2-pixel-wide block over factor rows (always called with 2).
void PresentFrame(const unsigned int* pixels);
void PresentFrameDoubled(const unsigned int* pixels, int factor);
// PresentFrame or PresentFrameDoubled by the scale in use.
void PresentRaster(const unsigned int* pixels);

// Writes the raster into surface, each pixel as factor x factor pixels (1 or 2), converting
// when the surface's layout is not 0x00RRGGBB. False when the surface cannot be locked.
bool CopyRasterToSurface(SDL_Surface* surface, const unsigned int* pixels, int factor);

// SDL's current key-modifier bits, unchanged (the scripts read them).
unsigned GetModifierState();
