// The simulation table (global sim too): its constants, the functions on single particles, the
// particle and energy maps, the cell maps of air and gravity, and the particle walks. The
// painting and setting half of the table is in LuaSimulationEditing.cpp.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <lua.hpp>
#include "scripting/LuaArguments.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaSimulationTable.h"
#include "scripting/LuaTables.h"
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"

void ClipCellArea(int& x, int& y, int& w, int& h)
{
	x = std::min(x, XCELLS - 1);
	y = std::min(y, YCELLS - 1);
	if ((long long)x + w > XCELLS - 1)
		w = XCELLS - x;
	if ((long long)y + h > YCELLS - 1)
		h = YCELLS - y;
}

namespace
{
	// The particle fields as they were at registration, for partProperty.
	constexpr int MaxFields = 16;
	PropertyDescriptor fields[MaxFields];
	int fieldCount = 0;

	bool LiveParticle(const Simulation* sim, int i)
	{
		return sim && i >= 0 && i < NPART && sim->parts[i].type;
	}

	// A slot given to partCreate must not stay on the free list, or the next ordinary creation
	// takes it again over the new particle. Returns the slot before it on the list (-1: the
	// head), or -2 when the slot is not on the list.
	int UnlinkFreeSlot(Simulation& sim, int slot)
	{
		int previous = -1;
		int k = sim.freeListHead;
		for (int steps = 0; k >= 0 && k < NPART && steps < NPART; steps++)
		{
			if (k == slot)
			{
				const int next = sim.parts[k].life;
				if (previous == -1)
					sim.freeListHead = next;
				else
					sim.parts[previous].life = next;
				return previous;
			}
			previous = k;
			k = sim.parts[k].life;
		}
		return -2;
	}

	// Puts an unlinked slot back where it was, so a refused creation leaves the list as it found it.
	void RelinkFreeSlot(Simulation& sim, int slot, int previous)
	{
		if (previous == -1)
		{
			sim.parts[slot].life = sim.freeListHead;
			sim.freeListHead = slot;
		}
		else
		{
			sim.parts[slot].life = sim.parts[previous].life;
			sim.parts[previous].life = slot;
		}
	}

	int PartCreate(lua_State* L)
	{
		const int i = lua_tointeger(L, 1);
		const int x = lua_tointeger(L, 2);
		const int y = lua_tointeger(L, 3);
		const int type = lua_tointeger(L, 4);
		Simulation* sim = ScriptContext().sim;
		if (!sim || i < SLOT_FORCED || i >= NPART)
		{
			lua_pushinteger(L, -1);
			return 1;
		}
		if (type < 0)
			return luaL_error(L, "Invalid element ID (%d)", type);
		const int previous = i >= 0 && !sim->parts[i].type ? UnlinkFreeSlot(*sim, i) : -2;
		const int created = sim->PartCreate(i, x, y, type);
		if (previous != -2 && !sim->parts[i].type)
			RelinkFreeSlot(*sim, i, previous);
		lua_pushinteger(L, created);
		return 1;
	}

	int PartChangeType(lua_State* L)
	{
		const int i = lua_tointeger(L, 1);
		const int type = lua_tointeger(L, 2);
		if (type < 0 || type >= PT_NUM)
			return luaL_error(L, "Invalid element ID (%d)", type);
		Simulation* sim = ScriptContext().sim;
		if (!LiveParticle(sim, i))
			return 0;
		const Particle& part = sim->parts[i];
		sim->PartChangeType(i, (int)(part.x + 0.5f), (int)(part.y + 0.5f), type);
		return 0;
	}

	// The field a script names by index or exact name; raises for anything else.
	const PropertyDescriptor& FieldArgument(lua_State* L, int index)
	{
		if (lua_type(L, index) == LUA_TNUMBER)
		{
			const int field = lua_tointeger(L, index);
			if (field < 0 || field >= fieldCount)
				luaL_error(L, "Invalid field ID (%d)", field);
			return fields[field];
		}
		if (lua_type(L, index) == LUA_TSTRING)
		{
			const char* name = lua_tostring(L, index);
			for (int k = 0; k < fieldCount; k++)
				if (!strcmp(fields[k].Name, name))
					return fields[k];
			luaL_error(L, "Unknown field (%s)", name);
		}
		luaL_error(L, "Field ID must be an name (string) or identifier (integer)");
		return fields[0]; // not reached: luaL_error does not return
	}

