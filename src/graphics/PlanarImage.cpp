/*
 * Turns a "VTi" image from the server into pixel words. The header is checked first, then the
 * bzip2 stream is unpacked into a temporary buffer and its three colour planes are woven into one
 * word per pixel. The temporary buffer is freed on each path after its allocation, and width and
 * height are written only on success.
 */
#include "graphics/PlanarImage.h"
#include <bzlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

unsigned int* DecodePlanarImage(const char* data, int size, int& width, int& height)
{
	// Eight header bytes and at least eight bytes of stream are required, so the fixed offsets
	// below stay inside the data.
	if (!data || size <= 15)
	{
		printf("Image empty\n");
		return nullptr;
	}
	if (memcmp(data, "VTi", 3))
	{
		printf("Image header invalid\n");
		return nullptr;
	}
	const unsigned char* bytes = (const unsigned char*)data;
	int w = bytes[4] | (bytes[5] << 8);
	int h = bytes[6] | (bytes[7] << 8);
	// The sizes come from the server: refuse what no screen could show before allocating.
	if (w <= 0 || h <= 0 || w > PLANAR_IMAGE_MAX_WIDTH || h > PLANAR_IMAGE_MAX_HEIGHT)
	{
		printf("Image size out of range, %d x %d\n", w, h);
		return nullptr;
	}

	// At the largest size this is 629 * 424 * 3 = 800088, far from overflowing.
	unsigned int expected = (unsigned int)w * (unsigned int)h * 3;
	// One spare byte, so that a stream one byte too long shows as a size mismatch.
	unsigned int capacity = expected + 1;
	char* planes = (char*)malloc(capacity);
	if (!planes)
	{
		printf("Decompression failure, %d\n", BZ_MEM_ERROR);
		return nullptr;
	}
	// Holds the buffer's capacity going in and the number of bytes produced coming out.
	unsigned int unpacked = capacity;
	int result = BZ2_bzBuffToBuffDecompress(planes, &unpacked, (char*)data + 8, (unsigned int)(size - 8), 0, 0);
	if (result != BZ_OK)
	{
		printf("Decompression failure, %d\n", result);
		free(planes);
		return nullptr;
	}
	if (unpacked != expected)
	{
		printf("Result buffer size mismatch, %d != %d\n", (int)unpacked, (int)expected);
		free(planes);
		return nullptr;
	}

	unsigned int count = (unsigned int)w * (unsigned int)h;
	unsigned int* pixels = (unsigned int*)malloc(count * sizeof(unsigned int));
	if (pixels)
	{
		const unsigned char* red = (const unsigned char*)planes;
		const unsigned char* green = red + count;
		const unsigned char* blue = green + count;
		for (unsigned int i = 0; i < count; i++)
			pixels[i] = ((unsigned int)red[i] << 16) | ((unsigned int)green[i] << 8) | blue[i];
		width = w;
		height = h;
	}
	free(planes);
	return pixels;
}
