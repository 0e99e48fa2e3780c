/*
 * Defines a flammable, conducting liquid metal by its properties alone, bounded by a freezing and
 * a burning transition.
 */
#include "simulation/elements/ElementClasses.h"

Element_LRBD::Element_LRBD()
{
	Identifier = "DEFAULT_PT_LRBD";
	Name = "LRBD";
	Colour = 0xAAAAAA;
	MenuVisible = 1;
	MenuSection = SC_EXPLOSIVE;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.000001f;
	Falldown = 2;
	Flammable = 1000;
	Explosive = 1;
	Meltable = 0;
	Hardness = 2;
	Weight = 45;

	Temperature = 340.15f;
	HeatConduct = 170;
	Description = "Liquid Rubidium.";
	State = ST_LIQUID;
	// PROP_CONDUCTS lets a LIGH bolt turn it into PT_SPRK, though only while its life is 0.
	Properties = TYPE_LIQUID | PROP_CONDUCTS | PROP_LIFE_DEC;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 961.0f;
	HighTemperatureTransition = PT_FIRE;
	// Starting at 340.15, it must cool by 29.15 to solidify.
	LowTemperature = 311.0f;
	LowTemperatureTransition = PT_RBDM;

	Update = nullptr;
}
