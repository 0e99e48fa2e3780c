// Air on the 153 x 96 cell grid: velocity and pressure per cell, and the ambient-heat
// temperature per cell. About 500 KB of fixed maps; make it on the heap.
//
// Each step reads the current maps and writes the "next" buffers, then copies them back, so
// the smoothing only ever sees the previous frame's values. Particles, tools and element rules
// change the current maps directly between steps. All maps are [cell y][cell x].
#pragma once
#include "simulation/SimulationConfig.h"

class Air
{
public:
	int airMode;                               // 0 on, 1 pressure off, 2 velocity off, 3 off, 4 no update
	float ambientAirTemp;                      // kelvin; ambient heat is reset to it and held at it on the border

	// The Simulation's cell maps; the Simulation outlives its Air.
	const unsigned char (*wallMap)[XCELLS];       // wall type per cell
	const unsigned char (*electricityMap)[XCELLS];       // power countdown of conductive walls
	const float (*fanVelocityX)[XCELLS];                // fan push per cell
	const float (*fanVelocityY)[XCELLS];
	const int* gravityMode;                    // the Simulation's gravity mode; null reads as 0 (vertical)

	float vx[YCELLS][XCELLS], nextVx[YCELLS][XCELLS];
	float vy[YCELLS][XCELLS], nextVy[YCELLS][XCELLS];
	float pv[YCELLS][XCELLS], nextPv[YCELLS][XCELLS];
	float hv[YCELLS][XCELLS], nextHv[YCELLS][XCELLS]; // ambient heat, kelvin

	unsigned char blockAir[YCELLS][XCELLS];    // 1 where the wall stops air
	unsigned char blockHeat[YCELLS][XCELLS];   // 1 where the wall stops ambient heat

	float kernel[3][3];                        // smoothing weights [row offset + 1][column offset + 1]

	// Every map zero (ambient heat too, until ResetAmbientHeat), mode 0, 295.15 K.
	Air(const unsigned char (*wallMap)[XCELLS], const unsigned char (*elecMap)[XCELLS],
	    const float (*fanVx)[XCELLS], const float (*fanVy)[XCELLS], const int* gravityMode = nullptr);

	// Zeroes the current velocity and pressure maps (not the next buffers).
	void Clear();
	// Sets every cell's ambient heat to ambientAirTemp.
	void ResetAmbientHeat();

	// Rebuilds the two blocking maps from the wall map and the electricity map. The frame calls
	// it after lowering the electricity entries, so an EWALL whose power ran out this frame
	// blocks again at once.
	void UpdateBlockingMaps();

	// One air step (nothing in mode 4).
	void Update();
	// One ambient-heat step, whatever the air mode.
	void UpdateAmbientHeat();
};
