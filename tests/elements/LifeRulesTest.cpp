// Life and the elements no menu shows: the colours life particles are drawn in, the steam
// train's smoke, and the disabled life element.
#include <gtest/gtest.h>
#include <climits>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/Catalogues.h"
#include "DrawnLook.h"
#include "RuleTest.h"

namespace
{
	class LifeRules : public RuleTest
	{
	protected:
		int DrawnColour(const DrawnLook& k) { return k.r << 16 | k.g << 8 | k.b; }
	};
}

// The multi-state types have a colour per dying stage; the others take their catalogue row's
// colour; a type outside the catalogue keeps the element's colour.
TEST_F(LifeRules, DrawnInTheColourOfTypeAndState)
{
	struct Case
	{
		int ctype, tmp;
		int colour;
	};
	const Case cases[] = {
		{ 19, 2, 0xFF8000 }, { 19, 1, 0xFFFF00 }, { 19, 0, 0xFF0000 }, { 19, 3, 0xFF0000 },
		{ 20, 2, 0x006432 }, { 20, 1, 0x00FF5A }, { 20, 0, 0x00FF5A },
		{ 21, 4, 0x000080 }, { 21, 3, 0x000096 }, { 21, 2, 0x0000BE }, { 21, 1, 0x0000E6 },
		{ 21, 5, 0x000046 }, { 21, 0, 0x000046 },
		{ 22, 2, 0x006400 }, { 22, 1, 0x00FF00 },
		{ 23, 1, 0x969600 }, { 23, 0, 0xFFFF00 }, { 23, 2, 0xFFFF00 },
		{ 0, 0, 0x0CAC00 }, { 1, 5, 0xFF0000 }, { 18, 0, 0x0C3C00 },
		// Outside the catalogue: the element's colour, set apart below.
		{ 24, 0, 0x123456 }, { -1, 0, 0x123456 }, { INT_MAX, 1, 0x123456 }, { INT_MIN, 2, 0x123456 },
	};
	sim->elements[PT_LIFE].Colour = 0x123456;
	const int i = Make(100, 100, PT_LIFE);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "type " << c.ctype << ", state " << c.tmp);
		sim->parts[i].ctype = c.ctype;
		sim->parts[i].tmp = c.tmp;
		const DrawnLook k = DrawParticle(sim.get(), sim->parts[i]);
		EXPECT_EQ(DrawnColour(k), c.colour) << std::hex << DrawnColour(k);
		EXPECT_EQ(k.mode, PMODE_FLAT);
		EXPECT_EQ(k.ret, 0);
	}
	// Every single-state type is drawn as its catalogue row.
	const std::vector<GolType> types = BuildGolTypes();
	for (int t = 0; t < 19; t++)
	{
		SCOPED_TRACE(t);
		sim->parts[i].ctype = t;
		EXPECT_EQ(DrawnColour(DrawParticle(sim.get(), sim->parts[i])), types[t].colour);
	}
}

// The steam train puffs one smoke particle into the pixel above it whenever that pixel is free.
TEST_F(LifeRules, SteamTrainPuffsSmokeAbove)
{
	const int train = Make(100, 100, PT_MORT);
	EXPECT_EQ(Run(train), 0);
	const int smoke = Find(PT_SMKE, 100, 99, 100, 99);
	EXPECT_GE(smoke, 0);
	EXPECT_EQ(Run(train), 0);
	EXPECT_EQ(Count(PT_SMKE), 1) << "the pixel above is taken";
	sim->PartKill(smoke);
	Make(100, 99, PT_STNE);
	EXPECT_EQ(Run(train), 0);
	EXPECT_EQ(Count(PT_SMKE), 0);

	// Under an open sky, through the pass: one puff per frame.
	Reset();
	Make(300, 300, PT_MORT);
	for (int frame = 1; frame <= 5; frame++)
	{
		Step();
		EXPECT_EQ(Count(PT_SMKE), frame);
	}
}

// Element 146 is disabled: neither a rule nor a user can make it.
TEST_F(LifeRules, DisabledLifeElementCannotBeMade)
{
	for (int slot : { SLOT_NORMAL, SLOT_USER_TOOL })
		EXPECT_EQ(sim->PartCreate(slot, 100, 100, PT_146), -1) << slot;
	EXPECT_EQ(sim->pmap[100][100], 0);
}
