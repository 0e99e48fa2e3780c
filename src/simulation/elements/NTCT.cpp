/*
 * Defines a conducting solid that melts into lava and loses heat by itself on every update.
 */
#include "simulation/elements/ElementClasses.h"

Element_NTCT::Element_NTCT()
{
	Identifier = "DEFAULT_PT_NTCT";
	Name = "NTCT";
	Colour = 0x505040;
	MenuVisible = 1;
	MenuSection = SC_ELEC;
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
	Meltable = 1;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 251;
	Description = "Semi-conductor. Only conducts electricity when hot. (More than 100C)";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 1687.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_NTCT::update;
}

// A semiconductor cools back towards room temperature.
int Element_NTCT::update(UPDATE_FUNC_ARGS)
{
	// There is no clamp at 295, so the last step may overshoot: 296 drops to 293.5 and stays
	// there, as nothing here warms it again. Cooling from 395 takes 40 updates.
	if (parts[i].temp > 295.0f)
		parts[i].temp -= 2.5f;
	return 0;
}
