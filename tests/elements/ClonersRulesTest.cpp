// Cloners, the converter, the gravity holes, the voids and vents, and the eraser's button:
// what a cloner takes up and copies, what the converter turns into what, the mass the holes
// put into the gravity field, and what the rule-less holes do through their records.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "graphics/PixelBuffer.h"
#include "simulation/Air.h"
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "RuleTest.h"

namespace
{
	constexpr int X = 100, Y = 100; // where the element under test sits

	class Cloners : public RuleTest
	{
	protected:
		float& Mass(int x, int y) { return sim->gravmap[(y / CELL) * XCELLS + x / CELL]; }

		// Live particles of any element.
		int CountAll()
		{
			int n = 0;
			for (int i = 0; i <= sim->lastActiveIndex; i++)
				n += sim->parts[i].type != PT_NONE;
			return n;
		}
	};
}

//-----------------------------------------------------------------------------
// Taking up what to make
//-----------------------------------------------------------------------------

// Without something to make, each takes the last element of its 3 x 3 block, the energy
// particle of a pixel before its matter, and makes nothing in that frame. Cloners and figures
// are never taken up; the powered cloner also passes over sparks, the converter over itself;
// life (and, for cloners, lava) brings its ctype along into tmp.
TEST_F(Cloners, EachTakesUpTheLastSuitableElementOfItsBlock)
{
	struct Neighbour
	{
		int dx, dy, element, ctype;
	};
	struct Want
	{
		int ctype, tmp;
	};
	struct Case
	{
		const char* name;
		int ctype, tmp;
		std::vector<Neighbour> neighbours;
		Want clne, bcln, conv, pcln;
	};
	const Want none = { 0, 0 };
	const Case cases[] = {
		{ "sand", 0, 0, { { 1, 0, PT_SAND, 0 } }, { PT_SAND, 0 }, { PT_SAND, 0 }, { PT_SAND, 0 }, { PT_SAND, 0 } },
		{ "last in scan order", 0, 0, { { 0, 1, PT_WATR, 0 }, { 1, -1, PT_SAND, 0 }, { -1, 1, PT_DUST, 0 } },
			{ PT_SAND, 0 }, { PT_SAND, 0 }, { PT_SAND, 0 }, { PT_SAND, 0 } },
		{ "photon over glass", 0, 0, { { 1, 0, PT_GLAS, 0 }, { 1, 0, PT_PHOT, 0 } },
			{ PT_PHOT, 0 }, { PT_PHOT, 0 }, { PT_PHOT, 0 }, { PT_PHOT, 0 } },
		{ "photon on its own pixel", 0, 0, { { 0, 0, PT_PHOT, 0 } },
			{ PT_PHOT, 0 }, { PT_PHOT, 0 }, { PT_PHOT, 0 }, { PT_PHOT, 0 } },
		{ "spark", 0, 0, { { 1, 0, PT_SPRK, PT_METL } }, { PT_SPRK, 0 }, { PT_SPRK, 0 }, { PT_SPRK, 0 }, none },
		{ "converter", 0, 0, { { 1, 0, PT_CONV, 0 } }, { PT_CONV, 0 }, { PT_CONV, 0 }, none, { PT_CONV, 0 } },
		{ "cloners and figures", 0, 0,
			{ { -1, -1, PT_CLNE, 0 }, { -1, 0, PT_PCLN, 0 }, { -1, 1, PT_BCLN, 0 }, { 1, -1, PT_PBCN, 0 },
				{ 1, 0, PT_STKM, 0 }, { 1, 1, PT_STKM2, 0 } },
			none, none, none, none },
		{ "life", 0, 0, { { 1, 0, PT_LIFE, 5 } }, { PT_LIFE, 5 }, { PT_LIFE, 5 }, { PT_LIFE, 5 }, { PT_LIFE, 5 } },
		{ "lava", 0, 0, { { 1, 0, PT_LAVA, PT_IRON } },
			{ PT_LAVA, PT_IRON }, { PT_LAVA, PT_IRON }, { PT_LAVA, 0 }, { PT_LAVA, PT_IRON } },
		{ "ctype out of range", 300, 7, { { 1, 0, PT_SAND, 0 } }, { PT_SAND, 7 }, { PT_SAND, 7 }, { PT_SAND, 7 }, { PT_SAND, 7 } },
		{ "life with a bad variant", PT_LIFE, 40, { { 1, 0, PT_SAND, 0 } },
			{ PT_SAND, 40 }, { PT_SAND, 40 }, { PT_SAND, 40 }, { PT_SAND, 40 } },
		{ "beyond the block", 0, 0, { { 2, 0, PT_SAND, 0 } }, none, none, none, none },
	};
	for (const Case& c : cases)
		for (int element : { PT_CLNE, PT_BCLN, PT_CONV, PT_PCLN })
		{
			SCOPED_TRACE(std::string(sim->elements[element].Name) + ": " + c.name);
			Reset();
			const int p = Make(X, Y, element);
			sim->parts[p].ctype = c.ctype;
			sim->parts[p].tmp = c.tmp;
			for (const Neighbour& n : c.neighbours)
			{
				const int q = n.element == PT_SPRK ? MakeSpark(X + n.dx, Y + n.dy, n.ctype) : Make(X + n.dx, Y + n.dy, n.element);
				ASSERT_GE(q, 0);
				if (n.element != PT_SPRK)
					sim->parts[q].ctype = n.ctype;
			}
			// A figure brings its spawn point along; only the figure is under test.
			for (int j = 0; j <= sim->lastActiveIndex; j++)
				if (sim->parts[j].type == PT_SPAWN || sim->parts[j].type == PT_SPAWN2)
					sim->PartKill(j);
			const int before = CountAll();
			EXPECT_EQ(Run(p), 0);
			const Want& want = element == PT_CLNE ? c.clne : element == PT_BCLN ? c.bcln : element == PT_CONV ? c.conv : c.pcln;
			EXPECT_EQ(sim->parts[p].ctype, want.ctype);
			EXPECT_EQ(sim->parts[p].tmp, want.tmp);
			EXPECT_EQ(CountAll(), before) << "nothing is made in the frame that takes up";
		}
}

