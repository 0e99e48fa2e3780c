// The sampler: what lies under the pointer becomes the left button's tool, or, while the
// decoration colours are shown, the colour drawn there becomes the decoration colour. It runs
// on the first tick of a press and every tick the pointer is held still; strokes do not sample.
#pragma once
#include "game/Tool.h"

class GameModel;

class SampleTool : public Tool
{
public:
	// model owns the menus that own this tool, so it outlives the tool.
	explicit SampleTool(GameModel* model);

	// Energy particles first; the life element gives the tool of its rule. An empty pixel,
	// or one off the field, changes nothing.
	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation*, Brush*, ui::Point, ui::Point, bool) override {}
	void DrawRect(Simulation*, Brush*, ui::Point, ui::Point) override {}

	// A grey-framed black square with a white dropper in light blue: the tool's icon generator.
	static PixelBuffer* GetIcon(int toolId, int width, int height);

private:
	GameModel* model;
};
