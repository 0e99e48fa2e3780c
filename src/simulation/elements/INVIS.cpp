/*
 * Sets up a solid that changes its look when the air pressure of its cell is strong in either
 * direction. Update stores the result of the test in tmp and graphics reads only tmp, so the
 * picture shows the pressure as of the last update.
 */
#include "graphics/RenderConstants.h"
#include "simulation/Simulation.h"
#include "simulation/elements/ElementClasses.h"

Element_INVIS::Element_INVIS()
{
	Identifier = "DEFAULT_PT_INVIS";
	Name = "INVS";
	Colour = 0x00CCCC;
	MenuVisible = 1;
	MenuSection = SC_SENSOR;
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
	Hardness = 15;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 164;
	Description = "Invisible to particles while under pressure.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_NEUTPASS;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_INVIS::update;
	Graphics = &Element_INVIS::graphics;
}

// Only remembered for drawing: the movement rules test the pressure themselves.
int Element_INVIS::update(UPDATE_FUNC_ARGS)
{
	const float p = sim->pv[y / CELL][x / CELL];
	// Both limits are exclusive: exactly 4 or -4 still counts as normal. The flag is rewritten on
	// every update, so it clears by itself once the pressure drops.
	parts[i].tmp = p > 4.0f || p < -4.0f ? 1 : 0;
	return 0;
}

int Element_INVIS::graphics(GRAPHICS_FUNC_ARGS)
{
	// With tmp at 0 nothing is touched, and the particle keeps its element colour and pixel mode.
	if (cpart->tmp != 0)
	{
		*cola = 100;
		*colr = 15;
		*colg = 0;
		*colb = 150;
		*pixel_mode = PMODE_BLEND; // every effect bit goes too
	}
	return 0;
}
