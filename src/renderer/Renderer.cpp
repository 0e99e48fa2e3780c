// The renderer's record: construction, modes and presets, the frame, persistence, the zoom
// window and the fire-glow kernel. Particles are drawn in RendererParticles.cpp, the world
// around them in RendererWorld.cpp, the primitives in RendererPrimitives.cpp.
//
// [SECTION] Lifetime
// [SECTION] Modes
// [SECTION] Frame
// [SECTION] Zoom window
// [SECTION] Small operations
#include "renderer/Renderer.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "graphics/PixelBuffer.h"
#include "graphics/RenderConstants.h"
#include "renderer/RendererInternal.h"
#include "simulation/Catalogues.h"
#include "simulation/Simulation.h"

namespace
{
	std::vector<RenderPreset> BuildPresets()
	{
		return {
			{ "Alternative Velocity Display", { RENDER_EFFE, RENDER_BASC }, { DISPLAY_AIRC }, COLOUR_DEFAULT },
			{ "Velocity Display", { RENDER_EFFE, RENDER_BASC }, { DISPLAY_AIRV }, COLOUR_DEFAULT },
			{ "Pressure Display", { RENDER_EFFE, RENDER_BASC }, { DISPLAY_AIRP }, COLOUR_DEFAULT },
			{ "Persistent Display", { RENDER_EFFE, RENDER_BASC }, { DISPLAY_PERS }, COLOUR_DEFAULT },
			{ "Fire Display", { RENDER_FIRE, RENDER_EFFE, RENDER_BASC }, {}, COLOUR_DEFAULT },
			{ "Blob Display", { RENDER_FIRE, RENDER_EFFE, RENDER_BLOB }, {}, COLOUR_DEFAULT },
			{ "Heat Display", { RENDER_BASC }, { DISPLAY_AIRH }, COLOUR_HEAT },
			{ "Fancy Display", { RENDER_FIRE, RENDER_GLOW, RENDER_BLUR, RENDER_EFFE, RENDER_BASC }, { DISPLAY_WARP }, COLOUR_DEFAULT },
			{ "Nothing Display", { RENDER_BASC }, {}, COLOUR_DEFAULT },
			{ "Heat Gradient Display", { RENDER_BASC }, {}, COLOUR_GRAD },
			{ "Life Gradient Display", { RENDER_BASC }, {}, COLOUR_LIFE },
		};
	}

	unsigned int Combine(const std::vector<unsigned int>& modes)
	{
		unsigned int combined = 0;
		for (unsigned int mode : modes)
			combined |= mode;
		return combined;
	}

	// Each non-zero channel of four packed pixel words one step darker: a byte's top bit after
	// (b & 0x7F) + 0x7F is set exactly when b is non-zero, and no byte carries into the next.
	inline unsigned int FadeWord(unsigned int w)
	{
		w &= 0xFFFFFF;
		unsigned int nonZero = (((w & 0x7F7F7F) + 0x7F7F7F) | w) & 0x808080;
		return w - (nonZero >> 7);
	}

