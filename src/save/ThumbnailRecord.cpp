#include "save/ThumbnailRecord.h"

#include <algorithm>
#include <cstddef>

ThumbnailRecord::ThumbnailRecord(const ThumbnailRecord& other)
	: extra{ other.extra[0], other.extra[1] }, width(other.width), height(other.height)
{
	if (!other.pixels)
		return;
	// The array holds width * height words; a record with no area has nothing to copy.
	size_t count = width > 0 && height > 0 ? (size_t)width * (size_t)height : 0;
	pixels.reset(new unsigned int[count]);
	std::copy(other.pixels.get(), other.pixels.get() + count, pixels.get());
}
