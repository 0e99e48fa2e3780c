// Code shared by the walking figures: the two players and the fighters.
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

void Element_STKM::InitLegs(Simulation* sim, Stickman* figure, int i)
{
	int px = PixelOf(sim->parts[i].x), py = PixelOf(sim->parts[i].y);
	// (x, y) of knee 1, foot 1, knee 2, foot 2, each followed by its previous point.
	const int offsets[4][2] = { { -1, 6 }, { -3, 12 }, { 1, 6 }, { 3, 12 } };
	for (int k = 0; k < 4; k++)
	{
		figure->legs[4 * k + 0] = figure->legs[4 * k + 2] = (float)(px + offsets[k][0]);
		figure->legs[4 * k + 1] = figure->legs[4 * k + 3] = (float)(py + offsets[k][1]);
	}
	for (float& a : figure->accs)
		a = 0.0f;
	figure->comm = 0;
	figure->pcomm = 0;
	figure->frames = 0;
}
