// Undo snapshots: taking one and restoring it gives back the world.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "simulation/Random.h"
#include "simulation/Snapshot.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	// Each test starts with a new world and the same random seed, so nothing carries over from the
	// test before.
	class Snapshots : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			SeedRand(1);
			sim.reset(new Simulation());
		}
		std::unique_ptr<Simulation> sim;
	};

	// Copies count elements, not bytes, as raw memory. Comparing the copies is then exact to the
	// bit, which a float comparison is not: 0.0 and -0.0 would pass as equal there.
	template <class T>
	std::vector<unsigned char> Bytes(const T* data, size_t count)
	{
		std::vector<unsigned char> bytes(sizeof(T) * count);
		std::memcpy(bytes.data(), data, bytes.size());
		return bytes;
	}

	// Every array a snapshot covers plus the bookkeeping a restore rebuilds, by name.
	std::vector<std::pair<std::string, std::vector<unsigned char>>> Capture(const Simulation& s)
	{
		const size_t cells = (size_t)XCELLS * YCELLS;
		// A local array is enough, as Bytes copies it before the function returns.
		const int scalars[] = { s.freeListHead, s.lastActiveIndex, s.fighterCount };
		// Both particle maps hold one entry per pixel, which is the same number as NPART, so that
		// constant serves as their length too. An array added to the snapshot needs a row here, or
		// the restore test will not notice its loss.
		return {
			{ "particles", Bytes(s.parts, NPART) },
			{ "particle map", Bytes(&s.pmap[0][0], (size_t)NPART) },
			{ "energy map", Bytes(&s.photons[0][0], (size_t)NPART) },
			{ "walls", Bytes(&s.wallMap[0][0], cells) },
			{ "electricity", Bytes(&s.electricityMap[0][0], cells) },
			{ "fan x", Bytes(&s.fanVelocityX[0][0], cells) },
			{ "fan y", Bytes(&s.fanVelocityY[0][0], cells) },
			{ "pressure", Bytes(&s.pv[0][0], cells) },
			{ "air x", Bytes(&s.vx[0][0], cells) },
			{ "air y", Bytes(&s.vy[0][0], cells) },
			{ "ambient heat", Bytes(&s.hv[0][0], cells) },
			{ "gravity x", Bytes(s.gravx, cells) },
			{ "gravity y", Bytes(s.gravy, cells) },
			{ "gravity magnitude", Bytes(s.gravp, cells) },
			{ "gravity mass", Bytes(s.gravmap, cells) },
			{ "portals", Bytes(&s.portalStore[0][0][0], (size_t)CHANNELS * PORTAL_DIRECTIONS * PORTAL_SLOTS) },
			{ "wireless", Bytes(&s.wireless[0][0], (size_t)CHANNELS * 2) },
			{ "counts", Bytes(s.elementCount, PT_NUM) },
			{ "free list head, highest index, fighters", Bytes(scalars, 3) },
		};
	}

	// Field by field: the record has padding, whose bytes carry nothing.
	void ExpectSameFigure(const Stickman& a, const Stickman& b)
	{
		EXPECT_EQ(a.comm, b.comm);
		EXPECT_EQ(a.pcomm, b.pcomm);
		EXPECT_EQ(a.elem, b.elem);
		// The float arrays have no padding between their elements, so comparing their bytes is
		// exact.
		EXPECT_EQ(0, std::memcmp(a.legs, b.legs, sizeof(a.legs)));
		EXPECT_EQ(0, std::memcmp(a.accs, b.accs, sizeof(a.accs)));
		EXPECT_EQ(a.spwn, b.spwn);
		EXPECT_EQ(a.frames, b.frames);
		EXPECT_EQ(a.rocketBoots, b.rocketBoots);
	}
}

TEST_F(Snapshots, HoldEveryArrayInFull)
{
	std::unique_ptr<Snapshot> snap(sim->CreateSnapshot());
	const size_t cells = (size_t)XCELLS * YCELLS;
	EXPECT_EQ(snap->AirPressure.size(), cells);
	EXPECT_EQ(snap->AmbientHeat.size(), cells);
	EXPECT_EQ(snap->Particles.size(), (size_t)NPART);
	// The sizes are written as numbers, so a change to a dimension shows up here. The wireless
	// data holds two values for each of 101 channels, 202 in all, and the portals 640 records per
	// channel, 64640 in all.
	EXPECT_EQ(snap->PortalParticles.size(), 64640u);
	EXPECT_EQ(snap->WirelessData.size(), 202u);
	EXPECT_EQ(snap->GravMap.size(), cells);
	EXPECT_EQ(snap->BlockMap.size(), cells);
	EXPECT_EQ(snap->FanVelocityY.size(), cells);
	// 256 fighters and the two player figures.
	EXPECT_EQ(snap->stickmen.size(), 258u);
}

