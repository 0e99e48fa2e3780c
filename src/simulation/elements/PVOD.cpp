/*
 * Defines a solid switched by sparks, whose on/off state lives in life. The update only keeps that
 * state through the shared pulling switch, and the drawing turns it into a red glow.
 */
#include "simulation/elements/ElementClasses.h"
#include "simulation/elements/PoweredSwitch.h"

Element_PVOD::Element_PVOD()
{
	Identifier = "DEFAULT_PT_PVOD";
	Name = "PVOD";
	Colour = 0x792020;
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
	HeatConduct = 251;
	Description = "Powered VOID. When activated, destroys entering particles.";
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

	Update = &Element_PVOD::update;
	Graphics = &Element_PVOD::graphics;
}

// While on, the movement rules let it swallow what enters it like VOID.
int Element_PVOD::update(UPDATE_FUNC_ARGS)
{
	// Counts down before looking at neighbours, so a 9 set by an NSCN spark stays until the next
	// update.
	powered_switch::Pull(sim, i, x, y);
	return 0;
}

// Life 10 adds 160 to red, life 5 adds 80 and life 0 nothing, so the glow fades as it switches
// off.
int Element_PVOD::graphics(GRAPHICS_FUNC_ARGS)
{
	*colr += powered_switch::Glow(cpart->life, 16);
	return 0;
}
