// The world record, element records, catalogues and property descriptors.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include "graphics/RenderConstants.h"
#include "simulation/Brush.h"
#include "simulation/DrawingContext.h"
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementClasses.h"

namespace
{
	// The caller owns the world, which is freed when the pointer goes out of scope.
	std::unique_ptr<Simulation> NewSim()
	{
		return std::unique_ptr<Simulation>(new Simulation());
	}

	// The catalogue test only compares this function's address.
	PixelBuffer* StubWallIcon(int, int, int) { return nullptr; }
}

TEST(WorldModel, ParticleLayout)
{
	EXPECT_EQ(sizeof(Particle), 56u);
	// Cells are 4 pixels wide: 612 / 4 = 153 and 384 / 4 = 96. NPART is 612 * 384, one slot for
	// every pixel.
	EXPECT_EQ(XCELLS, 153);
	EXPECT_EQ(YCELLS, 96);
	EXPECT_EQ(NPART, 235008);
	// An entry keeps the type in its low 8 bits and the slot above them: 5 * 256 + 1 = 1281.
	EXPECT_EQ(PMAP(5, PT_DUST), 1281);
	// Half is added before truncating: 10.49 becomes 10.99 and gives 10, 20.5 becomes 21.
	EXPECT_EQ(PixelOf(10.49f), 10);
	EXPECT_EQ(PixelOf(20.5f), 21);
}

TEST(WorldModel, NewSimulationHasDefinedAndDefaultRecords)
{
	auto sim = NewSim();
	EXPECT_EQ(sim->elementsDefined, 173);
	int enabled = 0;
	// The loop runs over the whole table and not just the defined part, so a default record that
	// was enabled would show in the count.
	for (int t = 0; t < PT_NUM; t++)
		enabled += sim->elements[t].Enabled ? 1 : 0;
	EXPECT_EQ(enabled, 172); // 146 exists but is disabled
	EXPECT_EQ(sim->elements[146].Enabled, 0);
	// Numbers past the last defined element keep the default record, so indexing the table with
	// them still finds valid, disabled data.
	for (int t = 173; t < PT_NUM; t++)
	{
		SCOPED_TRACE(t);
		EXPECT_STREQ(sim->elements[t].Identifier, "DEFAULT_INVALID");
		EXPECT_EQ(sim->elements[t].Enabled, 0);
	}
	EXPECT_EQ(sim->edgeMode, 0);
	EXPECT_EQ(sim->legacyHeat, 0);
	// The free list starts at slot 0, so that is the slot the first particle gets.
	EXPECT_EQ(sim->freeListHead, 0);
	EXPECT_EQ(sim->lastActiveIndex, 0);
	EXPECT_EQ(sim->portalOffsetX[3], 1);
	EXPECT_EQ(sim->portalOffsetY[0], -1);
	// ASSERT stops at the first wrong count instead of reporting each type.
	for (int t = 0; t < PT_NUM; t++)
		ASSERT_EQ(sim->elementCount[t], 0);
}

TEST(WorldModel, ConstructAndDestroyRepeatedly)
{
	for (int k = 0; k < 3; k++)
	{
		auto sim = NewSim();
		// Slot 0 each time shows that no particle or free list survives from the world before.
		EXPECT_EQ(sim->PartCreate(SLOT_NORMAL, 100, 100, PT_SAND), 0);
	}
}

TEST(ElementRecord, Defaults)
{
	Element e;
	EXPECT_STREQ(e.Identifier, "DEFAULT_INVALID");
	EXPECT_STREQ(e.Name, "");
	EXPECT_EQ(e.Colour, 0xFF00FF);
	// The default drag is negative zero. A float comparison takes it as equal to 0.0, so the test
	// looks at the bits.
	uint32_t bits;
	std::memcpy(&bits, &e.AirDrag, 4);
	EXPECT_EQ(bits, 0x80000000u);
	EXPECT_EQ(e.AirLoss, 1.0f);
	EXPECT_EQ(e.Loss, 1.0f);
	EXPECT_EQ(e.Hardness, 30);
	EXPECT_EQ(e.Weight, 50);
	EXPECT_EQ(e.Temperature, 273.15f);
	EXPECT_EQ(e.HeatConduct, 128);
	EXPECT_STREQ(e.Description, "No description");
	EXPECT_EQ(e.State, ST_SOLID);
	EXPECT_EQ(e.Properties, TYPE_SOLID);
	// Pressure is clamped to -256..256, so limits of 257 and -257 are out of its reach and an
	// element without its own limits never changes by pressure.
	EXPECT_EQ(e.HighPressure, 257.0f);
	EXPECT_EQ(e.LowPressure, -257.0f);
	EXPECT_EQ(e.HighTemperature, 10000.0f);
	EXPECT_EQ(e.LowTemperature, -1.0f);
	// -1 is not an element number, as those start at 0.
	EXPECT_EQ(e.HighPressureTransition, -1);
	EXPECT_EQ(e.LowTemperatureTransition, -1);
	EXPECT_EQ(e.Update, nullptr);
	EXPECT_EQ(e.Graphics, &Element::DefaultGraphics);
	EXPECT_EQ(e.Enabled, 0);
}

