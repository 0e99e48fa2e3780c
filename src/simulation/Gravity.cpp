// Newtonian gravity: the worker thread with its FFT convolution, the per-frame hand-over and
// the shielding mask.
//
// [SECTION] FFT convolution (owned by the worker thread)
// [SECTION] Lifetime and switching
// [SECTION] Worker
// [SECTION] Hand-over
// [SECTION] Mask
#include "simulation/Gravity.h"
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <fftw3.h>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>
#include "base/ByteMask.h"

namespace
{
	constexpr int CELLS = XCELLS * YCELLS;
	constexpr size_t MAP_BYTES = CELLS * sizeof(float);

	// The convolution runs on a grid twice the cell grid in each direction, so the circular
	// FFT convolution never wraps a mass onto the far side of the field.
	constexpr int FFT_COLS = XCELLS * 2;            // 306
	constexpr int FFT_ROWS = YCELLS * 2;            // 192
	constexpr int FFT_REAL = FFT_COLS * FFT_ROWS;
	constexpr int FFT_COMPLEX = FFT_ROWS * (FFT_COLS / 2 + 1); // half spectrum, 192 x 154

	// G per unit of mass at unit distance, before the transform's unnormalised factor of
	// FFT_REAL (58,752): the effective constant is about 0.6673.
	constexpr float KERNEL_STRENGTH = -1.1357911e-5f;

	static_assert(sizeof(unsigned) == sizeof(float), "the mask is ANDed over the float maps");

	// FFTW's planner is not thread-safe and every Gravity (the game's, the thumbnail
	// renderer's) plans on its own worker: all plan creation and destruction goes through here.
	std::mutex& PlannerMutex()
	{
		static std::mutex mutex;
		return mutex;
	}

	// An array from FFTW's aligned allocator, freed when the holder goes. FFTW's allocator is
	// not among its thread-safe calls, so both ends take the planner lock.
	template <typename T>
	class FftwArray
	{
	public:
		FftwArray() = default;
		FftwArray(const FftwArray&) = delete;
		FftwArray& operator=(const FftwArray&) = delete;
		~FftwArray()
		{
			if (data)
			{
				std::lock_guard<std::mutex> lock(PlannerMutex());
				fftwf_free(data);
			}
		}

		// Allocates count elements unless it holds some already; false when out of memory.
		bool Allocate(size_t count)
		{
			if (!data)
			{
				std::lock_guard<std::mutex> lock(PlannerMutex());
				data = (T*)fftwf_malloc(count * sizeof(T));
			}
			return data != nullptr;
		}

		T* get() const { return data; }

	private:
		T* data = nullptr;
	};
}

//-----------------------------------------------------------------------------
// [SECTION] FFT convolution
//-----------------------------------------------------------------------------

// Buffers and plans of one worker run: made the first time the worker sees a changed mass
// map, destroyed when the worker ends.
class Gravity::Fft
{
public:
	Fft() = default;
	Fft(const Fft&) = delete;
	Fft& operator=(const Fft&) = delete;

	// The plans go here; the arrays free themselves afterwards.
	~Fft()
	{
		std::lock_guard<std::mutex> lock(PlannerMutex());
		for (fftwf_plan plan : { massPlan, resultXPlan, resultYPlan })
			if (plan)
				fftwf_destroy_plan(plan);
	}

