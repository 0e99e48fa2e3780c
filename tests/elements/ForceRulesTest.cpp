// Force elements: the accelerator and decelerator, the force emitter, the repeller, the damage
// dust's shock wave, and pistons with frames pushing and pulling lines of particles.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "simulation/Random.h"
#include "simulation/RuleHelpers.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/ElementNumbers.h"
#include "simulation/elements/Sparks.h"
#include "DrawnLook.h"
#include "WorldTest.h"

namespace
{
	class Forces : public WorldTest
	{
	protected:
		// A spark over a conductor of element ctype, as sparking one leaves it.
		int MakeSpark(int x, int y, int life, int ctype)
		{
			const int i = MakeForced(x, y, ctype);
			sparks::Spark(sim.get(), i, x, y);
			sim->parts[i].life = life;
			return i;
		}

		int Moving(int x, int y, int t, float vx, float vy)
		{
			const int i = MakeForced(x, y, t);
			sim->parts[i].vx = vx;
			sim->parts[i].vy = vy;
			return i;
		}

		DrawnLook Draw(int i)
		{
			EXPECT_NE(sim->elements[sim->parts[i].type].Graphics, nullptr);
			return DrawParticle(sim.get(), sim->parts[i]);
		}

		//---------------------------------------------------------------------
		// Piston scenes: rows of characters from (SCENE_X, SCENE_Y). 'P' piston body, 'A' arm,
		// 'F' sticky frame, 'f' frame that does not stick, 's' sand, 'D' diamond, 'S' spark,
		// '?' anything else, '.' empty.
		//---------------------------------------------------------------------
		static constexpr int SCENE_X = 100, SCENE_Y = 100;

		void PaintScene(const std::vector<std::string>& rows, int sparkOf)
		{
			for (int r = 0; r < (int)rows.size(); r++)
				for (int c = 0; c < (int)rows[r].size(); c++)
				{
					const char ch = rows[r][c];
					if (ch == '.')
						continue;
					if (ch == 'S')
					{
						MakeSpark(SCENE_X + c, SCENE_Y + r, 3, sparkOf); // the one frame a spark triggers
						continue;
					}
					const int t = ch == 'P' || ch == 'A' ? PT_PSTN
						: ch == 'F' || ch == 'f'          ? PT_FRME
						: ch == 's'                       ? PT_SAND
						                                  : PT_DMND;
					const int i = MakeForced(SCENE_X + c, SCENE_Y + r, t);
					if (i < 0)
						continue;
					if (ch == 'A')
						sim->parts[i].life = 1;
					if (ch == 'f')
						sim->parts[i].tmp = 1;
				}
		}

		std::vector<std::string> Scene(int w, int h) const
		{
			std::vector<std::string> rows;
			for (int y = SCENE_Y; y < SCENE_Y + h; y++)
			{
				std::string row;
				for (int x = SCENE_X; x < SCENE_X + w; x++)
				{
					const int r = sim->pmap[y][x];
					if (!r)
					{
						row += '.';
						continue;
					}
					const Particle& p = sim->parts[ID(r)];
					switch (TYP(r))
					{
					case PT_PSTN: row += p.life ? 'A' : 'P'; break;
					case PT_FRME: row += p.tmp ? 'f' : 'F'; break;
					case PT_SAND: row += 's'; break;
					case PT_DMND: row += 'D'; break;
					case PT_SPRK: row += 'S'; break;
					default: row += '?'; break;
					}
				}
				rows.push_back(row);
			}
			return rows;
		}

		// The piston body pixel the scene's first 'P' is.
		int FirstPiston(const std::vector<std::string>& rows)
		{
			for (int r = 0; r < (int)rows.size(); r++)
			{
				const size_t c = rows[r].find('P');
				if (c != std::string::npos)
					return ID(sim->pmap[SCENE_Y + r][SCENE_X + (int)c]);
			}
			ADD_FAILURE() << "no piston in the scene";
			return 0;
		}
	};
}

//-----------------------------------------------------------------------------
// Accelerator and decelerator
//-----------------------------------------------------------------------------