	int PartProperty(lua_State* L)
	{
		const int count = lua_gettop(L);
		const int i = lua_tointeger(L, 1);
		Simulation* sim = ScriptContext().sim;
		if (!LiveParticle(sim, i))
		{
			if (count == 3)
			{
				lua_pushnil(L);
				return 1;
			}
			return 0;
		}
		const PropertyDescriptor& field = FieldArgument(L, 2);
		unsigned char* address = reinterpret_cast<unsigned char*>(&sim->parts[i]) + field.Offset;
		if (count == 3)
		{
			switch (field.Type)
			{
			case StructProperty_Float:
				*reinterpret_cast<float*>(address) = (float)lua_tonumber(L, 3);
				break;
			case StructProperty_Char:
			case StructProperty_UChar:
				*address = (unsigned char)lua_tointeger(L, 3);
				break;
			case StructProperty_ParticleType:
			case StructProperty_Colour:
			case StructProperty_Integer:
			case StructProperty_UInteger:
			{
				const int value = (int)lua_tointeger(L, 3);
				// The pass and the renderer index the element table with it.
				if (field.Offset == (int)offsetof(Particle, type) && (value < 0 || value >= PT_NUM))
					return luaL_error(L, "Invalid element ID (%d)", value);
				*reinterpret_cast<int*>(address) = value;
				break;
			}
			default: // no text field lies in a particle: never store a pointer into one
				break;
			}
			return 0;
		}
		switch (field.Type)
		{
		case StructProperty_Float:
			lua_pushnumber(L, *reinterpret_cast<const float*>(address));
			break;
		case StructProperty_Char:
			lua_pushinteger(L, *reinterpret_cast<const signed char*>(address));
			break;
		case StructProperty_UChar:
			lua_pushinteger(L, *address);
			break;
		case StructProperty_ParticleType:
		case StructProperty_Colour:
		case StructProperty_Integer:
		case StructProperty_UInteger:
			lua_pushinteger(L, *reinterpret_cast<const int*>(address));
			break;
		default:
			lua_pushnil(L);
			break;
		}
		return 1;
	}

	int PartPosition(lua_State* L)
	{
		const int count = lua_gettop(L);
		const int i = lua_tointeger(L, 1);
		Simulation* sim = ScriptContext().sim;
		if (!LiveParticle(sim, i))
		{
			if (count == 1)
			{
				lua_pushnil(L);
				lua_pushnil(L);
				return 2;
			}
			return 0;
		}
		Particle& part = sim->parts[i];
		if (count == 3)
		{
			part.x = (float)lua_tonumber(L, 2);
			part.y = (float)lua_tonumber(L, 3);
			return 0;
		}
		lua_pushnumber(L, part.x);
		lua_pushnumber(L, part.y);
		return 2;
	}

	int PartID(lua_State* L)
	{
		const int x = lua_tointeger(L, 1);
		const int y = lua_tointeger(L, 2);
		Simulation* sim = ScriptContext().sim;
		if (!sim || x < 0 || x >= XRES || y < 0 || y >= YRES)
		{
			lua_pushnil(L);
			return 1;
		}
		const int entry = sim->pmap[y][x] ? sim->pmap[y][x] : sim->photons[y][x];
		lua_pushinteger(L, ID(entry));
		return 1;
	}

	int PartKill(lua_State* L)
	{
		Simulation* sim = ScriptContext().sim;
		if (!sim)
			return 0;
		if (lua_gettop(L) == 2)
		{
			sim->DeletePartAt(lua_tointeger(L, 1), lua_tointeger(L, 2));
			return 0;
		}
		const int i = lua_tointeger(L, 1);
		if (i >= 0 && i < NPART)
			sim->PartKill(i);
		return 0;
	}

