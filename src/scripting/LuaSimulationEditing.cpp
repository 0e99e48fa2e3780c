// The simulation table's painting half: particles, walls, simulation tools and decoration over
// the game's brushes, whole-world resets, stamps and online saves, coordinate mapping and the
// world settings the quick options also switch.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <lua.hpp>
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "game/Tool.h"
#include "save/SaveFile.h"
#include "save/SaveInfo.h"
#include "save/WorldIO.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaSimulationTable.h"
#include "simulation/Air.h"
#include "simulation/Brush.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"

namespace
{
	constexpr int DefaultWall = 8;
	// Brush masks are (2 r + 1) squared bytes: a radius past the field's width paints nothing
	// more, so scripts get at most that.
	constexpr int MaxBrushRadius = XRES;
	constexpr uint32_t OpaqueRed = 0xFFFF0000u;

	// The left tool's id (for an element tool its element number), 0 without one.
	int DefaultType()
	{
		const GameModel* model = ScriptContext().model;
		const Tool* tool = model ? model->GetActiveTool(GameModel::SelectLeft) : nullptr;
		return tool ? tool->toolID : 0;
	}

	int DefaultFlags()
	{
		const Simulation* sim = ScriptContext().sim;
		return sim ? sim->replaceModeFlags : 0;
	}

	// An element type to paint with: the element in the low byte, a life rule above it.
	int TypeArgument(lua_State* L, int index)
	{
		const int type = luaL_optint(L, index, DefaultType());
		if (type < 0)
			luaL_error(L, "Invalid element ID (%d)", type);
		return type;
	}

	int WallArgument(lua_State* L, int index)
	{
		const int wall = luaL_optint(L, index, DefaultWall);
		if (wall < 0 || wall >= UI_WALLCOUNT)
			luaL_error(L, "Unrecognised wall id '%d'", wall);
		return wall;
	}

	int ToolCount()
	{
		const Simulation* sim = ScriptContext().sim;
		return sim ? (int)sim->tools.size() : 0;
	}

	// Any tool index, the wind index (the count) included.
	int ToolArgument(lua_State* L, int index)
	{
		const int tool = luaL_optint(L, index, 0);
		if (tool < 0 || tool > ToolCount())
			luaL_error(L, "Invalid tool id '%d'", tool);
		return tool;
	}

	// A tool's strength, 1 by default. NaN would pass the clamps the tools hold temperatures
	// and pressures to and spread from there; it does nothing instead.
	float StrengthArgument(lua_State* L, int index)
	{
		const float strength = (float)luaL_optnumber(L, index, 1.0);
		return strength == strength ? strength : 0.0f;
	}

	// The model's brush at index, null when there is none. The list lives only in here.
	Brush* BrushAt(int index)
	{
		const GameModel* model = ScriptContext().model;
		if (!model)
			return nullptr;
		const std::vector<Brush*> brushes = model->GetBrushList();
		return index >= 0 && index < (int)brushes.size() ? brushes[index] : nullptr;
	}

	Brush* BrushArgument(lua_State* L, int index)
	{
		const int id = luaL_optint(L, index, 0);
		Brush* brush = BrushAt(id);
		if (!brush)
			luaL_error(L, "Invalid brush id '%d'", id);
		return brush;
	}

	void CheckRadius(lua_State* L, int rx, int ry)
	{
		if (rx < 0 || ry < 0 || rx > MaxBrushRadius || ry > MaxBrushRadius)
			luaL_error(L, "Invalid brush radius (%d,%d)", rx, ry);
	}

	// Paints with the brush sized (rx, ry) and gives the brush its own size back afterwards,
	// so the game screen's brush keeps its size. Raises what the painting threw, once restored.
	template <typename Paint>
	void PaintSized(lua_State* L, Brush* brush, int rx, int ry, Paint&& paint)
	{
		const int oldX = brush->GetRadiusX(), oldY = brush->GetRadiusY();
		char message[256] = "";
		bool ok = RunCaught([&] { brush->SetRadius(rx, ry); }, message) && RunCaught(paint, message);
		// Restoring rebuilds the mask at the size the game set, which it could build before.
		ok = RunCaught([&] { brush->SetRadius(oldX, oldY); }, message) && ok;
		if (!ok)
			luaL_error(L, "%s", message);
	}

