#include "simulation/elements/ElementClasses.h"

Element_FWRK::Element_FWRK()
{
	Identifier = "DEFAULT_PT_FWRK";
	Name = "FWRK";
	Colour = 0x666666;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.01f;
	AirLoss = 0.99f;
	Loss = 0.95f;
	Collision = 0.0f;
	Gravity = 0.4f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 1;
	Weight = 97;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "Original version of fireworks, activated by heat/neutrons.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