//-----------------------------------------------------------------------------
// Cloner emission
//-----------------------------------------------------------------------------

// One particle at a neighbour picked by two draws, the row first; life carries its variant,
// lava its memory of what melted (only an element that melts into lava).
TEST_F(Cloners, ACloneIsMadeAtARandomNeighbour)
{
	struct Case
	{
		const char* name;
		int ctype, tmp;
		int madeCtype; // the new particle's ctype
	};
	const Case cases[] = {
		{ "water", PT_WATR, 0, 0 },
		{ "life variant", PT_LIFE, 5, 5 },
		{ "lava of iron", PT_LAVA, PT_IRON, PT_IRON },
		{ "lava of water", PT_LAVA, PT_WATR, 0 },
		{ "lava of a number beyond the elements", PT_LAVA, 4000, 0 },
	};
	for (int element : { PT_CLNE, PT_BCLN })
		for (const Case& c : cases)
			for (int seed = 1; seed <= 12; seed++)
			{
				SCOPED_TRACE(std::string(sim->elements[element].Name) + ": " + c.name + " seed " + std::to_string(seed));
				Reset();
				const int p = Make(X, Y, element);
				sim->parts[p].ctype = c.ctype;
				sim->parts[p].tmp = c.tmp;
				SeedRand(seed);
				const int dy = Rand() % 3 - 1;
				const int dx = Rand() % 3 - 1;
				SeedRand(seed);
				EXPECT_EQ(Run(p), 0);
				EXPECT_EQ(Count(c.ctype), dx || dy ? 1 : 0);
				if (dx || dy)
				{
					const int r = sim->pmap[Y + dy][X + dx];
					ASSERT_EQ(TYP(r), c.ctype);
					EXPECT_EQ(sim->parts[ID(r)].ctype, c.madeCtype);
				}
				EXPECT_EQ(sim->parts[p].ctype, c.ctype) << "the cloner keeps what it makes";
			}
}

