// A brush drawn by the user: a picture of bytes (128 or more paints) kept at its own size and
// scaled to the current one from that kept copy, so resizing never loses detail. Costs the
// source (W x H bytes) on top of the mask and outline.
#pragma once
#include <memory>
#include <vector>
#include "simulation/Brush.h"

class BitmapBrush : public Brush
{
public:
	// data holds at least width x height bytes, row by row. An even side gets one empty row or
	// column more, so the picture has a centre pixel.
	BitmapBrush(const std::vector<unsigned char>& data, int width, int height);

	int GetSourceWidth() const { return sourceWidth; }
	int GetSourceHeight() const { return sourceHeight; }

protected:
	void GenerateBitmap(unsigned char* mask) override;

private:
	int sourceWidth, sourceHeight;           // odd; the radius the picture was made at
	std::unique_ptr<unsigned char[]> source; // sourceWidth x sourceHeight, 0 or the byte (>= 128)
};
