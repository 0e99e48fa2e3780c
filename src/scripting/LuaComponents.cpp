// The six scripted widget classes and the callback plumbing they share with Window.
//
// [SECTION] Callbacks
// [SECTION] The common record: position, size, visible
// [SECTION] Button
// [SECTION] Checkbox
// [SECTION] Label
// [SECTION] ProgressBar
// [SECTION] Slider
// [SECTION] Textbox
// [SECTION] Registration and the component check
//
// Methods follow LuaClass: the object is gone from the stack, so argument 1 is the first one
// after it; no argument at all makes a value method a getter. Lua errors are longjmps here:
// the arguments are read first, C++ work that may throw runs inside LuaNoThrow, and only then
// may a binding raise.
#include "scripting/LuaComponents.h"
#include <string>
#include <utility>
#include <lua.hpp>
#include "scripting/LuaClasses.h"
#include "scripting/LuaHooks.h"
#include "scripting/LuaScriptInterface.h"
#include "scripting/LuaScriptObject.h"
#include "scripting/LuaValues.h"
#include "ui/Button.h"
#include "ui/ButtonAction.h"
#include "ui/Checkbox.h"
#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/Slider.h"
#include "ui/SliderAction.h"
#include "ui/Textbox.h"
#include "ui/TextboxAction.h"
#include "ui/Window.h"

//-----------------------------------------------------------------------------
// [SECTION] Callbacks
//-----------------------------------------------------------------------------

LuaScriptInterface* LuaRegistryInterface(lua_State* L)
{
	lua_pushstring(L, "Luacon_ci");
	lua_rawget(L, LUA_REGISTRYINDEX);
	auto* ci = static_cast<LuaScriptInterface*>(lua_touserdata(L, -1));
	lua_pop(L, 1);
	return ci;
}

lua_State* LuaMainState(lua_State* L)
{
	LuaScriptInterface* ci = LuaRegistryInterface(L);
	return ci && ci->GetState() ? ci->GetState() : L;
}

void LuaSetCallback(lua_State* L, int& ref)
{
	if (lua_gettop(L) < 1 || !lua_isnil(L, 1))
		luaL_checktype(L, 1, LUA_TFUNCTION);
	const int replaced = ref;
	ref = 0;
	if (lua_isfunction(L, 1))
	{
		lua_pushvalue(L, 1);
		ref = luaL_ref(L, LUA_REGISTRYINDEX);
	}
	// A script that sets callbacks every frame would otherwise fill the registry.
	LuaReleaseCallback(L, replaced);
}

void LuaReleaseCallback(lua_State* L, int ref)
{
	// 0 is "none" here, but to luaL_unref it is the free list's own slot.
	if (ref > 0)
		luaL_unref(L, LUA_REGISTRYINDEX, ref);
}

bool LuaPushCallback(lua_State* L, int ref)
{
	if (ref <= 0 || LuaWatchdogWaiting())
		return false;
	lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
	return true;
}

void LuaCallCallback(lua_State* L, int nargs, LuaScriptInterface* ci)
{
	if (!lua_pcall(L, nargs, 0, 0))
		return;
	LuaNoThrow([&] {
		const std::string text = LuaErrorText(L);
		if (ci)
			ci->Log(0, text);
	});
	lua_pop(L, 1);
}

namespace
{
	//-------------------------------------------------------------------------------------------
	// [SECTION] The common record: position, size, visible
	//-------------------------------------------------------------------------------------------

	class LuaComponent;

	// A widget made for a script tells its record when something else (its window) deletes it.
	class ScriptWidgetLink
	{
	public:
		LuaComponent* record = nullptr;
		virtual void MarkLayoutStale() = 0; // the widget fits its text again at its next draw

	protected:
		~ScriptWidgetLink() = default;
	};

	template<class W>
	class ScriptWidget final : public W, public ScriptWidgetLink
	{
	public:
		template<class... A>
		explicit ScriptWidget(LuaComponent* owner, A&&... arguments) : W(std::forward<A>(arguments)...)
		{
			record = owner;
		}
		~ScriptWidget() override;
		void MarkLayoutStale() override { this->laidOut = false; }
	};

	// What the constructors read: x, y, w, h, then up to two texts and a number.
	struct ComponentArguments
	{
		int x, y, w, h;
		const char* text = "";
		const char* second = "";
		int number = 0;
	};

