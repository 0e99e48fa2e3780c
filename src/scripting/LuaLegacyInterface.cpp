// The legacy table vtl's rows that draw on the window, talk to the user, change the game
// screen's settings, and reach files and the online service.
//
// Errors are raised only from the functions Lua calls, once every C++ object of the work has
// gone: the work itself runs in helpers that hand back a constant error text (or null).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <lua.hpp>
#include "client/Client.h"
#include "game/GameController.h"
#include "game/GameModel.h"
#include "graphics/Graphics.h"
#include "graphics/ImageWriters.h"
#include "graphics/PixelBuffer.h"
#include "renderer/Renderer.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/LuaTables.h"
#include "simulation/SimulationConfig.h"
#include "ui/ConfirmPrompt.h"
#include "ui/ErrorMessage.h"
#include "ui/InformationMessage.h"
#include "ui/TextPrompt.h"
#include "ui/WindowManager.h"

namespace
{
	// Script numbers that become pixel positions and sizes: kept well inside int, so that
	// w + 1 and the like never overflow; the raster clips everything that far out anyway.
	constexpr lua_Integer ScreenNumberLimit = 1 << 24;

	int OptScreenNumber(lua_State* L, int index, int fallback)
	{
		const lua_Integer value = luaL_optinteger(L, index, fallback);
		return int(value < -ScreenNumberLimit ? -ScreenNumberLimit : value > ScreenNumberLimit ? ScreenNumberLimit : value);
	}

	struct ScriptColour
	{
		int r, g, b, a;
	};

	// Four channels from index first on, each 255 when absent and limited to 0..255.
	ScriptColour OptColour(lua_State* L, int first)
	{
		int channel[4];
		for (int i = 0; i < 4; i++)
		{
			const lua_Integer value = luaL_optinteger(L, first + i, 255);
			channel[i] = int(value < 0 ? 0 : value > 255 ? 255 : value);
		}
		return { channel[0], channel[1], channel[2], channel[3] };
	}

	bool OnScreen(int x, int y)
	{
		return x >= 0 && y >= 0 && x < WINDOWW && y < WINDOWH;
	}

	int ScreenRangeError(lua_State* L, int x, int y)
	{
		return luaL_error(L, "Screen coordinates out of range (%d,%d)", x, y);
	}

	// A switch row: true when the call only reads (no argument, or -1); value gets the argument.
	bool ReadsSwitch(lua_State* L, lua_Integer& value)
	{
		value = luaL_optinteger(L, 1, -1);
		return value == -1;
	}

	// {==== Drawing ====

	int DrawPixel(lua_State* L)
	{
		const int x = OptScreenNumber(L, 1, 0), y = OptScreenNumber(L, 2, 0);
		const ScriptColour c = OptColour(L, 3);
		if (!OnScreen(x, y))
			return ScreenRangeError(L, x, y);
		if (Graphics* raster = ScriptContext().raster)
			raster->BlendPixel(x, y, c.r, c.g, c.b, c.a);
		return 0;
	}

	// The outline covers x..x+w and y..y+h.
	int DrawRect(lua_State* L)
	{
		const int x = OptScreenNumber(L, 1, 0), y = OptScreenNumber(L, 2, 0);
		const int w = OptScreenNumber(L, 3, 10), h = OptScreenNumber(L, 4, 10);
		const ScriptColour c = OptColour(L, 5);
		if (!OnScreen(x, y))
			return ScreenRangeError(L, x, y);
		if (Graphics* raster = ScriptContext().raster)
			raster->DrawRect(x, y, w + 1, h + 1, c.r, c.g, c.b, c.a);
		return 0;
	}

	// The inside of what DrawRect outlines with the same arguments.
	int FillRect(lua_State* L)
	{
		const int x = OptScreenNumber(L, 1, 0) + 1, y = OptScreenNumber(L, 2, 0) + 1;
		const int w = OptScreenNumber(L, 3, 10), h = OptScreenNumber(L, 4, 10);
		const ScriptColour c = OptColour(L, 5);
		if (!OnScreen(x, y))
			return ScreenRangeError(L, x, y);
		if (Graphics* raster = ScriptContext().raster)
			raster->FillRect(x, y, w - 1, h - 1, c.r, c.g, c.b, c.a);
		return 0;
	}

