// The timing of sparks as every rule that reacts to one sees it, and sparking a conductor.
// A fresh spark has life 4 and the pass lowers it by one before the spark's own update, so a
// spark is seen with life 3 in exactly one frame. Header only.
#pragma once
#include "simulation/Simulation.h"
#include "simulation/elements/ElementNumbers.h"

namespace sparks
{
	// Life of a conductor that has just been sparked, and of a conductor just back from being a
	// spark (its cool-down).
	constexpr int FRESH_LIFE = 4;

	// The windows of a spark's life in which a rule reacts to it.
	enum class Window
	{
		Exactly3, // life 3: the one frame after the spark was made
		OneTo3,   // life 1-3
		Below3,   // life below 3
		Below4,   // life below 4
		Live,     // life above 0
		Any,      // any life
	};

	constexpr bool InWindow(int life, Window w)
	{
		switch (w)
		{
		case Window::Exactly3:
			return life == 3;
		case Window::OneTo3:
			return life >= 1 && life <= 3;
		case Window::Below3:
			return life < 3;
		case Window::Below4:
			return life < FRESH_LIFE;
		case Window::Live:
			return life > 0;
		case Window::Any:
			return true;
		}
		return false;
	}

	// Whether p is a spark that can trigger a rule with window w now.
	inline bool IsSparkIn(const Particle& p, Window w)
	{
		return p.type == PT_SPRK && InWindow(p.life, w);
	}

	// The same for the particle of a map entry (0 = empty pixel).
	inline bool IsSparkIn(const Simulation* sim, int entry, Window w)
	{
		return entry && IsSparkIn(sim->parts[ID(entry)], w);
	}

	// Turns conductor n at pixel (x, y) into a spark that remembers its element.
	inline void Spark(Simulation* sim, int n, int x, int y)
	{
		Particle& part = sim->parts[n];
		part.life = FRESH_LIFE;
		part.ctype = part.type;
		sim->PartChangeType(n, x, y, PT_SPRK);
	}
}
