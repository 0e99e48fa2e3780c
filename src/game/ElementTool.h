// The tools made from element records: the plain element tool (also one per life rule), the
// tesla coil whose range follows the brush, the figures placed one at a time, and lightning.
#pragma once
#include "game/Tool.h"

// Paints element toolID & 255; the bits above carry the value some elements take (the life
// rule of LIFE). Particle calls use the simulation's replace-mode flags.
class ElementTool : public Tool
{
public:
	using Tool::Tool;
	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging) override;
	void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2) override;
	void DrawFill(Simulation* sim, Brush* brush, ui::Point position) override;

protected:
	// The element value every operation paints with.
	virtual int PaintType(Brush* brush) const;
};

// Tesla coils: the brush size sets the range each new coil keeps.
class Element_TESC_Tool : public ElementTool
{
public:
	using ElementTool::ElementTool;

protected:
	int PaintType(Brush* brush) const override;
};

// Stick figures and fighters: one per click (the view clicks on release); strokes, boxes and
// fills make none, or a drag would try to spawn a figure at every point.
class PlopTool : public ElementTool
{
public:
	using ElementTool::ElementTool;
	void Click(Simulation* sim, Brush* brush, ui::Point position) override;
	void Draw(Simulation*, Brush*, ui::Point) override {}
	void DrawLine(Simulation*, Brush*, ui::Point, ui::Point, bool) override {}
	void DrawRect(Simulation*, Brush*, ui::Point, ui::Point) override {}
	void DrawFill(Simulation*, Brush*, ui::Point) override {}
};

// Lightning: one bolt per allowed simulation step, hotter and longer-lived for a bigger brush,
// which also makes the next bolt wait longer. The wait counts particle passes, so a paused
// world gets one bolt and no more.
class Element_LIGH_Tool : public Tool
{
public:
	using Tool::Tool;
	void Draw(Simulation* sim, Brush* brush, ui::Point position) override;
	void DrawLine(Simulation*, Brush*, ui::Point, ui::Point, bool) override {}
	void DrawRect(Simulation*, Brush*, ui::Point, ui::Point) override {}

	int nextUse = 0; // the simulation step from which the next bolt may be made
};