// A cloner of lightning emits a bolt about once in 30 frames (less the draws onto itself).
TEST_F(Cloners, ALightningClonerEmitsRarely)
{
	const int p = Make(X, Y, PT_CLNE);
	sim->parts[p].ctype = PT_LIGH;
	int created = 0;
	for (int k = 0; k < 3000; k++)
	{
		Run(p);
		for (int j = 0; j <= sim->lastActiveIndex; j++)
			if (sim->parts[j].type == PT_LIGH)
			{
				sim->PartKill(j);
				created++;
			}
	}
	EXPECT_GT(created, 60);
	EXPECT_LT(created, 130);
}

// Touched by water, a cloner goes on making water for good, frame after frame.
TEST_F(Cloners, ATouchedClonerKeepsCopying)
{
	for (int element : { PT_CLNE, PT_BCLN })
	{
		SCOPED_TRACE(sim->elements[element].Name);
		Reset();
		Paint(X - 2, Y, { "CCCCC", "CCCCC" }, { { 'C', element } });
		Make(X, Y - 1, PT_WATR);
		Step(1);
		EXPECT_EQ(sim->parts[ID(sim->pmap[Y][X])].ctype, PT_WATR);
		Step(30);
		EXPECT_GT(Count(PT_WATR), 30);
		EXPECT_EQ(Count(element), 10);
		for (int x = X - 2; x <= X + 2; x++)
			EXPECT_EQ(sim->parts[ID(sim->pmap[Y][x])].ctype, PT_WATR) << x;
	}
}

// A breakable cloner breaks once its cell's pressure is above 4; broken, it drifts with the
// air (its life is then counted down by the pass).
TEST_F(Cloners, ABreakableClonerBreaksUnderPressureAndDrifts)
{
	struct Case
	{
		const char* name;
		float pressure;
		int life;
		bool breaks;
		float airVx, airVy;
		bool drifts;
	};
	const Case cases[] = {
		{ "at 4 it holds", 4.0f, 0, false, 2.0f, -1.0f, false },
		{ "above 4 it breaks", 4.5f, 0, true, 2.0f, -1.0f, true },
		{ "broken already", 0.0f, 50, false, 2.0f, -1.0f, true },
		{ "negative life counts as broken", 9.0f, -3, false, 2.0f, -1.0f, true },
	};
	for (int seed : { 3, 11 })
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
			Reset();
			FreezeAir();
			const int p = Make(X, Y, PT_BCLN);
			sim->parts[p].ctype = PT_WATR;
			sim->parts[p].life = c.life;
			Pressure(X, Y) = c.pressure;
			sim->vx[Y / CELL][X / CELL] = c.airVx;
			sim->vy[Y / CELL][X / CELL] = c.airVy;
			SeedRand(seed);
			const int life = c.breaks ? 80 + Rand() % 40 : c.life;
			SeedRand(seed);
			Run(p);
			EXPECT_EQ(sim->parts[p].life, life);
			EXPECT_FLOAT_EQ(sim->parts[p].vx, c.drifts ? c.airVx * 0.1f : 0.0f);
			EXPECT_FLOAT_EQ(sim->parts[p].vy, c.drifts ? c.airVy * 0.1f : 0.0f);
		}
}

// Under held pressure a breakable cloner is gone 80-119 frames after it breaks; a plain one stays.
TEST_F(Cloners, ABrokenClonerVanishes)
{
	FreezeAir();
	const int broken = Make(X, Y, PT_BCLN);
	const int plain = Make(X + 40, Y, PT_CLNE);
	Pressure(X, Y) = 6.0f;
	Pressure(X + 40, Y) = 6.0f;
	int frames = 0;
	while (sim->parts[broken].type == PT_BCLN && frames < 200)
	{
		Step(1);
		frames++;
	}
	EXPECT_GE(frames, 80);
	EXPECT_LE(frames, 121);
	EXPECT_EQ(sim->parts[plain].type, PT_CLNE);
}

