#include "simulation/elements/ElementClasses.h"

Element_SNOW::Element_SNOW()
{
	Identifier = "DEFAULT_PT_SNOW";
	Name = "SNOW";
	Colour = 0xC0E0FF;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.7f;
	AirDrag = 0.01f;
	AirLoss = 0.96f;
	Loss = 0.9f;
	Collision = -0.1f;
	Gravity = 0.05f;
	Diffusion = 0.01f;
	HotAir = -0.00005f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 20;
	Weight = 50;

	Temperature = 265.15f;
	HeatConduct = 46;
	Description = "Light particles. Created when ICE breaks under pressure.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_NEUTPASS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 273.0f;
	HighTemperatureTransition = PT_NUM;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
	HeatTransition = &Element_ICEI::heatTransition;
}
