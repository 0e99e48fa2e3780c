// Queries and floods used by element rules.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include "simulation/Random.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// Calls query, gravity, flood and line-drawing helpers of the simulation directly and checks
	// their return values or the maps and particles they leave behind. SetUp gives each test a
	// newly built Simulation after reseeding the random generator. No test here advances a frame,
	// so what is checked comes straight from the calls. Tests that flood or draw more than once
	// clear the charge map or the whole simulation in between.
	class FieldHelpers : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			SeedRand(1);
			sim.reset(new Simulation());
		}
		std::unique_ptr<Simulation> sim;
	};
}

TEST_F(FieldHelpers, NearestParticleTiesGoToTheLowestIndex)
{
	// Both a and b lie 5 pixels from me, so the tie is real; a, created first, has to win it.
	int me = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_SAND);
	int a = sim->PartCreate(SLOT_NORMAL, 105, 100, PT_WATR);
	int b = sim->PartCreate(SLOT_NORMAL, 95, 100, PT_WATR);
	int busy = sim->PartCreate(SLOT_NORMAL, 101, 100, PT_WATR);
	// At distance 1 this particle would win every water search below; its nonzero life is what
	// keeps it out.
	sim->parts[busy].life = 3;
	EXPECT_EQ(sim->NearestParticleOfType(me, PT_WATR), a);
	EXPECT_EQ(sim->NearestParticleOfType(me, PT_WATR, 5), -1); // must be strictly nearer
	EXPECT_EQ(sim->NearestParticleOfType(me, PT_WATR, 6), a);
	// A type of -1 accepts any element. The next check shows that a particle does not find itself,
	// since me is the sole sand.
	EXPECT_EQ(sim->NearestParticleOfType(me, -1), a);
	EXPECT_EQ(sim->NearestParticleOfType(me, PT_SAND), -1);
	(void)b;
}

TEST_F(FieldHelpers, MidpointType)
{
	int a = sim->PartCreate(SLOT_NORMAL, 100, 100, PT_INSL);
	int b = sim->PartCreate(SLOT_NORMAL, 104, 100, PT_INSL);
	sim->PartCreate(SLOT_NORMAL, 102, 100, PT_WATR);
	// The midpoint of x 100 and 104 is 102, where the water sits. Asking with PT_INSL reports
	// whatever is there, while another type is answered only when it matches, otherwise 0.
	EXPECT_EQ(sim->MidpointType(a, b, PT_INSL), PT_WATR);
	EXPECT_EQ(sim->MidpointType(a, b, PT_SAND), 0);
	EXPECT_EQ(sim->MidpointType(a, b, PT_WATR), PT_WATR);
	EXPECT_EQ(sim->MidpointType(a, NPART, PT_WATR), 0);
}

TEST_F(FieldHelpers, ByteQuadsRoundTrip)
{
	int a, b;
	// 0x156 does not fit a byte, so only its low part 0x56 is packed. The first value of a quad
	// lands in the lowest byte and the last in the highest.
	const int inA[4] = { 0x12, 0x34, 0x156, 0xFE }, inB[4] = { 1, 2, 3, 4 };
	Simulation::PackByteQuads(&a, &b, inA, inB);
	EXPECT_EQ((unsigned)a, 0xFE563412u);
	EXPECT_EQ(b, 0x04030201);
	int outA[4], outB[4];
	Simulation::UnpackByteQuads(a, b, outA, outB);
	EXPECT_EQ(outA[2], 0x56);
	// The top byte sets the sign bit of the packed int, yet it must come back as 254 and not as
	// -2.
	EXPECT_EQ(outA[3], 0xFE);
	EXPECT_EQ(outB[0], 1);
}

