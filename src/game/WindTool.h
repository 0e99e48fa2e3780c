// Wind: pushes the air along a stroke or a line. Only lines act; a click or a still pointer
// has no direction to blow in.
#pragma once
#include "game/Tool.h"

class WindTool : public Tool
{
public:
	using Tool::Tool;
	void Draw(Simulation*, Brush*, ui::Point) override {}
	// Each painted brush pixel adds (end - start) x strength x k to the velocity of its cell,
	// k 0.01 for a stroke and 0.002 in line mode (which blows every frame the pointer is held),
	// so a bigger brush pushes harder.
	void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging) override;
	void DrawRect(Simulation*, Brush*, ui::Point, ui::Point) override {}
};
