// Draws one Simulation into the raster. (The drawing modes arrive with the renderer itself;
// element drawing rules need only the simulation it draws.)
#pragma once

class Simulation;

class Renderer
{
public:
	Simulation* sim;

	explicit Renderer(Simulation* simulation) : sim(simulation) {}
};
