// Index
// [SECTION] vtl.parts and the particle proxy
// [SECTION] vtl.el: element records
// [SECTION] vtl.eltransition: pressure and temperature transitions
// [SECTION] Building the tables
//
// The legacy property tables read and write the simulation's records at the moment of each
// access; no proxy holds a copy. vtl.parts hands out one shared proxy table pointed at the
// index last asked for, so two results of indexing it are the same table. Errors are longjmps:
// nothing here keeps a C++ object with a destructor alive where it raises.
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <lua.hpp>
#include "scripting/LuaArguments.h"
#include "scripting/LuaElementRecords.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaTables.h"
#include "simulation/Simulation.h"

namespace
{
	//-------------------------------------------------------------------------------------------
	// [SECTION] vtl.parts and the particle proxy
	//-------------------------------------------------------------------------------------------

	enum FieldKind
	{
		KindInteger,
		KindFloat,
		KindByte,       // unsigned char
		KindSignedByte, // signed char
		KindText,       // const char*, the record's own copy
	};

	struct Field
	{
		const char* key;
		FieldKind kind;
		size_t offset;
		int followUps; // ElementFollowUp bits, run after a write
	};

	const Field particleFields[] = {
		{ "type", KindInteger, offsetof(Particle, type), 0 },
		{ "life", KindInteger, offsetof(Particle, life), 0 },
		{ "ctype", KindInteger, offsetof(Particle, ctype), 0 },
		{ "temp", KindFloat, offsetof(Particle, temp), 0 },
		{ "tmp", KindInteger, offsetof(Particle, tmp), 0 },
		{ "tmp2", KindInteger, offsetof(Particle, tmp2), 0 },
		{ "vy", KindFloat, offsetof(Particle, vy), 0 },
		{ "vx", KindFloat, offsetof(Particle, vx), 0 },
		{ "x", KindFloat, offsetof(Particle, x), 0 },
		{ "y", KindFloat, offsetof(Particle, y), 0 },
		{ "dcolour", KindInteger, offsetof(Particle, dcolour), 0 },
		{ "dcolor", KindInteger, offsetof(Particle, dcolour), 0 },
	};

	// The row for key in rows, or null; a key that is no string finds nothing.
	template <size_t N> const Field* FindField(lua_State* L, int index, const Field (&rows)[N])
	{
		if (lua_type(L, index) != LUA_TSTRING)
			return nullptr;
		const char* key = lua_tostring(L, index);
		for (const Field& row : rows)
			if (!strcmp(key, row.key))
				return &row;
		return nullptr;
	}

	void PushField(lua_State* L, const void* record, const Field& field)
	{
		const char* at = static_cast<const char*>(record) + field.offset;
		switch (field.kind)
		{
		case KindInteger:
		{
			int value;
			std::memcpy(&value, at, sizeof value);
			lua_pushinteger(L, value);
			break;
		}
		case KindFloat:
		{
			float value;
			std::memcpy(&value, at, sizeof value);
			lua_pushnumber(L, value);
			break;
		}
		case KindByte:
			lua_pushinteger(L, *reinterpret_cast<const unsigned char*>(at));
			break;
		case KindSignedByte:
			lua_pushinteger(L, *reinterpret_cast<const signed char*>(at));
			break;
		case KindText:
		{
			const char* text;
			std::memcpy(&text, at, sizeof text);
			lua_pushstring(L, text ? text : "");
			break;
		}
		}
	}

	// Numeric kinds only; texts are written by the element access itself.
	void StoreNumber(lua_State* L, void* record, const Field& field, int valueIndex)
	{
		char* at = static_cast<char*>(record) + field.offset;
		if (field.kind == KindFloat)
		{
			const float value = float(luaL_optnumber(L, valueIndex, 0));
			std::memcpy(at, &value, sizeof value);
			return;
		}
		const int value = luaL_optint(L, valueIndex, 0);
		if (field.kind == KindInteger)
			std::memcpy(at, &value, sizeof value);
		else
			*at = char(value & 0xFF);
	}

