// The legacy table vtl: the rows written so far.
#include <string>
#include <lua.hpp>
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/LuaTables.h"
#include "scripting/LuaValues.h"

namespace
{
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
	{ "log", Log },
	{ nullptr, nullptr },
};
