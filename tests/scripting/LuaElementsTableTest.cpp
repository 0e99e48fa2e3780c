/*
 * Drives the scripting interface's elements table from Lua and checks the results on the C++ side,
 * in the simulation's element records, the menus, the renderer's graphics cache and the script
 * context. A script call goes in as text, its results or error message come back as text, and the
 * test then looks at the state the call should have changed. Lines within one test share the Lua
 * state and the simulation, so their order matters: later rows read globals and records that
 * earlier rows left behind.
 */
#include <gtest/gtest.h>
#include <string>
#include <lua.hpp>
#include "LuaScriptTest.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "game/Tool.h"
#include "renderer/Renderer.h"
#include "scripting/LuaVirtualMachineTable.h"
#include "scripting/LuaScriptContext.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// Adds ways to look past the Lua answers at what the game itself now holds.
	class ElementsTable : public LuaScriptTest
	{
	protected:

		Simulation& Sim() { return *model->GetSimulation(); }

		// Looks for a tool of this name in the current menus, which tells whether they were
		// rebuilt after an element's name or visibility changed.
		bool MenusShow(const std::string& name) const
		{
			for (Menu* menu : model->GetMenuList())
				for (Tool* tool : menu->GetToolList())
					if (tool->GetName() == name)
						return true;
			return false;
		}

		// Walks every particle slot, not just a used range, so the count does not depend on how
		// slots were handed out.
		int CountOf(int type)
		{
			int n = 0;
			for (int i = 0; i < NPART; i++)
				n += Sim().parts[i].type == type;
			return n;
		}
	};
}

TEST_F(ElementsTable, HasItsFunctionsUnderBothNames)
{
	// The temporary string behind c_str() lives until the end of the whole call, so the pointer
	// stays valid while the rows run. rawequal compares identity, which shows that both names and
	// the package entry are one table and not copies.
	ExpectAnswers({
		{ MissingFunctions("elements", "'allocate', 'element', 'property', 'free', 'loadDefault'").c_str(), "" },
		{ "rawequal(elem, elements), rawequal(package.loaded.elements, elements)", "true, true" },
	});
}

TEST_F(ElementsTable, PublishesConstantsAndElementKeys)
{
	// The values are written out as numbers because scripts can see them: the TYPE, PROP and FLAG
	// constants are bits to be combined, while ST and SC count up from 0. A change on the C++ side
	// that renumbers one of them fails here.
	ExpectAnswers({
		{ "elem.TYPE_PART, elem.TYPE_LIQUID, elem.TYPE_SOLID, elem.TYPE_GAS, elem.TYPE_ENERGY", "1, 2, 4, 8, 16" },
		{ "elem.PROP_CONDUCTS, elem.PROP_BLACK, elem.PROP_NEUTPENETRATE, elem.PROP_NEUTABSORB", "32, 64, 128, 256" },
		{ "elem.PROP_NEUTPASS, elem.PROP_DEADLY, elem.PROP_HOT_GLOW, elem.PROP_LIFE", "512, 1024, 2048, 4096" },
		{ "elem.PROP_RADIOACTIVE, elem.PROP_LIFE_DEC, elem.PROP_LIFE_KILL, elem.PROP_LIFE_KILL_DEC",
		  "8192, 16384, 32768, 65536" },
		{ "elem.PROP_SPARKSETTLE, elem.PROP_NOAMBHEAT, elem.PROP_DRAWONCTYPE, elem.PROP_NOCTYPEDRAW",
		  "131072, 262144, 524288, 1048576" },
		{ "elem.FLAG_STAGNANT, elem.FLAG_SKIPMOVE, elem.FLAG_MOVABLE", "1, 2, 8" },
		{ "elem.ST_NONE, elem.ST_SOLID, elem.ST_LIQUID, elem.ST_GAS", "0, 1, 2, 3" },
		{ "elem.SC_WALL, elem.SC_ELEC, elem.SC_POWERED, elem.SC_SENSOR, elem.SC_FORCE", "0, 1, 2, 3, 4" },
		{ "elem.SC_EXPLOSIVE, elem.SC_GAS, elem.SC_LIQUID, elem.SC_POWDERS, elem.SC_SOLIDS", "5, 6, 7, 8, 9" },
		{ "elem.SC_NUCLEAR, elem.SC_SPECIAL, elem.SC_LIFE, elem.SC_TOOL, elem.SC_DECO", "10, 11, 12, 13, 14" },
		// Identifier and name differ: both keys lead to the element.
		{ "elem.DEFAULT_PT_BANG, elem.DEFAULT_PT_TNT", "139, 139" },
		{ "elem.DEFAULT_PT_NONE, elem.DEFAULT_PT_DUST, elem.DEFAULT_PT_WATR", "0, 1, 2" },
	});
	// The name-formed keys of 150 and 151 are left out.
	const Element& black = Sim().elements[PT_NBHL];
	// Only the element's own number is ruled out as the answer, so a missing key passes, and so
	// would a key of the same name that leads to another element.
	const Element& white = Sim().elements[PT_NWHL];
	for (const Element* element : { &black, &white })
		EXPECT_NE(Answer(std::string("elem.DEFAULT_PT_") + element->Name), std::to_string(element == &black ? PT_NBHL : PT_NWHL))
			<< element->Name;
}

