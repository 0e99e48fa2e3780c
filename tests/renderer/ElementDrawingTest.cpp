// Drawing rules of the stick figures, the pipes and the portals: their answers when called
// directly, and what a one-particle world shows on the raster through the renderer.
#include <gtest/gtest.h>
#include <cstring>
#include "graphics/RenderConstants.h"
#include "simulation/Stickman.h"
#include "simulation/elements/ElementClasses.h"
#include "RendererTestSupport.h"

namespace
{
	// Element number with no class: a default record the tests dress up as a load.
	constexpr int TEST_ELEMENT = 200;

	// The nine out values of a drawing rule.
	struct Outs
	{
		int mode, cola, colr, colg, colb, firea, firer, fireg, fireb;
	};

	// What the renderer hands a rule: a flat pixel in the element's colour, no fire.
	Outs Preset(const Element& e)
	{
		return { (int)PMODE_FLAT, 255, (e.Colour >> 16) & 0xFF, (e.Colour >> 8) & 0xFF, e.Colour & 0xFF, 0, 0, 0, 0 };
	}

	int Call(GraphicsFunc rule, Renderer* ren, Particle& p, Outs& o)
	{
		return rule(ren, &p, 100, 100, &o.mode, &o.cola, &o.colr, &o.colg, &o.colb, &o.firea, &o.firer, &o.fireg, &o.fireb);
	}

	void ExpectOuts(const Outs& got, const Outs& want)
	{
		EXPECT_EQ((unsigned)got.mode, (unsigned)want.mode);
		EXPECT_EQ(got.cola, want.cola);
		EXPECT_EQ(got.colr, want.colr);
		EXPECT_EQ(got.colg, want.colg);
		EXPECT_EQ(got.colb, want.colb);
		EXPECT_EQ(got.firea, want.firea);
		EXPECT_EQ(got.firer, want.firer);
		EXPECT_EQ(got.fireg, want.fireg);
		EXPECT_EQ(got.fireb, want.fireb);
	}

	// A drawing rule that records what it was given and answers with fixed values.
	struct Probe
	{
		int calls = 0;
		Particle seen = Particle();
		Outs given = {};
	};
	Probe probe;
	const Outs probeAnswer = { (int)(PMODE_GLOW | FIRE_ADD), 77, 11, 22, 33, 44, 55, 66, 88 };

	int ProbeGraphics(GRAPHICS_FUNC_ARGS)
	{
		probe.calls++;
		probe.seen = *cpart;
		probe.given = { *pixel_mode, *cola, *colr, *colg, *colb, *firea, *firer, *fireg, *fireb };
		*pixel_mode = probeAnswer.mode;
		*cola = probeAnswer.cola;
		*colr = probeAnswer.colr;
		*colg = probeAnswer.colg;
		*colb = probeAnswer.colb;
		*firea = probeAnswer.firea;
		*firer = probeAnswer.firer;
		*fireg = probeAnswer.fireg;
		*fireb = probeAnswer.fireb;
		return 1;
	}

	// A world with the test element enabled and drawn by the probe.
	struct DrawingWorld : RenderWorld
	{
		DrawingWorld()
		{
			probe = Probe();
			Element& e = sim->elements[TEST_ELEMENT];
			e.Enabled = 1;
			e.Colour = 0x123456;
			e.Properties = TYPE_PART;
			e.Graphics = &ProbeGraphics;
		}

		// A pipe particle carrying element `carried` with the given load fields.
		Particle Pipe(int type, int carried, int life, int tmp, int ctype, float temp = 295.15f)
		{
			Particle p = Particle();
			p.type = type;
			p.x = p.y = 100.0f;
			p.ctype = 2;
			p.tmp = 0x200 | 0x1000000 | carried; // direction and state bits around the load byte
			p.tmp2 = life;
			p.temp = temp;
			Element_PIPE::StoreLoadInt(p.pavg[0], tmp);
			Element_PIPE::StoreLoadInt(p.pavg[1], ctype);
			return p;
		}
	};

