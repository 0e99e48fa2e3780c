/*
 * Checks the vtl table from both sides: a test puts particles or cell values into the simulation,
 * runs console lines, then compares the answers and the simulation's own arrays with what is
 * expected. An answer is the line's results joined by ", ", the text of a raised error, or empty
 * when there is neither, so good and bad calls can share one list. State carries over from line to
 * line within a test, and many cases rely on that order. The fixture adds to the base the
 * simulation itself, a way to place particles and a way to write exact floats into Lua source.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "LuaScriptTest.h"
#include "game/GameModel.h"
#include "game/Menu.h"
#include "renderer/Renderer.h"
#include "simulation/Gravity.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

class LegacyTableTest : public LuaScriptTest
{
protected:
	// Bound while the fixture is being constructed, so the base must have its model by then; one
	// made in SetUp would come too late for this reference.
	Simulation& sim = *model->GetSimulation();

	// Places a particle where nothing may refuse it.
	int Place(int x, int y, int t) { return sim.PartCreate(SLOT_FORCED, x, y, t); }

	// A float as Lua source that reads back as exactly the same number.
	static std::string Exact(float value)
	{
		// 17 significant digits bring any double back unchanged, and a float converts to double
		// without loss. Sign, digits, point and exponent stay well below 32 characters.
		char text[32];
		snprintf(text, sizeof text, "%.17g", double(value));
		return text;
	}
};

TEST_F(LegacyTableTest, EveryMemberIsThere)
{
	lua->OnTick(); // brushx and brushy come with the first step
	// Every row of the table, in its order; four are second names of another row's function.
	const std::string functions =
		"test drawtext create set_pause toggle_pause set_console log set_pressure set_gravity "
		"reset_gravity_field reset_velocity reset_spark set_property get_property set_wallmap get_wallmap "
		"set_elecmap get_elecmap drawpixel drawrect fillrect drawline textwidth get_name set_shortcuts delete "
		"register_step unregister_step register_mouseclick unregister_mouseclick register_keypress "
		"unregister_keypress register_mouseevent unregister_mouseevent register_keyevent unregister_keyevent "
		"input message_box get_numOfParts start_getPartIndex next_getPartIndex getPartIndex hud "
		"newtonian_gravity ambient_heat active_menu decorations_enable display_mode throw_error heat setfire "
		"setdebug setfpscap getscript setwindowsize watertest screenshot element element_func graphics_func";
	const std::string fields = "mousex mousey selectedl selectedr selecteda brushx brushy version parts el eltransition";
	// The helper is a global, so the later line can call it. It returns the names whose type
	// differs, joined by spaces: an empty answer is a pass, and a failure prints the names at
	// fault.
	ASSERT_EQ("", Answer("function missing(names, kind) local m = {} "
	                     "for n in names:gmatch('%S+') do if type(vtl[n]) ~= kind then m[#m + 1] = n end end "
	                     "return table.concat(m, ' ') end"));
	EXPECT_EQ("", Answer("missing('" + functions + "', 'function')"));
	// ...and nothing else is a function there.
	EXPECT_EQ("", Answer("local rows, extra = {}, {} for n in ('" + functions + "'):gmatch('%S+') do rows[n] = true end "
	                     "for k, v in pairs(vtl) do if type(v) == 'function' and not rows[k] then extra[#extra + 1] = k end end "
	                     "return table.concat(extra, ' ')"));
	// rawequal compares the functions themselves. The last case shows that a true here means
	// something: step and key registration are different functions.
	ExpectAnswers({
		{ "rawequal(vtl.register_mouseevent, vtl.register_mouseclick)", "true" },
		{ "rawequal(vtl.unregister_mouseevent, vtl.unregister_mouseclick)", "true" },
		{ "rawequal(vtl.register_keyevent, vtl.register_keypress)", "true" },
		{ "rawequal(vtl.unregister_keyevent, vtl.unregister_keypress)", "true" },
		{ "rawequal(vtl.register_step, vtl.register_keypress)", "false" },
	});
	for (const char* name : { "mousex", "mousey", "brushx", "brushy" })
		EXPECT_EQ("number", Answer(std::string("type(vtl.") + name + ")")) << name;
	for (const char* name : { "selectedl", "selectedr", "selecteda" })
		EXPECT_EQ("string", Answer(std::string("type(vtl.") + name + ")")) << name;
	for (const char* name : { "version", "parts", "el", "eltransition" })
		EXPECT_EQ("table", Answer(std::string("type(vtl.") + name + ")")) << name;
	ExpectAnswers({
		{ "vtl.version.major, vtl.version.minor, vtl.version.build", "88, 1, 272" },
		{ "rawequal(print, vtl.log)", "true" },
	});
}

TEST_F(LegacyTableTest, BadArgumentsRaiseTheirTexts)
{
	const int dust = Place(40, 40, PT_DUST);
	ASSERT_GE(dust, 0);
	const std::string d = std::to_string(dust);
	// Errors name the console line that raised them.
	const std::string at = "console:1: ";
	// 235008 is 612 * 384, the first index past the last slot, and cell grids are 153 by 96.
	// create drops the sign before it checks, so -384 is reported as 384, while get_property
	// reports -3 as given. An unknown field makes get_property answer "Particle does not exist"
	// even for a live particle, where set_property names the field. Element numbers end at 255,
	// but a transition may also be -1 or 256, so 257 and -2 are the first ones refused. Setting id
	// on an element table redirects it, and the next access fails if that id is out of range.
	ExpectAnswers({
		{ "vtl.create(612, 0)", at + "Coordinates out of range (612,0)" },
		{ "vtl.create(3, -384)", at + "Coordinates out of range (3,384)" },
		{ "vtl.create(1, 1, 'nothing')", at + "Unrecognised element 'nothing'" },
		{ "vtl.create(1, 1, 256)", at + "Unrecognised element number '256'" },
		{ "vtl.create(1, 1, -1)", at + "Unrecognised element number '-1'" },
		{ "vtl.delete(612, 5)", at + "Invalid coordinates or particle ID" },
		{ "vtl.delete(5, -384)", at + "Invalid coordinates or particle ID" },
		{ "vtl.delete(235008)", at + "Invalid coordinates or particle ID" },
		{ "vtl.get_property('type', 612, 0)", at + "Coordinates out of range (612,0)" },
		{ "vtl.get_property('type', -3, 0)", at + "Coordinates out of range (-3,0)" },
		{ "vtl.get_property('type', 235008)", at + "Invalid particle ID '235008'" },
		{ "vtl.get_property('type', -1)", at + "Invalid particle ID '-1'" },
		{ "vtl.get_property('temp', " + std::to_string(dust + 1) + ")", at + "Particle does not exist" },
		{ "vtl.get_property('temp', 3, 3)", at + "Particle does not exist" },
		{ "vtl.get_property('bogus', " + d + ")", at + "Particle does not exist" },
		{ "vtl.set_property('bogus', 1)", at + "Invalid property 'bogus'" },
		{ "vtl.set_property('flags', 1)", at + "Invalid property 'flags'" },
		{ "vtl.set_property('type', 256)", at + "Unrecognised element number '256'" },
		{ "vtl.set_property('type', 'nothing', " + d + ")", at + "Unrecognised element 'nothing'" },
		{ "vtl.set_property('temp', 300, 'nothing')", at + "Unrecognised element 'nothing'" },
		{ "vtl.set_property('temp', 300, 612, 0)", at + "Coordinates out of range (612,0)" },
		{ "vtl.set_property('temp', 300, 0, 384, 5, 5)", at + "Coordinates out of range (0,384)" },
		{ "vtl.set_property('temp', 300, 235008)", at + "Invalid particle ID '235008'" },
		{ "vtl.element(256)", at + "Unrecognised element number '256'" },
		{ "vtl.element('nothing')", at + "Unrecognised element 'nothing'" },
		{ "vtl.get_wallmap(153, 0)", at + "Out of range" },
		{ "vtl.get_elecmap(0, -96)", at + "Out of range" },
		{ "vtl.set_wallmap(0, 0, 16)", at + "Unrecognised wall id '16'" },
		{ "vtl.set_wallmap(0, 0, 153, 96, -1)", at + "Unrecognised wall id '-1'" },
		{ "vtl.parts[235008]", at + "array index out of bounds" },
		{ "vtl.parts[-1]", at + "array index out of bounds" },
		{ "vtl.parts[1] = 5", at + "table readonly" },
		{ "vtl.parts[5].id = 1", at + "Invalid property" },
		{ "vtl.parts[5].bogus", at + "Invalid property" },
		{ "vtl.parts[5].Type", at + "Invalid property" },
		{ "vtl.parts[5].bogus = 1", at + "Invalid property" },
		{ "vtl.parts[" + d + "].type = 256", at + "Unrecognised element number '256'" },
		{ "vtl.parts[" + d + "].type = -1", at + "Unrecognised element number '-1'" },
		{ "vtl.el.dust.bogus", at + "Invalid property" },
		{ "vtl.el.dust.Name", at + "Invalid property" },
		{ "vtl.el.dust.name = 'sand'", at + "Name in use" },
		{ "vtl.el.dust.name = 'none'", at + "Name in use" },
		{ "vtl.el.dust.name = 'abcde'", at + "Name too long" },
		{ "vtl.el.dust.menusection = 15", at + "Invalid menu section '15'" },
		{ "vtl.el.dust.menusection = -1", at + "Invalid menu section '-1'" },
		{ "local e = vtl.el.dust; e.id = 256; return e.name", at + "Invalid property" },
		{ "local e = vtl.el.dust; e.id = -1; e.weight = 3", at + "Invalid property" },
		{ "vtl.eltransition.watr.bogus", at + "Invalid property" },
		{ "vtl.eltransition.watr.tempHighType = 257", at + "Invalid transition '257'" },
		{ "vtl.eltransition.watr.presLowType = -2", at + "Invalid transition '-2'" },
		{ "local e = vtl.eltransition.watr; e.value = 256; return e.tempHighValue", at + "Invalid property" },
	});
	// The failed writes changed nothing.
	EXPECT_STREQ("DUST", sim.elements[PT_DUST].Name);
	EXPECT_EQ(PT_DUST, sim.parts[dust].type);
	// One refused line named the whole grid with wall -1. Looking at every cell shows that the id
	// is checked before anything is painted.
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
			ASSERT_EQ(0, sim.wallMap[y][x]);
}

TEST_F(LegacyTableTest, CreateAndDelete)
{
	ASSERT_EQ("", Answer("i = vtl.create(-5, 10, 'dust')"));
	EXPECT_EQ("5, 10, 1", Answer("vtl.get_property('x', i), vtl.get_property('y', i), vtl.get_property('type', i)"));
	EXPECT_EQ("-1", Answer("vtl.create(5, 10)")); // the pixel is taken
	EXPECT_EQ(std::to_string(PT_SAND), Answer("vtl.get_property('type', vtl.create(6, 10, " + std::to_string(PT_SAND) + "))"));

	// By index (either sign), and by pixel with the energy particle going first.
	const int created = std::stoi(Answer("i"));
	ASSERT_EQ("", Answer("vtl.delete(-i)"));
	EXPECT_EQ(0, sim.parts[created].type);
	const int dust = Place(20, 20, PT_DUST);
	// A photon can share the dust's pixel because energy particles have a map of their own.
	// Deleting by pixel therefore takes two calls here, photon first and dust second, and the sign
	// of a coordinate makes no difference.
	const int photon = Place(20, 20, PT_PHOT);
	ASSERT_GE(photon, 0);
	ASSERT_EQ("", Answer("vtl.delete(20, -20)"));
	EXPECT_EQ(0, sim.parts[photon].type);
	EXPECT_EQ(PT_DUST, sim.parts[dust].type);
	ASSERT_EQ("", Answer("vtl.delete(20, 20)"));
	EXPECT_EQ(0, sim.parts[dust].type);
}

TEST_F(LegacyTableTest, GetPropertyReadsFieldsByIndexAndPixel)
{
	const int dust = Place(30, 40, PT_DUST);
	const int photon = Place(60, 70, PT_PHOT);
	Particle& part = sim.parts[dust];
	part.life = 7;
	part.ctype = PT_WATR;
	part.tmp = -3;
	part.tmp2 = 11;
	part.temp = 301.5f;
	part.vx = 0.25f;
	part.vy = -1.5f;
	// The top bit is set, so the number may come out negative in Lua. The case below compares it
	// through bit.tohex, which gives ff102030 either way.
	part.dcolour = 0xFF102030;
	const std::string i = std::to_string(dust);
	// 301.5, 0.25 and -1.5 are exact in binary, so their printed texts can be compared. An empty
	// pixel answers 0 when asked for its type, although asking it for another field, such as temp,
	// raises an error.
	ExpectAnswers({
		{ "vtl.get_property('type', " + i + ")", "1" },
		{ "vtl.get_property('life', " + i + ")", "7" },
		{ "vtl.get_property('ctype', " + i + ")", "2" },
		{ "vtl.get_property('tmp', " + i + ")", "-3" },
		{ "vtl.get_property('tmp2', " + i + ")", "11" },
		{ "vtl.get_property('temp', " + i + ")", "301.5" },
		{ "vtl.get_property('vx', " + i + ")", "0.25" },
		{ "vtl.get_property('vy', " + i + ")", "-1.5" },
		{ "vtl.get_property('x', " + i + ")", "30" },
		{ "vtl.get_property('dcolour', " + i + ") == vtl.get_property('dcolor', " + i + ")", "true" },
		{ "bit.tohex(vtl.get_property('dcolour', " + i + "))", "ff102030" },
		{ "vtl.get_property('id', 30, 40)", i },
		{ "vtl.get_property('id', 60, 70)", std::to_string(photon) }, // the energy map's
		{ "vtl.get_property('type', 61, 70)", "0" },
	});
}

TEST_F(LegacyTableTest, SetPropertySelectsByArguments)
{
	const int dustA = Place(10, 10, PT_DUST);
	const int dustB = Place(30, 10, PT_DUST);
	const int sand = Place(10, 30, PT_SAND);
	const int photon = Place(50, 50, PT_PHOT);
	const int all[] = { dustA, dustB, sand, photon };
	// After the value, one number is a particle index, two are a pixel and four are an area as x,
	// y, width, height; a trailing element name narrows the choice further. Area 5, 5, 10, 10
	// reaches from 5 up to 15, so the dust at 10 (tested at 10.5) is in and the one at 30 is out.
	// Signs are dropped in areas. The changed list holds the slots that must end at 500; the
	// others must keep 300.
	struct Case
	{
		std::string line;
		std::vector<int> changed;
	} cases[] = {
		{ "vtl.set_property('temp', 500)", { dustA, dustB, sand, photon } },
		{ "vtl.set_property('temp', 500, 'dust')", { dustA, dustB } },
		{ "vtl.set_property('temp', 500, 5, 5, 10, 10)", { dustA } },
		{ "vtl.set_property('temp', 500, -5, -5, -10, -10)", { dustA } },
		{ "vtl.set_property('temp', 500, 0, 0, 612, 384, 'sand')", { sand } },
		{ "vtl.set_property('temp', 500, 5, 5, 5, 5)", {} }, // x + 0.5 = 10.5 lies outside 5..9
		{ "vtl.set_property('temp', 500, 30, 10)", { dustB } },
		{ "vtl.set_property('temp', 500, 50, 50)", { photon } },
		{ "vtl.set_property('temp', 500, 10, 30, 'dust')", {} },
		{ "vtl.set_property('temp', 500, " + std::to_string(sand) + ")", { sand } },
		{ "vtl.set_property('temp', 500, " + std::to_string(sand) + ", 'dust')", {} },
		{ "vtl.set_property('temp', 500, 'x', 'y', 'dust')", { dustA, dustB } }, // texts count as absent
		{ "vtl.set_property('temp', 500, 'bogus')", {} },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.line);
		// Each case starts from 300 again, as a 500 left by the case before would hide a write
		// that did not happen.
		for (int i : all)
			sim.parts[i].temp = 300.0f;
		// The answer is not compared: the last line raises an error, and what counts is that no
		// particle changed.
		Answer(c.line);
		for (int i : all)
		{
			const bool expected = std::find(c.changed.begin(), c.changed.end(), i) != c.changed.end();
			EXPECT_EQ(expected ? 500.0f : 300.0f, sim.parts[i].temp) << "slot " << i;
		}
	}

	// Integer fields take integers; a text value is an element name.
	ASSERT_EQ("", Answer("vtl.set_property('life', 12.9, " + std::to_string(dustA) + ")"));
	EXPECT_EQ(12, sim.parts[dustA].life);
	ASSERT_EQ("", Answer("vtl.set_property('ctype', 'watr', " + std::to_string(dustA) + ")"));
	EXPECT_EQ(PT_WATR, sim.parts[dustA].ctype);
	ASSERT_EQ("", Answer("vtl.set_property('type', 'sand', 30, 10)"));
	EXPECT_EQ(PT_SAND, sim.parts[dustB].type);
	EXPECT_EQ(PT_DUST, sim.parts[dustA].type);
}

TEST_F(LegacyTableTest, ParticleWalkAndHighestIndex)
{
	ExpectAnswers({
		{ "vtl.start_getPartIndex()", "" },
		{ "vtl.getPartIndex()", "0" },
		{ "vtl.next_getPartIndex()", "false" },
		{ "vtl.getPartIndex()", "0" },
	});
	const int a = Place(5, 5, PT_DUST);
	const int b = Place(6, 5, PT_DUST);
	const int c = Place(7, 5, PT_DUST);
	sim.PartKill(b);
	// The walk keeps its position between lines. It steps over the slot killed in the middle, and
	// at the end answers false and puts the index back to 0. next_getPartIndex stands first
	// because it moves the index that getPartIndex then reads.
	ExpectAnswers({
		{ "vtl.start_getPartIndex(); return vtl.next_getPartIndex(), vtl.getPartIndex()", "true, " + std::to_string(a) },
		{ "vtl.next_getPartIndex(), vtl.getPartIndex()", "true, " + std::to_string(c) },
		{ "vtl.next_getPartIndex(), vtl.getPartIndex()", "false, 0" },
	});

	// The highest slot in use as the last map rebuild left it, not the count.
	EXPECT_EQ(std::to_string(c), Answer("vtl.get_numOfParts()"));
	// Killing the highest particle does not lower the answer by itself. It drops after sim.Update,
	// and then to a, since b was already dead.
	sim.PartKill(c);
	EXPECT_EQ(std::to_string(c), Answer("vtl.get_numOfParts()"));
	sim.Update();
	EXPECT_EQ(std::to_string(a), Answer("vtl.get_numOfParts()"));
}

TEST_F(LegacyTableTest, ElementNamesAndNumbers)
{
	ExpectAnswers({
		{ "vtl.element(1)", "DUST" },
		{ "vtl.element('watr')", "2" },
		{ "vtl.element('WaTr')", "2" },
		{ "vtl.element()", "1" },
		{ "vtl.element('c4')", std::to_string(PT_PLEX) },
	});
}

TEST_F(LegacyTableTest, CellGrids)
{
	// Three arguments: one cell; five: an area; the corner stays on the grid.
	ASSERT_EQ("", Answer("vtl.set_wallmap(4, 5, 3)"));
	EXPECT_EQ(3, sim.wallMap[5][4]);
	EXPECT_EQ(0, sim.wallMap[5][5]);
	// 200 is held at the last column, 152; -200 loses its sign and is held at the last row, 95.
	ASSERT_EQ("", Answer("vtl.set_wallmap(200, -200, 2)"));
	EXPECT_EQ(2, sim.wallMap[YCELLS - 1][XCELLS - 1]);
	// 10 by 10 from (150, 90) is cut to columns 150 to 152 and rows 90 to 95, which also
	// overwrites the 2 in the corner. The loop starts one cell further out to catch painting
	// outside the area.
	ASSERT_EQ("", Answer("vtl.set_wallmap(150, 90, 10, 10, 1)"));
	for (int y = 89; y < YCELLS; y++)
		for (int x = 149; x < XCELLS; x++)
			EXPECT_EQ(x >= 150 && y >= 90 ? 1 : 0, sim.wallMap[y][x]) << x << "," << y;
	EXPECT_EQ("1", Answer("vtl.get_wallmap(-152, 95)"));
	ASSERT_EQ("", Answer("vtl.set_elecmap(7, 8, 1, 1, 300)"));
	// The cell is one byte: 300 - 256 = 44.
	EXPECT_EQ(44, sim.electricityMap[8][7]);
	EXPECT_EQ("44", Answer("vtl.get_elecmap(7, 8)"));

	// Pressures are limited to 256 either way and lose their fraction towards zero, so -2.9 gives
	// -2 and not -3. The last case, without arguments, clears the whole grid, which the area check
	// further down needs.
	struct Case
	{
		const char* line;
		float value;
	} pressures[] = {
		{ "vtl.set_pressure(0, 0, 153, 96, 1000)", 256.0f },
		{ "vtl.set_pressure(0, 0, 153, 96, 2.9)", 2.0f },
		{ "vtl.set_pressure(0, 0, 153, 96, -2.9)", -2.0f },
		{ "vtl.set_pressure(0, 0, 153, 96, -1000)", -256.0f },
		{ "vtl.set_pressure()", 0.0f },
	};
	for (const Case& c : pressures)
	{
		SCOPED_TRACE(c.line);
		// 77 is none of the expected values, so both opposite corners prove that the line wrote to
		// them.
		sim.pv[0][0] = sim.pv[YCELLS - 1][XCELLS - 1] = 77.0f;
		ASSERT_EQ("", Answer(c.line));
		EXPECT_EQ(c.value, sim.pv[0][0]);
		EXPECT_EQ(c.value, sim.pv[YCELLS - 1][XCELLS - 1]);
	}

	// The four area members share the clipping: x at most 152, w at most 153 - x.
	ASSERT_EQ("", Answer("vtl.set_pressure(150, 90, 10, 10, 300)"));
	ASSERT_EQ("", Answer("vtl.set_gravity(150, 90, 10, 10, 5)"));
	for (int y = 88; y < YCELLS; y++)
		for (int x = 148; x < XCELLS; x++)
		{
			const bool inside = x >= 150 && y >= 90;
			EXPECT_EQ(inside ? 256.0f : 0.0f, sim.pv[y][x]) << x << "," << y;
			EXPECT_EQ(inside ? 5.0f : 0.0f, sim.gravmap[y * XCELLS + x]) << x << "," << y;
		}

	// A reset writes zeros, so every cell first gets a 1 to make the cleared ones stand out.
	for (int y = 0; y < YCELLS; y++)
		for (int x = 0; x < XCELLS; x++)
		{
			sim.vx[y][x] = sim.vy[y][x] = 1.0f;
			sim.gravx[y * XCELLS + x] = sim.gravy[y * XCELLS + x] = sim.gravp[y * XCELLS + x] = 1.0f;
		}
	ASSERT_EQ("", Answer("vtl.reset_velocity(2, 3, 4, 5)"));
	ASSERT_EQ("", Answer("vtl.reset_gravity_field(-2, -3, -4, -5)"));
	for (int y = 0; y < 10; y++)
		for (int x = 0; x < 10; x++)
		{
			// Width 4 from column 2 ends at 5, and height 5 from row 3 ends at 7. The gravity call
			// gave the same area with negative numbers and must clear the same cells.
			const float expected = x >= 2 && x < 6 && y >= 3 && y < 8 ? 0.0f : 1.0f;
			EXPECT_EQ(expected, sim.vx[y][x]) << x << "," << y;
			EXPECT_EQ(expected, sim.vy[y][x]);
			EXPECT_EQ(expected, sim.gravx[y * XCELLS + x]);
			EXPECT_EQ(expected, sim.gravy[y * XCELLS + x]);
			EXPECT_EQ(expected, sim.gravp[y * XCELLS + x]);
		}
}

TEST_F(LegacyTableTest, ResetSparkRestoresWhatSparksCarry)
{
	struct Case
	{
		int ctype;
		int type; // afterwards, 0 when removed
	} cases[] = { { PT_METL, PT_METL }, { 256, 0 }, { -1, 0 }, { 0, 0 } };
	int slots[4];
	for (int k = 0; k < 4; k++)
	{
		slots[k] = Place(10 + k, 10, PT_METL);
		ASSERT_GE(slots[k], 0);
		sim.PartChangeType(slots[k], 10 + k, 10, PT_SPRK);
		// Set by hand after the change to spark, so that values which name no usable element can
		// be carried: 256 is past the last number, -1 is below the first, and 0 is no particle.
		sim.parts[slots[k]].ctype = cases[k].ctype;
		sim.parts[slots[k]].life = 4;
	}
	const int metal = Place(20, 10, PT_METL);
	sim.parts[metal].life = 9;
	ASSERT_EQ("", Answer("vtl.reset_spark()"));
	for (int k = 0; k < 4; k++)
	{
		SCOPED_TRACE(cases[k].ctype);
		EXPECT_EQ(cases[k].type, sim.parts[slots[k]].type);
		// A removed particle's life is not checked, because a free slot uses that field as its
		// link in the free list.
		if (cases[k].type)
		{
			EXPECT_EQ(0, sim.parts[slots[k]].life);
		}
	}
	// This metal carried no spark, so its life must be left alone.
	EXPECT_EQ(9, sim.parts[metal].life);
	EXPECT_EQ("", sim.CheckMaps());
}

TEST_F(LegacyTableTest, Switches)
{
	// A switch answers when read and is quiet when written; toggle_pause answers the state it has
	// just set. For heat, 2 reads back as 0, whereas 5 given to ambient_heat reads back as 1.
	// legacyHeat holds the opposite of heat, so it is 0 once heat is on.
	ExpectAnswers({
		{ "vtl.set_pause()", "0" },
		{ "vtl.set_pause(1)", "" },
		{ "vtl.set_pause(-1)", "1" },
		{ "vtl.toggle_pause()", "0" },
		{ "vtl.toggle_pause()", "1" },
		{ "vtl.heat(2)", "" },
		{ "vtl.heat()", "0" },
		{ "vtl.heat(1)", "" },
		{ "vtl.heat()", "1" },
		{ "vtl.ambient_heat(5)", "" },
		{ "vtl.ambient_heat()", "1" },
		{ "vtl.decorations_enable(0)", "" },
		{ "vtl.decorations_enable()", "0" },
	});
	EXPECT_TRUE(model->GetPaused());
	EXPECT_EQ(0, sim.legacyHeat);
	EXPECT_TRUE(model->GetAmbientHeat());
	EXPECT_FALSE(model->GetDecoration());

	// The starting value is read, not assumed. Each call flips the switch and answers the new
	// value, so two calls end where they began.
	const int water = sim.waterEqualisation;
	EXPECT_EQ(std::to_string(!water), Answer("vtl.watertest()"));
	EXPECT_EQ(std::to_string(water), Answer("vtl.watertest()"));

	ASSERT_EQ("", Answer("vtl.newtonian_gravity(1)"));
	EXPECT_TRUE(sim.grav->IsEnabled());
	EXPECT_EQ("1", Answer("vtl.newtonian_gravity()"));
	ASSERT_EQ("", Answer("vtl.newtonian_gravity(0)"));
	EXPECT_FALSE(sim.grav->IsEnabled());
}

TEST_F(LegacyTableTest, PartsShareOneProxy)
{
	const int dust = Place(12, 13, PT_DUST);
	const std::string i = std::to_string(dust);
	// Indexing vtl.parts gives the same table each time and only changes its id, so after parts[2]
	// the variable a also means particle 2. A script cannot hold two particles this way.
	// Whole-number fields cut their value, 3.7 to 3.
	ExpectAnswers({
		{ "local a, b = vtl.parts[1], vtl.parts[2]; return a.id, rawequal(a, b)", "2, true" },
		{ "vtl.parts[" + i + "].type, vtl.parts[" + i + "].x, vtl.parts[" + i + "].y", "1, 12, 13" },
		{ "vtl.parts[" + i + "].temp = 400.5", "" },
		{ "vtl.parts[" + i + "].life = 3.7", "" },
		{ "vtl.parts[" + i + "].dcolor = 255", "" },
		{ "vtl.parts[" + i + "].dcolour", "255" },
		{ "vtl.parts[" + i + "].type = " + std::to_string(PT_SAND), "" },
		{ "vtl.parts[" + std::to_string(dust + 1) + "].type", "0" },
	});
	EXPECT_EQ(400.5f, sim.parts[dust].temp);
	EXPECT_EQ(3, sim.parts[dust].life);
	EXPECT_EQ(PT_SAND, sim.parts[dust].type);
}

// A free slot's life is the free list's link: a script that wrote it (or brought the slot to
// life by its type) sent the next creation out of the array. Writes to a slot that holds no
// particle do nothing, through every table that writes raw particle fields, and reads give 0.
TEST_F(LegacyTableTest, ScriptWritesToAFreeSlotDoNothing)
{
	struct Write
	{
		const char* line;
		const char* answer;
	};
	const Write writes[] = {
		{ "vtl.parts[1].life = 100000000", "" },
		{ "vtl.parts[1].type = 1", "" },
		{ "vtl.parts[1].x = 50", "" },
		{ "vtl.set_property('life', 100000000, 1)", "" },
		{ "vtl.set_property('type', 'dust', 1)", "" },
		{ "sim.partProperty(1, 'life', 100000000)", "nil" },
		{ "sim.partProperty(1, sim.FIELD_TYPE, 1)", "nil" },
		{ "sim.partPosition(1, 50, 50)", "" },
	};
	for (const Write& write : writes)
	{
		SCOPED_TRACE(write.line);
		// Starting from an empty simulation makes the three particles take slots 0, 1 and 2 in
		// every round, so the lines can name slot 1 as the free one.
		sim.ClearSim();
		for (int k = 0; k < 3; k++)
			ASSERT_EQ(Place(10 + k, 10, PT_DMND), k);
		sim.PartKill(1);
		const Particle before = sim.parts[1];
		EXPECT_EQ(write.answer, Answer(write.line));
		// Comparing the whole record also covers the link to the next free slot, which a read
		// through the table would show as 0.
		EXPECT_EQ(0, std::memcmp(&before, &sim.parts[1], sizeof before));
		EXPECT_EQ("", sim.CheckMaps());
		// The next two creations must take the freed slot 1 and then 3, the first one not used
		// yet. A damaged link would send the second creation elsewhere.
		EXPECT_EQ(1, Place(20, 20, PT_DMND));
		EXPECT_EQ(3, Place(21, 20, PT_DMND));
	}
	sim.PartKill(3);
	// Only id still answers for a free slot. Field names and element numbers are checked even
	// though the write itself would do nothing, so mistakes are still reported.
	ExpectAnswers({
		{ "vtl.parts[3].life, vtl.parts[3].type, vtl.parts[3].x, vtl.parts[3].id", "0, 0, 0, 3" },
		{ "vtl.parts[3].name", "console:1: Invalid property" },
		{ "vtl.parts[3].type = 300", "console:1: Unrecognised element number '300'" },
	});
}

TEST_F(LegacyTableTest, ElementTableKeysAndReads)
{
	// Keys are lower-case names as they were at start; equal names go to the higher number, so
	// the empty name names the highest number without a class.
	int highestUnnamed = 0;
	// The last match wins, which gives the highest number, the same one the shared empty key must
	// lead to.
	for (int t = 1; t < PT_NUM; t++)
		if (!sim.elements[t].Name || !*sim.elements[t].Name)
			highestUnnamed = t;
	ASSERT_GT(highestUnnamed, 0);
	// Floats are compared inside Lua against their exact text, as a printed answer could be
	// rounded. The description is pasted between single quotes, so it must not contain one.
	ExpectAnswers({
		{ "vtl.el.dust.id, vtl.el.watr.id, vtl.eltransition.watr.value", "1, 2, 2" },
		{ "vtl.el.water", "nil" },
		{ "vtl.el[''].id", std::to_string(highestUnnamed) },
		{ "vtl.el.dust.name, vtl.el.dust.weight, vtl.el.dust.menusection", "DUST, 85, " + std::to_string(sim.elements[PT_DUST].MenuSection) },
		{ "vtl.el.dust.heat == " + Exact(sim.elements[PT_DUST].Temperature), "true" },
		{ "vtl.el.dust.colour == vtl.el.dust.color", "true" },
		{ "vtl.el.dust.description == '" + std::string(sim.elements[PT_DUST].Description) + "'", "true" },
		{ "vtl.eltransition.watr.tempHighType", std::to_string(sim.elements[PT_WATR].HighTemperatureTransition) },
		{ "vtl.eltransition.watr.tempHighValue == " + Exact(sim.elements[PT_WATR].HighTemperature), "true" },
		{ "vtl.eltransition.watr.presLowValue == " + Exact(sim.elements[PT_WATR].LowPressure), "true" },
	});
}

TEST_F(LegacyTableTest, ElementWritesRunTheirFollowUps)
{
	Renderer& renderer = *model->GetRenderer();
	auto MarkCache = [&] {
		for (GraphicsCacheEntry& entry : renderer.graphicsCache)
			entry.isready = 1;
	};
	auto CacheCleared = [&] {
		for (const GraphicsCacheEntry& entry : renderer.graphicsCache)
			if (entry.isready)
				return false;
		return true;
	};
	auto MenuHas = [&](const std::string& name) {
		for (Menu* menu : model->GetMenuList())
			for (Tool* tool : menu->GetToolList())
				if (tool->GetName() == name)
					return true;
		return false;
	};

	// A new name is stored upper-cased and the menus show it; the key stays.
	ASSERT_EQ("", Answer("vtl.el.dust.name = 'abcd'"));
	EXPECT_STREQ("ABCD", sim.elements[PT_DUST].Name);
	EXPECT_TRUE(MenuHas("ABCD"));
	EXPECT_FALSE(MenuHas("DUST"));
	EXPECT_EQ("ABCD, 1", Answer("vtl.el.dust.name, vtl.el.dust.id"));

	// Weight rebuilds the movement table: water heavier than sand lets sand no longer sink.
	const unsigned char before = sim.moveTable[PT_SAND][PT_WATR];
	ASSERT_EQ("", Answer("vtl.el.watr.weight = 100"));
	EXPECT_EQ(100, sim.elements[PT_WATR].Weight);
	EXPECT_NE(before, sim.moveTable[PT_SAND][PT_WATR]);

	// Colour and properties clear every cached drawing answer; other fields leave them.
	MarkCache();
	// The cache was marked ready just before, so it has to be still marked after this write;
	// otherwise the colour check below would prove nothing.
	ASSERT_EQ("", Answer("vtl.el.dust.hardness = 3"));
	EXPECT_FALSE(CacheCleared());
	ASSERT_EQ("", Answer("vtl.el.dust.colour = 0xFF0000"));
	EXPECT_TRUE(CacheCleared());
	EXPECT_EQ(0xFF0000, sim.elements[PT_DUST].Colour);
	MarkCache();
	// Writing the value already there clears the cache as well: the follow-up belongs to the
	// write, not to a change of value.
	ASSERT_EQ("", Answer("vtl.el.dust.properties = vtl.el.dust.properties"));
	EXPECT_TRUE(CacheCleared());

	// Menu section and visibility move the tool between menus.
	ASSERT_EQ("", Answer("vtl.el.dust.menu = 0"));
	EXPECT_FALSE(MenuHas("ABCD"));
	ASSERT_EQ("", Answer("vtl.el.dust.menu = 1; vtl.el.dust.menusection = 3"));
	EXPECT_EQ(3, sim.elements[PT_DUST].MenuSection);
	EXPECT_TRUE(MenuHas("ABCD"));

	// Byte fields keep the low byte; the description is the record's own copy.
	ASSERT_EQ("", Answer("vtl.el.dust.hconduct = 300; vtl.el.dust.description = 'fine ' .. 'grains'"));
	// 300 - 256 = 44.
	EXPECT_EQ(44, sim.elements[PT_DUST].HeatConduct);
	EXPECT_STREQ("fine grains", sim.elements[PT_DUST].Description);
	// The description was joined at run time and no Lua variable holds it. Reading it after a full
	// collection shows that the element does not point into Lua's memory.
	EXPECT_EQ("44, fine grains", Answer("collectgarbage(); return vtl.el.dust.hconduct, vtl.el.dust.description"));

	// Transitions accept none (-1), an element and the element's own choice (256).
	ASSERT_EQ("", Answer("vtl.eltransition.watr.tempHighType = -1; vtl.eltransition.watr.tempLowType = 256; "
	                     "vtl.eltransition.watr.presHighValue = 12.5"));
	// These are the two ends of the accepted range, next to the refused -2 and 257 in the test of
	// bad arguments.
	EXPECT_EQ(-1, sim.elements[PT_WATR].HighTemperatureTransition);
	EXPECT_EQ(256, sim.elements[PT_WATR].LowTemperatureTransition);
	EXPECT_EQ(12.5f, sim.elements[PT_WATR].HighPressure);
}
