// ThumbnailRecord.h: the picture a local save or stamp may carry for the file and stamp
// browsers. It owns its pixels; a copy owns a copy of them.
#pragma once

#include <memory>

class ThumbnailRecord
{
public:
	int extra[2] = { 0, 0 }; // carried along with the picture; nothing reads them
	int width = 0;
	int height = 0;
	std::unique_ptr<unsigned int[]> pixels; // width * height words 0x00RRGGBB, or none

	ThumbnailRecord() = default;
	// Copies the four ints and duplicates the pixels (none stays none).
	ThumbnailRecord(const ThumbnailRecord& other);
	ThumbnailRecord& operator=(const ThumbnailRecord&) = delete;
	~ThumbnailRecord() = default;
};
