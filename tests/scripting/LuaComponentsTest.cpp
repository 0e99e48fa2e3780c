// Scripted windows and widgets, driven headless through the window manager: a game window
// stands on the stack as the game view would, and the interpreter's interface table adds to it.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <lua.hpp>
#include "LuaScriptTest.h"
#include "scripting/LuaScriptInterface.h"
#include "ui/Input.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

class LuaComponentsTest : public LuaScriptTest
{
protected:
	LuaComponentsTest()
	{
		wm().SetGraphics(&raster);
		wm().Start(WINDOWW, WINDOWH);
		wm().SetMousePosition(ui::Point(0, 0));
		wm().SetHeldButtons(0);
		gameWindow = new ui::Window(ui::Point(0, 0), ui::Point(WINDOWW, WINDOWH));
		wm().PushWindow(gameWindow);
		lua->SetWindow(gameWindow);
	}

	~LuaComponentsTest() override
	{
		// Closing the state collects every script object first; what is left open goes after.
		lua.reset();
		while (ui::Window* window = wm().GetWindow())
		{
			wm().PopWindow();
			delete window;
		}
		wm().Tick();
		wm().SetGraphics(nullptr);
	}

	static ui::WindowManager& wm() { return ui::WindowManager::Ref(); }

	// Runs lines that must not fail.
	void Run(const std::string& line)
	{
		ASSERT_EQ(0, lua->Command(line)) << lua->GetLastError();
	}

	static void Click(int x, int y, unsigned button = 1)
	{
		wm().MouseButtonDown(x, y, button);
		wm().MouseButtonUp(x, y, button);
	}

	static void Type(const std::string& text)
	{
		for (char c : text)
		{
			wm().KeyPressed(c, (uint16_t)c, false, false, false);
			wm().KeyReleased(c, (uint16_t)c, false, false, false);
		}
	}

	ui::Window* gameWindow = nullptr; // the game view's stand-in, deleted by the fixture
};

TEST_F(LuaComponentsTest, EveryClassAndTableFunctionIsThere)
{
	struct Table
	{
		const char* table;
		const char* names;
	} tables[] = {
		{ "interface", "showWindow closeWindow addComponent removeComponent" },
		{ "Window", "new position size addComponent removeComponent onInitialized onExit onTick onDraw onFocus "
		            "onBlur onTryExit onTryOkay onMouseMove onMouseDown onMouseUp onMouseWheel onKeyPress onKeyRelease" },
		{ "Button", "new position size visible text enabled action" },
		{ "Checkbox", "new position size visible text checked action" },
		{ "Label", "new position size visible text" },
		{ "ProgressBar", "new position size visible progress status" },
		{ "Slider", "new position size visible value steps onValueChanged" },
		{ "Textbox", "new position size visible text readonly onTextChanged" },
	};
	for (const Table& t : tables)
	{
		SCOPED_TRACE(t.table);
		const std::string missing = Answer(std::string("local m = {} for n in ('") + t.names + "'):gmatch('%S+') do "
		                                   "if type(" + t.table + "[n]) ~= 'function' then m[#m + 1] = n end end "
		                                   "return table.concat(m, ' ')");
		EXPECT_EQ("", missing);
	}
	ExpectAnswers({
		{ "rawequal(ui, interface), package.loaded.interface == interface", "true, true" },
		// Every object's metatable shows as its class's methods table.
		{ "getmetatable(Button()) == Button, getmetatable(Window()) == Window", "true, true" },
	});
}

