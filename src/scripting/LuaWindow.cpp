// The scripted class Window: a window of its own class whose fourteen hooks call the functions
// a script attached, with no self. Its frame is drawn before onDraw, and Escape, Return and a
// press outside only call onTryExit / onTryOkay: the script closes it with interface.closeWindow.
#include <lua.hpp>
#include "graphics/Graphics.h"
#include "scripting/LuaClasses.h"
#include "scripting/LuaComponents.h"
#include "scripting/LuaScriptObject.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

namespace
{
	class DrawnWindow;

	class LuaWindow : public LuaScriptObject<LuaWindow>
	{
	public:
		// The callbacks, in the window's hook order.
		enum Callback
		{
			Initialized, Exit, Tick, Draw, Focus, Blur, TryExit, TryOkay,
			MouseMove, MouseDown, MouseUp, MouseWheel, KeyPress, KeyRelease,
			CallbackCount
		};

		struct Arguments
		{
			int x, y, w, h;
		};

		static const char* const className;
		static const LuaMethodRow<LuaWindow> methods[];

		explicit LuaWindow(lua_State* caller) : L(LuaMainState(caller)), ci(LuaRegistryInterface(caller)) {}
		// Pops the window when it is on top, then deletes it with every component still in it.
		~LuaWindow();

		static void ReadArguments(lua_State* L, Arguments& a)
		{
			a.x = (int)luaL_optinteger(L, 1, 0);
			a.y = (int)luaL_optinteger(L, 2, 0);
			a.w = (int)luaL_optinteger(L, 3, 10);
			a.h = (int)luaL_optinteger(L, 4, 10);
		}
		static LuaWindow* Make(lua_State* L, const Arguments& a);
		bool Alive() const { return window != nullptr; }

		int Position(lua_State* L);
		int Size(lua_State* L);
		int AddComponent(lua_State* L);
		int RemoveComponent(lua_State* L);
		template<Callback C>
		int SetCallback(lua_State* L)
		{
			LuaSetCallback(L, refs[C]);
			return 0;
		}

		// Pushes callback c; false when there is nothing to call.
		bool Push(Callback c) { return LuaPushCallback(L, refs[c]); }
		void Call(int nargs) { LuaCallCallback(L, nargs, ci); }

		int refs[CallbackCount] = {}; // registry references, 0 for none
		DrawnWindow* window = nullptr; // null once something else deleted it
		lua_State* L;                  // the main state: the coroutine that made the window may be gone
		LuaScriptInterface* ci;
		int selfRef = LUA_NOREF;       // the script object, kept for the life of the state
	};

	class DrawnWindow : public ui::Window
	{
	public:
		DrawnWindow(LuaWindow* record, ui::Point position, ui::Point size) : ui::Window(position, size), record(record) {}
		// The window manager deletes what is open at exit; the record must not do it again.
		~DrawnWindow() override
		{
			if (record)
				record->window = nullptr;
		}

		void OnInitialized() override { Plain(LuaWindow::Initialized); }
		void OnExit() override { Plain(LuaWindow::Exit); }
		void OnTick(float dt) override
		{
			if (!Push(LuaWindow::Tick))
				return;
			lua_pushnumber(L(), dt);
			record->Call(1);
		}
		void OnDraw() override
		{
			if (Graphics* g = ui::WindowManager::Ref().GetGraphics())
			{
				g->ClearRect(position.x - 2, position.y - 2, size.x + 4, size.y + 4);
				g->DrawRect(position.x, position.y, size.x, size.y, 255, 255, 255, 255);
			}
			Plain(LuaWindow::Draw);
		}
		void OnFocus() override { Plain(LuaWindow::Focus); }
		void OnBlur() override { Plain(LuaWindow::Blur); }
		void OnTryExit(ui::ExitCause) override { Plain(LuaWindow::TryExit); }
		void OnTryOkay(int) override { Plain(LuaWindow::TryOkay); }
		void OnMouseMove(int x, int y, int dx, int dy) override
		{
			if (!Push(LuaWindow::MouseMove))
				return;
			lua_pushinteger(L(), x);
			lua_pushinteger(L(), y);
			lua_pushinteger(L(), dx);
			lua_pushinteger(L(), dy);
			record->Call(4);
		}
		void OnMouseDown(int x, int y, unsigned button) override { Pointer(LuaWindow::MouseDown, x, y, (int)button); }
		void OnMouseUp(int x, int y, unsigned button) override { Pointer(LuaWindow::MouseUp, x, y, (int)button); }
		void OnMouseWheel(int x, int y, int d) override { Pointer(LuaWindow::MouseWheel, x, y, d); }
		void OnKeyPress(int key, uint16_t character, bool shift, bool ctrl, bool alt) override
		{
			Key(LuaWindow::KeyPress, key, character, shift, ctrl, alt);
		}
		void OnKeyRelease(int key, uint16_t character, bool shift, bool ctrl, bool alt) override
		{
			Key(LuaWindow::KeyRelease, key, character, shift, ctrl, alt);
		}

