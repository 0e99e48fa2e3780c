// A full copy of the world's state for undo: air, particles, portals, wireless, gravity, walls,
// fans, figures and signs. About 17 MB, mostly particles and portal slots. Element records,
// settings, tools and catalogues are not part of it.
#pragma once
#include <vector>
#include "simulation/Particle.h"
#include "simulation/Sign.h"
#include "simulation/Stickman.h"

class Snapshot
{
public:
	// Cell maps are row-major, cell row * 153 + cell column.
	std::vector<float> AirPressure;
	std::vector<float> AirVelocityX;
	std::vector<float> AirVelocityY;
	std::vector<float> AmbientHeat;
	std::vector<Particle> Particles;         // every slot, free ones included
	std::vector<Particle> PortalParticles;   // channel, then direction, then slot
	std::vector<int> WirelessData;           // per channel: current value, fresh value
	std::vector<float> GravVelocityX;
	std::vector<float> GravVelocityY;
	std::vector<float> GravValue;            // force magnitude
	std::vector<float> GravMap;              // mass
	std::vector<unsigned char> BlockMap;     // walls
	std::vector<unsigned char> ElecMap;
	std::vector<float> FanVelocityX;
	std::vector<float> FanVelocityY;
	std::vector<Stickman> stickmen;          // the 256 fighters, then player 2, then player 1
	std::vector<Sign> signs;

	virtual ~Snapshot() = default;
};
