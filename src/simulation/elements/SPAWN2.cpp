/*
 * Defines a motionless solid without an update rule, hidden from the menu. The create function
 * shared by STKM and STKM2 places it where the second player's figure appears.
 */
#include "simulation/elements/ElementClasses.h"

Element_SPAWN2::Element_SPAWN2()
{
	Identifier = "DEFAULT_PT_SPAWN2";
	Name = "SPWN2";
	Colour = 0xAAAAAA;
	MenuVisible = 0;
	MenuSection = SC_SOLIDS;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 1.0f;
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
	HeatConduct = 0;
	Description = "STK2 spawn point.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	// All four transitions are -1, so no pressure or temperature limit names an element to turn
	// into.
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
