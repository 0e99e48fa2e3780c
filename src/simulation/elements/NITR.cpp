/*
 * Defines a liquid explosive through its properties alone, with heat as the one transition that is
 * set.
 */
#include "simulation/elements/ElementClasses.h"

Element_NITR::Element_NITR()
{
	Identifier = "DEFAULT_PT_NITR";
	Name = "NITR";
	Colour = 0x20E010;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.5f;
	AirDrag = 0.02f;
	AirLoss = 0.92f;
	Loss = 0.97f;
	Collision = 0.0f;
	Gravity = 0.2f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 1000;
	Explosive = 2;
	Meltable = 0;
	Hardness = 3;
	Weight = 23;

	Temperature = 295.15f;
	HeatConduct = 50;
	Description = "Nitroglycerin. Pressure sensitive explosive. Mix with CLST to make TNT.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	// Pressure doesn't change its type through this table; the explosive behaviour hangs on the
	// Flammable and Explosive values, not on a transition.
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 673.0f;
	HighTemperatureTransition = PT_FIRE;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
