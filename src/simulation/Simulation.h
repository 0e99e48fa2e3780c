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
struct ElementScriptHooks;

// Decoration modes of ApplyDecoration and the brushes built on it (published to scripts).
constexpr int DECO_DRAW = 0;
constexpr int DECO_ADD = 1;
constexpr int DECO_SUBTRACT = 2;
constexpr int DECO_MULTIPLY = 3;
constexpr int DECO_DIVIDE = 4;
constexpr int DECO_SMUDGE = 5;
constexpr int DECO_CLEAR = 6;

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
	static void operator delete(void* p);

	Simulation();
	~Simulation();
	Simulation(const Simulation&) = delete;
	Simulation& operator=(const Simulation&) = delete;

	// Lifecycle
	int PartCreate(int p, int x, int y, int t);
	void PartKill(int i);
	void PartChangeType(int i, int x, int y, int t);
	void DeletePartAt(int x, int y);
	void Detach(int i);
	void ClearArea(int x, int y, int w, int h);
	void ClearSim();

	// Movement rules
	void InitCanMove();
	int EvalMove(int t, int x, int y, int* occupant = nullptr);
	int ResolveMove(int i, int x, int y, int nx, int ny);
	int MoveParticle(int i, int x, int y, float nx, float ny);
	bool IsBlockingAt(int t, int x, int y);
	bool IsSurfaceAt(int t, int x, int y);
	int TraceSurfaceStep(int t, int* x, int* y, int mask, int* lastDirection);
	int SurfaceNormal(int t, int x, int y, float dx, float dy, float* nx, float* ny);
	int SurfaceNormalAlongPath(int t, float x, float y, float dx, float dy, float* nx, float* ny);
	void EmitGlassPhoton(int i);
	void EmitGlowPhoton(int i);
	int PickWavelengthBand(int* mask);
	int EqualiseLiquid(int x, int y, int i, int startY, int mark);
	int SparkIfIdle(int x, int y, int t);

	// Field helpers for element rules
	int NearestParticleOfType(int i, int t, int limit = -1);
	int MidpointType(int i, int j, int t);
	static void UnpackByteQuads(int a, int b, int* outA, int* outB);
	static void PackByteQuads(int* a, int* b, const int* inA, const int* inB);
	bool IsWallBlocking(int x, int y, int t);
	void GetGravityField(int x, int y, float strength, float newtonianStrength, float* gx, float* gy);
	int FloodProperty(int x, int y, int fieldOffset, const void* value, int propertyType);
	void PowerConductiveWalls(int cx, int cy);
	int FloodSparkRegion(int x, int y, int c, int region);
	void CreatePartLine(int x1, int y1, int x2, int y2, int t);
	bool MatchesFloodType(int x, int y, int t);
	bool IsWireAt(int cx, int cy);

	// Frame update and particle pass
	void Update();
	void UpdateParticles();

	// Editing (particles, walls, decoration, tools, queries)
	int CreatePartFlags(int x, int y, int t, int flags);
	int CreateParts(int x, int y, int t, Brush* brush, int flags = -1);
	void CreateLine(int x1, int y1, int x2, int y2, int t, Brush* brush, int flags = -1);
	void CreateBox(int x1, int y1, int x2, int y2, int t, int flags = -1);
	int CreatePartsRect(int x, int y, int rx, int ry, int t, int flags = -1);
	int FloodParts(int x, int y, int t, int region = -1, int flags = -1);
	int CreateWalls(int x, int y, int rx, int ry, int wall, Brush* brush);
	void CreateWallLine(int x1, int y1, int x2, int y2, int rx, int ry, int wall, Brush* brush);
	void CreateWallBox(int x1, int y1, int x2, int y2, int wall);
	int FloodWalls(int x, int y, int wall, int region = -1);
	void ApplyDecoration(int x, int y, int r, int g, int b, int a, int mode);
	void DecoBrush(int x, int y, int r, int g, int b, int a, int mode, Brush* brush);
	void DecoLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode, Brush* brush);
	void DecoBox(int x1, int y1, int x2, int y2, int r, int g, int b, int a, int mode);
	int ToolAt(int x, int y, int tool, float strength);
	void ToolBrush(int x, int y, int tool, Brush* brush, float strength);
	void ToolLine(int x1, int y1, int x2, int y2, int tool, Brush* brush, float strength);
	void ToolBox(int x1, int y1, int x2, int y2, int tool, float strength);
	CellSample GetSample(int x, int y);
	int FindElementByName(const std::string& name);
	void SetEdgeMode(int newEdgeMode);

	// Snapshots (undo)
	Snapshot* CreateSnapshot();           // the caller owns the result
	void RestoreSnapshot(const Snapshot& snapshot);

	// What particle i of the given type held beyond its slot (a player's flag, a fighter's
	// record), let go; loading a save calls it when a particle takes over an occupied pixel.
	// Loading and saving themselves are in the save library (save/WorldIO.h).
	void ReleaseFigure(int i, int type);

	// Snapshot of the air and gravity views after their owners swap buffers.
	void RefreshAirViews();
	void RefreshGravityViews();

	// Per-Simulation hand-over flag of powered pipes (set by PPIP's rule, cleared by the pass).
	unsigned char poweredPipesChanged;

private:
	// Particle pass pieces
	void RebuildMaps();
	void PrefetchAhead(int i);
	void UpdateVelocity(int i, int x, int y, int t, float* gx, float* gy);
	void MoveByVelocity(int i, int x, int y, int nt, int surround_space, float gx, float gy);
	int UpdateHeat(int i, int x, int y, int t, const int* neighbours);
	void RunFieldRules();
	void RunStackingCheck();
	void RunPatterns();
	void RunLife();

	unsigned char loveMarks[XRES / 9 + 1][YRES / 9 + 1]; // pattern blocks of 9 x 9 pixels
	unsigned char lolzMarks[XRES / 9 + 1][YRES / 9 + 1];

	int CreateSpark(int p, int x, int y);
	int ApplyContainerRules(int x, int y, int t, int v);
	int FloodPropertyRun(int x, int y, int element, int fieldOffset, const void* value, int propertyType, unsigned char* visited);
	bool IsConductiveCell(int cx, int cy);
};
