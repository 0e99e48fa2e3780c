// Screenshots and recorded frames leave the program as PNG (RGB, 8 bits, every scanline Up
// filtered, one deflate stream) and binary PPM files; the caller writes the bytes.
#pragma once
#include <vector>

class PixelBuffer;

// The PNG file, or an empty array when compression fails (nothing should be written then).
std::vector<char> WritePNG(const PixelBuffer& picture);
// "P6\n<width> <height>\n255\n" and the RGB rows, top row first.
std::vector<char> WritePPM(const PixelBuffer& picture);