TEST_F(Snapshots, RestoreGivesBackTheSameWorld)
{
	// A world touching every array of the snapshot, with values at the far ends.
	int dust = sim->PartCreate(SLOT_USER_TOOL, 20, 20, PT_DUST);
	sim->parts[dust].tmp = 5;
	sim->parts[dust].dcolour = 0xFF102030u;
	sim->PartCreate(SLOT_USER_TOOL, 21, 20, PT_WATR);
	sim->PartCreate(SLOT_USER_TOOL, 30, 30, PT_PHOT);
	// Five pixels in from the far corner of the 612 by 384 field, so the last rows and columns of
	// the map are covered as well.
	sim->PartCreate(SLOT_USER_TOOL, 607, 379, PT_DMND);
	sim->CreateWalls(100, 100, 4, 4, WL_WALL, nullptr);
	sim->CreateWalls(200, 200, 0, 0, WL_FAN, nullptr);
	sim->fanVelocityX[50][50] = 0.5f;
	sim->fanVelocityY[50][50] = -0.5f;
	sim->electricityMap[7][8] = 3;
	sim->pv[0][0] = 12.0f;
	// First and last elements are used here and below, so a copy that stops short or starts late
	// loses a value.
	sim->vx[YCELLS - 1][XCELLS - 1] = -4.0f;
	sim->vy[3][4] = 2.0f;
	sim->hv[5][6] = 500.0f;
	sim->gravx[0] = 1.0f;
	sim->gravy[XCELLS * YCELLS - 1] = 2.0f;
	sim->gravp[77] = 3.0f;
	sim->gravmap[78] = 4.0f;
	sim->portalStore[0][0][0].type = PT_DUST;
	sim->portalStore[CHANNELS - 1][PORTAL_DIRECTIONS - 1][PORTAL_SLOTS - 1].type = PT_WATR;
	sim->portalStore[CHANNELS - 1][PORTAL_DIRECTIONS - 1][PORTAL_SLOTS - 1].temp = 400.0f;
	sim->wireless[0][0] = 1;
	sim->wireless[CHANNELS - 1][1] = 7;
	// No fighter particle is created. The record is marked in use by hand, and the count must be
	// set to match it, because a restore works the count out from the records.
	sim->fighters[3].spwn = 1;
	sim->fighterCount = 1;
	sim->fighters[255].elem = PT_SAND;
	sim->player.elem = PT_WATR;
	sim->player2.legs[3] = 1.5f;
	sim->signs.push_back(Sign("{p}", 10, 20, Sign::Middle));
	sim->signs.push_back(Sign("hello", 30, 40, Sign::Right));

	// The reference is taken before the snapshot, so a CreateSnapshot that altered the world would
	// also fail the comparison.
	const auto before = Capture(*sim);
	// These must be copies, as the records themselves are overwritten below.
	const Stickman fighters3 = sim->fighters[3], fighters255 = sim->fighters[255];
	const Stickman player = sim->player, player2 = sim->player2;
	std::unique_ptr<Snapshot> snap(sim->CreateSnapshot());

	// Change everything, then undo.
	sim->ClearSim();
	sim->CreateBox(0, 0, 50, 50, PT_SAND, 0);
	sim->CreateWalls(300, 300, 8, 8, WL_GRAV, nullptr);
	// Values are set to something other than their saved ones, so a field the restore skips cannot
	// match by chance.
	sim->pv[0][0] = -1.0f;
	sim->wireless[CHANNELS - 1][1] = 0;
	sim->fighters[255].elem = 0;
	sim->player.elem = 0;
	sim->player2.legs[3] = 0.0f;
	// The restore must replace the list of signs and not add to it: exactly two are expected
	// afterwards.
	sim->signs.push_back(Sign("other", 1, 1, Sign::Left));
	sim->RestoreSnapshot(*snap);

	const auto after = Capture(*sim);
	ASSERT_EQ(before.size(), after.size());
	for (size_t k = 0; k < before.size(); k++)
	{
		SCOPED_TRACE(before[k].first);
		// Comparing inside EXPECT_TRUE keeps the failure message to the array's name, without
		// printing its bytes.
		EXPECT_TRUE(before[k].second == after[k].second);
	}
	ExpectSameFigure(sim->fighters[3], fighters3);
	ExpectSameFigure(sim->fighters[255], fighters255);
	ExpectSameFigure(sim->player, player);
	ExpectSameFigure(sim->player2, player2);
	ASSERT_EQ(sim->signs.size(), 2u);
	EXPECT_EQ(sim->signs[1].text, "hello");
	EXPECT_EQ(sim->signs[1].x, 30);
	EXPECT_EQ(sim->signs[1].y, 40);
	EXPECT_EQ(sim->signs[1].ju, Sign::Right);
	EXPECT_EQ(sim->gravWallChanged, 1);
}

