/*
 * Describes the hardened form of PSTE, a solid hidden from the menu and without an update
 * function. It turns back to PSTE through its low-pressure transition.
 */
#include "simulation/elements/ElementClasses.h"

Element_PSTS::Element_PSTS()
{
	Identifier = "DEFAULT_PT_PSTS";
	Name = "PSTS";
	Colour = 0x776677;
	MenuVisible = 0;
	MenuSection = 15;
	Enabled = 1;

	Advection = 0.0f;
	AirDrag = 0.0f;
	AirLoss = 0.0f;
	Loss = 0.0f;
	Collision = 0.0f;
	Gravity = 0.0f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 0;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 100;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Solid form of PSTE.";
	State = ST_SOLID;
	Properties = TYPE_SOLID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	// The same 0.5 at which PSTE hardens, so there is no gap between hardening and softening.
	LowPressure = 0.5f;
	LowPressureTransition = PT_PSTE;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
