// Move codes: what the move table holds for [mover][occupant], what EvalMove answers, and
// what ResolveMove acts on.
#pragma once

constexpr int MOVE_BLOCKED = 0; // the mover cannot enter the pixel
constexpr int MOVE_SWAP = 1;    // it enters; the occupant takes its old pixel, or swallows it
constexpr int MOVE_SHARE = 2;   // it enters and shares the pixel with the occupant
constexpr int MOVE_DECIDE = 3;  // table only: EvalMove decides from the occupant's state