	// Runs a call into the game, raising its exception's text afterwards.
	template <typename Call>
	void Guarded(lua_State* L, Call&& call)
	{
		char message[256] = "";
		if (!RunCaught(call, message))
			luaL_error(L, "%s", message);
	}

	struct Ends
	{
		int x1, y1, x2, y2;
	};

	// The two ends of a line or corners of a box, arguments 1 to 4, each -1 by default.
	Ends EndArguments(lua_State* L)
	{
		return { luaL_optint(L, 1, -1), luaL_optint(L, 2, -1), luaL_optint(L, 3, -1), luaL_optint(L, 4, -1) };
	}

	// {==== Particles and walls ====
	int CreateParts(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const int x = luaL_optint(L, 1, -1), y = luaL_optint(L, 2, -1);
		const int rx = luaL_optint(L, 3, 5), ry = luaL_optint(L, 4, 5);
		const int type = TypeArgument(L, 5);
		Brush* brush = BrushArgument(L, 6);
		const int flags = luaL_optint(L, 7, DefaultFlags());
		CheckRadius(L, rx, ry);
		int result = 0;
		PaintSized(L, brush, rx, ry, [&] { result = sim.CreateParts(x, y, type, brush, flags); });
		lua_pushinteger(L, result);
		return 1;
	}

	int CreateLine(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const Ends e = EndArguments(L);
		const int rx = luaL_optint(L, 5, 5), ry = luaL_optint(L, 6, 5);
		const int type = TypeArgument(L, 7);
		Brush* brush = BrushArgument(L, 8);
		const int flags = luaL_optint(L, 9, DefaultFlags());
		CheckRadius(L, rx, ry);
		PaintSized(L, brush, rx, ry, [&] { sim.CreateLine(e.x1, e.y1, e.x2, e.y2, type, brush, flags); });
		return 0;
	}

	int CreateBox(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const Ends e = EndArguments(L);
		const int type = TypeArgument(L, 5);
		const int flags = luaL_optint(L, 6, DefaultFlags());
		Guarded(L, [&] { sim.CreateBox(e.x1, e.y1, e.x2, e.y2, type, flags); });
		return 0;
	}

	int FloodParts(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const int x = luaL_optint(L, 1, -1), y = luaL_optint(L, 2, -1);
		const int type = TypeArgument(L, 3);
		const int region = luaL_optint(L, 4, -1);
		const int flags = luaL_optint(L, 5, DefaultFlags());
		int result = 0;
		Guarded(L, [&] { result = sim.FloodParts(x, y, type, region, flags); });
		lua_pushinteger(L, result);
		return 1;
	}

	int CreateWalls(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const int x = luaL_optint(L, 1, -1), y = luaL_optint(L, 2, -1);
		const int rx = luaL_optint(L, 3, 0), ry = luaL_optint(L, 4, 0);
		const int wall = WallArgument(L, 5);
		int result = 0;
		Guarded(L, [&] { result = sim.CreateWalls(x, y, rx, ry, wall, nullptr); });
		lua_pushinteger(L, result);
		return 1;
	}

	int CreateWallLine(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const Ends e = EndArguments(L);
		const int rx = luaL_optint(L, 5, 0), ry = luaL_optint(L, 6, 0);
		const int wall = WallArgument(L, 7);
		Guarded(L, [&] { sim.CreateWallLine(e.x1, e.y1, e.x2, e.y2, rx, ry, wall, nullptr); });
		return 0;
	}

	int CreateWallBox(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const Ends e = EndArguments(L);
		const int wall = WallArgument(L, 5);
		Guarded(L, [&] { sim.CreateWallBox(e.x1, e.y1, e.x2, e.y2, wall); });
		return 0;
	}

