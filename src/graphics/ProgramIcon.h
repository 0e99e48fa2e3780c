// The program's icon, drawn by code rather than stored: the window sets it at its own size, and
// the desktop gets PNGs of it at the usual icon sizes (the build's icon step and the in-program
// registration), so there is no second drawing to keep in step.
#pragma once
#include <vector>

class PixelBuffer;

constexpr int ProgramIconSize = 32;

// The icon at ProgramIconSize x ProgramIconSize, in 0x00RRGGBB words.
PixelBuffer ProgramIcon();

// The hicolor sizes the desktop looks for, smallest first.
const std::vector<int>& ProgramIconSizes();

// A PNG of the icon at size x size: whole multiples of the drawing are scaled pixel for pixel,
// other sizes through the resampler. Empty when encoding fails.
std::vector<char> ProgramIconPNG(int size);
