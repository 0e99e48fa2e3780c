// The keys that steer the two player figures: player 1 on the arrow keys, player 2 on
// w, a, s and d. The game screen calls these after its script hook lets a key through.
#pragma once
#include "simulation/Stickman.h"

namespace figure_keys
{
	// Key codes as the window layer reports them (arrow keys, then letters as characters).
	constexpr int KeyUp = 273;
	constexpr int KeyDown = 274;
	constexpr int KeyRight = 275;
	constexpr int KeyLeft = 276;

	constexpr unsigned char Left = 1, Right = 2, Up = 4, Action = 8;
}

inline void FigureKeyPress(Stickman& player1, Stickman& player2, int key)
{
	using namespace figure_keys;
	switch (key)
	{
	case KeyUp: player1.comm |= Up; break;
	case KeyDown: player1.comm |= Action; break;
	case KeyRight: player1.comm |= Right; break;
	case KeyLeft: player1.comm |= Left; break;
	case 'w': player2.comm |= Up; break;
	case 's': player2.comm |= Action; break;
	case 'd': player2.comm |= Right; break;
	case 'a': player2.comm |= Left; break;
	default: break;
	}
}

// Releasing a direction remembers where the figure faced, for shooting.
inline void FigureKeyRelease(Stickman& player1, Stickman& player2, int key)
{
	using namespace figure_keys;
	auto releaseSide = [](Stickman& figure) {
		figure.pcomm = figure.comm;
		figure.comm &= (unsigned char)~(Left | Right);
	};
	switch (key)
	{
	case KeyLeft:
	case KeyRight: releaseSide(player1); break;
	case KeyUp: player1.comm &= (unsigned char)~Up; break;
	case KeyDown: player1.comm &= (unsigned char)~Action; break;
	case 'a':
	case 'd': releaseSide(player2); break;
	case 'w': player2.comm &= (unsigned char)~Up; break;
	case 's': player2.comm &= (unsigned char)~Action; break;
	default: break;
	}
}