	int FloodWalls(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const int x = luaL_optint(L, 1, -1), y = luaL_optint(L, 2, -1);
		const int wall = WallArgument(L, 3);
		const int region = luaL_optint(L, 4, -1);
		int result = 0;
		Guarded(L, [&] { result = sim.FloodWalls(x, y, wall, region); });
		lua_pushinteger(L, result);
		return 1;
	}
	// }====

	// {==== Simulation tools ====
	int ToolBrush(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const int x = luaL_optint(L, 1, -1), y = luaL_optint(L, 2, -1);
		const int rx = luaL_optint(L, 3, 5), ry = luaL_optint(L, 4, 5);
		if (luaL_optint(L, 5, 0) == ToolCount())
		{
			lua_pushinteger(L, 0);
			return 1;
		}
		const int tool = ToolArgument(L, 5);
		Brush* brush = BrushArgument(L, 6);
		const float strength = StrengthArgument(L, 7);
		CheckRadius(L, rx, ry);
		PaintSized(L, brush, rx, ry, [&] { sim.ToolBrush(x, y, tool, brush, strength); });
		lua_pushinteger(L, 0);
		return 1;
	}

	int ToolLine(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const Ends e = EndArguments(L);
		const int rx = luaL_optint(L, 5, 5), ry = luaL_optint(L, 6, 5);
		const int tool = ToolArgument(L, 7);
		Brush* brush = BrushArgument(L, 8);
		const float strength = StrengthArgument(L, 9);
		CheckRadius(L, rx, ry);
		if (tool == ToolCount())
		{
			// The wind is the game screen's tool, not the simulation's: it draws as a line not held.
			const GameModel* model = ScriptContext().model;
			PaintSized(L, brush, rx, ry, [&] {
				if (Tool* wind = model ? model->GetToolFromIdentifier("DEFAULT_UI_WIND") : nullptr)
					wind->DrawLine(&sim, brush, ui::Point(e.x1, e.y1), ui::Point(e.x2, e.y2), false);
			});
			return 0;
		}
		PaintSized(L, brush, rx, ry, [&] { sim.ToolLine(e.x1, e.y1, e.x2, e.y2, tool, brush, strength); });
		return 0;
	}

	int ToolBox(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const Ends e = EndArguments(L);
		if (luaL_optint(L, 5, 0) == ToolCount())
		{
			lua_pushinteger(L, 0);
			return 1;
		}
		const int tool = ToolArgument(L, 5);
		const float strength = StrengthArgument(L, 6);
		Guarded(L, [&] { sim.ToolBox(e.x1, e.y1, e.x2, e.y2, tool, strength); });
		return 0;
	}
	// }====

	// {==== Decoration ====
	struct DecoColour
	{
		int r, g, b, a, mode;
	};

	// Red, green, blue, alpha and mode from index on.
	DecoColour DecoArguments(lua_State* L, int index)
	{
		return { luaL_optint(L, index, 255), luaL_optint(L, index + 1, 255), luaL_optint(L, index + 2, 255),
		         luaL_optint(L, index + 3, 255), luaL_optint(L, index + 4, DECO_DRAW) };
	}

	int DecoBrush(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const int x = luaL_optint(L, 1, -1), y = luaL_optint(L, 2, -1);
		const int rx = luaL_optint(L, 3, 5), ry = luaL_optint(L, 4, 5);
		const DecoColour c = DecoArguments(L, 5);
		Brush* brush = BrushArgument(L, 10);
		CheckRadius(L, rx, ry);
		PaintSized(L, brush, rx, ry, [&] { sim.DecoBrush(x, y, c.r, c.g, c.b, c.a, c.mode, brush); });
		return 0;
	}

	int DecoLine(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const Ends e = EndArguments(L);
		const int rx = luaL_optint(L, 5, 5), ry = luaL_optint(L, 6, 5);
		const DecoColour c = DecoArguments(L, 7);
		Brush* brush = BrushArgument(L, 12);
		CheckRadius(L, rx, ry);
		PaintSized(L, brush, rx, ry, [&] { sim.DecoLine(e.x1, e.y1, e.x2, e.y2, c.r, c.g, c.b, c.a, c.mode, brush); });
		return 0;
	}