TEST_F(ElementsTable, AllocateTakesTheHighestFreeNumber)
{
	// The expected answers below count down from 255, so they hold only if that number is free at
	// the start.
	ASSERT_FALSE(Sim().elements[255].Enabled);
	ExpectAnswers({
		{ "elem.allocate('mod', 'thing')", "255" },
		{ "elem.MOD_PT_THING, elem.element(255).Name, elem.element(255).MenuVisible", "255, , 0" },
		{ "elem.allocate('mod', 'thing')", "console:1: Element identifier already in use" },
		{ "elem.allocate('MOD', 'Thing')", "console:1: Element identifier already in use" },
		{ "elem.allocate('Default', 'x')", "console:1: You cannot create elements in the 'default' group." },
		{ "elem.allocate('mod', 'other')", "254" },
		{ "elem.allocate('mod')", "console:1: bad argument #2 to 'allocate' (string expected, got no value)" },
		{ "elem.allocate({}, 'x')", "console:1: bad argument #1 to 'allocate' (string expected, got table)" },
	});
	// Group and name are joined by _PT_ and put in upper case, which is why 'MOD' and 'Thing'
	// collide with 'mod' and 'thing' above, and why 'Default' is refused like 'default'.
	EXPECT_STREQ(Sim().elements[255].Identifier, "MOD_PT_THING");
	// The menus follow at the first change, not at allocation.
	EXPECT_EQ("", Answer("elem.element(255, {Name = 'THNG', MenuVisible = 1, MenuSection = elem.SC_SPECIAL})"));
	// Setting the name, visibility and section in one call is enough for the menus to pick the
	// element up.
	EXPECT_TRUE(MenusShow("THNG"));

	// When every number is taken the answer is -1.
	for (int t = 0; t < PT_NUM; t++)
		Sim().elements[t].Enabled = 1;
	// With no number left the call answers -1 and raises no error, so a script has to test the
	// result.
	EXPECT_EQ("-1", Answer("elem.allocate('mod', 'last')"));
}

