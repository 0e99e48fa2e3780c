// World constants shared by the core, the element rules, the renderer and the save code.
#pragma once

constexpr int XRES = 612;            // field width, pixels
constexpr int YRES = 384;            // field height, pixels
constexpr int CELL = 4;              // a cell is CELL x CELL pixels
constexpr int XCELLS = XRES / CELL;  // 153
constexpr int YCELLS = YRES / CELL;  // 96
constexpr int NPART = XRES * YRES;   // 235,008 particle slots, one per pixel
constexpr int PT_NUM = 256;          // element numbers 0-255

// Map entries: index * 256 + element number.
inline int PMAP(int i, int t) { return (i << 8) | t; }
constexpr int PMAP_TYPE_MASK = 0xFF;
inline int TYP(int entry) { return entry & PMAP_TYPE_MASK; }
inline int ID(int entry) { return entry >> 8; }

constexpr float MAX_TEMP = 9999.0f;  // kelvin
constexpr float MIN_TEMP = 0.0f;
constexpr int R_TEMP = 22;           // room temperature, degrees Celsius (295.15 K)

constexpr int CHANNELS = 101;        // portal and wireless channels
constexpr int PORTAL_DIRECTIONS = 8;
constexpr int PORTAL_SLOTS = 80;
constexpr int MAX_FIGHTERS = 100;    // fighter records in use at most
constexpr int MAX_SIGNS = 16;

// Particle flags.
constexpr unsigned FLAG_STAGNANT = 0x1;
constexpr unsigned FLAG_SKIPMOVE = 0x2;
constexpr unsigned FLAG_WATEREQUAL = 0x4; // equalisation mark of the liquid levelling
constexpr unsigned FLAG_MOVABLE = 0x8;

// Element states.
constexpr int ST_NONE = 0;
constexpr int ST_SOLID = 1;
constexpr int ST_LIQUID = 2;
constexpr int ST_GAS = 3;

// Element property bits.
constexpr int TYPE_PART = 0x1;
constexpr int TYPE_LIQUID = 0x2;
constexpr int TYPE_SOLID = 0x4;
constexpr int TYPE_GAS = 0x8;
constexpr int TYPE_ENERGY = 0x10;
constexpr int PROP_CONDUCTS = 0x20;
constexpr int PROP_BLACK = 0x40;
constexpr int PROP_NEUTPENETRATE = 0x80;
constexpr int PROP_NEUTABSORB = 0x100;
constexpr int PROP_NEUTPASS = 0x200;
constexpr int PROP_DEADLY = 0x400;
constexpr int PROP_HOT_GLOW = 0x800;
constexpr int PROP_LIFE = 0x1000;
constexpr int PROP_RADIOACTIVE = 0x2000;
constexpr int PROP_LIFE_DEC = 0x4000;
constexpr int PROP_LIFE_KILL = 0x8000;
constexpr int PROP_LIFE_KILL_DEC = 0x10000;
constexpr int PROP_SPARKSETTLE = 0x20000;
constexpr int PROP_NOAMBHEAT = 0x40000;
constexpr int PROP_DRAWONCTYPE = 0x80000;
constexpr int PROP_NOCTYPEDRAW = 0x100000;

// Menu sections.
constexpr int SC_WALL = 0;
constexpr int SC_ELEC = 1;
constexpr int SC_POWERED = 2;
constexpr int SC_SENSOR = 3;
constexpr int SC_FORCE = 4;
constexpr int SC_EXPLOSIVE = 5;
constexpr int SC_GAS = 6;
constexpr int SC_LIQUID = 7;
constexpr int SC_POWDERS = 8;
constexpr int SC_SOLIDS = 9;
constexpr int SC_NUCLEAR = 10;
constexpr int SC_SPECIAL = 11;
constexpr int SC_LIFE = 12;
constexpr int SC_TOOL = 13;
constexpr int SC_DECO = 14;
constexpr int SC_TOTAL = 15;

// Wall numbers (rows of the wall catalogue).
constexpr int WL_ERASE = 0;
constexpr int WL_WALLELEC = 1;
constexpr int WL_EWALL = 2;
constexpr int WL_DETECT = 3;
constexpr int WL_STREAM = 4;
constexpr int WL_FAN = 5;
constexpr int WL_ALLOWLIQUID = 6;
constexpr int WL_DESTROYALL = 7;
constexpr int WL_WALL = 8;
constexpr int WL_ALLOWAIR = 9;
constexpr int WL_ALLOWPOWDER = 10;
constexpr int WL_ALLOWALLELEC = 11;
constexpr int WL_EHOLE = 12;
constexpr int WL_ALLOWGAS = 13;
constexpr int WL_GRAV = 14;
constexpr int WL_ALLOWENERGY = 15;
constexpr int UI_WALLCOUNT = 16;
