// The start every input of the world-running targets gets: the targets reuse one world (its
// arrays take tens of megabytes), so each input clears it, sets back the counters the clear
// leaves running and seeds the random generator, and a finding reproduces on its own.
#pragma once
#include "simulation/Random.h"
#include "simulation/Simulation.h"

namespace fuzzworld
{
	inline void Reset(Simulation& sim, int edgeMode)
	{
		SeedRand(1);
		sim.edgeMode = edgeMode;
		sim.ClearSim(); // applies the edge mode
		sim.currentTick = 0;
		sim.wirelessCountdown = 0;
		sim.stackingCheckPending = 0;
		sim.player = Stickman();
		sim.player2 = Stickman();
		sim.paused = 0;
		sim.pendingSteps = 0;
	}
}