TEST_F(LuaComponentsTest, ConstructorsAndValueMethods)
{
	ExpectAnswers({
		{ "Button():position()", "0, 0" },
		{ "Button():size()", "10, 10" },
		{ "Button():text()", "" },
		// Argument 1 is always dropped: a dot call of new loses its first value.
		{ "Button.new(5, 6):position()", "6, 0" },
		{ "Button:new(5, 6):position()", "5, 6" },
		{ "Button(1, 2, 30, 40, 'go', 'tip'):size()", "30, 40" },
		{ "Button(1, 2, 30, 40, 'go', 'tip'):text()", "go" },
		{ "local b = Button() b:position(7, 8) b:size(20, 21) local x, y = b:position() return x, y, b:size()", "7, 8, 20, 21" },
		{ "local b = Button() b:visible(false) return b:visible()", "false" },
		{ "local b = Button() b:enabled(false) return b:enabled()", "false" },
		{ "local b = Button() b:text('new') return b:text()", "new" },
		// The other text methods take numbers as their text.
		{ "local l = Label() l:text(5) return l:text()", "5" },
		{ "local c = Checkbox(0, 0, 10, 10, 'c') c:text(6) return c:text()", "6" },
		{ "local t = Textbox(0, 0, 10, 10, 'a', 'hint') local before = t:text() t:text(7) return before, t:text()", "a, 7" },
		{ "local t = Textbox() t:readonly(true) return t:readonly()", "true" },
		// checked stores the truth of any value: 0 is true.
		{ "local c = Checkbox() local r = {c:checked()} c:checked(0) r[2] = c:checked() c:checked(nil) r[3] = c:checked() "
		  "return unpack(r)", "false, true, false" },
		{ "ProgressBar(0, 0, 10, 10, 150, 'busy'):progress()", "100" },
		{ "ProgressBar(0, 0, 10, 10, 50, 'busy'):status()", "busy" },
		{ "local p = ProgressBar(0, 0, 10, 10, 50) p:progress('x') p:status(9) return p:progress(), p:status()", "0, 9" },
		// The value is held to 0..steps.
		{ "local s = Slider() s:value(50) local a = s:value() s:value(-3) return a, s:value(), s:steps()", "10, 0, 10" },
		{ "local s = Slider(0, 0, 10, 10, 4) s:steps(2) return s:steps()", "2" },
		{ "Window(-1, -1, 100, 50):position()", "-1, -1" },
		{ "local w = Window() w:position(3, 4) w:size(50, 60) local x, y = w:position() return x, y, w:size()", "3, 4, 50, 60" },
		// Callback setters have no getter and take nil or a function.
		{ "local b = Button() b:action(function() end) b:action(nil) return b:action(print)", "" },
	});
	const std::string text = Answer("tostring(Label())");
	EXPECT_EQ(0u, text.rfind("Label (", 0)) << text;
	EXPECT_EQ(')', text.back()) << text;
}

TEST_F(LuaComponentsTest, BadArgumentsRaiseTheStandardErrors)
{
	// The object is gone from the stack when a method reads its arguments, so Lua names the
	// first one after it "self" in a colon call.
	ExpectAnswers({
		{ "Button():text(5)", "console:1: calling 'text' on bad self (string expected, got number)" },
		{ "Button():text({})", "console:1: calling 'text' on bad self (string expected, got table)" },
		{ "Label():text({})", "console:1: calling 'text' on bad self (string expected, got table)" },
		{ "Button():visible(1)", "console:1: calling 'visible' on bad self (boolean expected, got number)" },
		{ "Textbox():readonly('yes')", "console:1: calling 'readonly' on bad self (boolean expected, got string)" },
		{ "Button():position(1)", "console:1: bad argument #1 to 'position' (number expected, got no value)" },
		{ "Slider():value('many')", "console:1: calling 'value' on bad self (number expected, got string)" },
		{ "Button():action()", "console:1: calling 'action' on bad self (function expected, got no value)" },
		{ "Checkbox():action(5)", "console:1: calling 'action' on bad self (function expected, got number)" },
		{ "Window():onTick('f')", "console:1: calling 'onTick' on bad self (function expected, got string)" },
		{ "Window():addComponent('x')", "console:1: calling 'addComponent' on bad self (Component expected, got string)" },
		{ "Window():addComponent(Window())", "console:1: calling 'addComponent' on bad self (Component expected, got userdata)" },
		{ "Button.text(Label())", "console:1: bad argument #1 to 'text' (Button expected, got userdata)" },
		{ "Button.text()", "console:1: bad argument #1 to 'text' (Button expected, got no value)" },
		{ "ui.showWindow(Button())", "console:1: bad argument #1 to 'showWindow' (Window expected, got userdata)" },
		{ "ui.closeWindow()", "console:1: bad argument #1 to 'closeWindow' (Window expected, got no value)" },
		{ "ui.addComponent(Window())", "console:1: bad argument #1 to 'addComponent' (Component expected, got userdata)" },
		{ "ui.removeComponent(3)", "console:1: bad argument #1 to 'removeComponent' (Component expected, got number)" },
		{ "Button(0, 'x')", "console:1: bad argument #2 to 'Button' (number expected, got string)" },
		{ "Slider(0, 0, 10, 10, 'x')", "console:1: bad argument #5 to 'Slider' (number expected, got string)" },
		{ "Window(nil, nil, {})", "console:1: bad argument #3 to 'Window' (number expected, got table)" },
	});
}