	// A table of the particle map's particles in the square around (x, y), column by column,
	// keyed from 0; the centre and the energy map are left out.
	int PartNeighbours(lua_State* L)
	{
		const int x = lua_tointeger(L, 1);
		const int y = lua_tointeger(L, 2);
		const int r = lua_tointeger(L, 3);
		const bool filtered = lua_gettop(L) >= 4;
		const int type = lua_tointeger(L, 4);
		lua_newtable(L);
		Simulation* sim = ScriptContext().sim;
		if (!sim)
			return 1;
		int key = 0;
		// Clipped to the field first, so a huge radius costs no more than the field.
		const int x0 = (int)std::clamp((long long)x - r, 0LL, (long long)XRES);
		const int x1 = (int)std::clamp((long long)x + r, -1LL, (long long)XRES - 1);
		const int y0 = (int)std::clamp((long long)y - r, 0LL, (long long)YRES);
		const int y1 = (int)std::clamp((long long)y + r, -1LL, (long long)YRES - 1);
		for (int px = x0; px <= x1; px++)
			for (int py = y0; py <= y1; py++)
			{
				if (px == x && py == y)
					continue;
				const int entry = sim->pmap[py][px];
				if (!entry || (filtered && TYP(entry) != type))
					continue;
				lua_pushinteger(L, ID(entry));
				lua_rawseti(L, -2, key++);
			}
		return 1;
	}

	int ElementCount(lua_State* L)
	{
		const int type = luaL_optint(L, 1, 0);
		if (type < 0 || type >= PT_NUM)
			return luaL_error(L, "Invalid element ID (%d)", type);
		Simulation* sim = ScriptContext().sim;
		lua_pushinteger(L, sim ? sim->elementCount[type] : 0);
		return 1;
	}

	int Pmap(lua_State* L)
	{
		const int x = luaL_checkint(L, 1);
		const int y = luaL_checkint(L, 2);
		if (x < 0 || x >= XRES || y < 0 || y >= YRES)
			return luaL_error(L, "coordinates out of range (%d,%d)", x, y);
		Simulation* sim = ScriptContext().sim;
		if (!sim || !sim->pmap[y][x])
			return 0;
		lua_pushinteger(L, ID(sim->pmap[y][x]));
		return 1;
	}

	// The cell maps scripts read and write, and the limits a written value is held to.
	struct CellMap
	{
		float* (*cells)(Simulation& sim); // null when the map does not exist
		bool readable;
		bool clamped;
		float low, high;
	};

	float* PressureCells(Simulation& sim) { return sim.pv ? &sim.pv[0][0] : nullptr; }
	float* AmbientHeatCells(Simulation& sim) { return sim.hv ? &sim.hv[0][0] : nullptr; }
	float* VelocityXCells(Simulation& sim) { return sim.vx ? &sim.vx[0][0] : nullptr; }
	float* VelocityYCells(Simulation& sim) { return sim.vy ? &sim.vy[0][0] : nullptr; }
	float* GravityMassCells(Simulation& sim) { return sim.gravmap; }

	const CellMap pressureMap{ PressureCells, true, true, -256.0f, 256.0f };
	const CellMap ambientHeatMap{ AmbientHeatCells, true, true, 0.0f, 9999.0f };
	const CellMap velocityXMap{ VelocityXCells, true, true, -256.0f, 256.0f };
	const CellMap velocityYMap{ VelocityYCells, true, true, -256.0f, 256.0f };
	const CellMap gravityMassMap{ GravityMassCells, false, false, 0.0f, 0.0f };