	void ReadPlacement(lua_State* L, ComponentArguments& a)
	{
		a.x = (int)luaL_optinteger(L, 1, 0);
		a.y = (int)luaL_optinteger(L, 2, 0);
		a.w = (int)luaL_optinteger(L, 3, 10);
		a.h = (int)luaL_optinteger(L, 4, 10);
	}

	// The head of every widget record. The record owns its widget until a window takes it;
	// after a window deleted it, component is null and every method raises.
	class LuaComponent
	{
	public:
		using Arguments = ComponentArguments;

		explicit LuaComponent(lua_State* caller) : L(LuaMainState(caller)), ci(LuaRegistryInterface(caller)) {}
		// Takes the widget out of its window, if any, and deletes it.
		virtual ~LuaComponent()
		{
			if (!component)
				return;
			if (ui::Window* window = component->GetParentWindow())
				window->RemoveComponent(component);
			link->record = nullptr;
			delete component;
		}

		bool Alive() const { return component != nullptr; }
		void WidgetDeleted()
		{
			component = nullptr;
			link = nullptr;
		}

		int Position(lua_State* L)
		{
			ui::Point given;
			if (LuaPointMethod(L, component->GetPosition(), given))
				return 2;
			component->SetPosition(given);
			return 0;
		}

		int Size(lua_State* L)
		{
			ui::Point given;
			if (LuaPointMethod(L, component->GetSize(), given))
				return 2;
			component->SetSize(given);
			link->MarkLayoutStale();
			return 0;
		}

		int Visible(lua_State* L)
		{
			if (!lua_gettop(L))
			{
				lua_pushboolean(L, component->IsVisible());
				return 1;
			}
			luaL_checktype(L, 1, LUA_TBOOLEAN);
			component->SetVisible(lua_toboolean(L, 1));
			return 0;
		}

		// Pushes the callback at ref with the object as its first argument; false when there
		// is nothing to call.
		bool PushCallback(int ref)
		{
			if (!LuaPushCallback(L, ref))
				return false;
			lua_rawgeti(L, LUA_REGISTRYINDEX, selfRef);
			return true;
		}
		// Calls what PushCallback pushed, with nargs more values after the object.
		void CallCallback(int nargs) { LuaCallCallback(L, nargs + 1, ci); }

		ui::Component* component = nullptr; // the widget, the same object as the class's own
		ScriptWidgetLink* link = nullptr;   // the widget's side of the link
		lua_State* L;                       // the main state: the coroutine that made the object may be gone
		LuaScriptInterface* ci;
		int selfRef = LUA_NOREF;            // the script object, kept for the life of the state

	protected:
		// Builds the widget; false when that threw.
		template<class W, class... A>
		bool Build(A&&... arguments)
		{
			return LuaNoThrow([&] {
				auto* widget = new ScriptWidget<W>(this, std::forward<A>(arguments)...);
				component = widget;
				link = widget;
			});
		}

		// A text method's getter: the text goes through a scratch string the record owns, so
		// no string of this frame is alive when the push may raise.
		template<class F>
		int PushText(lua_State* L, F get)
		{
			if (!LuaNoThrow([&] { scratch = get(); }))
				return luaL_error(L, "not enough memory");
			lua_pushlstring(L, scratch.data(), scratch.size());
			return 1;
		}
		// A text method's setter, with a text already checked at argument 1.
		template<class F>
		int SetText(lua_State* L, F set)
		{
			size_t length = 0;
			const char* text = lua_tolstring(L, 1, &length);
			if (!LuaNoThrow([&] { set(std::string(text, length)); }))
				return luaL_error(L, "not enough memory");
			return 0;
		}

		std::string scratch;
	};

	template<class W>
	ScriptWidget<W>::~ScriptWidget()
	{
		if (record)
			record->WidgetDeleted();
	}

	// Builds record type R, null when anything threw.
	template<class R>
	R* MakeRecord(lua_State* L, const ComponentArguments& a)
	{
		R* record = nullptr;
		if (!LuaNoThrow([&] { record = new R(L); }))
			return nullptr;
		if (!record->Build(a))
		{
			delete record;
			return nullptr;
		}
		return record;
	}

	//-------------------------------------------------------------------------------------------
	// [SECTION] Button
	//-------------------------------------------------------------------------------------------

	class LuaButton : public LuaComponent, public LuaScriptObject<LuaButton>
	{
	public:
		static const char* const className;
		static const LuaMethodRow<LuaButton> methods[];

