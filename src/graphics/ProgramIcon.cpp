#include "graphics/ProgramIcon.h"
#include <cstdlib>
#include "graphics/ImageWriters.h"
#include "graphics/PixelBuffer.h"

PixelBuffer ProgramIcon()
{
	// A heap of sand under falling grains on a dark blue ground.
	PixelBuffer icon(ProgramIconSize, ProgramIconSize);
	for (int y = 0; y < ProgramIconSize; y++)
		for (int x = 0; x < ProgramIconSize; x++)
		{
			unsigned int colour = 0x101830;
			int heap = 14 + std::abs(x - 16) * 3 / 4; // the heap's top edge at column x, highest mid-way
			if (y >= heap)
				colour = ((x * 7 + y * 13) % 5) ? 0xFFE0A0 : 0xE0B060;
			else if ((x == 16 && (y == 6 || y == 12)) || (x == 13 && y == 9) || (x == 19 && y == 15))
				colour = 0xFFE0A0;
			icon.pixels[y * ProgramIconSize + x] = colour;
		}
	return icon;
}

const std::vector<int>& ProgramIconSizes()
{
	static const std::vector<int> sizes = { 16, 32, 48, 64, 128, 256 };
	return sizes;
}

std::vector<char> ProgramIconPNG(int size)
{
	PixelBuffer icon = ProgramIcon();
	// Pixel for pixel keeps the grains sharp; a fractional scale would make them uneven, so those
	// sizes are filtered instead.
	icon.Resize(size, size, size % ProgramIconSize != 0, false);
	return WritePNG(icon);
}
