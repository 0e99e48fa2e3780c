// Record values of the inert, water, gas, organic, metal, energy, nuclear, shield and bizarre
// elements, as BuildElementList() builds them.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "simulation/elements/ElementClasses.h"

namespace
{
	// Record defaults of the transition thresholds: "no transition".
	constexpr float NoHighP = 257.0f;
	// Each threshold in a row is followed by its transition, and this value goes with transition
	// -1, no target. All rows of the table below leave the low-pressure side this way.
	constexpr float NoLowP = -257.0f;
	// SOAP is the exception to this constant: its row gives -1.0f as the high threshold, also with
	// transition -1. A threshold is compared even where no transition follows, so the two values
	// can't be exchanged.
	constexpr float NoHighT = 10000.0f;
	// Lies below every starting temperature in the table; the coldest there is NICE at 35.0f.
	constexpr float NoLowT = -1.0f;

	// Rows fill this struct by position, so the order of the members is the order of the values in
	// each row. Moving a member means moving its value in all rows; two swapped floats still
	// compile and show up only as failed comparisons. There is no member for Enabled, because the
	// test asks for 1 in every row.
	struct ExpectedRecord
	{
		int number;
		const char* identifier;
		// Can differ from the end of the identifier: PT_O2 shows OXYG, PT_LNTG shows LN2 and
		// PT_SPAWN2 shows SPWN2.
		const char* name;
		// Red, green and blue from the high byte down: WATR's 0x2030D0 is red 32, green 48, blue
		// 208.
		int colour;
		int menuVisible;
		// An SC_ constant or a bare number. FRZW and SHLD4 both use 16, the first with menuVisible
		// 1 and the second with 0, so neither value follows from the other.
		int menuSection;

		// Signs count here: ANAR has advection -0.7f, airDrag -0.02f and gravity -0.1f, where DUST
		// has the same sizes without the minus.
		float advection, airDrag, airLoss, loss, collision, gravity, diffusion, hotAir;
		// Falldown can't be read off the type bits. DUST has 1 and WATR 2, but SMKE and CO2 are
		// TYPE_GAS with 1, and FRZW is TYPE_PART with 2. Weight may be negative: NEUT and ELEC
		// have -1.
		int falldown, flammable, explosive, meltable, hardness, weight;

		// Not bound by the thresholds of its own row: FRZW has 120.0f here with a high threshold
		// of 53.0f.
		float temperature;
		int heatConduct;
		const char* description;
		int state;
		// A whole bit mask, type bit and flags together, so an extra flag fails the row just as a
		// missing one does.
		int properties;

		// From here on thresholds and targets alternate: high pressure, low pressure, high
		// temperature, low temperature. A target is an element number, -1 for none, PT_NONE for
		// removal or PT_NUM for the special case, so GAS reads as 6.0f to PT_OIL and SHLD4 as
		// 40.0f to PT_NONE.
		float highPressure;
		int highPressureTransition;
		float lowPressure;
		int lowPressureTransition;
		// NICE and LNTG lead to each other across a narrow gap: NICE has 63.1f here with target
		// PT_LNTG, and LNTG has 63.0f as its low threshold with target PT_NICE. Rounding either to
		// whole degrees would close the gap.
		float highTemperature;
		int highTemperatureTransition;
		float lowTemperature;
		int lowTemperatureTransition;
	};

