// The renderer table (global ren too): the renderer's mode lists, colour mode, decorations,
// grid and the game screen's debug overlay, and the mode bits as constants. Each function is
// a getter without arguments and a setter with one.
//
// Lua errors are longjmps here (the C build): the mode lists are read and handed over in a
// helper that raises nothing.
#include <cstdint>
#include <vector>
#include <lua.hpp>
#include "game/GameController.h"
#include "graphics/RenderConstants.h"
#include "renderer/Renderer.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaTables.h"

namespace
{
	// Mode words are pushed as the 32-bit signed values scripts have always seen (EFFECT is
	// negative), not as the unsigned words they are here.
	void PushModeWord(lua_State* L, unsigned int word)
	{
		lua_pushinteger(L, (int32_t)word);
	}

	void PushModeList(lua_State* L, const std::vector<unsigned int>& modes)
	{
		lua_createtable(L, (int)modes.size(), 0);
		for (size_t k = 0; k < modes.size(); k++)
		{
			PushModeWord(L, modes[k]);
			lua_rawseti(L, -2, (int)k + 1);
		}
	}

	enum class ModeList
	{
		Render,
		Display,
	};

	// Entries 1..#t of the table at index 1, by raw lookup, a non-number counting as 0 and
	// duplicates kept, replace the list. False when the list could not be made.
	bool ReplaceModes(lua_State* L, Renderer& renderer, ModeList which) noexcept
	{
		try
		{
			const int n = (int)lua_objlen(L, 1);
			std::vector<unsigned int> modes;
			modes.reserve(n);
			for (int k = 1; k <= n; k++)
			{
				lua_rawgeti(L, 1, k);
				modes.push_back((unsigned int)lua_tointeger(L, -1));
				lua_pop(L, 1);
			}
			if (which == ModeList::Render)
				renderer.SetRenderModes(modes);
			else
				renderer.SetDisplayModes(modes);
			return true;
		}
		catch (...)
		{
			return false;
		}
	}

	int Modes(lua_State* L, ModeList which)
	{
		Renderer* renderer = ScriptContext().renderer;
		if (lua_gettop(L) == 0)
		{
			if (!renderer)
				return 0;
			PushModeList(L, which == ModeList::Render ? renderer->renderModes : renderer->displayModes);
			return 1;
		}
		luaL_checktype(L, 1, LUA_TTABLE);
		if (renderer && !ReplaceModes(L, *renderer, which))
			return luaL_error(L, "not enough memory");
		return 0;
	}

	int RenderModes(lua_State* L)
	{
		return Modes(L, ModeList::Render);
	}

	int DisplayModes(lua_State* L)
	{
		return Modes(L, ModeList::Display);
	}

	int ColourMode(lua_State* L)
	{
		Renderer* renderer = ScriptContext().renderer;
		if (lua_gettop(L) == 0)
		{
			if (!renderer)
				return 0;
			PushModeWord(L, renderer->GetColourMode());
			return 1;
		}
		const unsigned int mode = (unsigned int)luaL_checkinteger(L, 1);
		if (renderer)
			renderer->SetColourMode(mode);
		return 0;
	}

	int Decorations(lua_State* L)
	{
		Renderer* renderer = ScriptContext().renderer;
		if (lua_gettop(L) == 0)
		{
			if (!renderer)
				return 0;
			lua_pushboolean(L, renderer->decorationsEnabled != 0);
			return 1;
		}
		if (renderer)
			renderer->decorationsEnabled = lua_toboolean(L, 1) ? 1 : 0;
		return 0;
	}

	int Grid(lua_State* L)
	{
		Renderer* renderer = ScriptContext().renderer;
		if (lua_gettop(L) == 0)
		{
			if (!renderer)
				return 0;
			lua_pushinteger(L, renderer->gridSize);
			return 1;
		}
		const int size = luaL_optint(L, 1, -1);
		if (renderer)
			renderer->gridSize = size;
		return 0;
	}

