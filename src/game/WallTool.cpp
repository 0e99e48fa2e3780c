/*
 * Passes wall painting to the simulation with toolID as the wall type, except for a fan line that
 * starts on a fan. That line becomes a velocity, which a flood over the connected fan cells stores
 * in the simulation's fan arrays.
 */
#include "game/WallTool.h"
#include <vector>
#include "simulation/Simulation.h"

namespace
{
	// Sets the velocity of every fan cell 4-connected to (cx, cy), which holds a fan.
	void AimFans(Simulation& sim, int cx, int cy, float vx, float vy)
	{
		// Cells are packed as y * XCELLS + x and marked when pushed, not when popped, so each
		// enters the stack at most once and the loop ends.
		std::vector<unsigned char> seen((size_t)XCELLS * YCELLS, 0);
		std::vector<int> pending{ cy * XCELLS + cx };
		seen[pending.back()] = 1;
		while (!pending.empty())
		{
			const int c = pending.back();
			pending.pop_back();
			const int x = c % XCELLS, y = c / XCELLS;
			sim.fanVelocityX[y][x] = vx;
			sim.fanVelocityY[y][x] = vy;
			const int next[4][2] = { { x - 1, y }, { x + 1, y }, { x, y - 1 }, { x, y + 1 } };
			for (const auto& n : next)
			{
				// Must come before the packing: x = -1 would otherwise turn into the last cell of
				// the row above.
				if (n[0] < 0 || n[1] < 0 || n[0] >= XCELLS || n[1] >= YCELLS)
					continue;
				const int k = n[1] * XCELLS + n[0];
				if (!seen[k] && sim.wallMap[n[1]][n[0]] == WL_FAN)
				{
					seen[k] = 1;
					pending.push_back(k);
				}
			}
		}
	}

	bool InField(ui::Point p)
	{
		return p.x >= 0 && p.y >= 0 && p.x < XRES && p.y < YRES;
	}
}

WallTool::WallTool(int id, const std::string& name, const std::string& description, int red, int green, int blue,
	const std::string& identifier, IconGeneratorFunc iconGenerator) :
	Tool(id, name, description, red, green, blue, identifier, iconGenerator)
{
	// The base constructor has set 1, so this has to be assigned afterwards.
	resolution = CELL;
}

void WallTool::Draw(Simulation* sim, Brush* brush, ui::Point position)
{
	sim->CreateWalls(position.x, position.y, 1, 1, toolID, brush);
}

void WallTool::DrawLine(Simulation* sim, Brush* brush, ui::Point start, ui::Point end, bool dragging)
{
	// InField comes before the map read because start may lie outside the field and is used as an
	// index.
	if (!dragging && toolID == WL_FAN && InField(start) && sim->wallMap[start.y / CELL][start.x / CELL] == WL_FAN)
	{
		constexpr float k_aim = 0.005f; // fan speed per pixel of the line
		const float vx = (float)((long long)end.x - start.x) * k_aim * strength;
		const float vy = (float)((long long)end.y - start.y) * k_aim * strength;
		AimFans(*sim, start.x / CELL, start.y / CELL, vx, vy);
		return;
	}
	sim->CreateWallLine(start.x, start.y, end.x, end.y, 1, 1, toolID, brush);
}

void WallTool::DrawRect(Simulation* sim, Brush*, ui::Point corner1, ui::Point corner2)
{
	sim->CreateWallBox(corner1.x, corner1.y, corner2.x, corner2.y, toolID);
}

void WallTool::DrawFill(Simulation* sim, Brush*, ui::Point position)
{
	if (toolID != WL_STREAM)
		sim->FloodWalls(position.x, position.y, toolID, -1);
}