	// A flame gradient of FLAME_GRADIENT_SIZE colours through the given stops.
	std::vector<unsigned char> MakeGradient(const std::vector<unsigned int>& colours, const std::vector<float>& positions)
	{
		unsigned char* table = Graphics::GenerateGradient(colours.data(), positions.data(), (int)colours.size(), FLAME_GRADIENT_SIZE);
		std::vector<unsigned char> gradient((size_t)FLAME_GRADIENT_SIZE * 3);
		if (table)
			std::copy(table, table + gradient.size(), gradient.begin());
		free(table);
		return gradient;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Lifetime
//-----------------------------------------------------------------------------

Renderer::Renderer(Graphics* graphics, Simulation* simulation) :
	DrawingContext{ simulation, std::vector<GraphicsCacheEntry>(PT_NUM) },
	renderMode(0),
	colourMode(COLOUR_DEFAULT),
	displayMode(0),
	renderModePresets(BuildPresets()),
	fireR(),
	fireG(),
	fireB(),
	fireAlpha(),
	gravityZonesEnabled(false),
	gravityFieldEnabled(false),
	blackDecorations(false),
	debugLines(false),
	g(graphics),
	sampleColour(0xFFFFFFFF),
	mouseX(0),
	mouseY(0),
	zoomWindowX(0),
	zoomWindowY(0),
	zoomScopeX(0),
	zoomScopeY(0),
	zoomScopeSize(32),
	zoomEnabled(false),
	zoomFactor(8),
	target(graphics->pixels),
	// Cleared, so the first persistent frame starts from an empty picture.
	persistenceBuffer((size_t)WINDOWW * YRES),
	warpBuffer((size_t)WINDOWW * WINDOWH),
	gridSize(0),
	resolvedLooks(),
	lookGeneration(0)
{
	AddRenderMode(RENDER_BASC);
	AddRenderMode(RENDER_FIRE);
	flameGradient = MakeGradient({ 0xAF9F0F, 0xDFBF6F, 0x60300F, 0x000000 }, { 1.0f, 0.9f, 0.5f, 0.0f });
	plasmaGradient = MakeGradient({ 0xAFFFFF, 0xAFFFFF, 0x301060, 0x301040, 0x000000 }, { 1.0f, 0.9f, 0.5f, 0.25f, 0.0f });
	PrepareFireAlpha(4, 1.0f);

	// The wall catalogue sits below the renderer, so its icon generator is attached from here.
	SetWallIconGenerator(&Renderer::WallIcon);
	for (WallType& wall : sim->wallTypes)
		wall.iconGenerator = &Renderer::WallIcon;
}

//-----------------------------------------------------------------------------
// [SECTION] Modes
//-----------------------------------------------------------------------------

void Renderer::CompileRenderMode()
{
	unsigned int old = renderMode;
	renderMode = Combine(renderModes);
	// Fire planes left over from a fire mode would glow again when it comes back.
	if ((old & FIREMODE) && !(renderMode & FIREMODE))
		ClearAccumulation();
}

void Renderer::CompileDisplayMode()
{
	unsigned int old = displayMode;
	displayMode = Combine(displayModes);
	if ((old & DISPLAY_PERS) && !(displayMode & DISPLAY_PERS))
		ClearAccumulation();
}

void Renderer::AddRenderMode(unsigned int mode)
{
	if (std::find(renderModes.begin(), renderModes.end(), mode) != renderModes.end())
		return;
	renderModes.push_back(mode);
	CompileRenderMode();
}

void Renderer::RemoveRenderMode(unsigned int mode)
{
	renderModes.erase(std::remove(renderModes.begin(), renderModes.end(), mode), renderModes.end());
	CompileRenderMode();
}

void Renderer::SetRenderModes(const std::vector<unsigned int>& modes)
{
	renderModes = modes;
	CompileRenderMode();
}

void Renderer::AddDisplayMode(unsigned int mode)
{
	// At most one air mode is shown: air entries met before the new mode's own entry go.
	for (size_t i = 0; i < displayModes.size();)
	{
		if (displayModes[i] == mode)
			return;
		if (displayModes[i] & DISPLAY_AIR)
			displayModes.erase(displayModes.begin() + (long)i);
		else
			i++;
	}
	displayModes.push_back(mode);
	CompileDisplayMode();
}

void Renderer::RemoveDisplayMode(unsigned int mode)
{
	displayModes.erase(std::remove(displayModes.begin(), displayModes.end(), mode), displayModes.end());
	CompileDisplayMode();
}

void Renderer::SetDisplayModes(const std::vector<unsigned int>& modes)
{
	displayModes = modes;
	CompileDisplayMode();
}

//-----------------------------------------------------------------------------
// [SECTION] Frame
//-----------------------------------------------------------------------------

void Renderer::ClearAccumulation()
{
	memset(fireR, 0, sizeof(fireR));
	memset(fireG, 0, sizeof(fireG));
	memset(fireB, 0, sizeof(fireB));
	std::fill(persistenceBuffer.begin(), persistenceBuffer.end(), 0u);
}

void Renderer::RenderBegin()
{
	// The raster's owner may have pointed it at another picture since the last frame.
	target = g->pixels;
	if (displayMode & DISPLAY_PERS)
		surface::DrawPixels(Target(), persistenceBuffer.data(), 0, 0, WINDOWW, YRES, 255);

	unsigned int* raster = target;
	const bool warp = displayMode & DISPLAY_WARP;
	if (warp)
	{
		target = warpBuffer.data();
		surface::Fill(Target(), 0);
	}

	DrawAir();
	DrawGravityField();
	DrawWalls();
	RenderParticles();

	if (displayMode & DISPLAY_PERS)
		for (int i = 0; i < WINDOWW * YRES; i++)
			persistenceBuffer[i] = FadeWord(target[i]);

	RenderFire();
	DrawFlash();
	DrawGravityZones();
	DrawSigns();

	if (warp)
	{
		target = raster;
		DrawWarp();
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Zoom window
//-----------------------------------------------------------------------------

void Renderer::RenderEnd()
{
	if (!zoomEnabled)
		return;
	target = g->pixels;
	// Sizes and positions can come from scripts: everything below is clipped to the raster.
	const long long s = zoomScopeSize, f = zoomFactor;
	const int span = (int)std::clamp(s * f, -(long long)render::CoordinateLimit, (long long)render::CoordinateLimit);
	const int wx = zoomWindowX, wy = zoomWindowY, sx = zoomScopeX, sy = zoomScopeY;

	ClearRect(wx - 1, wy - 1, span + 1, span + 1);
	DrawRect(wx - 2, wy - 2, span + 3, span + 3, 192, 192, 192, 255);
	DrawRect(wx - 1, wy - 1, span + 1, span + 1, 0, 0, 0, 255);

	// Each scope pixel fills the top-left (f - 1) x (f - 1) of its f x f block; the block's last
	// row and column stay cleared, drawing a grid.
	if (f >= 2 && s > 0)
	{
		// Scope indexes whose block touches the raster and whose source lies inside it.
		auto range = [&](int window, int scope, int size, long long& lo, long long& hi) {
			lo = std::max({ 0LL, render::FloorDiv(-(long long)window - (f - 2) + f - 1, f), -(long long)scope });
			hi = std::min({ s - 1, render::FloorDiv((long long)size - 1 - window, f), (long long)size - 1 - scope });
		};
		long long iLo, iHi, jLo, jHi;
		range(wx, sx, WINDOWW, iLo, iHi);
		range(wy, sy, WINDOWH, jLo, jHi);
		for (long long j = jLo; j <= jHi; j++)
			for (long long i = iLo; i <= iHi; i++)
			{
				// The block touches the raster, so its corner is within f of it and fits an int.
				unsigned int colour = target[(sy + j) * WINDOWW + sx + i];
				surface::SetRect(Target(), (int)(wx + i * f), (int)(wy + j * f), (int)(f - 1), (int)(f - 1), colour);
			}
	}

	// The scope's outline, one pixel outside it, inside the simulation area only.
	auto xorAt = [&](long long x, long long y) {
		if (x >= 0 && x < XRES && y >= 0 && y < YRES)
		{
			unsigned int& p = target[y * WINDOWW + x];
			p = pixel::Xor(p);
		}
	};
	const long long top = sy - 1LL, bottom = sy + s, left = sx - 1LL, right = sx + s;
	for (long long x = std::max(left, 0LL); x <= std::min(right, (long long)XRES - 1); x++)
	{
		xorAt(x, top);
		xorAt(x, bottom);
	}
	for (long long y = std::max((long long)sy, 0LL); y <= std::min(bottom - 1, (long long)YRES - 1); y++)
	{
		xorAt(left, y);
		xorAt(right, y);
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Small operations
//-----------------------------------------------------------------------------

void Renderer::ClearScreen()
{
	g->Clear();
}

PixelBuffer* Renderer::DumpFrame()
{
	PixelBuffer* frame = new PixelBuffer(XRES, YRES);
	surface::DrawPixels(frame->View(), target, 0, 0, WINDOWW, WINDOWH, 255);
	return frame;
}

void Renderer::SampleColour(int x, int y)
{
	if (x < 0 || x >= WINDOWW || y < 0 || y >= WINDOWH)
		sampleColour = 0;
	else
		sampleColour = target[y * WINDOWW + x];
}

void Renderer::PrepareFireAlpha(int size, float intensity)
{
	(void)size; // the kernel's reach is fixed; the argument is kept for scripts that pass it
	float sum[FIRE_KERNEL_SIZE][FIRE_KERNEL_SIZE] = {};
	// Every pixel of a cell spreads a Gaussian over offsets -4..3 around itself, so the kernel
	// covers -4..7 from the cell's corner and leans towards its top-left.
	for (int x = 0; x < CELL; x++)
		for (int y = 0; y < CELL; y++)
			for (int i = -4; i < 4; i++)
				for (int j = -4; j < 4; j++)
					sum[y + j + 4][x + i + 4] += expf(-0.1f * (float)(i * i + j * j));
	for (int y = 0; y < FIRE_KERNEL_SIZE; y++)
		for (int x = 0; x < FIRE_KERNEL_SIZE; x++)
			fireAlpha[y][x] = render::AddAlpha(sum[y][x] * intensity * 255.0f * 0.0625f);
}