		LuaWindow* record; // null once the record went first

	private:
		lua_State* L() const { return record->L; }
		bool Push(LuaWindow::Callback c) { return record && record->Push(c); }
		void Plain(LuaWindow::Callback c)
		{
			if (Push(c))
				record->Call(0);
		}
		void Pointer(LuaWindow::Callback c, int x, int y, int third)
		{
			if (!Push(c))
				return;
			lua_pushinteger(L(), x);
			lua_pushinteger(L(), y);
			lua_pushinteger(L(), third);
			record->Call(3);
		}
		void Key(LuaWindow::Callback c, int key, uint16_t character, bool shift, bool ctrl, bool alt)
		{
			if (!Push(c))
				return;
			lua_pushinteger(L(), key);
			lua_pushinteger(L(), character);
			lua_pushboolean(L(), shift);
			lua_pushboolean(L(), ctrl);
			lua_pushboolean(L(), alt);
			record->Call(5);
		}
	};

	LuaWindow::~LuaWindow()
	{
		for (int ref : refs)
			LuaReleaseCallback(L, ref);
		if (!window)
			return;
		window->record = nullptr;
		ui::WindowManager& manager = ui::WindowManager::Ref();
		if (manager.GetWindow() == window)
			manager.PopWindow();
		delete window;
	}

	LuaWindow* LuaWindow::Make(lua_State* L, const Arguments& a)
	{
		LuaWindow* record = nullptr;
		const bool built = LuaNoThrow([&] {
			record = new LuaWindow(L);
			record->window = new DrawnWindow(record, ui::Point(a.x, a.y), ui::Point(a.w, a.h));
		});
		if (built)
			return record;
		delete record;
		return nullptr;
	}

	int LuaWindow::Position(lua_State* L)
	{
		ui::Point given;
		if (LuaPointMethod(L, window->position, given))
			return 2;
		window->position = given;
		return 0;
	}

	int LuaWindow::Size(lua_State* L)
	{
		ui::Point given;
		if (LuaPointMethod(L, window->size, given))
			return 2;
		window->size = given;
		return 0;
	}

	// A widget that already belongs to a window stays where it is.
	int LuaWindow::AddComponent(lua_State* L)
	{
		ui::Component* component = LuaCheckComponent(L, 1);
		if (!LuaNoThrow([&] { window->AddComponent(component); }))
			return luaL_error(L, "not enough memory");
		return 0;
	}

	// Takes the widget out without deleting it; not a child of this window: nothing happens.
	int LuaWindow::RemoveComponent(lua_State* L)
	{
		window->RemoveComponent(LuaCheckComponent(L, 1));
		return 0;
	}

	const char* const LuaWindow::className = "Window";
	const LuaMethodRow<LuaWindow> LuaWindow::methods[] = {
		{ "position", &LuaWindow::Position },
		{ "size", &LuaWindow::Size },
		{ "addComponent", &LuaWindow::AddComponent },
		{ "removeComponent", &LuaWindow::RemoveComponent },
		{ "onInitialized", &LuaWindow::SetCallback<LuaWindow::Initialized> },
		{ "onExit", &LuaWindow::SetCallback<LuaWindow::Exit> },
		{ "onTick", &LuaWindow::SetCallback<LuaWindow::Tick> },
		{ "onDraw", &LuaWindow::SetCallback<LuaWindow::Draw> },
		{ "onFocus", &LuaWindow::SetCallback<LuaWindow::Focus> },
		{ "onBlur", &LuaWindow::SetCallback<LuaWindow::Blur> },
		{ "onTryExit", &LuaWindow::SetCallback<LuaWindow::TryExit> },
		{ "onTryOkay", &LuaWindow::SetCallback<LuaWindow::TryOkay> },
		{ "onMouseMove", &LuaWindow::SetCallback<LuaWindow::MouseMove> },
		{ "onMouseDown", &LuaWindow::SetCallback<LuaWindow::MouseDown> },
		{ "onMouseUp", &LuaWindow::SetCallback<LuaWindow::MouseUp> },
		{ "onMouseWheel", &LuaWindow::SetCallback<LuaWindow::MouseWheel> },
		{ "onKeyPress", &LuaWindow::SetCallback<LuaWindow::KeyPress> },
		{ "onKeyRelease", &LuaWindow::SetCallback<LuaWindow::KeyRelease> },
		{ nullptr, nullptr },
	};
}

void LuaRegisterWindowClass(lua_State* L)
{
	LuaClass<LuaWindow>::Register(L);
}

ui::Window* LuaCheckWindow(lua_State* L, int index)
{
	return LuaWindow::Check(L, index)->window;
}