	int DebugHud(lua_State* L)
	{
		GameController* controller = ScriptContext().controller;
		if (lua_gettop(L) == 0)
		{
			lua_pushinteger(L, controller && controller->GetDebugHUD() ? 1 : 0);
			return 1;
		}
		const int flag = luaL_optint(L, 1, -1);
		if (controller)
			controller->SetDebugHUD(flag != 0);
		return 0;
	}

	const luaL_Reg rendererFunctions[] = {
		{ "renderModes", RenderModes },
		{ "displayModes", DisplayModes },
		{ "colourMode", ColourMode },
		{ "decorations", Decorations },
		{ "grid", Grid },
		{ "debugHUD", DebugHud },
		{ nullptr, nullptr },
	};

	struct ModeConstant
	{
		const char* name;
		unsigned int value;
	};
	const ModeConstant rendererConstants[] = {
		{ "PMODE", PMODE }, { "PMODE_NONE", PMODE_NONE }, { "PMODE_FLAT", PMODE_FLAT },
		{ "PMODE_BLOB", PMODE_BLOB }, { "PMODE_BLUR", PMODE_BLUR }, { "PMODE_GLOW", PMODE_GLOW },
		{ "PMODE_SPARK", PMODE_SPARK }, { "PMODE_FLARE", PMODE_FLARE }, { "PMODE_LFLARE", PMODE_LFLARE },
		{ "PMODE_ADD", PMODE_ADD }, { "PMODE_BLEND", PMODE_BLEND }, { "PSPEC_STICKMAN", PSPEC_STICKMAN },
		{ "OPTIONS", OPTIONS }, { "NO_DECO", NO_DECO }, { "DECO_FIRE", DECO_FIRE },
		{ "FIREMODE", FIREMODE }, { "FIRE_ADD", FIRE_ADD }, { "FIRE_BLEND", FIRE_BLEND },
		{ "EFFECT", EFFECT }, { "EFFECT_GRAVIN", EFFECT_GRAVIN }, { "EFFECT_GRAVOUT", EFFECT_GRAVOUT },
		{ "EFFECT_LINES", EFFECT_LINES }, { "EFFECT_DBGLINES", EFFECT_DBGLINES },
		{ "RENDER_EFFE", RENDER_EFFE }, { "RENDER_FIRE", RENDER_FIRE }, { "RENDER_GLOW", RENDER_GLOW },
		{ "RENDER_BLUR", RENDER_BLUR }, { "RENDER_BLOB", RENDER_BLOB }, { "RENDER_BASC", RENDER_BASC },
		{ "RENDER_NONE", RENDER_NONE },
		{ "COLOUR_HEAT", COLOUR_HEAT }, { "COLOUR_LIFE", COLOUR_LIFE }, { "COLOUR_GRAD", COLOUR_GRAD },
		{ "COLOUR_BASC", COLOUR_BASC }, { "COLOUR_DEFAULT", COLOUR_DEFAULT },
		{ "DISPLAY_AIRC", DISPLAY_AIRC }, { "DISPLAY_AIRP", DISPLAY_AIRP }, { "DISPLAY_AIRV", DISPLAY_AIRV },
		{ "DISPLAY_AIRH", DISPLAY_AIRH }, { "DISPLAY_AIR", DISPLAY_AIR }, { "DISPLAY_WARP", DISPLAY_WARP },
		{ "DISPLAY_PERS", DISPLAY_PERS }, { "DISPLAY_EFFE", DISPLAY_EFFE },
	};
}

void BuildRendererTable(lua_State* L)
{
	luaL_register(L, "renderer", rendererFunctions);
	const int table = lua_gettop(L);
	// The second spelling is the very same function.
	lua_pushstring(L, "colorMode");
	lua_pushstring(L, "colourMode");
	lua_rawget(L, table);
	lua_rawset(L, table);
	for (const ModeConstant& constant : rendererConstants)
	{
		lua_pushstring(L, constant.name);
		PushModeWord(L, constant.value);
		lua_rawset(L, table);
	}
	lua_pushstring(L, "ren");
	lua_pushvalue(L, table);
	lua_rawset(L, LUA_GLOBALSINDEX);
	lua_pop(L, 1);
}