// The three dust particles take slots 0 to 2, so after a restore the next two creations must get 3
// and 4. A free list left over from the kill or the clearing could hand out a slot that the
// restore has just filled again.
TEST_F(Snapshots, CreationRightAfterRestoreTakesAFreeSlot)
{
	struct Case { const char* name; bool killMiddle; bool clear; };
	const Case cases[] = {
		{ "after a kill", true, false },
		{ "after clearing", false, true },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		sim->ClearSim();
		sim->PartCreate(SLOT_USER_TOOL, 10, 10, PT_DUST);
		sim->PartCreate(SLOT_USER_TOOL, 11, 10, PT_DUST);
		sim->PartCreate(SLOT_USER_TOOL, 12, 10, PT_DUST);
		std::unique_ptr<Snapshot> snap(sim->CreateSnapshot());
		// Slot 1 is now free while the snapshot still has it in use.
		if (c.killMiddle)
			sim->PartKill(1);
		if (c.clear)
			sim->ClearSim();
		sim->RestoreSnapshot(*snap);

		// The map is indexed row first, so this is the pixel at x 11, y 10.
		EXPECT_EQ(sim->pmap[10][11], PMAP(1, PT_DUST));
		EXPECT_EQ(sim->elementCount[PT_DUST], 3);
		EXPECT_EQ(sim->PartCreate(SLOT_USER_TOOL, 100, 100, PT_SAND), 3);
		EXPECT_EQ(sim->PartCreate(SLOT_USER_TOOL, 101, 100, PT_SAND), 4);
		// The new sand must not have overwritten any restored particle or its map entry.
		for (int i = 0; i < 3; i++)
		{
			EXPECT_EQ(sim->parts[i].type, PT_DUST);
			EXPECT_EQ(sim->pmap[10][10 + i], PMAP(i, PT_DUST));
		}
		EXPECT_EQ(sim->elementCount[PT_SAND], 2);
	}
}

TEST_F(Snapshots, FiguresComeBackWithTheirRecords)
{
	int figure = sim->PartCreate(SLOT_USER_TOOL, 200, 200, PT_STKM);
	ASSERT_GE(figure, 0);
	// Only the records are marked; fighterCount is left alone. The 2 expected after the restore
	// can therefore only come from counting the records in use.
	sim->fighters[10].spwn = 1;
	sim->fighters[200].spwn = 1;
	std::unique_ptr<Snapshot> snap(sim->CreateSnapshot());

	sim->PartKill(figure);
	// Killing the figure releases its record, so the 1 found later must come from the snapshot.
	ASSERT_EQ(sim->player.spwn, 0);
	sim->ClearSim();
	sim->RestoreSnapshot(*snap);

	EXPECT_EQ(sim->player.spwn, 1);
	EXPECT_EQ(sim->parts[figure].type, PT_STKM);
	EXPECT_EQ(sim->elementCount[PT_STKM], 1);
	EXPECT_EQ(sim->fighters[10].spwn, 1);
	EXPECT_EQ(sim->fighters[200].spwn, 1);
	EXPECT_EQ(sim->fighterCount, 2);
	// The figure is in use again, so a second one is refused.
	EXPECT_EQ(sim->PartCreate(SLOT_USER_TOOL, 300, 200, PT_STKM), -1);
}

TEST_F(Snapshots, RestoreRemovesLaterWalls)
{
	std::unique_ptr<Snapshot> snap(sim->CreateSnapshot());
	// Pixel 40 lies in cell 40 / 4 = 10, the one checked after the restore.
	sim->CreateWalls(40, 40, 0, 0, WL_WALL, nullptr);
	// CreateWalls may have raised the flag already. Clearing it here proves that the restore
	// raises it.
	sim->gravWallChanged = 0;
	sim->RestoreSnapshot(*snap);
	EXPECT_EQ(sim->wallMap[10][10], 0);
	EXPECT_EQ(sim->gravWallChanged, 1);
}

TEST_F(Snapshots, IncompleteSnapshotRestoresOnlyWhatItHolds)
{
	int dust = sim->PartCreate(SLOT_USER_TOOL, 20, 20, PT_DUST);
	sim->player.elem = PT_WATR;
	Snapshot empty;
	// Five cells out of 14688. The restore must copy just these, up to wallMap[0][4], and leave
	// the next cell alone. The other arrays are empty, so particles and figures keep their present
	// state.
	empty.BlockMap.assign(5, WL_WALL);
	sim->RestoreSnapshot(empty);
	EXPECT_EQ(sim->parts[dust].type, PT_DUST);
	EXPECT_EQ(sim->pmap[20][20], PMAP(dust, PT_DUST));
	EXPECT_EQ(sim->player.elem, PT_WATR);
	EXPECT_EQ(sim->wallMap[0][4], WL_WALL);
	EXPECT_EQ(sim->wallMap[0][5], 0);
}
