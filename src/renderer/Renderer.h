// Draws one Simulation into a raster according to a render mode (which per-particle styles and
// effects are allowed), a display mode (air, warp, persistence) and a colour mode. About 2.1 MB:
// the persistence and warp buffers are allocated once by the constructor and owned; a frame
// allocates nothing itself (a sign's display text comes from Sign::GetDisplayText as a string).
//
// Frame order (RenderBegin): persistence copy, warp redirect, air, gravity field, walls, grid and
// particles, persistence fade, fire, flash, gravity zones, signs, warp composition. RenderEnd
// adds the zoom window.
//
// Everything drawn comes from fields that saves and scripts can set, so every write clips to the
// target and every index taken from a particle field is range-checked before use.
#pragma once
#include <string>
#include <vector>
#include "graphics/Graphics.h"
#include "graphics/PixelOps.h"
#include "graphics/Surface.h"
#include "graphics/SurfaceDraw.h"
#include "simulation/DrawingContext.h"
#include "simulation/SimulationConfig.h"

class Simulation;
class PixelBuffer;
struct Particle;

struct RenderPreset
{
	std::string Name;
	std::vector<unsigned int> RenderModes;
	std::vector<unsigned int> DisplayModes;
	unsigned int ColourMode;
};

// How one particle is drawn once its rule, the render mode and the colour mode have had their
// say: the styles left after the fallbacks, and colours clamped to 0-255.
struct ParticleLook
{
	unsigned int mode;
	int cola, colr, colg, colb;
	int firea, firer, fireg, fireb;
};

constexpr int RENDER_PRESET_COUNT = 11;
constexpr int FIRE_KERNEL_SIZE = 12; // the glow kernel covers offsets -4..7 from a cell's corner

static_assert(FIELDW == XRES && FIELDH == YRES, "the raster's simulation area is the field");

// The world and the drawing rules' cache come from the base: what element rules may read.
class Renderer : public DrawingContext
{
public:
	// Modes. Change them through the operations below so the combined words stay the OR of the lists.
	std::vector<unsigned int> renderModes;
	unsigned int renderMode;
	unsigned int colourMode;
	std::vector<unsigned int> displayModes;
	unsigned int displayMode;
	std::vector<RenderPreset> renderModePresets; // RENDER_PRESET_COUNT, in menu order

	// Fire planes, one byte per cell; they accumulate across frames.
	unsigned char fireR[YCELLS][XCELLS];
	unsigned char fireG[YCELLS][XCELLS];
	unsigned char fireB[YCELLS][XCELLS];
	int fireAlpha[FIRE_KERNEL_SIZE][FIRE_KERNEL_SIZE]; // glow kernel, alpha per offset

	// Set directly by the game screen and scripts.
	bool gravityZonesEnabled;
	bool gravityFieldEnabled;
	bool blackDecorations;         // only opaque black decorations are drawn (thumbnails)
	bool debugLines;

	Graphics* g;                   // not owned; outlives the renderer

	unsigned int sampleColour;     // last SampleColour result
	int mouseX, mouseY;            // simulation point under the pointer
	int zoomWindowX, zoomWindowY;
	int zoomScopeX, zoomScopeY;
	int zoomScopeSize;
	bool zoomEnabled;
	int zoomFactor;

	// Where every primitive writes: the raster's pixels, or the warp buffer during a warped frame.
	// Always WINDOWW x WINDOWH words.
	unsigned int* target;
	std::vector<unsigned int> persistenceBuffer; // WINDOWW x YRES
	std::vector<unsigned int> warpBuffer;        // WINDOWW x WINDOWH
	int gridSize;                    // 0 = no grid

	Renderer(Graphics* g, Simulation* sim);
	~Renderer() = default;
	Renderer(const Renderer&) = delete;
	Renderer& operator=(const Renderer&) = delete;

