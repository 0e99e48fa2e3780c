// Record values of every element family, as BuildElementList() builds them.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "simulation/elements/ElementClasses.h"

namespace
{
	// Record defaults of the transition thresholds: "no transition".
	constexpr float NoHighP = 257.0f;
	// PSTS is the one row that replaces this: it has low pressure 0.5f with target PT_PSTE.
	// Everywhere else the value goes with transition -1.
	constexpr float NoLowP = -257.0f;
	// Not an upper bound for the temperatures in the table: PLSM starts at 10273.15f, above this
	// value, and still has transition -1. SOAP has no high transition either, but its threshold is
	// -1.0f instead of this constant.
	constexpr float NoHighT = 10000.0f;
	// Below every starting temperature in the table, the lowest being the 0.0f of HFLM and TRON.
	constexpr float NoLowT = -1.0f;

	// Rows fill this struct by position, so members and row values must keep the same order. The
	// compiler rejects a string in a number's place or a float literal in an int's, but not two
	// swapped ints such as menuVisible and enabled. A value left off the end of a row becomes zero
	// without an error, and zero isn't the -1 that means no transition. The unnamed namespace
	// keeps this type apart from the ExpectedRecord of ElementRecordsBTest.cpp, which has no
	// enabled member.
	struct ExpectedRecord
	{
		// Chooses the record under test, since the built list is indexed by element number. The
		// rows themselves may therefore stand in any order; here they are grouped by family.
		int number;
		// Doubles as the trace text for the row's failures. It follows the PT_ constant, not the
		// displayed name: DEFAULT_PT_HFLM belongs to the element shown as CFLM.
		const char* identifier;
		// Can be the same as another element's constant: PT_BHOL has the name VACU, while the name
		// BHOL belongs to PT_NBHL. For PT_NONE it is an empty string.
		const char* name;
		// Packed as 0xRRGGBB: LAVA's 0xE05010 is red 224, green 80, blue 16. PT_NONE has 0x000000,
		// which the stub check in the second test accepts as a colour that was set.
		int colour;
		// Independent of enabled: BRAY and EMBR have 0 here but are enabled, while 146 has 0 for
		// both.
		int menuVisible;
		// An SC_ constant in most rows. PSTS has the bare number 15, and 116, LOLZ, MORT, FRZW and
		// SHLD4 have 16. A bare number doesn't imply a hidden element, as LOLZ and MORT have
		// menuVisible 1.
		int menuSection;
		// 0 only for 146. The second test holds the same exception, so enabling 146 means changing
		// its row and that check together.
		int enabled;

		// Several of these can be negative: DEST has advection -0.05f, THDR collision -0.99f, SMKE
		// gravity -0.1f and BHOL hotAir -0.01f. A lost minus sign still compiles and is caught
		// only by the comparison.
		float advection, airDrag, airLoss, loss, collision, gravity, diffusion, hotAir;
		// Flammable and explosive are set separately: GAS has 600 and 0, GUNP 600 and 1, LRBD 1000
		// and 1. A weight of -1 isn't limited to the TYPE_ENERGY elements NEUT and ELEC; MORT has
		// it too and is TYPE_PART.
		int falldown, flammable, explosive, meltable, hardness, weight;

		// Often lies between the row's two temperature thresholds, as LRBD's 340.15f does between
		// 311.0f and 961.0f. That isn't a rule, though: LAVA has 1795.15f, below its low threshold
		// of 3695.0f.
		float temperature;
		// Ranges in the table from 0, as for INSL and WIFI, up to 255 for BHOL.
		int heatConduct;
		// The whole text is compared, so rewording a description in a record needs the same change
		// in its row, down to the punctuation.
		const char* description;
		// Kept apart from the TYPE_ bit and able to contradict it: LOLZ is ST_GAS with TYPE_SOLID,
		// LNTG is ST_SOLID with TYPE_LIQUID, and ETRD is ST_NONE with TYPE_SOLID. Neither can be
		// worked out from the other.
		int state;
		// A type bit isn't required: STKM has just PROP_NOCTYPEDRAW, and PT_NONE has 0.
		// PROP_LIFE_KILL and PROP_LIFE_KILL_DEC are easily confused; PLSM has the first and DUST
		// the second.
		int properties;

