/*
 * Sets up a powered switch whose on or off state lives entirely in life. Update only hands the
 * particle to powered_switch::Push, and graphics reads life back as a red glow.
 */
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/PoweredSwitch.h"

Element_HSWC::Element_HSWC()
{
	Identifier = "DEFAULT_PT_HSWC";
	Name = "HSWC";
	Colour = 0x3B0A0A;
	MenuVisible = 1;
	MenuSection = SC_POWERED;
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
	// This rate matters only while the switch is on, since the heat step tests life as well.
	HeatConduct = 251;
	Description = "Heat switch. Conducts heat only when activated.";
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

	Update = &Element_HSWC::update;
	Graphics = &Element_HSWC::graphics;
}

// While on, heat passes through it (the heat step asks for life 10).
int Element_HSWC::update(UPDATE_FUNC_ARGS)
{
	powered_switch::Push(sim, i, x, y);
	return 0;
}

// Only red is raised; green and blue keep the values they came in with, so the brightness of the
// red follows life alone.
int Element_HSWC::graphics(GRAPHICS_FUNC_ARGS)
{
	*colr += powered_switch::Glow(cpart->life, 19);
	return 0;
}