TEST_F(ElementsTable, ElementReadsAndWritesTheRecord)
{
	// A copy, not a reference: it has to keep the old values while the script writes to the
	// record.
	const Element before = Sim().elements[PT_DUST];
	// The last row shows that renaming an element leaves its constant alone: the key
	// DEFAULT_PT_DUST still gives 1 after the name has become XYZ.
	ExpectAnswers({
		{ "local t = elem.element(elem.DEFAULT_PT_DUST) return t.Name, t.MenuSection, t.Weight, t.Temperature == elem.property(1, 'Temperature')",
		  "DUST, 8, 85, true" },
		{ "elem.element(elem.DEFAULT_PT_DUST, {Name = 'XYZ'})", "" },
		{ "elem.element(1).Name, elem.DEFAULT_PT_DUST", "XYZ, 1" },
	});
	// The table passed in held only Name, so the other fields compared here must come through
	// untouched, the C++ update rule among them.
	const Element& after = Sim().elements[PT_DUST];
	EXPECT_EQ(after.Weight, before.Weight);
	EXPECT_EQ(after.Temperature, before.Temperature);
	EXPECT_EQ(after.MenuSection, before.MenuSection);
	EXPECT_EQ(after.Update, before.Update);
	EXPECT_TRUE(MenusShow("XYZ"));
	// The old name has to be gone as well; a rebuild that merely added the new tool would leave
	// both.
	EXPECT_FALSE(MenusShow("DUST"));

	ExpectAnswers({
		{ "elem.element(254)", "console:1: Invalid element" },
		{ "elem.element(256)", "console:1: Invalid element" },
		{ "elem.element(-1)", "console:1: Invalid element" },
		{ "elem.element('x')", "console:1: bad argument #1 to 'element' (number expected, got string)" },
		{ "elem.element(1, 5)", "console:1: bad argument #2 to 'element' (table expected, got number)" },
		// A refused value leaves every other field of the same call unwritten.
		{ "elem.element(1, {Name = 'QQ', MenuSection = 15})", "console:1: Invalid value for element property 'MenuSection'" },
		{ "elem.element(1, {Name = 'QQ', HighTemperatureTransition = 257})",
		  "console:1: Invalid value for element property 'HighTemperatureTransition'" },
		{ "elem.element(1).Name", "XYZ" },
	});
}

TEST_F(ElementsTable, PropertyConvertsByTheFieldsKind)
{
	// Numbers are narrowed to the width of the field: 300 stored in one unsigned byte leaves 300 -
	// 256 = 44, and 255 in a signed byte reads back as -1. Whole-number fields drop the fraction,
	// so 12.9 becomes 12. A nil value writes nothing, hence the second 12, and Color and Colour
	// reach the same field.
	ExpectAnswers({
		{ "type(elem.property(1, 'Temperature')), type(elem.property(1, 'Name'))", "number, string" },
		{ "elem.property(1, 'HeatConduct', 300) return elem.property(1, 'HeatConduct')", "44" },
		{ "elem.property(1, 'State', 255) return elem.property(1, 'State')", "-1" },
		{ "elem.property(1, 'Loss', 0.5) return elem.property(1, 'Loss')", "0.5" },
		{ "elem.property(1, 'Weight', 12.9) return elem.property(1, 'Weight')", "12" },
		{ "elem.property(1, 'Description', 42) return elem.property(1, 'Description')", "42" },
		{ "elem.property(1, 'Weight', nil) return elem.property(1, 'Weight')", "12" },
		{ "elem.property(1, 'Color', 0xFF0000) return elem.property(1, 'Colour')", "16711680" },
	});
	// Fields that index something take only what they can index.
	struct Case
	{
		const char* name;
		// Lua source, pasted into the call as it stands, so 0/0 arrives as a NaN and 1e300 as a
		// number far beyond int.
		const char* value;
		// Menu sections may run from 0 to 14 and transitions from -1 to 256. The rows test both
		// sides of these limits, for example 256 taken and 257 refused. NaN needs a row of its own
		// because every ordered comparison with it is false, so it can slip through a check
		// written as "too small or too large".
		bool taken;
	} cases[] = {
		{ "MenuSection", "0", true },        { "MenuSection", "14", true },  { "MenuSection", "15", false },
		{ "MenuSection", "-1", false },      { "LowPressureTransition", "-1", true },
		{ "LowPressureTransition", "256", true }, { "HighPressureTransition", "257", false },
		{ "LowTemperatureTransition", "-2", false }, { "HighTemperatureTransition", "0/0", false },
		{ "HighTemperatureTransition", "1e300", false }, { "HighTemperatureTransition", "255", true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.name) + " = " + c.value);
		const std::string line = std::string("elem.property(2, '") + c.name + "', " + c.value + ")";
		EXPECT_EQ(c.taken ? "" : std::string("console:1: Invalid value for element property '") + c.name + "'", Answer(line));
	}
	// Property names are case-sensitive, and Update can be written but not read back.
	ExpectAnswers({
		{ "elem.property(1, 'Update')", "console:1: Invalid element property" },
		{ "elem.property(1, 'Nothing')", "console:1: Invalid element property" },
		{ "elem.property(1, 'Nothing', 5)", "console:1: Invalid element property" },
		{ "elem.property(1, 'name')", "console:1: Invalid element property" },
		{ "elem.property(255, 'Name')", "console:1: Invalid element" },
		{ "elem.property(1, {})", "console:1: bad argument #2 to 'property' (string expected, got table)" },
	});
}