TEST_F(LuaComponentsTest, AScriptedWindowHearsClicksAndTypedText)
{
	Run("w = Window(100, 100, 200, 100) "
	    "b = Button(10, 10, 40, 16, 'go') clicks = 0 b:action(function(self) clicks = clicks + 1 clicked = self end) "
	    "c = Checkbox(10, 30, 40, 16, 'on') c:action(function(self, checked) state = checked end) "
	    "t = Textbox(60, 10, 100, 16) edits = 0 t:onTextChanged(function(self) edits = edits + 1 seen = self:text() end) "
	    "s = Slider(60, 40, 106, 16, 10) s:onValueChanged(function(self, v) value = v end) "
	    "for _, x in ipairs({b, c, t, s}) do w:addComponent(x) end "
	    "ui.showWindow(w)");
	ASSERT_NE(gameWindow, wm().GetWindow());

	Click(120, 115);
	Click(120, 135);
	Click(170, 115);
	Type("hi");
	// The slider's track starts 3 pixels in: (x - 3) / (106 - 6) x 10 steps.
	Click(160 + 3 + 50, 145);
	ExpectAnswers({
		{ "clicks, rawequal(clicked, b)", "1, true" },
		{ "state, c:checked()", "true, true" },
		{ "edits, seen, t:text()", "2, hi, hi" },
		{ "value, s:value()", "5, 5" },
	});

	Run("ui.closeWindow(w)");
	EXPECT_EQ(gameWindow, wm().GetWindow());
	// Closing does not delete: shown again, it still works.
	Run("ui.showWindow(w)");
	Click(120, 115);
	EXPECT_EQ("2", Answer("clicks"));
}

TEST_F(LuaComponentsTest, WindowCallbacksGetTheEventsWithoutSelf)
{
	Run("w = Window(100, 100, 200, 100) heard = {} "
	    "local function note(name) return function(...) heard[#heard + 1] = name .. '(' .. table.concat({...}, ',') .. ')' end end "
	    "local function notes(name) return function(...) local a = {} "
	    "  for i = 1, select('#', ...) do a[i] = tostring((select(i, ...))) end "
	    "  heard[#heard + 1] = name .. '(' .. table.concat(a, ',') .. ')' end end "
	    "w:onMouseDown(note('down')) w:onMouseUp(note('up')) w:onMouseMove(note('move')) w:onMouseWheel(note('wheel')) "
	    "w:onKeyPress(notes('key')) w:onKeyRelease(notes('keyup')) w:onTryExit(note('exit')) w:onTryOkay(note('okay')) "
	    "w:onTick(function(dt) ticked = dt end) w:onDraw(note('draw')) w:onBlur(note('blur')) w:onFocus(note('focus')) "
	    "ui.showWindow(w)");
	ui::Window* scripted = wm().GetWindow();
	ASSERT_NE(gameWindow, scripted);

	wm().MouseMoved(150, 120);
	Click(150, 120, 3);
	wm().MouseWheel(150, 120, -1);
	wm().KeyPressed('a', 'A', true, false, true);
	wm().KeyReleased('a', 'A', false, true, false);
	// Escape, Return and a press outside only ask: the window stays on top.
	wm().KeyPressed(ui::KeyEscape, 27, false, false, false);
	wm().KeyPressed(ui::KeyReturn, 13, false, false, false);
	Click(5, 5);
	EXPECT_EQ(scripted, wm().GetWindow());
	wm().Tick();
	wm().Draw();

	EXPECT_EQ("move(150,120,150,120) down(150,120,3) up(150,120,3) wheel(150,120,-1) key(97,65,true,false,true) "
	          "keyup(97,65,false,true,false) key(27,27,false,false,false) exit() key(13,13,false,false,false) okay() "
	          "down(5,5,1) exit() up(5,5,1) draw()",
	          Answer("table.concat(heard, ' ')"));
	EXPECT_EQ("true", Answer("ticked == " + std::to_string(wm().GetDt())));
	// The frame: a white outline at the window's edge, cleared two pixels around it.
	EXPECT_EQ(0xFFFFFFu, raster.pixels[100 * WINDOWW + 100] & 0xFFFFFF);
	EXPECT_EQ(0xFFFFFFu, raster.pixels[150 * WINDOWW + 299] & 0xFFFFFF);
	EXPECT_EQ(0u, raster.pixels[99 * WINDOWW + 99] & 0xFFFFFF);
}

