// The property tool: a click opens the property editor on the clicked point, which writes one
// typed-in field into the connected particles of the element there. It paints nothing.
#pragma once
#include "game/Tool.h"

class PropertyTool : public Tool
{
public:
	PropertyTool();

	// Opens a PropertyWindow on the point; the window manager's stack holds it until it closes.
	void Click(Simulation* sim, Brush* brush, ui::Point position) override;
	void Draw(Simulation*, Brush*, ui::Point) override {}
	void DrawLine(Simulation*, Brush*, ui::Point, ui::Point, bool) override {}
	void DrawRect(Simulation*, Brush*, ui::Point, ui::Point) override {}
};