	// Arguments 5 and 6 are radii, read like decoLine's and unused: a box has no brush.
	int DecoBox(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const Ends e = EndArguments(L);
		luaL_optint(L, 5, 5);
		luaL_optint(L, 6, 5);
		const DecoColour c = DecoArguments(L, 7);
		Guarded(L, [&] { sim.DecoBox(e.x1, e.y1, e.x2, e.y2, c.r, c.g, c.b, c.a, c.mode); });
		return 0;
	}

	// The colour as one number alpha, red, green, blue from the high byte down; unsigned, so it
	// never goes through a signed 32-bit int.
	int DecoColourFunction(lua_State* L)
	{
		GameModel* model = ScriptContext().model;
		const int count = lua_gettop(L);
		if (count == 0)
		{
			const ui::Colour c = model ? model->GetColourSelectorColour() : ui::Colour(255, 0, 0);
			const uint32_t packed = (uint32_t)c.alpha << 24 | (uint32_t)c.red << 16 | (uint32_t)c.green << 8 | c.blue;
			lua_pushnumber(L, (lua_Number)packed);
			return 1;
		}
		ui::Colour colour;
		if (count == 1)
		{
			const lua_Number number = luaL_optnumber(L, 1, (lua_Number)OpaqueRed);
			// Truncated to a whole number, then its low 32 bits; beyond 64 bits it means nothing.
			const bool representable = number > -9.2e18 && number < 9.2e18;
			const uint32_t packed = representable ? (uint32_t)(long long)number : 0;
			colour = ui::Colour(packed >> 16 & 0xFF, packed >> 8 & 0xFF, packed & 0xFF, packed >> 24);
		}
		else
		{
			const int r = std::clamp(luaL_optint(L, 1, 255), 0, 255);
			const int g = std::clamp(luaL_optint(L, 2, 255), 0, 255);
			const int b = std::clamp(luaL_optint(L, 3, 255), 0, 255);
			const int a = std::clamp(luaL_optint(L, 4, 255), 0, 255);
			colour = ui::Colour(r, g, b, a);
		}
		if (model)
			Guarded(L, [&] { model->SetColourSelectorColour(colour); });
		return 0;
	}
	// }====

	// {==== The whole world ====
	int ClearSim(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		Guarded(L, [&] { sim.ClearSim(); });
		return 0;
	}

	int ResetTemp(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const bool keepInsulated = luaL_optint(L, 1, 0) != 0;
		for (int i = 0; i <= sim.lastActiveIndex && i < NPART; i++)
		{
			Particle& part = sim.parts[i];
			if (part.type <= 0 || part.type >= PT_NUM)
				continue;
			const Element& element = sim.elements[part.type];
			if (keepInsulated && !element.HeatConduct)
				continue;
			part.temp = element.Temperature;
		}
		return 0;
	}

	// No argument: the whole grid; one or two: one cell; more: an area, 153 by 96 by default.
	int ResetPressure(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		const int count = lua_gettop(L);
		int x = 0, y = 0, w = XCELLS, h = YCELLS;
		if (count > 0)
		{
			x = AbsoluteInt(luaL_optint(L, 1, 0));
			y = AbsoluteInt(luaL_optint(L, 2, 0));
			w = count < 3 ? 1 : AbsoluteInt(luaL_optint(L, 3, XCELLS));
			h = count < 3 ? 1 : AbsoluteInt(luaL_optint(L, 4, YCELLS));
		}
		ClipCellArea(x, y, w, h);
		for (int cy = y; cy < y + h; cy++)
			for (int cx = x; cx < x + w; cx++)
				sim.pv[cy][cx] = 0.0f;
		return 0;
	}
	// }====

	// {==== Stamps and saves ====
	// Everything with a destructor lives in here, so the binding can raise after it returns.
	std::string MakeStamp(int x, int y, int w, int h)
	{
		GameController* controller = ScriptContext().controller;
		if (!controller)
			return std::string();
		// The far corner may lie past int's end; the area is held to the field anyway.
		return controller->CreateStamp(ui::Point(x, y), ui::Point(SaturatingAdd(x, w), SaturatingAdd(y, h)));
	}

