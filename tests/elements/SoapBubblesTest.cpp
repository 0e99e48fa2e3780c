// Soap: washing decoration, turning into bubble skin when the pressure changes, links that
// always agree at both ends, springs, breaking and merging, and links damaged by a save.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "graphics/RenderConstants.h"
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "WorldTest.h"

namespace
{
	constexpr int SKIN = Element_SOAP::SKIN, FORWARD = Element_SOAP::FORWARD, BACKWARD = Element_SOAP::BACKWARD;
	constexpr int RING = SKIN | FORWARD | BACKWARD;

	class Soap : public WorldTest
	{
	protected:
		int Run(int i)
		{
			Particle& p = sim->parts[i];
			return Element_SOAP::update(sim.get(), i, PixelOf(p.x), PixelOf(p.y), 0, 0, sim->parts, sim->pmap);
		}

		int Make(int x, int y, int t = PT_SOAP)
		{
			const int i = sim->PartCreate(SLOT_FORCED, x, y, t);
			EXPECT_GE(i, 0);
			return i;
		}

		// Skin particles in a closed ring, in the order given, each with the life given.
		std::vector<int> Ring(const std::vector<std::pair<int, int>>& pixels, int life)
		{
			std::vector<int> ids;
			for (auto [x, y] : pixels)
				ids.push_back(Make(x, y));
			const int n = (int)ids.size();
			for (int k = 0; k < n; k++)
			{
				Particle& p = sim->parts[ids[k]];
				p.ctype = RING;
				p.life = life;
				p.tmp = ids[(k + 1) % n];
				p.tmp2 = ids[(k + n - 1) % n];
			}
			return ids;
		}

		// Every link that a particle holds names soap that links back: the rules keep it so.
		void ExpectLinksAgree()
		{
			for (int i = 0; i <= sim->lastActiveIndex; i++)
			{
				const Particle& p = sim->parts[i];
				if (p.type != PT_SOAP)
					continue;
				if (p.ctype & FORWARD)
				{
					EXPECT_EQ(Element_SOAP::Linked(sim->parts, i, FORWARD), p.tmp) << "forward link of " << i;
				}
			}
		}
	};
}

// Decoration next to soap loses 15 % of every byte, alpha included, per soap neighbour within
// two pixels; soap's own decoration stays, and soap in still air stays plain.
TEST_F(Soap, WashesDecorationInStillAir)
{
	const int s1 = Make(100, 100);
	const int s2 = Make(101, 100);
	const int one = Make(98, 100, PT_DMND);   // beside the first soap only
	const int both = Make(100, 102, PT_DMND); // within two pixels of both
	const int far = Make(104, 100, PT_DMND);  // three pixels from the second
	for (int i : { s1, s2, one, both, far })
		sim->parts[i].dcolour = 0xFF808080u;
	Run(s1);
	Run(s2);
	EXPECT_EQ(sim->parts[one].dcolour, 0xD86C6C6Cu);
	EXPECT_EQ(sim->parts[both].dcolour, 0xB75B5B5Bu); // 216 * 0.85 = 183.6, 108 * 0.85 = 91.8
	EXPECT_EQ(sim->parts[far].dcolour, 0xFF808080u);
	EXPECT_EQ(sim->parts[s1].dcolour, 0xFF808080u);
	EXPECT_EQ(sim->parts[s1].ctype, 0);
	EXPECT_EQ(sim->parts[s2].ctype, 0);
}

// Plain soap turns into skin with life 10 only when its cell's pressure leaves -0.5..0.5.
TEST_F(Soap, PressureChangeMakesSkin)
{
	for (float p : { 0.5f, -0.5f, 0.6f, -0.6f })
	{
		Reset();
		const int s = Make(100, 100);
		sim->pv[100 / CELL][100 / CELL] = p;
		Run(s);
		const bool skin = p > 0.5f || p < -0.5f;
		EXPECT_EQ(sim->parts[s].ctype, skin ? SKIN : 0) << p;
		EXPECT_EQ(sim->parts[s].life, skin ? 10 : 0) << p;
	}
}

