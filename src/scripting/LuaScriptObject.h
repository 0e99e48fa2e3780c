// What every scripted interface class shares: a full userdata holding one pointer to a native
// record, its check, text form, collector and constructor. Used with LuaClass (LuaClasses.h).
#pragma once
#include <lua.hpp>
#include "ui/Point.h"

// Runs f, turning any C++ exception into false, so a binding can raise only after every C++
// object of the work is gone.
template<class F>
bool LuaNoThrow(F f)
{
	try
	{
		f();
		return true;
	}
	catch (...)
	{
		return false;
	}
}

// The pair methods (position, size): with no argument pushes current's x and y and gives 2, a
// getter's results; otherwise reads two numbers into given (or raises) and gives 0, and the
// caller applies given.
inline int LuaPointMethod(lua_State* L, ui::Point current, ui::Point& given)
{
	if (!lua_gettop(L))
	{
		lua_pushinteger(L, current.x);
		lua_pushinteger(L, current.y);
		return 2;
	}
	given.x = (int)luaL_checkinteger(L, 1);
	given.y = (int)luaL_checkinteger(L, 2);
	return 0;
}

// T supplies: className; a plain Arguments struct (numbers and pointers into the stack only);
// static void ReadArguments(lua_State*, Arguments&), which may raise; static T* Make(lua_State*,
// const Arguments&), null when it failed, which must not raise; bool Alive() (the widget or
// window is still there); and an int selfRef.
template<class T>
struct LuaScriptObject
{
	// The record of the object at index: a foreign value raises the argument error naming the
	// class; an object whose widget or window something else deleted raises too.
	static T* Check(lua_State* L, int index)
	{
		T* record = *static_cast<T**>(luaL_checkudata(L, index, T::className));
		if (!record || !record->Alive())
			luaL_error(L, "%s has been deleted", T::className);
		return record;
	}

	// "Button (0x...)": the class name and the record's address.
	static int ToString(lua_State* L)
	{
		void* record = *static_cast<void**>(luaL_checkudata(L, 1, T::className));
		lua_pushfstring(L, "%s (%p)", T::className, record);
		return 1;
	}

	static int Collect(lua_State* L)
	{
		T** slot = static_cast<T**>(luaL_checkudata(L, 1, T::className));
		delete *slot;
		*slot = nullptr;
		return 0;
	}

	// Argument 1 is dropped (the class table, when the table is called or new is called with
	// a colon). The arguments are read before anything is built; the userdata has its
	// metatable before it holds the record, so the collector frees whatever was made.
	// The registry keeps a reference to the object for the life of the state.
	static int Construct(lua_State* L)
	{
		if (lua_gettop(L) > 0)
			lua_remove(L, 1);
		typename T::Arguments arguments;
		T::ReadArguments(L, arguments);
		T** slot = static_cast<T**>(lua_newuserdata(L, sizeof(T*)));
		*slot = nullptr;
		luaL_getmetatable(L, T::className);
		lua_setmetatable(L, -2);
		*slot = T::Make(L, arguments);
		if (!*slot)
			return luaL_error(L, "not enough memory");
		lua_pushvalue(L, -1);
		(*slot)->selfRef = luaL_ref(L, LUA_REGISTRYINDEX);
		return 1;
	}
};
