// The neighbour scan of the element rules: column by column (rx outer, lowest first; ry inner,
// top to bottom), the particle's own pixel left out unless a rule asks for it. Header only.
#pragma once
#include <type_traits>
#include "simulation/RuleHelpers.h"
#include "simulation/SimulationConfig.h"

namespace neighbour_scan
{
	// Calls visit(rx, ry) for the offsets within d in scan order. A visit may return nothing,
	// or a value whose non-zero result ends the scan and is returned.
	template <class Visit>
	inline int ScanOffsets(int d, bool withOwnPixel, Visit&& visit)
	{
		for (int rx = -d; rx <= d; rx++)
			for (int ry = -d; ry <= d; ry++)
			{
				if (!withOwnPixel && !rx && !ry)
					continue;
				if constexpr (std::is_void_v<std::invoke_result_t<Visit&, int, int>>)
					visit(rx, ry);
				else if (const int result = visit(rx, ry))
					return result;
			}
		return 0;
	}
}

// Calls visit(rx, ry, entry) for every particle-map entry within d of (x, y), own pixel left
// out; a non-zero result of visit ends the scan and is returned. Callers keep (x, y) at least
// d pixels inside the field, as particles are.
template <class Visit>
inline int ScanNeighbours(const int pmap[YRES][XRES], int x, int y, int d, Visit&& visit)
{
	return neighbour_scan::ScanOffsets(d, false, [&](int rx, int ry) {
		const int r = pmap[y + ry][x + rx];
		if constexpr (std::is_void_v<std::invoke_result_t<Visit&, int, int, int>>)
		{
			if (r)
				visit(rx, ry, r);
			return 0;
		}
		else
			return r ? (int)visit(rx, ry, r) : 0;
	});
}

// The scan of the energy particles. They share their pixel with the matter beneath them, so
// it includes the own pixel, and it keeps to the field itself: visit(rx, ry, nx, ny) for every
// pixel (nx, ny) within reach that lies on it; a non-zero result ends the scan with that value.
template <typename Visit>
inline int ScanReachWithOwnPixel(int x, int y, int reach, Visit&& visit)
{
	return neighbour_scan::ScanOffsets(reach, true, [&](int rx, int ry) {
		const int nx = x + rx, ny = y + ry;
		return InField(nx, ny) ? (int)visit(rx, ry, nx, ny) : 0;
	});
}