		using LuaComponent::LuaComponent;
		~LuaButton() override { LuaReleaseCallback(L, actionRef); }

		static void ReadArguments(lua_State* L, ComponentArguments& a)
		{
			ReadPlacement(L, a);
			a.text = luaL_optstring(L, 5, "");
			a.second = luaL_optstring(L, 6, "");
		}
		static LuaButton* Make(lua_State* L, const ComponentArguments& a) { return MakeRecord<LuaButton>(L, a); }
		bool Build(const ComponentArguments& a);

		ui::Button* Widget() const { return static_cast<ui::Button*>(component); }

		int Text(lua_State* L)
		{
			if (!lua_gettop(L))
			{
				const std::string& text = Widget()->GetText();
				lua_pushlstring(L, text.data(), text.size());
				return 1;
			}
			// Numbers are refused here, unlike the other text methods.
			if (lua_type(L, 1) != LUA_TSTRING)
				return luaL_typerror(L, 1, lua_typename(L, LUA_TSTRING));
			return SetText(L, [this](const std::string& text) { Widget()->SetText(text); });
		}

		int Enabled(lua_State* L)
		{
			if (!lua_gettop(L))
			{
				lua_pushboolean(L, Widget()->enabled);
				return 1;
			}
			luaL_checktype(L, 1, LUA_TBOOLEAN);
			Widget()->enabled = lua_toboolean(L, 1);
			return 0;
		}

		int Action(lua_State* L)
		{
			LuaSetCallback(L, actionRef);
			return 0;
		}

		void Clicked()
		{
			if (PushCallback(actionRef))
				CallCallback(0);
		}

		int actionRef = 0;
	};

	class ButtonClick : public ui::ButtonAction
	{
	public:
		explicit ButtonClick(LuaButton* record) : record(record) {}
		void ActionCallback(ui::Button*) override { record->Clicked(); }

	private:
		LuaButton* record; // deletes the button, and so this, before it goes
	};

	bool LuaButton::Build(const ComponentArguments& a)
	{
		if (!LuaComponent::Build<ui::Button>(ui::Point(a.x, a.y), ui::Point(a.w, a.h), a.text, a.second))
			return false;
		return LuaNoThrow([&] { Widget()->SetActionCallback(new ButtonClick(this)); });
	}

	const char* const LuaButton::className = "Button";
	const LuaMethodRow<LuaButton> LuaButton::methods[] = {
		{ "position", &LuaComponent::Position },
		{ "size", &LuaComponent::Size },
		{ "visible", &LuaComponent::Visible },
		{ "text", &LuaButton::Text },
		{ "enabled", &LuaButton::Enabled },
		{ "action", &LuaButton::Action },
		{ nullptr, nullptr },
	};

	//-------------------------------------------------------------------------------------------
	// [SECTION] Checkbox
	//-------------------------------------------------------------------------------------------

	class LuaCheckbox : public LuaComponent, public LuaScriptObject<LuaCheckbox>
	{
	public:
		static const char* const className;
		static const LuaMethodRow<LuaCheckbox> methods[];

		using LuaComponent::LuaComponent;
		~LuaCheckbox() override { LuaReleaseCallback(L, actionRef); }

		static void ReadArguments(lua_State* L, ComponentArguments& a)
		{
			ReadPlacement(L, a);
			a.text = luaL_optstring(L, 5, "");
		}
		static LuaCheckbox* Make(lua_State* L, const ComponentArguments& a) { return MakeRecord<LuaCheckbox>(L, a); }
		bool Build(const ComponentArguments& a);

		ui::Checkbox* Widget() const { return static_cast<ui::Checkbox*>(component); }

		int Text(lua_State* L)
		{
			if (!lua_gettop(L))
			{
				const std::string& text = Widget()->GetText();
				lua_pushlstring(L, text.data(), text.size());
				return 1;
			}
			luaL_checkstring(L, 1);
			return SetText(L, [this](const std::string& text) { Widget()->SetText(text); });
		}

		// Any value: its truth. No callback runs.
		int Checked(lua_State* L)
		{
			if (!lua_gettop(L))
			{
				lua_pushboolean(L, Widget()->GetChecked());
				return 1;
			}
			Widget()->SetChecked(lua_toboolean(L, 1));
			return 0;
		}

		int Action(lua_State* L)
		{
			LuaSetCallback(L, actionRef);
			return 0;
		}