	int SaveStamp(lua_State* L)
	{
		const int x = luaL_optint(L, 1, 0), y = luaL_optint(L, 2, 0);
		const int w = luaL_optint(L, 3, XRES - 1), h = luaL_optint(L, 4, YRES - 1);
		Guarded(L, [&] {
			const std::string name = MakeStamp(x, y, w, h);
			lua_pushlstring(L, name.data(), name.size()); // raises only when memory runs out
		});
		return 1;
	}

	enum class StampOutcome
	{
		Placed,
		NotPlaced,
		BadIndex,
	};

	// The stamp by list index (number) or by name (text), placed at pixel (x, y).
	StampOutcome PlaceStamp(lua_State* L, int x, int y, int& index)
	{
		Client& client = Client::Ref();
		std::string name;
		if (lua_isnumber(L, 1))
		{
			index = lua_tointeger(L, 1);
			if (index < 0 || index >= client.GetStampsCount())
				return StampOutcome::BadIndex;
			const std::vector<std::string> listed = client.GetStamps(index, 1);
			if (listed.empty())
				return StampOutcome::BadIndex;
			name = listed.front();
		}
		else if (const char* text = lua_tostring(L, 1))
			name = text;
		const std::unique_ptr<SaveFile> stamp = client.GetStamp(name);
		Simulation* sim = ScriptContext().sim;
		if (!stamp || !stamp->GetGameSave() || !sim)
			return StampOutcome::NotPlaced;
		return LoadAt(*sim, x, y, stamp->GetGameSave()) == 0 ? StampOutcome::Placed : StampOutcome::NotPlaced;
	}

	int LoadStamp(lua_State* L)
	{
		const int x = luaL_optint(L, 2, 0), y = luaL_optint(L, 3, 0);
		int index = 0;
		StampOutcome outcome = StampOutcome::NotPlaced;
		Guarded(L, [&] { outcome = PlaceStamp(L, x, y, index); });
		if (outcome == StampOutcome::BadIndex)
			return luaL_error(L, "Invalid stamp ID: %d", index);
		if (outcome == StampOutcome::Placed)
			lua_pushinteger(L, 1);
		else
			lua_pushnil(L);
		return 1;
	}

	// The flag comes before the date.
	int LoadSave(lua_State* L)
	{
		const int id = luaL_optint(L, 1, 0);
		const bool instant = luaL_optint(L, 2, 0) != 0;
		const int date = luaL_optint(L, 3, 0);
		if (GameController* controller = ScriptContext().controller)
			Guarded(L, [&] { controller->OpenSavePreview(id, date, instant); });
		return 0;
	}

	int GetSaveID(lua_State* L)
	{
		const GameModel* model = ScriptContext().model;
		const SaveInfo* save = model ? model->GetSave() : nullptr;
		if (!save)
			return 0;
		lua_pushinteger(L, save->GetID());
		return 1;
	}

	// A window point to the simulation pixel under it (through the zoom window when it is on).
	int AdjustCoords(lua_State* L)
	{
		ui::Point point(luaL_optint(L, 1, 0), luaL_optint(L, 2, 0));
		if (const GameController* controller = ScriptContext().controller)
			point = controller->ToSimulationPoint(point);
		lua_pushinteger(L, point.x);
		lua_pushinteger(L, point.y);
		return 2;
	}
	// }====

	// {==== Settings: no argument reads, any argument sets ====
	// A mode the simulation switches on or indexes by: anything outside low..high is refused.
	int ModeArgument(lua_State* L, const char* what, int low, int high)
	{
		const int mode = luaL_optint(L, 1, 0);
		if (mode < low || mode > high)
			luaL_error(L, "Invalid %s '%d'", what, mode);
		return mode;
	}

	void RefreshQuickOptions(lua_State* L)
	{
		if (GameModel* model = ScriptContext().model)
			Guarded(L, [&] { model->UpdateQuickOptions(); });
	}

