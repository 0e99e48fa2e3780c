/*
 * Defines a falling powder purely through its property values, with no update of its own.
 */
#include "simulation/elements/ElementClasses.h"

Element_CNCT::Element_CNCT()
{
	Identifier = "DEFAULT_PT_CNCT";
	Name = "CNCT";
	Colour = 0xC0C0C0;
	MenuVisible = 1;
	MenuSection = SC_POWDERS;
	Enabled = 1;

	Advection = 0.4f;
	AirDrag = 0.04f;
	AirLoss = 0.94f;
	Loss = 0.95f;
	Collision = -0.1f;
	Gravity = 0.3f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 2;
	Hardness = 2;
	Weight = 55;

	Temperature = 295.15f;
	HeatConduct = 100;
	Description = "Concrete, stronger than stone.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_HOT_GLOW;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	// Melting starts at 1123, below the 1256 set for clay dust, so in a shared heat source
	// concrete reaches its lava point first.
	HighTemperature = 1123.0f;
	HighTemperatureTransition = PT_LAVA;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = nullptr;
}
