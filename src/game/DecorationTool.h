// Decoration: colours the particles under the brush by one of the simulation's blend modes
// (toolID, DECO_DRAW to DECO_CLEAR). There is no decoration fill.
#pragma once
#include <memory>
#include "game/Tool.h"
#include "ui/Colour.h"

class DecorationTool : public Tool
{
public:
	// No icon generator: the tool strip draws GetIcon instead.
	DecorationTool(int mode, const std::string& name, const std::string& description, int red, int green,
		int blue, const std::string& identifier);

	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging) override;
	void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2) override;

	// The mode's button picture in the current colour: a w x h swatch with the mode's mark.
	std::unique_ptr<PixelBuffer> GetIcon(int width, int height) const;

	ui::Colour colour; // written by the model whenever the decoration colour changes
};
