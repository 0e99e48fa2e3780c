// Index
// [SECTION] Particles: create, delete, get_property, set_property, the particle walk, element
// [SECTION] Grids: wall, electricity, pressure and gravity maps, the field and velocity resets
// [SECTION] Switches: pause, heat, ambient heat, Newtonian gravity, water test, decorations
// [SECTION] Log
//
// The legacy table vtl: plain C functions with positional arguments and defaults. Errors are
// longjmps (the C build of Lua), so no function keeps a C++ object with a destructor alive
// where it raises, and no C++ exception leaves one.
#include <climits>
#include <cstring>
#include <string>
#include <lua.hpp>
#include "game/GameModel.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/LuaTables.h"
#include "scripting/LuaValues.h"
#include "simulation/Gravity.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	//-------------------------------------------------------------------------------------------
	// [SECTION] Particles
	//-------------------------------------------------------------------------------------------

	// The size of a coordinate: legacy scripts may give either sign.
	int Size(int value)
	{
		return value >= 0 ? value : value == INT_MIN ? INT_MAX : -value;
	}

	int OptSize(lua_State* L, int index, int fallback)
	{
		return Size(luaL_optint(L, index, fallback));
	}

	bool InField(int x, int y)
	{
		return x >= 0 && x < XRES && y >= 0 && y < YRES;
	}

	// The particle at a pixel: the ordinary map's, else the energy map's; -1 when both are empty.
	int ParticleAt(const Simulation& sim, int x, int y)
	{
		if (sim.pmap[y][x])
			return ID(sim.pmap[y][x]);
		if (sim.photons[y][x])
			return ID(sim.photons[y][x]);
		return -1;
	}

	int Create(lua_State* L)
	{
		const int x = OptSize(L, 1, 0);
		const int y = OptSize(L, 2, 0);
		if (x >= XRES || y >= YRES)
			return luaL_error(L, "Coordinates out of range (%d,%d)", x, y);
		const int t = LuaCheckElement(L, 3, "dust");
		lua_pushinteger(L, LuaSimulation(L).PartCreate(SLOT_NORMAL, x, y, t));
		return 1;
	}

	// An index when y is absent and |i| names a slot, otherwise a pixel.
	int Delete(lua_State* L)
	{
		const int i = OptSize(L, 1, 0);
		const int arg2 = luaL_optint(L, 2, -1);
		Simulation& sim = LuaSimulation(L);
		if (arg2 == -1 && i < NPART)
		{
			sim.PartKill(i);
			return 0;
		}
		const int y = Size(arg2);
		if (!InField(i, y))
			return luaL_error(L, "Invalid coordinates or particle ID");
		sim.DeletePartAt(i, y);
		return 0;
	}

	int GetProperty(lua_State* L)
	{
		const char* name = luaL_optstring(L, 1, "");
		int i = luaL_optint(L, 2, 0);
		const int y = luaL_optint(L, 3, -1);
		const Simulation& sim = LuaSimulation(L);
		const bool isType = !strcmp(name, "type");
		if (y != -1)
		{
			if (!InField(i, y))
				return luaL_error(L, "Coordinates out of range (%d,%d)", i, y);
			i = ParticleAt(sim, i, y);
		}
		// A negative index would read before the particle array.
		else if (i < 0 || i >= NPART)
			return luaL_error(L, "Invalid particle ID '%d'", i);
		if (i < 0 || !sim.parts[i].type)
		{
			if (isType)
			{
				lua_pushinteger(L, 0);
				return 1;
			}
			return luaL_error(L, "Particle does not exist");
		}
		const Particle& part = sim.parts[i];
		if (isType)
			lua_pushinteger(L, part.type);
		else if (!strcmp(name, "life"))
			lua_pushinteger(L, part.life);
		else if (!strcmp(name, "ctype"))
			lua_pushinteger(L, part.ctype);
		else if (!strcmp(name, "tmp"))
			lua_pushinteger(L, part.tmp);
		else if (!strcmp(name, "tmp2"))
			lua_pushinteger(L, part.tmp2);
		else if (!strcmp(name, "dcolour") || !strcmp(name, "dcolor"))
			lua_pushinteger(L, int(part.dcolour));
		else if (!strcmp(name, "temp"))
			lua_pushnumber(L, part.temp);
		else if (!strcmp(name, "vx"))
			lua_pushnumber(L, part.vx);
		else if (!strcmp(name, "vy"))
			lua_pushnumber(L, part.vy);
		else if (!strcmp(name, "x"))
			lua_pushnumber(L, part.x);
		else if (!strcmp(name, "y"))
			lua_pushnumber(L, part.y);
		else if (!strcmp(name, "id"))
			lua_pushinteger(L, i);
		else
			return luaL_error(L, "Particle does not exist");
		return 1;
	}

	// The field's offset and format (0 integer, 3 float) by its script name, or -1.
	int PropertyOffset(const char* name, int& format)
	{
		try
		{
			return CommandInterface::GetPropertyOffset(name, format);
		}
		catch (...)
		{
			return -1;
		}
	}

	// What set_property writes: one value, already checked.
	struct FieldWrite
	{
		int offset;
		bool isFloat;
		int integer;
		float number;
		int only; // element filter, -1 for any

		bool Selects(const Particle& part) const { return part.type && (only < 0 || part.type == only); }
		void Apply(Particle& part) const
		{
			char* field = reinterpret_cast<char*>(&part) + offset;
			if (isFloat)
				std::memcpy(field, &number, sizeof number);
			else
				std::memcpy(field, &integer, sizeof integer);
		}
	};

	// Every check runs before the first write, so a call that fails changes nothing.
	int SetProperty(lua_State* L)
	{
		const char* name = luaL_optstring(L, 1, "");
		int format = 0;
		FieldWrite write{};
		write.offset = PropertyOffset(name, format);
		if (write.offset < 0)
			return luaL_error(L, "Invalid property '%s'", name);
		write.isFloat = format == 3;
		const int count = lua_gettop(L);

		// Arguments 3 to 6 count only when they are numbers; their sizes are used.
		bool given[7] = {};
		int arg[7] = {};
		for (int k = 3; k <= 6; k++)
		{
			given[k] = lua_isnumber(L, k) != 0;
			arg[k] = given[k] ? Size(int(lua_tointeger(L, k))) : 0;
		}

		write.only = -1;
		if (count > 2 && lua_type(L, count) == LUA_TSTRING && !lua_isnumber(L, count))
		{
			const char* filter = lua_tostring(L, count);
			write.only = LuaFindElement(filter);
			if (write.only < 0)
				return luaL_error(L, "Unrecognised element '%s'", filter);
		}

		if (lua_isnumber(L, 2))
		{
			write.integer = lua_tointeger(L, 2);
			write.number = float(lua_tonumber(L, 2));
			if (!strcmp(name, "type") && (write.integer < 0 || write.integer >= PT_NUM ||
			                              !LuaSimulation(L).elements[write.integer].Enabled))
				return luaL_error(L, "Unrecognised element number '%d'", write.integer);
		}
		else
		{
			const char* element = luaL_optstring(L, 2, "dust");
			write.integer = LuaFindElement(element);
			if (write.integer < 0)
				return luaL_error(L, "Unrecognised element '%s'", element);
			write.number = float(write.integer);
		}

		Simulation& sim = LuaSimulation(L);
		if (!given[3])
		{
			for (Particle& part : sim.parts)
				if (write.Selects(part))
					write.Apply(part);
		}
		else if (given[4] && given[5] && given[6])
		{
			const int x = arg[3], y = arg[4];
			if (!InField(x, y))
				return luaL_error(L, "Coordinates out of range (%d,%d)", x, y);
			const int right = arg[5] > XRES - x ? XRES : x + arg[5];
			const int bottom = arg[6] > YRES - y ? YRES : y + arg[6];
			for (Particle& part : sim.parts)
			{
				if (!write.Selects(part))
					continue;
				const int px = int(part.x + 0.5f), py = int(part.y + 0.5f);
				if (px >= x && px < right && py >= y && py < bottom)
					write.Apply(part);
			}
		}
		else if (given[4])
		{
			const int x = arg[3], y = arg[4];
			if (!InField(x, y))
				return luaL_error(L, "Coordinates out of range (%d,%d)", x, y);
			const int entries[2] = { sim.pmap[y][x], sim.photons[y][x] };
			for (int entry : entries)
			{
				if (entry && write.Selects(sim.parts[ID(entry)]))
				{
					write.Apply(sim.parts[ID(entry)]);
					break;
				}
			}
		}
		else
		{
			const int i = arg[3];
			if (i >= NPART)
				return luaL_error(L, "Invalid particle ID '%d'", i);
			if (write.Selects(sim.parts[i]))
				write.Apply(sim.parts[i]);
		}
		return 0;
	}

	// The highest slot the last map rebuild found in use, not the number of particles.
	int GetNumOfParts(lua_State* L)
	{
		lua_pushinteger(L, LuaSimulation(L).lastActiveIndex);
		return 1;
	}

	int StartGetPartIndex(lua_State*)
	{
		ScriptContext().particleWalk = -1;
		return 0;
	}

	int NextGetPartIndex(lua_State* L)
	{
		const Simulation& sim = LuaSimulation(L);
		int& cursor = ScriptContext().particleWalk;
		for (int i = cursor + 1; i < NPART; i++)
		{
			if (sim.parts[i].type)
			{
				cursor = i;
				lua_pushboolean(L, 1);
				return 1;
			}
		}
		cursor = 0;
		lua_pushboolean(L, 0);
		return 1;
	}

	int GetPartIndex(lua_State* L)
	{
		const int cursor = ScriptContext().particleWalk;
		lua_pushinteger(L, cursor < 0 ? 0 : cursor);
		return 1;
	}

	// A number gives the element's display name, a name the element's number.
	int ElementName(lua_State* L)
	{
		if (lua_isnumber(L, 1))
		{
			const int t = lua_tointeger(L, 1);
			if (t < 0 || t >= PT_NUM)
				return luaL_error(L, "Unrecognised element number '%d'", t);
			const char* name = LuaSimulation(L).elements[t].Name;
			lua_pushstring(L, name ? name : "");
			return 1;
		}
		const char* name = luaL_optstring(L, 1, "dust");
		const int t = LuaFindElement(name);
		if (t < 0)
			return luaL_error(L, "Unrecognised element '%s'", name);
		lua_pushinteger(L, t);
		return 1;
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] Grids
	//-------------------------------------------------------------------------------------------

	// A cell area from arguments first.. (x, y, w, h, all as sizes): the corner kept on the
	// grid, the area cut to it.
	struct CellArea
	{
		int x, y, w, h;
	};

	CellArea ReadCellArea(lua_State* L, int first)
	{
		CellArea area;
		area.x = OptSize(L, first, 0);
		area.y = OptSize(L, first + 1, 0);
		area.w = OptSize(L, first + 2, XCELLS);
		area.h = OptSize(L, first + 3, YCELLS);
		if (area.x > XCELLS - 1)
			area.x = XCELLS - 1;
		if (area.y > YCELLS - 1)
			area.y = YCELLS - 1;
		if (area.w > XCELLS - area.x)
			area.w = XCELLS - area.x;
		if (area.h > YCELLS - area.y)
			area.h = YCELLS - area.y;
		return area;
	}

	template <typename Cell> void ForEachCell(const CellArea& area, Cell cell)
	{
		for (int y = area.y; y < area.y + area.h; y++)
			for (int x = area.x; x < area.x + area.w; x++)
				cell(x, y);
	}

	int GetCell(lua_State* L, const unsigned char (*map)[XCELLS])
	{
		const int x = OptSize(L, 1, 0);
		const int y = OptSize(L, 2, 0);
		if (x >= XCELLS || y >= YCELLS)
			return luaL_error(L, "Out of range");
		lua_pushinteger(L, map[y][x]);
		return 1;
	}

	// The value is the last argument; exactly five fill the area, any other count one cell.
	void SetCells(lua_State* L, unsigned char (*map)[XCELLS], int value)
	{
		CellArea area = ReadCellArea(L, 1);
		if (lua_gettop(L) != 5)
			area.w = area.h = 1;
		ForEachCell(area, [&](int x, int y) { map[y][x] = (unsigned char)value; });
	}

	int LastInteger(lua_State* L)
	{
		const int count = lua_gettop(L);
		return count ? luaL_checkint(L, count) : 0;
	}

	int GetWallMap(lua_State* L)
	{
		return GetCell(L, LuaSimulation(L).wallMap);
	}

	// Walls are 0-15: any other byte would make saving refuse the world, and 255 is the
	// flood fill's own mark.
	int SetWallMap(lua_State* L)
	{
		const int value = LastInteger(L);
		if (value < 0 || value >= UI_WALLCOUNT)
			return luaL_error(L, "Unrecognised wall id '%d'", value);
		SetCells(L, LuaSimulation(L).wallMap, value);
		return 0;
	}

	int GetElecMap(lua_State* L)
	{
		return GetCell(L, LuaSimulation(L).electricityMap);
	}

	int SetElecMap(lua_State* L)
	{
		SetCells(L, LuaSimulation(L).electricityMap, LastInteger(L));
		return 0;
	}

	int ClampedValue(lua_State* L, int index)
	{
		const int value = luaL_optint(L, index, 0);
		return value < -256 ? -256 : value > 256 ? 256 : value;
	}

	int SetPressure(lua_State* L)
	{
		const CellArea area = ReadCellArea(L, 1);
		const float value = float(ClampedValue(L, 5));
		Simulation& sim = LuaSimulation(L);
		ForEachCell(area, [&](int x, int y) { sim.pv[y][x] = value; });
		return 0;
	}

	int SetGravity(lua_State* L)
	{
		const CellArea area = ReadCellArea(L, 1);
		const float value = float(ClampedValue(L, 5));
		Simulation& sim = LuaSimulation(L);
		ForEachCell(area, [&](int x, int y) { sim.gravmap[y * XCELLS + x] = value; });
		return 0;
	}

	int ResetGravityField(lua_State* L)
	{
		const CellArea area = ReadCellArea(L, 1);
		Simulation& sim = LuaSimulation(L);
		ForEachCell(area, [&](int x, int y) {
			const int cell = y * XCELLS + x;
			sim.gravx[cell] = sim.gravy[cell] = sim.gravp[cell] = 0.0f;
		});
		return 0;
	}

	int ResetVelocity(lua_State* L)
	{
		const CellArea area = ReadCellArea(L, 1);
		Simulation& sim = LuaSimulation(L);
		ForEachCell(area, [&](int x, int y) { sim.vx[y][x] = sim.vy[y][x] = 0.0f; });
		return 0;
	}

	// Sparks go back to the element they carry with life 0; one carrying no element number is
	// removed.
	int ResetSpark(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		for (int i = 0; i < NPART; i++)
		{
			Particle& part = sim.parts[i];
			if (part.type != PT_SPRK)
				continue;
			if (part.ctype < 0 || part.ctype >= PT_NUM)
			{
				sim.PartKill(i);
				continue;
			}
			sim.PartChangeType(i, int(part.x + 0.5f), int(part.y + 0.5f), part.ctype);
			// A slot the change freed keeps its free-list link in life.
			if (part.type)
				part.life = 0;
		}
		return 0;
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] Switches
	//-------------------------------------------------------------------------------------------

	GameModel& LuaModel(lua_State* L)
	{
		GameModel* model = ScriptContext().model;
		if (!model)
			luaL_error(L, "No simulation");
		return *model;
	}

	// Game model calls may throw (observers, menus): the exception stops here and becomes
	// false. The quick options refresh afterwards when refresh is given.
	template <typename Set> bool Apply(Set set, GameModel* refresh)
	{
		try
		{
			set();
			if (refresh)
				refresh->UpdateQuickOptions();
			return true;
		}
		catch (...)
		{
			return false;
		}
	}

	// A switch: a read answers get() as 1 or 0; a new value goes to set.
	template <typename Get, typename Set> int RunSwitch(lua_State* L, Get get, Set set, GameModel* refresh)
	{
		int value;
		if (LuaSwitchReads(L, 1, value))
		{
			lua_pushinteger(L, get() ? 1 : 0);
			return 1;
		}
		if (!Apply([&] { set(value); }, refresh))
			return luaL_error(L, "Could not change the setting");
		return 0;
	}

	int SetPause(lua_State* L)
	{
		GameModel& model = LuaModel(L);
		return RunSwitch(L, [&] { return model.GetPaused(); }, [&](int value) { model.SetPaused(value != 0); }, nullptr);
	}

	int TogglePause(lua_State* L)
	{
		GameModel& model = LuaModel(L);
		const bool paused = !model.GetPaused();
		if (!Apply([&] { model.SetPaused(paused); }, nullptr))
			return luaL_error(L, "Could not change the setting");
		lua_pushinteger(L, paused ? 1 : 0);
		return 1;
	}

	// Only 1 turns heat simulation on; any other value turns it off.
	int Heat(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		return RunSwitch(L, [&] { return !sim.legacyHeat; }, [&](int value) { sim.legacyHeat = value == 1 ? 0 : 1; }, nullptr);
	}

	int AmbientHeat(lua_State* L)
	{
		GameModel& model = LuaModel(L);
		Simulation& sim = LuaSimulation(L);
		return RunSwitch(L, [&] { return sim.aheat_enable != 0; }, [&](int value) { sim.aheat_enable = value != 0; }, &model);
	}

	int NewtonianGravity(lua_State* L)
	{
		GameModel& model = LuaModel(L);
		Simulation& sim = LuaSimulation(L);
		auto set = [&](int value) {
			if (value)
				sim.grav->Start();
			else
				sim.grav->Stop();
			sim.RefreshGravityViews();
		};
		return RunSwitch(L, [&] { return sim.grav->IsEnabled(); }, set, &model);
	}

	int WaterTest(lua_State* L)
	{
		Simulation& sim = LuaSimulation(L);
		sim.waterEqualisation = !sim.waterEqualisation;
		lua_pushinteger(L, sim.waterEqualisation);
		return 1;
	}

	int DecorationsEnable(lua_State* L)
	{
		GameModel& model = LuaModel(L);
		return RunSwitch(L, [&] { return model.GetDecoration(); }, [&](int value) { model.SetDecoration(value != 0); }, &model);
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] Log
	//-------------------------------------------------------------------------------------------

	// Also the global print. Joins its arguments with ", "; during a console line the text joins
	// the answer, otherwise it goes to the game log. Never raises, so the string may live here.
	int Log(lua_State* L)
	{
		std::string text;
		const int count = lua_gettop(L);
		for (int i = 1; i <= count; i++)
		{
			if (i > 1)
				text += ", ";
			text += LuaValueText(L, i);
		}
		LuaScriptContext& context = ScriptContext();
		if (context.inCommand && *context.inCommand && context.lastResult)
		{
			if (!context.lastResult->empty())
				*context.lastResult += "; ";
			*context.lastResult += text;
		}
		else if (context.ci)
		{
			try
			{
				context.ci->Log(2, text);
			}
			catch (...)
			{
			}
		}
		return 0;
	}
}

const luaL_Reg legacyFunctions[] = {
	{ "create", Create },
	{ "set_pause", SetPause },
	{ "toggle_pause", TogglePause },
	{ "log", Log },
	{ "set_pressure", SetPressure },
	{ "set_gravity", SetGravity },
	{ "reset_gravity_field", ResetGravityField },
	{ "reset_velocity", ResetVelocity },
	{ "reset_spark", ResetSpark },
	{ "set_property", SetProperty },
	{ "get_property", GetProperty },
	{ "set_wallmap", SetWallMap },
	{ "get_wallmap", GetWallMap },
	{ "set_elecmap", SetElecMap },
	{ "get_elecmap", GetElecMap },
	{ "delete", Delete },
	{ "get_numOfParts", GetNumOfParts },
	{ "start_getPartIndex", StartGetPartIndex },
	{ "next_getPartIndex", NextGetPartIndex },
	{ "getPartIndex", GetPartIndex },
	{ "newtonian_gravity", NewtonianGravity },
	{ "ambient_heat", AmbientHeat },
	{ "decorations_enable", DecorationsEnable },
	{ "heat", Heat },
	{ "watertest", WaterTest },
	{ "element", ElementName },
	{ nullptr, nullptr },
};
