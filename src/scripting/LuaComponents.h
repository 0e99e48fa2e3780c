// Scripted interface components: the script classes Button, Checkbox, Label, ProgressBar,
// Slider, Textbox (LuaComponents.cpp) and Window (LuaWindow.cpp), and the pieces they share.
//
// Each script object is a full userdata holding one pointer to a native record; the record owns
// its widget (or window) until a window takes the widget over. The registry keeps a reference
// to every script object, so none is collected while the interpreter lives; when the state is
// closed, each widget is deleted exactly once whichever of widget, window and record goes
// first (the widgets and windows made here tell their record when something else deletes them).
#pragma once

struct lua_State;
class LuaScriptInterface;
namespace ui
{
	class Component;
	class Window;
}

// The classes in the order Window, Button, Label, Textbox, Checkbox, Slider, ProgressBar.
void LuaRegisterWindowClass(lua_State* L);
void LuaRegisterComponentClasses(lua_State* L);

// The widget of a Button, Label, Textbox, Checkbox, Slider or ProgressBar object at index (tried
// in that order); anything else raises the argument error naming "Component".
ui::Component* LuaCheckComponent(lua_State* L, int index);
// The window of a Window object at index; anything else raises the argument error naming "Window".
ui::Window* LuaCheckWindow(lua_State* L, int index);

// The interface a script object reports to, as stored under "Luacon_ci" in the registry.
LuaScriptInterface* LuaRegistryInterface(lua_State* L);
// The interpreter's main state, for records that outlive the call that made them: L may be a
// coroutine, which is collected once nothing refers to it.
lua_State* LuaMainState(lua_State* L);

// Callbacks. A callback setter's argument 1 is nil (clears ref to 0) or a function (a new
// registry reference; the replaced one is released); anything else, or nothing, raises the
// argument error for a function.
void LuaSetCallback(lua_State* L, int& ref);
// Releases a callback reference (0 is none); for records that go.
void LuaReleaseCallback(lua_State* L, int ref);
// Pushes the function of ref and returns true; false, pushing nothing, when there is none or
// the watchdog's question is up (nothing may enter the interpreter then).
bool LuaPushCallback(lua_State* L, int ref);
// Calls the function pushed by LuaPushCallback with the nargs values above it, expecting no
// results. An error is logged with kind 0 and dropped, so the stack ends as it was before the
// push.
void LuaCallCallback(lua_State* L, int nargs, LuaScriptInterface* ci);