	// One or two elements of each family, plus every one with an odd value: a state byte that
	// contradicts its type bits, a positive-zero or negative AirDrag, a special (PT_NUM) or
	// removing (PT_NONE) transition, a section no menu shows, a negative weight.
	const ExpectedRecord expectedRecords[] = {
		{ PT_DUST, "DEFAULT_PT_DUST", "DUST", 0xFFE0A0, 1, SC_POWDERS,
			0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f, 1, 10, 0, 0, 30, 85,
			295.15f, 70, "Very light dust. Flammable.", ST_SOLID, TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_GAS, "DEFAULT_PT_GAS", "GAS", 0xE0FF20, 1, SC_GAS,
			1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.75f, 0.001f, 0, 600, 0, 0, 1, 1,
			297.15f, 42, "Diffuses quickly and flammable. Liquefies into OIL under pressure.", ST_GAS, TYPE_GAS | PROP_NEUTPASS,
			6.0f, PT_OIL, NoLowP, -1, 573.0f, PT_FIRE, NoLowT, -1 },
		{ PT_LNTG, "DEFAULT_PT_LNTG", "LN2", 0x80A0DF, 1, SC_LIQUID,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 0, 30,
			70.15f, 70, "Liquid Nitrogen. Very cold, disappears whenever it touches anything warmer.", ST_SOLID, TYPE_LIQUID,
			NoHighP, -1, NoLowP, -1, 77.0f, PT_NONE, 63.0f, PT_NICE },
		{ PT_NICE, "DEFAULT_PT_NICE", "NICE", 0xC0E0FF, 1, SC_SOLIDS,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0005f, 0, 0, 0, 0, 20, 100,
			35.0f, 46, "Nitrogen Ice. Very cold, will melt into LN2 when heated only slightly.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, 63.1f, PT_LNTG, NoLowT, -1 },
		{ PT_SMKE, "DEFAULT_PT_SMKE", "SMKE", 0x222222, 1, SC_GAS,
			0.9f, 0.04f, 0.97f, 0.2f, 0.0f, -0.1f, 0.0f, 0.001f, 1, 0, 0, 0, 1, 1,
			615.15f, 88, "Smoke, created by fire.", ST_SOLID, TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, 625.0f, PT_FIRE, NoLowT, -1 },
		{ PT_GRAV, "DEFAULT_PT_GRAV", "GRAV", 0xFFE0A0, 1, SC_POWDERS,
			0.7f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1, 10, 0, 0, 30, 85,
			295.15f, 70, "Very light dust. Changes colour based on velocity.", ST_SOLID, TYPE_PART,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_PSTE, "DEFAULT_PT_PSTE", "PSTE", 0xAA99AA, 1, SC_LIQUID,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 31,
			293.15f, 29, "Colloid, Hardens under pressure.", ST_LIQUID, TYPE_LIQUID,
			0.5f, PT_PSTS, NoLowP, -1, 747.0f, PT_BRCK, NoLowT, -1 },
		{ PT_SPAWN2, "DEFAULT_PT_SPAWN2", "SPWN2", 0xAAAAAA, 0, SC_SOLIDS,
			0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			295.15f, 0, "STK2 spawn point.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_WATR, "DEFAULT_PT_WATR", "WATR", 0x2030D0, 1, SC_LIQUID,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 30,
			293.15f, 29, "Conducts electricity, freezes, and extinguishes fires.", ST_LIQUID,
			TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, 373.0f, PT_WTRV, 273.15f, PT_ICEI },
		{ PT_SLTW, "DEFAULT_PT_SLTW", "SLTW", 0x4050F0, 1, SC_LIQUID,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 35,
			295.15f, 75, "Saltwater, conducts electricity, difficult to freeze.", ST_LIQUID,
			TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, 383.0f, PT_NUM, 252.05f, PT_ICEI },
		{ PT_WTRV, "DEFAULT_PT_WTRV", "WTRV", 0xA0A0FF, 1, SC_GAS,
			1.0f, 0.01f, 0.99f, 0.3f, -0.1f, -0.1f, 0.75f, 0.0003f, 0, 0, 0, 0, 4, 1,
			395.15f, 48, "Steam. Produced from hot water.", ST_GAS, TYPE_GAS,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, 371.0f, PT_NUM },
		{ PT_RIME, "DEFAULT_PT_RIME", "RIME", 0xCCCCCC, 1, SC_SOLIDS,
			0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 30, 100,
			243.15f, 100, "Solid, created when steam cools rapidly and goes through sublimation.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, 273.15f, PT_WATR, NoLowT, -1 },
		{ PT_FRZW, "DEFAULT_PT_FRZW", "FRZW", 0x1020C0, 1, 16,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 30,
			120.0f, 29, "Freeze water. Hybrid liquid formed when Freeze powder melts.", ST_LIQUID, TYPE_PART,
			NoHighP, -1, NoLowP, -1, 53.0f, PT_ICEI, NoLowT, -1 },

		{ PT_O2, "DEFAULT_PT_O2", "OXYG", 0x80A0FF, 1, SC_GAS,
			2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 3.0f, 0.0f, 0, 0, 0, 0, 0, 1,
			295.15f, 70, "Oxygen gas. Ignites easily.", ST_GAS, TYPE_GAS,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, 90.0f, PT_LO2 },
		{ PT_CO2, "DEFAULT_PT_CO2", "CO2", 0x666666, 1, SC_GAS,
			2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.1f, 1.0f, 0.0f, 1, 0, 0, 0, 0, 1,
			295.15f, 88, "Carbon Dioxide. Heavy gas, drifts downwards. Carbonates water and turns to dry ice when cold.",
			ST_GAS, TYPE_GAS,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, 194.65f, PT_DRIC },

		{ PT_SOAP, "DEFAULT_PT_SOAP", "SOAP", 0xF5F5DC, 1, SC_LIQUID,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 35,
			293.15f, 29, "Soap. Creates bubbles. Washes off deco color.", ST_LIQUID,
			TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, -1.0f, -1, -1.0f, -1 },

		{ PT_GOO, "DEFAULT_PT_GOO", "GOO", 0x804000, 1, SC_SOLIDS,
			0.0f, 0.0f, 0.97f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 12, 100,
			295.15f, 75, "Deforms and disappears under pressure.", ST_SOLID,
			TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_SPNG, "DEFAULT_PT_SPNG", "SPNG", 0xFFBE30, 1, SC_SOLIDS,
			0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 20, 0, 0, 30, 100,
			295.15f, 251, "Sponge, absorbs water. Is not a moving solid.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, 2730.0f, PT_FIRE, NoLowT, -1 },

		{ PT_BMTL, "DEFAULT_PT_BMTL", "BMTL", 0x505070, 1, SC_SOLIDS,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 1, 1, 100,
			295.15f, 251, "Breakable metal. Common conductive building material, can melt and break under pressure.",
			ST_SOLID, TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC,
			1.0f, PT_NUM, NoLowP, -1, 1273.0f, PT_LAVA, NoLowT, -1 },
		{ PT_GOLD, "DEFAULT_PT_GOLD", "GOLD", 0xDCAD2C, 1, SC_SOLIDS,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 1, 0, 100,
			295.15f, 251, "Corrosion resistant metal, will reverse corrosion of iron.", ST_SOLID,
			TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, 1337.0f, PT_LAVA, NoLowT, -1 },

		{ PT_NEUT, "DEFAULT_PT_NEUT", "NEUT", 0x20E0FF, 1, SC_NUCLEAR,
			0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.01f, 0.002f, 0, 0, 0, 0, 0, -1,
			299.15f, 60, "Neutrons. Interact with matter in odd ways.", ST_GAS,
			TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_ELEC, "DEFAULT_PT_ELEC", "ELEC", 0xDFEFFF, 1, SC_NUCLEAR,
			0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, -1,
			495.15f, 251, "Electrons. Sparks electronics, reacts with NEUT and WATR.", ST_GAS,
			TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_AMTR, "DEFAULT_PT_AMTR", "AMTR", 0x808080, 1, SC_NUCLEAR,
			0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 1.0f, 0.0f, 0, 0, 0, 0, 0, 100,
			295.15f, 70, "Anti-Matter, destroys a majority of particles.", ST_NONE, TYPE_PART,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_ISZS, "DEFAULT_PT_ISZS", "ISZS", 0x662089, 1, SC_NUCLEAR,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0007f, 0, 0, 0, 1, 1, 100,
			140.0f, 251, "Solid form of ISOZ, slowly decays into PHOT.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, 300.0f, PT_ISOZ, NoLowT, -1 },
		{ PT_SING, "DEFAULT_PT_SING", "SING", 0x242424, 1, SC_NUCLEAR,
			0.7f, 0.36f, 0.96f, 0.8f, 0.1f, 0.12f, 0.0f, -0.001f, 1, 0, 0, 0, 0, 86,
			295.15f, 70, "Singularity. Creates huge amounts of negative pressure and destroys everything.", ST_SOLID,
			TYPE_PART | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_BIZR, "DEFAULT_PT_BIZR", "BIZR", 0x00FF77, 1, SC_LIQUID,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 30,
			295.15f, 29, "Bizarre... contradicts the normal state changes. Paints other elements with its deco color.",
			ST_LIQUID, TYPE_LIQUID,
			NoHighP, -1, NoLowP, -1, 400.0f, PT_BIZRS, 100.0f, PT_BIZRG },
		{ PT_ANAR, "DEFAULT_PT_ANAR", "ANAR", 0xFFFFEE, 1, SC_POWDERS,
			-0.7f, -0.02f, 0.96f, 0.8f, 0.1f, -0.1f, 0.0f, 0.0f, 1, 0, 0, 0, 30, 85,
			295.15f, 70, "Anti-air. Very light dust, which behaves opposite gravity.", ST_SOLID, TYPE_PART,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_SHLD4, "DEFAULT_PT_SHLD4", "SHD4", 0x212121, 0, 16,
			0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			295.15f, 0, "Shield lvl 4.", ST_SOLID, TYPE_SOLID | PROP_LIFE_DEC,
			40.0f, PT_NONE, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
	};

	// Every element whose record these families own.
	const int ownedElements[] = {
		PT_DUST, PT_OIL, PT_STNE, PT_GAS, PT_CNCT, PT_SALT, PT_WAX, PT_MWAX, PT_LNTG, PT_SAND, PT_BGLA,
		PT_NICE, PT_SMKE, PT_DESL, PT_LO2, PT_DYST, PT_BRCK, PT_DRIC, PT_GRAV, PT_PSTE, PT_SPAWN2, PT_SPAWN,
		PT_WATR, PT_ICEI, PT_SNOW, PT_WTRV, PT_DSTW, PT_SLTW, PT_CBNW, PT_RIME, PT_FOG, PT_FRZZ, PT_FRZW,
		PT_ACID, PT_NBLE, PT_O2, PT_CO2, PT_CAUS, PT_BOYL, PT_H2,
		PT_SOAP,
		PT_GOO, PT_WOOD, PT_PLNT, PT_COAL, PT_YEST, PT_FUSE, PT_FSEP, PT_BCOL, PT_SPNG, PT_VINE, PT_GEL,
		PT_BMTL, PT_BRMT, PT_GLAS, PT_IRON, PT_FILT, PT_QRTZ, PT_PQRT, PT_BREC, PT_TTAN, PT_CLST, PT_GOLD,
		PT_NEUT, PT_PHOT, PT_ELEC,
		PT_PLUT, PT_URAN, PT_GLOW, PT_AMTR, PT_DEUT, PT_WARP, PT_ISOZ, PT_ISZS, PT_SING, PT_EXOT, PT_VIBR, PT_BVBR,
		PT_BIZR, PT_BIZRG, PT_BIZRS, PT_ANAR, PT_SHLD1, PT_SHLD2, PT_SHLD3, PT_SHLD4,
	};
}

// Holds each row against the record at its number. The field checks are EXPECT macros, which let
// the test go on after a failure, so one run reports every wrong field of every row.
TEST(ElementRecordsB, RecordsMatchTheirValues)
{
	const std::vector<Element> list = BuildElementList();
	// ASSERT ends the test on a mismatch. The loop indexes the vector with operator[], which need
	// not check bounds, so a list of the wrong length has to stop here.
	ASSERT_EQ(list.size(), (size_t)PT_DEFINED);
	for (const ExpectedRecord& want : expectedRecords)
	{
		// Lasts for one pass of the loop and adds the identifier to each failure in it; the checks
		// themselves name only the field.
		SCOPED_TRACE(want.identifier);
		const Element& got = list[want.number];

		// STREQ compares the characters, not the addresses. A record that sits at the wrong number
		// shows up here first.
		EXPECT_STREQ(got.Identifier, want.identifier);
		EXPECT_STREQ(got.Name, want.name);
		EXPECT_EQ(got.Colour, want.colour);
		EXPECT_EQ(got.MenuVisible, want.menuVisible);
		EXPECT_EQ(got.MenuSection, want.menuSection);
		// Fixed at 1 rather than taken from the row: no element in the table may be disabled.
		EXPECT_EQ(got.Enabled, 1);

		EXPECT_EQ(got.Advection, want.advection);
		// Holds for 0.0f against -0.0f too, since the two compare equal; the sign check that
		// follows tells them apart.
		EXPECT_EQ(got.AirDrag, want.airDrag);
		// The record default is -0; an element that sets 0 must not keep it.
		EXPECT_EQ(std::signbit(got.AirDrag), std::signbit(want.airDrag));
		EXPECT_EQ(got.AirLoss, want.airLoss);
		EXPECT_EQ(got.Loss, want.loss);
		EXPECT_EQ(got.Collision, want.collision);
		EXPECT_EQ(got.Gravity, want.gravity);
		EXPECT_EQ(got.Diffusion, want.diffusion);
		// Exact equality matters for values this small: WTRV has 0.0003f and NICE -0.0005f, which
		// a loose tolerance would take for zero.
		EXPECT_EQ(got.HotAir, want.hotAir);
		EXPECT_EQ(got.Falldown, want.falldown);
		EXPECT_EQ(got.Flammable, want.flammable);
		EXPECT_EQ(got.Explosive, want.explosive);
		EXPECT_EQ(got.Meltable, want.meltable);
		EXPECT_EQ(got.Hardness, want.hardness);
		EXPECT_EQ(got.Weight, want.weight);

		EXPECT_EQ(got.Temperature, want.temperature);
		EXPECT_EQ((int)got.HeatConduct, want.heatConduct);
		EXPECT_STREQ(got.Description, want.description);
		EXPECT_EQ((int)got.State, want.state);
		EXPECT_EQ(got.Properties, want.properties);

		EXPECT_EQ(got.HighPressure, want.highPressure);
		EXPECT_EQ(got.HighPressureTransition, want.highPressureTransition);
		EXPECT_EQ(got.LowPressure, want.lowPressure);
		EXPECT_EQ(got.LowPressureTransition, want.lowPressureTransition);
		EXPECT_EQ(got.HighTemperature, want.highTemperature);
		EXPECT_EQ(got.HighTemperatureTransition, want.highTemperatureTransition);
		EXPECT_EQ(got.LowTemperature, want.lowTemperature);
		EXPECT_EQ(got.LowTemperatureTransition, want.lowTemperatureTransition);
	}
}

// Catches a record left as a stub: every owned element is enabled, coloured, described, and
// sets AirDrag itself (none of them keeps the record default -0).
TEST(ElementRecordsB, EveryOwnedRecordIsFilled)
{
	const std::vector<Element> list = BuildElementList();
	ASSERT_EQ(list.size(), (size_t)PT_DEFINED);
	// Covers elements without a row in expectedRecords as well, such as PT_OIL and PT_SAND. A new
	// element is checked here only once it is added to ownedElements.
	for (int t : ownedElements)
	{
		const Element& e = list[t];
		// The number leads the text, so a failure can be placed even if the identifier is wrong.
		// Identifier is appended to a string and so has to point at one.
		SCOPED_TRACE(std::to_string(t) + " " + e.Identifier);
		EXPECT_EQ(e.Enabled, 1);
		EXPECT_STRNE(e.Description, "No description");
		// Fails only for negative zero, which has the sign bit and equals 0.0f. RIME's 0.0f lacks
		// the sign bit, and ANAR's -0.02f has it but isn't zero, so both pass.
		EXPECT_FALSE(std::signbit(e.AirDrag) && e.AirDrag == 0.0f);
		// This exact colour counts as unset, so no owned element may use it.
		EXPECT_NE(e.Colour, 0xFF00FF);
	}
}
