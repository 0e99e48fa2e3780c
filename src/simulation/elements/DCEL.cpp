#include <algorithm>
#include "graphics/RenderConstants.h"
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/Forces.h"

Element_DCEL::Element_DCEL()
{
	Identifier = "DEFAULT_PT_DCEL";
	Name = "DCEL";
	Colour = 0x99CC00;
	MenuVisible = 1;
	MenuSection = SC_FORCE;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.9f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Decelerator, slows down nearby elements.";
	State = ST_NONE;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_DCEL::update;
	Graphics = &Element_DCEL::graphics;
}

// Slows down what moves beside it: undoes the accelerator's tenth, or takes its life in
// hundredths (100 and more stop it).
int Element_DCEL::update(UPDATE_FUNC_ARGS)
{
	const Particle& self = parts[i];
	const float f = self.life ? 1.0f - (float)std::min(std::max(self.life, 0), 100) * 0.01f : 0.9090909f;
	forces::ScaleNeighbourSpeeds(sim, i, x, y, f);
	return 0;
}

// Shared by ACEL and DCEL: they glow in the frames they acted.
int Element_DCEL::graphics(GRAPHICS_FUNC_ARGS)
{
	if (cpart->tmp)
		*pixel_mode |= PMODE_GLOW;
	return 0;
}