TEST_F(FieldHelpers, WallBlocking)
{
	struct Case { int wall; int element; bool powered; bool blocks; };
	const Case cases[] = {
		{ 0, PT_SAND, false, false }, { WL_WALL, PT_PHOT, false, true }, { WL_ALLOWAIR, PT_GAS, false, true },
		{ WL_EWALL, PT_SAND, false, true }, { WL_EWALL, PT_SAND, true, false },
		{ WL_ALLOWLIQUID, PT_WATR, false, false }, { WL_ALLOWLIQUID, PT_SAND, false, true },
		{ WL_ALLOWPOWDER, PT_SAND, false, false }, { WL_ALLOWPOWDER, PT_WATR, false, true },
		{ WL_ALLOWGAS, PT_GAS, false, false }, { WL_ALLOWGAS, PT_WATR, false, true },
		{ WL_ALLOWENERGY, PT_PHOT, false, false }, { WL_ALLOWENERGY, PT_SAND, false, true },
		{ WL_DESTROYALL, PT_SAND, false, false }, { WL_FAN, PT_SAND, false, false },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.wall) + " " + sim->elements[c.element].Name);
		sim->wallMap[10][10] = c.wall;
		// One simulation serves all rows, so the charge is written every time, zero included;
		// otherwise the powered row would leak into the ones after it.
		sim->electricityMap[10][10] = c.powered ? 16 : 0;
		// Cells are 4 pixels wide, so pixel (41, 42) falls in cell (10, 10), as both coordinates
		// divide down to 10.
		EXPECT_EQ(sim->IsWallBlocking(41, 42, c.element), c.blocks);
	}
}

TEST_F(FieldHelpers, RadialGravityAtTheCentreIsOnlyNewtonian)
{
	sim->gravityMode = 2;
	// Starting from 1 makes a result of 0 prove that the call wrote its outputs.
	float gx = 1, gy = 1;
	sim->GetGravityField(306, 192, 1.0f, 1.0f, &gx, &gy);
	EXPECT_FLOAT_EQ(gx, 0.0f);
	EXPECT_FLOAT_EQ(gy, 0.0f);
	// Ten pixels right of the centre the pull points left, back towards it, hence -1 along x and
	// nothing along y.
	sim->GetGravityField(316, 192, 1.0f, 1.0f, &gx, &gy);
	EXPECT_FLOAT_EQ(gx, -1.0f);
	EXPECT_FLOAT_EQ(gy, 0.0f);
	sim->gravityMode = 0;
	// The two factors now differ, so a downward pull of 0.5 can only come from the first. Mode 1
	// then turns that pull off.
	sim->GetGravityField(316, 192, 0.5f, 1.0f, &gx, &gy);
	EXPECT_FLOAT_EQ(gy, 0.5f);
	sim->gravityMode = 1;
	sim->GetGravityField(316, 192, 0.5f, 1.0f, &gx, &gy);
	EXPECT_FLOAT_EQ(gy, 0.0f);
}

TEST_F(FieldHelpers, FloodPropertyWritesOnlyTheConnectedBlob)
{
	for (int x = 50; x < 60; x++)
		for (int y = 50; y < 55; y++)
			sim->PartCreate(SLOT_NORMAL, x, y, PT_DUST);
	// Ten pixels from the block's last column at x 59, so the flood cannot reach it through
	// touching particles.
	int apart = sim->PartCreate(SLOT_NORMAL, 70, 50, PT_DUST);
	float hot = 500.0f;
	int offset = (int)offsetof(Particle, temp);
	// The result is 0 when the flood ran and 1 when it was refused, as on the empty pixel further
	// down. The field is named by its byte offset and the value passed by address.
	EXPECT_EQ(sim->FloodProperty(55, 52, offset, &hot, StructProperty_Float), 0);
	EXPECT_FLOAT_EQ(sim->parts[ID(sim->pmap[50][50])].temp, 500.0f);
	EXPECT_FLOAT_EQ(sim->parts[ID(sim->pmap[54][59])].temp, 500.0f);
	EXPECT_NE(sim->parts[apart].temp, 500.0f);
	EXPECT_EQ(sim->FloodProperty(200, 200, offset, &hot, StructProperty_Float), 1);
	// Only whole fields inside a particle may be named.
	EXPECT_EQ(sim->FloodProperty(55, 52, 1000, &hot, StructProperty_Float), 1);
	EXPECT_EQ(sim->FloodProperty(55, 52, -4, &hot, StructProperty_Float), 1);
}