	// Modes -------------------------------------------------------------------------------------
	void AddRenderMode(unsigned int mode);
	void RemoveRenderMode(unsigned int mode);
	void SetRenderModes(const std::vector<unsigned int>& modes);
	std::vector<unsigned int> GetRenderModes() const { return renderModes; }
	void AddDisplayMode(unsigned int mode);  // also drops any air mode already in the list
	void RemoveDisplayMode(unsigned int mode);
	void SetDisplayModes(const std::vector<unsigned int>& modes);
	std::vector<unsigned int> GetDisplayModes() const { return displayModes; }
	void SetColourMode(unsigned int mode) { colourMode = mode; }
	unsigned int GetColourMode() const { return colourMode; }
	void CompileRenderMode();
	void CompileDisplayMode();

	// Frame -------------------------------------------------------------------------------------
	void ClearAccumulation();       // fire planes and persistence buffer
	void RenderBegin();
	void RenderEnd();               // the zoom window, when enabled
	void ClearScreen();
	PixelBuffer* DumpFrame();       // the 612 x 384 simulation area; the caller owns it
	void SampleColour(int x, int y);
	void PrepareFireAlpha(int size, float intensity);

	// Frame steps (called by RenderBegin; public for the thumbnail renderer and tests).
	void RenderParticles();
	void RenderFire();
	void DrawAir();
	void DrawGravityField();
	void DrawWalls();
	void DrawFlash();
	void DrawGravityZones();
	void DrawSigns();
	void DrawWarp();

	// Icon generator of the wall tools; null for a type outside the catalogue.
	static PixelBuffer* WallIcon(int wallType, int width, int height);

	// Primitives on the target, with the raster's rules -------------------------------------
	// The target as a surface, and its simulation area (where the xor drawers work).
	Surface Target() const { return MakeSurface(target, WINDOWW, WINDOWH); }
	Surface SimulationArea() const { return ClipSurface(Target(), 0, 0, XRES, YRES); }
	void AddPixel(int x, int y, int r, int g, int b, int a) { surface::AddPixel(Target(), x, y, r, g, b, a); }
	void BlendPixel(int x, int y, int r, int g, int b, int a) { surface::BlendPixel(Target(), x, y, r, g, b, a); }
	void ClearRect(int x, int y, int w, int h);
	void DrawPixels(const unsigned int* data, int x, int y, int w, int h, int alpha);
	void DrawImage(const PixelBuffer* image, int x, int y, int alpha);
	void DrawLine(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
	void DrawRect(int x, int y, int w, int h, int r, int g, int b, int a);
	void FillRect(int x, int y, int w, int h, int r, int g, int b, int a);
	int DrawChar(int x, int y, int c, int r, int g, int b, int a);
	int DrawText(int x, int y, const char* text, int r, int g, int b, int a);
	int DrawText(int x, int y, const std::string& text, int r, int g, int b, int a);
	void DrawBlob(int x, int y, int r, int g, int b); // halo around (x, y), not the pixel itself
	void BlendRing(int x, int y, int r, int g, int b, int sideAlpha, int cornerAlpha); // the 8 around (x, y)

	// Brightness-inverting pixels, limited to the simulation area.
	void XorLine(int x1, int y1, int x2, int y2);
	void XorBitmap(const unsigned char* mask, int x, int y, int width, int height);
	void XorDottedRect(int x, int y, int w, int h);

private:
	// One element's resolved answer for the current frame (see RendererParticles.cpp).
	struct ResolvedLook
	{
		unsigned int generation; // valid while equal to lookGeneration
		float glowFrom;          // particles hotter than this glow and are resolved one by one
		ParticleLook look;
	};
	ResolvedLook resolvedLooks[PT_NUM];
	unsigned int lookGeneration;
	void NextLookGeneration();

	void DrawGrid();
	// Every allowed style of one particle except the plain-pixel fast path.
	void DrawParticleModes(Particle& part, unsigned int mode, int nx, int ny, int colr, int colg, int colb, int cola);
	// False when the particle has no figure record (a fighter number out of range).
	bool DrawStickman(const Particle& part, int nx, int ny, int colr, int colg, int colb);
	void DrawOrbitDots(const Particle& part, int nx, int ny, int colr, int colg, int colb, int skipType);
	void DrawPortalDebugLines(const Particle& part, int nx, int ny);
	void DrawStreamline(int cx, int cy);
	void DrawWallHalos(int cx, int cy, int wallType, bool powered);
};