	int PrettyPowders(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		if (lua_gettop(L) == 0)
		{
			lua_pushinteger(L, sim.prettyPowders);
			return 1;
		}
		sim.prettyPowders = luaL_optint(L, 1, 0);
		RefreshQuickOptions(L);
		return 0;
	}

	int GravityGrid(lua_State* L)
	{
		GameModel* model = ScriptContext().model;
		if (lua_gettop(L) == 0)
		{
			lua_pushinteger(L, model && model->GetGravityGrid() ? 1 : 0);
			return 1;
		}
		const bool enabled = luaL_optint(L, 1, 0) != 0;
		if (model)
			Guarded(L, [&] { model->SetGravityGrid(enabled); });
		RefreshQuickOptions(L);
		return 0;
	}

	int EdgeMode(lua_State* L)
	{
		GameModel* model = ScriptContext().model;
		if (lua_gettop(L) == 0)
		{
			lua_pushinteger(L, model ? model->GetEdgeMode() : LuaSimulation(L).edgeMode);
			return 1;
		}
		const int mode = ModeArgument(L, "edge mode", 0, 1);
		if (model)
			Guarded(L, [&] { model->SetEdgeMode(mode); });
		else
			LuaSimulation(L).SetEdgeMode(mode);
		return 0;
	}

	int GravityMode(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		if (lua_gettop(L) == 0)
		{
			lua_pushinteger(L, sim.gravityMode);
			return 1;
		}
		sim.gravityMode = ModeArgument(L, "gravity mode", 0, 2);
		return 0;
	}

	int AirMode(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		if (lua_gettop(L) == 0)
		{
			lua_pushinteger(L, sim.air->airMode);
			return 1;
		}
		sim.air->airMode = ModeArgument(L, "air mode", 0, 4);
		return 0;
	}

	int WaterEqualisation(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		if (lua_gettop(L) == 0)
		{
			lua_pushinteger(L, sim.waterEqualisation);
			return 1;
		}
		sim.waterEqualisation = luaL_optint(L, 1, 0);
		return 0;
	}

	// Set as a whole number of kelvin (300.7 stores 300).
	int AmbientAirTemp(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		if (lua_gettop(L) == 0)
		{
			lua_pushnumber(L, sim.air->ambientAirTemp);
			return 1;
		}
		sim.air->ambientAirTemp = (float)luaL_optint(L, 1, 295);
		return 0;
	}
	// }====
}

const luaL_Reg simulationEditingFunctions[] = {
	{ "createParts", CreateParts },
	{ "createLine", CreateLine },
	{ "createBox", CreateBox },
	{ "floodParts", FloodParts },
	{ "createWalls", CreateWalls },
	{ "createWallLine", CreateWallLine },
	{ "createWallBox", CreateWallBox },
	{ "floodWalls", FloodWalls },
	{ "toolBrush", ToolBrush },
	{ "toolLine", ToolLine },
	{ "toolBox", ToolBox },
	{ "decoBrush", DecoBrush },
	{ "decoLine", DecoLine },
	{ "decoBox", DecoBox },
	{ "decoColor", DecoColourFunction },
	{ "decoColour", DecoColourFunction },
	{ "clearSim", ClearSim },
	{ "resetTemp", ResetTemp },
	{ "resetPressure", ResetPressure },
	{ "saveStamp", SaveStamp },
	{ "loadStamp", LoadStamp },
	{ "loadSave", LoadSave },
	{ "getSaveID", GetSaveID },
	{ "adjustCoords", AdjustCoords },
	{ "prettyPowders", PrettyPowders },
	{ "gravityGrid", GravityGrid },
	{ "edgeMode", EdgeMode },
	{ "gravityMode", GravityMode },
	{ "airMode", AirMode },
	{ "waterEqualisation", WaterEqualisation },
	{ "waterEqualization", WaterEqualisation },
	{ "ambientAirTemp", AmbientAirTemp },
	{ nullptr, nullptr },
};