// A script function either runs after the element's own update rule or replaces it. The cases run
// on one element in sequence, so the last one also shows a change from replacing back to running
// after.
TEST_F(ElementsTable, UpdateRulesAndTheirModes)
{
	struct Case
	{
		const char* call;
		int mode;
	} cases[] = {
		{ "elem.property(elem.DEFAULT_PT_CLNE, 'Update', f)", ScriptUpdateAfter },
		{ "elem.property(elem.DEFAULT_PT_CLNE, 'Update', f, 0)", ScriptUpdateAfter },
		{ "elem.property(elem.DEFAULT_PT_CLNE, 'Update', f, 1)", ScriptUpdateReplace },
		{ "elem.element(elem.DEFAULT_PT_CLNE, {Update = f})", ScriptUpdateAfter },
	};
	Simulation& sim = Sim();
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.call);
		// Clears the dust that the previous case's cloners made; otherwise the count at the end of
		// a replacing case would not be zero.
		sim.ClearSim();
		const int cloner = sim.PartCreate(-1, 100, 100, PT_CLNE);
		ASSERT_GE(cloner, 0);
		// The cloner copies the type held in ctype, so dust appears only if the element's own rule
		// runs.
		sim.parts[cloner].ctype = PT_DUST;
		// A second cloner, well away from the first, separates a call per particle from a call per
		// frame.
		const int second = sim.PartCreate(-1, 300, 100, PT_CLNE);
		sim.parts[second].ctype = PT_DUST;
		// The counter is set back to 0 and f is made anew for each case, so calls from earlier
		// cases do not add up.
		ASSERT_EQ("", Answer(std::string("calls = 0 f = function() calls = calls + 1 end ") + c.call));
		EXPECT_EQ(ScriptContext().elementHooks.updateMode[PT_CLNE], c.mode);
		for (int frame = 0; frame < 3; frame++)
			sim.Update();
		// Two cloners over three frames make 2 x 3 = 6 calls, in the replacing mode as well.
		EXPECT_EQ("6", Answer("calls")); // once per particle per frame
		// The cloner's own rule runs beside the script's, or not at all in place of it.
		EXPECT_EQ(CountOf(PT_DUST) > 0, c.mode == ScriptUpdateAfter);
	}
	// Any other value changes nothing.
	EXPECT_EQ("", Answer("elem.property(elem.DEFAULT_PT_CLNE, 'Update', 5)"));
	// The last case left this mode in place, so finding it again shows that the number 5 was
	// ignored.
	EXPECT_EQ(ScriptContext().elementHooks.updateMode[PT_CLNE], ScriptUpdateAfter);

	// false takes the script's rule and the element's own.
	ASSERT_NE(sim.elements[PT_CLNE].Update, nullptr);
	EXPECT_EQ("", Answer("elem.property(elem.DEFAULT_PT_CLNE, 'Update', false)"));
	EXPECT_EQ(ScriptContext().elementHooks.updateMode[PT_CLNE], ScriptUpdateNone);
	// A reference of 0 means that no function is held, so the script's old function can be
	// collected.
	EXPECT_EQ(ScriptContext().updateRefs[PT_CLNE], 0);
	EXPECT_EQ(sim.elements[PT_CLNE].Update, nullptr);
	ASSERT_NE(sim.elements[PT_WATR].Update, nullptr);
	// Water never had a script rule in this test, so false must clear the built-in rule on its
	// own, here through the table form of the call.
	EXPECT_EQ("", Answer("elem.element(elem.DEFAULT_PT_WATR, {Update = false})"));
	EXPECT_EQ(sim.elements[PT_WATR].Update, nullptr);
}

