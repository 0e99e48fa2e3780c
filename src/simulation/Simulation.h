// The whole world in one record: the 612 x 384 field, its 153 x 96 cells, the particle array
// and the per-pixel maps, element records, catalogues, figures, portals and settings.
// It is tens of megabytes: always made with new (zero-filled), never copied.
//
// Invariant tying the particle array to the maps: a live particle i of element t at pixel
// (x, y) = rounded position is entered as i * 256 + t in photons[y][x] when t has TYPE_ENERGY,
// else in pmap[y][x] (figures only from the next map rebuild on). Entries are written by
// PartCreate, PartChangeType, MoveParticle and the rebuild, and cleared by PartKill.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "simulation/Catalogues.h"
#include "simulation/Element.h"
#include "simulation/MoveCodes.h"
#include "simulation/Particle.h"
#include "simulation/SimTool.h"
#include "simulation/Sign.h"
#include "simulation/SimulationConfig.h"
#include "simulation/Stickman.h"

class Air;
class Gravity;
class Brush;
struct CellSample;
class Snapshot;
class FloodScratch;
struct ElementScriptHooks;

// Decoration modes of ApplyDecoration and the brushes built on it (published to scripts).
constexpr int DECO_DRAW = 0;
constexpr int DECO_ADD = 1;
constexpr int DECO_SUBTRACT = 2;
constexpr int DECO_MULTIPLY = 3;
constexpr int DECO_DIVIDE = 4;
constexpr int DECO_SMUDGE = 5;
constexpr int DECO_CLEAR = 6;

// Slot selectors, PartCreate's first argument. A value of 0 or more reuses that slot.
constexpr int SLOT_NORMAL = -1;    // an element's own creation: the pixel must take the element (EvalMove)
constexpr int SLOT_USER_TOOL = -2; // a user's tool: walls are tested; over an occupant it only fills containers
constexpr int SLOT_FORCED = -3;    // no test of the pixel: any free slot

class Simulation
{
public:
	// Owned objects and catalogues
	std::unique_ptr<Gravity> grav;
	std::unique_ptr<Air> air;
	std::vector<Sign> signs;
	Element elements[PT_NUM];
	std::vector<std::unique_ptr<SimTool>> tools;
	WallType wallTypes[UI_WALLCOUNT];
	GolType lifeTypes[GOL_TYPES];
	int lifeRules[GOL_RULES][GOL_RULE_COLUMNS];
	MenuSection menuSections[SC_TOTAL];

	// Counters and tables of the particle pass
	int currentTick;                         // +1 per particle pass
	int replaceModeSelected;                 // element of the replace mode
	int replaceModeFlags;                    // bit 0 replace mode, bit 1 specific delete
	unsigned char moveTable[PT_NUM][PT_NUM]; // move codes (MoveCodes.h) [mover][occupant]
	int lastActiveIndex;                     // highest used slot
	int freeListHead;                        // -1 when no slot is free
	int NUM_PARTS;                           // live particles found by the last map rebuild
	unsigned char elementRecount;            // rebuild the counts in the next pass
	int elementCount[PT_NUM];
	int wirelessCountdown;                   // frames until wireless hands over its fresh values
	int stackingCheckPending;                // run the stacking check in the next pass
	int flashCountdown;                      // set by an electromagnetic pulse, drawn as a flash

	// Figures, portals and wireless
	Stickman player;
	Stickman player2;
	Stickman fighters[256];
	unsigned char fighterCount;
	unsigned char gravWallChanged;
	Particle portalStore[CHANNELS][PORTAL_DIRECTIONS][PORTAL_SLOTS];
	int portalOffsetX[PORTAL_DIRECTIONS];
	int portalOffsetY[PORTAL_DIRECTIONS];
	int wireless[CHANNELS][2];               // current value, fresh value

	// Life automaton buffers
	unsigned char lifeTypeMap[YRES][XRES];       // life type number (1-24) per pixel
	unsigned short lifeNeighbours[YRES][XRES][9]; // [0] count, then type * 16 + count entries

	// Views of the air and gravity maps (owned by air and grav)
	float (*vx)[XCELLS];
	float (*vy)[XCELLS];
	float (*pv)[XCELLS];
	float (*hv)[XCELLS];
	float* gravx;                            // [YCELLS * XCELLS]
	float* gravy;
	float* gravp;
	float* gravmap;