//-----------------------------------------------------------------------------
// Converter
//-----------------------------------------------------------------------------

// Set to an element, the converter turns everything in its block into it in the particles' own
// slots, energy particles included; converters, diamond and what is already that element stay.
TEST_F(Cloners, AConverterTurnsItsBlockIntoItsElement)
{
	const Legend legend = { { 'V', PT_CONV }, { 'D', PT_DMND }, { 's', PT_SAND }, { 'w', PT_WATR },
		{ 'p', PT_PHOT }, { 'o', PT_OIL }, { 'L', PT_LIFE }, { 'g', PT_GLAS } };
	struct Case
	{
		const char* name;
		int ctype, tmp;
		std::vector<std::string> before, after;
	};
	const Case cases[] = {
		{ "into water", PT_WATR, 0, { "sso.", "DVp.", "wVs." }, { "www.", "DVw.", "wVw." } },
		{ "into life", PT_LIFE, 3, { "sws.", "oVp.", "sDs." }, { "LLL.", "LVL.", "LDL." } },
		{ "into photons", PT_PHOT, 0, { "sDs.", ".Vs.", "ooo." }, { "pDp.", ".Vp.", "ppp." } },
		{ "only its block", PT_WATR, 0, { "...s", ".V.s", "...s" }, { "...s", ".V.s", "...s" } },
		{ "set to itself it converts nothing", PT_CONV, 0, { "...g", "sV.g", "...g" }, { "...g", "sV.g", "...g" } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		Paint(X - 1, Y - 1, c.before, legend);
		const int p = ID(sim->pmap[Y][X]);
		sim->parts[p].ctype = c.ctype;
		sim->parts[p].tmp = c.tmp;
		std::vector<int> slots;
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++)
			{
				const int r = sim->photons[Y + ry][X + rx] ? sim->photons[Y + ry][X + rx] : sim->pmap[Y + ry][X + rx];
				slots.push_back(r ? ID(r) : -1);
			}
		EXPECT_EQ(Run(p), 0);
		EXPECT_EQ(Picture(X - 1, Y - 1, 4, 3, legend), c.after);
		int k = 0;
		for (int rx = -1; rx <= 1; rx++)
			for (int ry = -1; ry <= 1; ry++, k++)
			{
				const int r = sim->photons[Y + ry][X + rx] ? sim->photons[Y + ry][X + rx] : sim->pmap[Y + ry][X + rx];
				EXPECT_EQ(r ? ID(r) : -1, slots[k]) << "own slot at " << rx << "," << ry;
				if (r && TYP(r) == PT_LIFE)
				{
					EXPECT_EQ(sim->parts[ID(r)].ctype, c.tmp);
				}
			}
		// Set to itself, it takes up the next thing instead, never a converter.
		EXPECT_EQ(sim->parts[p].ctype, c.ctype == PT_CONV ? PT_SAND : c.ctype);
	}
}

// A converter that first touches water turns its neighbours into water, frame after frame.
TEST_F(Cloners, AConverterKeepsConverting)
{
	Paint(X - 1, Y, { "VVV" }, { { 'V', PT_CONV } });
	Make(X, Y - 1, PT_WATR);
	Step(1);
	EXPECT_EQ(sim->parts[ID(sim->pmap[Y][X])].ctype, PT_WATR);
	const int sand = Make(X - 2, Y, PT_SAND);
	Make(X + 2, Y, PT_DMND);
	Step(1);
	EXPECT_EQ(sim->parts[sand].type, PT_WATR);
	EXPECT_EQ(TYP(sim->pmap[Y][X + 2]), PT_DMND);
	EXPECT_EQ(Count(PT_CONV), 3);
}

//-----------------------------------------------------------------------------
// Gravity holes
//-----------------------------------------------------------------------------