TEST_F(LuaComponentsTest, ShowingTwicePushesOnceAndClosingOnlyPopsTheTop)
{
	Run("w = Window(10, 10, 50, 50) v = Window(20, 20, 50, 50) ui.showWindow(w) ui.showWindow(w)");
	ui::Window* w = wm().GetWindow();
	Run("ui.showWindow(v)");
	// w is covered: closing it does nothing.
	Run("ui.closeWindow(w)");
	EXPECT_NE(w, wm().GetWindow());
	Run("ui.closeWindow(v)");
	EXPECT_EQ(w, wm().GetWindow());
	Run("ui.closeWindow(w)");
	EXPECT_EQ(gameWindow, wm().GetWindow());
}

TEST_F(LuaComponentsTest, TheGameWindowTakesComponentsAndAWidgetBelongsToOneWindow)
{
	const int before = gameWindow->GetComponentCount();
	Run("b = Button(0, 0, 20, 20) b:action(function() pressed = true end) ui.addComponent(b) "
	    "w = Window(300, 300, 50, 50) w:addComponent(b)");
	ASSERT_EQ(before + 1, gameWindow->GetComponentCount());
	Click(5, 5);
	EXPECT_EQ("true", Answer("pressed"));
	Run("ui.removeComponent(b)");
	EXPECT_EQ(before, gameWindow->GetComponentCount());
	// Taken out, not deleted: it can go into another window.
	Run("w:addComponent(b) ui.showWindow(w) b:position(0, 0) pressed = false");
	Click(305, 305);
	EXPECT_EQ("true", Answer("pressed"));

	// Without a game window the table does nothing.
	lua->SetWindow(nullptr);
	Run("ui.addComponent(Label())");
	EXPECT_EQ(before, gameWindow->GetComponentCount());
}

TEST_F(LuaComponentsTest, FailingCallbacksAreLoggedAndLeaveTheStackAsItWas)
{
	Run("w = Window(100, 100, 200, 100) b = Button(10, 10, 40, 16) b:action(function() error('broken button') end) "
	    "w:addComponent(b) w:onMouseUp(function() error({}) end) ui.showWindow(w)");
	lua_State* L = lua->GetState();
	const int top = lua_gettop(L);
	for (int i = 0; i < 1000; i++)
		Click(120, 115);
	EXPECT_EQ(top, lua_gettop(L));
	// Both errors reach the game log, the one that is no text as its type and address.
	bool button = false, table = false;
	for (const std::string& entry : model->GetLog())
	{
		button |= entry == "console:1: broken button";
		table |= entry.rfind("table: ", 0) == 0;
	}
	EXPECT_TRUE(button);
	EXPECT_TRUE(table);
	// The next event still reaches the script.
	Run("b:action(function() fine = true end)");
	Click(120, 115);
	EXPECT_EQ("true", Answer("fine"));
}

TEST_F(LuaComponentsTest, ReplacedCallbacksAreReleased)
{
	const std::string count = "local n = 0 for _ in pairs(debug.getregistry()) do n = n + 1 end return n";
	Run("b = Button() w = Window()");
	const int before = std::stoi(Answer(count));
	Run("for i = 1, 1000 do b:action(function() end) w:onTick(function() end) end b:action(nil) w:onTick(nil)");
	// Released references stay behind as free-list links, a few at the most; kept, there would be 2000.
	EXPECT_LT(std::stoi(Answer(count)), before + 10);
}

