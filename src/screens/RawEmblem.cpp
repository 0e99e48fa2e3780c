/*
 * Asks the shape about each pixel of a square and writes the lit ones as white at alpha 96.
 */
#include "screens/RawEmblem.h"

std::vector<unsigned char> RawEmblem(int size, const std::function<bool(int x, int y)>& lit)
{
	// Zero filled, so unlit pixels stay transparent.
	std::vector<unsigned char> data(2 + size * size * 4, 0);
	data[0] = (unsigned char)size;
	data[1] = (unsigned char)size;
	for (int y = 0; y < size; y++)
		for (int x = 0; x < size; x++)
			if (lit(x, y))
			{
				unsigned char* p = &data[2 + (y * size + x) * 4];
				p[0] = p[1] = p[2] = 255;
				p[3] = 96;
			}
	return data;
}
