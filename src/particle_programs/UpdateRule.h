// A loaded machine run as one particle's update rule: the part every program-driven element
// shares, whoever keeps the machines (the script interface, the program fuzzer).
#pragma once

class Simulation;

namespace qim
{
	class Machine;

	// Runs machine for particle i at pixel (x, y) with (i, x, y) as its first three variables.
	// A run that stops on a fault simply ends; what it wrote stays. A particle whose position
	// the program moved off the field is removed at its old place. Answers what an update rule
	// answers: 1 only when the particle was removed.
	int RunUpdateRule(Machine& machine, Simulation* sim, int i, int x, int y);
}