	// (x, y) reads a cell; (x, y, value) writes one; (x, y, w, h, value) writes a clipped area.
	int CellMapAccess(lua_State* L, const CellMap& map)
	{
		const int count = lua_gettop(L);
		int x = luaL_checkint(L, 1);
		int y = luaL_checkint(L, 2);
		if (x < 0 || y < 0 || (long long)x * CELL >= XRES || (long long)y * CELL >= YRES)
			return luaL_error(L, "coordinates out of range (%d,%d)", x, y);
		Simulation* sim = ScriptContext().sim;
		float* cells = sim ? map.cells(*sim) : nullptr;
		if (count == 2 && map.readable)
		{
			lua_pushnumber(L, cells ? cells[y * XCELLS + x] : 0.0f);
			return 1;
		}
		int w = 1, h = 1;
		float value = (float)luaL_checknumber(L, 3);
		if (count > 3)
		{
			w = luaL_checkint(L, 3);
			h = luaL_checkint(L, 4);
			value = (float)luaL_checknumber(L, 5);
		}
		// NaN compares false both ways and would pass a plain clamp; the air step then spreads
		// it to every cell. It is stored as the low end instead; the gravity map has no range
		// and takes 0.
		if (map.clamped)
			value = ClampOrLow(value, map.low, map.high);
		else if (value != value)
			value = 0.0f;
		if (!cells)
			return 0;
		ClipCellArea(x, y, w, h);
		for (int cy = y; cy < y + h; cy++)
			for (int cx = x; cx < x + w; cx++)
				cells[cy * XCELLS + cx] = value;
		return 0;
	}

	int Pressure(lua_State* L) { return CellMapAccess(L, pressureMap); }
	int AmbientHeat(lua_State* L) { return CellMapAccess(L, ambientHeatMap); }
	int VelocityX(lua_State* L) { return CellMapAccess(L, velocityXMap); }
	int VelocityY(lua_State* L) { return CellMapAccess(L, velocityYMap); }
	int GravMap(lua_State* L) { return CellMapAccess(L, gravityMassMap); }

	// Upvalues: rx, ry, x, y, i, j. Offsets go row by row; the centre row and the centre column
	// are passed over, and only the ordinary particle map is read. Any int radius and centre
	// may come in, so the walk counts in 64 bits and jumps over offsets off the field.
	int NeighbourStep(lua_State* L)
	{
		const long long rx = lua_tointeger(L, lua_upvalueindex(1));
		const long long ry = lua_tointeger(L, lua_upvalueindex(2));
		const long long x = lua_tointeger(L, lua_upvalueindex(3));
		const long long y = lua_tointeger(L, lua_upvalueindex(4));
		long long i = lua_tointeger(L, lua_upvalueindex(5));
		long long j = lua_tointeger(L, lua_upvalueindex(6));
		Simulation* sim = ScriptContext().sim;
		if (!sim)
			return 0;
		while (true)
		{
			i++;
			if (i > rx)
			{
				i = -rx;
				j++;
				if (j > ry)
					return 0;
			}
			if (j == 0)
			{
				i = rx; // the centre row
				continue;
			}
			if (i == 0)
				continue;
			const long long px = x + i, py = y + j;
			if (py >= YRES)
				return 0;
			if (py < 0 || px >= XRES)
			{
				i = rx; // on to the next row
				if (py < 0)
					j = std::max(j, -y - 1);
				continue;
			}
			if (px < 0)
			{
				i = -x - 1; // on to the field's first column
				continue;
			}
			const int entry = sim->pmap[py][px];
			if (!entry)
				continue;
			lua_pushinteger(L, (lua_Integer)i);
			lua_replace(L, lua_upvalueindex(5));
			lua_pushinteger(L, (lua_Integer)j);
			lua_replace(L, lua_upvalueindex(6));
			lua_pushinteger(L, entry >> 8);
			lua_pushinteger(L, (lua_Integer)px);
			lua_pushinteger(L, (lua_Integer)py);
			return 3;
		}
	}

	int Neighbours(lua_State* L)
	{
		const int x = luaL_checkint(L, 1);
		const int y = luaL_checkint(L, 2);
		const int rx = luaL_optint(L, 3, 2);
		const int ry = luaL_optint(L, 4, 2);
		lua_pushinteger(L, rx);
		lua_pushinteger(L, ry);
		lua_pushinteger(L, x);
		lua_pushinteger(L, y);
		lua_pushinteger(L, -(lua_Integer)rx - 1);
		lua_pushinteger(L, -(lua_Integer)ry);
		lua_pushcclosure(L, NeighbourStep, 6);
		return 1;
	}

