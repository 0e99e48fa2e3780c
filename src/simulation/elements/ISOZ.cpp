/*
 * Defines the liquid form of a decaying material; its decay is the update of the solid form, ISZS.
 */
#include "simulation/elements/ElementClasses.h"

Element_ISOZ::Element_ISOZ()
{
	Identifier = "DEFAULT_PT_ISOZ";
	Name = "ISOZ";
	Colour = 0xAA30D0;
	MenuVisible = 1;
	MenuSection = SC_NUCLEAR;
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
	Weight = 24;

	Temperature = 293.15f;
	HeatConduct = 29;
	Description = "Isotope-Z. Radioactive liquid, decays into photons when touching PHOT or under negative pressure.";
	State = ST_LIQUID;
	Properties = TYPE_LIQUID | PROP_NEUTPENETRATE;

	HighPressure = 257.0f;
	HighPressureTransition = -1;
	LowPressure = -257.0f;
	LowPressureTransition = -1;
	HighTemperature = 10000.0f;
	HighTemperatureTransition = -1;
	// The solid melts only at 300, so between 160 and 300 either form stays as it is instead of
	// flipping back and forth.
	LowTemperature = 160.0f;
	LowTemperatureTransition = PT_ISZS;

	Update = &Element_ISZS::update;
}
