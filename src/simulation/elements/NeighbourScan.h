// The neighbour scan of the element rules: column by column (rx outer, ry inner), the
// particle's own pixel and empty pixels skipped. Header only.
#pragma once
#include "simulation/SimulationConfig.h"

// Calls visit(rx, ry, entry) for every particle-map entry within d of (x, y); a non-zero
// result of visit ends the scan and is returned. Callers keep (x, y) at least d pixels inside
// the field, as particles are.
template <class Visit>
inline int ScanNeighbours(const int pmap[YRES][XRES], int x, int y, int d, Visit&& visit)
{
	for (int rx = -d; rx <= d; rx++)
		for (int ry = -d; ry <= d; ry++)
		{
			const int r = pmap[y + ry][x + rx];
			if ((!rx && !ry) || !r)
				continue;
			if (const int result = visit(rx, ry, r))
				return result;
		}
	return 0;
}
