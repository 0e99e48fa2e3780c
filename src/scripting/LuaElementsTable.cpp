// The elements table (global elem too): each enabled element's identifier as a key.
#include <lua.hpp>
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaTables.h"
#include "simulation/Simulation.h"

namespace
{
	const luaL_Reg elementsFunctions[] = { { nullptr, nullptr } };
}

void BuildElementsTable(lua_State* L)
{
	luaL_register(L, "elements", elementsFunctions);
	if (Simulation* sim = ScriptContext().sim)
	{
		for (int t = 1; t < PT_NUM; t++)
		{
			const Element& element = sim->elements[t];
			if (!element.Enabled || !element.Identifier)
				continue;
			lua_pushstring(L, element.Identifier);
			lua_pushinteger(L, t);
			lua_rawset(L, -3);
		}
	}
	lua_pushstring(L, "elem");
	lua_pushvalue(L, -2);
	lua_rawset(L, LUA_GLOBALSINDEX);
	lua_pop(L, 1);
}
