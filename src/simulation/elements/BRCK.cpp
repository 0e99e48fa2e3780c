/*
 * Sets up a solid without an update, so its listed changes come from thresholds: STNE at a
 * pressure of 8.8 and lava at 1223 degrees. Drawing adds a glow to marked bricks.
 */
#include "graphics/RenderConstants.h"
#include "simulation/elements/ElementClasses.h"

Element_BRCK::Element_BRCK()
{
	Identifier = "DEFAULT_PT_BRCK";
	Name = "BRCK";
	Colour = 0x808080;
	MenuVisible = 1;
	MenuSection = SC_SOLIDS;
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
	Description = "Brick, breakable building material.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_HOT_GLOW;

	HighPressure = 8.8f;
	HighPressureTransition = PT_STNE;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1223.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Graphics = &Element_BRCK::graphics;
}

// Brick marked by tmp 1 glows blue.
int Element_BRCK::graphics(GRAPHICS_FUNC_ARGS)
{
	// Blue is raised before the fire colours are copied, so the glow carries the extra blue as
	// well: plain 0x808080 has blue 128, which becomes 228.
	if (cpart->tmp == 1)
	{
		*pixel_mode |= FIRE_ADD;
		*colb += 100;
		*firea = 40;
		*firer = *colr;
		*fireg = *colg;
		*fireb = *colb;
	}
	return 0;
}