		void Toggled()
		{
			if (!PushCallback(actionRef))
				return;
			lua_pushboolean(L, Widget()->GetChecked());
			CallCallback(1);
		}

		int actionRef = 0;
	};

	class CheckboxClick : public ui::CheckboxAction
	{
	public:
		explicit CheckboxClick(LuaCheckbox* record) : record(record) {}
		void ActionCallback(ui::Checkbox*) override { record->Toggled(); }

	private:
		LuaCheckbox* record; // deletes the box, and so this, before it goes
	};

	bool LuaCheckbox::Build(const ComponentArguments& a)
	{
		if (!LuaComponent::Build<ui::Checkbox>(ui::Point(a.x, a.y), ui::Point(a.w, a.h), a.text, ""))
			return false;
		return LuaNoThrow([&] { Widget()->SetActionCallback(new CheckboxClick(this)); });
	}

	const char* const LuaCheckbox::className = "Checkbox";
	const LuaMethodRow<LuaCheckbox> LuaCheckbox::methods[] = {
		{ "position", &LuaComponent::Position },
		{ "size", &LuaComponent::Size },
		{ "visible", &LuaComponent::Visible },
		{ "text", &LuaCheckbox::Text },
		{ "checked", &LuaCheckbox::Checked },
		{ "action", &LuaCheckbox::Action },
		{ nullptr, nullptr },
	};

	//-------------------------------------------------------------------------------------------
	// [SECTION] Label
	//-------------------------------------------------------------------------------------------

	class LuaLabel : public LuaComponent, public LuaScriptObject<LuaLabel>
	{
	public:
		static const char* const className;
		static const LuaMethodRow<LuaLabel> methods[];

		using LuaComponent::LuaComponent;

		static void ReadArguments(lua_State* L, ComponentArguments& a)
		{
			ReadPlacement(L, a);
			a.text = luaL_optstring(L, 5, "");
		}
		static LuaLabel* Make(lua_State* L, const ComponentArguments& a) { return MakeRecord<LuaLabel>(L, a); }
		bool Build(const ComponentArguments& a)
		{
			return LuaComponent::Build<ui::Label>(ui::Point(a.x, a.y), ui::Point(a.w, a.h), a.text);
		}

		ui::Label* Widget() const { return static_cast<ui::Label*>(component); }

		// Also the text box's: both go through the label's own text operations.
		int Text(lua_State* L)
		{
			if (!lua_gettop(L))
				return PushText(L, [this] { return Widget()->GetText(); });
			luaL_checkstring(L, 1);
			return SetText(L, [this](const std::string& text) { Widget()->SetText(text); });
		}
	};

	const char* const LuaLabel::className = "Label";
	const LuaMethodRow<LuaLabel> LuaLabel::methods[] = {
		{ "position", &LuaComponent::Position },
		{ "size", &LuaComponent::Size },
		{ "visible", &LuaComponent::Visible },
		{ "text", &LuaLabel::Text },
		{ nullptr, nullptr },
	};

	//-------------------------------------------------------------------------------------------
	// [SECTION] ProgressBar
	//-------------------------------------------------------------------------------------------

	class LuaProgressBar : public LuaComponent, public LuaScriptObject<LuaProgressBar>
	{
	public:
		static const char* const className;
		static const LuaMethodRow<LuaProgressBar> methods[];

		using LuaComponent::LuaComponent;

		static void ReadArguments(lua_State* L, ComponentArguments& a)
		{
			ReadPlacement(L, a);
			a.number = (int)luaL_optinteger(L, 5, 0);
			a.text = luaL_optstring(L, 6, "");
		}
		static LuaProgressBar* Make(lua_State* L, const ComponentArguments& a) { return MakeRecord<LuaProgressBar>(L, a); }
		bool Build(const ComponentArguments& a)
		{
			return LuaComponent::Build<ui::ProgressBar>(ui::Point(a.x, a.y), ui::Point(a.w, a.h), a.number, a.text);
		}

		ui::ProgressBar* Widget() const { return static_cast<ui::ProgressBar*>(component); }

		// A value that is not a number sets 0.
		int Progress(lua_State* L)
		{
			if (!lua_gettop(L))
			{
				lua_pushinteger(L, Widget()->GetProgress());
				return 1;
			}
			Widget()->SetProgress((int)lua_tointeger(L, 1));
			return 0;
		}

