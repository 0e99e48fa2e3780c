// The on/off state of the powered solids, kept in life: 10 on, 1-9 switching off (counting
// down), 0 off. Two forms: pushing elements spread their own state to their neighbours, pulling
// ones take it from sparks and neighbours. Header only.
#pragma once
#include <algorithm>
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"
#include "simulation/elements/NeighbourScan.h"
#include "simulation/elements/Sparks.h"

namespace powered_switch
{
	constexpr int ON = 10;
	constexpr int TURNING_OFF = 9;

	// Pushing form, while on: a neighbour of the same element on its way off turns this one
	// off too; an idle one is switched on. The whole square is visited even after the first.
	inline void SpreadOn(Simulation* sim, int i, int x, int y)
	{
		Particle* parts = sim->parts;
		Particle& self = parts[i];
		ScanNeighbours(sim->pmap, x, y, 2, [&](int, int, int r) {
			if (TYP(r) != self.type)
				return;
			Particle& other = parts[ID(r)];
			if (other.life > 0 && other.life < ON)
				self.life = TURNING_OFF;
			else if (other.life == 0)
				other.life = ON;
		});
	}

	// Pushing form, whole: spreads while on, counts down while switching off.
	inline void Push(Simulation* sim, int i, int x, int y)
	{
		Particle& self = sim->parts[i];
		if (self.life == ON)
			SpreadOn(sim, i, x, y);
		else if (self.life > 0 && self.life < ON)
			self.life--;
	}

	// Pulling form: count down, then a fresh silicon spark switches on and an n-type one off;
	// an on particle beside one on its way off follows it, an idle one beside an on one too.
	inline void Pull(Simulation* sim, int i, int x, int y)
	{
		Particle* parts = sim->parts;
		Particle& self = parts[i];
		if (self.life > 0 && self.life != ON)
			self.life--;
		ScanNeighbours(sim->pmap, x, y, 2, [&](int, int, int r) {
			const Particle& other = parts[ID(r)];
			if (sparks::IsSparkIn(other, sparks::Window::OneTo3))
			{
				if (other.ctype == PT_PSCN)
					self.life = ON;
				else if (other.ctype == PT_NSCN)
					self.life = TURNING_OFF;
			}
			else if (other.type == self.type)
			{
				if (self.life == ON && other.life > 0 && other.life < ON)
					self.life = TURNING_OFF;
				else if (self.life == 0 && other.life == ON)
					self.life = ON;
			}
		});
	}

	// How far a channel of the drawn colour is raised: min(life, 10) steps. Lives far below
	// zero (edited) are held low enough that the pixel still comes out black, even blended
	// with a decoration, while the renderer's sums stay within int.
	constexpr int Glow(int life, int step)
	{
		return std::max(std::min(life, ON), -100000) * step;
	}
}
