// The interface table (alias ui): showing and closing scripted windows, and putting widgets on
// the game screen's own window. Its builder also registers the scripted classes.
#include <lua.hpp>
#include "scripting/LuaComponents.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/LuaScriptObject.h"
#include "scripting/LuaTables.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

namespace
{
	// Pushes the window unless it is already the top one.
	int ShowWindow(lua_State* L)
	{
		ui::Window* window = LuaCheckWindow(L, 1);
		ui::WindowManager& manager = ui::WindowManager::Ref();
		if (manager.GetWindow() != window && !LuaNoThrow([&] { manager.PushWindow(window); }))
			return luaL_error(L, "not enough memory");
		return 0;
	}

	// Pops the window only when it is on top; it is never deleted and can be shown again.
	int CloseWindow(lua_State* L)
	{
		ui::Window* window = LuaCheckWindow(L, 1);
		ui::WindowManager& manager = ui::WindowManager::Ref();
		if (manager.GetWindow() == window)
			manager.PopWindow();
		return 0;
	}

	// The game screen's window, or null when the interface has none set.
	ui::Window* GameWindow(lua_State* L)
	{
		LuaScriptInterface* ci = LuaRegistryInterface(L);
		return ci ? ci->GetWindow() : nullptr;
	}

	int AddComponent(lua_State* L)
	{
		ui::Component* component = LuaCheckComponent(L, 1);
		ui::Window* window = GameWindow(L);
		if (window && !LuaNoThrow([&] { window->AddComponent(component); }))
			return luaL_error(L, "not enough memory");
		return 0;
	}

	int RemoveComponent(lua_State* L)
	{
		ui::Component* component = LuaCheckComponent(L, 1);
		if (ui::Window* window = GameWindow(L))
			window->RemoveComponent(component);
		return 0;
	}

	const luaL_Reg interfaceFunctions[] = {
		{ "showWindow", ShowWindow },
		{ "closeWindow", CloseWindow },
		{ "addComponent", AddComponent },
		{ "removeComponent", RemoveComponent },
		{ nullptr, nullptr },
	};
}

void BuildInterfaceTable(lua_State* L)
{
	LuaRegisterWindowClass(L);
	LuaRegisterComponentClasses(L);
	RegisterLuaTable(L, "interface", "ui", interfaceFunctions);
}
