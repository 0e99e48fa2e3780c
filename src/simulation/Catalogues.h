// The fixed vocabularies of the simulation: wall types, menu sections, life types and rules.
#pragma once
#include <array>
#include <vector>
#include "simulation/Element.h"

struct WallType
{
	int colour;        // 0xRRGGBB
	int glowColour;         // glow colour, 0xRRGGBB
	int drawStyle;     // 0-4
	IconGeneratorFunc iconGenerator;
	const char* name;
	const char* description;
};

struct MenuSection
{
	const char* icon;  // one glyph of the built-in font
	const char* name;
	int itemCount;
	int visible;
};

struct GolType
{
	const char* name;
	int colour;        // 0xRRGGBB
	int number;       // equals the row index
	const char* description;
};

constexpr int GOL_TYPES = 24;
constexpr int GOL_RULES = 25;
constexpr int GOL_RULE_COLUMNS = 10; // counts 0-8, then the number of states

typedef int GolRule[GOL_RULE_COLUMNS];

// Each returns a fresh copy of its rows (16, 15, 24, 25 and 24 rows). The wall rows carry the
// icon generator installed by SetWallIconGenerator, null until then.
std::vector<WallType> BuildWallTypes();
std::vector<MenuSection> BuildMenuSections();
std::vector<GolType> BuildGolTypes();
std::vector<std::array<int, GOL_RULE_COLUMNS>> BuildGolRules();
std::vector<int> BuildGolElementIds();

// The process-wide wall table for icon drawing; null for a number outside the catalogue. Its
// rows hold no icon generator (it is the icon drawing).
const WallType* GlobalWallType(int wall);

// The wall tools' icon generator lives above the core: the renderer installs its own when it is
// constructed (and sets it in its world's rows).
void SetWallIconGenerator(IconGeneratorFunc generator);
