/*
 * Turns tool gestures into particle calls on the simulation. The element tool's operations all ask
 * PaintType what to paint, so a derived tool changes strokes, lines, boxes and fills by overriding
 * that one method. Lightning instead creates a single particle itself and keeps its own waiting
 * time between bolts.
 */
#include "game/ElementTool.h"
#include <algorithm>
#include "simulation/Brush.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// rx + ry of the brush without overflow; 0 without a brush.
	long long RadiusSum(const Brush* brush)
	{
		return brush ? (long long)brush->GetRadiusX() + brush->GetRadiusY() : 0;
	}
}

int ElementTool::PaintType(Brush*) const
{
	return toolID;
}

void ElementTool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->CreateParts(position.x, position.y, PaintType(brush), brush, -1);
}

void ElementTool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool)
{
	sim->CreateLine(start.x, start.y, end.x, end.y, PaintType(brush), brush, -1);
}

void ElementTool::DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2)
{
	sim->CreateBox(corner1.x, corner1.y, corner2.x, corner2.y, PaintType(brush), -1);
}

void ElementTool::DrawFill(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->FloodParts(position.x, position.y, PaintType(brush), -1, -1);
}

int Element_TESC_Tool::PaintType(Brush* brush) const
{
	// The coil keeps at most 300, so bounding the range here changes nothing for sane brushes
	// and keeps a huge radius from overflowing the shift.
	constexpr long long maxRange = 300;
	const long long range = std::clamp(4 * RadiusSum(brush) + 7, 0LL, maxRange);
	// The range sits above the low 8 bits that hold the element. Radii 4 and 4 give 4 x 8 + 7 =
	// 39, stored as 39 << 8; no brush gives 7.
	return PT_TESC | (int)(range << 8);
}

void PlopTool::Click(Simulation* sim, Brush*, ui::Point position)
{
	sim->PartCreate(SLOT_USER_TOOL, position.x, position.y, toolID);
}

void Element_LIGH_Tool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	if (sim->currentTick < nextUse)
		return;
	const int i = sim->PartCreate(SLOT_USER_TOOL, position.x, position.y, PT_LIGH);
	// Nothing was made, so nextUse stays as it is and the next call may try again at once.
	if (i == -1)
		return;
	constexpr long long maxPower = 55;
	const int power = (int)std::clamp(RadiusSum(brush), 0LL, maxPower);
	sim->parts[i].life = power;
	sim->parts[i].temp = (float)(power * 150); // kelvin
	// Radii 10 and 10 give power 20: life 20, 3000 kelvin and a wait of 5 steps. The cap of 55
	// means at most 8250 kelvin and 13 steps.
	nextUse = sim->currentTick + power / 4;
}