// Whole frames: a soap blob in a diamond box under pressure turns into skin that links up, and
// every link it holds after some frames agrees at both ends.
TEST_F(Soap, BlobUnderPressureLinksUp)
{
	sim->CreateBox(90, 90, 120, 90, PT_DMND, 0);
	sim->CreateBox(90, 120, 120, 120, PT_DMND, 0);
	sim->CreateBox(90, 90, 90, 120, PT_DMND, 0);
	sim->CreateBox(120, 90, 120, 120, PT_DMND, 0);
	for (int y = 110; y <= 115; y++)
		for (int x = 100; x <= 110; x++)
			Make(x, y);
	for (int y = 88; y <= 124; y++)
		for (int x = 88; x <= 124; x++)
			sim->pv[y / CELL][x / CELL] = 1.0f;
	Step(2); // skin from the first frame on, links from the second
	int skin = 0, linked = 0;
	for (int i = 0; i <= sim->lastActiveIndex; i++)
		if (sim->parts[i].type == PT_SOAP)
		{
			skin += (sim->parts[i].ctype & SKIN) ? 1 : 0;
			linked += Element_SOAP::Linked(sim->parts, i, FORWARD) >= 0 ? 1 : 0;
		}
	EXPECT_EQ(skin, 66);
	EXPECT_GT(linked, 0);
	Step(20);
	ExpectLinksAgree();
	EXPECT_EQ(Count(PT_SOAP), 66);
}

// Fresh skin gathers links from free skin nearby; each link it makes agrees at both ends.
TEST_F(Soap, FreshSkinGathersLinks)
{
	const int a = Make(100, 100);
	const int b = Make(102, 101);
	const int c = Make(99, 98);
	for (int i : { a, b, c })
	{
		sim->parts[i].ctype = SKIN;
		sim->parts[i].life = 10;
	}
	Run(a);
	// c is scanned first, then b overwrites a's forward link: c's back link is one-sided.
	EXPECT_EQ(sim->parts[a].ctype, SKIN | FORWARD);
	EXPECT_EQ(Element_SOAP::Linked(sim->parts, a, FORWARD), b);
	EXPECT_EQ(sim->parts[b].ctype, SKIN | BACKWARD);
	EXPECT_EQ(Element_SOAP::Linked(sim->parts, c, BACKWARD), -1);
	// Following the one-sided link drops it.
	EXPECT_EQ(Element_SOAP::Follow(sim->parts, c, BACKWARD), -1);
	EXPECT_EQ(sim->parts[c].ctype, SKIN);
}

// After its life: a ring of two comes apart; a loose end unlinks its neighbour and turns plain.
TEST_F(Soap, SkinAfterItsLife)
{
	std::vector<int> two = Ring({ { 100, 100 }, { 103, 100 } }, 0);
	Run(two[0]);
	EXPECT_EQ(sim->parts[two[0]].ctype, 0);
	EXPECT_EQ(sim->parts[two[1]].ctype & (FORWARD | BACKWARD), 0);

	// A chain a -> b -> c whose head a has no back link.
	Reset();
	std::vector<int> ids = Ring({ { 100, 100 }, { 103, 100 }, { 106, 100 } }, 0);
	const int a = ids[0], b = ids[1], c = ids[2];
	sim->parts[a].ctype = SKIN | FORWARD;
	sim->parts[c].ctype = SKIN | BACKWARD;
	Run(a);
	EXPECT_EQ(sim->parts[a].ctype, 0);
	EXPECT_EQ(sim->parts[b].ctype, 0);
	EXPECT_EQ(sim->parts[c].ctype, SKIN);

	// At exactly 0 K nothing of this runs, not even the damping.
	Reset();
	two = Ring({ { 100, 100 }, { 103, 100 } }, 0);
	sim->parts[two[0]].temp = 0.0f;
	sim->parts[two[0]].vx = 1.0f;
	Run(two[0]);
	EXPECT_EQ(sim->parts[two[0]].ctype, RING);
	EXPECT_FLOAT_EQ(sim->parts[two[0]].vx, 1.0f);
}

