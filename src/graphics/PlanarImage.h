// Decoder of the server's cached-image format "VTi" (avatars ".vti", save thumbnails
// "_small.vti"): the magic, one ignored byte, width and height as unsigned 16-bit
// little-endian, then one bzip2 stream of three planes (red, green, blue) of width x height
// bytes each.
#pragma once

// Largest picture accepted: the raster's size, larger than anything the server sends.
constexpr int PLANAR_IMAGE_MAX_WIDTH = 629;
constexpr int PLANAR_IMAGE_MAX_HEIGHT = 424;

// A new malloc()ed array of width * height pixel words (the caller free()s it), or null after
// a one-line reason on standard output.
unsigned int* DecodePlanarImage(const char* data, int size, int& width, int& height);