		// PSTE and PSTS lead to each other at one pressure: PSTE has 0.5f here with target
		// PT_PSTS, and PSTS has 0.5f as its low threshold with target PT_PSTE. Changing one number
		// alone would leave a gap or an overlap between the two forms.
		float highPressure;
		// Related elements can differ here: PIPE becomes PT_BRMT at 10.0f, while PPIP, the powered
		// version, has -1 and so no pressure transition.
		int highPressureTransition;
		float lowPressure;
		int lowPressureTransition;
		// Can sit close to the starting temperature: SMKE has 625.0f with target PT_FIRE and
		// starts at 615.15f, less than ten degrees below it.
		float highTemperature;
		// PT_NONE and -1 mean opposite things here. LNTG's PT_NONE at 77.0f removes the particle,
		// while -1 leaves it as it is.
		int highTemperatureTransition;
		float lowTemperature;
		// BIZR shows that the two temperature targets can't be swapped: its high side, 400.0f,
		// leads to PT_BIZRS and its low side, 100.0f, to PT_BIZRG. For LAVA and WTRV the target is
		// PT_NUM, so their rows pin down the marker and not the element that results.
		int lowTemperatureTransition;
	};

	// One or two elements of each family, plus every one with an odd value: a state byte that
	// contradicts its type bits, an identifier whose display name differs, a hidden or disabled
	// record, a section no menu shows, a negative weight, a zero AirLoss, a positive-zero or
	// negative AirDrag, a special (PT_NUM) or removing (PT_NONE) transition, a temperature
	// outside the clamped range.
	const ExpectedRecord expectedRecords[] = {
		{ PT_STKM, "DEFAULT_PT_STKM", "STKM", 0xFFE0A0, 1, SC_SPECIAL, 1,
			0.5f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 50,
			309.75f, 0, "Stickman. Don't kill him! Control with the arrow keys.", ST_NONE, PROP_NOCTYPEDRAW,
			NoHighP, -1, NoLowP, -1, 620.0f, PT_FIRE, NoLowT, -1 },
		{ PT_FIGH, "DEFAULT_PT_FIGH", "FIGH", 0xFFE0A0, 1, SC_SPECIAL, 1,
			0.5f, 0.0f, 0.2f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 50,
			309.75f, 0, "Fighter. Tries to kill stickmen. You must first give it an element to kill him with.",
			ST_NONE, PROP_NOCTYPEDRAW,
			NoHighP, -1, NoLowP, -1, 620.0f, PT_FIRE, NoLowT, -1 },

		{ PT_PIPE, "DEFAULT_PT_PIPE", "PIPE", 0x444444, 1, SC_FORCE, 1,
			0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 100,
			273.15f, 0,
			"PIPE, moves particles around. Once the BRCK generates, erase some for the exit. Then the PIPE generates and is useable.",
			ST_SOLID, TYPE_SOLID | PROP_LIFE_DEC,
			10.0f, PT_BRMT, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_PPIP, "DEFAULT_PT_PPIP", "PPIP", 0x444466, 1, SC_POWERED, 1,
			0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 100,
			273.15f, 0, "Powered version of PIPE, use PSCN/NSCN to Activate/Deactivate.", ST_SOLID,
			TYPE_SOLID | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_PRTI, "DEFAULT_PT_PRTI", "PRTI", 0xEB5917, 1, SC_SPECIAL, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.005f, 0, 0, 0, 0, 0, 100,
			295.15f, 0, "Portal IN. Particles go in here. Also has temperature dependent channels. (same as WIFI)",
			ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_SPRK, "DEFAULT_PT_SPRK", "SPRK", 0xFFFF80, 1, SC_ELEC, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.001f, 0, 0, 0, 0, 1, 100,
			295.15f, 251,
			"Electricity. The basis of all electronics in VTL, travels along wires and other conductive elements.",
			ST_SOLID, TYPE_SOLID | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_PSCN, "DEFAULT_PT_PSCN", "PSCN", 0x805050, 1, SC_ELEC, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 1, 1, 100,
			295.15f, 251, "P-Type Silicon, Will transfer current to any conductor.", ST_SOLID,
			TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, 1687.0f, PT_LAVA, NoLowT, -1 },
		{ PT_ETRD, "DEFAULT_PT_ETRD", "ETRD", 0x404040, 1, SC_ELEC, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			295.15f, 251, "Electrode. Creates a surface that allows Plasma arcs. (Use sparingly)", ST_NONE,
			TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_INSL, "DEFAULT_PT_INSL", "INSL", 0x9EA3B6, 1, SC_ELEC, 1,
			0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 7, 0, 0, 10, 100,
			295.15f, 0, "Insulator, does not conduct heat and blocks electricity.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_WIRE, "DEFAULT_PT_WIRE", "WWLD", 0xFFCC00, 1, SC_ELEC, 1,
			0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 100,
			295.15f, 250, "WireWorld wires, conducts based on a set of GOL-like rules.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_MERC, "DEFAULT_PT_MERC", "MERC", 0x736B6D, 1, SC_ELEC, 1,
			0.4f, 0.04f, 0.94f, 0.8f, 0.0f, 0.3f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 91,
			295.15f, 251, "Mercury. Volume changes with temperature, Conductive.", ST_LIQUID,
			TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTABSORB | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_BRAY, "DEFAULT_PT_BRAY", "BRAY", 0xFFFFFF, 0, SC_ELEC, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			295.15f, 251, "Ray Point. Rays create points when they collide.", ST_SOLID,
			TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_WIFI, "DEFAULT_PT_WIFI", "WIFI", 0x40A060, 1, SC_ELEC, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 2, 100,
			295.15f, 0, "Wireless transmitter, transfers spark to any other wifi on the same temperature channel.",
			ST_SOLID, TYPE_SOLID,
			15.0f, PT_BRMT, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_PSNS, "DEFAULT_PT_PSNS", "PSNS", 0xDB2020, 1, SC_SENSOR, 1,
			0.0f, 0.0f, 0.96f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			277.15f, 0, "Pressure sensor, creates a spark when the pressure is greater than its temperature.",
			ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_PBCN, "DEFAULT_PT_PBCN", "PBCN", 0x3B1D0A, 1, SC_POWERED, 1,
			0.0f, 0.0f, 0.97f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 12, 100,
			295.15f, 251, "Powered breakable clone.", ST_NONE, TYPE_SOLID | PROP_NOCTYPEDRAW,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_LCRY, "DEFAULT_PT_LCRY", "LCRY", 0x505050, 1, SC_POWERED, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			295.15f, 251, "Liquid Crystal. Changes colour when charged. (PSCN Charges, NSCN Discharges)", ST_SOLID,
			TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, 1273.0f, PT_BGLA, NoLowT, -1 },

		{ PT_DMG, "DEFAULT_PT_DMG", "DMG", 0x88FF88, 1, SC_FORCE, 1,
			0.0f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 1, 0, 0, 0, 20, 30,
			293.15f, 29, "Generates damaging pressure and breaks any elements it hits.", ST_NONE,
			TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_SPARKSETTLE,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_REPL, "DEFAULT_PT_REPL", "RPEL", 0x99CC00, 1, SC_FORCE, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			293.15f, 0, "Repels or attracts particles based on its temperature.", ST_NONE, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_LAVA, "DEFAULT_PT_LAVA", "LAVA", 0xE05010, 1, SC_LIQUID, 1,
			0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 0.0003f, 2, 0, 0, 0, 2, 45,
			1795.15f, 60,
			"Molten lava. Ignites flammable materials. Generated when metals and other materials melt, solidifies when cold.",
			ST_LIQUID, TYPE_LIQUID | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, 3695.0f, PT_NUM },
		{ PT_PLSM, "DEFAULT_PT_PLSM", "PLSM", 0xBB99FF, 1, SC_GAS, 1,
			0.9f, 0.04f, 0.97f, 0.2f, 0.0f, -0.1f, 0.3f, 0.001f, 0, 0, 0, 0, 0, 1,
			10273.15f, 5, "Plasma, extremely hot.", ST_NONE, TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_HFLM, "DEFAULT_PT_HFLM", "CFLM", 0x8080FF, 1, SC_EXPLOSIVE, 1,
			0.9f, 0.04f, 0.97f, 0.2f, 0.0f, -0.1f, 0.0f, 0.0005f, 0, 0, 0, 0, 1, 2,
			0.0f, 88, "Sub-zero flame.", ST_GAS, TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_EMBR, "DEFAULT_PT_EMBR", "EMBR", 0xFFF288, 0, SC_EXPLOSIVE, 1,
			0.4f, 0.001f, 0.99f, 0.9f, 0.0f, 0.07f, 0.0f, 0.0f, 1, 0, 0, 0, 20, 30,
			773.15f, 29, "Sparks. Formed by explosions.", ST_NONE,
			TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL | PROP_SPARKSETTLE,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_GUNP, "DEFAULT_PT_GUNP", "GUN", 0xC0C0D0, 1, SC_EXPLOSIVE, 1,
			0.7f, 0.02f, 0.94f, 0.8f, -0.1f, 0.1f, 0.0f, 0.0f, 1, 600, 1, 0, 10, 85,
			295.15f, 97, "Gunpowder. Light dust, explodes on contact with fire or spark.", ST_SOLID, TYPE_PART,
			NoHighP, -1, NoLowP, -1, 673.0f, PT_FIRE, NoLowT, -1 },
		{ PT_DEST, "DEFAULT_PT_DEST", "DEST", 0xFF3311, 1, SC_EXPLOSIVE, 1,
			-0.05f, 0.0f, 0.95f, 0.95f, -0.1f, 0.4f, 0.0f, 0.0f, 1, 0, 0, 0, 0, 101,
			295.15f, 150, "More destructive Bomb, can break through virtually anything.", ST_SOLID,
			TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_LRBD, "DEFAULT_PT_LRBD", "LRBD", 0xAAAAAA, 1, SC_EXPLOSIVE, 1,
			0.3f, 0.02f, 0.95f, 0.8f, 0.0f, 0.15f, 0.0f, 0.000001f, 2, 1000, 1, 0, 2, 45,
			340.15f, 170, "Liquid Rubidium.", ST_LIQUID, TYPE_LIQUID | PROP_CONDUCTS | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, 961.0f, PT_FIRE, 311.0f, PT_RBDM },
		{ PT_THDR, "DEFAULT_PT_THDR", "THDR", 0xFFFFA0, 1, SC_EXPLOSIVE, 1,
			0.0f, 0.0f, 1.0f, 0.3f, -0.99f, 0.6f, 0.62f, 0.0f, 0, 0, 0, 0, 0, 1,
			9273.15f, 1, "Lightning! Very hot, inflicts damage upon most materials, and transfers current to metals.",
			ST_NONE, TYPE_PART,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_LIGH, "DEFAULT_PT_LIGH", "LIGH", 0xFFFFC0, 1, SC_EXPLOSIVE, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			295.15f, 0, "Lightning. Change the brush size to set the size of the lightning.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_NONE, "DEFAULT_PT_NONE", "", 0x000000, 1, SC_SPECIAL, 1,
			0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			295.15f, 0, "Erases particles.", ST_NONE, 0,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_BHOL, "DEFAULT_PT_BHOL", "VACU", 0x303030, 1, SC_SPECIAL, 1,
			0.0f, 0.0f, 0.95f, 0.0f, 0.0f, 0.0f, 0.0f, -0.01f, 0, 0, 0, 0, 0, 100,
			365.15f, 255, "Vacuum, sucks in other particles and heats up.", ST_NONE, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_NBHL, "DEFAULT_PT_NBHL", "BHOL", 0x202020, 1, SC_SPECIAL, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 100,
			295.15f, 186, "Black hole, sucks in particles using gravity. (Requires Newtonian gravity)", ST_SOLID,
			TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_BCLN, "DEFAULT_PT_BCLN", "BCLN", 0xFFD040, 1, SC_SPECIAL, 1,
			0.0f, 0.0f, 0.97f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 12, 100,
			295.15f, 251, "Breakable Clone.", ST_NONE,
			TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC | PROP_DRAWONCTYPE | PROP_NOCTYPEDRAW,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_LIFE, "DEFAULT_PT_LIFE", "LIFE", 0x0CAC00, 0, SC_LIFE, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 100,
			9000.0f, 40, "Game Of Life! B3/S23", ST_NONE, TYPE_SOLID | PROP_LIFE,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_146, "DEFAULT_PT_146", "BRAN", 0xCCCC00, 0, SC_LIFE, 0,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 100,
			9000.0f, 40, "Brian 6 S6/B246/3", ST_NONE, TYPE_SOLID | PROP_LIFE,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_116, "DEFAULT_PT_116", "EQVE", 0xFFE0A0, 0, 16, 1,
			0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f, 1, 0, 0, 0, 30, 85,
			295.15f, 70, "A failed shared velocity test.", ST_SOLID, TYPE_PART,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_LOLZ, "DEFAULT_PT_LOLZ", "LOLZ", 0x569212, 1, 16, 1,
			0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 100,
			373.0f, 40, "Lolz", ST_GAS, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_MORT, "DEFAULT_PT_MORT", "MORT", 0xE0E0E0, 1, 16, 1,
			0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.01f, 0.002f, 0, 0, 0, 0, 0, -1,
			299.15f, 60, "Steam Train.", ST_NONE, TYPE_PART,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_PSTS, "DEFAULT_PT_PSTS", "PSTS", 0x776677, 0, 15, 1,
			0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 20, 100,
			293.15f, 29, "Solid form of PSTE.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, 0.5f, PT_PSTE, NoHighT, -1, NoLowT, -1 },

		{ PT_TRON, "DEFAULT_PT_TRON", "TRON", 0xA9FF00, 1, SC_SPECIAL, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, 100,
			0.0f, 40, "Smart particles, Travels in straight lines and avoids obstacles. Grows with time.", ST_NONE,
			TYPE_SOLID | PROP_LIFE_DEC | PROP_LIFE_KILL,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_DUST, "DEFAULT_PT_DUST", "DUST", 0xFFE0A0, 1, SC_POWDERS, 1,
			0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 0.0f, 0.0f, 1, 10, 0, 0, 30, 85,
			295.15f, 70, "Very light dust. Flammable.", ST_SOLID, TYPE_PART | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_GAS, "DEFAULT_PT_GAS", "GAS", 0xE0FF20, 1, SC_GAS, 1,
			1.0f, 0.01f, 0.99f, 0.3f, -0.1f, 0.0f, 0.75f, 0.001f, 0, 600, 0, 0, 1, 1,
			297.15f, 42, "Diffuses quickly and flammable. Liquefies into OIL under pressure.", ST_GAS, TYPE_GAS | PROP_NEUTPASS,
			6.0f, PT_OIL, NoLowP, -1, 573.0f, PT_FIRE, NoLowT, -1 },
		{ PT_LNTG, "DEFAULT_PT_LNTG", "LN2", 0x80A0DF, 1, SC_LIQUID, 1,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 0, 30,
			70.15f, 70, "Liquid Nitrogen. Very cold, disappears whenever it touches anything warmer.", ST_SOLID, TYPE_LIQUID,
			NoHighP, -1, NoLowP, -1, 77.0f, PT_NONE, 63.0f, PT_NICE },
		{ PT_NICE, "DEFAULT_PT_NICE", "NICE", 0xC0E0FF, 1, SC_SOLIDS, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0005f, 0, 0, 0, 0, 20, 100,
			35.0f, 46, "Nitrogen Ice. Very cold, will melt into LN2 when heated only slightly.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, 63.1f, PT_LNTG, NoLowT, -1 },
		{ PT_SMKE, "DEFAULT_PT_SMKE", "SMKE", 0x222222, 1, SC_GAS, 1,
			0.9f, 0.04f, 0.97f, 0.2f, 0.0f, -0.1f, 0.0f, 0.001f, 1, 0, 0, 0, 1, 1,
			615.15f, 88, "Smoke, created by fire.", ST_SOLID, TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, 625.0f, PT_FIRE, NoLowT, -1 },
		{ PT_GRAV, "DEFAULT_PT_GRAV", "GRAV", 0xFFE0A0, 1, SC_POWDERS, 1,
			0.7f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1, 10, 0, 0, 30, 85,
			295.15f, 70, "Very light dust. Changes colour based on velocity.", ST_SOLID, TYPE_PART,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_PSTE, "DEFAULT_PT_PSTE", "PSTE", 0xAA99AA, 1, SC_LIQUID, 1,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 31,
			293.15f, 29, "Colloid, Hardens under pressure.", ST_LIQUID, TYPE_LIQUID,
			0.5f, PT_PSTS, NoLowP, -1, 747.0f, PT_BRCK, NoLowT, -1 },
		{ PT_SPAWN2, "DEFAULT_PT_SPAWN2", "SPWN2", 0xAAAAAA, 0, SC_SOLIDS, 1,
			0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			295.15f, 0, "STK2 spawn point.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_WATR, "DEFAULT_PT_WATR", "WATR", 0x2030D0, 1, SC_LIQUID, 1,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 30,
			293.15f, 29, "Conducts electricity, freezes, and extinguishes fires.", ST_LIQUID,
			TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, 373.0f, PT_WTRV, 273.15f, PT_ICEI },
		{ PT_SLTW, "DEFAULT_PT_SLTW", "SLTW", 0x4050F0, 1, SC_LIQUID, 1,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 35,
			295.15f, 75, "Saltwater, conducts electricity, difficult to freeze.", ST_LIQUID,
			TYPE_LIQUID | PROP_CONDUCTS | PROP_NEUTPENETRATE | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, 383.0f, PT_NUM, 252.05f, PT_ICEI },
		{ PT_WTRV, "DEFAULT_PT_WTRV", "WTRV", 0xA0A0FF, 1, SC_GAS, 1,
			1.0f, 0.01f, 0.99f, 0.3f, -0.1f, -0.1f, 0.75f, 0.0003f, 0, 0, 0, 0, 4, 1,
			395.15f, 48, "Steam. Produced from hot water.", ST_GAS, TYPE_GAS,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, 371.0f, PT_NUM },
		{ PT_RIME, "DEFAULT_PT_RIME", "RIME", 0xCCCCCC, 1, SC_SOLIDS, 1,
			0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 30, 100,
			243.15f, 100, "Solid, created when steam cools rapidly and goes through sublimation.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, 273.15f, PT_WATR, NoLowT, -1 },
		{ PT_FRZW, "DEFAULT_PT_FRZW", "FRZW", 0x1020C0, 1, 16, 1,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 30,
			120.0f, 29, "Freeze water. Hybrid liquid formed when Freeze powder melts.", ST_LIQUID, TYPE_PART,
			NoHighP, -1, NoLowP, -1, 53.0f, PT_ICEI, NoLowT, -1 },

		{ PT_O2, "DEFAULT_PT_O2", "OXYG", 0x80A0FF, 1, SC_GAS, 1,
			2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.0f, 3.0f, 0.0f, 0, 0, 0, 0, 0, 1,
			295.15f, 70, "Oxygen gas. Ignites easily.", ST_GAS, TYPE_GAS,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, 90.0f, PT_LO2 },
		{ PT_CO2, "DEFAULT_PT_CO2", "CO2", 0x666666, 1, SC_GAS, 1,
			2.0f, 0.0f, 0.99f, 0.3f, -0.1f, 0.1f, 1.0f, 0.0f, 1, 0, 0, 0, 0, 1,
			295.15f, 88, "Carbon Dioxide. Heavy gas, drifts downwards. Carbonates water and turns to dry ice when cold.",
			ST_GAS, TYPE_GAS,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, 194.65f, PT_DRIC },

		{ PT_SOAP, "DEFAULT_PT_SOAP", "SOAP", 0xF5F5DC, 1, SC_LIQUID, 1,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 35,
			293.15f, 29, "Soap. Creates bubbles. Washes off deco color.", ST_LIQUID,
			TYPE_LIQUID | PROP_NEUTPENETRATE | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, -1.0f, -1, -1.0f, -1 },

		{ PT_GOO, "DEFAULT_PT_GOO", "GOO", 0x804000, 1, SC_SOLIDS, 1,
			0.0f, 0.0f, 0.97f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 12, 100,
			295.15f, 75, "Deforms and disappears under pressure.", ST_SOLID,
			TYPE_SOLID | PROP_NEUTPENETRATE | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_SPNG, "DEFAULT_PT_SPNG", "SPNG", 0xFFBE30, 1, SC_SOLIDS, 1,
			0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 20, 0, 0, 30, 100,
			295.15f, 251, "Sponge, absorbs water. Is not a moving solid.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, 2730.0f, PT_FIRE, NoLowT, -1 },

		{ PT_BMTL, "DEFAULT_PT_BMTL", "BMTL", 0x505070, 1, SC_SOLIDS, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 1, 1, 100,
			295.15f, 251, "Breakable metal. Common conductive building material, can melt and break under pressure.",
			ST_SOLID, TYPE_SOLID | PROP_CONDUCTS | PROP_HOT_GLOW | PROP_LIFE_DEC,
			1.0f, PT_NUM, NoLowP, -1, 1273.0f, PT_LAVA, NoLowT, -1 },
		{ PT_GOLD, "DEFAULT_PT_GOLD", "GOLD", 0xDCAD2C, 1, SC_SOLIDS, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 1, 0, 100,
			295.15f, 251, "Corrosion resistant metal, will reverse corrosion of iron.", ST_SOLID,
			TYPE_SOLID | PROP_CONDUCTS | PROP_NEUTPASS | PROP_HOT_GLOW | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, 1337.0f, PT_LAVA, NoLowT, -1 },

		{ PT_NEUT, "DEFAULT_PT_NEUT", "NEUT", 0x20E0FF, 1, SC_NUCLEAR, 1,
			0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.01f, 0.002f, 0, 0, 0, 0, 0, -1,
			299.15f, 60, "Neutrons. Interact with matter in odd ways.", ST_GAS,
			TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_ELEC, "DEFAULT_PT_ELEC", "ELEC", 0xDFEFFF, 1, SC_NUCLEAR, 1,
			0.0f, 0.0f, 1.0f, 1.0f, -0.99f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 0, -1,
			495.15f, 251, "Electrons. Sparks electronics, reacts with NEUT and WATR.", ST_GAS,
			TYPE_ENERGY | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_AMTR, "DEFAULT_PT_AMTR", "AMTR", 0x808080, 1, SC_NUCLEAR, 1,
			0.7f, 0.02f, 0.96f, 0.8f, 0.0f, 0.1f, 1.0f, 0.0f, 0, 0, 0, 0, 0, 100,
			295.15f, 70, "Anti-Matter, destroys a majority of particles.", ST_NONE, TYPE_PART,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_ISZS, "DEFAULT_PT_ISZS", "ISZS", 0x662089, 1, SC_NUCLEAR, 1,
			0.0f, 0.0f, 0.9f, 0.0f, 0.0f, 0.0f, 0.0f, -0.0007f, 0, 0, 0, 1, 1, 100,
			140.0f, 251, "Solid form of ISOZ, slowly decays into PHOT.", ST_SOLID, TYPE_SOLID,
			NoHighP, -1, NoLowP, -1, 300.0f, PT_ISOZ, NoLowT, -1 },
		{ PT_SING, "DEFAULT_PT_SING", "SING", 0x242424, 1, SC_NUCLEAR, 1,
			0.7f, 0.36f, 0.96f, 0.8f, 0.1f, 0.12f, 0.0f, -0.001f, 1, 0, 0, 0, 0, 86,
			295.15f, 70, "Singularity. Creates huge amounts of negative pressure and destroys everything.", ST_SOLID,
			TYPE_PART | PROP_LIFE_DEC,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },

		{ PT_BIZR, "DEFAULT_PT_BIZR", "BIZR", 0x00FF77, 1, SC_LIQUID, 1,
			0.6f, 0.01f, 0.98f, 0.95f, 0.0f, 0.1f, 0.0f, 0.0f, 2, 0, 0, 0, 20, 30,
			295.15f, 29, "Bizarre... contradicts the normal state changes. Paints other elements with its deco color.",
			ST_LIQUID, TYPE_LIQUID,
			NoHighP, -1, NoLowP, -1, 400.0f, PT_BIZRS, 100.0f, PT_BIZRG },
		{ PT_ANAR, "DEFAULT_PT_ANAR", "ANAR", 0xFFFFEE, 1, SC_POWDERS, 1,
			-0.7f, -0.02f, 0.96f, 0.8f, 0.1f, -0.1f, 0.0f, 0.0f, 1, 0, 0, 0, 30, 85,
			295.15f, 70, "Anti-air. Very light dust, which behaves opposite gravity.", ST_SOLID, TYPE_PART,
			NoHighP, -1, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
		{ PT_SHLD4, "DEFAULT_PT_SHLD4", "SHD4", 0x212121, 0, 16, 1,
			0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0, 1, 100,
			295.15f, 0, "Shield lvl 4.", ST_SOLID, TYPE_SOLID | PROP_LIFE_DEC,
			40.0f, PT_NONE, NoLowP, -1, NoHighT, -1, NoLowT, -1 },
	};

	// Every element the families own, each family on lines of its own.
	const int ownedElements[] = {
		PT_STKM, PT_STKM2, PT_FIGH,
		PT_PIPE, PT_PPIP,
		PT_PRTI, PT_PRTO,
		PT_SPRK, PT_METL, PT_PSCN, PT_NSCN, PT_INST, PT_INWR, PT_INSL, PT_ETRD, PT_TESC, PT_TUNG, PT_NTCT,
		PT_PTCT, PT_WIRE, PT_SWCH, PT_BTRY, PT_MERC,
		PT_ARAY, PT_BRAY, PT_CRAY, PT_DTEC, PT_WIFI, PT_EMP, PT_PSNS, PT_TSNS, PT_INVIS,
		PT_DLAY, PT_GPMP, PT_HSWC, PT_LCRY, PT_PBCN, PT_PCLN, PT_PUMP, PT_PVOD, PT_STOR,
		PT_ACEL, PT_DCEL, PT_DMG, PT_FRAY, PT_FRME, PT_PSTN, PT_REPL,
		PT_FIRE, PT_LAVA, PT_PLSM, PT_HFLM, PT_EMBR, PT_IGNT, PT_THRM,
		PT_BANG, PT_BOMB, PT_C5, PT_DEST, PT_FIRW, PT_FWRK, PT_GBMB, PT_GUNP, PT_NITR, PT_PLEX, PT_RBDM,
		PT_LRBD, PT_THDR,
		PT_LIGH,
		PT_CLNE, PT_BCLN, PT_CONV, PT_BHOL, PT_WHOL, PT_NBHL, PT_NWHL, PT_VOID, PT_DMND, PT_NONE,
		PT_LIFE, PT_146, PT_116, PT_LOLZ, PT_LOVE, PT_MORT, PT_PSTS,
		PT_TRON,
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

// Checks the chosen rows field by field, where the second test looks at all owned elements for a
// few signs of a stub. GoogleTest forms a class name from suite and test name, and ElementRecordsB
// has tests with the same two names, so the suite names have to stay different for both files to
// link into one program.
TEST(ElementRecords, RecordsMatchTheirValues)
{
	// Each test holds a list of its own. It is const and outlives the loop, so the references
	// taken from it stay valid.
	const std::vector<Element> list = BuildElementList();
	// A fatal check, unlike the EXPECT ones: with too few records, list[want.number] could read
	// past the end. PT_DEFINED is cast because size() is unsigned.
	ASSERT_EQ(list.size(), (size_t)PT_DEFINED);
	for (const ExpectedRecord& want : expectedRecords)
	{
		// Declared inside the loop body, so the trace ends with its row and never labels the
		// failures of the next one.
		SCOPED_TRACE(want.identifier);
		const Element& got = list[want.number];

		// Also confirms that the record sits at its own number. If two records changed places in
		// the list, this check would fail for each of them that has a row.
		EXPECT_STREQ(got.Identifier, want.identifier);
		// For STREQ a null pointer and an empty string are different, so the record of PT_NONE has
		// to carry a real empty name to match its row.
		EXPECT_STREQ(got.Name, want.name);
		EXPECT_EQ(got.Colour, want.colour);
		EXPECT_EQ(got.MenuVisible, want.menuVisible);
		EXPECT_EQ(got.MenuSection, want.menuSection);
		// Comes from the row because the expected value isn't the same for all: 146 wants 0, the
		// others 1.
		EXPECT_EQ(got.Enabled, want.enabled);

		// Floats are compared exactly, with no tolerance. That works because a literal such as
		// 0.7f gives the same float in the row and in the record.
		EXPECT_EQ(got.Advection, want.advection);
		// Blind to the sign of zero: for STKM, whose row has 0.0f, a record still at the default
		// -0 would pass this line. The signbit comparison is what fails then, and it also sees
		// that ANAR's -0.02f is rightly negative.
		EXPECT_EQ(got.AirDrag, want.airDrag);
		// The record default is -0; an element that sets 0 must not keep it.
		EXPECT_EQ(std::signbit(got.AirDrag), std::signbit(want.airDrag));
		EXPECT_EQ(got.AirLoss, want.airLoss);
		EXPECT_EQ(got.Loss, want.loss);
		EXPECT_EQ(got.Collision, want.collision);
		EXPECT_EQ(got.Gravity, want.gravity);
		EXPECT_EQ(got.Diffusion, want.diffusion);
		// LRBD's 0.000001f needs the exact check most: a tolerance of even 0.00001 would accept a
		// record with 0.0f in its place.
		EXPECT_EQ(got.HotAir, want.hotAir);
		// Not implied by the type bits: PLSM and SMKE are both TYPE_GAS, yet the first expects 0
		// and the second 1.
		EXPECT_EQ(got.Falldown, want.falldown);
		EXPECT_EQ(got.Flammable, want.flammable);
		EXPECT_EQ(got.Explosive, want.explosive);
		EXPECT_EQ(got.Meltable, want.meltable);
		EXPECT_EQ(got.Hardness, want.hardness);
		EXPECT_EQ(got.Weight, want.weight);

		// If a record adds its temperature up from parts, the sum has to round to the very float
		// the row's literal gives; a difference in the last bit fails.
		EXPECT_EQ(got.Temperature, want.temperature);
		// The casts here and on State make both sides plain ints, so a byte-sized field is
		// compared and printed as a number and not as a character.
		EXPECT_EQ((int)got.HeatConduct, want.heatConduct);
		EXPECT_STREQ(got.Description, want.description);
		EXPECT_EQ((int)got.State, want.state);
		// Compares all bits at once. BCLN, for one, needs its type bit and four flags together,
		// and a failure prints the two masks without naming the bit that differs.
		EXPECT_EQ(got.Properties, want.properties);

		// Threshold and target are checked separately, so the messages tell a moved limit from a
		// wrong target.
		EXPECT_EQ(got.HighPressure, want.highPressure);
		EXPECT_EQ(got.HighPressureTransition, want.highPressureTransition);
		EXPECT_EQ(got.LowPressure, want.lowPressure);
		EXPECT_EQ(got.LowPressureTransition, want.lowPressureTransition);
		// For SOAP this wants -1.0f and not 10000.0f, although the transition is -1 either way. A
		// record changed to the default threshold fails here.
		EXPECT_EQ(got.HighTemperature, want.highTemperature);
		EXPECT_EQ(got.HighTemperatureTransition, want.highTemperatureTransition);
		EXPECT_EQ(got.LowTemperature, want.lowTemperature);
		EXPECT_EQ(got.LowTemperatureTransition, want.lowTemperatureTransition);
	}
}

// Catches a record left as a stub: every owned element is described, coloured and sets AirDrag
// itself (none of them keeps the record default -0); only 146 stays disabled.
TEST(ElementRecords, EveryOwnedRecordIsFilled)
{
	const std::vector<Element> list = BuildElementList();
	ASSERT_EQ(list.size(), (size_t)PT_DEFINED);
	// Reaches elements that have no row, such as PT_METL or PT_CLNE, for which these few checks
	// are the only ones here. A new element has to be added to ownedElements by hand to be
	// covered.
	for (int t : ownedElements)
	{
		const Element& e = list[t];
		// Shows number and identifier with each failure, which the bare checks below don't give.
		// The identifier is joined to a std::string and so must not be null.
		SCOPED_TRACE(std::to_string(t) + " " + e.Identifier);
		// Works in both directions: an owned element that is switched off fails, and so does 146
		// if it is switched on.
		EXPECT_EQ(e.Enabled, t == PT_146 ? 0 : 1);
		// A record that still has this text counts as never filled in. PT_NONE passes with its own
		// text, "Erases particles."
		EXPECT_STRNE(e.Description, "No description");
		// Both halves are needed. The sign bit alone would reject ANAR's -0.02f, and the test for
		// zero alone would reject the many elements that rightly set 0.0f, such as STKM; only
		// -0.0f meets both.
		EXPECT_FALSE(std::signbit(e.AirDrag) && e.AirDrag == 0.0f);
		// Reserves one colour as the mark of an unset record, so an element that really used
		// 0xFF00FF would fail as well.
		EXPECT_NE(e.Colour, 0xFF00FF);
	}
}