	// Allocates, plans and transforms the kernel once; false when memory or planning fails.
	bool Prepare()
	{
		if (ready)
			return true;
		// The untransformed kernels are needed only here.
		FftwArray<float> kernelXArray, kernelYArray;
		fftwf_plan kernelXPlan = nullptr, kernelYPlan = nullptr;
		bool ok = true;
		for (FftwArray<float>* buffer : { &massInArray, &resultXArray, &resultYArray, &kernelXArray, &kernelYArray })
			ok = buffer->Allocate(FFT_REAL) && ok;
		for (FftwArray<fftwf_complex>* buffer : { &kernelXTArray, &kernelYTArray, &massTArray, &resultXTArray, &resultYTArray })
			ok = buffer->Allocate(FFT_COMPLEX) && ok;
		float* const kernelX = kernelXArray.get();
		float* const kernelY = kernelYArray.get();
		float* const massIn = massInArray.get();
		float* const resultX = resultXArray.get();
		float* const resultY = resultYArray.get();
		fftwf_complex* const kernelXT = kernelXTArray.get();
		fftwf_complex* const kernelYT = kernelYTArray.get();
		fftwf_complex* const massT = massTArray.get();
		fftwf_complex* const resultXT = resultXTArray.get();
		fftwf_complex* const resultYT = resultYTArray.get();
		{
			std::lock_guard<std::mutex> lock(PlannerMutex());
			// Measuring overwrites the arrays, so plan before anything is filled in.
			if (ok)
			{
				kernelXPlan = fftwf_plan_dft_r2c_2d(FFT_ROWS, FFT_COLS, kernelX, kernelXT, FFTW_MEASURE);
				kernelYPlan = fftwf_plan_dft_r2c_2d(FFT_ROWS, FFT_COLS, kernelY, kernelYT, FFTW_MEASURE);
				if (!massPlan)
					massPlan = fftwf_plan_dft_r2c_2d(FFT_ROWS, FFT_COLS, massIn, massT, FFTW_MEASURE);
				if (!resultXPlan)
					resultXPlan = fftwf_plan_dft_c2r_2d(FFT_ROWS, FFT_COLS, resultXT, resultX, FFTW_MEASURE);
				if (!resultYPlan)
					resultYPlan = fftwf_plan_dft_c2r_2d(FFT_ROWS, FFT_COLS, resultYT, resultY, FFTW_MEASURE);
				ok = kernelXPlan && kernelYPlan && massPlan && resultXPlan && resultYPlan;
			}
		}

		if (ok)
		{
			for (int y = 0; y < FFT_ROWS; y++)
				for (int x = 0; x < FFT_COLS; x++)
				{
					int i = y * FFT_COLS + x;
					if (x == XCELLS && y == YCELLS)
					{
						kernelX[i] = kernelY[i] = 0.0f;
						continue;
					}
					float dx = (float)(x - XCELLS), dy = (float)(y - YCELLS);
					float d = sqrtf(dx * dx + dy * dy);
					float d3 = d * d * d;
					kernelX[i] = dx * KERNEL_STRENGTH / d3;
					kernelY[i] = dy * KERNEL_STRENGTH / d3;
				}
			fftwf_execute(kernelXPlan);
			fftwf_execute(kernelYPlan);
			// Only the cell-grid window of the input is ever written; the padding stays 0.
			std::memset(massIn, 0, FFT_REAL * sizeof(float));
			ready = true;
		}

		std::lock_guard<std::mutex> lock(PlannerMutex());
		if (kernelXPlan)
			fftwf_destroy_plan(kernelXPlan);
		if (kernelYPlan)
			fftwf_destroy_plan(kernelYPlan);
		return ready;
	}

