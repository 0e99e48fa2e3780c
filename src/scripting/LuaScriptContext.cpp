/*
 * Holds the single script context, built on the first call to its accessor.
 */
#include "scripting/LuaScriptContext.h"

LuaScriptContext& ScriptContext()
{
	static LuaScriptContext context;
	return context;
}