	// No position check: the raster clips a line that runs off it.
	int DrawLine(lua_State* L)
	{
		const int x1 = OptScreenNumber(L, 1, 0), y1 = OptScreenNumber(L, 2, 0);
		const int x2 = OptScreenNumber(L, 3, 10), y2 = OptScreenNumber(L, 4, 10);
		const ScriptColour c = OptColour(L, 5);
		if (Graphics* raster = ScriptContext().raster)
			raster->DrawLine(x1, y1, x2, y2, c.r, c.g, c.b, c.a);
		return 0;
	}

	int DrawText(lua_State* L)
	{
		const int x = OptScreenNumber(L, 1, 0), y = OptScreenNumber(L, 2, 0);
		const char* text = luaL_optstring(L, 3, "");
		const ScriptColour c = OptColour(L, 4);
		if (!OnScreen(x, y))
			return ScreenRangeError(L, x, y);
		Graphics* raster = ScriptContext().raster;
		if (!raster)
			return luaL_error(L, "Screen buffer does not exist");
		raster->DrawText(x, y, text, c.r, c.g, c.b, c.a);
		return 0;
	}

	int TextWidthOf(const char* text, size_t length)
	{
		return Graphics::TextWidth(std::string(text, length));
	}

	int TextWidth(lua_State* L)
	{
		size_t length = 0;
		const char* text = luaL_optlstring(L, 1, "", &length);
		lua_pushinteger(L, TextWidthOf(text, length));
		return 1;
	}

	// }==== Drawing ====

	// {==== Output and dialogs ====

	int Test(lua_State* L)
	{
		const int n = int(luaL_optinteger(L, 1, 0));
		std::printf("Test successful, got %d\n", n);
		return 0;
	}

	// The entered text goes onto the stack; "" when the prompt was cancelled.
	void AskForText(lua_State* L, const char* title, const char* message, const char* text, const char* placeholder)
	{
		try
		{
			const std::string entered = TextPrompt::Blocking(title, message, text, placeholder, false);
			lua_pushlstring(L, entered.data(), entered.size());
		}
		catch (...)
		{
			lua_pushstring(L, "");
		}
	}

	int Input(lua_State* L)
	{
		const char* title = luaL_optstring(L, 1, "Title");
		const char* message = luaL_optstring(L, 2, "Enter some text:");
		const char* text = luaL_optstring(L, 3, "");
		const char* placeholder = luaL_optstring(L, 4, "");
		AskForText(L, title, message, text, placeholder);
		return 1;
	}

	void ShowInformation(const char* title, const char* message, bool large)
	{
		try
		{
			new InformationMessage(title, message, large); // shows itself, deletes itself when dismissed
		}
		catch (...)
		{
		}
	}

	int MessageBox(lua_State* L)
	{
		const char* title = luaL_optstring(L, 1, "Title");
		const char* message = luaL_optstring(L, 2, "Message");
		ShowInformation(title, message, lua_toboolean(L, 3) != 0);
		return 0;
	}

	void ShowError(const char* text)
	{
		try
		{
			ErrorMessage::Blocking("Error", text);
		}
		catch (...)
		{
		}
	}

	int ThrowError(lua_State* L)
	{
		ShowError(luaL_optstring(L, 1, "Error text"));
		return 0;
	}

	void PushUserName(lua_State* L)
	{
		const GameModel* model = ScriptContext().model;
		const User user = model ? model->GetUser() : User(0, "");
		lua_pushlstring(L, user.ID ? user.Username.data() : "", user.ID ? user.Username.size() : 0);
	}

	int GetName(lua_State* L)
	{
		PushUserName(L);
		return 1;
	}

	int SetDebug(lua_State* L)
	{
		return luaL_error(L, "setdebug: Deprecated");
	}

	// }==== Output and dialogs ====

	// {==== Game-screen settings ====

	int Hud(lua_State* L)
	{
		lua_Integer value;
		GameController* controller = ScriptContext().controller;
		if (ReadsSwitch(L, value))
		{
			lua_pushinteger(L, controller && controller->GetHudEnable() ? 1 : 0);
			return 1;
		}
		if (controller)
			controller->SetHudEnable(value != 0);
		return 0;
	}

