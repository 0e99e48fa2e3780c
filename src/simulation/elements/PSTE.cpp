/*
 * Describes a liquid with no update function of its own. Its changes come from the transition
 * fields: pressure hardens it to PSTS, heat bakes it to BRCK.
 */
#include "simulation/elements/ElementClasses.h"

Element_PSTE::Element_PSTE()
{
	Identifier = "DEFAULT_PT_PSTE";
	Name = "PSTE";
	Colour = 0xAA99AA;
	MenuVisible = 1;
	MenuSection = SC_LIQUID;
	Enabled = 1;

	Advection = 0.6f;
	AirDrag = 0.01f;
	AirLoss = 0.98f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.1f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 2;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 31;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Colloid, Hardens under pressure.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID;

	// Matches LowPressure in PSTS; were that one higher, pressures between the two would flip the
	// particle back and forth.
	HighPressure = 0.5f;
	HighPressureTransition = PT_PSTS;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 747.0f;
	HighTemperatureTransition = PT_BRCK;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