// Each row starts from what the one before left. The function set first survives the values 5 and
// true, and is dropped, together with the element's own rule, by the call that ends in true,
// false.
TEST_F(ElementsTable, GraphicsRulesComeAndGo)
{
	Simulation& sim = Sim();
	Renderer& renderer = *model->GetRenderer();
	struct Case
	{
		const char* call;
		bool scripted;
		bool ownRule; // the element keeps its own drawing rule
	} cases[] = {
		{ "elem.property(elem.DEFAULT_PT_FIRE, 'Graphics', function() end)", true, true },
		{ "elem.property(elem.DEFAULT_PT_FIRE, 'Graphics', 5)", true, true },
		{ "elem.property(elem.DEFAULT_PT_FIRE, 'Graphics', true)", true, true },
		{ "elem.property(elem.DEFAULT_PT_FIRE, 'Graphics', true, false)", false, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.call);
		// Marked ready before every call, so the zero checked below can only come from the call
		// itself. Cached drawing data would otherwise outlive the rule that produced it.
		renderer.graphicsCache[PT_FIRE].isready = 1;
		EXPECT_EQ("", Answer(c.call));
		EXPECT_EQ(ScriptContext().elementHooks.graphicsScripted[PT_FIRE] != 0, c.scripted);
		EXPECT_EQ(sim.elements[PT_FIRE].Graphics != nullptr, c.ownRule);
		EXPECT_EQ(renderer.graphicsCache[PT_FIRE].isready, 0);
	}
	// Without a rule here to begin with, the null check at the end would prove nothing.
	ASSERT_NE(sim.elements[PT_PLSM].Graphics, nullptr);
	EXPECT_EQ("", Answer("elem.element(elem.DEFAULT_PT_PLSM, {Graphics = function() end})"));
	EXPECT_NE(ScriptContext().graphicsRefs[PT_PLSM], 0);
	// A plain false as the value is enough to take both the script's function and the built-in
	// rule.
	EXPECT_EQ("", Answer("elem.property(elem.DEFAULT_PT_PLSM, 'Graphics', false)"));
	EXPECT_EQ(ScriptContext().graphicsRefs[PT_PLSM], 0);
	EXPECT_EQ(sim.elements[PT_PLSM].Graphics, nullptr);
}

