/*
 * Holds the constant tables for walls, menu sections and life types and hands them out as vectors
 * that the caller owns and may change. The tables stay as written; only the icon generator changes
 * at run time, and BuildWallTypes merges it into the rows it copies. A generator has to be
 * installed before that call to appear in the result, since vectors built earlier keep the pointer
 * they were given. GlobalWallType is the exception to copying: it points straight into the
 * constant table.
 */
#include "simulation/Catalogues.h"
#include <atomic>

namespace
{
	// The renderer installs its icon generator; the rows themselves never name one.
	std::atomic<IconGeneratorFunc> wallIconGenerator{ nullptr };

	// The row index is the wall number that GlobalWallType looks up, so reordering rows changes
	// the meaning of stored wall numbers. The null column is a placeholder that BuildWallTypes
	// overwrites in its copies.
	const WallType wallTypes[UI_WALLCOUNT] = {
		{ 0x808080, 0x000000, 0, nullptr, "ERASE", "Erases walls." },
		{ 0xC0C0C0, 0x101010, 0, nullptr, "CONDUCTIVE WALL", "Blocks everything. Conductive." },
		{ 0x808080, 0x808080, 0, nullptr, "EWALL", "E-Wall. Becomes transparent when electricity is connected." },
		{ 0xFF8080, 0xFF2008, 1, nullptr, "DETECTOR", "Detector. Generates electricity when a particle is inside." },
		{ 0x808080, 0x000000, 0, nullptr, "STREAMLINE", "Streamline. Set start point of a streamline." },
		{ 0x8080FF, 0x000000, 1, nullptr, "FAN", "Fan. Accelerates air. Use the line tool to set direction and strength." },
		{ 0xC0C0C0, 0x101010, 2, nullptr, "LIQUID WALL", "Allows liquids, blocks all other particles. Conductive." },
		{ 0x808080, 0x000000, 1, nullptr, "ABSORB WALL", "Absorbs particles but lets air currents through." },
		{ 0x808080, 0x000000, 3, nullptr, "WALL", "Basic wall, blocks everything." },
		{ 0x3C3C3C, 0x000000, 1, nullptr, "AIRONLY WALL", "Allows air, but blocks all particles." },
		{ 0x575757, 0x000000, 1, nullptr, "POWDER WALL", "Allows powders, blocks all other particles." },
		{ 0xFFFF22, 0x101010, 2, nullptr, "CONDUCTOR", "Conductor. Allows all particles to pass through and conducts electricity." },
		{ 0x242424, 0x101010, 0, nullptr, "EHOLE", "E-Hole. absorbs particles, releases them when powered." },
		{ 0x579777, 0x000000, 1, nullptr, "GAS WALL", "Allows gases, blocks all other particles." },
		{ 0xFFEE00, 0xAA9900, 4, nullptr, "GRAVITY WALL", "Gravity wall. Newtonian Gravity has no effect inside a box drawn with this." },
		{ 0xFFAA00, 0xAA5500, 4, nullptr, "ENERGY WALL", "Allows energy particles, blocks all other particles." },
	};

	// Too many rows for SC_TOTAL will not compile, but too few will: the rest would be
	// zero-filled, with null icon and name pointers.
	const MenuSection menuSections[SC_TOTAL] = {
		{ "\xC1", "Walls", 0, 1 },
		{ "\xC2", "Electronics", 0, 1 },
		{ "\xD6", "Powered Materials", 0, 1 },
		{ "\x99", "Sensors", 0, 1 },
		{ "\xE2", "Force", 0, 1 },
		{ "\xC3", "Explosives", 0, 1 },
		{ "\xC5", "Gasses", 0, 1 },
		{ "\xC4", "Liquids", 0, 1 },
		{ "\xD0", "Powders", 0, 1 },
		{ "\xD1", "Solids", 0, 1 },
		{ "\xC6", "Radioactive", 0, 1 },
		{ "\xCC", "Special", 0, 1 },
		{ "\xD2", "Game Of Life", 0, 1 },
		{ "\xD7", "Tools", 0, 1 },
		{ "\xE4", "Decoration tools", 0, 1 },
	};

	// The third value repeats the row index and must follow it if rows move. The rule in each
	// description is encoded one row further down in golRules, whose row 0 has neither births nor
	// survivals. HLIF is row 1 here, and golRules row 2 holds 1 at count 2, 3 at count 3 and 2 at
	// count 6, which is B36/S23.
	const GolType golTypes[GOL_TYPES] = {
		{ "GOL", 0x0CAC00, 0, "Game Of Life: Begin 3/Stay 23" },
		{ "HLIF", 0xFF0000, 1, "High Life: B36/S23" },
		{ "ASIM", 0x0000FF, 2, "Assimilation: B345/S4567" },
		{ "2x2", 0xFFFF00, 3, "2x2: B36/S125" },
		{ "DANI", 0x00FFFF, 4, "Day and Night: B3678/S34678" },
		{ "AMOE", 0xFF00FF, 5, "Amoeba: B357/S1358" },
		{ "MOVE", 0xFFFFFF, 6, "'Move' particles. Does not move things.. it is a life type: B368/S245" },
		{ "PGOL", 0xE05010, 7, "Pseudo Life: B357/S238" },
		{ "DMOE", 0x500000, 8, "Diamoeba: B35678/S5678" },
		{ "34", 0x500050, 9, "34: B34/S34" },
		{ "LLIF", 0x505050, 10, "Long Life: B345/S5" },
		{ "STAN", 0x5000FF, 11, "Stains: B3678/S235678" },
		{ "SEED", 0xFBEC7D, 12, "Seeds: B2/S" },
		{ "MAZE", 0xA8E4A0, 13, "Maze: B3/S12345" },
		{ "COAG", 0x9ACD32, 14, "Coagulations: B378/S235678" },
		{ "WALL", 0x0047AB, 15, "Walled cities: B45678/S2345" },
		{ "GNAR", 0xE5B73B, 16, "Gnarl: B1/S1" },
		{ "REPL", 0x259588, 17, "Replicator: B1357/S1357" },
		{ "MYST", 0x0C3C00, 18, "Mystery: B3458/S05678" },
		{ "LOTE", 0xFF0000, 19, "Living on the Edge: B37/S3458/4" },
		{ "FRG2", 0x00FF00, 20, "Like Frogs rule: B3/S124/3" },
		{ "STAR", 0x0000FF, 21, "Like Star Wars rule: B278/S3456/6" },
		{ "FROG", 0x00AA00, 22, "Frogs: B34/S12/3" },
		{ "BRAN", 0xCCCC00, 23, "Brian 6: B246/S6/3" },
	};

