// The triangle brush: apex at the top centre, base along the bottom row.
#pragma once
#include "simulation/Brush.h"

class TriangleBrush : public Brush
{
public:
	TriangleBrush(int radiusX, int radiusY) : Brush(radiusX, radiusY) {}

protected:
	void GenerateBitmap(unsigned char* mask) override;
};