	// Cell maps [cell y][cell x]
	unsigned char wallMap[YCELLS][XCELLS];        // wall type per cell
	unsigned char electricityMap[YCELLS][XCELLS]; // power countdown of conductive walls
	float fanVelocityX[YCELLS][XCELLS];
	float fanVelocityY[YCELLS][XCELLS];

	// Particles and pixel maps
	Particle parts[NPART];
	int pmap[YRES][XRES];
	int photons[YRES][XRES];                 // energy map
	int pmap_count[YRES][XRES];              // non-energy particles per pixel

	// Settings
	int edgeMode;                            // 0 void, 1 solid
	int gravityMode;                         // 0 vertical, 1 off, 2 radial
	int legacyHeat;                          // 1: heat simulation off
	int aheat_enable;                        // ambient heat
	int waterEqualisation;                   // liquids level out
	int paused;
	int pendingSteps;                        // single steps still to run while paused
	int prettyPowders;
	int powderColourOffset;
	int powderColourPhase;                   // 1..360

	// Number of element classes built into slots 0..
	int elementsDefined;

	// Script seam: owned by the scripting layer; null runs the built-in rules only.
	ElementScriptHooks* scriptHooks;

	// Zero-filled storage: every field that the constructor and ClearSim leave alone starts at 0.
	static void* operator new(size_t size);
	static void operator delete(void* p, size_t size);

	Simulation();
	~Simulation();
	Simulation(const Simulation&) = delete;
	Simulation& operator=(const Simulation&) = delete;

	// Contracts. Coordinates may be anything: calls check them and report failure by result.
	// A particle index i must be a slot (0 <= i < NPART) and a selector valid: anything else is
	// a programmer error (asserted; release builds return without effect). Callers holding
	// indices from saves or scripts check them first. Pointers passed in are only borrowed.

	// Lifecycle
	// Creates element t & 255 (extra value t >> 8) at a pixel in the slot p selects (SLOT_*).
	// Returns the slot index, or -1 when refused (a brush over an occupant returns -1 too).
	int PartCreate(int p, int x, int y, int t);
	// Frees slot i and clears its map entry; an already free slot is left alone.
	void PartKill(int i);
	// Takes the first slot off the free list for a new particle: its index, or -1 when the
	// list is empty. A head that is no free slot, or a link that names no slot, ends the list
	// until the next map rebuild; nothing outside the array or live is ever handed out.
	int TakeFreeSlot();
	// Turns live particle i at pixel (x, y) into element t, moving its map entry; t 0 kills it.
	void PartChangeType(int i, int x, int y, int t);
	// Kills the particle at a pixel, the energy map's first.
	void DeletePartAt(int x, int y);
	// Drops the soap links of particle i (its neighbours' back links too).
	void Detach(int i);
	// Empties the inclusive pixel rectangle of particles and walls, and drops signs inside it.
	void ClearArea(int x, int y, int w, int h);
	// Empties the whole world; the free list starts again at slot 0.
	void ClearSim();

	// Movement rules
	// Fills moveTable from the element records.
	void InitCanMove();
	// Move code of element t entering a pixel (0 outside the field); writes the occupant entry.
	int EvalMove(int t, int x, int y, int* occupant = nullptr);
	// Moves particle i from pixel (x, y) to (nx, ny) or lets it interact there; 1 when it did.
	int ResolveMove(int i, int x, int y, int nx, int ny);
	// The pass's move to a float position: 1 moved, 0 stayed or free slot, -1 killed at the border.
	int MoveParticle(int i, int x, int y, float nx, float ny);
	// Whether element t cannot enter the pixel (t < 0: whether it holds glass).
	bool IsBlockingAt(int t, int x, int y);
	// A blocking pixel with a non-blocking 4-neighbour.
	bool IsSurfaceAt(int t, int x, int y);
	// Steps (x, y) to the next surface pixel allowed by mask; 1 when it moved.
	int TraceSurfaceStep(int t, int* x, int* y, int mask, int* lastDirection);
	// Normal of the surface at a pixel for a ray (dx, dy) into (nx, ny); 0 when there is none.
	int SurfaceNormal(int t, int x, int y, float dx, float dy, float* nx, float* ny);
	// SurfaceNormal at the first surface pixel along a short path from (x, y).
	int SurfaceNormalAlongPath(int t, float x, float y, float dx, float dy, float* nx, float* ny);
	// Photons emitted by glass and by glow for particle i, in free slots.
	void EmitGlassPhoton(int i);
	void EmitGlowPhoton(int i);
	// Picks a band of a photon's wavelength mask and narrows it; -1 for an empty mask.
	int PickWavelengthBand(int* mask);
	// Lifts liquid particle i to a free pixel higher up in its body of liquid; 0 when it moved.
	int EqualiseLiquid(int x, int y, int i, int startY, int mark);
	// Sparks an idle particle of element t at a pixel; 1 when it did.
	int SparkIfIdle(int x, int y, int t);

