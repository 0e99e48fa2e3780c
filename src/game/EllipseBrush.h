// The round brush: an ellipse inscribed in the mask's box.
#pragma once
#include "simulation/Brush.h"

class EllipseBrush : public Brush
{
public:
	EllipseBrush(int radiusX, int radiusY) : Brush(radiusX, radiusY) {}

protected:
	void GenerateBitmap(unsigned char* mask) override;
};
