#include "graphics/RenderConstants.h"
#include "simulation/elements/ElementClasses.h"

Element_SMKE::Element_SMKE()
{
	Identifier = "DEFAULT_PT_SMKE";
	Name = "SMKE";
	Colour = 0x222222;
	MenuVisible = 1;
	MenuSection = SC_GAS;
	Enabled = 1;

	Advection = 0.9f;
	AirDrag = 0.04f;
	AirLoss = 0.97f;
	Loss = 0.2f;
	Collision = 0.0f;
	Gravity = -0.1f;
	Diffusion = 0.0f;
	HotAir = 0.001f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 1;

	Temperature = 615.15f;
	HeatConduct = 88;
	Description = "Smoke, created by fire.";
	State = ST_SOLID; // not ST_GAS: rules that test the state byte see it as a solid
	Properties = TYPE_GAS | PROP_LIFE_DEC | PROP_LIFE_KILL_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 625.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	Graphics = &Element_SMKE::graphics;
}

// Smoke is only a blended glow, the same for every particle.
int Element_SMKE::graphics(GRAPHICS_FUNC_ARGS)
{
	*colr = *colg = *colb = 55;
	*firea = 75;
	*firer = *fireg = *fireb = 55;
	*pixel_mode = FIRE_BLEND;
	return 1;
}
