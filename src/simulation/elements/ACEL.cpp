/*
 * Defines a solid that multiplies the speed of moving neighbours. The update only derives a factor
 * from the particle's own life; forces::ScaleNeighbourSpeeds applies it, and drawing is borrowed
 * from Element_DCEL.
 */
#include <algorithm>
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/Forces.h"

Element_ACEL::Element_ACEL()
{
	Identifier = "DEFAULT_PT_ACEL";
	Name = "ACEL";
	Colour = 0x0099CC;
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
	Description = "Accelerator, speeds up nearby elements.";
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

	Update = &Element_ACEL::update;
	Graphics = &Element_DCEL::graphics;
}

// Speeds up what moves beside it: by a tenth, or by its life in hundredths (at most ten times).
int Element_ACEL::update(UPDATE_FUNC_ARGS)
{
	const Particle& self = parts[i];
	// Life 0 selects the default of 1.1, life 50 gives 1.5, and 1000 or more gives 11. A negative
	// life is clamped to 0 and gives exactly 1, so it never reverses a speed.
	const float f = self.life ? 1.0f + (float)std::min(std::max(self.life, 0), 1000) * 0.01f : 1.1f;
	forces::ScaleNeighbourSpeeds(sim, i, x, y, f);
	return 0;
}