		int Status(lua_State* L)
		{
			if (!lua_gettop(L))
				return PushText(L, [this] { return Widget()->GetStatus(); });
			luaL_checkstring(L, 1);
			return SetText(L, [this](const std::string& text) { Widget()->SetStatus(text); });
		}
	};

	const char* const LuaProgressBar::className = "ProgressBar";
	const LuaMethodRow<LuaProgressBar> LuaProgressBar::methods[] = {
		{ "position", &LuaComponent::Position },
		{ "size", &LuaComponent::Size },
		{ "visible", &LuaComponent::Visible },
		{ "progress", &LuaProgressBar::Progress },
		{ "status", &LuaProgressBar::Status },
		{ nullptr, nullptr },
	};

	//-------------------------------------------------------------------------------------------
	// [SECTION] Slider
	//-------------------------------------------------------------------------------------------

	class LuaSlider : public LuaComponent, public LuaScriptObject<LuaSlider>
	{
	public:
		static const char* const className;
		static const LuaMethodRow<LuaSlider> methods[];

		using LuaComponent::LuaComponent;
		~LuaSlider() override { LuaReleaseCallback(L, valueRef); }

		static void ReadArguments(lua_State* L, ComponentArguments& a)
		{
			ReadPlacement(L, a);
			a.number = (int)luaL_optinteger(L, 5, 10);
		}
		static LuaSlider* Make(lua_State* L, const ComponentArguments& a) { return MakeRecord<LuaSlider>(L, a); }
		bool Build(const ComponentArguments& a);

		ui::Slider* Widget() const { return static_cast<ui::Slider*>(component); }

		// Clamped to 0..steps by the slider; no callback runs.
		int Value(lua_State* L)
		{
			if (!lua_gettop(L))
			{
				lua_pushinteger(L, Widget()->GetValue());
				return 1;
			}
			Widget()->SetValue((int)luaL_checkinteger(L, 1));
			return 0;
		}

		int Steps(lua_State* L)
		{
			if (!lua_gettop(L))
			{
				lua_pushinteger(L, Widget()->GetSteps());
				return 1;
			}
			Widget()->SetSteps((int)luaL_checkinteger(L, 1));
			return 0;
		}

		int OnValueChanged(lua_State* L)
		{
			LuaSetCallback(L, valueRef);
			return 0;
		}

		void ValueChanged()
		{
			if (!PushCallback(valueRef))
				return;
			lua_pushinteger(L, Widget()->GetValue());
			CallCallback(1);
		}

		int valueRef = 0;
	};

	class SliderMoved : public ui::SliderAction
	{
	public:
		explicit SliderMoved(LuaSlider* record) : record(record) {}
		void ValueChangedCallback(ui::Slider*) override { record->ValueChanged(); }

	private:
		LuaSlider* record; // deletes the slider, and so this, before it goes
	};

	bool LuaSlider::Build(const ComponentArguments& a)
	{
		if (!LuaComponent::Build<ui::Slider>(ui::Point(a.x, a.y), ui::Point(a.w, a.h), a.number))
			return false;
		return LuaNoThrow([&] { Widget()->SetActionCallback(new SliderMoved(this)); });
	}

	const char* const LuaSlider::className = "Slider";
	const LuaMethodRow<LuaSlider> LuaSlider::methods[] = {
		{ "position", &LuaComponent::Position },
		{ "size", &LuaComponent::Size },
		{ "visible", &LuaComponent::Visible },
		{ "value", &LuaSlider::Value },
		{ "steps", &LuaSlider::Steps },
		{ "onValueChanged", &LuaSlider::OnValueChanged },
		{ nullptr, nullptr },
	};

	//-------------------------------------------------------------------------------------------
	// [SECTION] Textbox
	//-------------------------------------------------------------------------------------------

	class LuaTextbox : public LuaComponent, public LuaScriptObject<LuaTextbox>
	{
	public:
		static const char* const className;
		static const LuaMethodRow<LuaTextbox> methods[];

		using LuaComponent::LuaComponent;
		~LuaTextbox() override { LuaReleaseCallback(L, textRef); }

		static void ReadArguments(lua_State* L, ComponentArguments& a)
		{
			ReadPlacement(L, a);
			a.text = luaL_optstring(L, 5, "");
			a.second = luaL_optstring(L, 6, "");
		}
		static LuaTextbox* Make(lua_State* L, const ComponentArguments& a) { return MakeRecord<LuaTextbox>(L, a); }
		bool Build(const ComponentArguments& a);

