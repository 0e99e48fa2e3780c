// Newtonian gravity on the 153 x 96 cell grid: the mass map convolved with an inverse-square
// kernel by FFT on a worker thread, so the main thread never waits for it. Closed boxes of
// GRAVITY WALL shield their inside.
//
// Hand-over, one ExchangeResults per frame (main thread):
//   frame N      particles and tools add mass to gravmap
//   frame N + 1  exchange: gravmap goes to the worker, the worker starts on it
//   frame N + 2  exchange: the forces computed from frame N's mass come back (if the worker
//                has finished; otherwise the old forces stay one more frame)
// The worker and the main thread meet only inside ExchangeResults, Start and Stop, under the
// worker's mutex; every map named here without "worker" is main-thread only.
#pragma once
#include <memory>
#include "simulation/SimulationConfig.h"

class Gravity
{
public:
	// Main side, [cell y * XCELLS + cell x]; the Simulation keeps views of these four and
	// refreshes them after every exchange, which swaps them with the worker's.
	float* gravx;                 // force x
	float* gravy;                 // force y
	float* gravp;                 // force magnitude
	float* gravmap;               // mass, refilled every frame
	unsigned* gravmask;           // all bits set where gravity applies, 0 where shielded

	// wallMap: the Simulation's wall map, which outlives the Gravity.
	explicit Gravity(const unsigned char (*wallMap)[XCELLS]);
	~Gravity();
	Gravity(const Gravity&) = delete;
	Gravity& operator=(const Gravity&) = delete;

	// Zeroes the main-side forces and mass and opens the whole mask.
	void Clear();

	// Switches the worker on (restarting it when already on) with zeroed maps.
	void Start();
	// Stops and joins the worker, releases its FFT state and zeroes the main-side maps.
	void Stop();
	bool IsEnabled() const { return enabled; }

	// Per-frame hand-over while enabled; never blocks on the computation. Afterwards the caller
	// re-reads gravx, gravy, gravp and gravmap.
	void ExchangeResults();

	// Recomputes the mask from the GRAVITY WALL cells: cells whose region (4-connected, through
	// non-GRAVITY-WALL cells) reaches the grid border feel gravity, the rest do not.
	void BuildMask();

	// Blocks until the worker has a result ready to hand over, up to timeoutMs; false when it
	// has none by then or gravity is off. For tests and benchmarks: the frame never waits.
	bool WaitForResult(unsigned timeoutMs);

private:
	struct Worker;
	class Fft;

	void RunWorker();
	void Compute(Fft& fft);
	void ZeroMainMaps();

	// Worker side: touched only by the worker, except for pointer swaps in ExchangeResults.
	float* workerPrevMass;
	float* workerMass;
	float* workerX;
	float* workerY;
	float* workerP;
	int changed;                  // the last computation saw a new mass map; read under the mutex

	std::unique_ptr<Worker> worker; // thread, mutex, condition variable and flags while enabled
	const unsigned char (*wallMap)[XCELLS];
	bool enabled;

	// The nine maps above (main and worker side) live here, one after another; the pointers
	// swap between sides but always address this block, which only the destructor frees.
	static constexpr int MAP_COUNT = 9;
	std::unique_ptr<float[]> mapStorage;
	std::unique_ptr<unsigned[]> maskStorage; // gravmask
};
