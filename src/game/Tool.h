// One thing the user paints with, and the plain tool that runs one of the simulation's own
// tools (heat, cool, air, vacuum, gravity) over the brush. Subclasses map the five operations
// onto the simulation's editing calls. A tool holds no pointer into the world or the menus, so
// the menus can throw every tool away and rebuild them at any time.
#pragma once
#include <memory>
#include <string>
#include "simulation/Element.h"
#include "ui/Point.h"

class Brush;
class PixelBuffer;
class Simulation;

class Tool
{
public:
	// Strength 1 and resolution 1. The colour is the tool button's background, 0-255 each.
	Tool(int id, const std::string& name, const std::string& description, int red, int green, int blue,
		const std::string& identifier, IconGeneratorFunc iconGenerator = nullptr);
	virtual ~Tool() = default;

	// Points are in simulation pixels and may lie anywhere: the simulation clips every call.
	// The brush is borrowed for the call; with none, brush-shaped operations paint nothing.
	virtual void Click(Simulation* sim, Brush* brush, ui::Point position);
	virtual void Draw(Simulation* sim, Brush* brush, ui::Point position);
	// dragging: successive points of a freehand stroke; clear for a line drawn in line mode.
	virtual void DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging);
	virtual void DrawRect(Simulation* sim, Brush* brush, ui::Point corner1, ui::Point corner2);
	virtual void DrawFill(Simulation* sim, Brush* brush, ui::Point position);

	// The icon generator's picture for this tool; null without a generator.
	std::unique_ptr<PixelBuffer> GetTexture(int width, int height) const;
	std::string GetIdentifier() const { return identifier; }
	std::string GetName() const { return name; }
	std::string GetDescription() const { return description; }

	IconGeneratorFunc iconGenerator; // may be null
	int toolID;                      // meaning depends on the class (simulation tool index here)
	std::string name;
	std::string description;
	float strength;                  // set by the controller before each paint call
	int resolution;                  // pixels per painted unit: 1, or a cell (4) for walls
	std::string identifier;          // unique across all tools
	int colRed, colBlue, colGreen;   // button colour, 0-255 each
};