	// Field helpers for element rules
	// Nearest idle particle of element t (-1: any) other than i, nearer than limit; -1 if none.
	int NearestParticleOfType(int i, int t, int limit = -1);
	// Element at the pixel midway between particles i and j (for t other than INSL: t or 0).
	int MidpointType(int i, int j, int t);
	// Four bytes each out of a and b, low byte first, and back.
	static void UnpackByteQuads(int a, int b, int* outA, int* outB);
	static void PackByteQuads(int* a, int* b, const int* inA, const int* inB);
	// Whether the wall of the pixel's cell keeps element t out.
	bool IsWallBlocking(int x, int y, int t);
	// Gravity force at a pixel into (gx, gy).
	void GetGravityField(int x, int y, float strength, float newtonianStrength, float* gx, float* gy);
	// Writes 4 bytes of value at fieldOffset of every particle in the region; 1 on an empty pixel.
	int FloodProperty(int x, int y, int fieldOffset, const void* value, int propertyType);
	// Powers the connected conductive wall cells from cell (cx, cy).
	void PowerConductiveWalls(int cx, int cy);
	// Creates element c over the idle particles of a region; 1 when any was made, -1 on overflow.
	int FloodSparkRegion(int x, int y, int c, int region);
	// Single particles of t along a 4-connected line, by SLOT_USER_TOOL.
	void CreatePartLine(int x1, int y1, int x2, int y2, int t);
	// Whether a pixel belongs to the flood region of element t (t 0: empty in both maps).
	bool MatchesFloodType(int x, int y, int t);
	// Whether cell (cx, cy) holds a conductive wall.
	bool IsWireAt(int cx, int cy);

	// Frame update and particle pass
	// One frame: air, heat, gravity hand-over, map rebuild and (unless paused) the pass.
	void Update();
	// The particle pass over slots 0..lastActiveIndex.
	void UpdateParticles();