	unsigned int ColourOf(const Element& e)
	{
		return (unsigned int)e.Colour & 0xFFFFFF;
	}
}

// Direct calls -------------------------------------------------------------------------------

TEST(ElementDrawing, RecordsUseTheSharedRules)
{
	struct Case
	{
		int type;
		GraphicsFunc rule;
	};
	const Case cases[] = {
		{ PT_STKM, &Element_STKM::graphics },  { PT_STKM2, &Element_STKM::graphics }, { PT_FIGH, &Element_STKM::graphics },
		{ PT_PIPE, &Element_PIPE::graphics },  { PT_PPIP, &Element_PIPE::graphics },  { PT_PRTI, &Element_PRTI::graphics },
		{ PT_PRTO, &Element_PRTO::graphics },
	};
	RenderWorld w;
	for (const Case& c : cases)
	{
		SCOPED_TRACE(w.sim->elements[c.type].Name);
		EXPECT_EQ(w.sim->elements[c.type].Graphics, c.rule);
	}
}

TEST(ElementDrawing, FiguresAskForTheFigureOnly)
{
	struct Case
	{
		const char* name;
		int type;
		int tmp;
	};
	const Case cases[] = {
		{ "player 1", PT_STKM, 0 },
		{ "player 2", PT_STKM2, 0 },
		{ "fighter", PT_FIGH, 5 },
		{ "fighter without a record", PT_FIGH, 1000 }, // the renderer checks the record, not the rule
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		DrawingWorld w;
		Particle p = Particle();
		p.type = c.type;
		p.tmp = c.tmp;
		Outs o = Preset(w.sim->elements[c.type]);
		o.mode |= PMODE_GLOW | FIRE_ADD;
		o.firea = 9; // fire values are left as they came
		EXPECT_EQ(Call(w.sim->elements[c.type].Graphics, w.ren.get(), p, o), 1);
		ExpectOuts(o, { (int)PSPEC_STICKMAN, 0, 0, 0, 0, 9, 0, 0, 0 });
	}
}

