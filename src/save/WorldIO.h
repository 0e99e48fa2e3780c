// Moving world content between a Simulation and a GameSave: placing a save at a pixel offset
// (opening, pasting, thumbnails) and copying a rectangle of the world into a new save.
#pragma once

class GameSave;
class Simulation;

// Places the save with its top-left cell at the cell holding (x, y); the save stays the
// caller's. 1 when nothing could be loaded (no save, or one that cannot be decoded), else 0.
int LoadAt(Simulation& sim, int x, int y, GameSave* save);
int Load(Simulation& sim, GameSave* save); // LoadAt(sim, 0, 0, save)

// A new save of the cells covering the box (corners in either order, held to the field); the
// caller owns the result.
GameSave* SaveArea(Simulation& sim, int x1, int y1, int x2, int y2);
GameSave* Save(Simulation& sim); // the whole field