// The factor by life, on what moves on the four sides; solids and diagonals are left alone.
TEST_F(Forces, AcceleratorAndDeceleratorScaleTheSpeedOfTheirFourNeighbours)
{
	struct Case
	{
		const char* name;
		int element, life;
		float factor;
	};
	const Case cases[] = {
		{ "accelerator, default", PT_ACEL, 0, 1.1f },
		{ "accelerator, life 50", PT_ACEL, 50, 1.5f },
		{ "accelerator, life 2000 counts as 1000", PT_ACEL, 2000, 11.0f },
		{ "accelerator, negative life counts as 0", PT_ACEL, -5, 1.0f },
		{ "decelerator, default", PT_DCEL, 0, 0.9090909f },
		{ "decelerator, life 50", PT_DCEL, 50, 0.5f },
		{ "decelerator, life 100 stops", PT_DCEL, 100, 0.0f },
		{ "decelerator, life 150 stops", PT_DCEL, 150, 0.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int self = MakeForced(100, 100, c.element);
		sim->parts[self].life = c.life;
		const int left = Moving(99, 100, PT_SAND, 1.0f, 2.0f);
		const int up = Moving(100, 99, PT_WATR, 1.0f, 2.0f);
		const int down = Moving(100, 101, PT_GAS, 1.0f, 2.0f);
		const int right = Moving(101, 100, PT_PHOT, 1.0f, 2.0f); // energy, on an empty pixel
		const int solid = Moving(101, 101, PT_SAND, 1.0f, 2.0f); // diagonal
		EXPECT_EQ(RunRule(self), 0);
		for (int n : { left, up, down, right })
		{
			EXPECT_FLOAT_EQ(sim->parts[n].vx, 1.0f * c.factor) << "neighbour " << sim->parts[n].type;
			EXPECT_FLOAT_EQ(sim->parts[n].vy, 2.0f * c.factor) << "neighbour " << sim->parts[n].type;
		}
		EXPECT_EQ(sim->parts[solid].vx, 1.0f);
		EXPECT_EQ(sim->parts[self].tmp, 1);
	}
}

TEST_F(Forces, AcceleratorGlowsOnlyInFramesItActed)
{
	const int self = MakeForced(100, 100, PT_ACEL);
	const int metal = Moving(99, 100, PT_METL, 1.0f, 0.0f);
	sim->parts[self].tmp = 1;
	RunRule(self);
	EXPECT_EQ(sim->parts[self].tmp, 0) << "a solid neighbour is not acted on";
	EXPECT_EQ(sim->parts[metal].vx, 1.0f);
	EXPECT_EQ(Draw(self).mode & PMODE_GLOW, 0u);

	Moving(100, 101, PT_SAND, 1.0f, 0.0f);
	RunRule(self);
	EXPECT_EQ(sim->parts[self].tmp, 1);
	const DrawnLook look = Draw(self);
	EXPECT_NE(look.mode & PMODE_GLOW, 0u);
	EXPECT_EQ(look.ret, 0);
}

//-----------------------------------------------------------------------------
// Force emitter and repeller
//-----------------------------------------------------------------------------

// A spark on one side sends 11 pixels of force out of the other; solids take none but do not
// shield what lies behind them.
TEST_F(Forces, ForceEmitterPushesNonSolidsInLineAwayFromTheSpark)
{
	struct Case
	{
		const char* name;
		float temp;
		float push; // velocity added along the line
	};
	const Case cases[] = {
		{ "293.15 K pushes", 293.15f, 2.0f },
		{ "273.15 K does nothing", 273.15f, 0.0f },
		{ "253.15 K pulls", 253.15f, -2.0f },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int emitter = MakeForced(100, 100, PT_FRAY);
		sim->parts[emitter].temp = c.temp;
		MakeSpark(101, 99, 0, PT_METL); // up-right, any life: the line runs down-left
		std::vector<int> inLine;
		for (int k = 1; k <= 12; k++)
			inLine.push_back(k == 3 ? MakeForced(100 - k, 100 + k, PT_GLAS) : Moving(100 - k, 100 + k, PT_WATR, 0.0f, 0.0f));
		const int offLine = Moving(99, 100, PT_WATR, 0.0f, 0.0f);
		EXPECT_EQ(RunRule(emitter), 0);
		for (int k = 1; k <= 12; k++)
		{
			const Particle& p = sim->parts[inLine[k - 1]];
			const float want = k == 3 || k == 12 ? 0.0f : c.push;
			EXPECT_FLOAT_EQ(p.vx, -want) << "pixel " << k << " of the line";
			EXPECT_FLOAT_EQ(p.vy, want) << "pixel " << k << " of the line";
		}
		EXPECT_EQ(sim->parts[offLine].vx, 0.0f);
	}
}

// Each hit pushes a particle away in the directions it lies off (pulls it in when cold), by a
// tenth of the degrees above 273.15 K; at most 11 hits a frame, never on solids.
TEST_F(Forces, RepellerPushesRandomNeighboursAwayAndPullsWhenCold)
{
	for (const float temp : { 373.15f, 173.15f, 273.15f })
	{
		SCOPED_TRACE(temp);
		Reset();
		const int self = MakeForced(100, 100, PT_REPL);
		sim->parts[self].temp = temp;
		const float strength = (temp - 273.15f) * 0.1f;
		for (int dx = -10; dx <= 10; dx++)
			for (int dy = -10; dy <= 10; dy++)
				if (dx || dy)
					MakeForced(100 + dx, 100 + dy, (dx + dy) % 2 ? PT_WATR : PT_GLAS);
		for (int frame = 0; frame < 20; frame++)
		{
			int hits = 0;
			for (int dx = -10; dx <= 10; dx++)
				for (int dy = -10; dy <= 10; dy++)
				{
					Particle& p = sim->parts[ID(sim->pmap[100 + dy][100 + dx])];
					p.vx = p.vy = 0.0f;
				}
			RunRule(self);
			for (int dx = -10; dx <= 10; dx++)
				for (int dy = -10; dy <= 10; dy++)
				{
					if (!dx && !dy)
						continue;
					const Particle& p = sim->parts[ID(sim->pmap[100 + dy][100 + dx])];
					if (p.type == PT_GLAS)
					{
						EXPECT_EQ(p.vx, 0.0f);
						EXPECT_EQ(p.vy, 0.0f);
						continue;
					}
					const float along = dx ? p.vx / (float)(dx > 0 ? 1 : -1) : p.vy / (float)(dy > 0 ? 1 : -1);
					if (strength == 0.0f)
					{
						EXPECT_EQ(p.vx, 0.0f);
						continue;
					}
					const float times = along / strength;
					EXPECT_FLOAT_EQ(times, std::round(times)) << dx << "," << dy;
					EXPECT_GE(times, 0.0f) << dx << "," << dy;
					if (dx == 0)
					{
						EXPECT_EQ(p.vx, 0.0f);
					}
					if (dy == 0)
					{
						EXPECT_EQ(p.vy, 0.0f);
					}
					hits += (int)std::round(times);
				}
			EXPECT_LE(hits, 11);
		}
	}
}

TEST_F(Forces, RepellerAtTheFieldEdgeSkipsPixelsOffTheField)
{
	const int self = MakeForced(4, 4, PT_REPL);
	for (int frame = 0; frame < 50; frame++)
		EXPECT_EQ(RunRule(self), 0);
}

//-----------------------------------------------------------------------------
// Damage dust
//-----------------------------------------------------------------------------

TEST_F(Forces, DamageDustIgnoresDiamondClonersEmbersAndItself)
{
	const int self = MakeForced(100, 100, PT_DMG);
	const int others[] = { PT_DMND, PT_CLNE, PT_PCLN, PT_BCLN, PT_EMBR, PT_DMG, PT_DMND, PT_DMND };
	int k = 0;
	for (int dx = -1; dx <= 1; dx++)
		for (int dy = -1; dy <= 1; dy++)
			if (dx || dy)
				MakeForced(100 + dx, 100 + dy, others[k++]);
	const int far = Moving(100, 120, PT_SAND, 0.0f, 0.0f);
	EXPECT_EQ(RunRule(self), 0);
	EXPECT_EQ(sim->parts[self].type, PT_DMG);
	EXPECT_EQ(sim->parts[far].vy, 0.0f);
}

// Touching sand it vanishes; everything within radius 25 is thrown outwards at 7, its cell's
// air gets the same push and 1 of pressure per particle, and brittle things break.
TEST_F(Forces, DamageDustBurstsIntoAShockWave)
{
	const int self = MakeForced(200, 200, PT_DMG);
	MakeForced(200, 201, PT_SAND);
	struct Target
	{
		int dx, dy, element, becomes;
		bool reached;
	};
	const Target targets[] = {
		{ 25, 0, PT_SAND, PT_SAND, true },    { 18, 18, PT_STNE, PT_STNE, true }, // ⌊√648⌋ = 25
		{ 26, 0, PT_SAND, PT_SAND, false },   { 19, 18, PT_SAND, PT_SAND, false },
		{ -10, 0, PT_BMTL, PT_BRMT, true },   { 0, -10, PT_TUNG, PT_BRMT, true },
		{ 10, 5, PT_GLAS, PT_BGLA, true },    { -5, 10, PT_COAL, PT_BCOL, true },
		{ 5, -10, PT_QRTZ, PT_PQRT, true },   { -8, -8, PT_BRCK, PT_STNE, true }, // its own transition
		{ 12, -3, PT_DMND, PT_DMND, true },
	};
	std::vector<int> ids;
	for (const Target& t : targets)
		ids.push_back(Moving(200 + t.dx, 200 + t.dy, t.element, 0.0f, 0.0f));
	const float pressureBefore = sim->pv[(200 - 10) / CELL][(200 + 5) / CELL];

	EXPECT_EQ(RunRule(self), 1);
	EXPECT_EQ(sim->parts[self].type, 0);
	for (size_t k = 0; k < std::size(targets); k++)
	{
		const Target& t = targets[k];
		const Particle& p = sim->parts[ids[k]];
		SCOPED_TRACE(std::to_string(t.dx) + "," + std::to_string(t.dy));
		EXPECT_EQ(p.type, t.becomes);
		if (!t.reached)
		{
			EXPECT_EQ(p.vx, 0.0f);
			EXPECT_EQ(p.vy, 0.0f);
			continue;
		}
		const float d = std::sqrt((float)(t.dx * t.dx + t.dy * t.dy));
		EXPECT_NEAR(p.vx, 7.0f * (float)t.dx / d, 1e-5f);
		EXPECT_NEAR(p.vy, 7.0f * (float)t.dy / d, 1e-5f);
	}
	// The quartz alone in its cell.
	EXPECT_FLOAT_EQ(sim->pv[(200 - 10) / CELL][(200 + 5) / CELL], pressureBefore + 1.0f);
	EXPECT_NEAR(sim->vy[(200 - 10) / CELL][(200 + 5) / CELL], 7.0f * -10.0f / std::sqrt(125.0f), 1e-5f);
}

TEST_F(Forces, DrawingRulesOfDamageDustFramesAndPistons)
{
	const int dust = MakeForced(100, 100, PT_DMG);
	const DrawnLook dustLook = Draw(dust);
	EXPECT_NE(dustLook.mode & PMODE_FLARE, 0u);
	EXPECT_EQ(dustLook.ret, 1) << "the same for every dust particle";

	const int frame = MakeForced(102, 100, PT_FRME);
	const DrawnLook sticky = Draw(frame);
	sim->parts[frame].tmp = 1;
	const DrawnLook loose = Draw(frame);
	EXPECT_EQ(sticky.r, 0x99);
	EXPECT_EQ(loose.r, 0x99 + 30);
	EXPECT_EQ(loose.g, 0x99 + 30);
	EXPECT_EQ(loose.b, 0x88 + 30);
	EXPECT_EQ(loose.ret, 0);

	const int piston = MakeForced(104, 100, PT_PSTN);
	const DrawnLook body = Draw(piston);
	sim->parts[piston].life = 1;
	const DrawnLook arm = Draw(piston);
	EXPECT_EQ(body.r, 0xAA);
	EXPECT_EQ(arm.r, 0xAA - 60);
	EXPECT_EQ(arm.g, 0x99 - 60);
	EXPECT_EQ(arm.b, 0x99);
	EXPECT_EQ(arm.ret, 0);
}

//-----------------------------------------------------------------------------
// Pistons
//-----------------------------------------------------------------------------

// One trigger of the first body pixel (the spark above it): the scene before and after.
TEST_F(Forces, PistonMovesItsLine)
{
	struct Case
	{
		const char* name;
		std::vector<std::string> before;
		int spark;          // the spark's ctype
		int limit, reach, stop; // the piston's tmp, tmp2, ctype
		std::vector<std::string> after;
	};
	const Case cases[] = {
		{ "extends by its one further body pixel", { ".S........", ".PPsss...." }, PT_PSCN, 0, 0, 0,
			{ ".S........", ".PPAsss..." } },
		{ "extends by as many pixels as its further body", { ".S........", ".PPPsss..." }, PT_PSCN, 0, 0, 0,
			{ ".S........", ".PPPAAsss." } },
		{ "pushes tmp particles", { ".S........", ".PPsss...." }, PT_PSCN, 3, 0, 0,
			{ ".S........", ".PPAsss..." } },
		{ "a particle more than tmp blocks", { ".S........", ".PPssss..." }, PT_PSCN, 3, 0, 0,
			{ ".S........", ".PPssss..." } },
		{ "extension stops at the reach", { ".S........", ".PPPAs...." }, PT_PSCN, 0, 2, 0,
			{ ".S........", ".PPPAAs..." } },
		{ "fully extended", { ".S........", ".PPPAs...." }, PT_PSCN, 0, 1, 0,
			{ ".S........", ".PPPAs...." } },
		{ "pushes other particles through the line", { ".S........", ".PPPs.D..." }, PT_PSCN, 0, 0, 0,
			{ ".S........", ".PPPAAsD.." } },
		{ "the stop element ends the line", { ".S........", ".PPPs.D..." }, PT_PSCN, 0, 0, PT_DMND,
			{ ".S........", ".PPPs.D..." } },
		{ "the stop element beyond the free pixels", { ".S........", ".PPPs..D.." }, PT_PSCN, 0, 0, PT_DMND,
			{ ".S........", ".PPPAAsD.." } },
		{ "retracts by its further body, pulling what sticks", { ".S........", ".PPAAss.s." }, PT_NSCN, 0, 0,
			0, { ".S........", ".PPAss..s." } },
		{ "retracts two", { ".S........", ".PPPAAs..." }, PT_NSCN, 0, 0, 0, { ".S........", ".PPPs....." } },
		{ "a spark of any other conductor retracts", { ".S........", ".PPAs....." }, PT_METL, 0, 0, 0,
			{ ".S........", ".PPs......" } },
		{ "nothing to retract", { ".S........", ".PPs......" }, PT_NSCN, 0, 0, 0, { ".S........", ".PPs......" } },
		{ "a lone body pixel has no line", { ".S........", ".Psss....." }, PT_PSCN, 0, 0, 0,
			{ ".S........", ".Psss....." } },
		{ "a push line with a frame moves the whole bar",
			{ "....Fs....", ".S..Fs....", ".PPPFs....", "....Fs....", "....F....." }, PT_PSCN, 0, 0, 0,
			{ "......Fs..", ".S....Fs..", ".PPPAAFs..", "......Fs..", "......F..." } },
		{ "one blocked frame line holds the bar",
			{ "....Fsss..", ".S..Fs....", ".PPPFs....", "....Fs....", "....F....." }, PT_PSCN, 3, 0, 0,
			{ "....Fsss..", ".S..Fs....", ".PPPFs....", "....Fs....", "....F....." } },
		{ "a sticky frame pulls what lies in front of it",
			{ "....Fs....", ".S..Fs....", ".PPAFs....", "....Fs....", "....F....." }, PT_NSCN, 0, 0, 0,
			{ "...Fs.....", ".S.Fs.....", ".PPFs.....", "...Fs.....", "...F......" } },
		{ "a frame that does not stick leaves it",
			{ "....fs....", ".S..fs....", ".PPAfs....", "....fs....", "....f....." }, PT_NSCN, 0, 0, 0,
			{ "...f.s....", ".S.f.s....", ".PPf.s....", "...f.s....", "...f......" } },
		{ "a frame pixel with nothing free behind holds the bar",
			{ "...sFs....", ".S..Fs....", ".PPAFs....", "....Fs....", "....F....." }, PT_NSCN, 0, 0, 0,
			{ "...sFs....", ".S..Fs....", ".PPAFs....", "....Fs....", "....F....." } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		PaintScene(c.before, c.spark);
		const int piston = FirstPiston(c.before);
		sim->parts[piston].tmp = c.limit;
		sim->parts[piston].tmp2 = c.reach;
		sim->parts[piston].ctype = c.stop;
		EXPECT_EQ(RunRule(piston), 0);
		EXPECT_EQ(Scene((int)c.after[0].size(), (int)c.after.size()), c.after);
	}
}

// A wall cuts the line short: the scan then counts only the free pixels it found, and the
// push walks only that many positions, so a line with particles in them stays where it is or
// moves less than the free pixels allow. A frame takes that count as its distance and scans
// again, so a framed line moves by the free pixels.
TEST_F(Forces, PistonLineCutShortByAWall)
{
	struct Case
	{
		const char* name;
		std::string before, after; // the row below the spark; a wall from x 112 on
	};
	const Case cases[] = {
		{ "fewer free pixels than it wants: the line stays", ".PPPPsssss..", ".PPPPsssss.." },
		{ "exactly as many: it moves", ".PPPPssss...", ".PPPPAAAssss" },
		{ "one particle, two free of three: it moves one", ".....PPPPs..", ".....PPPPAs." },
		{ "no particle, two free of three: two arm pixels", "......PPPP..", "......PPPPAA" },
		{ "a frame at the start moves by the free pixels", ".PPPPFssss..", ".PPPPAAFssss" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		sim->wallMap[SCENE_Y / CELL][112 / CELL] = WL_WALL;
		std::string sparkRow(c.before.size(), '.');
		sparkRow[c.before.find('P')] = 'S';
		PaintScene({ sparkRow, c.before }, PT_PSCN);
		EXPECT_EQ(RunRule(FirstPiston({ sparkRow, c.before })), 0);
		EXPECT_EQ(Scene((int)c.after.size(), 2), (std::vector<std::string>{ sparkRow, c.after }));
	}
}

// Only a spark of life 3 straight beside the body, one or two pixels away, fires it; of
// several the last in column order decides.
TEST_F(Forces, PistonTriggers)
{
	struct Spark
	{
		int dx, dy, life, ctype;
	};
	struct Case
	{
		const char* name;
		std::vector<Spark> sparks;
		bool extends, retracts;
	};
	const Case cases[] = {
		{ "above, life 3", { { 0, -1, 3, PT_PSCN } }, true, false },
		{ "two below", { { 0, 2, 3, PT_PSCN } }, true, false },
		{ "life 4", { { 0, -1, 4, PT_PSCN } }, false, false },
		{ "life 2", { { 0, -1, 2, PT_PSCN } }, false, false },
		{ "diagonal", { { 1, -1, 3, PT_PSCN } }, false, false },
		{ "three away", { { 0, -3, 3, PT_PSCN } }, false, false },
		{ "retract after extend in column order", { { 0, -1, 3, PT_PSCN }, { 0, 1, 3, PT_NSCN } }, false, true },
		{ "extend after retract", { { -1, 0, 3, PT_NSCN }, { 0, -2, 3, PT_PSCN } }, true, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		const int piston = MakeForced(100, 100, PT_PSTN);
		MakeForced(101, 100, PT_PSTN);
		const int arm = MakeForced(102, 100, PT_PSTN);
		sim->parts[arm].life = 1;
		const int sand = MakeForced(103, 100, PT_SAND);
		for (const Spark& k : c.sparks)
		{
			MakeSpark(100 + k.dx, 100 + k.dy, k.life, k.ctype);
		}
		EXPECT_EQ(RunRule(piston), 0);
		const int sandAt = PixelOf(sim->parts[sand].x);
		EXPECT_EQ(sandAt, c.extends ? 104 : c.retracts ? 102 : 103);
	}
}

// A frame bar takes 14 frame pixels each way from the one the piston pushes.
TEST_F(Forces, PistonFrameSpansFourteenPixelsEachWay)
{
	std::vector<std::string> rows(33, "...F......");
	rows[15] = ".S.F......";
	rows[16] = ".PPF......";
	PaintScene(rows, PT_PSCN);
	EXPECT_EQ(RunRule(FirstPiston(rows)), 0);
	const std::vector<std::string> after = Scene(10, 33);
	for (int r = 0; r < 33; r++)
	{
		const bool moved = r >= 16 - 14 && r <= 16 + 14;
		EXPECT_EQ(after[r].substr(3, 2), moved ? (r == 16 ? "AF" : ".F") : "F.") << "row " << r;
	}
}

// The count the scan gives: positions when the walk ends by itself, free pixels when it was
// cut short, 0 without a free pixel.
TEST_F(Forces, PushLineScanCount)
{
	struct Case
	{
		const char* name;
		int x;
		std::string line;
		int limit, amount;
		bool pull;
		int stop, count;
	};
	const Case cases[] = {
		{ "enough free pixels: positions", 100, "ss..", 31, 1, false, 0, 3 },
		{ "free pixels only", 100, "....", 31, 2, false, 0, 2 },
		{ "cut short by the stop element: free pixels", 100, "s.D.", 31, 2, false, PT_DMND, 1 },
		{ "the stop element is otherwise a particle", 100, "s.D.", 31, 2, false, 0, 4 },
		{ "a particle beyond the limit", 100, "ssss.", 3, 1, false, 0, 0 },
		{ "particles up to the limit", 100, "sss..", 3, 1, false, 0, 4 },
		{ "no limit: free pixels up to the amount", 100, "....", 0, 2, false, 0, 2 },
		{ "limit and amount add up to nothing", 100, "....", -2, 2, false, 0, 0 },
		{ "nothing to move", 100, "....", 31, 0, false, 0, 0 },
		{ "the end of the field: positions", 607, "s....", 31, 6, false, 0, 5 },
		{ "pulling from a frame", 100, "F..s", 31, 2, true, 0, 3 },
		{ "pulling: a particle ends it", 100, "Fs..", 31, 1, true, 0, 0 },
		{ "pulling: cut short after a free pixel", 100, ".s..", 31, 2, true, 0, 1 },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		Reset();
		for (int k = 0; k < (int)c.line.size(); k++)
		{
			const char ch = c.line[k];
			if (ch != '.')
				MakeForced(c.x + k, 100, ch == 's' ? PT_SAND : ch == 'D' ? PT_DMND : PT_FRME);
		}
		EXPECT_EQ(Element_PSTN::scanPushLine(sim.get(), c.x, 100, 1, 0, c.limit, c.amount, c.pull, c.stop), c.count);
	}
}

// The whole pass: a spark of PSCN made beside the piston extends it the next frame, pushing
// a column of bricks; a spark of NSCN pulls them back.
TEST_F(Forces, PistonInThePassPushesAndPullsAColumn)
{
	MakeForced(100, 100, PT_PSTN);
	MakeForced(100, 101, PT_PSTN);
	for (int y = 102; y <= 104; y++)
		MakeForced(100, y, PT_BRCK);
	const auto column = [&]() {
		std::string s;
		for (int y = 100; y <= 108; y++)
		{
			const int r = sim->pmap[y][100];
			s += !r ? '.' : TYP(r) == PT_BRCK ? 'b' : sim->parts[ID(r)].life ? 'A' : 'P';
		}
		return s;
	};
	const auto spark = [&](int ctype) { return MakeSpark(101, 100, 4, ctype); };

	int s = spark(PT_PSCN);
	Step();
	EXPECT_EQ(column(), "PPAbbb...");
	Step(3);
	EXPECT_EQ(column(), "PPAbbb...") << "one move per spark";

	sim->PartKill(s);
	s = spark(PT_NSCN);
	Step();
	EXPECT_EQ(column(), "PPbbb....");
	sim->PartKill(s);
}