TEST(ElementRecord, CopyIsPlainElementAndKeepsValues)
{
	Element_SAND sand;
	// The copy keeps only the Element part of the object. Whatever a derived element sets up must
	// therefore sit in fields of the base, because the catalogue stores its elements by value as
	// plain Element.
	Element copy(sand);
	EXPECT_STREQ(copy.Identifier, "DEFAULT_PT_SAND");
	EXPECT_EQ(typeid(copy), typeid(Element));
	// Assignment must also replace the defaults the target was built with.
	Element target;
	target = sand;
	EXPECT_EQ(typeid(target), typeid(Element));
	EXPECT_STREQ(target.Identifier, "DEFAULT_PT_SAND");
}

TEST(ElementRecord, PropertyLists)
{
	struct Row { const char* name; int type; };
	// The order counts as well as the content: the lists are compared index by index.
	const Row elementRows[] = {
		{ "Name", 5 }, { "Colour", 1 }, { "Color", 1 }, { "MenuVisible", 2 }, { "MenuSection", 2 },
		{ "Advection", 4 }, { "AirDrag", 4 }, { "AirLoss", 4 }, { "Loss", 4 }, { "Collision", 4 },
		{ "Gravity", 4 }, { "Diffusion", 4 }, { "HotAir", 4 }, { "Falldown", 2 }, { "Flammable", 2 },
		{ "Explosive", 2 }, { "Meltable", 2 }, { "Hardness", 2 }, { "Weight", 2 }, { "Temperature", 4 },
		{ "HeatConduct", 7 }, { "Description", 5 }, { "State", 6 }, { "Properties", 2 },
		{ "LowPressure", 4 }, { "LowPressureTransition", 2 }, { "HighPressure", 4 },
		{ "HighPressureTransition", 2 }, { "LowTemperature", 4 }, { "LowTemperatureTransition", 2 },
		{ "HighTemperature", 4 }, { "HighTemperatureTransition", 2 },
	};
	auto list = Element::GetPropertyList();
	// The sizes must agree before the loop, which indexes both lists with the same k.
	ASSERT_EQ(list.size(), std::size(elementRows));
	for (size_t k = 0; k < list.size(); k++)
	{
		SCOPED_TRACE(elementRows[k].name);
		EXPECT_STREQ(list[k].Name, elementRows[k].name);
		EXPECT_EQ(list[k].Type, elementRows[k].type);
	}
	// Both spellings lead to the same field.
	EXPECT_EQ(list[1].Offset, list[2].Offset);

	// Writing through a descriptor reaches the named field.
	Element e;
	// Offset is a distance in bytes from the start of the record, hence the step through char*.
	// The field's real type must be used for the write.
	for (const auto& d : list)
		if (!std::strcmp(d.Name, "Weight"))
			*reinterpret_cast<int*>(reinterpret_cast<char*>(&e) + d.Offset) = 77;
	EXPECT_EQ(e.Weight, 77);

	const Row particleRows[] = {
		{ "type", 0 }, { "life", 0 }, { "ctype", 0 }, { "x", 4 }, { "y", 4 }, { "vx", 4 }, { "vy", 4 },
		{ "temp", 4 }, { "flags", 3 }, { "tmp", 2 }, { "tmp2", 2 }, { "dcolour", 3 },
	};
	// Later lines rely on positions in this list: 7 is temp and 11 is dcolour.
	auto plist = Particle::GetPropertyList();
	ASSERT_EQ(plist.size(), std::size(particleRows));
	for (size_t k = 0; k < plist.size(); k++)
	{
		SCOPED_TRACE(particleRows[k].name);
		EXPECT_STREQ(plist[k].Name, particleRows[k].name);
		EXPECT_EQ(plist[k].Type, particleRows[k].type);
	}
	Particle p{};
	p.temp = 0;
	*reinterpret_cast<float*>(reinterpret_cast<char*>(&p) + plist[7].Offset) = 300.0f;
	EXPECT_EQ(p.temp, 300.0f);
	EXPECT_EQ(plist[11].Offset, (int)offsetof(Particle, dcolour));
}

