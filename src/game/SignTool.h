// The sign tool: a click opens the sign editor for the sign under the pointer, or for a new
// sign at the clicked pixel. Painting does nothing.
#pragma once
#include "game/Tool.h"

class PixelBuffer;

class SignTool : public Tool
{
public:
	SignTool();

	// position is in field pixels; a point outside the field is ignored. The editor opens on
	// the first sign whose box holds the point strictly inside, or for a new sign unless the
	// simulation already holds MAX_SIGNS signs.
	void Click(Simulation* sim, Brush* brush, ui::Point position) override;
	void Draw(Simulation*, Brush*, ui::Point) override {}
	void DrawLine(Simulation*, Brush*, ui::Point, ui::Point, bool) override {}
	void DrawRect(Simulation*, Brush*, ui::Point, ui::Point) override {}
	void DrawFill(Simulation*, Brush*, ui::Point) override {}

	// The index of the first sign whose box holds the point strictly inside, or -1.
	static int SignAt(Simulation* sim, ui::Point position);

	// The tool button's picture: a grey frame, black inside, the sign glyphs in the middle.
	// The caller owns the result.
	static PixelBuffer* GetIcon(int toolID, int width, int height);
};