	// Reads 1 while something (the console, a dialog) covers the scripts' window.
	int SetConsole(lua_State* L)
	{
		lua_Integer value;
		const LuaScriptContext& context = ScriptContext();
		if (ReadsSwitch(L, value))
		{
			const ui::Window* window = context.ci ? context.ci->GetWindow() : nullptr;
			lua_pushinteger(L, window != ui::WindowManager::Ref().GetWindow() ? 1 : 0);
			return 1;
		}
		if (!context.controller)
			return 0;
		if (value)
			context.controller->ShowConsole();
		else
			context.controller->HideConsole();
		return 0;
	}

	int ActiveMenu(lua_State* L)
	{
		lua_Integer value;
		const LuaScriptContext& context = ScriptContext();
		if (ReadsSwitch(L, value))
		{
			lua_pushinteger(L, context.model ? context.model->GetActiveMenu() : 0);
			return 1;
		}
		if (value < 0 || value >= SC_TOTAL)
			return luaL_error(L, "Invalid menu");
		if (context.controller)
			context.controller->SetActiveMenu(int(value));
		return 0;
	}

	// 10 is the first preset; -1..9 the ones after it.
	int DisplayMode(lua_State* L)
	{
		const lua_Integer mode = luaL_optinteger(L, 1, 3);
		int preset;
		if (mode == 10)
			preset = 0;
		else if (mode >= -1 && mode <= 9)
			preset = int(mode) + 1;
		else
			return luaL_error(L, "Invalid display mode");
		if (GameController* controller = ScriptContext().controller)
			controller->LoadRenderPreset(preset);
		return 0;
	}

	int SetFire(lua_State* L)
	{
		const float intensity = float(luaL_optnumber(L, 1, 1.0));
		const int size = int(luaL_optinteger(L, 2, 4));
		if (Renderer* renderer = ScriptContext().renderer)
			renderer->PrepareFireAlpha(size, intensity);
		return 0;
	}

	int SetFpsCap(lua_State* L)
	{
		const lua_Number cap = luaL_optnumber(L, 1, -1);
		ui::WindowManager& manager = ui::WindowManager::Ref();
		if (cap == -1)
		{
			lua_pushinteger(L, lua_Integer(manager.GetFrameRateCap()));
			return 1;
		}
		if (!(cap >= 2))
			return luaL_error(L, "fps cap too small");
		manager.SetFrameRateCap(float(cap));
		return 0;
	}

	// The frame loop applies the change before it shows the next frame.
	int SetWindowSize(lua_State* L)
	{
		const lua_Integer scale = luaL_optinteger(L, 1, 1);
		const lua_Integer fullscreen = luaL_optinteger(L, 2, 0);
		ui::WindowManager& manager = ui::WindowManager::Ref();
		manager.SetScale(scale == 2 ? 2 : 1);
		manager.SetFullscreen(fullscreen == 1);
		return 0;
	}

	// }==== Game-screen settings ====

	// {==== Files and the service ====

	// The next "screenshot_NNNNNN.png" of the working folder: the scripts' own count, stepping
	// over names already taken (by the game screen's pictures or an earlier run) so that no
	// picture is ever replaced.
	std::string NextScreenshotPath(int& number)
	{
		const ClientConfig& config = Client::Ref().Config();
		for (;; number++)
		{
			char name[32];
			std::snprintf(name, sizeof name, "screenshot_%06d.png", number);
			const std::string path = config.PathOf(name);
			if (!Client::FileExists(path))
				return path;
		}
	}

	// A failed write is not reported; the number stays for the next picture.
	void WriteScreenshot(bool wholeWindow)
	{
		try
		{
			LuaScriptContext& context = ScriptContext();
			std::unique_ptr<PixelBuffer> frame;
			if (wholeWindow && context.raster)
				frame.reset(context.raster->DumpFrame());
			else if (!wholeWindow && context.renderer)
				frame.reset(context.renderer->DumpFrame());
			if (!frame)
				return;
			const std::vector<char> png = WritePNG(*frame);
			if (!png.empty() && !Client::WriteFile(png, NextScreenshotPath(context.screenshotNumber))) // true: failed
				context.screenshotNumber++;
		}
		catch (...)
		{
		}
	}