TEST(ElementRecord, DefaultGraphicsOfAGas)
{
	auto sim = NewSim();
	DrawingContext ren{ sim.get(), {} };
	Particle p{};
	p.type = PT_GAS;
	// All of the low 12 bits are set, plus one bit above them, to show which part of the mode a
	// gas clears.
	int mode = 0xFFF | 0x100000, cola = 255, colr = 255, colg = 101, colb = 0;
	int firea = 0, firer = 0, fireg = 0, fireb = 0;
	EXPECT_EQ(Element::DefaultGraphics(&ren, &p, 0, 0, &mode, &cola, &colr, &colg, &colb, &firea, &firer, &fireg, &fireb), 1);
	// A gas drops the low 12 bits and gains the fire modes, while the higher bit stays.
	EXPECT_EQ(mode & 0xFFF, 0);
	EXPECT_TRUE(mode & FIRE_BLEND);
	EXPECT_TRUE(mode & DECO_FIRE);
	EXPECT_TRUE(mode & 0x100000);
	// The fire colour is half the pixel colour, rounded down: 255 gives 127 and 101 gives 50. The
	// strength is 125.
	EXPECT_EQ(firer, 127);
	EXPECT_EQ(fireg, 50);
	EXPECT_EQ(fireb, 0);
	EXPECT_EQ(firea, 125);

	// A liquid blurs, a radioactive element glows.
	sim->elements[PT_WATR].Properties |= PROP_RADIOACTIVE;
	p.type = PT_WATR;
	// Unlike the gas, a liquid keeps the low bits it came with, and the blur and the glow are both
	// added to them.
	mode = 1;
	Element::DefaultGraphics(&ren, &p, 0, 0, &mode, &cola, &colr, &colg, &colb, &firea, &firer, &fireg, &fireb);
	EXPECT_EQ(mode, (int)(1 | PMODE_BLUR | PMODE_GLOW));
}

TEST(Catalogues, ElementIdentifiersInNumberOrder)
{
	// A word's position is its element number, so a new element belongs at the end. 116 and 146
	// hold the places of elements whose identifiers are just their numbers.
	const char* names =
		"NONE DUST WATR OIL FIRE STNE LAVA GUNP NITR CLNE GAS PLEX GOO ICEI METL SPRK SNOW WOOD NEUT PLUT PLNT ACID "
		"VOID WTRV CNCT DSTW SALT SLTW DMND BMTL BRMT PHOT URAN WAX MWAX PSCN NSCN LNTG INSL BHOL WHOL RBDM LRBD NTCT "
		"SAND GLAS PTCT BGLA THDR PLSM ETRD NICE NBLE BTRY LCRY STKM SWCH SMKE DESL COAL LO2 O2 INWR YEST DYST THRM "
		"GLOW BRCK HFLM FIRW FUSE FSEP AMTR BCOL PCLN HSWC IRON MORT LIFE DLAY CO2 DRIC CBNW STOR PVOD CONV CAUS LIGH "
		"TESC DEST SPNG RIME FOG BCLN LOVE DEUT WARP PUMP FWRK PIPE FRZZ FRZW GRAV BIZR BIZRG BIZRS INST ISOZ ISZS "
		"PRTI PRTO PSTE PSTS ANAR VINE INVIS 116 SPAWN2 SPAWN SHLD1 SHLD2 SHLD3 SHLD4 LOLZ WIFI FILT ARAY BRAY STKM2 "
		"BOMB C5 SING QRTZ PQRT EMP BREC ELEC ACEL DCEL BANG IGNT BOYL GEL TRON TTAN EXOT 146 EMBR H2 SOAP NBHL NWHL "
		"MERC PBCN GPMP CLST WIRE GBMB FIGH FRAY REPL PPIP DTEC DMG TSNS VIBR BVBR CRAY PSTN FRME GOLD TUNG PSNS";
	std::vector<Element> list = BuildElementList();
	ASSERT_EQ(list.size(), 173u);
	std::istringstream words(names);
	std::string word;
	for (int n = 0; words >> word; n++)
	{
		SCOPED_TRACE(n);
		// Stops the test before list[n] can run past the end if the names outnumber the elements.
		ASSERT_LT(n, 173);
		EXPECT_EQ(std::string(list[n].Identifier), "DEFAULT_PT_" + word);
		EXPECT_EQ(list[n].Enabled, n == 146 ? 0 : 1);
	}
	EXPECT_STREQ(list[68].Identifier, "DEFAULT_PT_HFLM");
}