	int ReadOnly(lua_State* L)
	{
		return luaL_error(L, "table readonly");
	}

	int PartsIndex(lua_State* L)
	{
		const int i = luaL_optint(L, 2, 0);
		if (i < 0 || i >= NPART)
			return luaL_error(L, "array index out of bounds");
		LuaScriptContext& context = ScriptContext();
		context.particleProxyIndex = i;
		lua_rawgeti(L, LUA_REGISTRYINDEX, context.particleProxyRef);
		return 1;
	}

	int ParticleRead(lua_State* L)
	{
		const int i = ScriptContext().particleProxyIndex;
		if (i < 0 || i >= NPART)
			return luaL_error(L, "Out of range");
		if (lua_type(L, 2) == LUA_TSTRING && !strcmp(lua_tostring(L, 2), "id"))
		{
			lua_pushinteger(L, i);
			return 1;
		}
		const Field* field = FindField(L, 2, particleFields);
		if (!field)
			return luaL_error(L, "Invalid property");
		const Particle& part = LuaSimulation(L).parts[i];
		if (!part.type)
		{
			lua_pushinteger(L, 0); // a free slot's fields are the free list's, not the script's
			return 1;
		}
		PushField(L, &part, *field);
		return 1;
	}

	// Writes to a slot that holds no particle do nothing: a free slot's life is the free list's
	// link, and a type written there would bring the slot to life while the list still holds it.
	// A type outside the element records would be indexed by the next map rebuild and the
	// renderer.
	int ParticleWrite(lua_State* L)
	{
		const int i = ScriptContext().particleProxyIndex;
		if (i < 0 || i >= NPART)
			return luaL_error(L, "array index out of bounds");
		const Field* field = FindField(L, 2, particleFields);
		if (!field)
			return luaL_error(L, "Invalid property");
		if (field->offset == offsetof(Particle, type))
		{
			const int t = luaL_optint(L, 3, 0);
			if (t < 0 || t >= PT_NUM)
				return luaL_error(L, "Unrecognised element number '%d'", t);
		}
		Particle& part = LuaSimulation(L).parts[i];
		if (part.type)
			StoreNumber(L, &part, *field, 3);
		return 0;
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] vtl.el: element records
	//-------------------------------------------------------------------------------------------

	const Field elementFields[] = {
		{ "name", KindText, offsetof(Element, Name), FollowMenus },
		{ "color", KindInteger, offsetof(Element, Colour), FollowDrawing },
		{ "colour", KindInteger, offsetof(Element, Colour), FollowDrawing },
		{ "advection", KindFloat, offsetof(Element, Advection), 0 },
		{ "airdrag", KindFloat, offsetof(Element, AirDrag), 0 },
		{ "airloss", KindFloat, offsetof(Element, AirLoss), 0 },
		{ "loss", KindFloat, offsetof(Element, Loss), 0 },
		{ "collision", KindFloat, offsetof(Element, Collision), 0 },
		{ "gravity", KindFloat, offsetof(Element, Gravity), 0 },
		{ "diffusion", KindFloat, offsetof(Element, Diffusion), 0 },
		{ "hotair", KindFloat, offsetof(Element, HotAir), 0 },
		{ "falldown", KindInteger, offsetof(Element, Falldown), 0 },
		{ "flammable", KindInteger, offsetof(Element, Flammable), 0 },
		{ "explosive", KindInteger, offsetof(Element, Explosive), 0 },
		{ "meltable", KindInteger, offsetof(Element, Meltable), 0 },
		{ "hardness", KindInteger, offsetof(Element, Hardness), 0 },
		{ "menu", KindInteger, offsetof(Element, MenuVisible), FollowMenus },
		{ "enabled", KindInteger, offsetof(Element, Enabled), 0 },
		{ "weight", KindInteger, offsetof(Element, Weight), FollowMovement },
		{ "menusection", KindInteger, offsetof(Element, MenuSection), FollowMenus },
		{ "heat", KindFloat, offsetof(Element, Temperature), 0 },
		{ "hconduct", KindByte, offsetof(Element, HeatConduct), 0 },
		{ "state", KindSignedByte, offsetof(Element, State), 0 },
		{ "properties", KindInteger, offsetof(Element, Properties), FollowMovement | FollowDrawing },
		{ "description", KindText, offsetof(Element, Description), FollowMenus },
	};

