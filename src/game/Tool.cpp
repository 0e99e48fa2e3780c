/*
 * Sends brush strokes, lines and rectangles to the simulation's tool calls with toolID and
 * strength, and leaves click and fill empty, so a subclass with another kind of toolID has to
 * override the painting methods.
 */
#include "game/Tool.h"
#include "graphics/PixelBuffer.h"
#include "simulation/Simulation.h"

Tool::Tool(int id, const std::string& name, const std::string& description, int red, int green, int blue,
	const std::string& identifier, IconGeneratorFunc iconGenerator) :
	iconGenerator(iconGenerator), toolID(id), name(name), description(description), strength(1.0f),
	resolution(1), identifier(identifier), colRed(red), colBlue(blue), colGreen(green)
{
}

void Tool::Click(Simulation*, Brush*, ui::Point)
{
}

void Tool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->ToolBrush(position.x, position.y, toolID, brush, strength);
}

void Tool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool)
{
	sim->ToolLine(start.x, start.y, end.x, end.y, toolID, brush, strength);
}

void Tool::DrawRect(Simulation* sim, Brush*, ui::Point corner1, ui::Point corner2)
{
	// The box call takes no brush, so the brush's shape has no effect on a rectangle.
	sim->ToolBox(corner1.x, corner1.y, corner2.x, corner2.y, toolID, strength);
}

void Tool::DrawFill(Simulation*, Brush*, ui::Point)
{
}

std::unique_ptr<PixelBuffer> Tool::GetTexture(int width, int height) const
{
	if (!iconGenerator)
		return nullptr;
	// Takes ownership of the generator's raw pointer, which may be null, as SignTool::GetIcon
	// returns for a size of zero or less.
	return std::unique_ptr<PixelBuffer>(iconGenerator(toolID, width, height));
}
