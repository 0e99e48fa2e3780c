#include "simulation/elements/ElementClasses.h"

Element_LNTG::Element_LNTG()
{
	Identifier = "DEFAULT_PT_LNTG";
	Name = "LN2";
	Colour = 0x80A0DF;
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
	Hardness = 0;
	Weight = 30;

	Temperature = 70.15f;
	HeatConduct = 70;
	Description = "Liquid Nitrogen. Very cold, disappears whenever it touches anything warmer.";
	State = ST_SOLID; // not ST_LIQUID: rules that test the state byte see it as a solid
	Properties = TYPE_LIQUID;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 77.0f;
	HighTemperatureTransition = PT_NONE;
	LowTemperature = 63.0f;
	LowTemperatureTransition = PT_NICE;
	TemperatureShift = PRESSURE_SHIFTS_HIGH; // filed as a solid, so its state doesn't show it boils

	Update = nullptr;
}