	// The element number in the proxy's raw field key, or -1 when it is none.
	int ProxyElement(lua_State* L, const char* key)
	{
		lua_pushstring(L, key);
		lua_rawget(L, 1);
		const int t = lua_isnumber(L, -1) ? int(lua_tointeger(L, -1)) : -1;
		lua_pop(L, 1);
		return t < 0 || t >= PT_NUM ? -1 : t;
	}

	// Reads a field of the element the proxy at 1 names through its raw field numberKey.
	template <size_t N> int ReadElementField(lua_State* L, const char* numberKey, const Field (&rows)[N])
	{
		const int t = ProxyElement(L, numberKey);
		const Field* field = FindField(L, 2, rows);
		if (t < 0 || !field)
			return luaL_error(L, "Invalid property");
		PushField(L, &LuaSimulation(L).elements[t], *field);
		return 1;
	}

	int ElementRead(lua_State* L)
	{
		return ReadElementField(L, "id", elementFields);
	}

	// Upper case, at most 4 characters, and no element the lookup already finds. Returns the
	// error text, or null when the name may be stored (then in upper).
	const char* CheckName(const char* text, char (&upper)[5])
	{
		const size_t length = strlen(text);
		if (length > 4)
			return "Name too long";
		for (size_t k = 0; k <= length; k++)
			upper[k] = char(std::toupper(static_cast<unsigned char>(text[k])));
		if (LuaFindElement(upper) >= 0)
			return "Name in use";
		return nullptr;
	}

	bool StoreText(Element& element, int t, const Field& field, const char* text)
	{
		const ElementText kind = field.offset == offsetof(Element, Name) ? ElementText::Name : ElementText::Description;
		const char* stored = LuaKeepElementText(kind, t, text, strlen(text));
		if (!stored)
			return false;
		std::memcpy(reinterpret_cast<char*>(&element) + field.offset, &stored, sizeof stored);
		return true;
	}

	int ElementWrite(lua_State* L)
	{
		const int t = ProxyElement(L, "id");
		const Field* field = FindField(L, 2, elementFields);
		if (t < 0 || !field)
			return luaL_error(L, "Invalid property");
		Element& element = LuaSimulation(L).elements[t];
		if (field->kind == KindText)
		{
			const char* text = luaL_optstring(L, 3, "");
			char upper[5];
			if (field->offset == offsetof(Element, Name))
			{
				if (const char* error = CheckName(text, upper))
					return luaL_error(L, "%s", error);
				text = upper;
			}
			if (!StoreText(element, t, *field, text))
				return luaL_error(L, "Could not store the text");
		}
		else
		{
			// The menus index their sections by this number.
			if (field->offset == offsetof(Element, MenuSection))
			{
				const int section = luaL_optint(L, 3, 0);
				if (section < 0 || section >= SC_TOTAL)
					return luaL_error(L, "Invalid menu section '%d'", section);
			}
			StoreNumber(L, &element, *field, 3);
		}
		if (!LuaFollowElementChange(field->followUps, -1))
			return luaL_error(L, "Could not apply the change");
		return 0;
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] vtl.eltransition
	//-------------------------------------------------------------------------------------------