	// Forces x and y of a 153 x 96 mass map into two 153 x 96 maps.
	void Convolve(const float* mass, float* outX, float* outY)
	{
		float* const massIn = massInArray.get();
		float* const resultX = resultXArray.get();
		float* const resultY = resultYArray.get();
		const fftwf_complex* const kernelXT = kernelXTArray.get();
		const fftwf_complex* const kernelYT = kernelYTArray.get();
		const fftwf_complex* const massT = massTArray.get();
		fftwf_complex* const resultXT = resultXTArray.get();
		fftwf_complex* const resultYT = resultYTArray.get();
		for (int y = 0; y < YCELLS; y++)
			std::memcpy(massIn + (y + YCELLS) * FFT_COLS + XCELLS, mass + y * XCELLS, XCELLS * sizeof(float));
		fftwf_execute(massPlan);
		for (int k = 0; k < FFT_COMPLEX; k++)
		{
			float a = massT[k][0], b = massT[k][1];
			resultXT[k][0] = a * kernelXT[k][0] - b * kernelXT[k][1];
			resultXT[k][1] = a * kernelXT[k][1] + b * kernelXT[k][0];
			resultYT[k][0] = a * kernelYT[k][0] - b * kernelYT[k][1];
			resultYT[k][1] = a * kernelYT[k][1] + b * kernelYT[k][0];
		}
		fftwf_execute(resultXPlan);
		fftwf_execute(resultYPlan);
		for (int y = 0; y < YCELLS; y++)
		{
			std::memcpy(outX + y * XCELLS, resultX + y * FFT_COLS, XCELLS * sizeof(float));
			std::memcpy(outY + y * XCELLS, resultY + y * FFT_COLS, XCELLS * sizeof(float));
		}
	}

private:
	bool ready = false;
	FftwArray<float> massInArray;              // padded mass, the cell grid at row 96, column 153
	FftwArray<float> resultXArray;
	FftwArray<float> resultYArray;
	FftwArray<fftwf_complex> kernelXTArray;    // transforms of the kernels, kept
	FftwArray<fftwf_complex> kernelYTArray;
	FftwArray<fftwf_complex> massTArray;
	FftwArray<fftwf_complex> resultXTArray;
	FftwArray<fftwf_complex> resultYTArray;
	fftwf_plan massPlan = nullptr;
	fftwf_plan resultXPlan = nullptr;
	fftwf_plan resultYPlan = nullptr;
};

//-----------------------------------------------------------------------------
// [SECTION] Lifetime and switching
//-----------------------------------------------------------------------------

// Exists while gravity is on. The flags are read and written only under the mutex.
struct Gravity::Worker
{
	std::mutex mutex;
	std::condition_variable wake;  // both directions: result ready, result taken or stop
	bool ready = false;            // a result waits for the main thread
	bool stop = false;
	std::thread thread;
};

Gravity::Gravity(const unsigned char (*wallMap)[XCELLS])
	: gravx(nullptr), gravy(nullptr), gravp(nullptr), gravmap(nullptr), gravmask(nullptr),
	  workerPrevMass(nullptr), workerMass(nullptr), workerX(nullptr), workerY(nullptr),
	  workerP(nullptr), changed(0), wallMap(wallMap), enabled(false),
	  // Cleared, as the maps start out empty.
	  mapStorage(new float[(size_t)MAP_COUNT * CELLS]()), maskStorage(new unsigned[CELLS]())
{
	float** maps[MAP_COUNT] = { &workerPrevMass, &workerMass, &workerX, &workerY, &workerP,
	                            &gravmap, &gravp, &gravy, &gravx };
	for (int i = 0; i < MAP_COUNT; i++)
		*maps[i] = mapStorage.get() + (size_t)i * CELLS;
	gravmask = maskStorage.get();
}

Gravity::~Gravity()
{
	Stop();
}

void Gravity::ZeroMainMaps()
{
	std::memset(gravx, 0, MAP_BYTES);
	std::memset(gravy, 0, MAP_BYTES);
	std::memset(gravp, 0, MAP_BYTES);
	std::memset(gravmap, 0, MAP_BYTES);
}

void Gravity::Clear()
{
	ZeroMainMaps();
	std::memset(gravmask, 0xFF, CELLS * sizeof(unsigned));
}

void Gravity::Start()
{
	if (enabled)
		Stop();
	worker = std::make_unique<Worker>();
	try
	{
		worker->thread = std::thread(&Gravity::RunWorker, this);
	}
	catch (const std::system_error&)
	{
		// No thread: gravity stays off.
		worker.reset();
		ZeroMainMaps();
		return;
	}
	enabled = true;
	ZeroMainMaps();
}

void Gravity::Stop()
{
	if (enabled)
	{
		{
			std::lock_guard<std::mutex> lock(worker->mutex);
			worker->stop = true;
			worker->wake.notify_all();
		}
		worker->thread.join();
		worker.reset();
		enabled = false;
	}
	ZeroMainMaps();
}