TEST(ElementDrawing, PortalsKeepOnlyTheirOwnStyles)
{
	struct Case
	{
		const char* name;
		int type;
		unsigned int modeIn;
		unsigned int modeOut;
		int firer, fireb;
	};
	const unsigned int inward = PMODE_ADD | EFFECT_DBGLINES | EFFECT_GRAVIN;
	const unsigned int outward = PMODE_ADD | EFFECT_DBGLINES | EFFECT_GRAVOUT;
	// Bits 0-6 and 8-11 go; PMODE_ADD (bit 7), the options, fire modes and effects stay.
	const unsigned int plain = PMODE_FLAT | PMODE_BLOB | PMODE_BLUR | PMODE_GLOW | PMODE_SPARK | PMODE_FLARE | PMODE_LFLARE |
	                           PMODE_BLEND | PSPEC_STICKMAN | 0x400u | 0x800u;
	const Case cases[] = {
		{ "PRTI from a flat pixel", PT_PRTI, PMODE_FLAT, inward, 255, 0 },
		{ "PRTI drops every plain style", PT_PRTI, plain, inward, 255, 0 },
		{ "PRTI keeps options and fire modes", PT_PRTI, plain | NO_DECO | FIRE_BLEND, inward | NO_DECO | FIRE_BLEND, 255, 0 },
		{ "PRTI from every bit", PT_PRTI, 0xFFFFFFFFu, 0xFFFFF080u, 255, 0 },
		{ "PRTO from a flat pixel", PT_PRTO, PMODE_FLAT, outward, 0, 255 },
		{ "PRTO keeps other effects", PT_PRTO, PMODE_BLEND | EFFECT_LINES, outward | EFFECT_LINES, 0, 255 },
		{ "PRTO from every bit", PT_PRTO, 0xFFFFFFFFu, 0xFFFFF080u, 0, 255 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		DrawingWorld w;
		const Element& e = w.sim->elements[c.type];
		Particle p = Particle();
		p.type = c.type;
		Outs o = Preset(e);
		o.mode = (int)c.modeIn;
		EXPECT_EQ(Call(e.Graphics, w.ren.get(), p, o), 1);
		Outs want = Preset(e); // the colour stays the element's
		want.mode = (int)c.modeOut;
		want.firea = 8;
		want.firer = c.firer;
		want.fireb = c.fireb;
		ExpectOuts(o, want);
	}
}

TEST(ElementDrawing, EmptyPipesShowTheirPhase)
{
	struct Case
	{
		const char* name;
		int type;
		int ctype;
		float temp;
		int colour; // -1: the element's own colour
	};
	const Case cases[] = {
		{ "phase 2", PT_PIPE, 2, 295.15f, 0x320101 },
		{ "phase 3", PT_PIPE, 3, 295.15f, 0x013201 },
		{ "phase 4", PT_PIPE, 4, 295.15f, 0x010132 },
		{ "powered pipe, phase 3", PT_PPIP, 3, 295.15f, 0x013201 },
		{ "phase 2 even when cold", PT_PIPE, 2, 10.0f, 0x320101 },
		{ "built and waiting", PT_PIPE, 1, 100.0f, -1 },
		{ "made-up phase", PT_PIPE, 7, 295.15f, -1 },
		{ "building at its default temperature", PT_PIPE, 0, 273.15f, -1 },
		{ "building just above the preview", PT_PIPE, 0, 272.15f, -1 },
		{ "building cold: phase 2 preview", PT_PIPE, 0, 272.0f, 0x320101 },
		{ "phase 2 preview, lowest", PT_PIPE, 0, 173.3f, 0x320101 },
		{ "between the bands at 173.2 K", PT_PIPE, 0, 173.2f, -1 },
		{ "phase 3 preview, highest", PT_PIPE, 0, 173.15f, 0x013201 },
		{ "phase 3 preview, lowest", PT_PPIP, 0, 73.3f, 0x013201 },
		{ "between the bands at 73.2 K", PT_PIPE, 0, 73.2f, -1 },
		{ "phase 4 preview, highest", PT_PIPE, 0, 73.15f, 0x010132 },
		{ "phase 4 preview at 0 K", PT_PIPE, 0, 0.0f, 0x010132 },
		{ "below 0 K (a script's doing)", PT_PIPE, 0, -5.0f, -1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		DrawingWorld w;
		const Element& e = w.sim->elements[c.type];
		Particle p = Particle();
		p.type = c.type;
		p.ctype = c.ctype;
		p.temp = c.temp;
		p.tmp = 0x100 | 0x2000000; // bookkeeping bits, no load
		Outs o = Preset(e);
		EXPECT_EQ(Call(e.Graphics, w.ren.get(), p, o), 0);
		Outs want = Preset(e);
		if (c.colour >= 0)
		{
			want.colr = c.colour >> 16;
			want.colg = (c.colour >> 8) & 0xFF;
			want.colb = c.colour & 0xFF;
		}
		ExpectOuts(o, want);
	}
}

TEST(ElementDrawing, LoadedPipesCallTheLoadsRuleOnTheLoad)
{
	DrawingWorld w;
	// Values a float cannot hold exactly, and bit patterns that are NaNs as floats.
	const int tmps[] = { 16777217, -123456789, 0x7FC00001, 0x7F800001 };
	for (int tmp : tmps)
	{
		SCOPED_TRACE(tmp);
		probe = Probe();
		Particle pipe = w.Pipe(PT_PPIP, TEST_ELEMENT, 321, tmp, ~tmp, 500.5f);
		pipe.dcolour = 0xFF00FF00;
		pipe.flags = 0x10000;
		const Element& e = w.sim->elements[PT_PPIP];
		Outs o = Preset(e);
		EXPECT_EQ(Call(e.Graphics, w.ren.get(), pipe, o), 0);

		ASSERT_EQ(probe.calls, 1);
		EXPECT_EQ(probe.seen.type, TEST_ELEMENT);
		EXPECT_EQ(probe.seen.life, 321);
		EXPECT_EQ(probe.seen.tmp, tmp);
		EXPECT_EQ(probe.seen.ctype, ~tmp);
		EXPECT_EQ(probe.seen.temp, 500.5f);
		EXPECT_EQ(probe.seen.tmp2, 0);
		EXPECT_EQ(probe.seen.flags, 0u);
		EXPECT_EQ(probe.seen.dcolour, 0u);
		// The rule starts from the load's colour, not the pipe's.
		ExpectOuts(probe.given, Preset(w.sim->elements[TEST_ELEMENT]));
		ExpectOuts(o, probeAnswer);
	}
	// Neither the pipe's nor the load's answer is remembered by the pipe rule.
	EXPECT_FALSE(w.ren->graphicsCache[PT_PPIP].isready);
	EXPECT_FALSE(w.ren->graphicsCache[TEST_ELEMENT].isready);
}

TEST(ElementDrawing, PhotonLoadsGetTheirColourFixed)
{
	struct Case
	{
		const char* name;
		int carried;
		int ctype;
		int seen;
	};
	const Case cases[] = {
		{ "photon with the unset colour", PT_PHOT, 0x40000000, 0x3FFFFFFF },
		{ "photon with a colour", PT_PHOT, 0x1234, 0x1234 },
		{ "another element keeps the value", TEST_ELEMENT, 0x40000000, 0x40000000 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		DrawingWorld w;
		w.sim->elements[PT_PHOT].Graphics = &ProbeGraphics;
		Particle pipe = w.Pipe(PT_PIPE, c.carried, 5, 0, c.ctype);
		Outs o = Preset(w.sim->elements[PT_PIPE]);
		Call(&Element_PIPE::graphics, w.ren.get(), pipe, o);
		ASSERT_EQ(probe.calls, 1);
		EXPECT_EQ(probe.seen.ctype, c.seen);
	}
}

TEST(ElementDrawing, LoadedPipesTakeACachedLook)
{
	DrawingWorld w;
	const Outs stored = { (int)(PMODE_BLUR | DECO_FIRE), 200, 1, 2, 3, 4, 5, 6, 7 };
	w.ren->graphicsCache[TEST_ELEMENT] = { 1, stored.mode, stored.cola, stored.colr, stored.colg, stored.colb,
	                                       stored.firea, stored.firer, stored.fireg, stored.fireb };
	Particle pipe = w.Pipe(PT_PIPE, TEST_ELEMENT, 0, 0, 0);
	Outs o = Preset(w.sim->elements[PT_PIPE]);
	EXPECT_EQ(Call(&Element_PIPE::graphics, w.ren.get(), pipe, o), 0);
	EXPECT_EQ(probe.calls, 0);
	ExpectOuts(o, stored);
}

TEST(ElementDrawing, LoadsWithoutARuleUseTheDefaultRule)
{
	struct Case
	{
		const char* name;
		int properties;
		Outs want; // for a load coloured (255, 101, 0)
	};
	const Case cases[] = {
		{ "powder", TYPE_PART, { (int)PMODE_FLAT, 255, 255, 101, 0, 0, 0, 0, 0 } },
		{ "liquid", TYPE_LIQUID, { (int)(PMODE_FLAT | PMODE_BLUR), 255, 255, 101, 0, 0, 0, 0, 0 } },
		{ "gas", TYPE_GAS, { (int)(FIRE_BLEND | DECO_FIRE), 255, 255, 101, 0, 125, 127, 50, 0 } },
		{ "radioactive energy", TYPE_ENERGY | PROP_RADIOACTIVE, { (int)(PMODE_FLAT | PMODE_GLOW), 255, 255, 101, 0, 0, 0, 0, 0 } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		DrawingWorld w;
		Element& e = w.sim->elements[TEST_ELEMENT];
		e.Graphics = nullptr;
		e.Properties = c.properties;
		e.Colour = 0xFF6500;
		Particle pipe = w.Pipe(PT_PIPE, TEST_ELEMENT, 0, 0, 0);
		Outs o = Preset(w.sim->elements[PT_PIPE]);
		EXPECT_EQ(Call(&Element_PIPE::graphics, w.ren.get(), pipe, o), 0);
		ExpectOuts(o, c.want);
	}
}

TEST(ElementDrawing, LoadsThatNameNoElementAreNotDrawn)
{
	struct Case
	{
		const char* name;
		int carried;     // load byte of the pipe
		int innerTmp;    // the load's own tmp (from the first spare word)
		int innerCtype;  // the load's own ctype (from the second spare word)
		int colour;      // what the pipe shows
	};
	const Case cases[] = {
		// A disabled number: the pipe shows its phase (2) as an empty pipe would.
		{ "an element that does not exist", 201, 0, 0, 0x320101 },
		{ "a disabled element", TEST_ELEMENT, 0, 0, 0x320101 },
		// A pipe claiming to carry a pipe that carries a pipe: the inner load's load is empty,
		// so the nesting ends and the innermost shows the pipe colour (phase 0, room temperature).
		{ "a pipe in a pipe", PT_PIPE, PT_PIPE, 3, 0x444444 },
		{ "a pipe in a pipe in a phase", PT_PIPE, 0, 3, 0x013201 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		DrawingWorld w;
		w.sim->elements[TEST_ELEMENT].Enabled = 0;
		Particle pipe = w.Pipe(PT_PIPE, c.carried, 0, c.innerTmp, c.innerCtype);
		Outs o = Preset(w.sim->elements[PT_PIPE]);
		EXPECT_EQ(Call(&Element_PIPE::graphics, w.ren.get(), pipe, o), 0);
		EXPECT_EQ(probe.calls, 0);
		EXPECT_EQ((unsigned)o.mode, PMODE_FLAT);
		EXPECT_EQ(pixel::Rgb(o.colr, o.colg, o.colb), (unsigned)c.colour);
	}
}

// Through the renderer -----------------------------------------------------------------------

TEST(ElementDrawingRaster, PipesShowTheirLoadAndAreNeverCached)
{
	struct Case
	{
		const char* name;
		bool sandFirst; // a SAND particle drawn before the pipe fills SAND's cache entry
	};
	const Case cases[] = { { "the load's rule is asked", false }, { "the load's cached look", true } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		w.ren->SetRenderModes({ RENDER_BASC });
		const int pipeSlot = c.sandFirst ? 1 : 0, sandSlot = c.sandFirst ? 0 : 1;
		Particle& pipe = w.Place(pipeSlot, PT_PIPE, 100, 100);
		pipe.ctype = 3;
		pipe.tmp = 0x200 | PT_SAND;
		pipe.tmp2 = 0;
		w.Place(sandSlot, PT_SAND, 120, 100);
		w.ren->RenderParticles();
		EXPECT_EQ(w.At(100, 100), w.At(120, 100));
		EXPECT_EQ(w.At(100, 100), ColourOf(w.sim->elements[PT_SAND]));

		// Next frame the pipe is empty: it shows its phase at once.
		w.sim->parts[pipeSlot].tmp = 0x200;
		w.g->Clear();
		w.ren->RenderParticles();
		EXPECT_EQ(w.At(100, 100), 0x013201u);
		EXPECT_FALSE(w.ren->graphicsCache[PT_PIPE].isready);
	}
}

TEST(ElementDrawingRaster, StickFiguresDrawFromTheirRecords)
{
	struct Case
	{
		const char* name;
		int type;
		int tmp;
		bool drawn;
		unsigned int leg;
	};
	const Case cases[] = {
		{ "player 1", PT_STKM, 0, true, 0xFFFFFF },
		{ "player 2", PT_STKM2, 0, true, 0x6464FF },
		{ "fighter 3", PT_FIGH, 3, true, 0xFFFFFF },
		{ "fighter number out of range", PT_FIGH, 300, false, 0 },
		// A pipe that claims to carry a figure asks for the figure look, which only the figure
		// elements can draw: the pipe pixel stays dark.
		{ "a figure in a pipe", PT_PIPE, 0, false, 0 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		w.ren->SetRenderModes({ RENDER_BASC });
		Stickman* records[] = { &w.sim->player, &w.sim->player2, &w.sim->fighters[3] };
		const float legs[16] = { 98, 106, 0, 0, 97, 110, 0, 0, 102, 106, 0, 0, 103, 110, 0, 0 };
		for (Stickman* r : records)
		{
			r->elem = PT_SAND;
			r->spwn = 1;
			std::memcpy(r->legs, legs, sizeof(legs));
		}
		Particle& p = w.Place(0, c.type, 100, 100);
		p.tmp = c.tmp;
		p.life = 100;
		if (c.type == PT_PIPE)
		{
			p.ctype = 2;
			p.tmp = PT_STKM;
		}
		w.ren->RenderParticles();

		if (!c.drawn)
		{
			EXPECT_EQ(w.CountLitEverywhere(), 0);
			continue;
		}
		const unsigned int sand = ColourOf(w.sim->elements[PT_SAND]);
		if (c.type == PT_FIGH)
			EXPECT_EQ(w.At(98, 100), sand); // the diamond's left point
		else
			EXPECT_EQ(w.At(98, 98), sand); // the square's corner
		EXPECT_EQ(w.At(100, 100), 0u);    // the body is no pixel of its own
		EXPECT_EQ(w.At(100, 103), c.leg); // hip
		EXPECT_EQ(w.At(97, 110), c.leg);  // feet
		EXPECT_EQ(w.At(103, 110), c.leg);
		EXPECT_TRUE(w.ren->graphicsCache[c.type].isready);
		EXPECT_EQ((unsigned)w.ren->graphicsCache[c.type].pixel_mode, PSPEC_STICKMAN);
	}
}

TEST(ElementDrawingRaster, PortalsAddTheirColourWithSparklesAndLinks)
{
	struct Case
	{
		const char* name;
		int type;
		int partner;
	};
	const Case cases[] = { { "portal in", PT_PRTI, PT_PRTO }, { "portal out", PT_PRTO, PT_PRTI } };
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		RenderWorld w;
		w.ren->SetRenderModes({ RENDER_FIRE, RENDER_EFFE }); // additive pixels and effects
		Particle& portal = w.Place(0, c.type, 100, 100);
		portal.life = 64; // one sparkle 64 / 16 = 4 pixels to the right, the others on the portal
		portal.ctype = 0;
		w.sim->pmap[100][100] = PMAP(0, c.type); // sparkles over the portal itself are skipped
		w.Place(1, c.partner, 150, 100);          // same temperature: same channel
		w.sim->pmap[100][150] = PMAP(1, c.partner);
		w.ren->RenderParticles();

		const Element& e = w.sim->elements[c.type];
		const int r = (e.Colour >> 16) & 0xFF, g = (e.Colour >> 8) & 0xFF, b = e.Colour & 0xFF;
		EXPECT_EQ(w.At(100, 100), pixel::Add(0, r, g, b, 255));
		EXPECT_EQ(w.At(104, 100), pixel::Add(0, r, g, b, 255 - 64));
		EXPECT_EQ(w.At(125, 100), 0u);
		// The fire colour comes without a fire mode, so the fire planes stay dark.
		EXPECT_EQ(w.ren->fireR[25][25] | w.ren->fireG[25][25] | w.ren->fireB[25][25], 0);

		// With the pointer on the portal, a debug line runs to the partner.
		w.ren->debugLines = true;
		w.ren->mouseX = 100;
		w.ren->mouseY = 100;
		w.g->Clear();
		w.ren->RenderParticles();
		EXPECT_EQ(w.At(125, 100), 0xC0C0C0u);
		EXPECT_TRUE(w.ren->graphicsCache[c.type].isready);
	}
}
