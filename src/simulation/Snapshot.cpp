// Taking and restoring undo snapshots: straight copies of the world's arrays.
#include "simulation/Snapshot.h"
#include <algorithm>
#include <cstring>
#include <type_traits>
#include "simulation/Simulation.h"

namespace
{
	template <class T>
	void CopyOut(std::vector<T>& to, const T* from, size_t count)
	{
		to.assign(from, from + count);
	}

	// Copies back no more than the target holds, nor more than the snapshot has.
	template <class T>
	void CopyBack(T* to, size_t count, const std::vector<T>& from)
	{
		static_assert(std::is_trivially_copyable<T>::value, "snapshot arrays are plain data");
		const size_t n = std::min(count, from.size());
		if (n)
			std::memcpy(to, from.data(), n * sizeof(T));
	}

	constexpr size_t kCells = (size_t)XCELLS * YCELLS;
	constexpr size_t kPortalSlots = (size_t)CHANNELS * PORTAL_DIRECTIONS * PORTAL_SLOTS;
	constexpr size_t kFighters = 256;
}

Snapshot* Simulation::CreateSnapshot()
{
	Snapshot* snap = new Snapshot();
	CopyOut(snap->AirPressure, &pv[0][0], kCells);
	CopyOut(snap->AirVelocityX, &vx[0][0], kCells);
	CopyOut(snap->AirVelocityY, &vy[0][0], kCells);
	CopyOut(snap->AmbientHeat, &hv[0][0], kCells);
	CopyOut(snap->Particles, parts, (size_t)NPART);
	CopyOut(snap->PortalParticles, &portalStore[0][0][0], kPortalSlots);
	CopyOut(snap->WirelessData, &wireless[0][0], (size_t)CHANNELS * 2);
	CopyOut(snap->GravVelocityX, gravx, kCells);
	CopyOut(snap->GravVelocityY, gravy, kCells);
	CopyOut(snap->GravValue, gravp, kCells);
	CopyOut(snap->GravMap, gravmap, kCells);
	CopyOut(snap->BlockMap, &wallMap[0][0], kCells);
	CopyOut(snap->ElecMap, &electricityMap[0][0], kCells);
	CopyOut(snap->FanVelocityX, &fanVelocityX[0][0], kCells);
	CopyOut(snap->FanVelocityY, &fanVelocityY[0][0], kCells);
	snap->stickmen.reserve(kFighters + 2);
	snap->stickmen.assign(fighters, fighters + kFighters);
	snap->stickmen.push_back(player2);
	snap->stickmen.push_back(player);
	snap->signs = signs;
	return snap;
}

// Besides copying the arrays back, restoring rebuilds at once what the next frame would:
// the maps, the free list and the counts. Until then the free list would still name slots the
// restored particles occupy, and an edit in the same frame would overwrite a live particle.
void Simulation::RestoreSnapshot(const Snapshot& snap)
{
	CopyBack(&pv[0][0], kCells, snap.AirPressure);
	CopyBack(&vx[0][0], kCells, snap.AirVelocityX);
	CopyBack(&vy[0][0], kCells, snap.AirVelocityY);
	CopyBack(&hv[0][0], kCells, snap.AmbientHeat);
	CopyBack(parts, (size_t)NPART, snap.Particles);
	CopyBack(&portalStore[0][0][0], kPortalSlots, snap.PortalParticles);
	CopyBack(&wireless[0][0], (size_t)CHANNELS * 2, snap.WirelessData);
	CopyBack(gravx, kCells, snap.GravVelocityX);
	CopyBack(gravy, kCells, snap.GravVelocityY);
	CopyBack(gravp, kCells, snap.GravValue);
	CopyBack(gravmap, kCells, snap.GravMap);
	CopyBack(&wallMap[0][0], kCells, snap.BlockMap);
	CopyBack(&electricityMap[0][0], kCells, snap.ElecMap);
	CopyBack(&fanVelocityX[0][0], kCells, snap.FanVelocityX);
	CopyBack(&fanVelocityY[0][0], kCells, snap.FanVelocityY);

	// Figures: the fighters, then player 2, then player 1 last.
	const std::vector<Stickman>& figures = snap.stickmen;
	if (figures.size() >= 2)
	{
		const size_t fighterCount = std::min(figures.size() - 2, kFighters);
		std::copy(figures.begin(), figures.begin() + fighterCount, fighters);
		player2 = figures[figures.size() - 2];
		player = figures[figures.size() - 1];
	}
	signs = snap.signs;

	// Maps and free list over every slot, then the counts.
	lastActiveIndex = NPART - 1;
	RebuildMaps();
	std::memset(elementCount, 0, sizeof(elementCount));
	for (int i = 0; i <= lastActiveIndex; i++)
	{
		const int t = parts[i].type;
		if (t > 0 && t < PT_NUM)
			elementCount[t]++;
	}
	elementRecount = 1;
	fighterCount = 0;
	for (size_t f = 0; f < kFighters; f++)
		if (fighters[f].spwn)
			fighterCount++;
	// The walls may have changed under the gravity mask.
	gravWallChanged = 1;
}