//-----------------------------------------------------------------------------
// [SECTION] Worker
//-----------------------------------------------------------------------------

void Gravity::RunWorker()
{
	// worker is set before this thread starts and reset only after it is joined.
	Worker& w = *worker;
	Fft fft;
	for (float* map : { workerPrevMass, workerMass, workerX, workerY, workerP })
		std::memset(map, 0, MAP_BYTES);

	for (;;)
	{
		Compute(fft);
		// Setting the flag and waiting are one critical section, so the main thread's signal
		// can never fall between them and be lost.
		std::unique_lock<std::mutex> lock(w.mutex);
		w.ready = true;
		w.wake.notify_all();
		while (w.ready && !w.stop)
			w.wake.wait(lock);
		if (w.stop)
			return;
	}
}

void Gravity::Compute(Fft& fft)
{
	bool differs = false;
	for (int i = 0; i < CELLS; i++)
		if (workerMass[i] != workerPrevMass[i])
		{
			differs = true;
			break;
		}
	if (!differs)
	{
		changed = 0;
		return; // the previous map already equals the current one
	}
	if (!fft.Prepare())
	{
		// Out of memory: keep the old forces; the unchanged previous map makes us retry.
		changed = 0;
		return;
	}
	changed = 1;
	fft.Convolve(workerMass, workerX, workerY);
	for (int i = 0; i < CELLS; i++)
		workerP[i] = sqrtf(workerX[i] * workerX[i] + workerY[i] * workerY[i]);
	std::memcpy(workerPrevMass, workerMass, MAP_BYTES);
}

//-----------------------------------------------------------------------------
// [SECTION] Hand-over
//-----------------------------------------------------------------------------

void Gravity::ExchangeResults()
{
	if (!enabled)
		return;
	{
		std::lock_guard<std::mutex> lock(worker->mutex);
		if (worker->ready)
		{
			if (changed)
			{
				std::swap(gravx, workerX);
				std::swap(gravy, workerY);
				std::swap(gravp, workerP);
			}
			std::swap(gravmap, workerMass);
			worker->ready = false;
			worker->wake.notify_all();
		}
	}
	// Shielded cells get +0 (the mask is all bits or none).
	MaskBytes((char*)gravx, gravmask, MAP_BYTES, MAP_BYTES);
	MaskBytes((char*)gravy, gravmask, MAP_BYTES, MAP_BYTES);
	std::memset(gravmap, 0, MAP_BYTES);
}

bool Gravity::WaitForResult(unsigned timeoutMs)
{
	if (!enabled)
		return false;
	std::unique_lock<std::mutex> lock(worker->mutex);
	return worker->wake.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return worker->ready; });
}

//-----------------------------------------------------------------------------
// [SECTION] Mask
//-----------------------------------------------------------------------------

void Gravity::BuildMask()
{
	// Flooding from every open border cell marks exactly the regions that reach the border,
	// whichever of their cells lies on it. Each cell is pushed at most once, so the explicit
	// stack never exceeds the grid.
	std::memset(gravmask, 0, CELLS * sizeof(unsigned));
	std::vector<int> stack;
	stack.reserve(CELLS);
	auto open = [&](int x, int y) {
		int c = y * XCELLS + x;
		if (wallMap[y][x] != WL_GRAV && !gravmask[c])
		{
			gravmask[c] = ~0u;
			stack.push_back(c);
		}
	};
	for (int x = 0; x < XCELLS; x++)
	{
		open(x, 0);
		open(x, YCELLS - 1);
	}
	for (int y = 0; y < YCELLS; y++)
	{
		open(0, y);
		open(XCELLS - 1, y);
	}
	while (!stack.empty())
	{
		int c = stack.back();
		stack.pop_back();
		int x = c % XCELLS, y = c / XCELLS;
		if (x > 0)
			open(x - 1, y);
		if (x < XCELLS - 1)
			open(x + 1, y);
		if (y > 0)
			open(x, y - 1);
		if (y < YCELLS - 1)
			open(x, y + 1);
	}
}
