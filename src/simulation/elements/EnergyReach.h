// The neighbour scan of the energy particles. They share their pixel with the matter beneath
// them, so unlike other rules the scan includes the particle's own pixel.
#pragma once
#include "simulation/RuleHelpers.h"

// Columns from left to right, each from top to bottom, over the pixels within reach of (x, y)
// that lie on the field. visit(rx, ry, nx, ny) returning non-zero ends the scan with that value.
template <typename Visit>
int ScanReachWithOwnPixel(int x, int y, int reach, Visit visit)
{
	for (int rx = -reach; rx <= reach; rx++)
		for (int ry = -reach; ry <= reach; ry++)
		{
			const int nx = x + rx, ny = y + ry;
			if (!InField(nx, ny))
				continue;
			if (const int result = visit(rx, ry, nx, ny))
				return result;
		}
	return 0;
}