// Only machines the virtual-machine table made become update rules; any other userdata (the
// interface's own pointer is one a script can reach) is refused.
TEST_F(ElementsTable, OnlyKnownMachinesBecomeUpdateRules)
{
	// Remembered so that the refusals can be shown to leave the rule exactly as it was.
	const UpdateFunc own = Sim().elements[PT_WATR].Update;
	ExpectAnswers({
		{ "elem.property(2, 'Update', debug.getregistry().Luacon_ci)", "console:1: Invalid machine" },
		{ "elem.property(2, 'Update', io.stdout)", "console:1: Invalid machine" },
	});
	EXPECT_EQ(Sim().elements[PT_WATR].Update, own);

	// Kept in the global m, because the next line hands the same machine to the element.
	EXPECT_EQ("", Answer("m = vm.loadProgram('function f(integer i, integer x, integer y) i.tmp = 7 end')"));
	EXPECT_EQ("", Answer("elem.property(2, 'Update', m)"));
	// The element's rule becomes one shared C++ function, and the machine to run is stored per
	// element in programs. Both have to be set for the program to act.
	EXPECT_EQ(Sim().elements[PT_WATR].Update, &LuaProgramUpdate);
	EXPECT_NE(ScriptContext().programs[PT_WATR], nullptr);
	EXPECT_EQ("", Answer("elem.property(2, 'Update', false)"));
	// The built-in rule does not come back when the program is taken away; the element is left
	// with no rule at all.
	EXPECT_EQ(Sim().elements[PT_WATR].Update, nullptr);
}

TEST_F(ElementsTable, FreeGivesBackOnlyMadeNumbers)
{
	// The global id carries the number from row to row. After the free the constant is gone and
	// the number counts as invalid, so freeing it a second time raises the same error as reading
	// it. Built-in elements are refused with a message of their own.
	ExpectAnswers({
		{ "elem.free(elem.DEFAULT_PT_DUST)", "console:1: Cannot free default elements" },
		{ "id = elem.allocate('mod', 'gone') elem.property(id, 'Update', function() end) return id", "255" },
		{ "elem.free(id) return elem.MOD_PT_GONE", "nil" },
		{ "elem.element(id)", "console:1: Invalid element" },
		{ "elem.free(id)", "console:1: Invalid element" },
		{ "elem.free('x')", "console:1: bad argument #1 to 'free' (number expected, got string)" },
	});
	EXPECT_FALSE(Sim().elements[255].Enabled);
	// The number comes back without the rule its last owner had.
	EXPECT_EQ(ScriptContext().updateRefs[255], 0);
	// The highest free number is 255 again, so the new element lands on the slot just given back,
	// where a leftover update rule would start running for it.
	EXPECT_EQ("255", Answer("elem.allocate('mod', 'again')"));
	EXPECT_EQ(ScriptContext().elementHooks.updateMode[255], ScriptUpdateNone);
}

TEST_F(ElementsTable, LoadDefaultRestoresRecordsAndTheTable)
{
	// With a number, loadDefault restores that one record: water is WATR again while dust stays
	// XYZ. Without an argument it restores all of them, drops allocated elements and builds a new
	// table. A script that kept the old table in a local therefore holds one that is no longer the
	// global, while elem, elements and the package entry agree on the new one.
	ExpectAnswers({
		{ "old = elem elem.element(1, {Name = 'XYZ', Weight = 3}) elem.property(2, 'Name', 'WET')", "" },
		{ "elem.allocate('mod', 'thing')", "255" },
		{ "elem.loadDefault(2) return elem.property(2, 'Name'), elem.property(1, 'Name')", "WATR, XYZ" },
		{ "elem.loadDefault(256)", "console:1: Invalid element" },
		{ "elem.loadDefault(-1)", "console:1: Invalid element" },
		{ "elem.loadDefault('x')", "console:1: bad argument #1 to 'loadDefault' (number expected, got string)" },
		{ "elem.loadDefault() return elem.property(1, 'Name'), elem.property(1, 'Weight')", "DUST, 85" },
		{ "rawequal(elem, old), rawequal(elem, elements), rawequal(package.loaded.elements, elements)",
		  "false, true, true" },
		{ "elem.DEFAULT_PT_DUST, elem.MOD_PT_THING, type(elem.allocate)", "1, nil, function" },
	});
	EXPECT_FALSE(Sim().elements[255].Enabled);
	// The menus have to follow the restored name too, not just the record.
	EXPECT_TRUE(MenusShow("DUST"));
}
