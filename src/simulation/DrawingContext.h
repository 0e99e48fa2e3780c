// What an element's drawing rule may read besides its own particle: the world being drawn and
// the remembered answers of the drawing rules. The renderer is one; rules see no more of it.
#pragma once
#include <vector>

class Simulation;

// The remembered answer of an element's drawing rule; same order as the rule's out values.
struct GraphicsCacheEntry
{
	int isready;
	int pixel_mode;
	int cola, colr, colg, colb;
	int firea, firer, fireg, fireb;
};

struct DrawingContext
{
	Simulation* sim;               // not owned; outlives the renderer
	// Per element number; cleared by scripts when they change an element's look.
	std::vector<GraphicsCacheEntry> graphicsCache;
	int decorationsEnabled = 1;    // 0 or 1
	// Flame colours, 200 RGB byte triples from cold to hot; filled by the renderer.
	std::vector<unsigned char> flameGradient{};
	std::vector<unsigned char> plasmaGradient{};
};

constexpr int FLAME_GRADIENT_SIZE = 200; // colours in each gradient