// The black hole adds mass to its cell, tmp thousandths of it held within 0.1-51.2 (0: 0.1);
// the white hole takes 0.1 away.
TEST_F(Cloners, GravityHolesMoveTheMassOfTheirCell)
{
	struct Case
	{
		int element, tmp;
		float added;
	};
	const Case cases[] = {
		{ PT_NBHL, 0, 0.1f }, { PT_NBHL, 1, 0.1f }, { PT_NBHL, 2500, 2.5f }, { PT_NBHL, 100000, 51.2f },
		{ PT_NBHL, -40000, 0.1f }, { PT_NBHL, 2147483647, 51.2f }, { PT_NWHL, 0, -0.1f }, { PT_NWHL, 5000, -0.1f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(sim->elements[c.element].Name) + " tmp " + std::to_string(c.tmp));
		Reset();
		const int p = Make(X, Y, c.element);
		sim->parts[p].tmp = c.tmp;
		Mass(X, Y) = 1.0f;
		EXPECT_EQ(Run(p), 0);
		EXPECT_FLOAT_EQ(Mass(X, Y), 1.0f + c.added);
		EXPECT_EQ(Mass(X + CELL, Y), 0.0f);
		Run(p);
		EXPECT_FLOAT_EQ(Mass(X, Y), 1.0f + 2 * c.added);
	}
}

//-----------------------------------------------------------------------------
// Holes, voids and vents through their records and the movement rules
//-----------------------------------------------------------------------------