	// Columns 0-8: code for that many neighbours (1 survive, 2 birth, 3 both); column 9: states.
	const int golRules[GOL_RULES][GOL_RULE_COLUMNS] = {
		{ 0, 0, 0, 0, 0, 0, 0, 0, 0, 2 },
		{ 0, 0, 1, 3, 0, 0, 0, 0, 0, 2 },
		{ 0, 0, 1, 3, 0, 0, 2, 0, 0, 2 },
		{ 0, 0, 0, 2, 3, 3, 1, 1, 0, 2 },
		{ 0, 1, 1, 2, 0, 1, 2, 0, 0, 2 },
		{ 0, 0, 0, 3, 1, 0, 3, 3, 3, 2 },
		{ 0, 1, 0, 3, 0, 3, 0, 2, 1, 2 },
		{ 0, 0, 1, 2, 1, 1, 2, 0, 2, 2 },
		{ 0, 0, 1, 3, 0, 2, 0, 2, 1, 2 },
		{ 0, 0, 0, 2, 0, 3, 3, 3, 3, 2 },
		{ 0, 0, 0, 3, 3, 0, 0, 0, 0, 2 },
		{ 0, 0, 0, 2, 2, 3, 0, 0, 0, 2 },
		{ 0, 0, 1, 3, 0, 1, 3, 3, 3, 2 },
		{ 0, 0, 2, 0, 0, 0, 0, 0, 0, 2 },
		{ 0, 1, 1, 3, 1, 1, 0, 0, 0, 2 },
		{ 0, 0, 1, 3, 0, 1, 1, 3, 3, 2 },
		{ 0, 0, 1, 1, 3, 3, 2, 2, 2, 2 },
		{ 0, 3, 0, 0, 0, 0, 0, 0, 0, 2 },
		{ 0, 3, 0, 3, 0, 3, 0, 3, 0, 2 },
		{ 1, 0, 0, 2, 2, 3, 1, 1, 3, 2 },
		{ 0, 0, 0, 3, 1, 1, 0, 2, 1, 4 },
		{ 0, 1, 1, 2, 1, 0, 0, 0, 0, 3 },
		{ 0, 0, 2, 1, 1, 1, 1, 2, 2, 6 },
		{ 0, 1, 1, 2, 2, 0, 0, 0, 0, 3 },
		{ 0, 0, 2, 0, 2, 0, 3, 0, 0, 3 },
	};

	// The ids are not contiguous, so they cannot be computed from an index: entry 11 is 89, entry
	// 12 is 134, and 141 is skipped between entries 18 and 19.
	const int golElementIds[GOL_TYPES] = {
		78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 134, 135, 136, 137, 138, 139, 140, 142, 143, 144, 145, 146,
	};
}

// Affects only later BuildWallTypes calls; rows already handed out must be updated by their owner.
void SetWallIconGenerator(IconGeneratorFunc generator)
{
	wallIconGenerator.store(generator);
}

std::vector<WallType> BuildWallTypes()
{
	std::vector<WallType> walls(wallTypes, wallTypes + UI_WALLCOUNT);
	// Loaded once before the loop, so all rows get the same generator even if another thread
	// installs a new one meanwhile.
	IconGeneratorFunc generator = wallIconGenerator.load();
	for (WallType& wall : walls)
		wall.iconGenerator = generator;
	return walls;
}

// The copied rows still point at the string literals of the table, which live as long as the
// program, so the text needs no freeing.
std::vector<MenuSection> BuildMenuSections()
{
	return std::vector<MenuSection>(menuSections, menuSections + SC_TOTAL);
}

std::vector<GolType> BuildGolTypes()
{
	return std::vector<GolType>(golTypes, golTypes + GOL_TYPES);
}

// A plain C array row cannot be assigned to a std::array, so the values are copied one by one. Row
// and column numbers stay the same as in golRules.
std::vector<std::array<int, GOL_RULE_COLUMNS>> BuildGolRules()
{
	std::vector<std::array<int, GOL_RULE_COLUMNS>> rules(GOL_RULES);
	for (int r = 0; r < GOL_RULES; r++)
		for (int c = 0; c < GOL_RULE_COLUMNS; c++)
			rules[r][c] = golRules[r][c];
	return rules;
}

std::vector<int> BuildGolElementIds()
{
	return std::vector<int>(golElementIds, golElementIds + GOL_TYPES);
}

// The range check comes before the address is taken, so with 16 walls, 0 to 15 give a row and -1
// or 16 give null. The row has static lifetime: the pointer stays valid and must not be freed.
const WallType* GlobalWallType(int wall)
{
	if (wall < 0 || wall >= UI_WALLCOUNT)
		return nullptr;
	return &wallTypes[wall];
}