TEST_F(LuaComponentsTest, ACallbackMayChangeItsOwnWindow)
{
	Run("w = Window(100, 100, 200, 100) b = Button(10, 10, 40, 16) c = Button(10, 40, 40, 16) "
	    "b:action(function(self) w:removeComponent(self) w:removeComponent(c) end) "
	    "w:addComponent(b) w:addComponent(c) ui.showWindow(w)");
	ui::Window* w = wm().GetWindow();
	Click(120, 115);
	EXPECT_EQ(0, w->GetComponentCount());
	// Both live on and can be added back.
	Run("w:addComponent(b) b:text('back')");
	EXPECT_EQ(1, w->GetComponentCount());
	// A button may close its own window.
	Run("b:action(function() ui.closeWindow(w) end)");
	Click(120, 115);
	EXPECT_EQ(gameWindow, wm().GetWindow());
}

// Each widget is deleted exactly once, whichever goes first: the window holding it, or the
// interpreter with every script object.
TEST_F(LuaComponentsTest, WidgetsGoOnceWhicheverGoesFirst)
{
	Run("on_game = Button(0, 0, 20, 20) ui.addComponent(on_game) "
	    "w = Window(100, 100, 50, 50) inside = Label(0, 0, 10, 10, 'x') w:addComponent(inside) ui.showWindow(w) "
	    "hidden = Window(0, 0, 5, 5) hidden:addComponent(Textbox()) loose = Slider()");
	// The game window goes first, taking its widget along; the object is still there but raises.
	ui::Window* shown = wm().GetWindow();
	wm().PopWindow();
	ASSERT_EQ(gameWindow, wm().GetWindow());
	wm().PopWindow();
	delete gameWindow;
	gameWindow = nullptr;
	lua->SetWindow(nullptr);
	EXPECT_EQ("console:1: Button has been deleted", Answer("on_game:text()"));
	EXPECT_EQ("console:1: Button has been deleted", Answer("w:addComponent(on_game)"));
	// So does a scripted window deleted by someone else.
	delete shown;
	EXPECT_EQ("console:1: Window has been deleted", Answer("w:size()"));
	EXPECT_EQ("console:1: Label has been deleted", Answer("inside:text()"));
	EXPECT_EQ("Button (", Answer("tostring(on_game)").substr(0, 8));
	// Closing the state collects the rest (the sanitizer build sees a second delete).
	lua.reset();
}

// Objects made inside a coroutine call back on the main state: the coroutine may be suspended,
// or collected with its memory taken by something else.
TEST_F(LuaComponentsTest, ObjectsMadeInACoroutineCallBackOnTheMainState)
{
	Run("ran = {} local function note(name) return function() ran[#ran + 1] = name .. ':' .. "
	    "  tostring(coroutine.running() == nil) end end "
	    "kept = coroutine.create(function() "
	    "  w = Window(100, 100, 200, 100) w:onTick(note('tick')) "
	    "  b = Button(10, 10, 40, 16) b:action(note('button')) w:addComponent(b) coroutine.yield() end) "
	    "assert(coroutine.resume(kept)) "
	    "gone = setmetatable({}, { __mode = 'k' }) local co = coroutine.create(function() "
	    "  v = Window(300, 300, 100, 50) v:onTick(note('gone tick')) "
	    "  g = Button(0, 0, 20, 20) g:action(note('gone button')) ui.addComponent(g) end) "
	    "gone[co] = true assert(coroutine.resume(co)) co = nil collectgarbage() collectgarbage()");
	ASSERT_EQ("nil", Answer("next(gone)"));
	// Strings of every size near a thread's record, so the freed one is overwritten.
	Run("filler = {} for n = 1, 400 do for k = 1, 8 do filler[#filler + 1] = string.rep('x', n) .. k end end");
	Click(5, 5);
	Run("ui.showWindow(w)");
	wm().Tick();
	Click(120, 115);
	Run("ui.closeWindow(w) ui.showWindow(v)");
	wm().Tick();
	Run("ui.closeWindow(v)");
	EXPECT_EQ("gone button:true tick:true button:true gone tick:true", Answer("table.concat(ran, ' ')"));
	EXPECT_EQ("suspended", Answer("coroutine.status(kept)"));
}
