// Feeds arbitrary bytes to the particle programs: an input that begins with "QVM1" is a program
// image for the machine's loader, anything else is source text for the compiler. A program that
// compiles and loads becomes the update rule of three elements (a powder, a liquid and a solid)
// in a small world that also holds particles with slot bookkeeping of their own (a fighter, a
// player, soap, a photon, a neutron in glass), and the world runs a few frames. Compile and load
// errors are the expected answers; a crash, a sanitizer report, another exception, or a world
// whose particle array no longer matches its maps, free list and counters after the next map
// rebuild is a finding.
//
// The world is made once and reset for every input (FuzzWorld.h); the compiler's listing and
// the loader's messages go nowhere, and no image is dumped to a file. The bookkeeping fault is
// written on standard error before the abort: run a finding again without -close_fd_mask to
// read it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>
#include "FuzzWorld.h"
#include "particle_programs/CompileErrors.h"
#include "particle_programs/Machine.h"
#include "particle_programs/Parser.h"
#include "particle_programs/UpdateRule.h"
#include "simulation/Air.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace
{
	constexpr int kFrames = 3;
	constexpr int kHosts[] = { PT_DUST, PT_WATR, PT_INSL }; // the elements the program drives

	// A program may fill the world with its own elements, every new particle running it again,
	// and a run may use the machine's whole budget (slow under the fuzzer's instrumentation).
	// Runs stop after these, in the pass's order, so that every input stays quick.
	constexpr int kMostRuns = 64;      // per input
	constexpr int kMostSlots = 4096;   // no run once the world uses more slots

	qim::Machine* running = nullptr; // the input's machine while its world runs
	int runsLeft = 0;

	int ProgramRule(UPDATE_FUNC_ARGS)
	{
		if (!running || runsLeft <= 0 || sim->lastActiveIndex >= kMostSlots)
			return 0;
		runsLeft--;
		return qim::RunUpdateRule(*running, sim, i, x, y);
	}

	Simulation& TheWorld()
	{
		static std::unique_ptr<Simulation> sim = [] {
			std::unique_ptr<Simulation> made(new Simulation());
			for (int t : kHosts)
				made->elements[t].Update = ProgramRule;
			made->air->airMode = 4; // still air: programs do not reach it, and its step cost most of a run
			return made;
		}();
		return *sim;
	}

	void BuildScene(Simulation& sim)
	{
		for (int k = 0; k < 3; k++)
			for (int x = 0; x < 4; x++)
				sim.PartCreate(SLOT_FORCED, 100 + x, 100 + 10 * k, kHosts[k]);
		sim.PartCreate(SLOT_NORMAL, 150, 100, PT_FIGH);
		sim.PartCreate(SLOT_NORMAL, 160, 100, PT_STKM);
		for (int x = 170; x < 173; x++)
			sim.PartCreate(SLOT_NORMAL, x, 100, PT_SOAP);
		const int photon = sim.PartCreate(SLOT_NORMAL, 180, 100, PT_PHOT);
		sim.PartCreate(SLOT_NORMAL, 190, 100, PT_GLAS);
		const int neutron = sim.PartCreate(SLOT_FORCED, 190, 100, PT_NEUT);
		if (photon >= 0)
			sim.parts[photon].vx = -2.0f;
		if (neutron >= 0)
			sim.parts[neutron].vx = 2.0f;
	}

	// The image the input stands for, or false when the compiler refuses the source.
	bool ImageOf(const uint8_t* data, size_t size, std::vector<uint8_t>& image)
	{
		if (size >= 4 && std::memcmp(data, "QVM1", 4) == 0)
		{
			image.assign(data, data + size);
			return true;
		}
		std::istringstream source(std::string(reinterpret_cast<const char*>(data), size));
		std::ostream quiet(nullptr);
		try
		{
			qim::compiler::Parser parser(source, quiet);
			parser.SetDumpPath("");
			image = parser.Compile();
			return true;
		}
		catch (const qim::compiler::CompileException&)
		{
			return false;
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::vector<uint8_t> image;
	if (!ImageOf(data, size, image))
		return 0;

	Simulation& sim = TheWorld();
	std::ostream quiet(nullptr);
	qim::Machine machine(&sim, quiet);
	try
	{
		machine.LoadProgram(std::move(image));
	}
	catch (const qim::InvalidProgramException&)
	{
		return 0;
	}
	catch (const qim::UnresolvedValueException&)
	{
		return 0;
	}

	fuzzworld::Reset(sim, 0);
	BuildScene(sim);
	running = &machine;
	runsLeft = kMostRuns;
	for (int f = 0; f < kFrames; f++)
		sim.Update();
	running = nullptr;

	// A paused frame rebuilds the maps and the free list without a pass: whatever the program
	// wrote, the world's own bookkeeping must hold again.
	sim.paused = 1;
	sim.Update();
	const std::string fault = sim.CheckMaps();
	if (!fault.empty())
	{
		std::fprintf(stderr, "world out of order after the rebuild: %s\n", fault.c_str());
		std::abort();
	}
	return 0;
}
