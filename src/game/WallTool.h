// Walls: paints whole 4 x 4 cells of wall type toolID (0-15). A FAN line drawn in line mode
// from an existing fan area aims those fans instead of drawing.
#pragma once
#include "game/Tool.h"

class WallTool : public Tool
{
public:
	// Resolution 4: the view outlines the brush on whole cells.
	WallTool(int id, const std::string& name, const std::string& description, int red, int green, int blue,
		const std::string& identifier, IconGeneratorFunc iconGenerator = nullptr);

	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging) override;
	void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2) override;
	// Fills the connected area of the cell's wall; nothing for streamlines, which must stay
	// apart and so cannot fill an area.
	void DrawFill(Simulation* sim, Brush* brush, ui::Point position) override;
};
