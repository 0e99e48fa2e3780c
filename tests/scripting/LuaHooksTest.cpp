/*
 * Checks how Lua functions hook into the simulation, the renderer, input and the frame step, and
 * how the watchdog stops those that run too long. Scripts install hooks through the vtl table; the
 * tests then trigger them through the simulation, the interface or the dispatch functions, and
 * read the results back from Lua globals, the log and ScriptContext. Several tests also check that
 * the Lua stack is back at vtlIndex, its resting height. The watchdog tests replace the clock and
 * the user's answer, both of which outlive a single fixture and so are set and cleared around each
 * test.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <lua.hpp>
#include "LuaScriptTest.h"
#include "game/GameModel.h"
#include "graphics/Graphics.h"
#include "graphics/RenderConstants.h"
#include "renderer/Renderer.h"
#include "scripting/LuaHooks.h"
#include "scripting/LuaScriptContext.h"
#include "scripting/LuaScriptInterface.h"
#include "simulation/Particle.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "ui/Clock.h"

namespace
{
	class LuaHooks : public LuaScriptTest
	{
	protected:
		LuaHooks()
		{
			sim = model->GetSimulation();
			L = lua->GetState();
			RestartScriptClock();
		}
		// The answer function and clock source are not held by the fixture, so they are cleared
		// here; otherwise a later test would still call the ones set by this one. L must not be
		// used once lua is reset.
		~LuaHooks() override
		{
			lua.reset();
			LuaSetWatchdogAnswer(nullptr);
			ui::SetClockSource(nullptr);
		}

		// Expects text that starts with a number: std::stoi throws on "nil", which fails the test.
		int Number(const std::string& expression) { return std::stoi(Run("return " + expression)); }

		// Returns a copy with the newest line at the front, so Log().front() is the latest
		// message.
		std::deque<std::string> Log() const { return model->GetLog(); }

		// Both pointers are borrowed, sim from model and L from lua.
		Simulation* sim;
		lua_State* L;
	};

	bool Contains(const std::string& text, const std::string& part)
	{
		return text.find(part) != std::string::npos;
	}
}

//-----------------------------------------------------------------------------------------------
// Element update rules
//-----------------------------------------------------------------------------------------------

TEST_F(LuaHooks, UpdateRuleEndsTheParticlesTurnOnlyWithTrue)
{
	struct Case
	{
		const char* result;
		const char* replace; // the third argument
		bool falls;
	};
	// Being truthy in Lua is not enough: 1 lets the dust fall, as do nil, false and an error. With
	// true it stays put whatever the replace argument is.
	const Case cases[] = {
		{ "true", "1", false }, { "true", "nil", false }, { "1", "1", true },
		{ "nil", "1", true },   { "false", "0", true },   { "error('rule')", "1", true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.result) + " with replace " + c.replace);
		// Each row starts from an empty simulation, and its element_func call takes the place of
		// the previous row's rule.
		sim->ClearSim();
		const int i = sim->PartCreate(-1, 100, 100, PT_DUST);
		ASSERT_GE(i, 0);
		Run(std::string("vtl.element_func(function() return ") + c.result + " end, " + std::to_string(PT_DUST) + ", " +
		    c.replace + ")");
		const float startY = sim->parts[i].y;
		for (int f = 0; f < 5; f++)
			sim->Update();
		EXPECT_EQ(sim->parts[i].y > startY, c.falls);
	}
	// The error row is the last one, so its message is the newest in the log.
	EXPECT_TRUE(Contains(Log().front(), "rule"));
}

TEST_F(LuaHooks, UpdateRuleSeesItsParticleAndModesFollowReplace)
{
	const int i = sim->PartCreate(-1, 200, 200, PT_DUST);
	// Water takes one of the dust's eight neighbouring places, leaving 7 empty. None of the eight
	// holds dust, which gives the 8 in the expected answer.
	sim->PartCreate(-1, 201, 200, PT_WATR);
	Run("seen = nil; vtl.element_func(function(...) seen = {...} return true end, 1, 1)");
	EXPECT_EQ(ScriptContext().elementHooks.updateMode[PT_DUST], ScriptUpdateReplace);
	sim->Update();
	// index, x, y, empty neighbours, neighbours not of its own element (empty ones too)
	EXPECT_EQ(Run("return seen[1], seen[2], seen[3], seen[4], seen[5]"),
	          std::to_string(i) + ", 200, 200, 7, 8");

	// Leaving out the third argument means the same as 0: the rule runs after the element's own
	// update. Passing nil as the function removes the rule and sets its registry reference back to
	// 0.
	Run("vtl.element_func(function() end, 1)");
	EXPECT_EQ(ScriptContext().elementHooks.updateMode[PT_DUST], ScriptUpdateAfter);
	Run("vtl.element_func(function() end, 1, 0)");
	EXPECT_EQ(ScriptContext().elementHooks.updateMode[PT_DUST], ScriptUpdateAfter);
	Run("vtl.element_func(nil, 1)");
	EXPECT_EQ(ScriptContext().elementHooks.updateMode[PT_DUST], ScriptUpdateNone);
	EXPECT_EQ(ScriptContext().updateRefs[PT_DUST], 0);
}

TEST_F(LuaHooks, InstallersRejectBadArguments)
{
	struct Case
	{
		const char* line;
		const char* error;
	};
	// A missing element number is refused just like one out of range, and the number is checked
	// even when nil asks for removal.
	const Case cases[] = {
		{ "vtl.element_func(function() end, 0)", "Invalid element" },
		{ "vtl.element_func(function() end)", "Invalid element" },
		{ "vtl.element_func(function() end, 256)", "Invalid element" },
		{ "vtl.element_func(nil, -1)", "Invalid element" },
		{ "vtl.element_func(5, 1)", "Not a function" },
		{ "vtl.element_func({}, 1)", "Not a function" },
		{ "vtl.graphics_func(function() end, 0)", "Invalid element" },
		{ "vtl.graphics_func('f', 1)", "Not a function" },
	};
	for (const Case& c : cases)
		EXPECT_TRUE(Contains(Fails(c.line), c.error)) << c.line << " -> " << lua->GetLastError();
	// A refused call must leave no trace, so no element may have a mode set.
	for (int t = 0; t < PT_NUM; t++)
		ASSERT_EQ(ScriptContext().elementHooks.updateMode[t], 0);
}

//-----------------------------------------------------------------------------------------------
// Drawing rules
//-----------------------------------------------------------------------------------------------

namespace
{
	// Holds the nine outputs that a drawing rule may change. They start as 1 to 9, so a value left
	// alone can be recognised by its position.
	struct Outs
	{
		int values[9] = { 1, 2, 3, 4, 5, 6, 7, 8, 9 }; // pixel mode, cola..colb, firea..fireb
		int answer = -1;

		void Call(Renderer* ren, Particle& part, int i)
		{
			int* v = values;
			answer = LuaElementGraphicsHook(ren, &part, 0, 0, v, v + 1, v + 2, v + 3, v + 4, v + 5, v + 6, v + 7, v + 8, i);
		}
	};
}

TEST_F(LuaHooks, DrawingRuleReplacesOnlyTheValuesItGives)
{
	Particle part{};
	part.type = PT_DUST;
	struct Case
	{
		const char* body;
		std::vector<int> values;
		int answer;
	};
	// The first returned value is the answer and the next nine map to the outputs in order, with
	// nil keeping what was there. In the third row 1 is the answer, 200 lands in cola and 90, the
	// tenth value, in fireb. In the fourth row r, g and b arrive as 3, 4 and 5, so returning b, r,
	// g, i writes 5, 3, 4 and 42 from colr onwards.
	const Case cases[] = {
		{ "", { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, 0 },
		{ "return 0, 0x1", { 0x1, 2, 3, 4, 5, 6, 7, 8, 9 }, 0 },
		{ "return 1, nil, 200, nil, nil, nil, nil, nil, nil, 90", { 1, 200, 3, 4, 5, 6, 7, 8, 90 }, 1 },
		// the colours it was handed: red, green, blue as the renderer chose them
		{ "return nil, nil, nil, b, r, g, i", { 1, 2, 5, 3, 4, 42, 7, 8, 9 }, 0 },
		{ "error('paint')", { 1, 2, 3, 4, 5, 6, 7, 8, 9 }, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.body);
		Run(std::string("vtl.graphics_func(function(i, r, g, b) ") + c.body + " end, 1)");
		Outs outs;
		outs.Call(model->GetRenderer(), part, 42);
		EXPECT_EQ(std::vector<int>(outs.values, outs.values + 9), c.values);
		EXPECT_EQ(outs.answer, c.answer);
	}
	EXPECT_TRUE(Contains(Log().front(), "paint"));
	// Neither the results nor the error may leave anything on the stack.
	EXPECT_EQ(lua_gettop(L), ScriptContext().vtlIndex);
}

TEST_F(LuaHooks, InstallingADrawingRuleForgetsTheRemembered)
{
	Renderer* ren = model->GetRenderer();
	// Setting isready by hand stands for a drawing result remembered earlier. Both installing and
	// removing a rule must drop it, or the renderer could go on using a result from before the
	// change.
	ren->graphicsCache[PT_DUST].isready = 1;
	Run("vtl.graphics_func(function() return 0, 0x1 end, 1)");
	EXPECT_FALSE(ren->graphicsCache[PT_DUST].isready);
	EXPECT_TRUE(ScriptContext().elementHooks.graphicsScripted[PT_DUST]);
	ren->graphicsCache[PT_DUST].isready = 1;
	Run("vtl.graphics_func(nil, 1)");
	EXPECT_FALSE(ren->graphicsCache[PT_DUST].isready);
	EXPECT_FALSE(ScriptContext().elementHooks.graphicsScripted[PT_DUST]);
}

// A whole frame: a scripted rule answering (0, plain pixel) turns fire's glow into one pixel of
// fire's own colour, and, never remembered, it is asked again every frame.
TEST_F(LuaHooks, ScriptedDrawingRuleChangesOnlyThePixelStyleOfTheFrame)
{
	Renderer* ren = model->GetRenderer();
	ren->SetRenderModes({ RENDER_FIRE | PMODE_FLAT | PMODE_ADD | PMODE_BLEND | PMODE_GLOW });
	ren->SetDisplayModes({});
	ren->SetColourMode(COLOUR_DEFAULT);
	const int x = 200, y = 150;
	const int i = sim->PartCreate(-1, x, y, PT_FIRE);
	ASSERT_GE(i, 0);
	const Element& fire = sim->elements[PT_FIRE];
	// The alpha byte is forced on both sides of the later comparison, so the colour alone decides.
	const unsigned int plain = 0xFF000000u | (unsigned int)fire.Colour;
	// Both the pixels and the accumulated fire are cleared, or glow from an earlier frame would
	// still count as lit. The simulation isn't updated, so the particle stays at x, y.
	auto frame = [&]() {
		std::fill(ren->target, ren->target + WINDOWW * WINDOWH, 0u);
		ren->ClearAccumulation();
		ren->RenderParticles();
		ren->RenderFire();
	};
	// Counts the pixels that aren't black in a 13 by 13 square, leaving out the particle's own
	// pixel and ignoring alpha.
	auto litAround = [&]() {
		int lit = 0;
		for (int dy = -6; dy <= 6; dy++)
			for (int dx = -6; dx <= 6; dx++)
				if ((dx || dy) && (ren->target[(y + dy) * WINDOWW + x + dx] & 0xFFFFFF))
					lit++;
		return lit;
	};

	// Without a rule there must be some glow, or the later count of 0 would prove nothing.
	frame();
	EXPECT_GT(litAround(), 0) << "fire's own rule glows around the particle";

	Run("calls = 0; vtl.graphics_func(function(i, r, g, b) calls = calls + 1; return 0, 0x1 end, " + std::to_string(PT_FIRE) + ")");
	frame();
	EXPECT_EQ(litAround(), 0);
	EXPECT_EQ(ren->target[y * WINDOWW + x] | 0xFF000000u, plain);
	frame();
	// Two frames were drawn since the rule was installed, and the answer 0 kept its result from
	// being remembered, so it ran twice.
	EXPECT_EQ(Number("calls"), 2);
}

//-----------------------------------------------------------------------------------------------
// Hook lists and dispatches
//-----------------------------------------------------------------------------------------------

TEST_F(LuaHooks, RegisteringTwiceRunsTwiceAndOneUnregisterRemovesBoth)
{
	Run("n, m = 0, 0; f = function() n = n + 1 end; g = function() m = m + 1 end");
	// f is in the list twice and g once, hence "2, 1" after one tick. The 42 is not a function and
	// adds no entry, which the final length of 1 confirms.
	Run("vtl.register_step(f); vtl.register_step(g); vtl.register_step(f); vtl.register_step(42)");
	lua->OnTick();
	EXPECT_EQ(Run("return n, m"), "2, 1");
	Run("vtl.unregister_step(f); vtl.unregister_step('nothing')");
	lua->OnTick();
	EXPECT_EQ(Run("return n, m"), "2, 2");
	EXPECT_EQ(Run("return #debug.getregistry().stepfunctions"), "1");
}

// A dispatch runs the entries that were there when it began and are still there at their turn,
// whatever an entry does to the list meanwhile.
TEST_F(LuaHooks, EntriesChangingTheirListSkipNothingElse)
{
	struct Case
	{
		const char* name;
		std::function<void()> dispatch;
	};
	const Case cases[] = {
		{ "step", [this] { lua->OnTick(); } },
		{ "keypress", [this] { LuaKeyDispatch(L, 32, 0, 1); } },
		{ "mouseclick", [this] { LuaMouseDispatch(L, 1, 1, 1, 1, 0); } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string reg = std::string("vtl.register_") + c.name, unreg = std::string("vtl.unregister_") + c.name;
		// The script covers the ways a list can change under a running dispatch: once removes
		// itself, dropper removes an entry still to come, and adder appends one. So the first pass
		// runs a right after once, skips later and leaves new for the second pass. There adder
		// appends another new, which again has to wait.
		Run("ran = {} local function note(x) ran[#ran + 1] = x end "
		    "local once; once = function() note('once') " + unreg + "(once) end "
		    "local later = function() note('later') end " +
		    reg + "(once) " + reg + "(function() note('a') end) " +
		    reg + "(function() note('dropper') " + unreg + "(later) end) " + reg + "(later) " +
		    reg + "(function() note('adder') " + reg + "(function() note('new') end) end) " +
		    reg + "(function() note('b') end)");
		// The log must not grow, since calling an entry that is no longer there would add an
		// error.
		const size_t logged = Log().size();
		c.dispatch();
		EXPECT_EQ(Run("return table.concat(ran, ' ')"), "once a dropper adder b");
		Run("ran = {}");
		c.dispatch();
		EXPECT_EQ(Run("return table.concat(ran, ' ')"), "a dropper adder b new");
		EXPECT_EQ(Log().size(), logged) << Log().front(); // no entry was a hole
	}
}

TEST_F(LuaHooks, EachListHasItsNames)
{
	struct Case
	{
		const char* name;
		const char* list;
	};
	const Case cases[] = {
		{ "step", "stepfunctions" },          { "mouseclick", "mousefunctions" },
		{ "mouseevent", "mousefunctions" },   { "keypress", "keyfunctions" },
		{ "keyevent", "keyfunctions" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const std::string list = std::string("debug.getregistry().") + c.list;
		// h is a global so that the separate unregister call below can name the same function.
		// Each row ends with an empty list, which lets the two names of a shared list be tested in
		// turn.
		Run(std::string("h = function() end; vtl.register_") + c.name + "(h)");
		EXPECT_EQ(Run("return " + list + "[#" + list + "] == h"), "true");
		Run(std::string("vtl.unregister_") + c.name + "(h)");
		EXPECT_EQ(Run("return #" + list), "0");
	}
}

TEST_F(LuaHooks, KeyFunctionsSeeTheKeyAndFalseKeepsItFromLaterOnesAndTheGame)
{
	Run("seen = {}; vtl.register_keypress(function(c, k, m, e) seen[#seen + 1] = c .. k .. ':' .. m .. ':' .. e end)");
	// 0x161 is 353, and its low byte 0x61 is 'a', so the function receives the character "a" along
	// with the whole key code 353.
	EXPECT_TRUE(LuaKeyDispatch(L, 0x161, 3, 1)); // the character is the low byte
	EXPECT_EQ(Run("return seen[1]"), "a353:3:1");

	// The recorder returns nothing and lets the key through to the next function, which returns
	// false. That ends the dispatch, so 'late' is never added. Key 32 is a space, which explains
	// the double space in the expected text.
	Run("vtl.register_keypress(function() return false end); vtl.register_keypress(function() seen[#seen + 1] = 'late' end)");
	EXPECT_FALSE(LuaKeyDispatch(L, 32, 0, 2));
	EXPECT_EQ(Run("return #seen, seen[2]"), "2,  32:0:2");
}

TEST_F(LuaHooks, AnswersOfKeyFunctions)
{
	struct Case
	{
		const char* result;
		bool passes;
	};
	// Only a literal false holds the key back; returning nothing, nil, 0, a string or true lets it
	// pass.
	const Case cases[] = { { "nil", true }, { "", true }, { "false", false }, { "0", true }, { "'no'", true }, { "true", true } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.result);
		// A fresh list keeps the function of an earlier row, such as the one returning false, from
		// deciding this row.
		Run("debug.getregistry().keyfunctions = {}");
		Run(std::string("vtl.register_keypress(function() return ") + c.result + " end)");
		EXPECT_EQ(LuaKeyDispatch(L, 32, 0, 1), c.passes);
		EXPECT_EQ(LuaMouseDispatch(L, 1, 1, 1, 1, 0), true); // the key list only
	}
}

TEST_F(LuaHooks, ShortcutsOffKeepsEveryKeyFromTheGame)
{
	EXPECT_TRUE(LuaKeyDispatch(L, 32, 0, 1));
	// Calling without an argument or with -1 reads the setting, and neither call changes it here.
	// While it is 0, keys are held back even with no function registered, but mouse events still
	// pass.
	EXPECT_EQ(Run("return vtl.set_shortcuts()"), "1");
	Run("vtl.set_shortcuts(0)");
	EXPECT_EQ(Run("return vtl.set_shortcuts(-1)"), "0");
	EXPECT_FALSE(LuaKeyDispatch(L, 32, 0, 1));
	EXPECT_FALSE(lua->OnKeyPress(32, 32, false, false, false));
	EXPECT_TRUE(LuaMouseDispatch(L, 1, 1, 1, 1, 0));
	Run("vtl.set_shortcuts(2)");
	EXPECT_TRUE(LuaKeyDispatch(L, 32, 0, 1));
}

TEST_F(LuaHooks, MouseFunctionsSeeTheEventAndCanConsumeIt)
{
	// The parentheses in (...) cut the arguments down to the first, x. The function therefore
	// returns false, and consumes the event, just when x is 7.
	Run("seen = {}; vtl.register_mouseevent(function(...) seen[#seen + 1] = table.concat({...}, ' ') return (...) ~= 7 end)");
	EXPECT_TRUE(LuaMouseDispatch(L, 10, 20, 4, 1, 0));
	EXPECT_FALSE(LuaMouseDispatch(L, 7, 8, 1, 0, -1));
	EXPECT_EQ(Run("return seen[1], seen[2]"), "10 20 4 1 0, 7 8 1 0 -1");
	// through the interface: the right button reaches scripts as 4
	EXPECT_TRUE(lua->OnMouseDown(30, 40, 3));
	EXPECT_EQ(Run("return seen[3]"), "30 40 4 1 0");
}

TEST_F(LuaHooks, StepPublishesThePointerToolsAndBrushRaw)
{
	// A script's guard on vtl must not see the host's writes.
	Run("setmetatable(vtl, { __newindex = function() error('guarded') end })");
	Run("vtl.register_step(function() seen = table.concat({ vtl.mousex, vtl.mousey, vtl.selectedl, vtl.selectedr, "
	    "vtl.selecteda, vtl.brushx, vtl.brushy }, ' ') end)");
	// __newindex runs on ordinary assignment to a missing key, so the values can arrive past the
	// guard only through raw writes.
	LuaStepDispatch(L, 5, 6, "DEFAULT_PT_DUST", "DEFAULT_PT_NONE", "DEFAULT_WL_1", 7, 8);
	EXPECT_EQ(Run("return seen"), "5 6 DEFAULT_PT_DUST DEFAULT_PT_NONE DEFAULT_WL_1 7 8");
	EXPECT_EQ(lua_gettop(L), ScriptContext().vtlIndex);
}

TEST_F(LuaHooks, AStepFunctionThatFailsIsLoggedEveryFrameAndStays)
{
	Run("n = 0; vtl.register_step(function() error('step failed') end); vtl.register_step(function() n = n + 1 end)");
	lua->OnTick();
	lua->OnTick();
	EXPECT_EQ(Number("n"), 2);
	// A plain error keeps the function registered, unlike a stop by the watchdog, so two ticks log
	// two failures.
	EXPECT_EQ(Number("#debug.getregistry().stepfunctions"), 2);
	int failures = 0;
	for (const std::string& line : Log())
		failures += Contains(line, "step failed");
	EXPECT_EQ(failures, 2);
}

//-----------------------------------------------------------------------------------------------
// Watchdog
//-----------------------------------------------------------------------------------------------

namespace
{
	// Every read of the clock moves it on by 1 ms, so a loop runs out of time after a while.
	uint64_t creepingClock = 0;
	uint64_t CreepingClock()
	{
		return creepingClock += 1;
	}

	std::vector<bool> answers; // given in order, then "Stop"
	int asked = 0;
	lua_State* askedState = nullptr;
	LuaScriptInterface* askedInterface = nullptr;
	bool refusedInside = true; // the interpreter stayed shut while the question waited

	// Stands in for the user: true stops the script and false lets it go on. While the question is
	// up, it tries each way into the interpreter and expects to be turned away: input passes as if
	// no hook existed, the drawing hook answers 0 and a console line fails. The null renderer
	// works because the hook has to return before using it.
	bool WatchdogAnswer()
	{
		asked++;
		// Nothing may reach the interpreter while the question is up.
		Particle part{};
		part.type = PT_DUST;
		int out[9] = {};
		refusedInside = refusedInside && LuaWatchdogWaiting() && LuaKeyDispatch(askedState, 32, 0, 1) &&
		                LuaMouseDispatch(askedState, 1, 1, 1, 1, 0) &&
		                !LuaElementGraphicsHook(nullptr, &part, 0, 0, out, out + 1, out + 2, out + 3, out + 4, out + 5,
		                                        out + 6, out + 7, out + 8, 0);
		// This call returns nothing to check. Had it or the OnTick below run the step functions,
		// the counter n in the stop test would come out too high.
		LuaStepDispatch(askedState, 0, 0, "", "", "", 0, 0);
		// nor a console line or a frame of the interface itself
		refusedInside = refusedInside && askedInterface->Command("entered = true") != 0;
		askedInterface->OnTick();
		// asked is already counted up, so question 1 takes answers[0]. Past the end of the list
		// the answer is to stop, which is what ends the endless loops.
		if ((size_t)asked <= answers.size())
			return answers[asked - 1];
		return true;
	}

	class Watchdog : public LuaHooks
	{
	protected:
		// The base constructor started the script clock from the previous source, so it is
		// restarted once the creeping clock is in place. The globals are reset because they keep
		// their values from one test to the next.
		Watchdog()
		{
			creepingClock = 0;
			ui::SetClockSource(CreepingClock);
			RestartScriptClock();
			answers.clear();
			asked = 0;
			askedState = L;
			askedInterface = lua.get();
			refusedInside = true;
			LuaSetWatchdogAnswer(WatchdogAnswer);
		}
	};
}

TEST_F(Watchdog, StopRemovesARunawayStepFunctionAndTheNextFrameRuns)
{
	// Of the three step functions, the endless one is removed and two remain. The key function
	// sets entered, so that global staying nil shows that no key hook ran during the question.
	Run("n = 0; vtl.register_step(function() while true do end end); vtl.register_step(function() n = n + 1 end)");
	Run("vtl.register_keypress(function() entered = true end); vtl.register_step(function() end)");
	lua->OnTick();
	EXPECT_EQ(asked, 1);
	EXPECT_TRUE(refusedInside);
	EXPECT_EQ(Run("return entered"), "nil");
	EXPECT_EQ(Number("#debug.getregistry().stepfunctions"), 2);
	EXPECT_EQ(Number("n"), 1); // the one after it still ran, in the same frame
	EXPECT_EQ(Log().front(), LuaNotRespondingError);
	lua->OnTick();
	EXPECT_EQ(asked, 1);
	EXPECT_EQ(Number("n"), 2);
}

TEST_F(Watchdog, CancelLetsTheScriptGoOnWithAFreshBudget)
{
	// Two refusals and then the default stop make three questions. With a budget of 3000 ms for
	// each, more than 9000 ms must pass on the creeping clock.
	answers = { false, false };
	Run("vtl.register_step(function() while true do end end)");
	const uint64_t start = ui::Now();
	lua->OnTick();
	EXPECT_EQ(asked, 3);
	// each question comes a full budget after the last restart
	EXPECT_GT(ui::Now() - start, 3u * 3000u);
	EXPECT_EQ(Number("#debug.getregistry().stepfunctions"), 0);
}

TEST_F(Watchdog, AConsoleLineAndAnElementRuleAreStoppedToo)
{
	const std::string answer = Fails("while true do end");
	EXPECT_EQ(answer, LuaNotRespondingError);
	EXPECT_EQ(asked, 1);

	// A rule that never ends: the pass goes on with the next particle.
	const int i = sim->PartCreate(-1, 100, 100, PT_DUST);
	Run("vtl.element_func(function() while true do end end, 1, 1)");
	// Update is called directly, so the budget is renewed by hand after the time used up by the
	// console line.
	RestartScriptClock();
	sim->Update();
	EXPECT_EQ(asked, 2);
	EXPECT_EQ(sim->parts[i].type, PT_DUST);
	EXPECT_EQ(Log().front(), LuaNotRespondingError);
	EXPECT_EQ(lua_gettop(L), ScriptContext().vtlIndex);
}

TEST_F(Watchdog, StaysQuietWithinTheBudget)
{
	// Time moves only when the clock is read, so this also limits how often a running loop may
	// look at it. A read on each of the 100000 turns would far exceed the budget and raise the
	// question.
	Run("vtl.register_step(function() for k = 1, 100000 do end end)");
	for (int f = 0; f < 3; f++)
		lua->OnTick();
	EXPECT_EQ(asked, 0);
}