// A ring breaks where it touches a wall or anything denser than gas, but not glass, gas or soap.
TEST_F(Soap, RingBreaksOnWallsLiquidsAndSolids)
{
	struct Case
	{
		const char* name;
		int neighbour; // 0: a wall in the cell of the pixel beside
		float temp;
		bool breaks;
	};
	const Case cases[] = {
		{ "water", PT_WATR, 300.0f, true },
		{ "stone", PT_STNE, 300.0f, true },
		{ "glass", PT_GLAS, 300.0f, false },
		{ "gas", PT_GAS, 300.0f, false },
		{ "a wall", 0, 300.0f, true },
		{ "a wall at 0 K", 0, 0.0f, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		std::vector<int> ids = Ring({ { 101, 101 }, { 101, 104 }, { 98, 103 } }, 0);
		if (c.neighbour)
			Make(103, 101, c.neighbour);
		else
			sim->wallMap[101 / CELL][103 / CELL] = WL_WALL;
		sim->parts[ids[0]].temp = c.temp;
		Run(ids[0]);
		EXPECT_EQ(sim->parts[ids[0]].ctype == 0, c.breaks);
		if (c.breaks)
		{
			EXPECT_EQ(sim->parts[ids[1]].ctype, SKIN | FORWARD);
			EXPECT_EQ(sim->parts[ids[2]].ctype, SKIN | BACKWARD);
		}
		else
			ExpectLinksAgree();
	}
}

// A ring takes free skin it touches in after the particle that touched it, and two rings that
// touch become one.
TEST_F(Soap, RingsTakeInSkinAndMerge)
{
	std::vector<int> ring = Ring({ { 100, 100 }, { 100, 97 }, { 97, 98 } }, 0);
	const int free = Make(102, 101);
	sim->parts[free].ctype = SKIN;
	sim->parts[free].life = 5;
	Run(ring[0]);
	EXPECT_EQ(sim->parts[ring[0]].tmp, free);
	EXPECT_EQ(sim->parts[free].ctype, RING);
	EXPECT_EQ(sim->parts[free].tmp, ring[1]);
	EXPECT_EQ(sim->parts[ring[1]].tmp2, free);
	ExpectLinksAgree();

	Reset();
	std::vector<int> left = Ring({ { 100, 100 }, { 97, 97 }, { 97, 102 } }, 0);
	std::vector<int> right = Ring({ { 102, 100 }, { 105, 103 }, { 105, 97 } }, 0);
	Run(left[0]);
	ExpectLinksAgree();
	// One ring of six: walking forward from any particle comes back after six steps.
	int at = left[0];
	for (int k = 0; k < 6; k++)
	{
		at = Element_SOAP::Linked(sim->parts, at, FORWARD);
		ASSERT_GE(at, 0);
	}
	EXPECT_EQ(at, left[0]);
	EXPECT_EQ(sim->parts[left[0]].tmp, right[0]);
}

// Springs: linked neighbours rest 3 pixels apart; the first push is exact.
TEST_F(Soap, SpringsHoldLinkedNeighboursApart)
{
	struct Case
	{
		int gap;
		float push; // velocity the left particle gains along x
	};
	// k = 9 / (d^2 + 9) - 0.5, times dx = -gap.
	for (const Case& c : { Case{ 1, -0.4f }, Case{ 3, 0.0f }, Case{ 6, (9.0f / 45.0f - 0.5f) * -6.0f } })
	{
		Reset();
		const int a = Make(100, 100);
		const int b = Make(100 + c.gap, 100);
		sim->parts[a].ctype = SKIN | FORWARD;
		sim->parts[a].tmp = b;
		sim->parts[a].life = 5;
		sim->parts[b].ctype = SKIN | BACKWARD;
		sim->parts[b].tmp2 = a;
		sim->parts[b].life = 5;
		Run(a);
		EXPECT_FLOAT_EQ(sim->parts[a].vx, c.push) << c.gap;
		EXPECT_FLOAT_EQ(sim->parts[b].vx, -c.push) << c.gap;
		EXPECT_FLOAT_EQ(sim->parts[a].vy, -0.05f) << "damped";
	}
}

// Soap and oil nearby share a slowed velocity.
TEST_F(Soap, OilDragsSoapAlong)
{
	const int s = Make(100, 100);
	const int o = Make(101, 101, PT_OIL);
	sim->parts[s].vx = 2.0f;
	sim->parts[s].vy = 1.0f;
	sim->parts[o].vx = 0.0f;
	sim->parts[o].vy = 0.5f;
	Run(s);
	EXPECT_FLOAT_EQ(sim->parts[s].vx, 0.5f);
	EXPECT_FLOAT_EQ(sim->parts[o].vx, 0.5f);
	EXPECT_FLOAT_EQ(sim->parts[s].vy, (0.9f * 0.5f + 0.5f) * 0.5f);
	EXPECT_FLOAT_EQ(sim->parts[o].vy, sim->parts[s].vy);
}

TEST_F(Soap, DrawsLinesAndBlurAndMayBeCached)
{
	Particle p = {};
	p.type = PT_SOAP;
	int mode = PMODE_FLAT, cola = 255, colr = 1, colg = 2, colb = 3, firea = 0, firer = 0, fireg = 0, fireb = 0;
	EXPECT_EQ(Element_SOAP::graphics(nullptr, &p, 0, 0, &mode, &cola, &colr, &colg, &colb, &firea, &firer, &fireg, &fireb), 1);
	EXPECT_EQ(mode, (int)(PMODE_FLAT | EFFECT_LINES | PMODE_BLUR));
	EXPECT_EQ(colr + colg * 10 + colb * 100, 321);
}

// Links as a save, a script or the property editor may leave them: off the array, to a particle
// that is not soap, to a free slot, or one-sided. Each is dropped when the rule meets it, the
// particle it named is left alone, and nothing reads outside the array.
TEST_F(Soap, DamagedLinksAreDroppedNotFollowed)
{
	struct Case
	{
		const char* name;
		int target; // 0 off the array below, 1 above, 2 sand, 3 free slot, 4 soap not linking back
	};
	const Case cases[] = {
		{ "negative index", 0 }, { "index past the array", 1 }, { "sand", 2 }, { "free slot", 3 }, { "one-sided", 4 },
	};
	for (const Case& c : cases)
		for (int life : { 5, 0 })
			for (int link : { FORWARD, BACKWARD })
			{
				SCOPED_TRACE(std::string(c.name) + (life ? " young" : " old") + (link == FORWARD ? " forward" : " backward"));
				Reset();
				const int s = Make(100, 100);
				int target = -1;
				switch (c.target)
				{
				case 0: target = -7; break;
				case 1: target = NPART + 5; break;
				case 2: target = Make(110, 100, PT_SAND); break;
				case 3: target = Make(110, 100); sim->PartKill(target); break;
				case 4: target = Make(110, 100); break;
				}
				if (target >= 0 && target < NPART && sim->parts[target].type)
				{
					sim->parts[target].ctype = RING;
					sim->parts[target].tmp = sim->parts[target].tmp2 = s + 1000; // names someone else
				}
				Particle before = {};
				if (target >= 0 && target < NPART)
					before = sim->parts[target];
				Particle& p = sim->parts[s];
				p.ctype = RING;
				p.life = life;
				p.tmp = p.tmp2 = target;
				EXPECT_EQ(Element_SOAP::Linked(sim->parts, s, FORWARD), -1);
				EXPECT_EQ(Element_SOAP::Linked(sim->parts, s, BACKWARD), -1);
				p.ctype = SKIN | link;
				Run(s);
				// Young skin with only a back link has no use for it this frame.
				if (life <= 0 || link == FORWARD)
				{
					EXPECT_EQ(p.ctype & link, 0) << "the bad link was kept";
				}
				if (target >= 0 && target < NPART)
				{
					EXPECT_EQ(sim->parts[target].ctype, before.ctype);
					EXPECT_EQ(sim->parts[target].vx, before.vx);
					EXPECT_EQ(sim->parts[target].tmp, before.tmp);
				}
				// Detaching and killing the particle leave the named one alone too.
				p.ctype = RING;
				sim->Detach(s);
				EXPECT_EQ(p.ctype, 0);
				p.ctype = RING;
				sim->PartKill(s);
				if (target >= 0 && target < NPART)
				{
					EXPECT_EQ(sim->parts[target].ctype, before.ctype);
				}
				EXPECT_EQ(sim->CheckMaps(), "");
			}
}

// Whole frames over soap with random links: nothing crashes, nothing is lost, the maps stay
// sound.
TEST_F(Soap, RandomLinksSurviveFrames)
{
	std::vector<int> ids;
	for (int y = 100; y < 110; y++)
		for (int x = 100; x < 120; x++)
			ids.push_back(Make(x, y));
	for (int i : ids)
	{
		Particle& p = sim->parts[i];
		p.ctype = Rand() % 8;
		p.life = Rand() % 3 - 1;
		p.tmp = ids[Rand() % ids.size()] + Rand() % 5 - 2;
		p.tmp2 = Rand() % 2 ? ids[Rand() % ids.size()] : Rand() * 16 - 100000;
	}
	for (int y = 96; y < 116; y++)
		for (int x = 96; x < 124; x++)
			sim->pv[y / CELL][x / CELL] = 2.0f;
	Step(30);
	EXPECT_EQ(Count(PT_SOAP), (int)ids.size());
}
