// Particle drawing: the grid, one pass over the particle array (drawing rule or cache, colour
// mode, decoration, pixel modes, fire accumulation), the stick figures, and the fire planes.
//
// [SECTION] Grid
// [SECTION] Particles
// [SECTION] Pixel-mode drawers
// [SECTION] Figures and portal effects
// [SECTION] Fire
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "graphics/RenderConstants.h"
#include "renderer/Renderer.h"
#include "renderer/RendererHeatPalette.h"
#include "renderer/RendererInternal.h"
#include "simulation/Random.h"
#include "simulation/ScriptHooks.h"
#include "simulation/Simulation.h"
#include "simulation/RuleHelpers.h"
#include "simulation/elements/ElementNumbers.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
	// Portal channel of a temperature: one channel per 100 K from 73.15 K.
	inline int PortalChannel(float temp)
	{
		return render::Truncate((temp - 73.15f) * 0.01f + 1.0f);
	}

	// What the frame's modes do to every particle, decided once per frame.
	struct FrameSteps
	{
		unsigned int allowed; // the render mode
		bool heat;            // palette colour by temperature
		bool life;            // grey by life
		bool basic;           // the element's plain colour
		bool gradient;        // temperature ripple on top
		bool decoration;      // decoration colours mixed in
		bool askRules;        // drawing rules may be asked (not under COLOUR_BASC)
		bool heatLooks;       // looks resolve per element, colours come from the palette
		bool resolvable;      // looks resolve per element with their colours
		const ElementScriptHooks* hooks;
		ScriptGraphicsHook scriptHook;
	};

	using Look = ParticleLook;

	struct Decoration
	{
		int a, r, g, b;
	};

	enum ResolveResult
	{
		ParticleOnly = 0,   // the look belongs to this particle alone
		ElementLook = 1,    // every plain particle of the element looks the same this frame
		ScriptCalled = 2,   // a script ran: anything resolved before may have changed
	};

	// The full rule for one particle: drawing rule or cache, hot glow, fallbacks against the
	// render mode, colour mode, decoration and clamping. Kept out of the particle loop, which
	// takes most particles from their element's resolved look.
	ResolveResult ResolveParticle(Renderer* ren, const FrameSteps& steps, Particle& part, int i, int t, int nx, int ny,
	                              const Decoration& dec, Look& out)
	{
		const Element& element = ren->sim->elements[t];
		const unsigned int allowed = steps.allowed;
		const bool decorated = steps.decoration && dec.a;
		int pixelMode = PMODE_FLAT;
		int cola = 255;
		int colr = (element.Colour >> 16) & 0xFF, colg = (element.Colour >> 8) & 0xFF, colb = element.Colour & 0xFF;
		int firea = 0, firer = 0, fireg = 0, fireb = 0;
		bool scriptCalled = false;

		// The drawing rule, or its remembered answer.
		GraphicsCacheEntry& cached = ren->graphicsCache[t];
		if (cached.isready)
		{
			pixelMode = cached.pixel_mode;
			cola = cached.cola;
			colr = cached.colr;
			colg = cached.colg;
			colb = cached.colb;
			firea = cached.firea;
			firer = cached.firer;
			fireg = cached.fireg;
			fireb = cached.fireb;
		}
		else if (steps.askRules)
		{
			if (!element.Graphics)
				cached = { 1, pixelMode, cola, colr, colg, colb, firea, firer, fireg, fireb };
			else if (steps.scriptHook && steps.hooks->graphicsScripted[t])
			{
				steps.scriptHook(ren, &part, nx, ny, &pixelMode, &cola, &colr, &colg, &colb, &firea, &firer, &fireg, &fireb, i);
				scriptCalled = true;
			}
			else if (element.Graphics(ren, &part, nx, ny, &pixelMode, &cola, &colr, &colg, &colb, &firea, &firer, &fireg, &fireb))
				cached = { 1, pixelMode, cola, colr, colg, colb, firea, firer, fireg, fireb };
		}
		const bool fromCache = cached.isready;

		// The palette of the heat display overrides the glow, so it is not worked out there.
		bool glowing = false;
		if ((element.Properties & PROP_HOT_GLOW) && !steps.heatLooks)
		{
			const float high = element.HighTemperature, temp = part.temp;
			const float glowFrom = high - 800.0f;
			if (temp > glowFrom)
			{
				float q = (float)render::Truncate(std::min(temp, high) - glowFrom) * (3.1415f / (2.0f * high - glowFrom));
				colr = render::Truncate((float)colr + sinf(q) * 226.0f);
				colg = render::Truncate((float)colg + sinf(q * 4.55f + 3.14f) * 34.0f);
				colb = render::Truncate((float)colb + sinf(q * 2.22f + 3.14f) * 64.0f);
				glowing = true;
			}
		}

		// Styles the render mode does not allow fall back to ones it may.
		unsigned int mode = (unsigned int)pixelMode;
		if ((mode & FIRE_ADD) && !(allowed & FIRE_ADD))
			mode |= PMODE_GLOW;
		if ((mode & FIRE_BLEND) && !(allowed & FIRE_BLEND))
			mode |= PMODE_BLUR;
		if ((mode & PMODE_BLUR) && !(allowed & PMODE_BLUR))
			mode |= PMODE_FLAT;
		if ((mode & PMODE_GLOW) && !(allowed & PMODE_GLOW))
			mode |= PMODE_BLEND;
		if (allowed & PMODE_BLOB)
			mode |= PMODE_BLOB;
		mode &= allowed;

		if (steps.heat)
		{
			const unsigned char* entry = HeatPalette + HeatPaletteOffset(part.temp);
			firer = colr = entry[0];
			fireg = colg = entry[1];
			fireb = colb = entry[2];
			firea = cola = 255;
		}
		else if (steps.life)
		{
			int v = part.life;
			if (v > 4)
				v = (int)sqrtf((float)v);
			colr = colg = colb = (int)(sinf((float)v * 0.4f) * 100.0f + 128.0f);
			cola = 255;
		}
		if (steps.heat || steps.life)
		{
			if (mode & (FIREMODE | PMODE_GLOW))
				mode = (mode & ~(FIREMODE | PMODE_GLOW)) | PMODE_BLUR;
			else if (!mode)
				mode = PMODE_FLAT;
		}
		else if (steps.basic)
		{
			colr = (element.Colour >> 16) & 0xFF;
			colg = (element.Colour >> 8) & 0xFF;
			colb = element.Colour & 0xFF;
			mode = PMODE_FLAT;
		}

		if (decorated)
		{
			const int keep = 255 - dec.a;
			if (!(mode & NO_DECO))
			{
				colr = (dec.r * dec.a + colr * keep) >> 8;
				colg = (dec.g * dec.a + colg * keep) >> 8;
				colb = (dec.b * dec.a + colb * keep) >> 8;
			}
			if (mode & DECO_FIRE)
			{
				firer = (dec.r * dec.a + firer * keep) >> 8;
				fireg = (dec.g * dec.a + fireg * keep) >> 8;
				fireb = (dec.b * dec.a + fireb * keep) >> 8;
			}
		}

		if (steps.gradient)
		{
			float ripple = sinf((float)render::Truncate(part.temp - 40.0f) * 0.05f) * 16.0f;
			colr = render::Truncate((float)colr + ripple);
			colg = render::Truncate((float)colg + ripple);
			colb = render::Truncate((float)colb + ripple);
			if (mode & (FIREMODE | PMODE_GLOW))
				mode = (mode & ~(FIREMODE | PMODE_GLOW)) | PMODE_BLUR;
		}

		out.mode = mode;
		out.cola = render::ClampByte(cola);
		out.colr = render::ClampByte(colr);
		out.colg = render::ClampByte(colg);
		out.colb = render::ClampByte(colb);
		out.firea = render::ClampByte(firea);
		out.firer = render::ClampByte(firer);
		out.fireg = render::ClampByte(fireg);
		out.fireb = render::ClampByte(fireb);

		if (scriptCalled)
			return ScriptCalled;
		if (fromCache && (steps.heatLooks || (steps.resolvable && !glowing && !decorated)))
			return ElementLook;
		return ParticleOnly;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Grid
//-----------------------------------------------------------------------------

void Renderer::DrawGrid()
{
	if (!gridSize)
		return;
	long long step = std::abs(4LL * gridSize);
	// Rows first, then columns, so crossings are blended twice in the same order per pixel.
	for (long long y = 0; y < YRES; y += step)
		for (int x = 0; x < XRES; x++)
			BlendPixel(x, (int)y, 100, 100, 100, 80);
	for (long long x = 0; x < XRES; x += step)
		for (int y = 0; y < YRES; y++)
			BlendPixel((int)x, y, 100, 100, 100, 80);
}

//-----------------------------------------------------------------------------
// [SECTION] Particles
//-----------------------------------------------------------------------------
//
// Most particles of an element look the same: when its answer comes from the cache, it does not
// glow hot and carries no decoration, the styles left after the fallbacks and the clamped
// colours depend on the element alone. The first such particle of a frame stores that outcome
// in resolvedLooks; the rest of the element's particles use it directly. A look belongs to one
// frame and one generation: a script's drawing hook may change elements or the cache, so each
// hook call starts a new generation and the looks are resolved again.

void Renderer::RenderParticles()
{
	DrawGrid();

	Simulation* const s = sim;
	FrameSteps steps;
	steps.allowed = renderMode;
	steps.heat = colourMode & COLOUR_HEAT;
	steps.life = !steps.heat && (colourMode & COLOUR_LIFE);
	steps.basic = !steps.heat && !steps.life && (colourMode & COLOUR_BASC);
	steps.gradient = colourMode & COLOUR_GRAD;
	steps.decoration = (colourMode == COLOUR_DEFAULT || colourMode == COLOUR_GRAD) && decorationsEnabled;
	steps.askRules = !(colourMode & COLOUR_BASC);
	// Colour modes that recolour particle by particle leave nothing to resolve per element,
	// except the heat display, whose styles still resolve per element (the colours then come
	// from the palette, which overrides glow, decoration and the rule's colours alike).
	steps.resolvable = !steps.heat && !steps.life && !steps.basic && !steps.gradient;
	steps.heatLooks = steps.heat && !steps.gradient;
	steps.hooks = s->scriptHooks;
	steps.scriptHook = steps.hooks ? steps.hooks->graphics : nullptr;
	const bool blackOnly = decorationsEnabled && blackDecorations;
	NextLookGeneration();

	// Read once: a script called from a drawing rule may change it, and the pass must end.
	const int last = std::min(s->lastActiveIndex, NPART - 1);
	for (int i = 0; i <= last; i++)
	{
		Particle& part = s->parts[i];
		const int t = part.type;
		if (t <= 0 || t >= PT_NUM)
			continue;
		// int(x + 0.5) truncates towards zero, so -1 < x + 0.5 < 0 still lands on column 0.
		const float fx = part.x + 0.5f, fy = part.y + 0.5f;
		if (!(fx > -1.0f && fx < (float)XRES && fy > -1.0f && fy < (float)YRES))
			continue;
		const int nx = (int)fx, ny = (int)fy;
		if (s->photons[ny][nx] && !(s->elements[t].Properties & TYPE_ENERGY) && !IsFigure(t))
			continue;

		const unsigned int decoration = part.dcolour;
		Decoration dec = { (int)(decoration >> 24), (int)(decoration >> 16) & 0xFF, (int)(decoration >> 8) & 0xFF, (int)decoration & 0xFF };
		if (blackOnly)
		{
			if (dec.a >= 250 && dec.r <= 5 && dec.g <= 5 && dec.b <= 5)
				dec = { 255, 0, 0, 0 };
			else
				dec.a = 0;
		}

		Look look;
		ResolvedLook& resolved = resolvedLooks[t];
		if (resolved.generation == lookGeneration && steps.heatLooks)
		{
			look = resolved.look;
			const unsigned char* entry = HeatPalette + HeatPaletteOffset(part.temp);
			look.firer = look.colr = entry[0];
			look.fireg = look.colg = entry[1];
			look.fireb = look.colb = entry[2];
		}
		else if (resolved.generation == lookGeneration && !(steps.decoration && dec.a) && !(part.temp > resolved.glowFrom))
			look = resolved.look;
		else
		{
			switch (ResolveParticle(this, steps, part, i, t, nx, ny, dec, look))
			{
			case ElementLook:
			{
				const Element& element = s->elements[t];
				const bool hotGlow = (element.Properties & PROP_HOT_GLOW) && !steps.heatLooks;
				resolved.generation = lookGeneration;
				resolved.glowFrom = hotGlow ? element.HighTemperature - 800.0f : INFINITY;
				resolved.look = look;
				break;
			}
			case ScriptCalled:
				NextLookGeneration();
				break;
			default:
				break;
			}
		}

		// The common cases, a plain pixel or only fire, skip the chain of style tests.
		const unsigned int styles = look.mode & ~(OPTIONS | FIREMODE);
		if (styles == PMODE_FLAT)
			target[ny * WINDOWW + nx] = pixel::Rgb(look.colr, look.colg, look.colb);
		else if (styles)
			DrawParticleModes(part, look.mode, nx, ny, look.colr, look.colg, look.colb, look.cola);

		int firea = look.firea;
		if (firea)
		{
			const int cx = nx / CELL, cy = ny / CELL;
			if (look.mode & FIRE_BLEND)
			{
				firea /= 2;
				fireR[cy][cx] = (unsigned char)((fireR[cy][cx] * (255 - firea) + firea * look.firer) >> 8);
				fireG[cy][cx] = (unsigned char)((fireG[cy][cx] * (255 - firea) + firea * look.fireg) >> 8);
				fireB[cy][cx] = (unsigned char)((fireB[cy][cx] * (255 - firea) + firea * look.fireb) >> 8);
			}
			if (firea && (look.mode & FIRE_ADD))
			{
				firea /= 8;
				fireR[cy][cx] = (unsigned char)std::min(255, fireR[cy][cx] + ((firea * look.firer) >> 8));
				fireG[cy][cx] = (unsigned char)std::min(255, fireG[cy][cx] + ((firea * look.fireg) >> 8));
				fireB[cy][cx] = (unsigned char)std::min(255, fireB[cy][cx] + ((firea * look.fireb) >> 8));
			}
		}
	}
}

void Renderer::NextLookGeneration()
{
	// After a wrap-around an old look could carry the new number: start the table afresh.
	if (++lookGeneration == 0)
	{
		memset(resolvedLooks, 0, sizeof(resolvedLooks));
		lookGeneration = 1;
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Pixel-mode drawers
//-----------------------------------------------------------------------------

void Renderer::DrawParticleModes(Particle& part, unsigned int mode, int nx, int ny, int colr, int colg, int colb, int cola)
{
	const int t = part.type;
	if ((mode & EFFECT_LINES) && t == PT_SOAP && (part.ctype & 7) == 7)
	{
		// Only a link both ends agree on is drawn: tmp may hold anything a save or script put there.
		const int partner = Element_SOAP::Linked(sim->parts, (int)(&part - sim->parts), Element_SOAP::FORWARD);
		if (partner >= 0)
			DrawLine(nx, ny, render::RoundPosition(sim->parts[partner].x), render::RoundPosition(sim->parts[partner].y), colr, colg, colb, cola);
	}
	if (mode & PSPEC_STICKMAN)
	{
		// Only the figures have a record to draw from; for anything else this is the last style.
		if (!IsFigure(t) || !DrawStickman(part, nx, ny, colr, colg, colb))
			return;
	}
	if (mode & PMODE_FLAT)
		target[ny * WINDOWW + nx] = pixel::Rgb(colr, colg, colb);
	if (mode & PMODE_BLEND)
		BlendPixel(nx, ny, colr, colg, colb, cola);
	if (mode & PMODE_ADD)
		AddPixel(nx, ny, colr, colg, colb, cola);
	if (mode & PMODE_BLOB)
	{
		target[ny * WINDOWW + nx] = pixel::Rgb(colr, colg, colb);
		BlendRing(nx, ny, colr, colg, colb, 223, 112);
	}
	if (mode & PMODE_GLOW)
	{
		AddPixel(nx, ny, colr, colg, colb, cola * 192 / 255);
		const int side = cola * 96 / 255;
		AddPixel(nx + 1, ny, colr, colg, colb, side);
		AddPixel(nx - 1, ny, colr, colg, colb, side);
		AddPixel(nx, ny + 1, colr, colg, colb, side);
		AddPixel(nx, ny - 1, colr, colg, colb, side);
		const int a = cola * 5 / 255;
		for (int d = 1; d <= 5; d++)
		{
			AddPixel(nx + d, ny, colr, colg, colb, a);
			AddPixel(nx - d, ny, colr, colg, colb, a);
			AddPixel(nx, ny + d, colr, colg, colb, a);
			AddPixel(nx, ny - d, colr, colg, colb, a);
			for (int k = 1; k <= 5 && d + k <= 7; k++)
			{
				AddPixel(nx + d, ny + k, colr, colg, colb, a);
				AddPixel(nx - d, ny + k, colr, colg, colb, a);
				AddPixel(nx + d, ny - k, colr, colg, colb, a);
				AddPixel(nx - d, ny - k, colr, colg, colb, a);
			}
		}
	}
	if (mode & PMODE_BLUR)
	{
		for (int x = -3; x <= 3; x++)
			for (int y = -3; y <= 3; y++)
			{
				const int distance = std::abs(x) + std::abs(y);
				if (distance <= 1)
					BlendPixel(nx + x, ny + y, colr, colg, colb, 30);
				if (distance >= 1 && distance <= 3)
					BlendPixel(nx + x, ny + y, colr, colg, colb, 20);
				if (distance == 2)
					BlendPixel(nx + x, ny + y, colr, colg, colb, 10);
			}
	}
	if (mode & PMODE_SPARK)
	{
		float f = (float)((long long)part.life * 4 + Rand() % 20);
		for (int k = 0; f > 0.5f; k++)
		{
			const int a = render::AddAlpha(f);
			AddPixel(nx + k, ny, colr, colg, colb, a);
			AddPixel(nx - k, ny, colr, colg, colb, a);
			AddPixel(nx, ny + k, colr, colg, colb, a);
			AddPixel(nx, ny - k, colr, colg, colb, a);
			f *= 0.6666667f;
		}
	}
	if (mode & (PMODE_FLARE | PMODE_LFLARE))
	{
		// The long flare is the same flare, fading more slowly along its arms.
		for (int pass = 0; pass < 2; pass++)
		{
			const unsigned int which = pass ? PMODE_LFLARE : PMODE_FLARE;
			if (!(mode & which))
				continue;
			const float fade = pass ? 0.990099f : 0.8333333f;
			float f = fabsf(part.vx) * 17.0f + (float)(Rand() % 20) + fabsf(part.vy) * 17.0f;
			BlendPixel(nx, ny, colr, colg, colb, render::Truncate(std::min(f * 4.0f, 255.0f), 255));
			const int side = render::Truncate(std::min(f * 2.0f, 255.0f), 255);
			BlendPixel(nx + 1, ny, colr, colg, colb, side);
			BlendPixel(nx - 1, ny, colr, colg, colb, side);
			BlendPixel(nx, ny + 1, colr, colg, colb, side);
			BlendPixel(nx, ny - 1, colr, colg, colb, side);
			if (f > 255.0f)
				f = 255.0f;
			const int diagonal = render::Truncate(f, 255);
			BlendPixel(nx + 1, ny - 1, colr, colg, colb, diagonal);
			BlendPixel(nx - 1, ny - 1, colr, colg, colb, diagonal);
			BlendPixel(nx + 1, ny + 1, colr, colg, colb, diagonal);
			BlendPixel(nx - 1, ny + 1, colr, colg, colb, diagonal);
			for (int k = 1; f > 0.5f; k++)
			{
				const int a = (int)f;
				AddPixel(nx + k, ny, colr, colg, colb, a);
				AddPixel(nx - k, ny, colr, colg, colb, a);
				AddPixel(nx, ny + k, colr, colg, colb, a);
				AddPixel(nx, ny - k, colr, colg, colb, a);
				f *= fade;
			}
		}
	}
	if (mode & EFFECT_GRAVIN)
		DrawOrbitDots(part, nx, ny, colr, colg, colb, PT_PRTI);
	if (mode & EFFECT_GRAVOUT)
		DrawOrbitDots(part, nx, ny, colr, colg, colb, PT_PRTO);
	if ((mode & EFFECT_DBGLINES) && mouseX == nx && mouseY == ny && debugLines && !(displayMode & DISPLAY_PERS))
		DrawPortalDebugLines(part, nx, ny);
}

//-----------------------------------------------------------------------------
// [SECTION] Figures and portal effects
//-----------------------------------------------------------------------------

bool Renderer::DrawStickman(const Particle& part, int nx, int ny, int colr, int colg, int colb)
{
	const int t = part.type;
	const Stickman* figure;
	if (t == PT_STKM)
		figure = &sim->player;
	else if (t == PT_STKM2)
		figure = &sim->player2;
	else if (part.tmp >= 0 && part.tmp < (int)(sizeof(sim->fighters) / sizeof(sim->fighters[0])))
		figure = &sim->fighters[part.tmp];
	else
		return false;

	if (std::abs((long long)mouseX - nx) < 3 && std::abs((long long)mouseY - ny) < 3)
	{
		char text[16];
		snprintf(text, sizeof(text), "%3d", part.life);
		DrawText(mouseX - 2 * (4 + (part.life < 100) + (part.life < 10)), mouseY - 12, text, 255, 255, 255, 255);
	}

	int headR = colr, headG = colg, headB = colb;
	int legR, legG, legB;
	if (colourMode == COLOUR_HEAT)
	{
		legR = headR;
		legG = headG;
		legB = headB;
	}
	else
	{
		if (figure->elem > 0 && figure->elem < PT_NUM)
		{
			const int colour = sim->elements[figure->elem].Colour;
			headR = (colour >> 16) & 0xFF;
			headG = (colour >> 8) & 0xFF;
			headB = colour & 0xFF;
		}
		else
		{
			headR = 128;
			headG = 128;
			headB = 255;
		}
		if (t == PT_STKM2)
		{
			legR = 100;
			legG = 100;
			legB = 255;
		}
		else
			legR = legG = legB = 255;
	}

	if (t == PT_FIGH)
	{
		DrawLine(nx, ny + 2, nx + 2, ny, headR, headG, headB, 255);
		DrawLine(nx + 2, ny, nx, ny - 2, headR, headG, headB, 255);
		DrawLine(nx, ny - 2, nx - 2, ny, headR, headG, headB, 255);
		DrawLine(nx - 2, ny, nx, ny + 2, headR, headG, headB, 255);
	}
	else
	{
		DrawLine(nx - 2, ny + 2, nx + 2, ny + 2, headR, headG, headB, 255);
		DrawLine(nx - 2, ny - 2, nx + 2, ny - 2, headR, headG, headB, 255);
		DrawLine(nx - 2, ny - 2, nx - 2, ny + 2, headR, headG, headB, 255);
		DrawLine(nx + 2, ny - 2, nx + 2, ny + 2, headR, headG, headB, 255);
	}

	// legs[]: knee 1, foot 1, knee 2, foot 2, each as (x, y) then the previous (x, y).
	const float* legs = figure->legs;
	const int knee1x = render::TruncatePosition(legs[0]), knee1y = render::TruncatePosition(legs[1]);
	const int foot1x = render::TruncatePosition(legs[4]), foot1y = render::TruncatePosition(legs[5]);
	const int knee2x = render::TruncatePosition(legs[8]), knee2y = render::TruncatePosition(legs[9]);
	const int foot2x = render::TruncatePosition(legs[12]), foot2y = render::TruncatePosition(legs[13]);
	DrawLine(nx, ny + 3, knee1x, knee1y, legR, legG, legB, 255);
	DrawLine(knee1x, knee1y, foot1x, foot1y, legR, legG, legB, 255);
	DrawLine(nx, ny + 3, knee2x, knee2y, legR, legG, legB, 255);
	DrawLine(knee2x, knee2y, foot2x, foot2y, legR, legG, legB, 255);

	// Flying: each foot shows whether its jet is firing.
	if (figure->rocketBoots)
	{
		const int feet[2][3] = { { foot1x, foot1y, 1 }, { foot2x, foot2y, 2 } };
		for (const auto& foot : feet)
		{
			const int x = foot[0], y = foot[1];
			const bool firing = (figure->comm & 4) || (figure->comm & foot[2]);
			if (x >= 0 && x < WINDOWW && y >= 0 && y < WINDOWH)
				target[y * WINDOWW + x] = firing ? 0x00FF00 : 0xFF0000;
			BlendPixel(x + 1, y, 255, 0, 255, 223);
			BlendPixel(x - 1, y, 255, 0, 255, 223);
			BlendPixel(x, y + 1, 255, 0, 255, 223);
			BlendPixel(x, y - 1, 255, 0, 255, 223);
			BlendPixel(x + 1, y - 1, 255, 0, 255, 112);
			BlendPixel(x - 1, y - 1, 255, 0, 255, 112);
			BlendPixel(x + 1, y + 1, 255, 0, 255, 112);
			BlendPixel(x - 1, y + 1, 255, 0, 255, 112);
		}
	}
	return true;
}

void Renderer::DrawOrbitDots(const Particle& part, int nx, int ny, int colr, int colg, int colb, int skipType)
{
	// A portal keeps four orbiting dots: distance bytes in life, angle bytes in ctype.
	int distance[4], angle[4];
	Simulation::UnpackByteQuads(part.life, part.ctype, distance, angle);
	for (int n = 0; n < 4; n++)
	{
		const float reach = (float)distance[n] * 0.0625f;
		const float turn = (float)angle[n] * 3.1415927f * 0.0055555557f * 1.41f;
		const int x = nx + (int)(cosf(turn) * reach), y = ny + (int)(sinf(turn) * reach);
		if (x > 0 && x < XRES && y > 0 && y < YRES && TYP(sim->pmap[y][x]) != skipType)
			AddPixel(x, y, colr, colg, colb, 255 - distance[n]);
	}
}

void Renderer::DrawPortalDebugLines(const Particle& part, int nx, int ny)
{
	const int t = part.type;
	const int partner = t == PT_PRTI ? PT_PRTO : (t == PT_PRTO ? PT_PRTI : t);
	const int channel = PortalChannel(part.temp);
	for (int j = 0; j < NPART; j++)
	{
		const Particle& other = sim->parts[j];
		if (other.type == partner && PortalChannel(other.temp) == channel)
			XorLine(nx, ny, render::RoundPosition(other.x), render::RoundPosition(other.y));
	}
}

//-----------------------------------------------------------------------------
// [SECTION] Fire
//-----------------------------------------------------------------------------
//
// Every lit cell adds its colour through the 12 x 12 glow kernel: about a million pixel
// additions a frame in a busy fire, so the rows are added four pixels at a time where SSE2 is
// there. The add rule per channel is min(255, (old x 255 + colour x alpha) >> 8): interleaving
// the old channels with the colour as 16-bit pairs turns the sum into one multiply-add against
// (255, alpha) pairs, and the unsigned saturating pack supplies the min(255, ...). That is exact
// while every alpha fits 0-255, which holds unless a script asks for a stronger kernel.

namespace
{
	// Fire planes blur and cool: s = 8 x own + neighbours inside the grid; s / 16 - 4, or 0 below 5.
	inline unsigned char Cooled(int sum)
	{
		sum /= 16;
		return (unsigned char)(sum < 5 ? 0 : sum - 4);
	}

	template <typename Plane>
	inline int NeighbourhoodSum(const Plane& plane, int cx, int cy, bool interior)
	{
		if (interior)
			return 8 * plane[cy][cx] + plane[cy - 1][cx - 1] + plane[cy - 1][cx] + plane[cy - 1][cx + 1] + plane[cy][cx - 1] +
			       plane[cy][cx + 1] + plane[cy + 1][cx - 1] + plane[cy + 1][cx] + plane[cy + 1][cx + 1];
		int sum = 0;
		for (int dy = -1; dy <= 1; dy++)
			for (int dx = -1; dx <= 1; dx++)
			{
				const int x = cx + dx, y = cy + dy;
				if (x >= 0 && x < XCELLS && y >= 0 && y < YCELLS)
					sum += ((dx || dy) ? 1 : 8) * plane[y][x];
			}
		return sum;
	}
}

void Renderer::RenderFire()
{
	if (!(renderMode & FIREMODE))
		return;

	bool byteAlphas = true;
	for (int j = 0; j < FIRE_KERNEL_SIZE; j++)
		for (int k = 0; k < FIRE_KERNEL_SIZE; k++)
			byteAlphas = byteAlphas && fireAlpha[j][k] >= 0 && fireAlpha[j][k] <= 255;
#if defined(__SSE2__)
	// (255, alpha) multiplier pairs for blue, green and red of each kernel position; the top
	// byte's pair is (0, 0), so it stays 0.
	alignas(16) short multipliers[FIRE_KERNEL_SIZE][FIRE_KERNEL_SIZE][8];
	for (int j = 0; j < FIRE_KERNEL_SIZE; j++)
		for (int k = 0; k < FIRE_KERNEL_SIZE; k++)
		{
			const short a = (short)(byteAlphas ? fireAlpha[j][k] : 0);
			const short pairs[8] = { 255, a, 255, a, 255, a, 0, 0 };
			memcpy(multipliers[j][k], pairs, sizeof(pairs));
		}
	const __m128i zero = _mm_setzero_si128();
#endif

	for (int cy = 0; cy < YCELLS; cy++)
		for (int cx = 0; cx < XCELLS; cx++)
		{
			const int r = fireR[cy][cx], g = fireG[cy][cx], b = fireB[cy][cx];
			if (r || g || b)
			{
				// The kernel reaches 4 pixels up and left of the cell; only the first row and column
				// of cells can leave the raster (the bottom and right reach stays inside 629 x 424).
				const int left = cx * CELL - 4, top = cy * CELL - 4;
				if (cx > 0 && cy > 0 && byteAlphas)
				{
#if defined(__SSE2__)
					const __m128i colour = _mm_setr_epi16((short)b, (short)g, (short)r, 0, (short)b, (short)g, (short)r, 0);
					for (int j = 0; j < FIRE_KERNEL_SIZE; j++)
					{
						unsigned int* row = target + (top + j) * WINDOWW + left;
						for (int k = 0; k < FIRE_KERNEL_SIZE; k += 4)
						{
							const __m128i old = _mm_loadu_si128((const __m128i*)(row + k));
							const __m128i low = _mm_unpacklo_epi8(old, zero), high = _mm_unpackhi_epi8(old, zero);
							const __m128i* m = (const __m128i*)multipliers[j][k];
							__m128i p0 = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(low, colour), _mm_load_si128(m + 0)), 8);
							__m128i p1 = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(low, colour), _mm_load_si128(m + 1)), 8);
							__m128i p2 = _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(high, colour), _mm_load_si128(m + 2)), 8);
							__m128i p3 = _mm_srai_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(high, colour), _mm_load_si128(m + 3)), 8);
							_mm_storeu_si128((__m128i*)(row + k), _mm_packus_epi16(_mm_packs_epi32(p0, p1), _mm_packs_epi32(p2, p3)));
						}
					}
#else
					for (int j = 0; j < FIRE_KERNEL_SIZE; j++)
					{
						unsigned int* row = target + (top + j) * WINDOWW + left;
						const int* alpha = fireAlpha[j];
						for (int k = 0; k < FIRE_KERNEL_SIZE; k++)
							row[k] = pixel::Add(row[k], r, g, b, alpha[k]);
					}
#endif
				}
				else
				{
					for (int j = 0; j < FIRE_KERNEL_SIZE; j++)
						for (int k = 0; k < FIRE_KERNEL_SIZE; k++)
							AddPixel(left + k, top + j, r, g, b, fireAlpha[j][k]);
				}
			}

			// In place: cells above and to the left already hold this frame's values.
			const bool interior = cx > 0 && cy > 0 && cx < XCELLS - 1 && cy < YCELLS - 1;
			fireR[cy][cx] = Cooled(NeighbourhoodSum(fireR, cx, cy, interior));
			fireG[cy][cx] = Cooled(NeighbourhoodSum(fireG, cx, cy, interior));
			fireB[cy][cx] = Cooled(NeighbourhoodSum(fireB, cx, cy, interior));
		}
}