// A void swallows what falls into it; its ctype picks one element, bit 0 of tmp inverts that.
TEST_F(Cloners, AVoidDrainsWhatItsFilterLetsThrough)
{
	struct Case
	{
		const char* name;
		int ctype, tmp, falling;
		bool swallowed;
	};
	const Case cases[] = {
		{ "no filter", 0, 0, PT_SAND, true },
		{ "no filter, tmp set", 0, 1, PT_DUST, true },
		{ "only sand: sand", PT_SAND, 0, PT_SAND, true },
		{ "only sand: dust", PT_SAND, 0, PT_DUST, false },
		{ "all but sand: sand", PT_SAND, 1, PT_SAND, false },
		{ "all but sand: dust", PT_SAND, 3, PT_DUST, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		Paint(X - 6, Y, { "DVVVVVVVVVVVD" }, { { 'V', PT_VOID }, { 'D', PT_DMND } });
		for (int x = X - 5; x <= X + 5; x++)
		{
			Particle& v = sim->parts[ID(sim->pmap[Y][x])];
			v.ctype = c.ctype;
			v.tmp = c.tmp;
		}
		Paint(X - 1, Y - 4, { "aaa", "aaa", "aaa" }, { { 'a', c.falling } });
		Step(40);
		EXPECT_EQ(Count(c.falling), c.swallowed ? 0 : 9);
		EXPECT_EQ(Count(PT_VOID), 11);
	}
}

// The vacuum sucks the air of its cell, the vent blows into it.
TEST_F(Cloners, VacuumAndVentDriveTheAir)
{
	for (int element : { PT_BHOL, PT_WHOL })
	{
		SCOPED_TRACE(sim->elements[element].Name);
		Reset();
		Paint(X - 2, Y - 2, { "hhhhh", "hhhhh", "hhhhh", "hhhhh", "hhhhh" }, { { 'h', element } });
		Step(10);
		if (element == PT_BHOL)
			EXPECT_LT(Pressure(X, Y), -0.1f);
		else
			EXPECT_GT(Pressure(X, Y), 0.1f);
	}
}

// What falls into the vacuum or the black hole is gone, and the hole takes up half its heat.
TEST_F(Cloners, HolesSwallowAndHeatUp)
{
	for (int element : { PT_BHOL, PT_NBHL })
	{
		SCOPED_TRACE(sim->elements[element].Name);
		Reset();
		Paint(X - 3, Y, { "hhhhhhh" }, { { 'h', element } });
		const int hole = ID(sim->pmap[Y][X]);
		const float start = sim->parts[hole].temp;
		const int sand = Make(X, Y - 3, PT_SAND);
		sim->parts[sand].temp = 1000.0f;
		Step(10);
		EXPECT_EQ(Count(PT_SAND), 0);
		EXPECT_EQ(Count(element), 7);
		float total = 0.0f;
		for (int x = X - 3; x <= X + 3; x++)
			total += sim->parts[ID(sim->pmap[Y][x])].temp - start;
		EXPECT_GT(total, 400.0f) << "about half of the sand's 1000 K went into the holes";
	}
}

//-----------------------------------------------------------------------------
// Names and identifiers; the eraser's button
//-----------------------------------------------------------------------------

// The vacuum and the vent keep the hole identifiers; the gravity holes carry the hole names.
TEST_F(Cloners, HoleNamesAndIdentifiersAreCrossed)
{
	struct Case
	{
		int element;
		const char* identifier;
		const char* name;
	};
	const Case cases[] = {
		{ PT_BHOL, "DEFAULT_PT_BHOL", "VACU" },
		{ PT_WHOL, "DEFAULT_PT_WHOL", "VENT" },
		{ PT_NBHL, "DEFAULT_PT_NBHL", "BHOL" },
		{ PT_NWHL, "DEFAULT_PT_NWHL", "WHOL" },
		{ PT_NONE, "DEFAULT_PT_NONE", "" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.identifier);
		EXPECT_STREQ(sim->elements[c.element].Identifier, c.identifier);
		EXPECT_EQ(std::string(sim->elements[c.element].Name), c.name);
		if (c.element != PT_NONE)
		{
			EXPECT_EQ(sim->FindElementByName(c.name), c.element) << "names find the element that shows them";
		}
	}
	EXPECT_EQ(sim->FindElementByName("VACU"), PT_BHOL);
	EXPECT_EQ(sim->FindElementByName("bhol"), PT_NBHL);
}

// A red X on black for the standard button; what falls outside a small picture is left out.
TEST_F(Cloners, TheEraserButtonIsARedX)
{
	ASSERT_EQ(sim->elements[PT_NONE].IconGenerator, &Element_NONE::icon);
	auto rows = [](const PixelBuffer& icon) {
		std::vector<std::string> out;
		for (int y = 0; y < icon.height; y++)
		{
			std::string row;
			for (int x = 0; x < icon.width; x++)
			{
				const unsigned int c = icon.pixels[y * icon.width + x];
				row += c == 0xFE0000 ? 'X' : c == 0 ? '.' : '?';
			}
			out.push_back(row);
		}
		return out;
	};
	std::unique_ptr<PixelBuffer> button(Element_NONE::icon(PT_NONE, 26, 14));
	const std::vector<std::string> x = {
		"..........................",
		"..........................",
		"..........................",
		".........XX.....XX........",
		"..........XX...XX.........",
		"...........XX.XX..........",
		"............XXX...........",
		"............XXX...........",
		"...........XX.XX..........",
		"..........XX...XX.........",
		".........XX.....XX........",
		"..........................",
		"..........................",
		"..........................",
	};
	EXPECT_EQ(rows(*button), x);

	std::unique_ptr<PixelBuffer> flat(Element_NONE::icon(PT_NONE, 26, 6));
	EXPECT_EQ(rows(*flat), std::vector<std::string>(x.begin(), x.begin() + 6));
	// Wide: the X runs on down to row 28 and its left-hand strokes leave the picture.
	std::unique_ptr<PixelBuffer> wide(Element_NONE::icon(PT_NONE, 62, 40));
	const std::vector<std::string> w = rows(*wide);
	EXPECT_EQ(w[28], std::string(34, '.') + "XX" + std::string(26, '.'));
	EXPECT_EQ(w[29], std::string(62, '.'));
	std::unique_ptr<PixelBuffer> tiny(Element_NONE::icon(PT_NONE, 8, 8));
	EXPECT_EQ(rows(*tiny), std::vector<std::string>(8, std::string(8, '.')));
	std::unique_ptr<PixelBuffer> none(Element_NONE::icon(PT_NONE, 0, -3));
	EXPECT_EQ(none->pixels, nullptr);
}