	// Editing (particles, walls, decoration, tools, queries). Brushes are borrowed; flags -1
	// stands for the stored replace-mode flags. Results are those of the operation's rules.
	// One pixel under the replace-mode flags; 1 only when an ordinary creation failed.
	int CreatePartFlags(int x, int y, int t, int flags);
	// CreatePartFlags on every painted pixel of the brush (nothing without one); returns 0.
	int CreateParts(int x, int y, int t, Brush* brush, int flags = -1);
	// Brush shapes along a line; a one-pixel brush gives a 4-connected line.
	void CreateLine(int x1, int y1, int x2, int y2, int t, Brush* brush, int flags = -1);
	// Every pixel of the rectangle between two corners, row by row.
	void CreateBox(int x1, int y1, int x2, int y2, int t, int flags = -1);
	// The (2rx + 1) x (2ry + 1) rectangle around a pixel; 0 when an ordinary creation failed.
	int CreatePartsRect(int x, int y, int rx, int ry, int t, int flags = -1);
	// Flood fill of particles (t 0: delete); 1 refused or some creation failed, -1 overflow.
	int FloodParts(int x, int y, int t, int region = -1, int flags = -1);
	// Wall on the cells around the pixel's cell (the brush's radii when given); always 1.
	int CreateWalls(int x, int y, int rx, int ry, int wall, Brush* brush);
	// CreateWalls along a line.
	void CreateWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wall, Brush* brush);
	// Wall on every cell the rectangle covers.
	void CreateWallBox(int x1, int y1, int x2, int y2, int wall);
	// Flood fill of walls over the cell grid; 0 when nothing was filled or a cell failed.
	int FloodWalls(int x, int y, int wall, int region = -1);
	// Decoration colour of the particle at a pixel by a DECO_ mode; channels 0-255.
	void ApplyDecoration(int x, int y, int r, int g, int b, int a, int mode);
	// ApplyDecoration over a brush, along a line and over a rectangle.
	void DecoBrush(int x, int y, int r, int g, int b, int a, int mode, Brush* brush);
	void DecoLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode, Brush* brush);
	void DecoBox(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode);
	// Tool number tool (an index into tools) at a pixel; its result, 0 for a missing tool.
	int ToolAt(int x, int y, int tool, float strength);
	// ToolAt over a brush, along a line and over a rectangle.
	void ToolBrush(int x, int y, int tool, Brush* brush, float strength);
	void ToolLine(int x1, int y1, int x2, int y2, int tool, Brush* brush, float strength);
	void ToolBox(int x1, int y1, int x2, int y2, int tool, float strength);
	// What lies under the pointer; the valid flag is clear outside the field.
	CellSample GetSample(int x, int y);
	// Element number of a name (any case), -1 when no enabled element has it.
	int FindElementByName(const std::string& name);
	// Stores the edge mode and writes (1) or clears the border walls.
	void SetEdgeMode(int newEdgeMode);

	// Snapshots (undo)
	Snapshot* CreateSnapshot();           // the caller owns the result
	void RestoreSnapshot(const Snapshot& snapshot);

	// What particle i of the given type held beyond its slot (a player's flag, a fighter's
	// record), let go; loading a save calls it when a particle takes over an occupied pixel.
	// Loading and saving themselves are in the save library (save/WorldIO.h).
	void ReleaseFigure(int i, int type);

	// Consistency of the particle array with the maps, the free list and the counters: a
	// description of the first fault, or empty. What holds exactly:
	// - after a map rebuild and through lifecycle calls made outside the pass: every map entry
	//   names a live slot (at most lastActiveIndex) of its type, in its element's map, at the
	//   pixel its position rounds to; every live particle in the field has an entry of its map
	//   at its pixel (its own, or that of a particle sharing the pixel), figures excepted until
	//   the next rebuild;
	// - after a pass (afterPass): the entries may also name slots that a rule freed by writing
	//   type 0, a particle may be missing where another shared its pixel and moved on, and an
	//   entry may still name the conductor that a rule turned into a spark by its type alone;
	// - always: the free list holds free slots only and ends; fighterCount is the number of
	//   fighter records in use; no element count is negative.
	// CheckSlot looks at slot i and its pixel only, right after a lifecycle call touched it.
	std::string CheckMaps(bool afterPass = false) const;
	std::string CheckSlot(int i) const;

	// Snapshot of the air and gravity views after their owners swap buffers.
	void RefreshAirViews();
	void RefreshGravityViews();

	// Per-Simulation hand-over flag of powered pipes (set by PPIP's rule, cleared by the pass).
	unsigned char poweredPipesChanged;

	// Seed stacks and marks of the region fills (ScanFill.h), made with the world.
	std::unique_ptr<FloodScratch> floodScratch;

private:
	// Particle pass pieces
	void RebuildMaps();
	void PrefetchAhead(int i);
	void UpdateVelocity(int i, int x, int y, int t, float* gx, float* gy);
	void MoveByVelocity(int i, int x, int y, int nt, int surround_space, float gx, float gy);
	int UpdateHeat(int i, int x, int y, int t, const int* neighbours);
	// EvalMove for a pixel known to lie on the field.
	int EvalMoveInField(int t, int x, int y, int* occupant);
	// ResolveMove's body, inlined into MoveParticle.
	int ResolveMoveInline(int i, int x, int y, int nx, int ny);
	void RunFieldRules();
	void RunStackingCheck();
	void RunPatterns();
	void RunLife();

	unsigned char loveMarks[XRES / 9 + 1][YRES / 9 + 1]; // pattern blocks of 9 x 9 pixels
	unsigned char lolzMarks[XRES / 9 + 1][YRES / 9 + 1];

	int CreateSpark(int p, int x, int y);
	int ApplyContainerRules(int x, int y, int t, int v);
	bool IsConductiveCell(int cx, int cy);
	std::string CheckEntry(int x, int y, bool energyMap, bool afterPass) const;
	// With VANTOREL_CHECK_MAPS: ends the program with the fault when CheckSlot (i) finds one,
	// or when pixel (x, y) (if in the field) holds an entry that is not true of its particle.
	void CheckTouched(int i, int x = -1, int y = -1) const;
};
