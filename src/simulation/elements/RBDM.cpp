/*
 * Sets up a conducting, highly flammable solid with no rule of its own: it has no Update, so its
 * behaviour rests on these values and on the rules of other elements, such as SLTW's, which can
 * flare up beside it.
 */
#include "simulation/elements/ElementClasses.h"

Element_RBDM::Element_RBDM()
{
	Identifier = "DEFAULT_PT_RBDM";
	Name = "RBDM";
	Colour = 0xCCCCCC;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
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
	Flammable = 1000;
	Explosive = 1;
	Meltable = 50;
	Hardness = 1;
	Weight = 100;

	Temperature = 295.15f;
	HeatConduct = 240;
	Description = "Rubidium. Explosive, especially on contact with water. Low melting point.";
	State = ST_SOLID;
	Properties = TYPE_SOLID | PROP_CONDUCTS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// The default 295.15 K is less than 17 degrees below this, so mild heating melts it.
	HighTemperature = 312.0f;
	HighTemperatureTransition = PT_LRBD;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
