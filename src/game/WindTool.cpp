/*
 * Adds a velocity proportional to the line's length and direction to the simulation's vx and vy
 * cells under the brush, which is applied at the start point only.
 */
#include "game/WindTool.h"
#include <algorithm>
#include "simulation/Brush.h"
#include "simulation/Simulation.h"

void WindTool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging)
{
	if (!brush)
		return;
	const int w = brush->GetWidth(), h = brush->GetHeight();
	if (w <= 0 || h <= 0)
		return;
	// At strength 1, a 10 pixel step adds 0.1 when dragging and 0.02 in line mode.
	const float m = strength * (dragging ? 0.01f : 0.002f);
	const float dvx = (float)((long long)end.x - start.x) * m, dvy = (float)((long long)end.y - start.y) * m;

	// Only the part of the mask over the field: a huge brush costs no more than the field.
	const long long left = (long long)start.x - brush->GetRadiusX();
	const long long top = (long long)start.y - brush->GetRadiusY();
	// With start.x 3 and radius 5, left is -2 and the columns begin at 2, which is field x 0.
	const long long c0 = std::max(0LL, -left), c1 = std::min((long long)w - 1, XRES - 1 - left);
	const long long r0 = std::max(0LL, -top), r1 = std::min((long long)h - 1, YRES - 1 - top);
	if (c0 > c1 || r0 > r1)
		return;
	const unsigned char* mask = brush->GetBitmap();
	for (long long r = r0; r <= r1; r++)
		for (long long c = c0; c <= c1; c++)
			if (mask[r * w + c])
			{
				const int x = (int)(left + c), y = (int)(top + r);
				// Runs per mask pixel, so a cell gains the amount once for each of its pixels
				// under the brush.
				sim->vx[y / CELL][x / CELL] += dvx;
				sim->vy[y / CELL][x / CELL] += dvy;
			}
}
