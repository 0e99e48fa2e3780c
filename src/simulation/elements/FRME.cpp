/*
 * Defines a solid that has no update of its own; its one piece of code is a drawing rule that
 * depends on tmp.
 */
#include "simulation/elements/ElementClasses.h"

Element_FRME::Element_FRME()
{
	Identifier = "DEFAULT_PT_FRME";
	Name = "FRME";
	Colour = 0x999988;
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
	Hardness = 0;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 0;
	Description = "Frame, can be used with pistons to push many particles.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Graphics = &Element_FRME::graphics;
}

// A frame that does not stick is drawn lighter.
int Element_FRME::graphics(GRAPHICS_FUNC_ARGS)
{
	// Any nonzero tmp counts. Starting from the element's own colour, 153, 153, 136 becomes 183,
	// 183, 166; the sums are not clamped here.
	if (cpart->tmp)
	{
		*colr += 30;
		*colg += 30;
		*colb += 30;
	}
	return 0;
}