TEST_F(FieldHelpers, PowerConductiveWallsDoesNotLeakAcrossACrossing)
{
	// A horizontal conductor line at cell row 20 and a vertical one-cell line at column 30
	// crossing it.
	for (int cx = 20; cx <= 40; cx++)
		sim->wallMap[20][cx] = WL_WALLELEC;
	for (int cy = 10; cy <= 30; cy++)
		sim->wallMap[cy][30] = WL_WALLELEC;
	// The call takes column then row, while the maps are indexed row first: this starts at
	// electricityMap[12][30], on the vertical line.
	sim->PowerConductiveWalls(30, 12);
	EXPECT_EQ(sim->electricityMap[12][30], 16);
	EXPECT_EQ(sim->electricityMap[28][30], 16); // jumped the crossing
	EXPECT_EQ(sim->electricityMap[20][25], 0);
	EXPECT_EQ(sim->electricityMap[20][35], 0);

	// Charge left on the column would fail the zero checks at rows 12 and 28 after the second
	// flood.
	std::memset(sim->electricityMap, 0, sizeof(sim->electricityMap));
	sim->PowerConductiveWalls(22, 20);
	EXPECT_EQ(sim->electricityMap[20][22], 16);
	EXPECT_EQ(sim->electricityMap[20][38], 16);
	EXPECT_EQ(sim->electricityMap[12][30], 0);
	EXPECT_EQ(sim->electricityMap[28][30], 0);

	// Charged cells are not powered again.
	std::memset(sim->electricityMap, 0, sizeof(sim->electricityMap));
	// Any value but 0 and the full 16 will do: had the cell been powered again it would read 16.
	sim->electricityMap[20][22] = 9;
	sim->PowerConductiveWalls(22, 20);
	EXPECT_EQ(sim->electricityMap[20][22], 9);
}

TEST_F(FieldHelpers, SparkingInstDoesNotLeakAcrossACrossing)
{
	for (int x = 100; x <= 140; x++)
		sim->PartCreate(SLOT_NORMAL, x, 100, PT_INST);
	// Row 100 is skipped because the horizontal line already fills pixel (120, 100), which serves
	// both lines as the crossing.
	for (int y = 80; y <= 120; y++)
		if (y != 100)
			sim->PartCreate(SLOT_NORMAL, 120, y, PT_INST);
	// The spark is placed on an existing PT_INST pixel and runs the length of the line within this
	// one call, so the far end at y 115 can be checked without a frame.
	EXPECT_GE(sim->PartCreate(SLOT_USER_TOOL, 120, 85, PT_SPRK), 0);
	EXPECT_EQ(sim->parts[ID(sim->pmap[85][120])].type, PT_SPRK);
	EXPECT_EQ(sim->parts[ID(sim->pmap[115][120])].type, PT_SPRK);
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][110])].type, PT_INST);
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][130])].type, PT_INST);

	// The first spark turned the column into PT_SPRK, so both lines are rebuilt before the other
	// direction is tried.
	sim->ClearSim();
	for (int x = 100; x <= 140; x++)
		sim->PartCreate(SLOT_NORMAL, x, 100, PT_INST);
	for (int y = 80; y <= 120; y++)
		if (y != 100)
			sim->PartCreate(SLOT_NORMAL, 120, y, PT_INST);
	EXPECT_GE(sim->PartCreate(SLOT_USER_TOOL, 105, 100, PT_SPRK), 0);
	EXPECT_EQ(sim->parts[ID(sim->pmap[100][140])].type, PT_SPRK);
	EXPECT_EQ(sim->parts[ID(sim->pmap[85][120])].type, PT_INST);
	EXPECT_EQ(sim->parts[ID(sim->pmap[115][120])].type, PT_INST);
}

TEST_F(FieldHelpers, CreatePartLineIsFourConnected)
{
	sim->CreatePartLine(10, 10, 14, 12, PT_DUST);
	// Every step along x, and an extra particle where y steps.
	int count = 0;
	for (int y = 8; y < 16; y++)
		for (int x = 8; x < 18; x++)
			count += sim->pmap[y][x] ? 1 : 0;
	// The window reaches beyond the line on all sides. Equal numbers mean that no particle fell
	// outside it and no two share a pixel.
	EXPECT_EQ(sim->elementCount[PT_DUST], count);
	EXPECT_TRUE(sim->pmap[10][10]);
	EXPECT_TRUE(sim->pmap[12][14]);
	for (int y = 8; y < 16; y++)
		for (int x = 8; x < 18; x++)
		{
			// The start pixel has nothing before it. Each later one needs a neighbour to the left,
			// above or below, so a purely diagonal step fails.
			if (sim->pmap[y][x] && !(x == 10 && y == 10))
			{
				EXPECT_TRUE(sim->pmap[y][x - 1] || sim->pmap[y - 1][x] || sim->pmap[y + 1][x]) << x << "," << y;
			}
		}
	sim->ClearSim();
	// A line whose ends coincide still places its one particle.
	sim->CreatePartLine(20, 20, 20, 20, PT_DUST);
	EXPECT_EQ(sim->elementCount[PT_DUST], 1);
}