		ui::Textbox* Widget() const { return static_cast<ui::Textbox*>(component); }

		int Text(lua_State* L)
		{
			if (!lua_gettop(L))
				return PushText(L, [this] { return Widget()->GetText(); });
			luaL_checkstring(L, 1);
			return SetText(L, [this](const std::string& text) { Widget()->SetText(text); });
		}

		int Readonly(lua_State* L)
		{
			if (!lua_gettop(L))
			{
				lua_pushboolean(L, Widget()->GetReadOnly());
				return 1;
			}
			luaL_checktype(L, 1, LUA_TBOOLEAN);
			Widget()->SetReadOnly(lua_toboolean(L, 1));
			return 0;
		}

		int OnTextChanged(lua_State* L)
		{
			LuaSetCallback(L, textRef);
			return 0;
		}

		void TextChanged()
		{
			if (PushCallback(textRef))
				CallCallback(0);
		}

		int textRef = 0;
	};

	class TextboxEdited : public ui::TextboxAction
	{
	public:
		explicit TextboxEdited(LuaTextbox* record) : record(record) {}
		void TextChangedCallback(ui::Textbox*) override { record->TextChanged(); }

	private:
		LuaTextbox* record; // deletes the box, and so this, before it goes
	};

	bool LuaTextbox::Build(const ComponentArguments& a)
	{
		if (!LuaComponent::Build<ui::Textbox>(ui::Point(a.x, a.y), ui::Point(a.w, a.h), a.text, a.second))
			return false;
		Widget()->Style().horizontalAlign = ui::AlignLeft;
		return LuaNoThrow([&] { Widget()->SetActionCallback(new TextboxEdited(this)); });
	}

	const char* const LuaTextbox::className = "Textbox";
	const LuaMethodRow<LuaTextbox> LuaTextbox::methods[] = {
		{ "position", &LuaComponent::Position },
		{ "size", &LuaComponent::Size },
		{ "visible", &LuaComponent::Visible },
		{ "text", &LuaTextbox::Text },
		{ "readonly", &LuaTextbox::Readonly },
		{ "onTextChanged", &LuaTextbox::OnTextChanged },
		{ nullptr, nullptr },
	};
}

//-----------------------------------------------------------------------------
// [SECTION] Registration and the component check
//-----------------------------------------------------------------------------

void LuaRegisterComponentClasses(lua_State* L)
{
	LuaClass<LuaButton>::Register(L);
	LuaClass<LuaLabel>::Register(L);
	LuaClass<LuaTextbox>::Register(L);
	LuaClass<LuaCheckbox>::Register(L);
	LuaClass<LuaSlider>::Register(L);
	LuaClass<LuaProgressBar>::Register(L);
}

ui::Component* LuaCheckComponent(lua_State* L, int index)
{
	// The userdata holds the class's own record pointer; each row casts it up to the head.
	struct Kind
	{
		const char* name;
		LuaComponent* (*head)(void* slot);
	};
	static const Kind kinds[] = {
		{ LuaButton::className, [](void* s) -> LuaComponent* { return *static_cast<LuaButton**>(s); } },
		{ LuaLabel::className, [](void* s) -> LuaComponent* { return *static_cast<LuaLabel**>(s); } },
		{ LuaTextbox::className, [](void* s) -> LuaComponent* { return *static_cast<LuaTextbox**>(s); } },
		{ LuaCheckbox::className, [](void* s) -> LuaComponent* { return *static_cast<LuaCheckbox**>(s); } },
		{ LuaSlider::className, [](void* s) -> LuaComponent* { return *static_cast<LuaSlider**>(s); } },
		{ LuaProgressBar::className, [](void* s) -> LuaComponent* { return *static_cast<LuaProgressBar**>(s); } },
	};
	for (const Kind& kind : kinds)
	{
		void* slot = lua_touserdata(L, index);
		if (!slot || !lua_getmetatable(L, index))
			break;
		luaL_getmetatable(L, kind.name);
		const bool same = lua_rawequal(L, -1, -2);
		lua_pop(L, 2);
		if (!same)
			continue;
		LuaComponent* record = kind.head(slot);
		if (!record || !record->Alive())
			luaL_error(L, "%s has been deleted", kind.name);
		return record->component;
	}
	luaL_typerror(L, index, "Component");
	return nullptr;
}