	int Screenshot(lua_State* L)
	{
		WriteScreenshot(luaL_optinteger(L, 1, 0) != 0);
		return 0;
	}

	// Author and name become part of a file name in "Lua": only letters, digits, blanks, "_",
	// "-" and "." (never ".."), so the file always lies directly in that folder.
	bool PlainNamePart(const std::string& part)
	{
		if (part.find("..") != std::string::npos)
			return false;
		for (unsigned char c : part)
			if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
			      c == '.' || c == ' '))
				return false;
		return true;
	}

	// The error text a failed install raises; long enough for every text below and the client's.
	struct InstallError
	{
		char text[128] = "";
		bool Set(const std::string& message)
		{
			std::snprintf(text, sizeof text, "%s", message.c_str());
			return false;
		}
	};

	// Asks, downloads, writes under "Lua" and, when run, runs the file in protected mode (its
	// errors are ignored). False with the error to raise; true when it is done or the user
	// declined. Raises nothing itself: only protected calls reach Lua from here.
	bool InstallScript(lua_State* L, const std::string& author, const std::string& name, bool run, InstallError& error)
	{
		if (!PlainNamePart(author) || !PlainNamePart(name))
			return error.Set("Invalid script author or name");
		if (!ConfirmPrompt::Blocking("Do you want to install script?", name + " by " + author, "Install"))
			return true;
		Client& client = Client::Ref();
		std::string script;
		if (!client.GetScript(author, name, script))
			return error.Set(client.GetLastError());
		const std::string folder = client.Config().PathOf("Lua");
		Client::MakeDirectory(folder);
		const std::string path = folder + "/" + author + "_" + name + ".lua";
		if (Client::FileExists(path) && !ConfirmPrompt::Blocking("File already exists, overwrite?", path, "Overwrite"))
			return true;
		if (Client::WriteFile(std::vector<char>(script.begin(), script.end()), path)) // true: failed
			return error.Set("Unable to write to file");
		if (run)
		{
			const int top = lua_gettop(L);
			if (!luaL_loadfile(L, path.c_str()))
				lua_pcall(L, 0, 0, 0);
			lua_settop(L, top);
		}
		return true;
	}

	bool InstallScriptGuarded(lua_State* L, const char* author, size_t authorLength, const char* name,
	                          size_t nameLength, bool run, InstallError& error)
	{
		try
		{
			return InstallScript(L, std::string(author, authorLength), std::string(name, nameLength), run, error);
		}
		catch (...)
		{
			error.Set("Unable to write to file");
			return false;
		}
	}

	int GetScript(lua_State* L)
	{
		size_t authorLength = 0, nameLength = 0;
		const char* author = luaL_optlstring(L, 1, "", &authorLength);
		const char* name = luaL_optlstring(L, 2, "", &nameLength);
		const bool run = luaL_optinteger(L, 3, 0) != 0;
		if (!authorLength || !nameLength)
			return luaL_error(L, "Script Author or ID not given");
		InstallError error;
		if (!InstallScriptGuarded(L, author, authorLength, name, nameLength, run, error))
			return luaL_error(L, "%s", error.text);
		return 0;
	}

	// }==== Files and the service ====
}

const luaL_Reg legacyInterfaceFunctions[] = {
	{ "test", Test },
	{ "drawtext", DrawText },
	{ "set_console", SetConsole },
	{ "drawpixel", DrawPixel },
	{ "drawrect", DrawRect },
	{ "fillrect", FillRect },
	{ "drawline", DrawLine },
	{ "textwidth", TextWidth },
	{ "get_name", GetName },
	{ "input", Input },
	{ "message_box", MessageBox },
	{ "hud", Hud },
	{ "active_menu", ActiveMenu },
	{ "display_mode", DisplayMode },
	{ "throw_error", ThrowError },
	{ "setfire", SetFire },
	{ "setdebug", SetDebug },
	{ "setfpscap", SetFpsCap },
	{ "getscript", GetScript },
	{ "setwindowsize", SetWindowSize },
	{ "screenshot", Screenshot },
	{ nullptr, nullptr },
};
