/*
 * Sets up the powder form of vibranium, with its own physical values and the update and drawing of
 * Element_VIBR, so a change to those functions alters this element too.
 */
#include "simulation/elements/ElementClasses.h"

Element_BVBR::Element_BVBR()
{
	Identifier = "DEFAULT_PT_BVBR";
	Name = "BVBR";
	Colour = 0x005000;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
	Enabled = 1;

	Advection = 0.3f;
	AirDrag = 0.02f;
	AirLoss = 0.95f;
	Loss = 0.8f;
	Collision = 0.0f;
	Gravity = 0.15f;
	Diffusion = 0.0f;
	HotAir = 0.0f;
	Falldown = 1;
	Flammable = 0;
	Explosive = 0;
	Meltable = 0;
	Hardness = 0;
	Weight = 67;

	Temperature = 273.15f;
	HeatConduct = 164;
	Description = "Broken vibranium.";
	State = ST_SOLID;
	Properties = TYPE_PART | PROP_LIFE_DEC;

	// None of the four limits leads to another element, which leaves any such change to the
	// update.
	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	LowTemperature = -1.0f;
	LowTemperatureTransition = -1;

	Update = &Element_VIBR::update;
	Graphics = &Element_VIBR::graphics;
}