TEST(Catalogues, ToolsWallsAndSections)
{
	auto tools = BuildToolList();
	const char* ids[] = { "DEFAULT_TOOL_HEAT", "DEFAULT_TOOL_COOL", "DEFAULT_TOOL_AIR", "DEFAULT_TOOL_VAC",
		"DEFAULT_TOOL_PGRV", "DEFAULT_TOOL_NGRV" };
	ASSERT_EQ(tools.size(), 6u);
	// Position matters here too, as the tools are checked by index.
	for (int k = 0; k < 6; k++)
		EXPECT_STREQ(tools[k]->Identifier, ids[k]);

	auto walls = BuildWallTypes();
	ASSERT_EQ(walls.size(), 16u);
	EXPECT_STREQ(walls[WL_WALL].name, "WALL");
	EXPECT_EQ(walls[WL_WALL].colour, 0x808080);
	EXPECT_EQ(walls[WL_WALL].drawStyle, 3);
	EXPECT_STREQ(walls[WL_WALL].description, "Basic wall, blocks everything.");
	EXPECT_EQ(walls[WL_GRAV].glowColour, 0xAA9900);
	// The renderer installs the icon generator (tests/renderer check its own).
	for (const WallType& wall : walls)
		EXPECT_EQ(wall.iconGenerator, nullptr);
	// The generator is global and goes into the tables built after this call.
	SetWallIconGenerator(&StubWallIcon);
	EXPECT_EQ(BuildWallTypes()[WL_FAN].iconGenerator, &StubWallIcon);
	// Reset it, or later tests in the same process would find the stub in their wall tables.
	SetWallIconGenerator(nullptr);
	// Valid numbers are 0 to 15; outside them the lookup gives null, which callers must expect.
	EXPECT_EQ(GlobalWallType(16), nullptr);
	EXPECT_EQ(GlobalWallType(-1), nullptr);
	EXPECT_STREQ(GlobalWallType(15)->name, "ENERGY WALL");

	auto sections = BuildMenuSections();
	ASSERT_EQ(sections.size(), 15u);
	EXPECT_STREQ(sections[SC_GAS].name, "Gasses");
	// Plain char may be signed, and 0xC1 would then compare as a negative number.
	EXPECT_EQ((unsigned char)sections[SC_WALL].icon[0], 0xC1);
	EXPECT_EQ((unsigned char)sections[SC_DECO].icon[0], 0xE4);
	EXPECT_EQ(sections[SC_DECO].visible, 1);
	EXPECT_EQ(sections[SC_DECO].itemCount, 0);

	auto ids2 = BuildGolElementIds();
	ASSERT_EQ(ids2.size(), 24u);
	// The numbers are not one unbroken range: they jump from 89 at index 11 to 134 at index 12. An
	// element number cannot be worked out by adding an offset to the index.
	EXPECT_EQ(ids2[11], 89);
	EXPECT_EQ(ids2[12], 134);
	EXPECT_EQ(ids2[19], 142); // 141 is skipped
}

// Each life type's description carries its rule as B<digits>/S<digits>[/states]; the rule
// rows must say the same.
TEST(Catalogues, LifeRulesAgreeWithDescriptions)
{
	auto types = BuildGolTypes();
	auto rules = BuildGolRules();
	ASSERT_EQ(types.size(), 24u);
	// One row more than there are types: row 0 stands for no type, so the rule of type g is in row
	// g + 1.
	ASSERT_EQ(rules.size(), 25u);
	// Anchored at the end only, so other words may come before the rule. Group 4 is the number of
	// states without its slash.
	std::regex form("B([0-9]*)/S([0-9]*)(/([0-9]+))?$");
	for (int g = 0; g < 24; g++)
	{
		SCOPED_TRACE(types[g].name);
		EXPECT_EQ(types[g].number, g);
		std::string desc = types[g].description;
		if (g == 0)
			desc = "B3/S23"; // written out in words
		std::smatch m;
		ASSERT_TRUE(std::regex_search(desc, m, form));
		// One entry per neighbour count from 0 to 8: bit 2 means birth and bit 1 survival. B3/S23
		// gives 1 for two neighbours and 2 | 1 = 3 for three.
		int expected[9] = {};
		for (char c : m[1].str())
			expected[c - '0'] |= 2;
		for (char c : m[2].str())
			expected[c - '0'] |= 1;
		// A rule that names no number of states has two.
		int states = m[4].matched ? std::stoi(m[4].str()) : 2;
		for (int n = 0; n < 9; n++)
			EXPECT_EQ(rules[g + 1][n], expected[n]) << "neighbours " << n;
		EXPECT_EQ(rules[g + 1][9], states);
	}
	// Row 0 has no births and no survival, but still two states.
	for (int n = 0; n < 10; n++)
		EXPECT_EQ(rules[0][n], n == 9 ? 2 : 0);
}

TEST(Brush, PlainBrushMaskIsFull)
{
	// The arguments are radii: 2 * 2 + 1 = 5 wide and 2 * 1 + 1 = 3 high, which makes the 15 bytes
	// checked below.
	Brush brush(2, 1);
	EXPECT_EQ(brush.GetWidth(), 5);
	EXPECT_EQ(brush.GetHeight(), 3);
	const unsigned char* mask = brush.GetBitmap();
	for (int k = 0; k < 15; k++)
		EXPECT_EQ(mask[k], 255);
	// A second call must return the same mask, so the pointer taken above stays usable.
	EXPECT_EQ(brush.GetBitmap(), mask);
}

