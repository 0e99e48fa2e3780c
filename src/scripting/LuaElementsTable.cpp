// The elements table (global elem too): reading and changing element records, making and
// freeing element numbers, restoring the built-in records, and script or compiled rules.
//
// Index
// [SECTION] Records: owned texts, what follows a change, rule overrides
// [SECTION] Property conversion
// [SECTION] Functions
// [SECTION] Registration
//
// Lua errors are longjmps here (the C build): a function that may raise keeps no C++ object
// with a destructor alive; whatever allocates or may throw runs in a helper that answers with
// a flag. Host writes into tables scripts can reach are raw.
#include "scripting/LuaVirtualMachineTable.h"
#include <cstddef>
#include <cstring>
#include <vector>
#include <lua.hpp>
#include "scripting/LuaElementRecords.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaTables.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	const char* const outOfMemory = "not enough memory";

	//-------------------------------------------------------------------------------------------
	// [SECTION] Records: owned texts, what follows a change, rule overrides
	//-------------------------------------------------------------------------------------------

	const std::vector<PropertyDescriptor>& Properties()
	{
		static const std::vector<PropertyDescriptor> list = Element::GetPropertyList();
		return list;
	}

	const PropertyDescriptor* FindProperty(const char* name)
	{
		for (const PropertyDescriptor& property : Properties())
			if (!std::strcmp(property.Name, name))
				return &property;
		return nullptr;
	}

	// Menus, the movement table and the renderer's answer follow the records. False when they
	// could not be rebuilt.
	bool FollowRecords(int id) noexcept
	{
		return LuaFollowElementChange(FollowMenus | FollowMovement | FollowDrawing, id);
	}

	// A default record, enabled, under identifier. False when the text could not be kept.
	bool MakeRecord(Simulation& sim, int id, const char* identifier) noexcept
	{
		const char* kept = LuaKeepElementText(ElementText::Identifier, id, identifier, std::strlen(identifier));
		if (!kept)
			return false;
		sim.elements[id] = Element();
		sim.elements[id].Enabled = 1;
		sim.elements[id].Identifier = kept;
		return true;
	}

	// The built-in record of id, or a default one past the list (-1: every record).
	bool RestoreRecords(Simulation& sim, int id) noexcept
	{
		try
		{
			const std::vector<Element> list = BuildElementList();
			for (int t = 0; t < PT_NUM; t++)
				if (id < 0 || t == id)
					sim.elements[t] = t < (int)list.size() ? list[t] : Element();
			return true;
		}
		catch (...)
		{
			return false;
		}
	}

	void DropReference(lua_State* L, int& ref)
	{
		if (ref)
			luaL_unref(L, LUA_REGISTRYINDEX, ref);
		ref = 0;
	}

	// The function at index becomes the element's script update rule.
	void SetUpdateFunction(lua_State* L, int id, int index, int mode)
	{
		LuaScriptContext& context = ScriptContext();
		DropReference(L, context.updateRefs[id]);
		lua_pushvalue(L, index);
		context.updateRefs[id] = luaL_ref(L, LUA_REGISTRYINDEX);
		context.elementHooks.updateMode[id] = mode;
	}

	void SetGraphicsFunction(lua_State* L, int id, int index)
	{
		LuaScriptContext& context = ScriptContext();
		DropReference(L, context.graphicsRefs[id]);
		lua_pushvalue(L, index);
		context.graphicsRefs[id] = luaL_ref(L, LUA_REGISTRYINDEX);
		context.elementHooks.graphicsScripted[id] = 1;
		LuaForgetElementDrawing(id);
	}

	// false as a rule takes away the script's rule and the element's own one too.
	void RemoveUpdateRules(lua_State* L, int id)
	{
		LuaScriptContext& context = ScriptContext();
		DropReference(L, context.updateRefs[id]);
		context.elementHooks.updateMode[id] = ScriptUpdateNone;
		context.sim->elements[id].Update = nullptr;
	}

	void RemoveGraphicsRules(lua_State* L, int id)
	{
		LuaScriptContext& context = ScriptContext();
		DropReference(L, context.graphicsRefs[id]);
		context.elementHooks.graphicsScripted[id] = 0;
		context.sim->elements[id].Graphics = nullptr;
		LuaForgetElementDrawing(id);
	}

	// A number made or freed again starts without the script rules of its last owner.
	void ClearScriptRules(lua_State* L, int id)
	{
		LuaScriptContext& context = ScriptContext();
		DropReference(L, context.updateRefs[id]);
		DropReference(L, context.graphicsRefs[id]);
		context.elementHooks.updateMode[id] = ScriptUpdateNone;
		context.elementHooks.graphicsScripted[id] = 0;
		LuaForgetElementDrawing(id);
	}

	// Sets key = value (nil for a negative value) in the global elements table, when it is one.
	void SetElementKey(lua_State* L, const char* key, int value)
	{
		if (!key)
			return;
		lua_pushstring(L, "elements");
		lua_rawget(L, LUA_GLOBALSINDEX);
		if (lua_istable(L, -1))
		{
			lua_pushstring(L, key);
			if (value < 0)
				lua_pushnil(L);
			else
				lua_pushinteger(L, value);
			lua_rawset(L, -3);
		}
		lua_pop(L, 1);
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] Property conversion
	//-------------------------------------------------------------------------------------------

	void* FieldOf(Element& record, const PropertyDescriptor& property)
	{
		return reinterpret_cast<char*>(&record) + property.Offset;
	}

	void PushProperty(lua_State* L, Element& record, const PropertyDescriptor& property)
	{
		void* field = FieldOf(record, property);
		switch (property.Type)
		{
		case StructProperty_ParticleType:
		case StructProperty_Colour:
		case StructProperty_Integer:
		case StructProperty_UInteger:
			lua_pushinteger(L, *static_cast<int*>(field));
			break;
		case StructProperty_Float:
			lua_pushnumber(L, *static_cast<float*>(field));
			break;
		case StructProperty_String:
			lua_pushstring(L, *static_cast<const char**>(field));
			break;
		case StructProperty_Char:
			lua_pushinteger(L, *static_cast<signed char*>(field));
			break;
		case StructProperty_UChar:
			lua_pushinteger(L, *static_cast<unsigned char*>(field));
			break;
		default:
			lua_pushnil(L);
			break;
		}
	}

	// Fields whose value indexes something: a menu section, or the element a transition makes
	// (-1 none, 256 decided by the element). Any number is allowed elsewhere.
	bool ValueAllowed(lua_State* L, const PropertyDescriptor& property, int index)
	{
		int low = 0, high = 0;
		switch (property.Offset)
		{
		case offsetof(Element, MenuSection):
			low = 0, high = SC_TOTAL - 1;
			break;
		case offsetof(Element, HighPressureTransition):
		case offsetof(Element, LowPressureTransition):
		case offsetof(Element, HighTemperatureTransition):
		case offsetof(Element, LowTemperatureTransition):
			low = -1, high = PT_NUM;
			break;
		default:
			return true;
		}
		// Compared before truncation, so NaN and huge numbers are refused too.
		const lua_Number value = lua_tonumber(L, index);
		return value > low - 1 && value < high + 1;
	}

	// Which kept text a text property is; false for one scripts do not write.
	bool KeptTextOf(const PropertyDescriptor& property, ElementText& field)
	{
		if (property.Offset == (int)offsetof(Element, Name))
			field = ElementText::Name;
		else if (property.Offset == (int)offsetof(Element, Description))
			field = ElementText::Description;
		else
			return false;
		return true;
	}

	// Writes the value at index into the field. False when a text could not be kept.
	bool WriteProperty(lua_State* L, int id, const PropertyDescriptor& property, int index)
	{
		void* field = FieldOf(ScriptContext().sim->elements[id], property);
		switch (property.Type)
		{
		case StructProperty_ParticleType:
		case StructProperty_Colour:
		case StructProperty_Integer:
		case StructProperty_UInteger:
			*static_cast<int*>(field) = (int)lua_tointeger(L, index);
			break;
		case StructProperty_Float:
			*static_cast<float*>(field) = (float)lua_tonumber(L, index);
			break;
		case StructProperty_String:
		{
			size_t length = 0;
			const char* text = lua_tolstring(L, index, &length);
			ElementText kind;
			if (!text || !KeptTextOf(property, kind))
				break;
			const char* kept = LuaKeepElementText(kind, id, text, length);
			if (!kept)
				return false;
			*static_cast<const char**>(field) = kept;
			break;
		}
		case StructProperty_Char:
			*static_cast<signed char*>(field) = (signed char)(lua_tointeger(L, index) & 0xFF);
			break;
		case StructProperty_UChar:
			*static_cast<unsigned char*>(field) = (unsigned char)(lua_tointeger(L, index) & 0xFF);
			break;
		default:
			break;
		}
		return true;
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] Functions
	//-------------------------------------------------------------------------------------------

	// A number 0..255 (fractions cut) whose record is enabled.
	int CheckElement(lua_State* L, int arg)
	{
		const lua_Number number = luaL_checknumber(L, arg);
		Simulation* sim = ScriptContext().sim;
		if (!sim || !(number > -1 && number < PT_NUM) || !sim->elements[(int)number].Enabled)
			return luaL_error(L, "Invalid element");
		return (int)number;
	}

	// The upper-case copy of the text, pushed.
	const char* PushUpperCase(lua_State* L, const char* text, size_t length)
	{
		luaL_Buffer buffer;
		luaL_buffinit(L, &buffer);
		for (size_t k = 0; k < length; k++)
		{
			const char c = text[k];
			luaL_addchar(&buffer, (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c);
		}
		luaL_pushresult(&buffer);
		return lua_tostring(L, -1);
	}

	int Allocate(lua_State* L)
	{
		size_t groupLength = 0, nameLength = 0;
		const char* group = luaL_checklstring(L, 1, &groupLength);
		const char* name = luaL_checklstring(L, 2, &nameLength);
		group = PushUpperCase(L, group, groupLength);
		name = PushUpperCase(L, name, nameLength);
		if (!std::strcmp(group, "DEFAULT"))
			return luaL_error(L, "You cannot create elements in the 'default' group.");
		const char* identifier = lua_pushfstring(L, "%s_PT_%s", group, name);

		Simulation* sim = ScriptContext().sim;
		int slot = -1;
		if (sim)
		{
			for (int t = 0; t < PT_NUM; t++)
			{
				const Element& element = sim->elements[t];
				if (element.Enabled && element.Identifier && !std::strcmp(element.Identifier, identifier))
					return luaL_error(L, "Element identifier already in use");
			}
			for (int t = PT_NUM - 1; t >= 0 && slot < 0; t--)
				if (!sim->elements[t].Enabled)
					slot = t;
		}
		if (slot >= 0)
		{
			if (!MakeRecord(*sim, slot, identifier))
				return luaL_error(L, outOfMemory);
			ClearScriptRules(L, slot);
			SetElementKey(L, sim->elements[slot].Identifier, slot);
		}
		lua_pushinteger(L, slot);
		return 1;
	}

	int ElementFunction(lua_State* L)
	{
		const int id = CheckElement(L, 1);
		Element& record = ScriptContext().sim->elements[id];
		if (lua_gettop(L) < 2)
		{
			lua_createtable(L, 0, (int)Properties().size());
			for (const PropertyDescriptor& property : Properties())
			{
				lua_pushstring(L, property.Name);
				PushProperty(L, record, property);
				lua_rawset(L, -3);
			}
			return 1;
		}
		luaL_checktype(L, 2, LUA_TTABLE);
		lua_settop(L, 2);
		// Every value is checked first, so a refused one leaves the record as it was.
		for (const PropertyDescriptor& property : Properties())
		{
			lua_getfield(L, 2, property.Name);
			if (!lua_isnil(L, 3) && !ValueAllowed(L, property, 3))
				return luaL_error(L, "Invalid value for element property '%s'", property.Name);
			lua_pop(L, 1);
		}
		for (const PropertyDescriptor& property : Properties())
		{
			lua_getfield(L, 2, property.Name);
			if (!lua_isnil(L, 3) && !WriteProperty(L, id, property, 3))
				return luaL_error(L, outOfMemory);
			lua_pop(L, 1);
		}
		lua_getfield(L, 2, "Update");
		if (lua_isfunction(L, 3))
			SetUpdateFunction(L, id, 3, ScriptUpdateAfter);
		else if (lua_isboolean(L, 3) && !lua_toboolean(L, 3))
			RemoveUpdateRules(L, id);
		lua_pop(L, 1);
		lua_getfield(L, 2, "Graphics");
		if (lua_isfunction(L, 3))
			SetGraphicsFunction(L, id, 3);
		else if (lua_isboolean(L, 3) && !lua_toboolean(L, 3))
			RemoveGraphicsRules(L, id);
		lua_pop(L, 1);
		if (!FollowRecords(id))
			return luaL_error(L, outOfMemory);
		return 0;
	}

	// "Update" given to property: a function, a machine, or false.
	int SetUpdateProperty(lua_State* L, int id, int args)
	{
		if (lua_isfunction(L, 3))
		{
			int mode = ScriptUpdateAfter;
			if (args >= 4 && luaL_checknumber(L, 4) == 1)
				mode = ScriptUpdateReplace;
			SetUpdateFunction(L, id, 3, mode);
		}
		else if (lua_isuserdata(L, 3))
		{
			// Only a record vm.loadProgram made: anything else (the interface's own pointer, say)
			// would be run as a program.
			qim::Machine* machine = LuaToMachine(L, 3);
			if (!machine)
				return luaL_error(L, "Invalid machine");
			LuaInstallProgram(id, machine);
		}
		else if (lua_isboolean(L, 3) && !lua_toboolean(L, 3))
			RemoveUpdateRules(L, id);
		return 0;
	}

	int Property(lua_State* L)
	{
		const int id = CheckElement(L, 1);
		const char* name = luaL_checkstring(L, 2);
		const int args = lua_gettop(L);
		const PropertyDescriptor* property = FindProperty(name);
		if (args < 3)
		{
			if (!property)
				return luaL_error(L, "Invalid element property");
			PushProperty(L, ScriptContext().sim->elements[id], *property);
			return 1;
		}
		if (property)
		{
			if (!lua_isnil(L, 3))
			{
				if (!ValueAllowed(L, *property, 3))
					return luaL_error(L, "Invalid value for element property '%s'", property->Name);
				if (!WriteProperty(L, id, *property, 3))
					return luaL_error(L, outOfMemory);
			}
			if (!FollowRecords(id))
				return luaL_error(L, outOfMemory);
			return 0;
		}
		if (!std::strcmp(name, "Update"))
			return SetUpdateProperty(L, id, args);
		if (!std::strcmp(name, "Graphics"))
		{
			if (lua_isfunction(L, 3))
				SetGraphicsFunction(L, id, 3);
			else if (lua_isboolean(L, 3) && !lua_toboolean(L, args))
				RemoveGraphicsRules(L, id);
			LuaForgetElementDrawing(id);
			return 0;
		}
		return luaL_error(L, "Invalid element property");
	}

	int Free(lua_State* L)
	{
		const int id = CheckElement(L, 1);
		Element& record = ScriptContext().sim->elements[id];
		const char* identifier = record.Identifier ? record.Identifier : "";
		if (std::strlen(identifier) >= 8 && !std::strncmp(identifier, "DEFAULT", 7))
			return luaL_error(L, "Cannot free default elements");
		record.Enabled = 0;
		ClearScriptRules(L, id);
		SetElementKey(L, record.Identifier, -1);
		return 0;
	}

	void ForgetElementsTable(lua_State* L)
	{
		for (const char* global : { "elements", "elem" })
		{
			lua_pushstring(L, global);
			lua_pushnil(L);
			lua_rawset(L, LUA_GLOBALSINDEX);
		}
		// Where luaL_register finds a module it made before.
		lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
		if (lua_istable(L, -1))
		{
			lua_pushstring(L, "elements");
			lua_pushnil(L);
			lua_rawset(L, -3);
		}
		lua_pop(L, 1);
	}

	int LoadDefault(lua_State* L)
	{
		Simulation* sim = ScriptContext().sim;
		if (lua_isnoneornil(L, 1))
		{
			if (!sim || !RestoreRecords(*sim, -1))
				return luaL_error(L, outOfMemory);
			ForgetElementsTable(L);
			BuildElementsTable(L);
		}
		else
		{
			const lua_Number number = luaL_checknumber(L, 1);
			if (!sim || !(number > -1 && number < PT_NUM))
				return luaL_error(L, "Invalid element");
			const int id = (int)number;
			SetElementKey(L, sim->elements[id].Identifier, -1);
			if (!RestoreRecords(*sim, id))
				return luaL_error(L, outOfMemory);
			SetElementKey(L, sim->elements[id].Identifier, id);
		}
		if (!FollowRecords(-1))
			return luaL_error(L, outOfMemory);
		return 0;
	}

	const luaL_Reg elementsFunctions[] = {
		{ "allocate", Allocate },
		{ "element", ElementFunction },
		{ "property", Property },
		{ "free", Free },
		{ "loadDefault", LoadDefault },
		{ nullptr, nullptr },
	};

	//-------------------------------------------------------------------------------------------
	// [SECTION] Registration
	//-------------------------------------------------------------------------------------------

	struct Constant
	{
		const char* name;
		int value;
	};
	const Constant elementConstants[] = {
		{ "TYPE_PART", TYPE_PART }, { "TYPE_LIQUID", TYPE_LIQUID }, { "TYPE_SOLID", TYPE_SOLID },
		{ "TYPE_GAS", TYPE_GAS }, { "TYPE_ENERGY", TYPE_ENERGY },
		{ "PROP_CONDUCTS", PROP_CONDUCTS }, { "PROP_BLACK", PROP_BLACK },
		{ "PROP_NEUTPENETRATE", PROP_NEUTPENETRATE }, { "PROP_NEUTABSORB", PROP_NEUTABSORB },
		{ "PROP_NEUTPASS", PROP_NEUTPASS }, { "PROP_DEADLY", PROP_DEADLY }, { "PROP_HOT_GLOW", PROP_HOT_GLOW },
		{ "PROP_LIFE", PROP_LIFE }, { "PROP_RADIOACTIVE", PROP_RADIOACTIVE }, { "PROP_LIFE_DEC", PROP_LIFE_DEC },
		{ "PROP_LIFE_KILL", PROP_LIFE_KILL }, { "PROP_LIFE_KILL_DEC", PROP_LIFE_KILL_DEC },
		{ "PROP_SPARKSETTLE", PROP_SPARKSETTLE }, { "PROP_NOAMBHEAT", PROP_NOAMBHEAT },
		{ "PROP_DRAWONCTYPE", PROP_DRAWONCTYPE }, { "PROP_NOCTYPEDRAW", PROP_NOCTYPEDRAW },
		{ "FLAG_STAGNANT", (int)FLAG_STAGNANT }, { "FLAG_SKIPMOVE", (int)FLAG_SKIPMOVE },
		{ "FLAG_MOVABLE", (int)FLAG_MOVABLE },
		{ "ST_NONE", ST_NONE }, { "ST_SOLID", ST_SOLID }, { "ST_LIQUID", ST_LIQUID }, { "ST_GAS", ST_GAS },
		{ "SC_WALL", SC_WALL }, { "SC_ELEC", SC_ELEC }, { "SC_POWERED", SC_POWERED }, { "SC_SENSOR", SC_SENSOR },
		{ "SC_FORCE", SC_FORCE }, { "SC_EXPLOSIVE", SC_EXPLOSIVE }, { "SC_GAS", SC_GAS }, { "SC_LIQUID", SC_LIQUID },
		{ "SC_POWDERS", SC_POWDERS }, { "SC_SOLIDS", SC_SOLIDS }, { "SC_NUCLEAR", SC_NUCLEAR },
		{ "SC_SPECIAL", SC_SPECIAL }, { "SC_LIFE", SC_LIFE }, { "SC_TOOL", SC_TOOL }, { "SC_DECO", SC_DECO },
	};

	// Numbers 150 and 151 are left out of the name-formed keys: theirs is another element's identifier.
	bool GetsNameKey(int id)
	{
		return id != 0 && id != 150 && id != 151;
	}

	void RawSetInteger(lua_State* L, int table, const char* key, int value)
	{
		lua_pushstring(L, key);
		lua_pushinteger(L, value);
		lua_rawset(L, table);
	}
}

void BuildElementsTable(lua_State* L)
{
	(void)Properties(); // made here, before any script call needs it
	luaL_register(L, "elements", elementsFunctions);
	const int table = lua_gettop(L);
	for (const Constant& constant : elementConstants)
		RawSetInteger(L, table, constant.name, constant.value);
	if (Simulation* sim = ScriptContext().sim)
	{
		for (int t = 0; t < PT_NUM; t++)
		{
			const Element& element = sim->elements[t];
			if (!element.Enabled || !element.Identifier)
				continue;
			RawSetInteger(L, table, element.Identifier, t);
			if (!GetsNameKey(t) || !element.Name)
				continue;
			const char* key = lua_pushfstring(L, "DEFAULT_PT_%s", element.Name);
			if (std::strcmp(key, element.Identifier))
				RawSetInteger(L, table, key, t);
			lua_pop(L, 1);
		}
	}
	lua_pushstring(L, "elem");
	lua_pushvalue(L, table);
	lua_rawset(L, LUA_GLOBALSINDEX);
	lua_pop(L, 1);
}