	// Upvalue: the last index given, from -1.
	int PartStep(lua_State* L)
	{
		Simulation* sim = ScriptContext().sim;
		int i = lua_tointeger(L, lua_upvalueindex(1));
		if (!sim || i >= NPART - 1)
			return 0;
		for (i++; i < NPART; i++)
		{
			if (sim->parts[i].type)
			{
				lua_pushinteger(L, i);
				lua_pushvalue(L, -1);
				lua_replace(L, lua_upvalueindex(1));
				return 1;
			}
		}
		lua_pushinteger(L, NPART - 1);
		lua_replace(L, lua_upvalueindex(1));
		return 0;
	}

	int Parts(lua_State* L)
	{
		lua_pushinteger(L, -1);
		lua_pushcclosure(L, PartStep, 1);
		return 1;
	}

	const luaL_Reg simulationFunctions[] = {
		{ "partNeighbours", PartNeighbours },
		{ "partNeighbors", PartNeighbours },
		{ "partChangeType", PartChangeType },
		{ "partCreate", PartCreate },
		{ "partProperty", PartProperty },
		{ "partPosition", PartPosition },
		{ "partID", PartID },
		{ "partKill", PartKill },
		{ "pressure", Pressure },
		{ "ambientHeat", AmbientHeat },
		{ "velocityX", VelocityX },
		{ "velocityY", VelocityY },
		{ "gravMap", GravMap },
		{ "elementCount", ElementCount },
		{ "parts", Parts },
		{ "pmap", Pmap },
		{ "neighbours", Neighbours },
		{ "neighbors", Neighbours },
		{ nullptr, nullptr },
	};

	void SetConstant(lua_State* L, const char* name, int value)
	{
		lua_pushstring(L, name);
		lua_pushinteger(L, value);
		lua_rawset(L, -3);
	}
}

void BuildSimulationTable(lua_State* L)
{
	RegisterLuaTable(L, "simulation", "sim", simulationFunctions);
	RegisterLuaTable(L, "simulation", "sim", simulationEditingFunctions);

	lua_getfield(L, LUA_GLOBALSINDEX, "simulation");
	const Simulation* sim = ScriptContext().sim;
	const struct
	{
		const char* name;
		int value;
	} constants[] = {
		{ "XRES", XRES },
		{ "YRES", YRES },
		{ "PT_NUM", PT_NUM },
		{ "NUM_PARTS", 0 },
		{ "R_TEMP", R_TEMP },
		{ "MAX_TEMP", (int)MAX_TEMP },
		{ "MIN_TEMP", (int)MIN_TEMP },
		{ "TOOL_HEAT", 0 },
		{ "TOOL_COOL", 1 },
		{ "TOOL_AIR", 2 },
		{ "TOOL_VAC", 3 },
		{ "TOOL_PGRV", 4 },
		{ "TOOL_NGRV", 5 },
		{ "TOOL_WIND", sim ? (int)sim->tools.size() : 6 },
		{ "DECO_DRAW", DECO_DRAW },
		{ "DECO_ADD", DECO_ADD },
		{ "DECO_SUBTRACT", DECO_SUBTRACT },
		{ "DECO_MULTIPLY", DECO_MULTIPLY },
		{ "DECO_DIVIDE", DECO_DIVIDE },
		{ "DECO_SMUDGE", DECO_SMUDGE },
		{ "DECO_CLEAR", DECO_CLEAR },
	};
	for (const auto& constant : constants)
		SetConstant(L, constant.name, constant.value);

	// Each second name is the very same function value as the first.
	const char* aliases[][2] = { { "partNeighbours", "partNeighbors" }, { "decoColour", "decoColor" },
	                             { "waterEqualisation", "waterEqualization" }, { "neighbours", "neighbors" } };
	for (const auto& alias : aliases)
	{
		lua_pushstring(L, alias[1]);
		lua_getfield(L, -2, alias[0]);
		lua_rawset(L, -3);
	}

	fieldCount = 0;
	for (const PropertyDescriptor& field : Particle::GetPropertyList())
	{
		if (fieldCount == MaxFields)
			break;
		char name[64] = "FIELD_";
		for (size_t k = 0; field.Name[k] && k + 7 < sizeof name; k++)
			name[6 + k] = (char)toupper((unsigned char)field.Name[k]);
		SetConstant(L, name, fieldCount);
		fields[fieldCount++] = field;
	}
	lua_pop(L, 1);
}