	const Field transitionFields[] = {
		{ "presHighValue", KindFloat, offsetof(Element, HighPressure), 0 },
		{ "presHighType", KindInteger, offsetof(Element, HighPressureTransition), 0 },
		{ "presLowValue", KindFloat, offsetof(Element, LowPressure), 0 },
		{ "presLowType", KindInteger, offsetof(Element, LowPressureTransition), 0 },
		{ "tempHighValue", KindFloat, offsetof(Element, HighTemperature), 0 },
		{ "tempHighType", KindInteger, offsetof(Element, HighTemperatureTransition), 0 },
		{ "tempLowValue", KindFloat, offsetof(Element, LowTemperature), 0 },
		{ "tempLowType", KindInteger, offsetof(Element, LowTemperatureTransition), 0 },
	};

	int TransitionRead(lua_State* L)
	{
		return ReadElementField(L, "value", transitionFields);
	}

	// A target is -1 (none), an element number, or PT_NUM (the element decides); the particle
	// pass changes types by it.
	int TransitionWrite(lua_State* L)
	{
		const int t = ProxyElement(L, "value");
		const Field* field = FindField(L, 2, transitionFields);
		if (t < 0 || !field)
			return luaL_error(L, "Invalid property");
		if (field->kind == KindInteger)
		{
			const int target = luaL_optint(L, 3, 0);
			if (target < -1 || target > PT_NUM)
				return luaL_error(L, "Invalid transition '%d'", target);
		}
		StoreNumber(L, &LuaSimulation(L).elements[t], *field, 3);
		return 0;
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] Building the tables
	//-------------------------------------------------------------------------------------------

	// Pushes a metatable with the two access functions.
	void PushAccessMetatable(lua_State* L, lua_CFunction read, lua_CFunction write)
	{
		lua_createtable(L, 0, 2);
		lua_pushcfunction(L, read);
		lua_setfield(L, -2, "__index");
		lua_pushcfunction(L, write);
		lua_setfield(L, -2, "__newindex");
	}

	// A table keyed by each element's display name in lower case as it is now, for elements 1
	// to 255 (equal names: the higher number wins), each entry a proxy holding the number in
	// the raw field numberKey and sharing one metatable. Pushes the table.
	void PushElementProxies(lua_State* L, const Simulation* sim, const char* numberKey, lua_CFunction read,
	                        lua_CFunction write)
	{
		lua_newtable(L);
		PushAccessMetatable(L, read, write);
		const int table = lua_gettop(L) - 1, metatable = lua_gettop(L);
		std::string key;
		for (int t = 1; t < PT_NUM && sim; t++)
		{
			const char* name = sim->elements[t].Name;
			key = name ? name : "";
			for (char& c : key)
				c = char(std::tolower(static_cast<unsigned char>(c)));
			lua_pushlstring(L, key.data(), key.size());
			lua_createtable(L, 0, 1);
			lua_pushinteger(L, t);
			lua_setfield(L, -2, numberKey);
			lua_pushvalue(L, metatable);
			lua_setmetatable(L, -2);
			lua_rawset(L, table);
		}
		lua_pop(L, 1);
	}

	void RawSet(lua_State* L, int table, const char* key)
	{
		lua_pushstring(L, key);
		lua_insert(L, -2);
		lua_rawset(L, table);
	}
}

void BuildLegacyPropertyTables(lua_State* L, int vtlIndex)
{
	LuaScriptContext& context = ScriptContext();

	lua_newtable(L);
	PushAccessMetatable(L, ParticleRead, ParticleWrite);
	lua_setmetatable(L, -2);
	context.particleProxyRef = luaL_ref(L, LUA_REGISTRYINDEX);
	context.particleProxyIndex = 0;

	lua_newtable(L);
	PushAccessMetatable(L, PartsIndex, ReadOnly);
	lua_setmetatable(L, -2);
	RawSet(L, vtlIndex, "parts");

	PushElementProxies(L, context.sim, "id", ElementRead, ElementWrite);
	RawSet(L, vtlIndex, "el");
	PushElementProxies(L, context.sim, "value", TransitionRead, TransitionWrite);
	RawSet(L, vtlIndex, "eltransition");
}
