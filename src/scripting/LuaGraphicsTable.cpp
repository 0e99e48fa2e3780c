// The graphics table (global gfx too): lines, rectangles, circles and text drawn straight into
// the window raster, and text measuring. The raster clips everything it is given.
//
// Lua errors are longjmps here (the C build): arguments are all read before anything is drawn,
// and the one call that builds a string runs in a helper that raises nothing.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <lua.hpp>
#include "graphics/Graphics.h"
#include "scripting/LuaArguments.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaTables.h"

namespace
{
	// Coordinates and sizes: a non-number counts as 0.
	int Coordinate(lua_State* L, int arg)
	{
		return (int)lua_tointeger(L, arg);
	}

	struct Colour
	{
		int r, g, b, a;
	};

	// Optional red, green, blue and alpha from arg on, 255 each by default, clamped to 0..255.
	Colour ColourArguments(lua_State* L, int arg)
	{
		int channels[4];
		for (int k = 0; k < 4; k++)
			channels[k] = std::clamp(luaL_optint(L, arg + k, 255), 0, 255);
		return { channels[0], channels[1], channels[2], channels[3] };
	}

	// What the built-in font needs for text; false when it could not be measured.
	bool MeasureText(const char* text, size_t length, int& width, int& height) noexcept
	{
		try
		{
			Graphics::TextSize(std::string(text, length), width, height);
			return true;
		}
		catch (...)
		{
			return false;
		}
	}

	int TextSize(lua_State* L)
	{
		size_t length = 0;
		const char* text = luaL_checklstring(L, 1, &length);
		int width = 0, height = 0;
		if (!MeasureText(text, length, width, height))
			return luaL_error(L, "not enough memory");
		lua_pushinteger(L, width);
		lua_pushinteger(L, height);
		return 2;
	}

	int DrawText(lua_State* L)
	{
		const int x = Coordinate(L, 1), y = Coordinate(L, 2);
		const char* text = luaL_checkstring(L, 3);
		const Colour c = ColourArguments(L, 4);
		if (Graphics* raster = ScriptContext().raster)
			raster->DrawText(x, y, text, c.r, c.g, c.b, c.a);
		return 0;
	}

	// The four numbers every shape takes first, and its colour.
	struct Shape
	{
		int a, b, c, d;
		Colour colour;
	};

	Shape ShapeArguments(lua_State* L)
	{
		return { Coordinate(L, 1), Coordinate(L, 2), Coordinate(L, 3), Coordinate(L, 4), ColourArguments(L, 5) };
	}

	using ShapeDrawer = void (Graphics::*)(int, int, int, int, int, int, int, int);

	// One function per shape; circles take the absolute values of their radii, so negative
	// ones draw the same ellipse (the most negative int draws the largest).
	template <ShapeDrawer draw, bool radii>
	int DrawShape(lua_State* L)
	{
		Shape s = ShapeArguments(L);
		if (radii)
			s.c = AbsoluteInt(s.c), s.d = AbsoluteInt(s.d);
		if (Graphics* raster = ScriptContext().raster)
			(raster->*draw)(s.a, s.b, s.c, s.d, s.colour.r, s.colour.g, s.colour.b, s.colour.a);
		return 0;
	}

	const luaL_Reg graphicsFunctions[] = {
		{ "textSize", TextSize },
		{ "drawText", DrawText },
		{ "drawLine", DrawShape<&Graphics::DrawLine, false> },
		{ "drawRect", DrawShape<&Graphics::DrawRect, false> },
		{ "fillRect", DrawShape<&Graphics::FillRect, false> },
		{ "drawCircle", DrawShape<&Graphics::DrawCircle, true> },
		{ "fillCircle", DrawShape<&Graphics::FillCircle, true> },
		{ nullptr, nullptr },
	};
}

void BuildGraphicsTable(lua_State* L)
{
	luaL_register(L, "graphics", graphicsFunctions);
	const struct
	{
		const char* name;
		int value;
	} constants[] = { { "WIDTH", WINDOWW }, { "HEIGHT", WINDOWH } };
	for (const auto& constant : constants)
	{
		lua_pushstring(L, constant.name);
		lua_pushinteger(L, constant.value);
		lua_rawset(L, -3);
	}
	lua_pushstring(L, "gfx");
	lua_pushvalue(L, -2);
	lua_rawset(L, LUA_GLOBALSINDEX);
	lua_pop(L, 1);
}
