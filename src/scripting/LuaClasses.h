// One procedure registers every scripted interface class: a methods table under the class's
// global name, callable to construct, and a metatable that hides itself behind the methods.
// Each method is a closure over a pointer to its row, so one trampoline per class serves all.
#pragma once
#include <lua.hpp>

template<class T>
struct LuaMethodRow
{
	const char* name;
	int (T::*member)(lua_State* L);
};

// T supplies: static const char* className; static const LuaMethodRow<T> methods[] ending in a
// null name; static int Construct(lua_State*) (its first argument is the class table, dropped);
// static int ToString(lua_State*); static int Collect(lua_State*); and static T* Check(lua_State*,
// int index) that raises on a foreign value.
template<class T>
class LuaClass
{
public:
	static void Register(lua_State* L)
	{
		lua_newtable(L);                        // M
		const int methods = lua_gettop(L);
		luaL_newmetatable(L, T::className);     // MT
		const int metatable = lua_gettop(L);
		lua_pushvalue(L, methods);
		lua_setfield(L, LUA_GLOBALSINDEX, T::className);

		lua_pushvalue(L, methods);
		lua_setfield(L, metatable, "__metatable");
		lua_pushvalue(L, methods);
		lua_setfield(L, metatable, "__index");
		lua_pushcfunction(L, T::ToString);
		lua_setfield(L, metatable, "__tostring");
		lua_pushcfunction(L, T::Collect);
		lua_setfield(L, metatable, "__gc");

		lua_newtable(L);                        // MM
		lua_pushcfunction(L, T::Construct);
		lua_setfield(L, -2, "__call");
		lua_pushcfunction(L, T::Construct);
		lua_setfield(L, methods, "new");
		lua_setmetatable(L, methods);

		for (const LuaMethodRow<T>* row = T::methods; row->name; row++)
		{
			lua_pushlightuserdata(L, const_cast<LuaMethodRow<T>*>(row));
			lua_pushcclosure(L, Trampoline, 1);
			lua_setfield(L, methods, row->name);
		}
		lua_pop(L, 2);
	}

private:
	// The object is the first argument (method syntax); it leaves the stack for the member.
	static int Trampoline(lua_State* L)
	{
		T* object = T::Check(L, 1);
		lua_remove(L, 1);
		const auto* row = static_cast<const LuaMethodRow<T>*>(lua_touserdata(L, lua_upvalueindex(1)));
		return (object->*(row->member))(L);
	}
};
